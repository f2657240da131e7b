// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "input/Datensatz.h"

namespace fravo {
class Protokoll;
// Banner and one framed table per record kind of the data set.
void gebeEingabedatenAus(const Datensatz& d, Protokoll& p);

// The text with its control characters made visible: a name with ESC or BEL in
// it would otherwise act on the terminal that shows the protocol (clear it, move
// the cursor, ring). C0 characters (except tab and line break) and DEL become
// their control pictures ("␛" for ESC, "␇" for BEL), C1 characters U+FFFD; each
// stays one character wide, so the tables keep their layout. The text is UTF-8.
std::string ohneSteuerzeichen(std::string_view text);
} // namespace fravo
