// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Lastsituation.h"

namespace fravo {

// An action combination carries "-I" or "-II" here, so its two orders stay apart in one list. The
// envelopes leave nr out.
std::string Lastsituation::kurzname() const {
    const std::string n = std::to_string(nr);
    switch (art) {
    case Art::LF:
        return "LF " + n;
    case Art::LK:
        return "LK " + n;
    case Art::EL:
        return "EL " + n;
    case Art::EK:
        return "EK " + n + "-I";
    case Art::EKII:
        return "EK " + n + "-II";
    case Art::GLK:
        return "Grenzlinien LK";
    case Art::GEKII:
        return "Grenzlinien EK-II";
    }
    // Reached only when art holds a value outside the enumerators; a new kind needs its own case
    // in each of these switches.
    return {};
}

std::string Lastsituation::kuerzel() const {
    const std::string n = std::to_string(nr);
    switch (art) {
    case Art::LF:
        return "LF" + n;
    case Art::LK:
        return "LK" + n;
    case Art::EL:
        return "EL" + n;
    case Art::EK:
        return "EK" + n;
    case Art::EKII:
        return "EK" + n + "-II";
    case Art::GLK:
    case Art::GEKII:
        return kurzname();
    }
    return {};
}

std::string Lastsituation::titelzusatz() const {
    const std::string n = std::to_string(nr);
    switch (art) {
    case Art::LF:
        return ", Lastfall " + n;
    case Art::LK:
        return ", Lastkombination " + n;
    case Art::EL:
        return ", Einflusslinie " + n;
    case Art::EK:
        return ", Einwirkungskombination " + n + " (Th. I. Ord.)";
    case Art::EKII:
        return ", Einwirkungskombination " + n + " (Th. II. Ord.)";
    case Art::GLK:
        return ", Grenzlinien der Lastkombinationen";
    case Art::GEKII:
        return ", Grenzlinien der Einwirkungskombinationen (Th. II. Ord.)";
    }
    return {};
}

std::string Lastsituation::gruppe() const {
    switch (art) {
    case Art::LF:
        return "Lastfälle";
    case Art::LK:
        return "Lastkombinationen";
    case Art::EL:
        return "Einflusslinien";
    case Art::EK:
        return "Einwirkungskomb. I. Ordnung";
    case Art::EKII:
        return "Einwirkungskomb. II. Ordnung";
    // Both envelopes share one heading and so form a single group.
    case Art::GLK:
    case Art::GEKII:
        return "Grenzlinien";
    }
    return {};
}

// Action combinations count twice, once per order: 2 load cases, 1 load combination, no influence
// line and 3 action combinations give 2 + 1 + 0 + 3 + 3 = 9. Envelopes are not counted.
int anzLastsituationen(const Systemdaten& sy) {
    int n = 0;
    for (const Lastsituationsteil& t : lastsituationsteile(sy))
        n += t.anzahl;
    return n;
}

// The index of an entry equals its column from spalte, because both walk lastsituationsteile in
// the same order. Numbers restart at 1 for each kind, and a kind with count 0 adds nothing.
std::vector<Lastsituation> alleLastsituationen(const Systemdaten& sy) {
    std::vector<Lastsituation> alle;
    for (const Lastsituationsteil& t : lastsituationsteile(sy))
        for (int n = 1; n <= t.anzahl; ++n)
            alle.push_back({t.art, n});
    return alle;
}

// The limit of 2 must agree with hatGrenzlinie, or an envelope would be listed and then get an
// empty title part.
std::vector<Lastsituation> grenzliniensituationen(const Systemdaten& sy) {
    std::vector<Lastsituation> g;
    if (sy.anzLastkomb >= 2) g.push_back(Lastsituation::grenzLK());
    if (sy.anzEinwKomb >= 2) g.push_back(Lastsituation::grenzEKII());
    return g;
}

// Appending the envelopes last keeps every index below anzLastsituationen equal to a column; the
// indices from there on have none.
std::vector<Lastsituation> auswahlsituationen(const Systemdaten& sy) {
    std::vector<Lastsituation> alle = alleLastsituationen(sy);
    for (const Lastsituation& g : grenzliniensituationen(sy))
        alle.push_back(g);
    return alle;
}

// Looks at the kind only, not at nr; any situation that is no envelope gives false.
bool hatGrenzlinie(const Systemdaten& sy, Lastsituation s) {
    return (s.art == Lastsituation::Art::GLK && sy.anzLastkomb >= 2) ||
           (s.art == Lastsituation::Art::GEKII && sy.anzEinwKomb >= 2);
}

} // namespace fravo
