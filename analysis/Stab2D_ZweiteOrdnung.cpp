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

void Stab2D::lastmatrixII(int iEK, double hKraft, const Datensatz& d, Meldungen& m) {
    const Systemdaten& sy = d.syst;
    lvII.setZero();
    elvII.setZero();
    lastII.setZero();
    tempII.setZero();
    impeII = 0.0;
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
        lvII += f * lv.col(j);
        elvII += f * elv.col(j);
        lastII += f * last.col(j);
        tempII += f * temp.col(j);
        impeII += f * impe(0, j);
    }

    // Under an axial force the first-order fixed-end forces no longer belong to
    // the bar: its deflection under the member loads adds H·w to the moments.
    // Those of the bar under H (every load kind, temperature and the bow load
    // alike) come from the transfer with H, unreduced; the hinge condensation
    // of the pass reduces them with the stiffness of the same H. A bar without
    // bending stiffness (a string) has no fixed-end moments: it keeps its
    // first-order end forces across and along the axis.
    if (ohneBiegesteifigkeit()) {
        lvII(2) = 0.0;
        lvII(5) = 0.0;
    } else if (std::abs(hKraft) >= kOhneNormalkraft) {
        Vektor6 pa, pe;
        transferlasten(lastII, tempII(0), tempII(1), impeII, pa, pe);
        lvII = festeinspannkraefte(hKraft, pa, pe, m).col(0);
    }
}

void Stab2D::erzeugeElementmatrizenII(int iEK, double h, const Datensatz& d, Meldungen& m) {
    stabsteifigkeitsmatrix(h, bettX, bettZ, bettPhi);
    lastmatrixII(iEK, h, d, m);
    if (hatGelenke()) modifiziereMatrizenII(m);
    smglob = tm.transpose() * sm * tm;
    lvglobII = tm.transpose() * lvII;
    elvglobII = tm.transpose() * elvII;
}

void Stab2D::bestimmeStabendschnittgroessenII(int iEK, int ite, const System& sy, Stabergebnis& r) {
    for (int k = 0; k < 6; ++k)
        vvglobII(k) = sy.vvII(position[static_cast<std::size_t>(k)]);
    vvII = tm * vvglobII;
    sevII = sm * vvII + lvII;
    r.hev(ite, iEK) = (sevII(3) - sevII(0)) / 2.0;
    if (ite == 0) {
        vvI = vvII;
        sevI = sevII;
        lastI = lastII;
        tempI = tempII;
        impeI = impeII;
    }
}

} // namespace fravo
