#pragma once
// Imperfection of one bar (IMPF:): sway and bow of the bar axis, turned into
// equivalent loads of an imperfection load case for the second-order analysis.

#include <string>

namespace fravo {

struct Datensatz;
class Meldungen;

struct Imperfektion {
    Imperfektion() = default;
    Imperfektion(int nr, int stNr, int lastfall, double schiefstell, double vorkruemm, double dwa,
                 double hKraft = -100.0)
        : nr(nr), stNr(stNr), lastfall(lastfall), schiefstell(schiefstell), vorkruemm(vorkruemm),
          startwert(dwa), hKraft(hKraft) {}
    int nr = 0;
    int stNr = 0;
    int lastfall = 0;
    double schiefstell = 0.0; // sway 1/schiefstell; 0 = none
    double vorkruemm = 0.0;   // bow 1/vorkruemm; 0 = none
    double startwert = 0.0;   // offset of the imperfect axis at the bar start, m
    double hKraft = -100.0;   // estimated axial force, kN (compression negative)
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

} // namespace fravo
