// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results of one calculation of a data set, as one value: the global
// matrices and the results of every action combination with its buckling
// analysis (System), every bar with its matrices, end
// quantities and distributions (Stab2D), and what the protocol lists of the
// solutions (the matrices of first order and of the last pass of every action
// combination). Drawings, the protocol writer and the batch tool read it const;
// the window keeps the last one until the next arrives.

#include <Eigen/Sparse>
#include <ctime>
#include <string>
#include <vector>

#include "analysis/Mechanismus.h"
#include "analysis/Stab2D.h"
#include "analysis/Stabergebnis.h"
#include "analysis/System.h"
#include "analysis/Zustandsgroessen.h"

namespace fravo {

// The global matrices of one solution as the protocol lists them. The square
// ones are kept sparse (a system matrix couples only the DOFs of the nodes of
// one bar); every entry that is not +0.0 is kept, −0.0 included, so the listing
// is the one of the dense matrix.
struct Systemmatrizen {
    Eigen::SparseMatrix<double> sm, ksmt, smt; // n × n
    Eigen::MatrixXd lv, klvt, lvt, vvt, art;   // n × load columns
};

// The state of one bar in an action combination (local axes; kN, kNm, m, rad):
// stiffness, end displacements and end forces of the last pass (listed), and
// the end quantities of pass 0 (the first-order state of the combination).
struct StablisteII {
    Matrix6 sm = Matrix6::Zero();
    Vektor6 vv = Vektor6::Zero(), sev = Vektor6::Zero();
    Vektor6 vvI = Vektor6::Zero(), sevI = Vektor6::Zero();
};

// What the protocol lists of one action combination by second-order theory. How
// its iteration ended (status, number of passes, beyond the buckling load) is
// in the combination's Knickergebnis (System::knickergebnis).
struct EKListe {
    Systemmatrizen matrizen;         // last pass; empty for a diverged combination
    std::vector<StablisteII> staebe; // 1-based like the bars; empty when diverged
};

struct Ergebnis {
    System syst;
    // 1-based like the data set's bars: each bar as the calculation used it
    // (geometry, stiffness, loads) and its results
    std::vector<Stab2D> s;
    std::vector<Stabergebnis> stabergebnis;
    // true once the run completed; a run stopped by a singular system matrix
    // leaves it false (its protocol then lists what was solved before)
    bool vollstaendig = false;
    // A run stopped by a singular first-order system: the mechanism found
    // (empty otherwise). The nodes whose rotation carries nothing, held at 0,
    // are in syst.freieDrehungen.
    Mechanismus mechanismus;
    // where a run stopped at a singular system matrix ("Theorie II. Ordnung,
    // EK 2, Iteration 3"); empty when it did not
    std::string abbruch;

    // the first-order system was solved (its listings exist)
    bool ersteOrdnungGeloest = false;
    Systemmatrizen ersteOrdnung;
    std::vector<Matrix6> stabmatrixI; // 1-based: the bars' first-order stiffness
    // the action combinations completed, in order (fewer than anzEinwKomb when
    // the run stopped at a singular second-order system)
    std::vector<EKListe> zweiteOrdnung;
    // when the calculation finished (the protocol's time stamp)
    std::tm zeitpunkt{};

    const Stab2D& stab(int i) const { return s[static_cast<std::size_t>(i)]; }
    const Stabergebnis& ergebnis(int i) const { return stabergebnis[static_cast<std::size_t>(i)]; }

    // The state quantity q of bar stab (1-based) at point punkt (0 … 12, the
    // start node to the end node in twelfths of the length) in load situation ls.
    // The one way in which drawings, listings and tests read the distributions.
    double zustand(Lastsituation ls, Zg q, int stab, int punkt) const {
        return stabergebnis[static_cast<std::size_t>(stab)].zg(punkt, spalte(syst, ls), index(q));
    }
    // whether zustand may be asked for: the bar, the point and the situation exist
    bool hatZustand(Lastsituation ls, int stab, int punkt) const {
        if (stab < 1 || stab >= static_cast<int>(stabergebnis.size())) return false;
        const Feld3D& zg = stabergebnis[static_cast<std::size_t>(stab)].zg;
        const int c = spalte(syst, ls);
        return punkt >= 0 && punkt < zg.dim0() && c >= 0 && c < zg.dim1();
    }
};

// The sparse form of a dense matrix that keeps every entry that is not +0.0.
Eigen::SparseMatrix<double> alsDuenn(const Eigen::MatrixXd& a);

} // namespace fravo
