// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Uebungsfrage.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "graphics/Darstellungen.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// The place to the millimetre, written as short as it reads back.
std::string stelle(double x) {
    char puffer[32];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, std::round(x * 1000.0) / 1000.0).ptr;
    return std::string(puffer, ende);
}

// The load situation of the drawing as a question names it ("LF1", "EK1-II");
// none where the data set has no such situation.
std::optional<std::string> lage(const Datensatz& d, const Anzeige& a) {
    if (spalte(d.syst, a.last) < 0) return std::nullopt;
    return a.last.kuerzel();
}

} // namespace

std::optional<std::string> frageSchnittgroesse(const Datensatz& d, const Anzeige& a, const Treffer& t) {
    const auto l = lage(d, a);
    if (!l || t.art != Treffer::Art::stab || a.kg < 0 || a.kg > 4) return std::nullopt;
    // N-II and Vz-II are their own quantities in an action combination; in a
    // load case they are copies of N and Vz
    static const char* const groessen[] = {"N", "Vz", "My", "N", "Vz"};
    static const char* const groessenEK[] = {"N", "Vz", "My", "N-II", "Vz-II"};
    const char* g = a.last.istEinwirkungskombination() ? groessenEK[a.kg] : groessen[a.kg];
    return *l + " " + g + " Stab " + std::to_string(t.nr) + " x=" + stelle(t.x);
}

std::optional<std::string> frageBiegelinie(const Datensatz& d, const Anzeige& a, const Treffer& t) {
    const auto l = lage(d, a);
    if (!l) return std::nullopt;
    if (t.art == Treffer::Art::stab) return *l + " w Stab " + std::to_string(t.nr) + " x=" + stelle(t.x);
    if (t.art == Treffer::Art::knoten) return *l + " w Knoten " + std::to_string(t.nr);
    return std::nullopt;
}

std::optional<std::string> frageAuflagerreaktion(const Datensatz& d, const Anzeige& a, const Treffer& t) {
    const auto l = lage(d, a);
    if (!l || t.art != Treffer::Art::knoten) return std::nullopt;
    // the reaction the node has: z before x before the moment
    for (const auto& [art, name] : {std::pair{2, "Az"}, std::pair{1, "Ax"}, std::pair{3, "Mphi"}})
        for (int r = 1; r <= d.syst.anzRandbed; ++r)
            if (d.rb[static_cast<std::size_t>(r)].knNr == t.nr &&
                d.rb[static_cast<std::size_t>(r)].art == art)
                return *l + " " + name + " Knoten " + std::to_string(t.nr);
    return std::nullopt;
}

std::optional<std::string> uebungsfrageAusCursor(const Datensatz& d, const Anzeige& a, const Treffer& t) {
    const Darstellung* z = sucheDarstellung(a.auswahl);
    if (!z || !z->uebungsfrage) return std::nullopt;
    return z->uebungsfrage(d, a, t);
}

} // namespace fravo
