// Exact critical load factor: the system matrix K(λ) is assembled with every
// bar's stiffness under λ·H (stability functions), so K(λ) is singular exactly
// where the structure with the axial forces λ·H buckles. For λ below the first
// critical factor K(λ) is positive definite; just above it one pivot of the
// symmetric factorisation is negative (Sylvester's law of inertia). A bar's own
// stiffness has poles only at buckling loads of the bar with its ends held,
// which a structure never reaches before its own first one, so the count is
// zero on the whole interval below the first critical factor.

#include "analysis/KnickenExakt.h"

#include "analysis/Ergebnis.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseLU>
#include <cmath>

#include "analysis/Lagerung.h"

namespace fravo {

Vektor6 startzustandAusEnden(const std::string& gelenke, const Matrix6& u, const Vektor6& v) {
    Matrix6 a = Matrix6::Zero();
    Vektor6 b = Vektor6::Zero();
    for (int r = 0; r < 3; ++r) {
        if (gelenke[static_cast<std::size_t>(r)] > '0') {
            a(r, 3 + r) = 1.0;
        } else {
            a(r, r) = 1.0;
            b(r) = v(r);
        }
        if (gelenke[static_cast<std::size_t>(3 + r)] > '0') {
            a.row(3 + r) = u.row(3 + r);
        } else {
            a.row(3 + r) = u.row(r);
            b(3 + r) = v(3 + r);
        }
    }
    return a.fullPivLu().solve(b);
}

namespace {

// Global stiffness of one bar under the axial force h, released DOFs condensed.
// The bar's own result fields are left untouched.
Matrix6 stabmatrix(Stab2D& st, double h) {
    const Matrix6 alt = st.sm;
    st.stabsteifigkeitsmatrix(h, st.bettX, st.bettZ, st.bettPhi);
    Matrix6 k = st.sm;
    st.sm = alt;
    const double skala = k.cwiseAbs().maxCoeff();
    for (int i = 0; i < 6; ++i) {
        if (st.stabendgelenke[static_cast<std::size_t>(i)] <= '0') continue;
        const double kii = k(i, i);
        if (std::abs(kii) > 1e-13 * skala) {
            const Vektor6 spalte = k.col(i);
            k -= spalte * spalte.transpose() / kii;
        }
        k.row(i).setZero();
        k.col(i).setZero();
    }
    return st.tm.transpose() * k * st.tm;
}

Eigen::SparseMatrix<double> systemmatrix(const Datensatz& d, Ergebnis& e, const std::vector<double>& h,
                                         double lambda) {
    const System& sy = e.syst;
    const int n = sy.anzFreiheitsgrade();
    Eigen::MatrixXd k = Eigen::MatrixXd::Zero(n, n);
    for (int i = 1; i <= sy.anzStaebe; ++i) {
        Stab2D& st = e.s[static_cast<std::size_t>(i)];
        const Matrix6 kg = stabmatrix(st, lambda * h[static_cast<std::size_t>(i - 1)]);
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b)
                k(st.position[static_cast<std::size_t>(a)], st.position[static_cast<std::size_t>(b)]) +=
                    kg(a, b);
    }
    if (sy.bGeneigteKnoten) {
        const Eigen::SparseMatrix<double> t = sy.tm.sparseView();
        const Eigen::MatrixXd kt = k * t;
        k = t.transpose() * kt;
    }
    Eigen::VectorXd leer = Eigen::VectorXd::Zero(n);
    baueLagerungEin(d, k, leer);
    return k.sparseView();
}

// Negative pivots of the symmetric factorisation; −1 when K(λ) is singular (or
// not finite) at this λ.
int negativePivots(const Eigen::SparseMatrix<double>& k) {
    const Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(k);
    if (ldlt.info() != Eigen::Success) return -1;
    const Eigen::VectorXd diag = ldlt.vectorD();
    int neg = 0;
    for (Eigen::Index i = 0; i < diag.size(); ++i) {
        if (!std::isfinite(diag(i)) || diag(i) == 0.0) return -1;
        if (diag(i) < 0.0) ++neg;
    }
    return neg;
}

// Null vector of the (nearly) singular K by inverse iteration on its LU.
Eigen::VectorXd nullvektor(const Eigen::SparseMatrix<double>& k) {
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
    lu.compute(k);
    if (lu.info() != Eigen::Success) return {};
    const Eigen::Index n = k.rows();
    Eigen::VectorXd x(n);
    // a start vector without symmetry, so that no mode is missed by symmetry
    for (Eigen::Index i = 0; i < n; ++i)
        x(i) = 1.0 + 0.37 * static_cast<double>((i * 7919) % 101) / 101.0;
    for (int it = 0; it < 6; ++it) {
        Eigen::VectorXd y = lu.solve(x);
        if (lu.info() != Eigen::Success || !y.allFinite()) break;
        const double nrm = y.norm();
        if (!(nrm > 0.0)) break;
        x = y / nrm;
    }
    return x;
}

// Distribution of the mode along one bar: the start state from the six end
// conditions (node displacement where the DOF is connected, zero force where it
// is released), then forward and backward transfer, blended as in the
// second-order distributions.
Eigen::Matrix<double, 13, 4> verlauf(Stab2D& st, const Vektor6& v, double h) {
    Eigen::Matrix<double, 13, 4> kv = Eigen::Matrix<double, 13, 4>::Zero();
    const double l = st.laenge();
    const int nf = 12;
    auto sehne = [&]() {
        const double phi = (v(1) - v(4)) / l;
        for (int i = 0; i <= nf; ++i) {
            const double t = static_cast<double>(i) / nf;
            kv(i, 1) = (1.0 - t) * v(0) + t * v(3);
            kv(i, 2) = (1.0 - t) * v(1) + t * v(4);
            kv(i, 3) = phi;
        }
    };
    for (int i = 0; i <= nf; ++i)
        kv(i, 0) = i * l / nf;
    if (st.ohneBiegesteifigkeit(h)) {
        sehne();
        return kv;
    }
    const Stab2D::Feldmatrizen ganz = st.feldmatrizen(h, l);
    const Stab2D::Feldmatrizen feld = st.feldmatrizen(h, l / nf);
    if (!ganz.ok || !feld.ok) {
        sehne();
        return kv;
    }
    const Vektor6 za = startzustandAusEnden(st.stabendgelenke, ganz.u, v);
    if (!za.allFinite()) {
        sehne();
        return kv;
    }
    Vektor6 ze = ganz.u * za;
    for (int r = 0; r < 3; ++r)
        if (st.stabendgelenke[static_cast<std::size_t>(3 + r)] <= '0') ze(r) = v(3 + r);
    Eigen::Matrix<double, 6, 13> vor, rueck;
    vor.col(0) = za;
    for (int i = 0; i < nf; ++i)
        vor.col(i + 1) = feld.u * vor.col(i);
    rueck.col(nf) = ze;
    for (int i = nf; i >= 1; --i)
        rueck.col(i - 1) = feld.ui * rueck.col(i);
    for (int i = 0; i <= nf; ++i) {
        const double t = static_cast<double>(i) / nf;
        const Vektor6 z = (1.0 - t) * vor.col(i) + t * rueck.col(i);
        kv(i, 1) = z(0);
        kv(i, 2) = z(1);
        kv(i, 3) = z(2);
    }
    return kv;
}

} // namespace

void berechneKnickenExakt(const Datensatz& d, Ergebnis& e, int iEK, const std::vector<double>& h) {
    System& sy = e.syst;
    const auto k = static_cast<std::size_t>(iEK);
    sy.lambdaExakt[k] = 0.0;
    sy.knickform[k].resize(0);
    for (int i = 1; i <= sy.anzStaebe; ++i)
        e.s[static_cast<std::size_t>(i)].knickverlauf[k].setZero();

    // Scan in steps of 20 % from 1e-3 to 99 for the first λ with a negative
    // pivot, then bisection on the pivot count.
    double lu = 0.0, lo = -1.0;
    for (double l = 1e-3;; l *= 1.2) {
        const double lam = std::min(l, 99.0);
        if (negativePivots(systemmatrix(d, e, h, lam)) != 0) {
            lo = lam;
            break;
        }
        lu = lam;
        if (lam >= 99.0) break;
    }
    if (lo < 0.0) return; // no critical factor up to λ = 99
    for (int j = 0; j < 200 && lo - lu > 1e-10 * lo; ++j) {
        const double mitte = 0.5 * (lu + lo);
        const int neg = negativePivots(systemmatrix(d, e, h, mitte));
        if (neg < 0) { // singular: this is the critical factor
            lu = lo = mitte;
            break;
        }
        if (neg > 0)
            lo = mitte;
        else
            lu = mitte;
    }
    const double lambda = 0.5 * (lu + lo);
    sy.lambdaExakt[k] = lambda;

    // buckling mode: null vector in node axes, then global axes
    Eigen::VectorXd x = nullvektor(systemmatrix(d, e, h, lambda));
    if (x.size() == 0) x = nullvektor(systemmatrix(d, e, h, lu));
    if (x.size() == 0) return;
    for (int i = 1; i <= sy.anzRandbed; ++i) {
        const Auflager& a = d.rb[static_cast<std::size_t>(i)];
        if (a.federsteifigkeit < 0.0) x(freiheitsgradZeile(a.knNr, a.art)) = 0.0;
    }
    Eigen::VectorXd v = sy.bGeneigteKnoten ? Eigen::VectorXd(sy.tm * x) : x;
    // the largest node displacement (u or w) becomes 1; a mode of rotations only
    // (a single pinned column) is scaled by its largest rotation
    double groesste = 0.0, alle = v.cwiseAbs().maxCoeff();
    Eigen::Index wo = -1;
    for (Eigen::Index r = 0; r < v.size(); ++r)
        if (r % 3 != 2 && std::abs(v(r)) > groesste) {
            groesste = std::abs(v(r));
            wo = r;
        }
    if (!(groesste > 1e-8 * alle)) {
        groesste = 0.0;
        for (Eigen::Index r = 2; r < v.size(); r += 3)
            if (std::abs(v(r)) > groesste) {
                groesste = std::abs(v(r));
                wo = r;
            }
    }
    if (!(groesste > 0.0) || wo < 0) return;
    v *= (v(wo) < 0.0 ? -1.0 : 1.0) / groesste;
    sy.knickform[k] = v;

    for (int i = 1; i <= sy.anzStaebe; ++i) {
        Stab2D& st = e.s[static_cast<std::size_t>(i)];
        Vektor6 vg;
        for (int r = 0; r < 6; ++r)
            vg(r) = v(st.position[static_cast<std::size_t>(r)]);
        st.knickverlauf[k] = verlauf(st, Vektor6(st.tm * vg), lambda * h[static_cast<std::size_t>(i - 1)]);
    }
}

} // namespace fravo
