// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hint for the field under the cursor: which record a line of the data-set
// text is, its fields with their units and the field the cursor stands in. For
// the SYST: line the hint names the 13 counts, the block each belongs to and
// whether the block holds that many record lines. The window shows it above the
// input pane; nothing here uses Qt.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "input/Meldungen.h"

namespace fravo {

struct Hinweisfeld {
    std::string name; // with its unit: "x [m]"
    // SYST: counts only: whether the block holds as many record lines
    enum class Anzahl { KeineAngabe, Passt, PasstNicht };
    Anzahl anzahl = Anzahl::KeineAngabe;
    std::string zusatz; // SYST: counts: "KNOT: 3 Zeilen" and the like
};

struct Feldhinweis {
    std::string satz; // the record's keyword, "KNOT:"
    std::vector<Hinweisfeld> felder;
    // 0-based index of the field the cursor stands in (or before which it
    // stands in the blanks); -1 on the keyword line itself. An index of
    // felder.size() or more is a field the record does not have.
    int aktuell = -1;
    std::string bemerkung; // a note on the line: read or not, other forms, …

    bool ueberzaehligesFeld() const { return aktuell >= static_cast<int>(felder.size()); }
    // "KNOT: Nummer · x [m] · **z [m]** · Neigung [Grad]", the current field
    // between ** and the note after " – ".
    std::string text() const;
};

// The hint for line zeile (1-based) of the text with the cursor at byte
// spalte (0-based) of that line; nullopt for a line the reading does not take
// as a record: free text, the lines before SYST:, a line after ENDE:.
std::optional<Feldhinweis> feldhinweis(const std::string& text, std::size_t zeile, std::size_t spalte);

// One count of the SYST: line against the record lines under its block.
struct Anzahlvergleich {
    int position = 0;        // 1 to 13, the count's place after the system name
    std::string block;       // "KNOT:" …
    std::string name;        // "Knoten" …
    int angegeben = 0;       // the count of the SYST: line
    int vorhanden = 0;       // record lines right below the keyword line
    std::size_t kwZeile = 0; // 1-based line of the keyword, 0: the block is missing
    bool passt() const { return angegeben == vorhanden; }
};

struct Anzahlpruefung {
    std::size_t systZeile = 0;             // 1-based line of the counts
    std::vector<Anzahlvergleich> anzahlen; // the 13 counts in the order of the SYST: line
};

// The counts of the SYST: line against the lines present; nullopt when the
// text has no SYST: line of a name and 13 whole counts (the check reports that).
// Record lines are the lines right below the keyword whose first field is a
// whole number, up to the first that is not: a record with a slip in a later
// field counts (the check names the slip), free text does not.
std::optional<Anzahlpruefung> pruefeAnzahlen(const std::string& text);

// The first count that does not match, as the message the window shows at
// once while the student types; its line is that of the SYST: counts. An
// error when the block holds fewer lines than counted (the check would stop
// there), a warning when it holds more (they would not be read).
std::optional<Meldung> anzahlfehler(const std::string& text);

} // namespace fravo
