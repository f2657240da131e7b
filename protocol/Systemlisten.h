// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Listings of the global matrices of the displacement method.

#include <string>
#include <vector>

namespace fravo {

class Protokoll;
class System;
struct Systemdaten;
struct Datensatz;
struct Ergebnis;
struct Systemmatrizen;

// "[i]", the label of node i.
std::string klammer(int i);
// "[1]", "[2]", … for the nodes of the system.
std::vector<std::string> knotenbezeichnungen(int anzKnoten);
// "LF1" …, "LK1" …, "EL1" … in load-vector column order.
std::vector<std::string> lastspaltenbezeichnungen(const Systemdaten& sy);

// The system matrices after the first-order solution, all load-vector columns.
void gebeSystemmatrizenAus(const System& sy, const Systemmatrizen& a, Protokoll& p);

// The equilibrium check of the whole structure after the first-order
// reactions: one line per load case and load combination with the sums of
// loads, reactions and bedding forces (analysis/Gleichgewicht.h).
void gebeGleichgewichtAus(const Datensatz& d, const Ergebnis& e, Protokoll& p);

// The system matrices of the last second-order pass of action combination iEK
// (0-based); nIteration is the index of that pass.
void gebeSystemmatrizenAusII(const System& sy, const Systemmatrizen& a, int iEK, int nIteration,
                             Protokoll& p);

// The buckling load factors of every action combination after the buckling
// analysis: the linear one (with its marks "oberhalb der Knicklast" and "nicht
// konvergiert") and the exact critical load factor.
void gebeKnicklastenAus(const System& sy, Protokoll& p);

// A section heading of the calculation run: line break, text, line break, dashes.
void gebeUeberschriftAus(Protokoll& p, const std::string& text);

} // namespace fravo
