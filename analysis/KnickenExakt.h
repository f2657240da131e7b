// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact critical load factor and buckling mode of an action combination: the
// system matrix is assembled anew with every bar's axial force multiplied by λ
// (the stability functions at λ·H), not scaled linearly.

#include <Eigen/Dense>
#include <vector>

#include "input/Datensatz.h"

#include "analysis/Stab2D.h"

namespace fravo {

struct Ergebnis;

// Number of buckling loads of a bar clamped at both ends below ε = l·√(P/EI).
int eingespannteKnicklasten(double eps);

// Number of critical load factors below lambda of the system with the axial
// forces λ·h (h(i − 1) the force of bar i, kN, tension positive), by the count
// of Wittrick and Williams; −1 when K(λ) is singular at lambda itself.
int kritischeLastfaktorenUnter(const Datensatz& d, const Ergebnis& e, const Eigen::VectorXd& h,
                               double lambda);

// The exact critical load factor of an action combination with its mode.
struct KnickformExakt {
    double lambda = 0.0;  // the critical load factor; 0 when none up to λ = 99
    Eigen::VectorXd form; // the mode in all global DOFs (m, rad), largest u or w = 1; empty when none
    // 1-based like the bars: the mode along bar i (local axes), columns x (m),
    // u, w (m) and φ (rad) at its 13 points; empty when there is no mode
    std::vector<Eigen::Matrix<double, 13, 4>> verlauf;
};

// The smallest λ > 0 at which the second-order system matrix with the axial
// forces λ·h is singular, by bisection on the count above to 1e-10 relative,
// and the buckling mode there. Reads the result (bars, node transformation)
// and changes nothing in it.
KnickformExakt berechneKnickenExakt(const Datensatz& d, const Ergebnis& e, const Eigen::VectorXd& h);

} // namespace fravo
