#pragma once
// One checked data set: the system record and the thirteen record tables.
// Tables are 1-based: element 0 is a placeholder that nothing reads, element i
// holds the record numbered i. A calculation reads a data set and never changes
// it; its results are a value of their own (analysis/Ergebnis.h).

#include <vector>

#include "input/Eingabesaetze.h"
#include "input/Imperfektion.h"
#include "input/Stabdaten.h"
#include "input/Systemdaten.h"
#include "input/Uebungsfragen.h"

namespace fravo {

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
};

} // namespace fravo
