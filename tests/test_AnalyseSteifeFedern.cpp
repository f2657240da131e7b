// SPDX-License-Identifier: GPL-3.0-or-later
// Springs of 1e15 kN/m and more, typed to mean "rigid": the system is regular,
// its results are those of the rigid support. A mechanism stays a mechanism
// whatever stiff spring stands elsewhere.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double EI = 21000.0, L = 6.0, Q = 10.0;
const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

// One bar (0, 0)–(6, 0) under q = 10 kN/m, with the support lines given.
std::string balken(int anzRandbed, const std::string& rbed, const std::string& rest = "",
                   const std::string& syst14 = "0") {
    return "SYST:\nBalken 2 1 1 1 1 1 0 0 " + std::to_string(anzRandbed) + " 0 0 0 " + syst14 +
           "\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n" + kMat +
           "STAB:\n1 1 2 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n" + rbed + rest + "ENDE:\n";
}

bool instabil(const Rechnung& r) {
    for (const auto& m : r.m.liste)
        if ((m.tx1 + m.tx2).find("Das System ist instabil.") != std::string::npos) return true;
    return false;
}

} // namespace

// Simply supported beam and cantilever, each support rigid or a spring of
// 3e14 … 1e30: reactions ql/2 (ql and ql²/2), field moment ql²/8, deflections
// 5ql⁴/384EI and ql⁴/8EI, end rotations ql³/24EI (ql³/6EI) — to 1e-9.
TEST(SteifeFedern, ErgebnisseWieStarreLagerung) {
    const double q = Q, l = L;
    for (const char* k : {"-1", "3e14", "1e15", "1e18", "1e30"}) {
        const std::string f = std::string(" ") + k + "\n";
        SCOPED_TRACE(std::string("Feder ") + k);
        // simply supported: u and w at node 1, w at node 2 (the spring on every line)
        auto r = rechne(balken(3, "1 1 1" + f + "2 1 2" + f + "3 2 2" + f));
        ASSERT_TRUE(r->ok) << r->p.text();
        EXPECT_FALSE(instabil(*r));
        const double tol = 1e-9;
        EXPECT_NEAR(r->art(1, 2, 0), -q * l / 2.0, tol * q * l);
        EXPECT_NEAR(r->art(2, 2, 0), -q * l / 2.0, tol * q * l);
        EXPECT_NEAR(r->art(1, 1, 0), 0.0, tol * q * l);
        const Lastsituation lf1 = Lastsituation::lf(1);
        EXPECT_NEAR(r->zustand(lf1, Zg::My, 1, 6), q * l * l / 8.0, tol * q * l * l);
        const double w = 5.0 * q * std::pow(l, 4) / (384.0 * EI);
        EXPECT_NEAR(r->zustand(lf1, Zg::W, 1, 6), w, tol * w);
        const double phi = q * std::pow(l, 3) / (24.0 * EI);
        EXPECT_NEAR(r->vvt(1, 3, 0), -phi, tol * phi); // w′ = −φ: the start turns against φ
        EXPECT_NEAR(r->vvt(2, 3, 0), phi, tol * phi);
        EXPECT_NEAR(r->vvt(2, 2, 0), 0.0, 1e-9 * w);

        // cantilever clamped at node 1 by three springs
        auto c = rechne(balken(3, "1 1 1" + f + "2 1 2" + f + "3 1 3" + f));
        ASSERT_TRUE(c->ok) << c->p.text();
        EXPECT_NEAR(c->art(1, 2, 0), -q * l, tol * q * l);
        EXPECT_NEAR(c->art(1, 3, 0), q * l * l / 2.0, tol * q * l * l);
        EXPECT_NEAR(c->zustand(lf1, Zg::My, 1, 0), -q * l * l / 2.0, tol * q * l * l);
        const double wk = q * std::pow(l, 4) / (8.0 * EI);
        EXPECT_NEAR(c->vvt(2, 2, 0), wk, tol * wk);
        const double pk = q * std::pow(l, 3) / (6.0 * EI);
        EXPECT_NEAR(c->vvt(2, 3, 0), -pk, tol * pk);
    }
}

// Mechanisms beside stiff springs: a beam without any support along its axis,
// a beam turning about a spring-held node, and a portal whose columns are pinned
// at the base and at the beam (it sways freely). Each is "instabil", rigid or
// with springs of 1e15 and 1e18 where the rigid lines stood.
TEST(SteifeFedern, MechanismusBleibtInstabil) {
    const std::string portal =
        "SYST:\nPortal 4 1 1 3 1 0 1 0 %N% 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n3 6.0 -4.0\n4 6.0 0.0\n" +
        kMat +
        "STAB:\n1 1 2 1 000001\n2 2 3 1\n3 4 3 1 000001\nLAFA:\n1 H\nKLAS:\n1 2 1 1 10.0\nRBED:\n%R%ENDE:\n";
    auto ersetze2 = [](std::string t, const std::string& n, const std::string& r) {
        t = ersetze(t, "%N%", n);
        return ersetze(t, "%R%", r);
    };
    for (const char* k : {"-1", "1e15", "1e18"}) {
        const std::string f = std::string(" ") + k + "\n";
        const struct {
            const char* name;
            std::string text;
        } faelle[] = {
            {"ohne Längslager", balken(2, "1 1 2" + f + "2 2 2" + f)},
            {"ohne Längslager, steife Drehfeder", balken(3, "1 1 2" + f + "2 2 2" + f + "3 1 3" + f)},
            {"nur ein Knoten gehalten", balken(2, "1 1 1" + f + "2 1 2" + f)},
            {"Gelenkrahmen", ersetze2(portal, "4", "1 1 1" + f + "2 1 2" + f + "3 4 1" + f + "4 4 2" + f)},
        };
        for (const auto& fall : faelle) {
            SCOPED_TRACE(std::string(fall.name) + ", Feder " + k);
            auto r = rechne(fall.text);
            EXPECT_FALSE(r->ok);
            EXPECT_TRUE(instabil(*r)) << r->p.text();
        }
    }
}

// An action combination on stiff springs: a pinned column (u and w at the
// start, w at the end) under P. The second-order passes and both buckling
// searches see the springs as the rigid lines: λ exact = π²EI/(l²P), λ* that of
// the rigid column.
TEST(SteifeFedern, KnickenAufSteifenFedern) {
    const double p = 1000.0, pi = std::numbers::pi;
    const double exakt = pi * pi * EI / (L * L) / p;
    double starr = 0.0;
    for (const char* k : {"-1", "1e15", "1e18"}) {
        SCOPED_TRACE(std::string("Feder ") + k);
        const std::string f = std::string(" ") + k + "\n";
        const std::string text = "SYST:\nStuetze 2 1 1 1 1 0 1 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n" +
                                 kMat + "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 1 1 -1000.0\nRBED:\n1 1 1" +
                                 f + "2 1 2" + f + "3 2 2" + f + "EWKO:\n1 1.0\nENDE:\n";
        auto r = rechne(text);
        ASSERT_TRUE(r->ok) << r->p.text();
        const System& sy = r->e.syst;
        EXPECT_NEAR(sy.knickergebnis(0).lambdaExakt, exakt, 1e-6 * exakt);
        ASSERT_TRUE(sy.knickergebnis(0).knickfaktorGefunden());
        if (starr == 0.0) starr = sy.knickergebnis(0).knickfaktor();
        EXPECT_NEAR(sy.knickergebnis(0).knickfaktor(), starr, 1e-6 * starr);
        EXPECT_NEAR(r->e.ergebnis(1).hev(sy.knickergebnis(0).nite, 0), -p, 1e-9 * p);
    }
}
