#pragma once
// One checked data set: the system record and the thirteen record tables.
// Tables are 1-based: element 0 is a placeholder that nothing reads, element i
// holds the record numbered i.

#include <vector>

#include "analysis/Stab2D.h"
#include "analysis/System.h"
#include "input/Eingabesaetze.h"
#include "input/Imperfektion.h"

namespace fravo {

struct Datensatz {
    System syst;
    std::vector<Knoten> k;
    std::vector<Werkstoff> ws;
    std::vector<Querschnitt> qs;
    std::vector<Stab2D> s;
    std::vector<Lastfall> lafa;
    std::vector<Stablasten> slast;
    std::vector<Knotenlasten> klast;
    std::vector<Imperfektion> imp;
    std::vector<Auflager> rb;
    std::vector<Auflagerverformungen> eav;
    std::vector<Einflusslinie> efli;
    std::vector<Lastkombination> lako;
    std::vector<EWKombination> ewko;

    // True once a calculation of this data set has completed; the result
    // drawings draw nothing before.
    bool ergebnisse = false;
};

} // namespace fravo
