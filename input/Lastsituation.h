// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A load situation of a data set: a load case, a load combination, an influence
// line, or an action combination by first or by second order. One value from the
// reader to the load-situation box and back: the box lists the situations of
// the data set with their short names under their group headings, a drawing
// reads the one chosen, and the column of the distributions and result matrices
// follows from it here, nowhere else.

#include <array>
#include <string>
#include <vector>

#include "input/Systemdaten.h"

namespace fravo {

struct Lastsituation {
    enum class Art { LF, LK, EL, EK, EKII };
    Art art = Art::LF;
    int nr = 1; // from 1, within its kind

    static Lastsituation lf(int n) { return {Art::LF, n}; }
    static Lastsituation lk(int n) { return {Art::LK, n}; }
    static Lastsituation el(int n) { return {Art::EL, n}; }
    static Lastsituation ek(int n) { return {Art::EK, n}; }
    static Lastsituation ekII(int n) { return {Art::EKII, n}; }
    bool operator==(const Lastsituation&) const = default;

    bool istLastfall() const { return art == Art::LF; }
    bool istEinwirkungskombination() const { return art == Art::EK || art == Art::EKII; }
    bool istZweiteOrdnung() const { return art == Art::EKII; }
    // The first-order state of the same action combination; any other
    // situation is its own.
    Lastsituation ersteOrdnung() const { return art == Art::EKII ? ek(nr) : *this; }

    // The item of the load-situation box: "LF 1", "LK 2", "EL 1", "EK 2-I", "EK 2-II".
    std::string kurzname() const;
    // As an exercise question names it: "LF1", "LK2", "EL1", "EK2", "EK2-II".
    std::string kuerzel() const;
    // What a drawing title adds: ", Lastfall 2", ", Lastkombination 1",
    // ", Einflusslinie 1", ", Einwirkungskombination 1 (Th. I. Ord.)",
    // ", Einwirkungskombination 1 (Th. II. Ord.)".
    std::string titelzusatz() const;
    // The heading of its group in the box: "Lastfälle", "Lastkombinationen",
    // "Einflusslinien", "Einwirkungskomb. I. Ordnung", "Einwirkungskomb. II. Ordnung".
    std::string gruppe() const;
};

// The kinds in the order of their columns, with their counts in the data set.
struct Lastsituationsteil {
    Lastsituation::Art art;
    int anzahl;
};
inline std::array<Lastsituationsteil, 5> lastsituationsteile(const Systemdaten& sy) {
    using A = Lastsituation::Art;
    return {{{A::LF, sy.anzLastfaelle},
             {A::LK, sy.anzLastkomb},
             {A::EL, sy.anzELinien},
             {A::EK, sy.anzEinwKomb},
             {A::EKII, sy.anzEinwKomb}}};
}

// Number of load situations: nLF + nLK + nEL + 2 nEK.
int anzLastsituationen(const Systemdaten& sy);

// Every load situation of the data set, in the order of their columns: load
// cases, load combinations, influence lines, the action combinations by first
// order, then by second order.
std::vector<Lastsituation> alleLastsituationen(const Systemdaten& sy);

// The 0-based column of a load situation among the distributions (the first
// nLF + nLK + nEL are also the load-vector columns of the result matrices); −1
// when the data set has no such situation.
inline int spalte(const Systemdaten& sy, Lastsituation s) {
    int vor = 0;
    for (const Lastsituationsteil& t : lastsituationsteile(sy)) {
        if (t.art == s.art) return s.nr >= 1 && s.nr <= t.anzahl ? vor + s.nr - 1 : -1;
        vor += t.anzahl;
    }
    return -1;
}

// The title part of a load situation (Lastsituation::titelzusatz), empty for
// one the data set does not have.
inline std::string titelzusatz(const Systemdaten& sy, Lastsituation s) {
    return spalte(sy, s) < 0 ? std::string() : s.titelzusatz();
}

// The number of the load case on display, 0 when the situation is no load case
// of the data set (no load record belongs to it).
inline int lastfallnummer(const Systemdaten& sy, Lastsituation s) {
    return s.istLastfall() && spalte(sy, s) >= 0 ? s.nr : 0;
}

// The load situation of a 0-based column (the inverse of spalte). A column out
// of range gives a situation the data set does not have (spalte −1): before the
// first a load case numbered below 1, beyond the last an action combination by
// second order numbered beyond the last.
inline Lastsituation lastsituation(const Systemdaten& sy, int c) {
    if (c < 0) return Lastsituation::lf(c + 1);
    for (const Lastsituationsteil& t : lastsituationsteile(sy)) {
        if (c < t.anzahl) return {t.art, c + 1};
        c -= t.anzahl;
    }
    return Lastsituation::ekII(sy.anzEinwKomb + c + 1);
}

} // namespace fravo
