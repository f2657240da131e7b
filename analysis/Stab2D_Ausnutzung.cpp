// SPDX-License-Identifier: GPL-3.0-or-later
// Utilisation: edge stresses of the cross-section related to the yield strength.

#include "analysis/Stab2D.h"
#include "analysis/Stabergebnis.h"
#include "input/Datensatz.h"
#include "input/Lastsituation.h"

namespace fravo {

void Stab2D::berechneAusnutzungsgrad(int theo, const Datensatz& d, Stabergebnis& r, int iEK) const {
    // the columns this call fills: every first-order load vector, or one (or
    // every) action combination by first (theo 1) or second order
    int von = 0, bis = anzLastvekt;
    if (theo != 0) {
        const auto ek = [theo](int n) { return theo == 1 ? Lastsituation::ek(n) : Lastsituation::ekII(n); };
        const bool eine = iEK >= 0 && iEK < anzEinwKomb;
        von = spalte(d.syst, ek(eine ? iEK + 1 : 1));
        bis = von < 0 ? von : eine ? von + 1 : von + anzEinwKomb;
    }
    const Querschnitt& q = d.qs[static_cast<std::size_t>(qsNr)];
    const double fy = d.ws[static_cast<std::size_t>(q.wsNr)].fliessgrenze; // kN/cm²
    const double a = q.flaeche;                                            // cm²
    const double i = q.traegheitsmoment / 100.0; // cm⁴/100: M in kNm gives kN/cm² with z in cm
    const double zu = q.achsabstand;             // cm, lower edge
    const double zo = zu - q.hoehe;              // cm, upper edge (negative)
    for (int p = 0; p <= nzg; ++p)
        for (int c = von; c < bis; ++c) {
            const double nk = r.zg(p, c, 4), mk = r.zg(p, c, 6);
            // A force that is zero contributes no stress, also where the section
            // value is 0 (a truss bar with I = 0 has M = 0: 0/0 would make its
            // utilisation undefined instead of N/A).
            const double sn = nk == 0.0 ? 0.0 : nk / a;
            const double sm_ = mk == 0.0 ? 0.0 : mk / i;
            const double su = sn + sm_ * zu;
            const double so = sn + sm_ * zo;
            r.zg(p, c, 12) = so / fy;
            r.zg(p, c, 13) = su / fy;
        }
}

} // namespace fravo
