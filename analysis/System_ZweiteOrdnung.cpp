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
    sp.beginne(anzFreiheitsgrade(), 1);
    for (int i = 1; i <= anzStaebe; ++i) {
        const Stab2D& st = s[static_cast<std::size_t>(i)];
        StabpassII& p = pass[static_cast<std::size_t>(i)];
        st.erzeugeElementmatrizenII(iEK, h(i - 1), d, p, m);
        sp.addiereStab(st.position, p.smglob, p.lvglob, p.elvglob);
    }
    // tm of the first-order run
    baueLastenUndLagerungEin(d, iEK, sp);
}

bool System::loeseGleichungssystemII(SystempassII& sp) const {
    // A system matrix couples only the DOFs of the nodes of one bar: the sparse
    // LU costs a fraction of a dense one, which matters for many combinations
    // with several passes each.
    // The passes of all combinations share one pattern as long as no entry
    // becomes exactly zero: the column ordering and the symbolic analysis are
    // kept while it stays the same (the factors are those of a fresh LU).
    const Eigen::SparseMatrix<double> a = alsKompaktDuenn(sp.smt);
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
    sp.art = sp.ksmt * sp.vvt + sp.klvt;
    if (ite == 0) sp.artI = sp.art;
}

} // namespace fravo
