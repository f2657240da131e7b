// SPDX-License-Identifier: GPL-3.0-or-later
// Second order at every slenderness ε = L·√(|H|/EI): a single bar under a line
// load and an axial force, tension and compression, against the closed forms of
// the tie and the beam-column; the critical load factor where it is easy to miss
// (a slender strut beyond its own buckling load, a root just below a bar's own
// buckling pole); a bedded bar whose distribution must meet its nodes.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

std::string zahl(double x) {
    std::ostringstream s;
    s.precision(17);
    s << x;
    return s.str();
}

// The bar (0, 0)–(6, 0), E = 21000 kN/cm², A = 10 cm², I chosen for ε with
// |H| = 200 kN: LF 1 is q = 2 kN/m and the axial load ±200 kN at node 2, one
// action combination with factor 1.0. eingespannt: both ends clamped, else
// pinned; node 2 is free along the bar.
std::string einzelstab(double eps, bool zug, bool eingespannt) {
    const double i = 7200.0 / (2.1 * eps * eps); // cm⁴: EI = H·L²/ε²
    const std::string rbed =
        eingespannt ? "RBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 2\n5 2 3\n" : "RBED:\n1 1 1\n2 1 2\n3 2 2\n";
    return "SYST:\nStab 2 1 1 1 1 1 1 0 " + std::string(eingespannt ? "5" : "3") +
           " 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 10 " +
           zahl(i) + " 10\nSTAB:\n1 1 2 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 2.0\nKLAS:\n1 2 1 1 " +
           (zug ? "200.0" : "-200.0") + "\n" + rbed + "EWKO:\n1 1.0\nENDE:\n";
}

} // namespace

// w(L/2) and the end rotation (pinned) or end moment (clamped) of the EK-II
// column: q = 2, H = 200, L = 6, k = ε/L; the start rotation is −φ (w' = −φ).
// Tension:
//   pinned   w = q/(H k²)·(1/cosh(ε/2) − 1) + qL²/(8H),  φ = q/(H k)·(ε/2 − tanh(ε/2))
//   clamped  w = qL²/(8H)·(1 − (4/ε)·tanh(ε/4)),           M = −q/k²·((ε/2)·coth(ε/2) − 1)
// compression below buckling (P = 200):
//   pinned   w = q/(P k²)·(1/cos(ε/2) − 1) − qL²/(8P),    φ = q/(P k)·(tan(ε/2) − ε/2)
//   clamped  w = qL²/(8P)·((4/ε)·tan(ε/4) − 1),           M = −q/k²·(1 − (ε/2)·cot(ε/2))
TEST(Schlankheit, EinzelstabGegenGeschlosseneLoesungen) {
    const double q = 2.0, h = 200.0, l = 6.0;
    const struct {
        double eps;
        bool zug, eingespannt;
    } faelle[] = {
        {1, true, false},   {10, true, false},  {25, true, false}, {40, true, false}, {100, true, false},
        {500, true, false}, {1, true, true},    {10, true, true},  {25, true, true},  {40, true, true},
        {100, true, true},  {500, true, true},  {1, false, false}, {2, false, false}, {3, false, false},
        {1, false, true},   {3.5, false, true}, {6, false, true},
    };
    for (const auto& f : faelle) {
        std::ostringstream was;
        was << (f.zug ? "Zug" : "Druck") << (f.eingespannt ? " eingespannt" : " gelenkig")
            << " eps=" << f.eps;
        auto r = rechne(einzelstab(f.eps, f.zug, f.eingespannt));
        ASSERT_TRUE(r->ok) << was.str() << "\n" << r->p.text();
        const double e = f.eps, k = e / l;
        double w, ende;
        if (f.zug) {
            w = f.eingespannt ? q * l * l / (8 * h) * (1 - 4 / e * std::tanh(e / 4))
                              : q / (h * k * k) * (1 / std::cosh(e / 2) - 1) + q * l * l / (8 * h);
            ende = f.eingespannt ? -q / (k * k) * (e / 2 / std::tanh(e / 2) - 1)
                                 : -q / (h * k) * (e / 2 - std::tanh(e / 2));
        } else {
            w = f.eingespannt ? q * l * l / (8 * h) * (4 / e * std::tan(e / 4) - 1)
                              : q / (h * k * k) * (1 / std::cos(e / 2) - 1) - q * l * l / (8 * h);
            ende = f.eingespannt ? -q / (k * k) * (1 - e / 2 / std::tan(e / 2))
                                 : -q / (h * k) * (std::tan(e / 2) - e / 2);
        }
        const Lastsituation ekII = Lastsituation::ekII(1);
        EXPECT_NEAR(r->zustand(ekII, Zg::W, 1, 6), w, 1e-7 * std::abs(w)) << was.str() << " w(L/2)";
        const Zg q0 = f.eingespannt ? Zg::My : Zg::Phi;
        EXPECT_NEAR(r->zustand(ekII, q0, 1, 0), ende, 1e-7 * std::abs(ende)) << was.str() << " Stabanfang";
        // the end values are the node's and the other end mirrors the start
        EXPECT_NEAR(r->zustand(ekII, q0, 1, 12), f.eingespannt ? ende : -ende, 1e-7 * std::abs(ende))
            << was.str();
        EXPECT_NEAR(r->zustand(ekII, Zg::W, 1, 12), 0.0, 1e-12) << was.str();
        // the moment never exceeds what the bar carries without the axial force
        // in tension, and stays finite everywhere
        for (int i = 0; i <= 12; ++i) {
            ASSERT_TRUE(std::isfinite(r->zustand(ekII, Zg::My, 1, i))) << was.str();
            if (f.zug) {
                EXPECT_LE(std::abs(r->zustand(ekII, Zg::My, 1, i)), q * l * l / 8 + 1e-9) << was.str();
            }
        }
        EXPECT_FALSE(r->e.syst.knickergebnis(0).oberhalbKnicklast) << was.str();
    }
}

// A pinned strut far beyond its own Euler load (ε = 146 under P = 200 kN): its
// critical factor is π²EI/(L²P) = (π/ε)², and the state is marked as beyond
// buckling although its stiffness matrix is positive definite again there.
TEST(Schlankheit, SchlankerDruckstabOberhalbDerKnicklast) {
    const double eps = 146.0;
    auto r = rechne(einzelstab(eps, false, false));
    ASSERT_TRUE(r->e.syst.knickergebnisse.size() == 1) << r->p.text();
    const double soll = std::pow(std::numbers::pi / eps, 2);
    EXPECT_NEAR(r->e.syst.knickergebnis(0).lambdaExakt, soll, 1e-7 * soll);
    EXPECT_TRUE(r->e.syst.knickergebnis(0).oberhalbKnicklast);
    EXPECT_NE(r->p.text().find("oberhalb der Knicklast"), std::string::npos);
}

// A column (0, 0)–(0, −4), I = 5000 cm⁴, clamped at its foot, its head held
// sideways and by a rotational spring c = 1e5 kNm/rad, P = 1069.99 kN: it
// buckles where the head's rotational stiffness α(ε)·EI/l + c vanishes, at
// λ = 23.000, only 5 % below the pole of the bar clamped at both ends (ε = 2π,
// λ = 24.2), where K(λ) is positive definite again.
TEST(Schlankheit, WurzelDichtUnterDemPolDesStabes) {
    auto r = rechne("SYST:\nStuetze 2 1 1 1 1 0 2 0 5 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n"
                    "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 5000 20\nSTAB:\n1 1 2 1\n"
                    "LAFA:\n1 P\nKLAS:\n1 2 2 1 1069.99\n2 2 3 1 1.0\n"
                    "RBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 1\n5 2 3 100000\nEWKO:\n1 1.0\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    // the root of α(ε)·EI/l + c = 0 by bisection on the closed form, ε in (π·1.43, 2π)
    const double ei = 21000.0 * 5000.0 / 1e4, l = 4.0, c = 1e5;
    auto f = [&](double lam) {
        const double p = lam * 1069.99, e = l * std::sqrt(p / ei);
        const double s = std::sin(e), co = std::cos(e);
        return (e * s - e * e * co) / (2 * (1 - co) - e * s) * ei / l + c;
    };
    double a = 20.0, b = 24.0; // f(a) > 0 > f(b)
    ASSERT_GT(f(a), 0.0);
    ASSERT_LT(f(b), 0.0);
    for (int i = 0; i < 100; ++i)
        (f(0.5 * (a + b)) > 0 ? a : b) = 0.5 * (a + b);
    EXPECT_NEAR(a, 23.0, 1e-3);
    ASSERT_EQ(r->e.syst.knickergebnisse.size(), 1u);
    EXPECT_NEAR(r->e.syst.knickergebnis(0).lambdaExakt, a, 1e-7 * a) << r->p.text();
    EXPECT_FALSE(r->e.syst.knickergebnis(0).oberhalbKnicklast);
}

// A bedded bar (kz and kφ) under a transverse load: the distribution starts and
// ends at its nodes' rotations in first and second order.
TEST(Schlankheit, GebetteterStabTrifftSeineKnoten) {
    auto r =
        rechne("SYST:\nBettung 2 1 1 1 1 1 1 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 1.0 0.0\n"
               "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 10 100 10\n"
               "STAB:\n1 1 2 1 000000 0 5000 800\nLAFA:\n1 q\nSLAS:\n1 1 q 1 20.0\nKLAS:\n1 2 1 1 -50.0\n"
               "RBED:\n1 1 1\n2 1 2\n3 2 2\nEWKO:\n1 1.0\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const StablisteII& st = r->e.zweiteOrdnung[0].staebe[1];
    // node rotations: the load-case solution, pass 0 and the last pass of EK1
    const struct {
        Lastsituation ls;
        const char* name;
        double a, e;
    } knoten[] = {{Lastsituation::lf(1), "LF1", r->e.syst.vv(2, 0), r->e.syst.vv(5, 0)},
                  {Lastsituation::ek(1), "EK1-I", st.vvI(2), st.vvI(5)},
                  {Lastsituation::ekII(1), "EK1-II", st.vv(2), st.vv(5)}};
    for (const auto& k : knoten) {
        ASSERT_GT(std::abs(k.a), 1e-6) << k.name;
        EXPECT_NEAR(r->zustand(k.ls, Zg::Phi, 1, 0), k.a, 1e-10 * std::abs(k.a)) << k.name;
        EXPECT_NEAR(r->zustand(k.ls, Zg::Phi, 1, 12), k.e, 1e-10 * std::abs(k.e)) << k.name;
    }
}
