// SPDX-License-Identifier: GPL-3.0-or-later
// The equation system both orders solve: the bars scattered into the DOF rows,
// the node transformation, the nodal loads, the prescribed displacements and the
// supports. The first order builds it once for all load-vector columns, every
// second-order pass for the one column of its action combination.

#include <Eigen/Sparse>

#include "analysis/Lagerung.h"
#include "analysis/Sparsemuster.h"
#include "analysis/System.h"
#include "input/Datensatz.h"

namespace fravo {

void Gleichungssystem::beginne(int n, int c) {
    sm.setZero(n, n);
    lv.setZero(n, c);
    elv.setZero(n, c);
}

void Gleichungssystem::addiereStab(const std::array<int, 6>& position,
                                   const Eigen::Matrix<double, 6, 6>& smglob,
                                   const Eigen::Ref<const Eigen::MatrixXd>& lvglob,
                                   const Eigen::Ref<const Eigen::MatrixXd>& elvglob) {
    for (int a = 0; a < 6; ++a) {
        const int za = position[static_cast<std::size_t>(a)];
        for (int b = 0; b < 6; ++b)
            sm(za, position[static_cast<std::size_t>(b)]) += smglob(a, b);
        lv.row(za) += lvglob.row(a);
        elv.row(za) += elvglob.row(a);
    }
}

void System::halteFreieDrehungen(Gleichungssystem& g) const {
    for (int kn : freieDrehungen) {
        const int z = freiheitsgradZeile(kn, 3);
        g.smt(z, z) = 1.0;
        g.lvt.row(z).setZero();
    }
}

void System::baueLastenUndLagerungEin(const Datensatz& d, int iEK, Gleichungssystem& g,
                                      Duennpass* duenn) const {
    // tm turns only the DOFs of inclined nodes, so the products are formed as
    // sparse ones: (tmᵀ·sm)·tm, each step a sum of at most two products per
    // entry, the same numbers as the dense product
    if (duenn) {
        // (a sparse pass has no inclined nodes: ksmt = smt = sm)
        duenn->smtAusSm();
        g.lvt = g.lv - g.elv;
    } else if (bGeneigteKnoten) {
        const Eigen::SparseMatrix<double> t = alsKompaktDuenn(tm);
        const Eigen::MatrixXd tSm = t.transpose() * g.sm;
        g.smt = tSm * t;
        g.lvt = t.transpose() * (g.lv - g.elv);
    } else {
        g.smt = g.sm;
        g.lvt = g.lv - g.elv;
    }

    // the column a record of load case lastfall enters and its factor there
    struct Zuordnung {
        int spalte;
        double faktor;
    };
    auto zuordnung = [&](int lastfall) {
        return iEK < 0 ? Zuordnung{lastfall - 1, 1.0} : Zuordnung{0, kombEK(lastfall - 1, iEK)};
    };
    const auto zeile = freiheitsgradZeile;
    auto lfmult = [&](int lastfall) { return d.lafa[static_cast<std::size_t>(lastfall)].lfmult; };

    // nodal loads: an external force enters the load vector negated
    for (int i = 1; i <= anzKnotenlasten; ++i) {
        const Knotenlasten& kl = d.klast[static_cast<std::size_t>(i)];
        const Zuordnung z = zuordnung(kl.lastfall);
        if (z.faktor != 0.0)
            g.lvt(zeile(kl.knNr, kl.art), z.spalte) -= kl.lastgroesse * lfmult(kl.lastfall) * z.faktor;
    }

    if (!duenn) g.ksmt = g.smt;
    g.klvt = g.lvt;

    // prescribed displacements, first pass: their effect on all other rows
    for (int i = 1; i <= anzVerfbed; ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        const Zuordnung z = zuordnung(v.lastfall);
        const double wert = v.verformungswert * lfmult(v.lastfall) * z.faktor;
        if (z.faktor == 0.0) continue;
        if (duenn)
            g.lvt.col(z.spalte) += duenn->smtSpalte(zeile(v.knNr, v.art)) * wert;
        else
            g.lvt.col(z.spalte) += g.smt.col(zeile(v.knNr, v.art)) * wert;
    }

    if (duenn) {
        // the supports as baueLagerungEin (Lagerung.h) builds them into a dense smt
        for (int i = 1; i <= d.syst.anzRandbed; ++i) {
            const Auflager& a = d.rb[static_cast<std::size_t>(i)];
            const int nz = zeile(a.knNr, a.art);
            if (a.federsteifigkeit >= 0.0) {
                duenn->addiereDiagonale(nz, a.federsteifigkeit);
            } else {
                duenn->einheitszeile(nz);
                g.lvt.row(nz).setZero();
            }
        }
        for (int kn : freieDrehungen) {
            const int z = zeile(kn, 3);
            duenn->setzeDiagonale(z, 1.0);
            g.lvt.row(z).setZero();
        }
    } else {
        baueLagerungEin(d, g.smt, g.lvt);
        halteFreieDrehungen(g);
    }

    // prescribed displacements, second pass: the unit row of the rigid support
    // yields the value
    for (int i = 1; i <= anzVerfbed; ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        const Zuordnung z = zuordnung(v.lastfall);
        if (z.faktor != 0.0)
            g.lvt(zeile(v.knNr, v.art), z.spalte) = -(v.verformungswert * lfmult(v.lastfall) * z.faktor);
    }
}

} // namespace fravo
