#pragma once
// Exact critical load factor and buckling mode of an action combination: the
// system matrix is assembled anew with every bar's axial force multiplied by λ
// (the stability functions at λ·H), not scaled linearly.

#include <vector>

#include "input/Datensatz.h"

#include "analysis/Stab2D.h"

namespace fravo {

struct Ergebnis;

// Start state (u, w, φ, N, V, M) of a bar from its six end conditions: the end
// displacement v where the bar is connected, zero force where it is released
// (gelenke), with u the transfer matrix over the whole bar. Not finite when the
// conditions do not fix the state.
Vektor6 startzustandAusEnden(const std::string& gelenke, const Matrix6& u, const Vektor6& v);

// Finds the smallest λ > 0 at which the second-order system matrix with the
// axial forces λ·h (h[i − 1] the force of bar i, tension positive) is singular,
// by bisection on the number of negative pivots, to 1e-10 relative. Stores λ in
// lambdaExakt[iEK] (0 when none up to λ = 99), the buckling mode in
// knickform[iEK] and every bar's distribution in its knickverlauf[iEK].
// Leaves every result field of the bars as it found it.
void berechneKnickenExakt(const Datensatz& d, Ergebnis& e, int iEK, const std::vector<double>& h);

} // namespace fravo
