// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One checked data set: the system record and the thirteen record tables.
// Tables are 1-based: element 0 is a placeholder that nothing reads, element i
// holds the record numbered i. A calculation reads a data set and never changes
// it; its results are a value of their own (analysis/Ergebnis.h).

#include <cstddef>
#include <optional>
#include <vector>

#include "input/Eingabesaetze.h"
#include "input/Imperfektion.h"
#include "input/Lastzug.h"
#include "input/Stabdaten.h"
#include "input/Systemdaten.h"
#include "input/Uebungsfragen.h"

namespace fravo {

// The 1-based line of the text each record was read from: one list per table,
// indexed as the table (element 0 unused). Messages about a record carry its
// line, also those of the calculation. Empty for a data set not read from a text.
struct Satzzeilen {
    std::size_t syst = 0; // the line after SYST:
    std::vector<std::size_t> k, ws, qs, s, lafa, slast, klast, imp, rb, eav, efli, lako, ewko;
    // The line of record i of a table; 0 when it is not known.
    static std::size_t von(const std::vector<std::size_t>& tabelle, int i) {
        return i >= 1 && static_cast<std::size_t>(i) < tabelle.size() ? tabelle[static_cast<std::size_t>(i)]
                                                                      : 0;
    }
};

struct Datensatz {
    Systemdaten syst;
    std::vector<Knoten> k;
    std::vector<Werkstoff> ws;
    std::vector<Querschnitt> qs;
    std::vector<Stabdaten> s;
    std::vector<Lastfall> lafa;
    std::vector<Stablasten> slast;
    std::vector<Knotenlasten> klast;
    std::vector<Imperfektion> imp;
    std::vector<Auflager> rb;
    std::vector<Auflagerverformungen> eav;
    std::vector<Einflusslinie> efli;
    std::vector<Lastkombination> lako;
    std::vector<EWKombination> ewko;
    // exercise questions of the free text before SYST: (none in most data sets)
    std::vector<Uebungsfrage> fragen;
    // the load train and its path of the free text (LASTZUG:, WEG:), if any
    std::optional<Lastzug> lastzug;
    Satzzeilen zeilen;
};

} // namespace fravo
