#pragma once
// The tutor: the right value of an exercise question from a calculation, and the
// mark of a student's answer — right within the tolerance, or wrong with the
// typical slip it shows (sign, a factor 1000 from the units, a factor 2 or 4,
// the other end of the bar, first order where second order was asked).

#include <optional>
#include <string>

#include "input/Uebungsfragen.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

struct Uebungsloesung {
    double wert = 0.0;
    // the largest magnitude of the same quantity in the same load situation (all
    // bars, all points; all nodes; all supports), for the tolerance
    double groesste = 0.0;
    std::optional<double> andereSeite;  // along a bar: the value at the mirrored place L − x
    std::optional<double> ersteOrdnung; // an EKn-II question: the first-order value
};

// none when the calculation has no value for it (no critical factor found, the
// second-order iteration diverged, no results)
std::optional<Uebungsloesung> loesung(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e);

struct Bewertung {
    bool richtig = false;
    std::string fehlerart; // the slip found, "" when right or none recognised
    double toleranz = 0.0;
};

// Tolerance: 1 % of the value or 0.5 % of the largest value of that quantity in
// the load situation, whichever is larger.
Bewertung bewerte(double antwort, const Uebungsloesung& l);

// The marks of an answer file for the questions of a data set, as a table
// (question, answer, mark, slip) with the score: what a teacher reads for each
// submission. A question without an answer counts as wrong; an answer to a
// question the data set does not ask is listed and not counted.
struct Uebungsauswertung {
    std::string tabelle;
    int richtig = 0, gesamt = 0;
};
Uebungsauswertung werteUebungAus(const Datensatz& d, const Ergebnis& e, const Antwortdatei& a);

} // namespace fravo
