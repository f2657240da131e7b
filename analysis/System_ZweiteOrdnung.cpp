// Second-order solution of one action combination, one pass at a time: every
// bar with the axial force of the previous pass, the combination's nodal loads,
// supports and prescribed displacements, solution and reactions.
//
// As in first order the load vector carries the forces that hold the nodes, so
// the system solved is smt·vvt = −lvt. Everything of a pass is in the
// SystempassII the iteration keeps; the system record is only read.

#include <Eigen/SparseLU>

#include "analysis/Lagerung.h"
#include "analysis/Sparsemuster.h"
#include "analysis/Stab2D.h"
#include "analysis/Stabergebnis.h"
#include "analysis/System.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

void System::baueSystemmatrizenAufII(const Datensatz& d, const std::vector<Stab2D>& s,
                                     const std::vector<Stabergebnis>& r, std::vector<StabpassII>& pass,
                                     int iEK, int ite, SystempassII& sp, Meldungen& m) const {
    const int n = anzFreiheitsgrade();
    sp.sm.setZero(n, n);
    sp.lv.setZero(n);
    sp.elv.setZero(n);
    for (int i = 1; i <= anzStaebe; ++i) {
        const Stab2D& st = s[static_cast<std::size_t>(i)];
        const double h = ite == 0 ? 0.0 : r[static_cast<std::size_t>(i)].hev(ite - 1, iEK);
        StabpassII& p = pass[static_cast<std::size_t>(i)];
        st.erzeugeElementmatrizenII(iEK, h, d, p, m);
        for (int a = 0; a < 6; ++a) {
            const int za = st.position[static_cast<std::size_t>(a)];
            for (int b = 0; b < 6; ++b)
                sp.sm(za, st.position[static_cast<std::size_t>(b)]) += p.smglob(a, b);
            sp.lv(za) += p.lvglob(a);
            sp.elv(za) += p.elvglob(a);
        }
    }

    // tm of the first-order run; it turns only the DOFs of inclined nodes, so the
    // product is formed as a sparse one
    if (bGeneigteKnoten) {
        const Eigen::SparseMatrix<double> t = tm.sparseView();
        const Eigen::MatrixXd smT = sp.sm * t;
        sp.smt = t.transpose() * smT;
        sp.lvt = t.transpose() * (sp.lv - sp.elv);
    } else {
        sp.smt = sp.sm;
        sp.lvt = sp.lv - sp.elv;
    }

    const auto zeile = freiheitsgradZeile;
    // records of a load case that is not part of this combination are skipped
    auto faktor = [&](int lastfall) { return kombEK(lastfall - 1, iEK); };

    for (int i = 1; i <= anzKnotenlasten; ++i) {
        const Knotenlasten& kl = d.klast[static_cast<std::size_t>(i)];
        const double f = faktor(kl.lastfall);
        if (f != 0.0)
            sp.lvt(zeile(kl.knNr, kl.art)) -=
                kl.lastgroesse * d.lafa[static_cast<std::size_t>(kl.lastfall)].lfmult * f;
    }

    sp.ksmt = sp.smt;
    sp.klvt = sp.lvt;

    auto verformung = [&](const Auflagerverformungen& v) {
        return v.verformungswert * d.lafa[static_cast<std::size_t>(v.lastfall)].lfmult * faktor(v.lastfall);
    };
    for (int i = 1; i <= anzVerfbed; ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        if (faktor(v.lastfall) != 0.0) sp.lvt += sp.smt.col(zeile(v.knNr, v.art)) * verformung(v);
    }

    baueLagerungEin(d, sp.smt, sp.lvt);

    for (int i = 1; i <= anzVerfbed; ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        if (faktor(v.lastfall) != 0.0) sp.lvt(zeile(v.knNr, v.art)) = -verformung(v);
    }
}

bool System::loeseGleichungssystemII(SystempassII& sp) const {
    // A system matrix couples only the DOFs of the nodes of one bar: the sparse
    // LU costs a fraction of a dense one, which matters for many combinations
    // with several passes each.
    // The passes of all combinations share one pattern as long as no entry
    // becomes exactly zero: the column ordering and the symbolic analysis are
    // kept while it stays the same (the factors are those of a fresh LU).
    const Eigen::SparseMatrix<double> a = sp.smt.sparseView();
    thread_local MusterbewussteZerlegung<Eigen::SparseLU<Eigen::SparseMatrix<double>>> zerlegung;
    auto& lu = zerlegung.zerlege(a);
    if (lu.info() != Eigen::Success) return false;
    const Eigen::VectorXd x = lu.solve(Eigen::VectorXd(-sp.lvt));
    if (lu.info() != Eigen::Success || !x.allFinite()) return false;
    sp.vvt = x;
    // a supported displacement is 0, not −0
    sp.vvt.array() += 0.0;
    if (bGeneigteKnoten) {
        const Eigen::SparseMatrix<double> t = tm.sparseView();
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
