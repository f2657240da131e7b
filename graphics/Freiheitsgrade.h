// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbering of the degrees of freedom drawn on the system: at every node an
// arrow u and w along its node axes and an arc φ, each with its number in the
// system; held ones grey and dashed with a stop, springs green, free ones blue.
// The Rechenweg lights up the DOFs and bars of a cell of the system matrix.

#include <vector>

#include "graphics/Szene.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;
struct Anzeige;

// What to light up: DOF rows (0-based, 3(knoten − 1) + richtung) and bars (1-based).
struct Freiheitsgradauswahl {
    std::vector<int> freiheitsgrade;
    std::vector<int> staebe;
};

// "FHG". A result (may be none) adds the rotations that carry nothing and are
// held like a support.
Szene zeichneFreiheitsgrade(const Datensatz& d, const Ergebnis* e, const Anzeige& a,
                            const Freiheitsgradauswahl& hervor = {});

} // namespace fravo
