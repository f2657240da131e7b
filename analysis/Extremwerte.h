// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The extremes of a bar's state quantities on the exact solution of its
// differential equation (the one the values under the cursor read, Zustand.h),
// not only among the 13 points of the distributions: the largest field moment
// where Vz = 0, the largest deflection, the extremes of N and Vz, each with its
// place x along the bar.
//
// The state along a bar is smooth between its ends and its point loads (member
// loads vary linearly, hinges sit at the ends only; at a point load the values on
// both sides of the jump or kink are candidates of their own), so each extreme
// is bracketed by sampling the
// solution densely enough for its shortest wave (at the cut points of its
// chain, a multiple of twelve, so the 13 points are among them) and then refined by Brent's method on the
// solution itself: the value is exact to rounding, x to about 1e-8 of the
// length.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "analysis/Zustand.h"
#include "analysis/Zustandsgroessen.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// A value at its place: x in m from the start node of the bar.
struct Extremstelle {
    double x = 0.0;
    double wert = 0.0;
};

// The largest and the smallest value of one quantity along a bar, its ends
// included. A field extreme lies inside the bar: not at an end, and beyond both
// end values by more than the tolerance the search was given.
struct Extremwerte {
    Extremstelle max, min;
    bool maxImFeld = false, minImFeld = false;
    // the quantity does not vary along the bar by more than tol
    bool konstant(double tol) const { return max.wert - min.wert <= tol; }
};

// The extremes of f on [0, l] from n + 1 equidistant samples (n ≥ 2), each
// local extreme of the samples refined on f. A constant stretch counts at its
// first place.
Extremwerte sucheExtremwerte(const std::function<double(double)>& f, double l, int n, double toleranz = 0.0);

// A function of the state at a point (Zustandswerte, Zustand.h): one quantity,
// or a derived value such as the length of the displacement vector.
using Zustandsfunktion = std::function<double(const Zustandswerte&)>;

// The extremes of several functions of the state along one bar: the samples are
// taken once for all of them. toleranz as for sucheExtremwerte, one for all.
std::vector<Extremwerte> sucheExtremwerte(const Stabverlauf& v, std::span<const Zustandsfunktion> f, int n,
                                          double toleranz = 0.0);

// The number of sample fields that resolves the shortest wave of bar nr in load
// situation spalte (axial force, bedding): the sub-fields of the chain of its
// exact solution (Feldkette), a multiple of 12, so the samples are its cut
// points and the 13 points of the distributions are among them.
int stuetzfelder(const Ergebnis& e, int nr, int spalte);

// The extremes of the quantities q of bar nr (1-based) in load situation spalte
// (0-based column of the distributions) on the exact solution; none where the
// cursor values have none (no such bar or column, a diverged combination).
std::optional<std::vector<Extremwerte>> stabextreme(const Ergebnis& e, const Datensatz& d, int nr, int spalte,
                                                    std::span<const Zg> q, double toleranz = 0.0);

// The length of the displacement vector √(u² + w²) (m), the same in local and
// global axes.
double verschiebungsbetrag(const Zustandswerte& w);

} // namespace fravo
