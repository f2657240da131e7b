// SPDX-License-Identifier: GPL-3.0-or-later
// First-order analysis against hand calculations and closed-form beam solutions.
// Material throughout: E = 21000 kN/cm²; cross-section A = 100 cm², I = 10000 cm⁴,
// so EA = 2.1e6 kN and EI = 21000 kNm² unless a case says otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double EI = 21000.0;
constexpr double EA = 2.1e6;

const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

void erwarteNah(double ist, double soll, double relTol, const std::string& was) {
    EXPECT_NEAR(ist, soll, relTol * std::max(1.0, std::abs(soll))) << was;
}

} // namespace

// Simply supported beam, L = 6 m: uniform q = 10 (LF1) and trapezoid 4 → 10 (LF2).
TEST(AnalyseErsteOrdnung, EinfeldtraegerGleichUndTrapezlast) {
    auto r = rechne("SYST:\nEinfeld 2 1 1 1 2 2 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 gleich\n2 trapez\nSLAS:\n1 1 q 1 10.0\n2 1 q 2 4.0 10.0\n"
                    "RBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const double L = 6.0, q = 10.0, a = 4.0, e = 10.0;
    const struct {
        int lf;
        double ra, re, mMitte, wMitte;
    } faelle[] = {
        {0, q * L / 2, q * L / 2, q * L * L / 8, 5 * q * std::pow(L, 4) / (384 * EI)},
        {1, (2 * a + e) * L / 6, (a + 2 * e) * L / 6,
         (2 * a + e) * L / 6 * 3 - a * 9 / 2 - (e - a) * 27 / (6 * L),
         5 * a * std::pow(L, 4) / (384 * EI) + 5 * (e - a) * std::pow(L, 4) / (768 * EI)},
    };
    for (const auto& f : faelle) {
        const std::string lf = "LF" + std::to_string(f.lf + 1);
        const Lastsituation ls = Lastsituation::lf(f.lf + 1);
        // reactions act upwards, against +z
        erwarteNah(r->art(1, 2, f.lf), -f.ra, 1e-9, lf + " Auflager links");
        erwarteNah(r->art(2, 2, f.lf), -f.re, 1e-9, lf + " Auflager rechts");
        EXPECT_NEAR(r->art(1, 1, f.lf), 0.0, 1e-9);
        erwarteNah(r->zustand(ls, Zg::My, 1, 6), f.mMitte, 1e-9, lf + " Feldmoment");
        erwarteNah(r->zustand(ls, Zg::W, 1, 6), f.wMitte, 1e-9, lf + " Durchbiegung");
        erwarteNah(r->zustand(ls, Zg::Vz, 1, 0), f.ra, 1e-9, lf + " Querkraft links");
        erwarteNah(r->zustand(ls, Zg::Vz, 1, 12), -f.re, 1e-9, lf + " Querkraft rechts");
    }
    EXPECT_NE(r->p.text().find("\n  Die Berechnung erfolgte am 05.03.2024 um 14:07:09 Uhr"),
              std::string::npos);
}

// Cantilever L = 3 m fixed at node 1: tip force F = 4 (LF1), tip moment M0 = 6 (LF2).
TEST(AnalyseErsteOrdnung, KragarmMitEinzellastUndEinzelmoment) {
    auto r = rechne("SYST:\nKragarm 2 1 1 1 2 0 2 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 3.0 0.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 F\n2 M\nKLAS:\n1 2 2 1 4.0\n2 2 3 2 6.0\n"
                    "RBED:\n1 1 1\n2 1 2\n3 1 3\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Lastsituation lf1 = Lastsituation::lf(1), lf2 = Lastsituation::lf(2);
    const double L = 3.0, F = 4.0, M0 = 6.0;
    erwarteNah(r->vvt(2, 2, 0), F * L * L * L / (3 * EI), 1e-9, "w Spitze F");
    erwarteNah(r->vvt(2, 3, 0), -F * L * L / (2 * EI), 1e-9, "phi Spitze F"); // φ = −w'
    erwarteNah(r->zustand(lf1, Zg::My, 1, 0), -F * L, 1e-9, "Einspannmoment F");
    erwarteNah(r->zustand(lf1, Zg::My, 1, 6), -F * L / 2, 1e-9, "Moment Mitte F");
    erwarteNah(r->zustand(lf1, Zg::My, 1, 12), 0.0, 1e-9, "Moment Spitze F");
    erwarteNah(r->zustand(lf1, Zg::Vz, 1, 3), F, 1e-9, "Querkraft F");
    erwarteNah(r->zustand(lf1, Zg::W, 1, 6), F * std::pow(L / 2, 2) * (3 * L - L / 2) / (6 * EI), 1e-9,
               "w Mitte F");
    // the support acts on the structure against the internal moment at the start
    erwarteNah(r->art(1, 3, 0), F * L, 1e-9, "Einspannreaktion");

    erwarteNah(r->vvt(2, 3, 1), M0 * L / EI, 1e-9, "phi Spitze M0");
    erwarteNah(r->vvt(2, 2, 1), -M0 * L * L / (2 * EI), 1e-9, "w Spitze M0");
    for (int i : {0, 5, 12}) {
        erwarteNah(r->zustand(lf2, Zg::My, 1, i), M0, 1e-9, "Moment konstant");
        erwarteNah(r->zustand(lf2, Zg::Vz, 1, i), 0.0, 1e-9, "keine Querkraft");
    }
}

// Fixed-fixed bar L = 5 m: two uniform temperature loads 10 and 20 °C in LF1 (they
// add up, also along the bar), a temperature difference of 15 °C in LF2 (h = 30 cm).
TEST(AnalyseErsteOrdnung, BeidseitigEingespanntMitTemperatur) {
    auto r = rechne("SYST:\nTemperatur 2 1 1 1 2 3 0 0 6 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 5.0 0.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 T\n2 t\nSLAS:\n1 1 T 1 10.0\n2 1 T 1 20.0\n3 1 t 2 15.0\n"
                    "RBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 1\n5 2 2\n6 2 3\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Lastsituation lf1 = Lastsituation::lf(1), lf2 = Lastsituation::lf(2);
    const double nT = -EA * 1.2e-05 * 30.0;
    const double mT = -EI * (1.2e-05 * 15.0 / 30.0 * 100.0);
    for (int i = 0; i <= 12; ++i) {
        erwarteNah(r->zustand(lf1, Zg::N, 1, i), nT, 1e-9, "N aus T");
        EXPECT_NEAR(r->zustand(lf1, Zg::U, 1, i), 0.0, 1e-12) << "u aus T, Punkt " << i;
        erwarteNah(r->zustand(lf2, Zg::My, 1, i), mT, 1e-9, "M aus t");
        EXPECT_NEAR(r->zustand(lf2, Zg::W, 1, i), 0.0, 1e-12) << "w aus t, Punkt " << i;
        EXPECT_NEAR(r->zustand(lf2, Zg::Phi, 1, i), 0.0, 1e-12) << "phi aus t, Punkt " << i;
    }
    erwarteNah(r->art(1, 1, 0), -nT, 1e-9, "Auflagerkraft aus T");
}

// Beam with a moment hinge in the span (Gerber beam): A(0) — B(4) — hinge C(5) —
// D(9), supports A, B, D, uniform q = 10 on all three bars. CD carries 20 kN to
// the cantilever tip C: M_B = −5 − 20 = −25, R_A = 20 − 25/4.
TEST(AnalyseErsteOrdnung, GerbertraegerMitMomentengelenk) {
    auto r = rechne(
        "SYST:\nGerber 4 1 1 3 1 3 0 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 5.0 0.0\n4 9.0 0.0\n" +
        kMat +
        "STAB:\n1 1 2 1\n2 2 3 1 000001\n3 3 4 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\n2 2 q 1 10.0\n"
        "3 3 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\n4 4 2\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Lastsituation lf1 = Lastsituation::lf(1);
    erwarteNah(r->art(1, 2, 0), -13.75, 1e-9, "A");
    erwarteNah(r->art(2, 2, 0), -56.25, 1e-9, "B");
    erwarteNah(r->art(4, 2, 0), -20.0, 1e-9, "D");
    erwarteNah(r->zustand(lf1, Zg::My, 1, 12), -25.0, 1e-9, "Stützmoment B");
    erwarteNah(r->zustand(lf1, Zg::My, 2, 0), -25.0, 1e-9, "Stützmoment B (Kragarm)");
    erwarteNah(r->zustand(lf1, Zg::My, 2, 12), 0.0, 1e-9, "Gelenk C, Stab 2");
    erwarteNah(r->zustand(lf1, Zg::My, 3, 0), 0.0, 1e-9, "Gelenk C, Stab 3");
    erwarteNah(r->zustand(lf1, Zg::My, 3, 6), 20.0, 1e-9, "Feldmoment CD");
    // the hinge opens: the bars meet at C with different rotations
    EXPECT_GT(std::abs(r->zustand(lf1, Zg::Phi, 2, 12) - r->zustand(lf1, Zg::Phi, 3, 0)), 1e-4);
    erwarteNah(r->zustand(lf1, Zg::W, 2, 12), r->zustand(lf1, Zg::W, 3, 0), 1e-9,
               "gleiche Durchbiegung in C");
}

// Portal frame with fixed bases, h = L = 4, equal EI, H = 10 at the beam: base
// moments 2Hh/7, moments at the frame corners 3Hh/14 (axial strains negligible).
TEST(AnalyseErsteOrdnung, RahmenUnterHorizontallast) {
    auto r = rechne("SYST:\nRahmen 4 1 1 3 1 0 1 0 6 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n3 4.0 -4.0\n"
                    "4 4.0 0.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 1e6 10000 30\n"
                    "STAB:\n1 1 2 1\n2 2 3 1\n3 4 3 1\nLAFA:\n1 H\nKLAS:\n1 2 1 1 10.0\n"
                    "RBED:\n1 1 1\n2 1 2\n3 1 3\n4 4 1\n5 4 2\n6 4 3\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Lastsituation lf1 = Lastsituation::lf(1);
    const double H = 10.0, h = 4.0;
    erwarteNah(std::abs(r->art(1, 3, 0)), 2 * H * h / 7, 1e-5, "Fussmoment links");
    erwarteNah(std::abs(r->art(4, 3, 0)), 2 * H * h / 7, 1e-5, "Fussmoment rechts");
    EXPECT_GT(r->art(1, 3, 0) * r->art(4, 3, 0), 0.0);
    erwarteNah(r->art(1, 1, 0) + r->art(4, 1, 0), -H, 1e-9, "Summe H");
    erwarteNah(r->art(1, 1, 0), -H / 2, 1e-5, "Fuss links H");
    erwarteNah(std::abs(r->zustand(lf1, Zg::My, 2, 0)), 3 * H * h / 14, 1e-5, "Rahmenecke links");
    erwarteNah(std::abs(r->zustand(lf1, Zg::My, 2, 12)), 3 * H * h / 14, 1e-5, "Rahmenecke rechts");
    // the beam has antisymmetric moments, zero at midspan
    EXPECT_NEAR(r->zustand(lf1, Zg::My, 2, 6), 0.0, 1e-4);
    // vertical column from node 1 upwards: β = +90°, local x = global −z
    EXPECT_DOUBLE_EQ(r->stab(1).stabneigung(), 90.0);
}

// Spring support: simply supported beam L = 6, q = 10, spring k = 500 kN/m at
// the right end: reaction −qL/2 = −k · displacement.
TEST(AnalyseErsteOrdnung, FederauflagerReaktionGleichMinusKMalVerschiebung) {
    auto r =
        rechne("SYST:\nFeder 2 1 1 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n" + kMat +
               "STAB:\n1 1 2 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2 500.0\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    erwarteNah(r->vvt(2, 2, 0), 30.0 / 500.0, 1e-9, "Federweg");
    erwarteNah(r->art(2, 2, 0), -500.0 * r->vvt(2, 2, 0), 1e-9, "Federkraft");
    erwarteNah(r->art(2, 2, 0), -30.0, 1e-9, "Federkraft = -qL/2");
    erwarteNah(r->zustand(Lastsituation::lf(1), Zg::My, 1, 6), 45.0, 1e-9, "Feldmoment unverändert");
}

// Roller on a node inclined by 30°: the reaction is perpendicular to the rolling
// surface, the other support takes its horizontal component, the beam is
// compressed.
TEST(AnalyseErsteOrdnung, GeneigterKnotenMitRollenlager) {
    auto r = rechne("SYST:\nGeneigt 2 1 1 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0 30.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const double b = 30.0 * std::numbers::pi / 180.0, qL2 = 30.0;
    EXPECT_TRUE(r->e.syst.bGeneigteKnoten);
    erwarteNah(r->art(2, 2, 0), -qL2 / std::cos(b), 1e-9, "Reaktion in Knotenachse");
    erwarteNah(r->art(2, 1, 0), 0.0, 1e-9, "frei verschieblich entlang der Rollbahn");
    erwarteNah(r->art(1, 1, 0), qL2 * std::tan(b), 1e-9, "Horizontalreaktion links");
    erwarteNah(r->art(1, 2, 0), -qL2, 1e-9, "Vertikalreaktion links");
    erwarteNah(r->zustand(Lastsituation::lf(1), Zg::N, 1, 6), -qL2 * std::tan(b), 1e-9, "Druck im Träger");
    // the node moves along its own u axis only: global w = −s·u_t = −0.5·u_t
    const auto& sy = r->e.syst;
    erwarteNah(sy.vv(4, 0), -std::sin(b) * sy.vvt(3, 0), 1e-9, "w global");
}

// Settlement δ = 0.01 m (load-case multiplier 2) of the middle support of a
// two-span beam with spans L = 4: M_B = 3EIδ/L², R_B = 6EIδ/L³.
TEST(AnalyseErsteOrdnung, StuetzensenkungImZweifeldtraeger) {
    auto r =
        rechne("SYST:\nSenkung 3 1 1 2 2 0 0 0 4 1 1 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n" + kMat +
               "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 leer\n2 Senkung 2.0\n"
               "RBED:\n1 1 1\n2 1 2\n3 2 2\n4 3 2\nVBED:\n1 2 2 2 0.01\nLAKO:\n1 1.0 0.5\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const double d = 0.02, L = 4.0;
    erwarteNah(r->vvt(2, 2, 1), d, 1e-12, "Senkung");
    EXPECT_EQ(r->vvt(2, 2, 0), 0.0);
    erwarteNah(r->vvt(2, 2, 2), 0.5 * d, 1e-12, "Senkung in LK1");
    erwarteNah(r->zustand(Lastsituation::lf(2), Zg::My, 1, 12), 3 * EI * d / (L * L), 1e-9, "Stützmoment");
    erwarteNah(r->art(2, 2, 1), 6 * EI * d / (L * L * L), 1e-9, "Mittelauflager");
    erwarteNah(r->art(1, 2, 1), -3 * EI * d / (L * L * L), 1e-9, "Endauflager");
    erwarteNah(r->art(2, 2, 2), 0.5 * 6 * EI * d / (L * L * L), 1e-9, "Mittelauflager LK1");
}

// Gable roof, span 8, height 3, pinned at node 1, roller at node 3. Global load
// kinds on both rafters; the right rafter drawn to the right (2 → 3) and to the
// left (3 → 2) must give the same reactions. "Z" is per unit of horizontal
// projection, "X" per unit of height, "x"/"z" per unit of bar length (5 m each).
TEST(AnalyseErsteOrdnung, GlobaleLastartenAufGeneigtenStaeben) {
    const struct {
        const char* art;
        double r1x, r1z, r3z;
    } faelle[] = {
        {"Z", 0.0, -20.0, -20.0},
        {"X", -30.0, 5.625, -5.625},
        {"z", 0.0, -25.0, -25.0},
        {"x", -50.0, 9.375, -9.375},
    };
    for (const auto& f : faelle)
        for (const char* stab2 : {"2 2 3 1", "2 3 2 1"}) {
            const std::string art = f.art;
            auto r =
                rechne("SYST:\nDach 3 1 1 2 1 2 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 -3.0\n3 8.0 0.0\n" +
                       kMat + "STAB:\n1 1 2 1\n" + stab2 + "\nLAFA:\n1 L\nSLAS:\n1 1 " + art +
                       " 1 5.0\n2 2 " + art + " 1 5.0\nRBED:\n1 1 1\n2 1 2\n3 3 2\nENDE:\n");
            ASSERT_TRUE(r->ok) << r->p.text();
            const std::string was = art + ", Stab 2 = " + stab2;
            erwarteNah(r->art(1, 1, 0), f.r1x, 1e-9, was + ": R1x");
            erwarteNah(r->art(1, 2, 0), f.r1z, 1e-9, was + ": R1z");
            erwarteNah(r->art(3, 2, 0), f.r3z, 1e-9, was + ": R3z");
        }
}

// Line moment, kind "m", m = 2 kNm/m: a cantilever (fixed at node 1, L = 3) has
// M = m·l at the support, 0 at the free end and no shear force; a fixed-fixed
// bar has no moments at all and V = m.
TEST(AnalyseErsteOrdnung, StreckenmomentKragarmUndEingespannt) {
    const std::string basis =
        "SYST:\nLinienmoment 2 1 1 1 1 1 0 0 %RB% 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 3.0 0.0\n" + kMat +
        "STAB:\n1 1 2 1\nLAFA:\n1 m\nSLAS:\n1 1 m 1 2.0\nRBED:\n";
    auto krag = rechne(ersetze(basis, "%RB%", "3") + "1 1 1\n2 1 2\n3 1 3\nENDE:\n");
    ASSERT_TRUE(krag->ok) << krag->p.text();
    const Lastsituation lf1 = Lastsituation::lf(1);
    erwarteNah(krag->zustand(lf1, Zg::My, 1, 0), 6.0, 1e-9, "Einspannmoment m·l");
    erwarteNah(krag->zustand(lf1, Zg::My, 1, 6), 3.0, 1e-9, "Moment Mitte");
    erwarteNah(krag->zustand(lf1, Zg::My, 1, 12), 0.0, 1e-9, "freies Ende");
    for (int i : {0, 6, 12})
        erwarteNah(krag->zustand(lf1, Zg::Vz, 1, i), 0.0, 1e-9, "keine Querkraft am Kragarm");
    erwarteNah(krag->art(1, 2, 0), 0.0, 1e-9, "keine Auflagerkraft");

    auto eing = rechne(ersetze(basis, "%RB%", "6") + "1 1 1\n2 1 2\n3 1 3\n4 2 1\n5 2 2\n6 2 3\nENDE:\n");
    ASSERT_TRUE(eing->ok) << eing->p.text();
    for (int i : {0, 4, 12}) {
        erwarteNah(eing->zustand(lf1, Zg::My, 1, i), 0.0, 1e-9, "kein Moment");
        erwarteNah(eing->zustand(lf1, Zg::Vz, 1, i), 2.0, 1e-9, "V = m");
    }
}

// Bar on an elastic foundation (24 bars of 0.5 m, EI = 1e4, k = 1e4 kN/m²) under a
// point load P = 100 at its middle: w = Pλ/(2k), M = P/(4λ), λ = (k/4EI)^¼.
TEST(AnalyseErsteOrdnung, GebetteterBalkenGegenGeschlosseneLoesung) {
    const int nSt = 48;
    std::string knot, stab;
    for (int i = 1; i <= nSt + 1; ++i)
        knot += std::to_string(i) + " " + std::to_string(0.5 * (i - 1)) + " 0.0\n";
    for (int i = 1; i <= nSt; ++i)
        stab += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) +
                " 1 000000 0.0 1e4 0.0\n";
    auto r = rechne("SYST:\nBettung 49 1 1 48 1 0 1 0 1 0 0 0 0\nKNOT:\n" + knot +
                    "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 4761.9047619047619 30\nSTAB:\n" +
                    stab + "LAFA:\n1 P\nKLAS:\n1 25 2 1 100.0\nRBED:\n1 1 1\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Lastsituation lf1 = Lastsituation::lf(1);
    const double k = 1e4, ei = 1e4, P = 100.0;
    const double lam = std::pow(k / (4 * ei), 0.25);
    erwarteNah(r->vvt(25, 2, 0), P * lam / (2 * k), 2e-3, "Einsenkung");
    erwarteNah(r->zustand(lf1, Zg::My, 24, 12), P / (4 * lam), 5e-3, "Moment unter der Last");
    erwarteNah(r->zustand(lf1, Zg::BzW, 24, 12), -k * r->zustand(lf1, Zg::W, 24, 12), 1e-12,
               "Bettungskraft -k·w");
    // the whole load goes into the foundation: Σ k·w·dx = P
    double summe = 0.0;
    for (int s = 1; s <= nSt; ++s)
        for (int i = 0; i < 12; ++i)
            summe -= 0.5 * (r->zustand(lf1, Zg::BzW, s, i) + r->zustand(lf1, Zg::BzW, s, i + 1)) * 0.5 / 12.0;
    erwarteNah(summe, P, 2e-3, "Bettungskräfte im Gleichgewicht");
}

// Influence line of the support moment of a two-span beam (spans 4 m, node 2 in the
// middle of span 1): the ordinates are the moments M_B for a unit load in +z
// (Müller-Breslau), M_B = −(L/4)(ξ − ξ³) with ξ measured from the outer support.
TEST(AnalyseErsteOrdnung, EinflusslinieStuetzmomentNachMuellerBreslau) {
    auto r = rechne(
        "SYST:\nEL 4 1 1 3 1 0 1 0 4 0 0 1 0\nKNOT:\n1 0.0 0.0\n2 2.0 0.0\n3 4.0 0.0\n4 8.0 0.0\n" + kMat +
        "STAB:\n1 1 2 1\n2 2 3 1\n3 3 4 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 1.0\n"
        "RBED:\n1 1 1\n2 1 2\n3 3 2\n4 4 2\nEFLI:\n1 2 000001\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Lastsituation el1 = Lastsituation::el(1);
    auto mb = [](double xi) { return -(xi - xi * xi * xi); };
    // a unit load at node 2 (ξ = 0.5) gives M_B directly ...
    erwarteNah(r->zustand(Lastsituation::lf(1), Zg::My, 2, 12), mb(0.5), 1e-9, "M_B aus Einheitslast");
    // ... and the influence line (column 1) has that ordinate there
    erwarteNah(r->vvt(2, 2, 1), mb(0.5), 1e-9, "Ordinate am Knoten 2");
    erwarteNah(r->zustand(el1, Zg::W, 1, 6), mb(0.25), 1e-9, "Ordinate xi = 0.25");
    erwarteNah(r->zustand(el1, Zg::W, 2, 6), mb(0.75), 1e-9, "Ordinate xi = 0.75");
    erwarteNah(r->zustand(el1, Zg::W, 3, 3), mb(0.75), 1e-9, "Ordinate im zweiten Feld");
    erwarteNah(r->zustand(el1, Zg::W, 3, 6), mb(0.5), 1e-9, "Ordinate Mitte zweites Feld");
    EXPECT_NEAR(r->vvt(3, 2, 1), 0.0, 1e-12);
    // the unit kink: bar 2 ends with a rotation that differs from bar 3's start by 1
    erwarteNah(r->zustand(el1, Zg::Phi, 2, 12) - r->zustand(el1, Zg::Phi, 3, 0), -1.0, 1e-9, "Knick");
}

// Self weight (A = 100 cm², γ = 78.5 kN/m³: g = 0.785 kN/m) belongs to load case 1
// and is scaled by its multiplier 2; LK1 = 1.35·LF1 + 1.5·LF2 with q = 10 in LF2.
TEST(AnalyseErsteOrdnung, EigengewichtMitLastkombination) {
    auto r = rechne(
        "SYST:\nEigengewicht 2 1 1 1 2 1 0 0 3 0 1 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n"
        "MATE:\n1 STAHL1 21000 23.5 1.2e-05 78.5\nQUER:\n1 1 100 10000 30\nSTAB:\n1 1 2 1\n"
        "LAFA:\n1 g 2.0\n2 q\nSLAS:\n1 1 q 2 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nLAKO:\n1 1.35 1.5\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const double g = 2.0 * 0.785, L = 6.0;
    erwarteNah(r->zustand(Lastsituation::lf(1), Zg::My, 1, 6), g * L * L / 8, 1e-9, "LF1");
    erwarteNah(r->zustand(Lastsituation::lf(2), Zg::My, 1, 6), 45.0, 1e-9, "LF2");
    erwarteNah(r->zustand(Lastsituation::lk(1), Zg::My, 1, 6), 1.35 * g * L * L / 8 + 1.5 * 45.0, 1e-9,
               "LK1");
    erwarteNah(r->art(1, 2, 2), -(1.35 * g + 1.5 * 10.0) * L / 2, 1e-9, "LK1 Auflager");
}

// The teaching examples shipped with the program calculate, and no value of
// their protocols is undefined.
TEST(AnalyseErsteOrdnung, BeispieldatensaetzeRechnenOhneNaN) {
    for (int i = 0; i <= 14; ++i) {
        const std::string datei = std::string(FRAVO_BIN) + "/inputs/Beispiel" + std::to_string(i) + ".txt";
        const std::string text = leseDatei(datei);
        if (text.empty()) continue;
        auto r = rechne(text);
        EXPECT_TRUE(r->ok) << datei;
        EXPECT_TRUE(r->m.mitArt("Fehler").empty()) << datei;
        const std::string& p = r->p.text();
        EXPECT_EQ(p.find("NAN"), std::string::npos) << datei;
        EXPECT_EQ(p.find("INF"), std::string::npos) << datei;
    }
}
