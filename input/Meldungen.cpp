// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Meldungen.h"

#include <cctype>

namespace fravo {

// Delivers messages to a receiver and turns the fatal ones into an exception. The free functions
// meldeEingabefehler and meldeInfos build a Meldung and pass it to the free melde, which delivers
// it first and only then throws Eingabeabbruch, so the text has reached the receiver before the
// command unwinds. MeldungenMitZeile sits in between and adds the line to text and field.
void Meldungen::melde(const Meldung& x) {
    if (x.art == Meldung::Art::Hinweis)
        infos(x.tx1, x.tx2);
    else
        eingabefehler(x.tx1, x.tx2, x.art == Meldung::Art::Fehler);
}

std::vector<Meldung> Meldungsliste::mitArt(Meldung::Art art) const {
    std::vector<Meldung> r;
    for (const Meldung& x : liste)
        if (x.art == art) r.push_back(x);
    return r;
}

void melde(Meldungen& m, const Meldung& x) {
    m.melde(x);
    if (x.art == Meldung::Art::Fehler) throw Eingabeabbruch(x.tx1, x.tx2, x.zeile);
}

void meldeEingabefehler(Meldungen& m, const std::string& tx1, const std::string& tx2, bool bAbbruch,
                        std::size_t zeile) {
    melde(m, Meldung::eingabefehler(tx1, tx2, bAbbruch, zeile));
}

void meldeInfos(Meldungen& m, const std::string& tx1, const std::string& tx2, std::size_t zeile) {
    melde(m, Meldung::hinweis(tx1, tx2, zeile));
}

bool nenntZeile(const std::string& tx) {
    const std::string wort = "Zeile ";
    // Searching on from pos + 1 lets a later match count: "Zeile x, Zeile 7" fails at the first
    // hit and succeeds at the second.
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
    if (ende == std::string::npos) return ort + tx1;
    tx1.insert(ende + 1, " " + ort);
    return tx1;
}

void MeldungenMitZeile::melde(const Meldung& x) {
    Meldung y = x;
    y.tx1 = mitZeile(x.tx1, zeile_);
    // A line set closer to the source wins; only 0 is filled in.
    if (y.zeile == 0) y.zeile = zeile_;
    innen_.melde(y);
}

void meldeSpeichermangel(Meldungen& m) {
    m.melde(Meldung::fehler(kSpeichermangel, kSpeichermangelInfo));
}

} // namespace fravo
