// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scales that fit: the slider value at which the largest drawn ordinate of a
// drawing (diagram, deflection, arrow, buckled shape) is about 12 % of the
// larger side of the drawing extent.

#include <string>

#include "graphics/Anzeige.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// The largest ordinate the drawing of the code draws at scale factor 1 for the
// display state (in metres of the drawing); 0 when it draws none that scales.
double groessteOrdinate(const std::string& code, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

// The same for each drawing (the groessteOrdinate of its row in
// graphics/Darstellungen.h). Action drawings: the largest load value of the load
// case on display (forces and shifts; moments are arcs of a fixed size).
double ordinateStablasten(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateKnotenlasten(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateVerschiebungen(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateErsatzlasten(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// Result drawings: the largest drawn value; a second-order state together with
// the first-order one drawn beside it.
double ordinateBiegelinie(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateSchnittgroessen(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateBettungen(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateAusnutzung(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateImperfektionen(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateAuflagerreaktionen(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// The buckled shape, relative to the extent (knickfigurBezug).
double ordinateKnickfigur(const Datensatz& d, const Ergebnis* e, const Anzeige& a);

// The slider value that fits the drawing (0 … 60); the preset of the code's
// table when nothing scales, -1 for a code without a slider.
int passenderSliderwert(const std::string& code, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

// What the status bar says about the scale of the drawing for the display
// state: that the diagram leaves the view, or that it is only a few pixels high,
// and that "Maßstab anpassen" fits it; empty when the scale is fine or the
// drawing has no scale.
std::string massstabHinweis(const std::string& code, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

} // namespace fravo
