// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tutor: the right value of an exercise question from a calculation, and the
// mark of a student's answer — right within the tolerance, or wrong with the
// typical slip it shows (sign, a factor 1000 from the units, a factor 2 or 4,
// the other end of the bar, first order where second order was asked, node axes
// for global ones, Vz-II for Vz-I).

#include <optional>
#include <string>
#include <vector>

#include "input/Uebungsfragen.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// A value a student may have taken instead of the one asked, with the name of
// that slip.
struct Verwechslung {
    double wert = 0.0;
    std::string fehlerart;
};

struct Uebungsloesung {
    double wert = 0.0;
    // the largest magnitude of the same quantity in the same load situation (all
    // bars, all points; all nodes; all supports), for the tolerance
    double groesste = 0.0;
    // below this a value is rounding noise of the solution: 1e-6 of the scale of
    // quantities of that kind (forces, moments, displacements, rotations) in the
    // load situation, where a moment of M over the system's length L counts as a
    // force M/L and the other way round. So a "0" is right where the solver left
    // 1e-11 of a shear force that is zero in a cantilever under an end moment.
    double rauschgrenze = 0.0;
    // the tolerance as a fraction of the value: 1 %, or the question's own
    double relativ = 0.01;
    std::optional<double> andereSeite;  // along a bar: the value at the mirrored place L − x
    std::optional<double> ersteOrdnung; // an EKn-II question: the first-order value
    // asked at a point load inside the bar, where the value jumps: the value just
    // after it, right as well as the one just before it (wert)
    std::optional<double> nachLastpunkt;
    // the values in other axes or of the other force definition (at an inclined
    // node the node axes instead of global ones, or the reverse for a reaction;
    // Vz-II for Vz-I and N-II for N-I, or the reverse), checked before the other slips
    std::vector<Verwechslung> verwechslungen;
};

// none when the calculation has no value for it (no critical factor found, the
// second-order iteration diverged, no results)
std::optional<Uebungsloesung> loesung(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e);

struct Bewertung {
    bool richtig = false;
    std::string fehlerart; // the slip found, "" when right or none recognised
    double toleranz = 0.0;
};

// Tolerance: 1 % of the value (or the question's "toleranz=p%") or 0.5 % of the
// largest value of that quantity in the load situation, whichever is larger, and
// never below the rounding noise.
Bewertung bewerte(double antwort, const Uebungsloesung& l);

// The marks of an answer file for the questions of a data set, as a table
// (question, answer, mark, slip) with the score: what a teacher reads for each
// submission. It never shows a right value. A question without an answer counts
// as wrong; an answer to a question the data set does not ask is listed and not
// counted; of two answers to one question the last counts, and the first is
// named; unreadable answer lines are listed with their line.
struct Uebungsauswertung {
    std::string tabelle;
    int richtig = 0, gesamt = 0;
};
Uebungsauswertung werteUebungAus(const Datensatz& d, const Ergebnis& e, const Antwortdatei& a);

} // namespace fravo
