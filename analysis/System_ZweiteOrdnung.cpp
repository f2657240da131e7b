// SPDX-License-Identifier: GPL-3.0-or-later
// Second-order solution of one action combination, one pass at a time: every
// bar with the axial force of the previous pass, the equation system of the
// combination (System_Gleichungssystem.cpp), solution and reactions.
//
// Everything of a pass is in the SystempassII the iteration keeps; the system
// record is only read.

#include <Eigen/SparseLU>

#include "analysis/Sparsemuster.h"
#include "analysis/Stab2D.h"
#include "analysis/System.h"

namespace fravo {

void System::baueSystemmatrizenAufII(const Datensatz& d, const std::vector<Stab2D>& s,
                                     const Eigen::VectorXd& h, std::vector<StabpassII>& pass, int iEK,
                                     SystempassII& sp, Meldungen& m) const {
    const int n = anzFreiheitsgrade();
    if (bGeneigteKnoten) {
        sp.beginne(n, 1);
        for (int i = 1; i <= anzStaebe; ++i) {
            const Stab2D& st = s[static_cast<std::size_t>(i)];
            StabpassII& p = pass[static_cast<std::size_t>(i)];
            st.erzeugeElementmatrizenII(iEK, h(i - 1), d, p, m);
            sp.addiereStab(st.position, p.smglob, p.lvglob, p.elvglob);
        }
        // tm of the first-order run
        baueLastenUndLagerungEin(d, iEK, sp);
        return;
    }
    // the places of the sparse pass, once per run
    std::vector<std::array<int, 6>> positionen(static_cast<std::size_t>(anzStaebe) + 1);
    for (int i = 1; i <= anzStaebe; ++i)
        positionen[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)].position;
    if (!sp.duenn.eingerichtetFuer(n, positionen)) sp.duenn.richteEin(n, positionen);
    sp.duenn.beginne();
    sp.lv.setZero(n, 1);
    sp.elv.setZero(n, 1);
    for (int i = 1; i <= anzStaebe; ++i) {
        const Stab2D& st = s[static_cast<std::size_t>(i)];
        StabpassII& p = pass[static_cast<std::size_t>(i)];
        st.erzeugeElementmatrizenII(iEK, h(i - 1), d, p, m);
        sp.duenn.addiereStab(i, p.smglob);
        for (int a = 0; a < 6; ++a) {
            const int za = st.position[static_cast<std::size_t>(a)];
            sp.lv.row(za) += p.lvglob.row(a);
            sp.elv.row(za) += p.elvglob.row(a);
        }
    }
    baueLastenUndLagerungEin(d, iEK, sp, &sp.duenn);
}

Eigen::SparseMatrix<double> SystempassII::smListe() const {
    return istDuenn() ? duenn.sm(true) : alsKompaktDuenn(sm, true);
}

Eigen::SparseMatrix<double> SystempassII::ksmtListe() const {
    return istDuenn() ? duenn.sm(true) : alsKompaktDuenn(ksmt, true);
}

Eigen::SparseMatrix<double> SystempassII::smtListe() const {
    return istDuenn() ? duenn.smt(true) : alsKompaktDuenn(smt, true);
}

Eigen::SparseMatrix<double> SystempassII::smtKompakt() const {
    return istDuenn() ? duenn.smt(false) : alsKompaktDuenn(smt);
}

Eigen::MatrixXd SystempassII::smtDicht() const {
    return istDuenn() ? duenn.smtDicht() : smt;
}

bool SystempassII::smtEndlich() const {
    return istDuenn() ? duenn.smtEndlich() : smt.allFinite();
}

bool System::loeseGleichungssystemII(SystempassII& sp) const {
    // A system matrix couples only the DOFs of the nodes of one bar: the sparse
    // LU costs a fraction of a dense one, which matters for many combinations
    // with several passes each.
    // The passes of all combinations share one pattern as long as no entry
    // becomes exactly zero: the column ordering and the symbolic analysis are
    // kept while it stays the same (the factors are those of a fresh LU).
    const Eigen::SparseMatrix<double> a = sp.smtKompakt();
    thread_local MusterbewussteZerlegung<Eigen::SparseLU<Eigen::SparseMatrix<double>>> zerlegung;
    auto& lu = zerlegung.zerlege(a);
    if (lu.info() != Eigen::Success) return false;
    const Eigen::VectorXd x = lu.solve(Eigen::VectorXd(-sp.lvt));
    if (lu.info() != Eigen::Success || !x.allFinite()) return false;
    sp.vvt = x;
    // a supported displacement is 0, not −0
    sp.vvt.array() += 0.0;
    if (bGeneigteKnoten) {
        const Eigen::SparseMatrix<double> t = alsKompaktDuenn(tm);
        sp.vv = t * sp.vvt;
    } else {
        sp.vv = sp.vvt;
    }
    return true;
}

void System::berechneAuflagerreaktionenII(SystempassII& sp, int ite) const {
    // (dense, so that the sums are those of the first order's reactions)
    if (sp.istDuenn())
        sp.art = sp.duenn.smDicht() * sp.vvt + sp.klvt;
    else
        sp.art = sp.ksmt * sp.vvt + sp.klvt;
    if (ite == 0) sp.artI = sp.art;
}

} // namespace fravo
