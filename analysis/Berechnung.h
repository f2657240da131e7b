// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation run on a checked data set. It reads the data set const and
// returns its results as one value; two runs of one data set give the same
// results and the same protocol.

#include <ctime>
#include <functional>
#include <string>

#include "analysis/Ergebnis.h"
#include "input/Datensatz.h"

namespace fravo {

class Meldungen;

// Local date and time of the time stamp; tests pass a fixed clock.
using Uhr = std::function<std::tm()>;
std::tm lokaleZeit();

// What a run reports while it works, and how it learns that it is to stop. The
// run calls schritt at every step (from the thread it runs on) and asks
// abbrechen right after; a window implements both thread-safely.
class Fortschritt {
  public:
    virtual ~Fortschritt() = default;
    // was: the step in words ("Theorie II. Ordnung: EK 2 von 5, Iteration 3");
    // nummer of anzahl steps of this phase (for a progress bar)
    virtual void schritt(const std::string& was, int nummer, int anzahl) = 0;
    virtual bool abbrechen() const = 0;
};

// Thrown at the next step after Fortschritt::abbrechen() returned true. The
// caller's previous results are untouched (the run never had them).
struct Berechnungsabbruch {};

// Calculates the system (first order for all load vectors, second order and
// buckling for the action combinations); it prints nothing, the protocol is
// written from the result (schreibeProtokoll). Ergebnis::vollstaendig is false
// when the run ended early (a singular system matrix, reported through m).
// Throws Eingabeabbruch for an input error found during the run and
// Berechnungsabbruch when cancelled. uhr gives the time stamp of the result.
Ergebnis berechne(const Datensatz& d, Meldungen& m, const Uhr& uhr = lokaleZeit, Fortschritt* f = nullptr);

// An input error when the data set has no nodes, bars or load cases to calculate.
void pruefeAnzahlen(const Systemdaten& sy, Meldungen& m);

// One line per action combination with its buckling load factor λ* (plain
// text) and the number of refinement steps, or "kein Knickversagen gefunden"
// when the scan reached λ = 99 without one. Empty without action combinations.
std::string knicklastenZeilen(const Ergebnis& e);

} // namespace fravo
