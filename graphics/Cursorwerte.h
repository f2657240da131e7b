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

// A number for these texts: three decimals, in exponent form when it would round
// to 0.000 although it is not 0; below 1e-9 it is 0, without a negative zero.
std::string cursorzahl(double v);

} // namespace fravo
