// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <array>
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
    // rotations that carry nothing are held as in the solution
    for (int kn : sy.freieDrehungen)
        starr[static_cast<std::size_t>(freiheitsgradZeile(kn, 3))] = 1;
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
    thread_local GeordneteLDLT zerlegung;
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

// K(λ) of one search, assembled into the pattern it has for every λ: the
// entries of each bar at its DOFs (in node axes) and the diagonal, without the
// rows and columns of rigid supports. The search asks for a dozen λ; each then
// costs the bars' stiffness and a scatter, not the sorting of triplets.
class Systemaufbau {
  public:
    Systemaufbau(const Datensatz& d, const Ergebnis& e) : e_(e) {
        const System& sy = e.syst;
        const int n = sy.anzFreiheitsgrade();
        starr_.assign(static_cast<std::size_t>(n), 0);
        feder_ = Eigen::VectorXd::Zero(n);
        for (int i = 1; i <= d.syst.anzRandbed; ++i) {
            const Auflager& a = d.rb[static_cast<std::size_t>(i)];
            const int z = freiheitsgradZeile(a.knNr, a.art);
            if (z < 0 || z >= n) continue;
            if (a.federsteifigkeit >= 0.0)
                feder_(z) += a.federsteifigkeit;
            else
                starr_[static_cast<std::size_t>(z)] = 1;
        }
        // rotations that carry nothing are held as in the solution
        for (int kn : sy.freieDrehungen)
            starr_[static_cast<std::size_t>(freiheitsgradZeile(kn, 3))] = 1;
        std::vector<Eigen::Triplet<double>> t;
        for (int i = 1; i <= sy.anzStaebe; ++i) {
            const Stab2D& st = e.s[static_cast<std::size_t>(i)];
            for (int a = 0; a < 6; ++a)
                for (int b = 0; b < 6; ++b)
                    if (frei(st.position[static_cast<std::size_t>(a)]) &&
                        frei(st.position[static_cast<std::size_t>(b)]))
                        t.emplace_back(st.position[static_cast<std::size_t>(a)],
                                       st.position[static_cast<std::size_t>(b)], 1.0);
        }
        for (int z = 0; z < n; ++z)
            t.emplace_back(z, z, 1.0);
        k_.resize(n, n);
        k_.setFromTriplets(t.begin(), t.end());
        k_.makeCompressed();
        auto platz = [&](int r, int c) {
            const int* anf = k_.innerIndexPtr() + k_.outerIndexPtr()[c];
            const int* end = k_.innerIndexPtr() + k_.outerIndexPtr()[c + 1];
            return static_cast<int>(std::lower_bound(anf, end, r) - k_.innerIndexPtr());
        };
        plaetze_.resize(static_cast<std::size_t>(sy.anzStaebe) + 1);
        knotenachsen_.resize(static_cast<std::size_t>(sy.anzStaebe) + 1, Matrix6::Identity());
        for (int i = 1; i <= sy.anzStaebe; ++i) {
            const Stab2D& st = e.s[static_cast<std::size_t>(i)];
            auto& p = plaetze_[static_cast<std::size_t>(i)];
            for (int a = 0; a < 6; ++a)
                for (int b = 0; b < 6; ++b) {
                    const int r = st.position[static_cast<std::size_t>(a)],
                              c = st.position[static_cast<std::size_t>(b)];
                    p[static_cast<std::size_t>(6 * a + b)] = frei(r) && frei(c) ? platz(r, c) : -1;
                }
            // the node axes (a rotation of u and w at each inclined node)
            if (sy.bGeneigteKnoten)
                for (int a = 0; a < 6; ++a)
                    for (int b = 0; b < 6; ++b)
                        knotenachsen_[static_cast<std::size_t>(i)](a, b) =
                            sy.tm(st.position[static_cast<std::size_t>(a)],
                                  st.position[static_cast<std::size_t>(b)]);
        }
        diagonale_.resize(static_cast<std::size_t>(n));
        for (int z = 0; z < n; ++z)
            diagonale_[static_cast<std::size_t>(z)] = platz(z, z);
    }

    // K(λ) for the axial forces λ·h, and J0(λ) of all bars
    const Eigen::SparseMatrix<double>& matrix(const Eigen::VectorXd& h, double lambda, int& j0) {
        const System& sy = e_.syst;
        double* w = k_.valuePtr();
        std::fill(w, w + k_.nonZeros(), 0.0);
        j0 = 0;
        for (int i = 1; i <= sy.anzStaebe; ++i) {
            const Stab2D& st = e_.s[static_cast<std::size_t>(i)];
            int j = 0;
            Matrix6 kg = stabmatrix(st, lambda * h(i - 1), j);
            if (sy.bGeneigteKnoten) {
                const Matrix6& t = knotenachsen_[static_cast<std::size_t>(i)];
                kg = (t.transpose() * kg * t).eval();
            }
            j0 += j;
            const auto& p = plaetze_[static_cast<std::size_t>(i)];
            for (int a = 0; a < 6; ++a)
                for (int b = 0; b < 6; ++b)
                    if (const int q = p[static_cast<std::size_t>(6 * a + b)]; q >= 0) w[q] += kg(a, b);
        }
        // supports: a spring adds to the diagonal, a rigid support makes a unit
        // row and column (it adds no negative pivot)
        for (std::size_t z = 0; z < diagonale_.size(); ++z) {
            if (starr_[z])
                w[diagonale_[z]] = 1.0;
            else
                w[diagonale_[z]] += feder_(static_cast<Eigen::Index>(z));
        }
        return k_;
    }

  private:
    bool frei(int z) const { return !starr_[static_cast<std::size_t>(z)]; }
    const Ergebnis& e_;
    std::vector<char> starr_;
    Eigen::VectorXd feder_;
    Eigen::SparseMatrix<double> k_;
    std::vector<std::array<int, 36>> plaetze_;
    std::vector<Matrix6> knotenachsen_;
    std::vector<int> diagonale_;
};

// The count J(λ) of critical factors below λ (−1: K(λ) singular), its share
// J0 of the single bars, and det K(λ) as sign and log|det| from the same
// factorisation.
struct Zaehlung {
    int j = -1, j0 = 0;
    int vorzeichen = 0;
    double logBetrag = 0.0;
};

Zaehlung zaehle(Systemaufbau& aufbau, const Eigen::VectorXd& h, double lambda) {
    Zaehlung z;
    const Eigen::SparseMatrix<double>& k = aufbau.matrix(h, lambda, z.j0);
    thread_local GeordneteLDLT zerlegung;
    const auto& ldlt = zerlegung.zerlege(k);
    if (ldlt.info() != Eigen::Success) return z;
    const Eigen::VectorXd diag = ldlt.vectorD();
    int neg = 0;
    z.vorzeichen = 1;
    for (Eigen::Index i = 0; i < diag.size(); ++i) {
        if (!std::isfinite(diag(i)) || diag(i) == 0.0) {
            z.vorzeichen = 0;
            return z;
        }
        if (diag(i) < 0.0) {
            ++neg;
            z.vorzeichen = -z.vorzeichen;
        }
        z.logBetrag += std::log(std::abs(diag(i)));
    }
    z.j = z.j0 + neg;
    return z;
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
    //
    // Once the bracket holds exactly one critical factor and no pole of a bar
    // (J(lo) = 1, J0 the same at both ends), det K(λ) is continuous in it and
    // changes its sign once, at the root: then regula falsi on det K (Illinois)
    // instead of bisection, which reaches the same tolerance in a third of the
    // factorisations; J keeps the bracket safe all the same.
    const double grenze = 99.0;
    Systemaufbau aufbau(d, e);
    Zaehlung zo = zaehle(aufbau, h, grenze);
    if (zo.j == 0) return kf; // no critical factor up to λ = 99
    double lo = grenze, lu = grenze / 10.0;
    Zaehlung zu;
    for (; lu > 1e-12; lu /= 10.0) {
        zu = zaehle(aufbau, h, lu);
        if (zu.j == 0) break;
        lo = lu;
        zo = zu;
    }
    if (!(lu > 1e-12)) return kf; // the structure is unstable without any load factor
    // det K at the ends relative to the start of the bracket (finite however
    // large the system)
    const double bezug = zu.logBetrag;
    auto wert = [&](const Zaehlung& z) {
        return z.vorzeichen * std::exp(std::min(z.logBetrag - bezug, 700.0));
    };
    double gu = wert(zu), go = wert(zo);
    int seite = 0; // the end kept in the last step (−1 lu, +1 lo), for Illinois
    bool singulaer = false;
    for (int j = 0; j < 200 && lo - lu > 1e-10 * lo; ++j) {
        double mitte = std::sqrt(lu * lo);
        // (over a wide bracket det K varies by many orders of magnitude
        // besides its root, and regula falsi would creep: bisection until the
        // ends lie within 20 % of each other)
        if (zo.j == 1 && zo.j0 == zu.j0 && zo.vorzeichen != 0 && zu.vorzeichen != 0 && lo <= 1.2 * lu &&
            gu != go && std::isfinite(gu) && std::isfinite(go)) {
            const double tol = 0.25e-10 * lo;
            const double x = lu - gu * (lo - lu) / (go - gu);
            // a step just inside the bracket, so that both ends close in
            mitte = std::clamp(x, lu + tol, lo - tol);
        }
        const Zaehlung zm = zaehle(aufbau, h, mitte);
        if (zm.j < 0) { // singular: this is the critical factor
            lo = mitte;
            singulaer = true;
            break;
        }
        if (zm.j > 0) {
            lo = mitte;
            zo = zm;
            go = wert(zm);
            if (seite == -1) gu *= 0.5;
            seite = -1;
        } else {
            lu = mitte;
            zu = zm;
            gu = wert(zm);
            if (seite == 1) go *= 0.5;
            seite = 1;
        }
    }
    const double lambda = singulaer ? lo : 0.5 * (lu + lo);
    kf.lambda = lambda;

    // buckling mode: null vector in node axes, then global axes
    int j0 = 0;
    Eigen::VectorXd x = nullvektor(systemmatrix(d, e, h, lambda, j0));
    // (exactly singular to rounding, where regula falsi met the root: just
    // below it, or the last λ without a critical factor)
    if (x.size() == 0) x = nullvektor(systemmatrix(d, e, h, lambda * (1.0 - 1e-9), j0));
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
