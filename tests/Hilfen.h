// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared test helpers: the message recorder and data-set text fixtures.

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "input/Meldungen.h"

namespace fravo {

// Tests name the kind of a message by its word: "Fehler", "Warnung", "Hinweis".
inline const char* wort(Meldung::Art art) {
    return art == Meldung::Art::Fehler ? "Fehler" : art == Meldung::Art::Warnung ? "Warnung" : "Hinweis";
}
inline bool operator==(Meldung::Art art, std::string_view w) {
    return w == wort(art);
}
inline std::ostream& operator<<(std::ostream& os, Meldung::Art art) {
    return os << wort(art);
}
inline std::string operator+(Meldung::Art art, const char* rest) {
    return wort(art) + std::string(rest);
}

} // namespace fravo

namespace fravo::test {

using fravo::Meldung;

// The recorder of the tests is the one of the run (Meldungsliste), with the
// kinds also named by their words.
class AufzeichnendeMeldungen : public Meldungsliste {
  public:
    using Meldungsliste::mitArt;
    std::vector<Meldung> mitArt(std::string_view art) const {
        std::vector<Meldung> r;
        for (const auto& x : liste)
            if (x.art == art) r.push_back(x);
        return r;
    }
};

inline std::string leseDatei(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

// Replaces the first occurrence of alt in text (the fixture must contain it).
inline std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
    auto pos = text.find(alt);
    if (pos == std::string::npos) throw std::runtime_error("Fixture enthält nicht: " + alt);
    return text.replace(pos, alt.size(), neu);
}

// The two-span beam with a moment hinge at the start of bar 2.
inline const std::string kZweifeldtraeger = R"(Zweifeldtraeger, freier Text vor dem ersten Block
SYST:
Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0
KNOT:
1 0.0 0.0
2 4.0 0.0
3 8.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 78.5
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1
2 2 3 1 001000
LAFA:
1 Eigenlast 1.0
2 Verkehr
SLAS:
1 1 q 2 5.0
2 2 q 2 5.0 10.0
KLAS:
1 3 1 2 20.0
RBED:
1 1 1
2 1 2
3 2 2
4 3 2
LAKO:
1 1.35 1.5
ENDE:
)";

} // namespace fravo::test
