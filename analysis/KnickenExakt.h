#pragma once
// Exact critical load factor and buckling mode of an action combination: the
// system matrix is assembled anew with every bar's axial force multiplied by λ
// (the stability functions at λ·H), not scaled linearly.

#include <vector>

#include "input/Datensatz.h"

#include "analysis/Stab2D.h"

namespace fravo {

struct Ergebnis;

// Number of buckling loads of a bar clamped at both ends below ε = l·√(P/EI).
int eingespannteKnicklasten(double eps);

// Number of critical load factors below lambda of the system with the axial
// forces λ·h (h[i − 1] the force of bar i, tension positive), by the count of
// Wittrick and Williams; −1 when K(λ) is singular at lambda itself.
int kritischeLastfaktorenUnter(const Datensatz& d, const Ergebnis& e, const std::vector<double>& h,
                               double lambda);

// Finds the smallest λ > 0 at which the second-order system matrix with the
// axial forces λ·h is singular, by bisection on the count above, to 1e-10
// relative. Stores λ in
// lambdaExakt[iEK] (0 when none up to λ = 99), the buckling mode in
// knickform[iEK] and every bar's distribution in its knickverlauf[iEK].
// Leaves every result field of the bars as it found it.
void berechneKnickenExakt(const Datensatz& d, Ergebnis& e, int iEK, const std::vector<double>& h);

} // namespace fravo
