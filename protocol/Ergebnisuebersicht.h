// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result overview ("Ergebnisübersicht"): per load situation what a student
// looks for, in fixed-point numbers with units — the support reactions by node
// with their names and the equilibrium sum, the largest and smallest N, Vz, My
// and w of every bar with their place x (on the exact solution,
// analysis/Extremwerte.h), the largest displacement and rotation; for an action
// combination first and second order side by side with the amplification, λ*
// and the exact critical factor.
//
// Like the protocol it is a view of the result: written from the data set and
// the Ergebnis, it re-runs no step of the analysis and leaves the protocol as
// it is. Every line knows what it points at (a load situation, a bar and its
// place x, a node), so the window can show it in the drawing.

#include <string>
#include <vector>

#include "analysis/Zustandsgroessen.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// What a line of the overview points at.
struct Uebersichtsziel {
    bool gesetzt = false; // false: a line of its own (title, blank, note)
    Lastsituation ls;
    int stab = 0;       // 0: none
    double x = -1.0;    // the place on the bar (m from its start), < 0: none
    int knoten = 0;     // 0: none
    Zg groesse = Zg::X; // the quantity of the line (N, Vz, My, W, U for displacements); X: none
};

struct Ergebnisuebersicht {
    std::vector<std::string> zeilen;    // the text, line by line
    std::vector<Uebersichtsziel> ziele; // one per line
    // the lines, each ended by a line break
    std::string text() const;
};

// The overview of every load situation of a completed calculation, in the
// order of the load-situation box; an action combination once, first and
// second order side by side.
Ergebnisuebersicht schreibeErgebnisuebersicht(const Datensatz& d, const Ergebnis& e);
// The part of one load situation (for an action combination of either order its
// whole part), without the heading of the overview.
Ergebnisuebersicht schreibeErgebnisuebersicht(const Datensatz& d, const Ergebnis& e, Lastsituation ls);

// A value in the digits an engineer writes: three significant digits, at least
// one and at most three decimals (45.0, 8.20, 0.563; halves away from zero), a
// value below nullschwelle and everything that rounds to zero as 0.0 — never
// "-0.0". Non-finite values as inf, -inf, nan.
std::string ingenieurzahl(double v, double nullschwelle = 0.0);

} // namespace fravo
