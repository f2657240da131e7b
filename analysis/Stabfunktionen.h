// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Closed forms of a bar without axial and transverse bedding under a constant
// axial force H (a rotational bedding kφ acts like a tension and enters as
// H + kφ): the field transfer matrices, the stiffness (stability functions) and
// the fixed-end forces of linear loads. They are exact for the bar's
// differential equation and cost a few sines or exponentials where the matrix
// exponential of the bending equation costs thousands of operations.
//
// Everything is written in terms of ε = l·√(|H|/EI) and the entire functions
//   g_n(x) = Σ_{m≥0} x^m / (2m + n)!,  x = sgn(H)·ε²
// (g_0 = cos ε, g_1 = sin ε/ε in compression, cosh and sinh in tension), so
// that no formula divides by ε: near ε → 0 they become power series, far
// from it the closed forms; both stay accurate to a few units of rounding
// from ε = 0 up to the limit of double (ε ≈ 700 in tension).

#include "analysis/Stab2D.h"

namespace fravo {

// g_0 … g_5 at x (see above).
std::array<double, 6> phiFunktionen(double x);

// Stability functions α and β of a bar under the axial force H, with
// x = H·l²/EI (positive for tension): the end moments of a bar turned at one
// end by a unit rotation are α·EI/l there and β·EI/l at the held end.
void stabilitaetsfunktionen(double x, double& alpha, double& beta);

// Whether the closed forms describe a bar with these parameters: no axial and
// no transverse bedding.
inline bool geschlossenLoesbar(const Feldparameter& p) {
    return p.bettX == 0.0 && p.bettZ == 0.0;
}

// Field matrices of one field of length delta (negative: backwards) of an
// unbedded bar under h, in closed form; the same as berechneFeldmatrizen.
Feldmatrizen geschlosseneFeldmatrizen(const Feldparameter& p, double h, double delta, bool rueckwaerts);

// The state after a field of length t (negative: backwards) from the state z0
// under the load p0 + p1·ξ: U·z0 + U0·p0 + U1·p1 of the closed forms, without
// forming the matrices.
Vektor6 geschlossenerZustand(const Feldparameter& p, double h, double t, const Vektor6& z0, const Vektor6& p0,
                             const Vektor6& p1);

// The same through the matrix exponential of the augmented coefficient matrix
// (Van Loan), for every bar: the reference of the closed forms.
Feldmatrizen feldmatrizenExponential(const Feldparameter& p, double h, double delta, bool rueckwaerts);

// The same with the axial and the bending equation apart, each by its own
// exponential (6 × 6 and 12 × 12 instead of 18 × 18): the way of bedded bars.
Feldmatrizen feldmatrizenGeteilt(const Feldparameter& p, double h, double delta, bool rueckwaerts);

// Only U of one field, for any bar (the stiffness of a bedded bar needs no load
// matrices): its axial and its bending equation apart, each by its own
// exponential.
Matrix6 feldmatrixU(const Feldparameter& p, double h, double delta);

// Stiffness of an unbedded bar of length l under h (end forces acting on it for
// unit end displacements, local order u, w, φ at the start, then the end), with
// the exact stability functions at every h (also below the threshold the
// element stiffness uses); EA and EI below 1e-06 enter as 1e-06, as in the
// transfer.
Matrix6 geschlosseneSteifigkeit(const Feldparameter& p, double l, double h);

// Fixed-end forces (both ends held, end forces acting on the bar) of the linear
// load pa → pe (transfer form) on an unbedded bar of length l under h with its
// stiffness k = geschlosseneSteifigkeit(p, l, h). From a particular solution:
// the one of the transfer starting at rest at x = 0 where its growth e^{ε}
// is harmless, elsewhere the polynomial one of the loads (bounded for every ε).
Vektor6 geschlosseneFesteinspannkraefte(const Feldparameter& p, double l, double h, const Matrix6& k,
                                        const Vektor6& pa, const Vektor6& pe);

} // namespace fravo
