// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of a data-set file as UTF-8 text: the window and the batch tool read
// every file the same way.

#include <string>
#include <string_view>

namespace fravo {

struct GelesenerText {
    std::string text;    // valid UTF-8, line ends \n (or \r\n as in the file)
    std::string hinweis; // what was converted, empty for a plain UTF-8 file
};

// UTF-8 (with or without byte order mark) is taken as it is. UTF-16 (with a
// byte order mark, or recognised by its zero bytes) and anything that is not
// valid UTF-8 (read as Windows-1252, the superset of Latin-1 of Western
// European editors) are converted, and so are line ends of a lone CR; each
// conversion is named in hinweis.
GelesenerText dekodiereDatensatz(std::string_view bytes);

} // namespace fravo
