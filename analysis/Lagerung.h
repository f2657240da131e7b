// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building the supports into a system matrix, the same for the first-order
// solution (all load columns) and a second-order pass (one column).

#include <Eigen/Dense>

#include "input/Datensatz.h"

namespace fravo {

// Row of the degree of freedom `art` (1 u, 2 w, 3 φ) of node knNr.
inline int freiheitsgradZeile(int knNr, int art) {
    return 3 * (knNr - 1) + art - 1;
}

// Springs add to the diagonal; a rigid support (any negative value) becomes a
// unit row and column with a zero load, so the equation yields 0 (or, after the
// second pass over the prescribed displacements, the imposed value).
template <class Lasten> void baueLagerungEin(const Datensatz& d, Eigen::MatrixXd& smt, Lasten& lasten) {
    for (int i = 1; i <= d.syst.anzRandbed; ++i) {
        const Auflager& a = d.rb[static_cast<std::size_t>(i)];
        const int nz = freiheitsgradZeile(a.knNr, a.art);
        if (a.federsteifigkeit >= 0.0) {
            smt(nz, nz) += a.federsteifigkeit;
        } else {
            smt.row(nz).setZero();
            smt.col(nz).setZero();
            smt(nz, nz) = 1.0;
            lasten.row(nz).setZero();
        }
    }
}

} // namespace fravo
