// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "KIN": the mechanism of a system that cannot stand. The system picture with
// the structure moved in its first mode (the null-space vector, its largest node
// translation a tenth of the system's extent), an arrow at every node that
// moves, a turning arrow where a node only turns, and the hinges the mode turns
// about marked. The window swings the mode back and forth (faktor = sin t).

#include "analysis/Mechanismus.h"
#include "graphics/Anzeige.h"
#include "graphics/Szene.h"
#include "graphics/Zeichnung.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// The picture of the first mode of m at the swing faktor (−1 … 1; 1: the mode
// at full size). Without a mode: the system with a note that it stands.
Szene zeichneMechanismusbild(const Datensatz& d, const Mechanismus& m, const Anzeige& a, double faktor = 1.0);

// The mechanism the drawing shows: the one of the result where it has been
// solved or stopped by it, else the one found from the data set alone.
Mechanismus mechanismusFuer(const Datensatz& d, const Ergebnis* e);

// The drawing of the catalogue (at full size); a warning when the data set
// cannot be examined.
Zeichnung zeichneMechanismus(const Datensatz& d, const Ergebnis* e, const Anzeige& a);

// The drawn size of the largest node translation of a mode: a tenth of the
// larger side of the nodes' extent (1 m for a single point).
double mechanismusBezug(const Datensatz& d);

} // namespace fravo
