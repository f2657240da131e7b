// SPDX-License-Identifier: GPL-3.0-or-later
// One bar in a second-order pass of an action combination: its load column for
// the combination, its stiffness under the axial force of the previous pass,
// its end quantities and its transfer matrices with that axial force.

#include <cmath>

#include "analysis/Feldkette.h"
#include "analysis/Stab2D.h"
#include "analysis/Stabergebnis.h"
#include "analysis/System.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

void Stab2D::lastmatrixII(int iEK, double hKraft, const Datensatz& d, StabpassII& p, Meldungen& m) const {
    const Systemdaten& sy = d.syst;
    p.lv.setZero();
    p.elv.setZero();
    p.last.setZero();
    p.temp.setZero();
    p.impe = 0.0;
    p.einzel.clear();
    for (int j = 0; j < anzLastfaelle; ++j) {
        double f = sy.kombEK(j, iEK);
        if (d.lafa[static_cast<std::size_t>(j + 1)].impLF > 0) {
            // The equivalent loads were formed for the nominal force of their
            // record; they follow the bar's current axial force. In pass 0
            // (H = 0) each record keeps its nominal force, ratio 1.
            for (int i = 1; i <= sy.anzImperfektionen; ++i) {
                const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
                if (im.stNr != nr || im.lastfall != j + 1 || im.hKraft == 0.0) continue;
                const double h = std::abs(hKraft) < 1e-06 ? im.hKraft : hKraft;
                f *= h / im.hKraft;
            }
        }
        if (f == 0.0) continue;
        p.lv += f * lv.col(j);
        p.elv += f * elv.col(j);
        p.last += f * last.col(j);
        p.temp += f * temp.col(j);
        p.impe += f * impe(0, j);
        if (hatEinzellasten(j)) addiereEinzellasten(p.einzel, einzel[static_cast<std::size_t>(j)], f);
    }

    // Under an axial force the first-order fixed-end forces no longer belong to
    // the bar: its deflection under the member loads adds H·w to the moments.
    // Those of the bar under H (every load kind, temperature and the bow load
    // alike) come from the transfer with H, unreduced; the hinge condensation
    // of the pass reduces them with the stiffness of the same H. A bar without
    // bending stiffness (a string) has no fixed-end moments: it keeps its
    // first-order end forces across and along the axis.
    if (ohneBiegesteifigkeit()) {
        p.lv(2) = 0.0;
        p.lv(5) = 0.0;
    } else if (std::abs(hKraft) >= kOhneNormalkraft) {
        Vektor6 pa, pe;
        transferlasten(p.last, p.temp(0), p.temp(1), p.impe, pa, pe);
        p.lv = festeinspannkraefte(hKraft, pa, pe, m).col(0);
        if (!p.einzel.empty()) p.lv += einzellastFesteinspannkraefte(hKraft, p.einzel, m);
    }
}

void Stab2D::erzeugeElementmatrizenII(int iEK, double h, const Datensatz& d, StabpassII& p,
                                      Meldungen& m) const {
    p.sm = steifigkeit(h, bettX, bettZ, bettPhi);
    lastmatrixII(iEK, h, d, p, m);
    if (hatGelenke()) modifiziereMatrizenII(p, m);
    p.smglob = tm.transpose() * p.sm * tm;
    p.lvglob = tm.transpose() * p.lv;
    p.elvglob = tm.transpose() * p.elv;
}

double Stab2D::bestimmeStabendschnittgroessenII(const Eigen::MatrixXd& vv, StabpassII& p) const {
    for (int k = 0; k < 6; ++k)
        p.vvglob(k) = vv(position[static_cast<std::size_t>(k)], 0);
    p.vv = tm * p.vvglob;
    p.sev = p.sm * p.vv + p.lv;
    return (p.sev(3) - p.sev(0)) / 2.0;
}

} // namespace fravo
