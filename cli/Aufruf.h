// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of fravo-batch: its usage text, the wrong call, and the
// values its options take.

#include <optional>
#include <string>
#include <utility>

namespace fravo::batch {

// The usage lines, as --help and every wrong call show them.
extern const char* const kAufruf;

// A wrong call: the reason and the usage on stderr, exit status 2.
int aufruffehler(const std::string& text);
// --help on stdout.
int hilfe();

// A whole number written as it is, nothing before or after it.
std::optional<int> ganzzahl(const std::string& text);
// "1920x1080" (also with "X" or "×"): width and height in pixels.
std::optional<std::pair<int, int>> groesse(std::string text);
// Whether t ends with endung (given in lower case), in any case.
bool endetAuf(const std::string& t, const std::string& endung);

// True when both names lead to one existing file: the same path written
// differently, a symbolic or a hard link (same device and inode). A name that
// leads to no file is no other one's file (a missing data set is reported when
// it is read).
bool istDieselbeDatei(const std::string& a, const std::string& b);

} // namespace fravo::batch
