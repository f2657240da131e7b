#include "graphics/Uebungsfrage.h"

#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>

#include "input/Datensatz.h"

namespace fravo {

std::optional<std::string> uebungsfrageAusCursor(const Datensatz& d, const Anzeige& a, const Treffer& t) {
    const Systemdaten& sy = d.syst;
    // the load situation: load cases, load combinations, influence lines, then
    // the action combinations in first and in second order
    int i = a.last;
    std::string lage;
    for (const auto& [anzahl, name, zusatz] :
         {std::tuple{sy.anzLastfaelle, "LF", ""}, std::tuple{sy.anzLastkomb, "LK", ""},
          std::tuple{sy.anzELinien, "EL", ""}, std::tuple{sy.anzEinwKomb, "EK", ""},
          std::tuple{sy.anzEinwKomb, "EK", "-II"}}) {
        if (i < anzahl) {
            lage = std::string(name) + std::to_string(i + 1) + zusatz;
            break;
        }
        i -= anzahl;
    }
    if (lage.empty() || i < 0) return std::nullopt;

    // the place to the millimetre, written as short as it reads back
    char puffer[32];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, std::round(t.x * 1000.0) / 1000.0).ptr;
    const std::string x(puffer, ende);
    if (a.auswahl == "SGS" && t.art == Treffer::Art::stab) {
        // N-II and Vz-II are their own quantities in an action combination; in a
        // load case they are copies of N and Vz
        const bool einwirkung = lage.rfind("EK", 0) == 0;
        static const char* const groessen[] = {"N", "Vz", "My", "N", "Vz"};
        static const char* const groessenEK[] = {"N", "Vz", "My", "N-II", "Vz-II"};
        if (a.kg < 0 || a.kg > 4) return std::nullopt;
        if (einwirkung) return lage + " " + groessenEK[a.kg] + " Stab " + std::to_string(t.nr) + " x=" + x;
        return lage + " " + groessen[a.kg] + " Stab " + std::to_string(t.nr) + " x=" + x;
    }
    if (a.auswahl == "VGS") {
        if (t.art == Treffer::Art::stab) return lage + " w Stab " + std::to_string(t.nr) + " x=" + x;
        if (t.art == Treffer::Art::knoten) return lage + " w Knoten " + std::to_string(t.nr);
    }
    if (a.auswahl == "AGS" && t.art == Treffer::Art::knoten) {
        // the reaction the node has: z before x before the moment
        for (const auto& [art, name] : {std::pair{2, "Az"}, std::pair{1, "Ax"}, std::pair{3, "Mphi"}})
            for (int r = 1; r <= sy.anzRandbed; ++r)
                if (d.rb[static_cast<std::size_t>(r)].knNr == t.nr &&
                    d.rb[static_cast<std::size_t>(r)].art == art)
                    return lage + " " + name + " Knoten " + std::to_string(t.nr);
    }
    return std::nullopt;
}

} // namespace fravo
