// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A load situation of a data set: a load case, a load combination, an influence
// line, or an action combination by first or by second order; or, after them,
// the envelope (Grenzlinien) over all load combinations or over the
// second-order states of all action combinations. One value from the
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
    // GLK, GEKII: the envelopes, which have no column of their own
    enum class Art { LF, LK, EL, EK, EKII, GLK, GEKII };
    Art art = Art::LF;
    int nr = 1; // from 1, within its kind

    static Lastsituation lf(int n) { return {Art::LF, n}; }
    static Lastsituation lk(int n) { return {Art::LK, n}; }
    static Lastsituation el(int n) { return {Art::EL, n}; }
    static Lastsituation ek(int n) { return {Art::EK, n}; }
    static Lastsituation ekII(int n) { return {Art::EKII, n}; }
    static Lastsituation grenzLK() { return {Art::GLK, 1}; }
    static Lastsituation grenzEKII() { return {Art::GEKII, 1}; }
    bool operator==(const Lastsituation&) const = default;

    bool istLastfall() const { return art == Art::LF; }
    bool istEinwirkungskombination() const { return art == Art::EK || art == Art::EKII; }
    bool istZweiteOrdnung() const { return art == Art::EKII; }
    bool istGrenzlinie() const { return art == Art::GLK || art == Art::GEKII; }
    // the kind of the situations an envelope runs over (LK or EKII); any other
    // situation gives its own kind
    Art umhuellteArt() const { return art == Art::GLK ? Art::LK : art == Art::GEKII ? Art::EKII : art; }
    // The first-order state of the same action combination; any other
    // situation is its own.
    Lastsituation ersteOrdnung() const { return art == Art::EKII ? ek(nr) : *this; }

    // The item of the load-situation box: "LF 1", "LK 2", "EL 1", "EK 2-I", "EK 2-II",
    // "Grenzlinien LK", "Grenzlinien EK-II".
    std::string kurzname() const;
    // As an exercise question names it: "LF1", "LK2", "EL1", "EK2", "EK2-II"
    // (an envelope: its short name).
    std::string kuerzel() const;
    // What a drawing title adds: ", Lastfall 2", ", Lastkombination 1",
    // ", Einflusslinie 1", ", Einwirkungskombination 1 (Th. I. Ord.)",
    // ", Einwirkungskombination 1 (Th. II. Ord.)", ", Grenzlinien der
    // Lastkombinationen", ", Grenzlinien der Einwirkungskombinationen (Th. II. Ord.)".
    std::string titelzusatz() const;
    // The heading of its group in the box: "Lastfälle", "Lastkombinationen",
    // "Einflusslinien", "Einwirkungskomb. I. Ordnung", "Einwirkungskomb. II. Ordnung",
    // "Grenzlinien".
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

// The envelopes the data set offers, after every other situation: over the
// load combinations when it has two or more, over the second-order states of
// the action combinations likewise (an envelope of one is that one).
std::vector<Lastsituation> grenzliniensituationen(const Systemdaten& sy);

// What the load-situation box lists: alleLastsituationen, then the envelopes,
// so that every situation keeps its place.
std::vector<Lastsituation> auswahlsituationen(const Systemdaten& sy);

// The data set offers this envelope (and the situation is one).
bool hatGrenzlinie(const Systemdaten& sy, Lastsituation s);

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
    return spalte(sy, s) < 0 && !hatGrenzlinie(sy, s) ? std::string() : s.titelzusatz();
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
