// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two drawings of the menu "Knicklast und Knickfigur" for the second-order
// situation of an action combination: the determinant chart of the buckling
// scan with the buckling load factor found ("KLA"), and the buckling mode of the
// whole system ("KFG").

#include "graphics/Anzeige.h"
#include "graphics/Grundlagen.h"
#include "graphics/Zeichnung.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// "KLA": normalised determinant of the system matrix over the load factor λ.
Zeichnung zeichneKnicklast(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "KFG": the buckling mode along every bar, scaled by the slider factor relative
// to the drawing extent.
Zeichnung zeichneKnickfigur(const Datensatz& d, const Ergebnis* e, const Anzeige& a);

// The scale factor of the buckled shape: sgn(t) 10^|t| with t = (v − 30) / 10, so
// 0 at 30 and mirrored below.
double knickfigurFaktor(int sliderwert);
// The drawn ordinate of a mode value of 1 at factor 1: a hundredth of the larger
// side of the extent.
double knickfigurBezug(const Abmessungen& a);

} // namespace fravo
