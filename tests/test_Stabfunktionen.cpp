// SPDX-License-Identifier: GPL-3.0-or-later
// Closed forms of the unbedded bar under axial force against the matrix
// exponential and the sub-field chain, over ε = 1e-8 … 500 in tension and
// compression and close to every pole of the stability functions; and against
// textbook formulas of the beam-column.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/Feldkette.h"
#include "analysis/Stabfunktionen.h"

using namespace fravo;

namespace {

constexpr double kPi = std::numbers::pi;

// A bar of 4 m with the stiffnesses of an IPE 300 (EA in kN, EI in kNm²).
const Feldparameter kStab{21000.0 * 53.8, 21000.0 * 8356.0 * 1e-4, 0.0, 0.0, 0.0};
constexpr double kL = 4.0;

// Axial force (tension positive) for ε = l·√(|H|/EI) on a length l.
double kraftFuer(double eps, double l, int vorzeichen) {
    return vorzeichen * eps * eps * kStab.ei / (l * l);
}

// The ε of the table: tiny, small, around the switch of the series (ε = 3),
// near every pole of the stability functions and of the condensed forms
// (ε = π, 2π, 3π, 4π; tan ε = ε at 4.4934; tan(ε/2) = ε/2 at 8.9868), large.
std::vector<double> epsilonTabelle() {
    std::vector<double> e = {1e-8, 1e-4,  0.01, 0.3,  1.0,  2.0,   2.999,
                             3.0,  3.001, 5.0,  10.0, 30.0, 100.0, 500.0};
    for (double pol : {kPi, 2 * kPi, 3 * kPi, 4 * kPi, 4.493409457909064, 8.986818916144336})
        for (double d : {-1e-6, 0.0, 1e-6})
            e.push_back(pol * (1.0 + d));
    return e;
}

// The largest difference of two field matrices of a field of length t (k = 0
// for U, 1 for U0, 2 for U1) in natural units of the state (u, w ~ t, φ ~ 1,
// N ~ EA, V ~ EI/t², M ~ EI/t), relative to the largest entry of b in them:
// the entries themselves differ by many orders of magnitude (1/EA beside H·t).
double abweichung(const Matrix6& a, const Matrix6& b, double t, int k) {
    const double at = std::abs(t);
    Vektor6 d;
    d << 1.0 / at, 1.0 / at, 1.0, 1.0 / kStab.ea, at * at / kStab.ei, at / kStab.ei;
    const Matrix6 sa = d.asDiagonal() * a * d.cwiseInverse().asDiagonal() / std::pow(at, k);
    const Matrix6 sb = d.asDiagonal() * b * d.cwiseInverse().asDiagonal() / std::pow(at, k);
    return (sa - sb).cwiseAbs().maxCoeff() / std::max(1.0, sb.cwiseAbs().maxCoeff());
}

// the poles themselves: the stiffness is infinite there, in any method only
// rounding
bool amPol(double eps) {
    for (double pol : {2 * kPi, 4 * kPi, 8.986818916144336})
        if (eps == pol) return true;
    return false;
}

double relativ(const Vektor6& a, const Vektor6& b) {
    const double skala = b.cwiseAbs().maxCoeff();
    return skala > 0.0 ? (a - b).cwiseAbs().maxCoeff() / skala : a.cwiseAbs().maxCoeff();
}

// a load of every kind: thermal strain and curvature, linear n, q and m
void lasten(Vektor6& pa, Vektor6& pe) {
    pa << 1.2e-4, 0.0, 3e-4, -2.0, -10.0, 1.5;
    pe << 1.2e-4, 0.0, 3e-4, -5.0, -25.0, -0.5;
}

} // namespace

TEST(Stabfunktionen, FeldmatrizenWieMatrixexponential) {
    // the whole bar as one field (the hardest case), and a short field
    for (const double eps : epsilonTabelle())
        for (const int vz : {-1, 1})
            for (const double t : {kL, 0.5}) {
                const double h = kraftFuer(eps, kL, vz);
                const double epsFeld = eps * t / kL;
                if (vz > 0 && epsFeld > 400.0) continue; // (the exponential itself loses its digits)
                const Feldmatrizen g = geschlosseneFeldmatrizen(kStab, h, t, true);
                const Feldmatrizen e = feldmatrizenExponential(kStab, h, t, true);
                ASSERT_TRUE(g.ok) << eps;
                // the exponential by scaling and squaring is accurate to its
                // condition, e^ε in tension
                const double tol = 1e-9 * std::max(1.0, epsFeld * epsFeld);
                const std::string fall = "ε = " + std::to_string(eps) + (vz < 0 ? " Druck" : " Zug") +
                                         ", Δ = " + std::to_string(t);
                EXPECT_LT(abweichung(g.u, e.u, t, 0), tol) << fall;
                EXPECT_LT(abweichung(g.u0, e.u0, t, 1), tol) << fall;
                EXPECT_LT(abweichung(g.u1, e.u1, t, 2), tol) << fall;
                EXPECT_LT(abweichung(g.ui, e.ui, t, 0), tol) << fall;
                EXPECT_LT(abweichung(g.ui0, e.ui0, t, 1), tol) << fall;
                EXPECT_LT(abweichung(g.ui1, e.ui1, t, 2), tol) << fall;
            }
}

TEST(Stabfunktionen, FeldmatrixNachLehrbuch) {
    // compression, ε = Δ·√(|H|/EI): w'' = −M/EI, M'' = H·M/EI … the classic
    // transfer of the beam-column
    for (const double eps : {0.5, 2.0, 7.0}) {
        const double d = 3.0, ei = kStab.ei, h = -eps * eps * ei / (d * d);
        const Feldmatrizen f = geschlosseneFeldmatrizen(kStab, h, d, false);
        const double s = std::sin(eps), c = std::cos(eps);
        EXPECT_NEAR(f.u(5, 5), c, 1e-14);
        EXPECT_NEAR(f.u(2, 2), c, 1e-14);
        EXPECT_NEAR(f.u(2, 5) * ei / d, s / eps, 1e-14);
        EXPECT_NEAR(f.u(5, 2) / (h * d), s / eps, 1e-14);
        EXPECT_NEAR(f.u(5, 4) / d, s / eps, 1e-14);
        EXPECT_NEAR(f.u(1, 5) * ei / (d * d), -(1.0 - c) / (eps * eps), 1e-14);
        EXPECT_NEAR(f.u(1, 4) * ei / (d * d * d), -(eps - s) / (eps * eps * eps), 1e-14);
        EXPECT_NEAR(f.u(0, 3), d / kStab.ea, 1e-20);
    }
    // tension: cosh and sinh, finite up to ε = 700
    const double eps = 600.0, h = eps * eps * kStab.ei / (kL * kL);
    const Feldmatrizen f = geschlosseneFeldmatrizen(kStab, h, kL, false);
    ASSERT_TRUE(f.ok);
    EXPECT_NEAR(std::log(f.u(5, 5)), std::log(std::cosh(eps)), 1e-12);
    EXPECT_NEAR(std::log(f.u(2, 5) * kStab.ei / kL), std::log(std::sinh(eps) / eps), 1e-12);
}

TEST(Stabfunktionen, SteifigkeitWieFeldkette) {
    for (const double eps : epsilonTabelle())
        for (const int vz : {-1, 1}) {
            if (vz < 0 && amPol(eps)) continue;
            const double h = kraftFuer(eps, kL, vz);
            const Matrix6 k = geschlosseneSteifigkeit(kStab, kL, h);
            const Feldkette::Endsteifigkeit kette = Feldkette::endsteifigkeit(kStab, kL, h);
            ASSERT_TRUE(kette.ok) << eps;
            const double skala = kette.k.cwiseAbs().maxCoeff();
            EXPECT_LT((k - kette.k).cwiseAbs().maxCoeff(), 1e-8 * skala)
                << "ε = " << eps << (vz < 0 ? " Druck" : " Zug");
        }
}

TEST(Stabfunktionen, FesteinspannkraefteWieFeldkette) {
    // Reference: the bar's boundary-value problem solved through the transfer
    // over the whole bar by the matrix exponential (f₀ = −Udf⁻¹·r_d) where its
    // growth e^ε is harmless, through the chain of sub-fields beyond. (The
    // chain's elimination meets the buckling load of a clamped part of itself
    // at ε = 24π/j exactly, j = 8 … 11, and loses digits there: 3π is one.)
    Vektor6 pa, pe;
    lasten(pa, pe);
    const Endbedingungen gehalten;
    for (const double eps : epsilonTabelle())
        for (const int vz : {-1, 1}) {
            if (vz < 0 && amPol(eps)) continue;
            const double h = kraftFuer(eps, kL, vz);
            const Vektor6 f =
                geschlosseneFesteinspannkraefte(kStab, kL, h, geschlosseneSteifigkeit(kStab, kL, h), pa, pe);
            Vektor6 ref;
            if (vz < 0 || eps <= 10.0) {
                const Feldmatrizen e = feldmatrizenExponential(kStab, h, kL, false);
                const Vektor6 r = e.u0 * pa + e.u1 * (pe - pa) / kL;
                const Eigen::Vector3d f0 = -e.u.topRightCorner<3, 3>().fullPivLu().solve(r.head<3>());
                ref << -f0, e.u.bottomRightCorner<3, 3>() * f0 + r.tail<3>();
            } else {
                const Feldkette kette(Feldkette::zerlegeAlsKette(kStab, kL, h, gehalten.gelenke), pa, pe,
                                      gehalten);
                ASSERT_TRUE(kette.ok()) << eps;
                ref = kette.endkraefte();
            }
            EXPECT_LT(relativ(f, ref), 1e-8) << "ε = " << eps << (vz < 0 ? " Druck" : " Zug");
        }
}

TEST(Stabfunktionen, FesteinspannmomentDerGleichlastNachLehrbuch) {
    // clamped beam-column under a uniform load q (downwards, transfer load
    // −q): end moments ±q l²/ε²·(1 − (ε/2)·cot(ε/2)) in compression and
    // ±q l²/ε²·((ε/2)·coth(ε/2) − 1) in tension, q l²/12 for ε → 0; end shear q l/2
    const double q = 12.0;
    Vektor6 p;
    p << 0.0, 0.0, 0.0, 0.0, -q, 0.0;
    struct Fall {
        double eps;
        int vz;
    };
    for (const Fall c : {Fall{1e-6, -1}, Fall{0.7, -1}, Fall{2.9, -1}, Fall{5.0, -1}, Fall{6.0, -1},
                         Fall{1e-6, 1}, Fall{0.7, 1}, Fall{4.0, 1}, Fall{9.5, 1}, Fall{60.0, 1}}) {
        const double h = kraftFuer(c.eps, kL, c.vz), x = 0.5 * c.eps;
        const double m = c.eps < 1e-3 ? q * kL * kL / 12.0
                         : c.vz < 0   ? q * kL * kL / (c.eps * c.eps) * (1.0 - x / std::tan(x))
                                      : q * kL * kL / (c.eps * c.eps) * (x / std::tanh(x) - 1.0);
        const Vektor6 f =
            geschlosseneFesteinspannkraefte(kStab, kL, h, geschlosseneSteifigkeit(kStab, kL, h), p, p);
        EXPECT_NEAR(f(2), m, 1e-10 * std::abs(m)) << c.eps;
        EXPECT_NEAR(f(5), -m, 1e-10 * std::abs(m)) << c.eps;
        EXPECT_NEAR(f(1), -0.5 * q * kL, 1e-9 * q * kL) << c.eps;
        EXPECT_NEAR(f(4), -0.5 * q * kL, 1e-9 * q * kL) << c.eps;
    }
}

TEST(Stabfunktionen, StabilitaetsfunktionenAnDenPolen) {
    // ε = π: α = β = π²/4; the denominator 2(1 − cos ε) − ε·sin ε vanishes at
    // ε = 2π: α and β grow beyond every bound with opposite signs of D
    double a = 0.0, b = 0.0;
    stabilitaetsfunktionen(-kPi * kPi, a, b);
    EXPECT_NEAR(a, kPi * kPi / 4.0, 1e-12);
    EXPECT_NEAR(b, kPi * kPi / 4.0, 1e-12);
    double a1 = 0.0, b1 = 0.0, a2 = 0.0, b2 = 0.0;
    const double e1 = 2 * kPi * (1.0 - 1e-6), e2 = 2 * kPi * (1.0 + 1e-6);
    stabilitaetsfunktionen(-e1 * e1, a1, b1);
    stabilitaetsfunktionen(-e2 * e2, a2, b2);
    EXPECT_GT(std::abs(a1), 1e5);
    EXPECT_LT(a1 * a2, 0.0);
    // no axial force: 4 and 2
    stabilitaetsfunktionen(1e-12, a, b);
    EXPECT_NEAR(a, 4.0, 1e-11);
    EXPECT_NEAR(b, 2.0, 1e-11);
}

TEST(Stabfunktionen, VerlaeufeWieFeldkette) {
    // the boundary-value problem with end displacements and, at released DOFs,
    // end forces: the closed forms from the nearer end against the chain, at the
    // 13 points and between them
    Vektor6 pa, pe;
    lasten(pa, pe);
    Vektor6 v, s;
    v << 1e-3, 2e-3, -1e-3, 1.5e-3, -4e-3, 2e-3;
    s << 0.0, 0.0, 0.0, 0.0, 0.0, 0.0;
    for (const std::string gelenke : {"000000", "001000", "000001", "001001", "100000", "010000"})
        for (const double eps : {1e-8, 0.5, 2.0, kPi * 0.999, 3.5, 9.0, 10.0, 50.0, 300.0})
            for (const int vz : {-1, 1}) {
                const double h = kraftFuer(eps, kL, vz);
                ASSERT_TRUE(Feldkette::geschlossen(kStab, kL, h) || (vz > 0 && eps > 10.0));
                const Endbedingungen rb{gelenke, v, s};
                const Feldkette geschl(Feldkette::zerlege(kStab, kL, h, gelenke), pa, pe, rb);
                const Feldkette kette(Feldkette::zerlegeAlsKette(kStab, kL, h, gelenke), pa, pe, rb);
                const std::string fall =
                    gelenke + ", ε = " + std::to_string(eps) + (vz < 0 ? " Druck" : " Zug");
                ASSERT_TRUE(kette.ok()) << fall;
                ASSERT_TRUE(geschl.ok()) << fall;
                // scale of every quantity over the bar
                Vektor6 skala = Vektor6::Zero();
                for (int i = 0; i <= 12; ++i)
                    skala = skala.cwiseMax(kette.zustand(i * kL / 12.0).cwiseAbs());
                for (int i = 0; i <= 24; ++i) {
                    const double x = i * kL / 24.0;
                    const Vektor6 a = geschl.zustand(x), b = kette.zustand(x);
                    for (int q = 0; q < 6; ++q)
                        EXPECT_NEAR(a(q), b(q), 1e-8 * skala(q) + 1e-300)
                            << fall << ", x = " << x << ", Größe " << q;
                }
                const Vektor6 fa = geschl.endkraefte(), fb = kette.endkraefte();
                EXPECT_LT(relativ(fa, fb), 1e-8) << fall;
                // a released DOF keeps exactly its given end force (a hinge no
                // moment) where the closed forms solve it
                for (int i = 0; i < 6; ++i)
                    if (Feldkette::geschlossen(kStab, kL, h) && gelenke[static_cast<std::size_t>(i)] > '0') {
                        EXPECT_EQ(fa(i), s(i)) << fall;
                    }
            }
}

TEST(Stabfunktionen, GelenkstabAnEigenerKnicklastIstUnloesbar) {
    // pinned at the start (moment hinge), held at the end: no unique state
    // where its condensed stiffness vanishes (tan ε = ε); close to it a large
    // but finite one
    Vektor6 pa, pe;
    lasten(pa, pe);
    const Endbedingungen rb{"001000", Vektor6::Zero(), Vektor6::Zero()};
    const double h = kraftFuer(kPi, kL, -1); // the pinned-pinned Euler load is no pole here
    const Feldkette k(Feldkette::zerlege(kStab, kL, h, rb.gelenke), pa, pe, rb);
    EXPECT_TRUE(k.ok());
    // α = 0 at tan ε = ε: the hinge rotation has no stiffness left
    const double hPol = kraftFuer(4.493409457909064, kL, -1);
    const Matrix6 kp = geschlosseneSteifigkeit(kStab, kL, hPol);
    EXPECT_LT(std::abs(kp(2, 2)), 1e-9 * kp.cwiseAbs().maxCoeff());
}
