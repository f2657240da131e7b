// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Verification examples that check themselves: the examples 11 to 14 are
// classical problems with a closed-form or published answer. Each check reads
// its reference from the example's own data (stiffness, lengths, loads) through
// the formula of the problem, calculates the example and compares one result
// quantity with it against a stated relative tolerance.

#include <string>
#include <vector>

namespace fravo {

class Meldungen;

struct Verifikationszeile {
    int beispiel = 0;    // 11 … 14
    std::string groesse; // what is compared, in words
    std::string quelle;  // where the reference comes from
    double referenz = 0.0, fravo = 0.0;
    double abweichung = 0.0; // relative, (fravo − referenz)/|referenz|
    double toleranz = 0.0;   // relative
    bool ok = false;
};

struct Verifikation {
    std::vector<Verifikationszeile> zeilen;
    // examples that could not be read or calculated, with the reason
    std::vector<std::string> fehler;
    bool lesefehler = false; // an example file was missing or unreadable
    bool bestanden() const;
};

// The examples of the verification, as file names ("Beispiel11.txt" …).
std::vector<std::string> verifikationsbeispiele();

// Reads every example from the folder (e.g. "inputs"), checks and calculates
// it and compares. Messages of the check and of the calculation (warnings)
// go to m; an input error of an example ends only that example.
Verifikation verifiziere(const std::string& ordner, Meldungen& m);

// The table: example, quantity, reference, FRAVO, deviation and tolerance in
// percent, and a closing line that says whether every deviation is within its
// tolerance.
std::string verifikationstabelle(const Verifikation& v);

} // namespace fravo
