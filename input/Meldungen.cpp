#include "input/Meldungen.h"

namespace fravo {

void meldeEingabefehler(Meldungen& m, const std::string& tx1, const std::string& tx2, bool bAbbruch) {
    m.eingabefehler(tx1, tx2, bAbbruch);
    if (bAbbruch) throw Eingabeabbruch(tx1, tx2);
}

void meldeInfos(Meldungen& m, const std::string& tx1, const std::string& tx2) { m.infos(tx1, tx2); }

} // namespace fravo
