// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text runs of fravo-batch on a data-set text: the protocol (check with the
// input echo, calculation and its listings) on stdout as it grows, and the
// result overview instead of it (--uebersicht).

#include <string>

namespace fravo::batch {

// The protocol of text on stdout: with nurPruefen the check and its echo only;
// with knicklasten, after it, one line per action combination with its
// buckling load factor. The exit status: 0 success, 1 input error or a
// calculation cut short, 2 no folder for the check's temporary file.
int schreibeProtokolllauf(const std::string& text, bool nurPruefen, bool knicklasten);

// --uebersicht DATEI: the result overview of the calculation instead of the
// protocol; exit status as for the protocol.
int schreibeUebersicht(const std::string& text);

} // namespace fravo::batch
