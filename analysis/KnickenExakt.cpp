// Exact critical load factor: the system matrix K(λ) is assembled with every
// bar's stiffness under λ·H (stability functions), so K(λ) is singular exactly
// where the structure with the axial forces λ·H buckles.
//
// Between the critical factors K(λ) is not always indefinite: a bar's stiffness
// has poles at the buckling loads of the bar with its connected ends held, and
// beyond such a pole K(λ) may be positive definite again. Wittrick and Williams
// count instead: the number of critical factors below λ is
//   J(λ) = J0(λ) + s{K(λ)},
// s the number of negative pivots of K(λ) and J0 the number of buckling loads
// below λ·H of the single bars with their connected ends held. J never skips a
// root, so bisection on it finds the first one however narrow the window
// between a root and a pole.

#include "analysis/KnickenExakt.h"

#include "analysis/Ergebnis.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseLU>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/Feldkette.h"
#include "analysis/Lagerung.h"
#include "analysis/Sparsemuster.h"

namespace fravo {

int eingespannteKnicklasten(double eps) {
    // Buckling loads of a bar clamped at both ends: symmetric modes at ε = 2πk,
    // antisymmetric ones where tan(ε/2) = ε/2, one in each (nπ, nπ + π/2) of ε/2.
    const double pi = std::numbers::pi;
    if (!(eps > 0.0)) return 0;
    if (!std::isfinite(eps)) return std::numeric_limits<int>::max() / 4;
    const int sym = static_cast<int>(std::floor(eps / (2.0 * pi)));
    const double t = eps / 2.0;
    const int n0 = static_cast<int>(std::floor(t / pi));
    int anti = 0;
    if (n0 >= 1) {
        const double rest = t - n0 * pi;
        anti = n0 - 1 + ((rest >= pi / 2.0 || std::tan(t) > t) ? 1 : 0);
    }
    return sym + anti;
}

namespace {

// Global stiffness of one bar under the axial force h, released DOFs condensed,
// and its share J0 of the count: the buckling loads below h of the bar with its
// connected ends held — those of the bar clamped at both ends, plus the negative
// pivots of the condensation of its released DOFs.
Matrix6 stabmatrix(const Stab2D& st, double h, int& j0) {
    Matrix6 k = st.steifigkeit(h, st.bettX, st.bettZ, st.bettPhi);
    // (of a bedded bar from the same condensed boundary-value problem as k)
    j0 = st.knicklastenEingespannt(h);
    const double skala = k.cwiseAbs().maxCoeff();
    for (int i = 0; i < 6; ++i) {
        if (st.stabendgelenke[static_cast<std::size_t>(i)] <= '0') continue;
        const double kii = k(i, i);
        if (std::abs(kii) > 1e-13 * skala) {
            if (kii < 0.0) ++j0;
            const Vektor6 spalte = k.col(i);
            k -= spalte * spalte.transpose() / kii;
        }
        k.row(i).setZero();
        k.col(i).setZero();
    }
    return st.tm.transpose() * k * st.tm;
}

// K(λ) with the supports built in, and J0(λ) of all bars.
Eigen::SparseMatrix<double> systemmatrix(const Datensatz& d, const Ergebnis& e, const Eigen::VectorXd& h,
                                         double lambda, int& j0) {
    const System& sy = e.syst;
    const int n = sy.anzFreiheitsgrade();
    std::vector<Eigen::Triplet<double>> t;
    t.reserve(static_cast<std::size_t>(36 * sy.anzStaebe + n));
    j0 = 0;
    for (int i = 1; i <= sy.anzStaebe; ++i) {
        const Stab2D& st = e.s[static_cast<std::size_t>(i)];
        int j = 0;
        const Matrix6 kg = stabmatrix(st, lambda * h(i - 1), j);
        j0 += j;
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b)
                if (kg(a, b) != 0.0)
                    t.emplace_back(st.position[static_cast<std::size_t>(a)],
                                   st.position[static_cast<std::size_t>(b)], kg(a, b));
    }
    Eigen::SparseMatrix<double> k(n, n);
    k.setFromTriplets(t.begin(), t.end());
    if (sy.bGeneigteKnoten) {
        const Eigen::SparseMatrix<double> tm = sy.tm.sparseView();
        k = Eigen::SparseMatrix<double>(tm.transpose() * k * tm);
    }
    // supports: a spring adds to the diagonal, a rigid support makes a unit row
    // and column (it adds no negative pivot)
    std::vector<char> starr(static_cast<std::size_t>(n), 0);
    Eigen::VectorXd feder = Eigen::VectorXd::Zero(n);
    for (int i = 1; i <= d.syst.anzRandbed; ++i) {
        const Auflager& a = d.rb[static_cast<std::size_t>(i)];
        const int z = freiheitsgradZeile(a.knNr, a.art);
        if (z < 0 || z >= n) continue;
        if (a.federsteifigkeit >= 0.0)
            feder(z) += a.federsteifigkeit;
        else
            starr[static_cast<std::size_t>(z)] = 1;
    }
    k.prune([&](const Eigen::Index& r, const Eigen::Index& c, const double&) {
        return !starr[static_cast<std::size_t>(r)] && !starr[static_cast<std::size_t>(c)];
    });
    std::vector<Eigen::Triplet<double>> diag;
    for (int z = 0; z < n; ++z) {
        if (starr[static_cast<std::size_t>(z)])
            diag.emplace_back(z, z, 1.0);
        else if (feder(z) != 0.0)
            diag.emplace_back(z, z, feder(z));
    }
    Eigen::SparseMatrix<double> zusatz(n, n);
    zusatz.setFromTriplets(diag.begin(), diag.end());
    return k + zusatz;
}

// Negative pivots of the symmetric factorisation; −1 when K(λ) is singular (or
// not finite) at this λ.
//
// The count runs dozens of times per action combination on matrices of one
// pattern (the bars' entries at their DOFs): the fill-reducing ordering and the
// symbolic factorisation depend on the pattern only and are kept while it stays
// the same, so the numbers are those of a fresh factorisation.
int negativePivots(const Eigen::SparseMatrix<double>& k) {
    thread_local MusterbewussteZerlegung<Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>> zerlegung;
    const auto& ldlt = zerlegung.zerlege(k);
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

// Distribution of the mode along one bar: the bar's boundary-value problem with
// the node displacements where it is connected and zero force where it is
// released; a string (or a bar at one of its own buckling loads with these end
// conditions) along its chord.
Eigen::Matrix<double, 13, 4> verlauf(const Stab2D& st, const Vektor6& v, double h) {
    Eigen::Matrix<double, 13, 4> kv = Eigen::Matrix<double, 13, 4>::Zero();
    const double l = st.laenge();
    const int nf = 12;
    for (int i = 0; i <= nf; ++i)
        kv(i, 0) = i * l / nf;
    auto sehne = [&]() {
        const double phi = (v(1) - v(4)) / l;
        for (int i = 0; i <= nf; ++i) {
            const double t = static_cast<double>(i) / nf;
            kv(i, 1) = (1.0 - t) * v(0) + t * v(3);
            kv(i, 2) = (1.0 - t) * v(1) + t * v(4);
            kv(i, 3) = phi;
        }
        return kv;
    };
    if (st.ohneBiegesteifigkeit()) return sehne();
    const Feldkette kette(st, h, Vektor6::Zero(), Vektor6::Zero(),
                          Endbedingungen{st.stabendgelenke, v, Vektor6::Zero()});
    if (!kette.ok()) return sehne();
    for (int i = 0; i <= nf; ++i) {
        const Vektor6 z = kette.zustand(kv(i, 0));
        kv(i, 1) = z(0);
        kv(i, 2) = z(1);
        kv(i, 3) = z(2);
    }
    return kv;
}

} // namespace

int kritischeLastfaktorenUnter(const Datensatz& d, const Ergebnis& e, const Eigen::VectorXd& h,
                               double lambda) {
    int j0 = 0;
    const int s = negativePivots(systemmatrix(d, e, h, lambda, j0));
    return s < 0 ? -1 : j0 + s;
}

KnickformExakt berechneKnickenExakt(const Datensatz& d, const Ergebnis& e, const Eigen::VectorXd& h) {
    const System& sy = e.syst;
    KnickformExakt kf;

    // J(λ) counts the critical factors below λ: none up to the scan limit when
    // J(99) = 0. Otherwise the first one lies below 99: down in decades to a λ
    // without any, then bisection on J ≥ 1. (J = −1: K(λ) singular, λ itself is
    // a critical factor.)
    const double grenze = 99.0;
    auto anzahl = [&](double lam) { return kritischeLastfaktorenUnter(d, e, h, lam); };
    const int oben = anzahl(grenze);
    if (oben == 0) return kf; // no critical factor up to λ = 99
    double lo = grenze, lu = grenze / 10.0;
    for (; lu > 1e-12; lu /= 10.0) {
        const int j = anzahl(lu);
        if (j == 0) break;
        lo = lu;
    }
    if (!(lu > 1e-12)) return kf; // the structure is unstable without any load factor
    for (int j = 0; j < 200 && lo - lu > 1e-10 * lo; ++j) {
        const double mitte = std::sqrt(lu * lo);
        const int anz = anzahl(mitte);
        if (anz < 0) { // singular: this is the critical factor
            lu = lo = mitte;
            break;
        }
        if (anz > 0)
            lo = mitte;
        else
            lu = mitte;
    }
    const double lambda = 0.5 * (lu + lo);
    kf.lambda = lambda;

    // buckling mode: null vector in node axes, then global axes
    int j0 = 0;
    Eigen::VectorXd x = nullvektor(systemmatrix(d, e, h, lambda, j0));
    if (x.size() == 0) x = nullvektor(systemmatrix(d, e, h, lu, j0));
    if (x.size() == 0) return kf;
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
    if (!(groesste > 0.0) || wo < 0) return kf;
    v *= (v(wo) < 0.0 ? -1.0 : 1.0) / groesste;

    kf.verlauf.assign(static_cast<std::size_t>(sy.anzStaebe) + 1, Eigen::Matrix<double, 13, 4>::Zero());
    for (int i = 1; i <= sy.anzStaebe; ++i) {
        const Stab2D& st = e.s[static_cast<std::size_t>(i)];
        Vektor6 vg;
        for (int k = 0; k < 6; ++k)
            vg(k) = v(st.position[static_cast<std::size_t>(k)]);
        kf.verlauf[static_cast<std::size_t>(i)] = verlauf(st, Vektor6(st.tm * vg), lambda * h(i - 1));
    }
    kf.form = std::move(v);
    return kf;
}

} // namespace fravo
