// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Zeichnungen.h"

#include "graphics/Darstellungen.h"
#include "graphics/Ergebniszugriff.h"
#include "input/Datensatz.h"

namespace fravo {

// Looks the code up in the catalogue and lets its entry draw, then add the cursor values to the
// picture. Diverged second-order results are answered with a warning before any drawing starts.
Zeichnung zeichneAuswahl(const std::string& code, const Datensatz* d, const Ergebnis* e, const Anzeige& a) {
    const Darstellung* z = sucheDarstellung(code);
    if (!d || !z) return {};
    // result drawings of a combination whose second-order iteration diverged
    if (z->brauchtErgebnisse && ergebnis::zweiteOrdnungDivergiert(e, a.last)) {
        Zeichnung w;
        w.warnung = Zeichenwarnung{
            "Für diese Einwirkungskombination gibt es keine Ergebnisse nach Theorie II. Ordnung.",
            "Die Iteration nach Theorie II. Ordnung divergiert – das System ist unter dieser "
            "Einwirkungskombination instabil. Die Ergebnisse nach Theorie I. Ordnung (EK-I) "
            "bleiben gültig."};
        return w;
    }
    // e may be null here, as the overload without results passes nullptr.
    Zeichnung b = z->zeichne(*d, e, a);
    // auskunft changes the finished scene in place, so it needs a picture.
    if (b.szene && z->auskunft) z->auskunft(*b.szene, *d, e, a);
    return b;
}

} // namespace fravo
