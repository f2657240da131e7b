// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Check-and-load: turns the text of a data set into a Datensatz. Every record is
// built and checks itself; warnings are reported and the reading goes on; the
// first input error is reported and ends the reading with Eingabeabbruch. The
// result is built aside, so a failed check never touches the data set the caller
// already holds.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

class Meldungen;

// The keyword list: every block keyword except SYST:, and ENDE:.
extern const std::vector<std::string> kSchluesselwoerter;

// The check could not run for a reason outside the data set: no folder for
// temporary files takes its file (base/Temporaerdatei.h). It has been reported
// like an input error and ends the command like one, but the text needs no
// correction: the window and the batch tool say so (exit status 2).
class Umgebungsfehler : public Eingabeabbruch {
  public:
    using Eingabeabbruch::Eingabeabbruch;
};

// Reads the data set. The text passes through a temporary file of its own
// without a name (TMPDIR, else the system's temporary folder), so checks in
// several windows or processes never read each other's text and nothing is left
// behind. It prints nothing: the input echo is written from the data set
// (protocol/Eingabeecho.h). Throws Eingabeabbruch after a fatal message,
// Umgebungsfehler when no temporary folder takes the file. Every message about
// a line of the text names it as "Zeile N".
std::unique_ptr<Datensatz> pruefeEingabedaten(const std::string& text, Meldungen& m);

// Index of the first line that begins with suchwort.
std::optional<std::size_t> sucheZeileAusEingabedaten(const std::vector<std::string>& data,
                                                     std::string_view suchwort);

// Input error when tx is a block keyword: the block named by block is too short.
void pruefeString(const std::string& tx, const std::string& block, Meldungen& m);

} // namespace fravo
