// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values under the cursor: the text a drawing gives for the bar and the
// position x, or the node, under the mouse pointer.

#include <string>

#include "graphics/Anzeige.h"
#include "graphics/Szene.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// Gives the drawing of code its text of what lies under the cursor (Szene::auskunft):
// for result drawings the drawn quantity at the bar's x, evaluated there by the
// field transfer, and at a node its displacements and support reactions; for
// action drawings the load under the cursor. It copies what it needs, so the text
// stays valid after the data set or the results are replaced.
void setzeAuskunft(Szene& s, const std::string& code, const Datensatz& d, const Ergebnis* e,
                   const Anzeige& a);

// The same for each drawing (the auskunft of its row in graphics/Darstellungen.h).
// The system drawings name the bar and the node.
void auskunftSystem(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// The action drawings: the load or displacement of the load case on display.
void auskunftStablasten(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftKnotenlasten(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftVerschiebungen(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftErsatzlasten(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// The whole-system result drawings: the drawn quantities at x and, at a node,
// its displacements and support reactions.
void auskunftBiegelinie(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftSchnittgroessen(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftAuflagerreaktionen(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftBettungen(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftAusnutzung(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftImperfektionen(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// The single-bar diagrams: the quantity of the bar at x.
void auskunftVerformungES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftSchnittgroesseES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftBettungES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftAusnutzungES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftImperfektionES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// The buckled shape, normalised.
void auskunftKnickfigur(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

// A number for these texts: three decimals, in exponent form when it would round
// to 0.000 although it is not 0; below 1e-9 it is 0, without a negative zero.
std::string cursorzahl(double v);

} // namespace fravo
