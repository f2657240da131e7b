// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drawing gives back: its picture, or the warning why it refuses the
// selection. Every drawing function returns one (graphics/Darstellungen.h).

#include <optional>
#include <string>

#include "graphics/Szene.h"

namespace fravo {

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

} // namespace fravo
