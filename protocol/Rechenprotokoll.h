// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The protocol of a calculation, written from its result: the listings of the
// first-order solution, of every action combination by second-order theory and
// of the buckling analysis, then the time stamp. The calculation itself prints
// nothing; the input echo is gebeEingabedatenAus (protocol/Eingabeecho.h).

namespace fravo {

class Protokoll;
class Meldungen;
struct Datensatz;
struct Ergebnis;

// Everything the result holds: a run stopped at a singular system matrix lists
// what was solved before it and then where it stopped, with the mechanism found
// (no buckling table, no time stamp).
void schreibeProtokoll(const Datensatz& d, const Ergebnis& e, Protokoll& p);

// Element data listing ("&Elementdaten") of a checked data set: the element
// matrices of every bar before the system calculation.
void gebeElementdatenAus(const Datensatz& d, Protokoll& p, Meldungen& m);

} // namespace fravo
