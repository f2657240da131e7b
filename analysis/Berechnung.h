#pragma once
// The calculation run on a checked data set.

#include <ctime>
#include <functional>
#include <string>

#include "input/Datensatz.h"

namespace fravo {

class Protokoll;
class Meldungen;

// Local date and time of the time stamp; tests pass a fixed clock.
using Uhr = std::function<std::tm()>;
std::tm lokaleZeit();

// Calculates the system (first order for all load vectors, second order and
// buckling for the action combinations) and appends the listings to p.
// Returns true when the run completed and results exist; false when it ended
// early (a singular system matrix, reported through m).
// Throws Eingabeabbruch for an input error found during the run.
bool berechneSystem(Datensatz& d, Protokoll& p, Meldungen& m);
bool berechneSystem(Datensatz& d, Protokoll& p, Meldungen& m, const Uhr& uhr);

// One line per action combination with its buckling load factor λ* (plain
// text) and the number of refinement steps, or "kein Knickversagen gefunden"
// when the scan reached λ = 99 without one. Empty without action combinations.
std::string knicklastenZeilen(const Datensatz& d);

// Element data listing ("&Elementdaten") of a freshly checked data set.
void gebeElementdatenAus(Datensatz& d, Protokoll& p, Meldungen& m);

} // namespace fravo
