#pragma once
// The results of one calculation of a data set, as one value: the global
// matrices and buckling tables (System) and every bar with its matrices, end
// quantities and distributions (Stab2D). Drawings, listings and the batch tool
// read it const; the window keeps the last one until the next arrives.

#include <vector>

#include "analysis/Stab2D.h"
#include "analysis/System.h"

namespace fravo {

struct Ergebnis {
    System syst;
    std::vector<Stab2D> s; // 1-based like the data set's bars
    // true once the run completed; a run stopped by a singular system matrix
    // leaves it false (its partial listings are in the protocol)
    bool vollstaendig = false;

    const Stab2D& stab(int i) const { return s[static_cast<std::size_t>(i)]; }
};

} // namespace fravo
