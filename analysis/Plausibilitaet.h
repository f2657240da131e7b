// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plausibility of the results of a calculation: results that point to a slip in
// the input rather than to the structure, reported as warnings (the results
// stay as they are).

#include <optional>
#include <string>

#include "analysis/Ergebnis.h"
#include "analysis/Zustandsgroessen.h"
#include "input/Datensatz.h"

namespace fravo {

class Meldungen;

// Which first-order states are looked at: those of the load cases and load
// combinations (known after the first-order solution), or those of the action
// combinations (pass 0 of each, known after the second-order part). Influence
// lines are shapes of a unit load, and second-order states grow near the
// buckling load by nature: neither is looked at.
enum class Verschiebungsumfang { LastfaelleUndKombinationen, Einwirkungskombinationen };

// The largest displacement of the states looked at, where a tenth of the
// system's extent is exceeded.
struct Verschiebungsbefund {
    double verschiebung = 0.0; // m: |(u, w)| at one of the 13 points of a bar
    double ausdehnung = 0.0;   // m: the larger side of the box around all bars
    Lastsituation ls;
    int stab = 0;
    double x = 0.0; // m from the bar's start node
    // every load case alone stays below the limit: the combination's factors
    // make the displacement
    bool nurDurchFaktoren = false;
};

// The displacement larger than a tenth of the system's extent, the largest one
// of the states looked at; nothing when every displacement stays below it.
std::optional<Verschiebungsbefund> unplausibleVerschiebung(const Datensatz& d, const Ergebnis& e,
                                                           Verschiebungsumfang umfang);

// Message text and informative text of the warning: where, how large, and the
// likely cause (cross-section values in m² and m⁴ instead of cm² and cm⁴, or
// combination factors in per cent).
struct Warntext {
    std::string tx1, tx2;
};
Warntext verschiebungswarnung(const Datensatz& d, const Verschiebungsbefund& b);

// Looks at the states and warns through m; true when it warned.
bool warneBeiUnplausiblenVerschiebungen(const Datensatz& d, const Ergebnis& e, Verschiebungsumfang umfang,
                                        Meldungen& m);

} // namespace fravo
