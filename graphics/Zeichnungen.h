// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One entry point for every drawing: the window's handlers and the batch tool
// both turn a selection code and the display state into a Szene here, through
// the catalogue of drawings (graphics/Darstellungen.h).

#include <string>

#include "graphics/Anzeige.h"
#include "graphics/Zeichnung.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// Draws the drawing of the code for the display state, with its values under
// the cursor. Result drawings read the results e of a calculation of d. Without
// a data set, for "NEW", for an unknown code and for result drawings without
// results (e == nullptr), nothing is drawn; it never throws for such cases.
Zeichnung zeichneAuswahl(const std::string& code, const Datensatz* d, const Ergebnis* e, const Anzeige& a);
// The same without results: the system, matrix and action drawings.
inline Zeichnung zeichneAuswahl(const std::string& code, const Datensatz* d, const Anzeige& a) {
    return zeichneAuswahl(code, d, nullptr, a);
}

} // namespace fravo
