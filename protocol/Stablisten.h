// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Listings of one bar: its end quantities, the distributions of its state
// quantities, and its element data before the system calculation.

#include "analysis/Stab2D.h"

namespace fravo {

class Protokoll;
class Stab2D;
class System;
struct Elementdaten;
struct StablisteII;
struct Ergebnis;
struct Systemdaten;

// Stiffness, end displacements and end forces of bar nr after the first-order solution.
void gebeStabzustandsgroessenAus(const Ergebnis& e, int nr, Protokoll& p);
// One table of the 13 points per load-vector column.
void gebeVerlaeufeZustandsgroessenAus(const Ergebnis& e, int nr, Protokoll& p);
// Stiffness of the last pass, end displacements and end forces of action
// combination iEK (0-based) by second-order theory.
void gebeStabzustandsgroessenAusII(const Stab2D& st, const StablisteII& l, int iEK, Protokoll& p);
// The tables of action combination iEK: first order (pass 0), then second order.
void gebeVerlaeufeZustandsgroessenAusII(const Ergebnis& e, int nr, int iEK, Protokoll& p);
// Element data of one bar, as the element steps computed them.
void gebeStabdatenAus(const Elementdaten& e, const Systemdaten& sy, Protokoll& p);

} // namespace fravo
