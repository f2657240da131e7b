/*
 * Turns a selection code into a finished drawing by looking it up in a table of functions that
 * share one signature. The matching function receives the data set, the results and the display
 * state, and hands back a picture, a warning or neither. Drawings that work from the data set
 * alone sit behind small lambdas that drop the results pointer. A diverged second-order iteration
 * is caught before a result drawing runs and is answered with a warning instead. A picture that
 * was drawn then goes through setzeAuskunft with the same inputs.
 */
#include "graphics/Zeichnungen.h"

#include <algorithm>
#include <iterator>

#include "graphics/Cursorwerte.h"
#include "graphics/Einwirkungen.h"
#include "graphics/Einzelstab.h"
#include "graphics/Ergebnisdarstellung.h"
#include "graphics/Ergebniszugriff.h"
#include "graphics/Knickdarstellung.h"
#include "graphics/Matrixdarstellung.h"
#include "graphics/Systemdarstellung.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

using Zeichenfunktion = Zeichnung (*)(const Datensatz&, const Ergebnis*, const Anzeige&);

// The member text is written through the pointer while the picture is being drawn, so z must exist
// before the call and carries both results out together.
Zeichnung system(const Datensatz& d, const Anzeige& a, bool mitInfo) {
    Zeichnung z;
    z.szene = zeichneSystemdarstellung(d, a.grafikFormat(), mitInfo, a.stab, &z.stabinformation);
    return z;
}

Zeichnung matrix(const Datensatz& d, const Anzeige& a, bool mitRB) {
    return Zeichnung{zeichneMatrixdarstellung(d, mitRB, a.stab), std::nullopt, {}};
}

// The function is a plain pointer, so a lambda in the table must not capture anything; whatever a
// drawing needs has to come in through the three arguments.
struct Eintrag {
    const char* code;
    Zeichenfunktion f;
};

// The drawings that exist; the action and result drawings join this table.
const Eintrag kZeichnungen[] = {
    {"SYO", [](const Datensatz& d, const Ergebnis*, const Anzeige& a) { return system(d, a, false); }},
    {"SYM", [](const Datensatz& d, const Ergebnis*, const Anzeige& a) { return system(d, a, true); }},
    {"MAT", [](const Datensatz& d, const Ergebnis*, const Anzeige& a) { return matrix(d, a, false); }},
    {"MRB", [](const Datensatz& d, const Ergebnis*, const Anzeige& a) { return matrix(d, a, true); }},
    {"STL", [](const Datensatz& d, const Ergebnis*, const Anzeige& a) { return zeichneStablasten(d, a); }},
    {"KNL", [](const Datensatz& d, const Ergebnis*, const Anzeige& a) { return zeichneKnotenlasten(d, a); }},
    {"EAV", [](const Datensatz& d, const Ergebnis*,
               const Anzeige& a) { return zeichneAuflagerverschiebungen(d, a); }},
    {"ELI", [](const Datensatz& d, const Ergebnis*,
               const Anzeige& a) { return zeichneErsatzlastenImperfektion(d, a); }},
    {"VGS", zeichneBiegelinie},
    {"SGS", zeichneSchnittgroessen},
    {"AGS", zeichneAuflagerreaktionen},
    {"BGS", zeichneBettungen},
    {"NGS", zeichneAusnutzung},
    {"IGS", zeichneImperfektionen},
    {"VES", zeichneVerformungES},
    {"SES", zeichneSchnittgroesseES},
    {"BES", zeichneBettungES},
    {"NES", zeichneAusnutzungES},
    {"IES", zeichneImperfektionES},
    {"KLA", zeichneKnicklast},
    {"KFG", zeichneKnickfigur},
};

// The drawings that need no calculation.
const std::string kOhneErgebnisse[] = {"SYO", "SYM", "MAT", "MRB", "STL", "KNL", "EAV", "ELI"};

} // namespace

Zeichnung zeichneAuswahl(const std::string& code, const Datensatz* d, const Ergebnis* e, const Anzeige& a) {
    if (!d) return {};
    for (const Eintrag& eintrag : kZeichnungen)
        if (code == eintrag.code) {
            // result drawings of a combination whose second-order iteration diverged
            if (ergebnis::zweiteOrdnungDivergiert(e, a.last + 1) &&
                std::find(std::begin(kOhneErgebnisse), std::end(kOhneErgebnisse), code) ==
                    std::end(kOhneErgebnisse)) {
                // Only the warning is filled in. Since szene stays empty, the caller has no new
                // picture to show. The test above passes a.last + 1 because a.last counts from
                // zero: the first combination, 0, is asked for as 1.
                Zeichnung z;
                z.warnung = Zeichenwarnung{
                    "Für diese Einwirkungskombination gibt es keine Ergebnisse nach Theorie II. Ordnung.",
                    "Die Iteration nach Theorie II. Ordnung divergiert – das System ist unter dieser "
                    "Einwirkungskombination instabil. Die Ergebnisse nach Theorie I. Ordnung (EK-I) "
                    "bleiben gültig."};
                return z;
            }
            Zeichnung z = eintrag.f(*d, e, a);
            // A function may return without a picture, so the optional is checked before it is
            // dereferenced.
            if (z.szene) setzeAuskunft(*z.szene, code, *d, e, a);
            return z;
        }
    return {};
}

} // namespace fravo
