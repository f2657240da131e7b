#pragma once
// One entry point for every drawing: the window's handlers and the batch tool
// both turn a selection code and the display state into a Szene here.

#include <optional>
#include <string>

#include "graphics/Anzeige.h"
#include "graphics/Szene.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

struct Zeichenwarnung {
    std::string tx1, tx2; // shown as a warning ("Warnmeldung"); the work goes on
};

struct Zeichnung {
    // The picture; none when the code draws nothing (the canvas stays as it is).
    std::optional<Szene> szene;
    // A drawing that refuses the selection says why.
    std::optional<Zeichenwarnung> warnung;
    // "SYM": the text of the "Stabinformation" box, shown after the picture.
    std::string stabinformation;
};

// Draws the drawing of the code for the display state. Result drawings read the
// results e of a calculation of d. Without a data set, for "NEW", for an unknown
// code and for result drawings without results (e == nullptr), nothing is drawn;
// it never throws for such cases.
Zeichnung zeichneAuswahl(const std::string& code, const Datensatz* d, const Ergebnis* e, const Anzeige& a);
// The same without results: the system, matrix and action drawings.
inline Zeichnung zeichneAuswahl(const std::string& code, const Datensatz* d, const Anzeige& a) {
    return zeichneAuswahl(code, d, nullptr, a);
}

} // namespace fravo
