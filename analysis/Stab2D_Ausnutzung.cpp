// SPDX-License-Identifier: GPL-3.0-or-later
// Utilisation: edge stresses of the cross-section related to the yield strength.

#include "analysis/Stab2D.h"
#include "analysis/Stabergebnis.h"
#include "input/Datensatz.h"

namespace fravo {

void Stab2D::berechneAusnutzungsgrad(int theo, const Datensatz& d, Stabergebnis& r, int iEK) const {
    const int nLV = anzLastvekt, nEK = anzEinwKomb;
    int von = 0, bis = nLV;
    if (theo == 1) {
        von = nLV;
        bis = nLV + nEK;
    } else if (theo != 0) {
        von = nLV + nEK;
        bis = nLV + 2 * nEK;
    }
    if (theo != 0 && iEK >= 0 && iEK < nEK) {
        von += iEK;
        bis = von + 1;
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
