/*
 * Hands user messages to the Meldungen object in use, turns fatal ones into Eingabeabbruch, and
 * adds the data-set line to texts that lack one.
 */
#include "input/Meldungen.h"

#include <cctype>

namespace fravo {

void meldeEingabefehler(Meldungen& m, const std::string& tx1, const std::string& tx2, bool bAbbruch) {
    m.eingabefehler(tx1, tx2, bAbbruch);
    if (bAbbruch) throw Eingabeabbruch(tx1, tx2);
}

void meldeInfos(Meldungen& m, const std::string& tx1, const std::string& tx2) {
    m.infos(tx1, tx2);
}

bool nenntZeile(const std::string& tx) {
    const std::string wort = "Zeile ";
    // Keeps searching after a hit without a digit, so "Zeile zu lang in Zeile 7" still counts as
    // naming a line.
    for (auto pos = tx.find(wort); pos != std::string::npos; pos = tx.find(wort, pos + 1)) {
        const std::size_t ziffer = pos + wort.size();
        if (ziffer < tx.size() && std::isdigit(static_cast<unsigned char>(tx[ziffer]))) return true;
    }
    return false;
}

std::string mitZeile(std::string tx1, std::size_t zeile) {
    if (nenntZeile(tx1)) return tx1;
    const std::string ort = "(Zeile " + std::to_string(zeile) + ")";
    const std::size_t ende = tx1.find_last_not_of(" \n");
    // An empty or all-blank text has no last visible character, so the location goes in front.
    if (ende == std::string::npos) return ort + tx1;
    tx1.insert(ende + 1, " " + ort);
    return tx1;
}

void meldeSpeichermangel(Meldungen& m) {
    m.eingabefehler(kSpeichermangel, kSpeichermangelInfo, true);
}

} // namespace fravo
