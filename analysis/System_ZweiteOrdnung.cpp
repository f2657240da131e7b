// Second-order solution of one action combination, one pass at a time: every
// bar with the axial force of the previous pass, the combination's nodal loads,
// supports and prescribed displacements, solution and reactions.
//
// As in first order the load vector carries the forces that hold the nodes, so
// the system solved is smt·vvtII = −lvtII.

#include <Eigen/SparseLU>

#include "analysis/Lagerung.h"
#include "analysis/Sparsemuster.h"
#include "analysis/Stab2D.h"
#include "analysis/Stabergebnis.h"
#include "analysis/System.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

void System::baueSystemmatrizenAufII(const Datensatz& d, std::vector<Stab2D>& s,
                                     const std::vector<Stabergebnis>& r, int iEK, int ite, Meldungen& m) {
    const int n = anzFreiheitsgrade();
    sm.setZero(n, n);
    lvII.setZero(n);
    elvII.setZero(n);
    for (int i = 1; i <= anzStaebe; ++i) {
        Stab2D& st = s[static_cast<std::size_t>(i)];
        const double h = ite == 0 ? 0.0 : r[static_cast<std::size_t>(i)].hev(ite - 1, iEK);
        st.erzeugeElementmatrizenII(iEK, h, d, m);
        for (int a = 0; a < 6; ++a) {
            const int za = st.position[static_cast<std::size_t>(a)];
            for (int b = 0; b < 6; ++b)
                sm(za, st.position[static_cast<std::size_t>(b)]) += st.smglob(a, b);
            lvII(za) += st.lvglobII(a);
            elvII(za) += st.elvglobII(a);
        }
    }

    // tm of the first-order run; it turns only the DOFs of inclined nodes, so the
    // product is formed as a sparse one
    if (bGeneigteKnoten) {
        const Eigen::SparseMatrix<double> t = tm.sparseView();
        const Eigen::MatrixXd smT = sm * t;
        smt = t.transpose() * smT;
        lvtII = t.transpose() * (lvII - elvII);
    } else {
        smt = sm;
        lvtII = lvII - elvII;
    }

    const auto zeile = freiheitsgradZeile;
    // records of a load case that is not part of this combination are skipped
    auto faktor = [&](int lastfall) { return kombEK(lastfall - 1, iEK); };

    for (int i = 1; i <= anzKnotenlasten; ++i) {
        const Knotenlasten& kl = d.klast[static_cast<std::size_t>(i)];
        const double f = faktor(kl.lastfall);
        if (f != 0.0)
            lvtII(zeile(kl.knNr, kl.art)) -=
                kl.lastgroesse * d.lafa[static_cast<std::size_t>(kl.lastfall)].lfmult * f;
    }

    ksmt = smt;
    klvtII = lvtII;

    auto verformung = [&](const Auflagerverformungen& v) {
        return v.verformungswert * d.lafa[static_cast<std::size_t>(v.lastfall)].lfmult * faktor(v.lastfall);
    };
    for (int i = 1; i <= anzVerfbed; ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        if (faktor(v.lastfall) != 0.0) lvtII += smt.col(zeile(v.knNr, v.art)) * verformung(v);
    }

    baueLagerungEin(d, smt, lvtII);

    for (int i = 1; i <= anzVerfbed; ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        if (faktor(v.lastfall) != 0.0) lvtII(zeile(v.knNr, v.art)) = -verformung(v);
    }
}

bool System::loeseGleichungssystemII(int /*ite*/) {
    // A system matrix couples only the DOFs of the nodes of one bar: the sparse
    // LU costs a fraction of a dense one, which matters for many combinations
    // with several passes each.
    // The passes of all combinations share one pattern as long as no entry
    // becomes exactly zero: the column ordering and the symbolic analysis are
    // kept while it stays the same (the factors are those of a fresh LU).
    const Eigen::SparseMatrix<double> a = smt.sparseView();
    struct Symbolik {
        Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
        Sparsemuster muster;
    };
    thread_local Symbolik s;
    if (!s.muster.gleichOderMerke(a)) s.lu.analyzePattern(a);
    auto& lu = s.lu;
    lu.factorize(a);
    if (lu.info() != Eigen::Success) return false;
    const Eigen::VectorXd x = lu.solve(Eigen::VectorXd(-lvtII));
    if (lu.info() != Eigen::Success || !x.allFinite()) return false;
    vvtII = x;
    // a supported displacement is 0, not −0
    vvtII.array() += 0.0;
    if (bGeneigteKnoten) {
        const Eigen::SparseMatrix<double> t = tm.sparseView();
        vvII = t * vvtII;
    } else {
        vvII = vvtII;
    }
    return true;
}

void System::berechneAuflagerreaktionenII(int /*iEK*/, int ite) {
    artII = ksmt * vvtII + klvtII;
    if (ite == 0) artI = artII;
}

} // namespace fravo
