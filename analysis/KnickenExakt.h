#pragma once
// Exact critical load factor and buckling mode of an action combination: the
// system matrix is assembled anew with every bar's axial force multiplied by λ
// (the stability functions at λ·H), not scaled linearly.

#include <vector>

#include "input/Datensatz.h"

namespace fravo {

struct Ergebnis;

// Finds the smallest λ > 0 at which the second-order system matrix with the
// axial forces λ·h (h[i − 1] the force of bar i, tension positive) is singular,
// by bisection on the number of negative pivots, to 1e-10 relative. Stores λ in
// lambdaExakt[iEK] (0 when none up to λ = 99), the buckling mode in
// knickform[iEK] and every bar's distribution in its knickverlauf[iEK].
// Leaves every result field of the bars as it found it.
void berechneKnickenExakt(const Datensatz& d, Ergebnis& e, int iEK, const std::vector<double>& h);

} // namespace fravo
