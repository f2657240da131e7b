// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The protocol made ready for paper: its runs (to print only the last one) and
// its wide tables split into column groups that fit a line of the page.
//
// A matrix block of the protocol (a heading line, then separator lines
// "        +----…+" and rows "    [1] |  1.000E+00 | …|") wider than the page is
// printed as several blocks one after another, each with the row labels and
// as many whole column blocks as fit; a table of distributions repeats its
// x column in every group, so each group can be read on its own. Everything
// else stays as it is. Widths count characters, not bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fravo {

// Where the runs of a protocol text begin (byte offsets of line starts, in
// order): at the banner "NUR FÜR STUDIENZWECKE" of a check, and after the time
// stamp of a calculation ("Die Berechnung erfolgte am …"), where a calculation
// without a check of its own begins. A protocol without either is one run.
std::vector<std::size_t> laufanfaenge(std::string_view text);

// The last run of the protocol (all of it when it holds one).
std::string_view letzterLauf(std::string_view text);

// The characters of the widest line.
std::size_t breitesteZeile(std::string_view text);

// The text with every matrix block wider than breite characters split into
// column groups of at most breite characters (the row labels, for a table of
// distributions also its x column, in each group). Lines that are no such
// block stay as they are, also when they are wider.
std::string teileBreiteTabellen(std::string_view text, std::size_t breite);

} // namespace fravo
