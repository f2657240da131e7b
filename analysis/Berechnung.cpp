#include "analysis/Berechnung.h"

#include "input/Meldungen.h"

namespace fravo {

// Placeholder until the analysis lands: reports that nothing was calculated.
bool berechneSystem(Datensatz&, Protokoll&, Meldungen& m) {
    meldeInfos(m, "Die Berechnung ist noch nicht verfügbar.", "");
    return false;
}

void gebeElementdatenAus(Datensatz&, Protokoll&, Meldungen& m) {
    meldeInfos(m, "Die Elementdaten sind noch nicht verfügbar.", "");
}

} // namespace fravo
