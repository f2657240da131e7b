// SPDX-License-Identifier: GPL-3.0-or-later
// Second-order analysis of action combinations against closed forms of the
// beam-column, the imperfection equivalent loads and the AISC 360-16
// Commentary benchmark cases (each column modelled as one bar).
// Material unless a case says otherwise: EI = 21000 kNm², EA = 2.1e6 kN.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/Zustand.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double EI = 21000.0;

const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

void erwarteRel(double ist, double soll, double relTol, const std::string& was) {
    EXPECT_NEAR(ist, soll, relTol * std::abs(soll)) << was;
}

// A vertical cantilever of length l, fixed at node 1 (bottom), free at node 2:
// LF1 the vertical load P (downwards), LF2 the horizontal load H, and the
// action combinations given as EWKO lines.
std::string kragstuetze(double l, double p, double h, const std::string& ewko, int anzEK) {
    return "SYST:\nKragstuetze 2 1 1 1 2 0 2 0 3 0 0 0 " + std::to_string(anzEK) +
           "\nKNOT:\n1 0.0 0.0\n2 0.0 " + std::to_string(-l) + "\n" + kMat +
           "STAB:\n1 1 2 1\nLAFA:\n1 P\n2 H\nKLAS:\n1 2 2 1 " + std::to_string(p) + "\n2 2 1 2 " +
           std::to_string(h) + "\nRBED:\n1 1 1\n2 1 2\n3 1 3\nEWKO:\n" + ewko + "ENDE:\n";
}

} // namespace

// Cantilever column under P and H at the tip: base moment H·l·tan ε/ε and tip
// deflection H·l³/(3EI)·3(tan ε − ε)/ε³ with ε = l·√(P/EI). The axial force is
// known from the start, so the iteration settles at pass 1. Pass 0 holds the
// factor-weighted first-order reactions.
TEST(ZweiteOrdnung, KragstuetzeGegenGeschlosseneLoesung) {
    const double l = 4.0;
    auto r = rechne(kragstuetze(l, 400.0, 10.0, "1 1.25 1.0\n2 1.35 1.5\n", 2));
    ASSERT_TRUE(r->ok) << r->p.text();
    EXPECT_TRUE(r->m.liste.empty());
    const System& sy = r->e.syst;
    const struct {
        int ek;
        double p, h;
    } faelle[] = {{0, 1.25 * 400.0, 10.0}, {1, 1.35 * 400.0, 15.0}};
    for (const auto& f : faelle) {
        const std::string was = "EK" + std::to_string(f.ek + 1);
        const double eps = l * std::sqrt(f.p / EI);
        const double mEinsp = f.h * l * std::tan(eps) / eps;
        const double wKopf = f.h * l * l * l / (3.0 * EI) * 3.0 * (std::tan(eps) - eps) / std::pow(eps, 3);
        EXPECT_EQ(sy.knickergebnis(f.ek).nite, 1) << was;
        const Lastsituation ek = Lastsituation::ek(f.ek + 1), ekII = Lastsituation::ekII(f.ek + 1);
        erwarteRel(std::abs(r->zustand(ekII, Zg::My, 1, 0)), mEinsp, 1e-7, was + " Einspannmoment");
        erwarteRel(std::abs(sy.aartII(2, f.ek)), mEinsp, 1e-7, was + " Einspannreaktion");
        erwarteRel(std::abs(r->zustand(ekII, Zg::W, 1, 12)), wKopf, 1e-7, was + " Kopfverschiebung");
        EXPECT_NEAR(r->zustand(ekII, Zg::My, 1, 12), 0.0, 1e-7 * mEinsp) << was;
        erwarteRel(r->zustand(ekII, Zg::N, 1, 6), -f.p, 1e-9, was + " Normalkraft");
        // first-order column of the same combination
        erwarteRel(std::abs(r->zustand(ek, Zg::My, 1, 0)), f.h * l, 1e-9, was + " Einspannmoment Th. I");
        erwarteRel(std::abs(r->zustand(ek, Zg::W, 1, 12)), f.h * l * l * l / (3.0 * EI), 1e-9,
                   was + " w Th. I");
        EXPECT_DOUBLE_EQ(r->e.ergebnis(1).hev(0, f.ek), r->e.ergebnis(1).hev(1, f.ek));
    }
    // pass 0: the factor-weighted first-order reactions
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sy.aartI(i, 1), 1.35 * sy.art(i, 0) + 1.5 * sy.art(i, 1), 1e-9) << "DOF " << i;
}

// Pinned column (two bars of l/2), axial P, lateral F at mid-height:
// M = F/(2k)·tan(kl/2) and δ = F/(2Pk)·(tan(kl/2) − kl/2), k = √(P/EI).
TEST(ZweiteOrdnung, GelenkstuetzeMitQuerlastVergroesserung) {
    const double l = 6.0, p = 1500.0, f = 20.0;
    auto r =
        rechne("SYST:\nPendel 3 1 1 2 2 0 2 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -3.0\n3 0.0 -6.0\n" + kMat +
               "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 P\n2 F\nKLAS:\n1 3 2 1 1500.0\n2 2 1 2 20.0\n"
               "RBED:\n1 1 1\n2 1 2\n3 3 1\nEWKO:\n1 1.0 1.0\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const double k = std::sqrt(p / EI), u = k * l / 2.0;
    const double mMitte = f / (2.0 * k) * std::tan(u);
    const double delta = f / (2.0 * p * k) * (std::tan(u) - u);
    const Lastsituation ekII = Lastsituation::ekII(1);
    erwarteRel(std::abs(r->zustand(ekII, Zg::My, 1, 12)), mMitte, 1e-7, "Moment Mitte");
    erwarteRel(std::abs(r->zustand(ekII, Zg::My, 2, 0)), mMitte, 1e-7, "Moment Mitte Stab 2");
    erwarteRel(std::abs(r->zustand(ekII, Zg::W, 1, 12)), delta, 1e-7, "Durchbiegung Mitte");
    // the amplification over first order is close to (1 − 0.2·P/P_E)/(1 − P/P_E)
    const double pE = std::numbers::pi * std::numbers::pi * EI / (l * l);
    const double verstaerkung = std::abs(r->zustand(ekII, Zg::My, 1, 12)) / (f * l / 4.0);
    EXPECT_NEAR(verstaerkung, (1.0 - 0.2 * p / pE) / (1.0 - p / pE), 0.01);
}

// AISC 360-16 Commentary benchmark problems, each column as ONE bar (units
// kip and inch, so EI = 29000 ksi · 484 in⁴ and EA = 29000 · 14.1).
// Case 1: pinned, uniform lateral 0.2 kip/ft, L = 336 in: midspan M and Δ.
// Case 2: cantilever, H = 1 kip at the top, L = 336 in: base M and top Δ.
// Case 1 needs the fixed-end forces of the member load under the axial force.
TEST(ZweiteOrdnung, AiscBenchmarkFaelle) {
    const std::string mat = "MATE:\n1 STAHL1 29000 50 1.2e-05 0.0\nQUER:\n1 1 14.1 4840000 13.8\n";
    const struct {
        int fall;
        double p, m, delta;
    } faelle[] = {{1, 0.0, 235, 0.197},   {1, 150.0, 269, 0.224}, {1, 300.0, 313, 0.261},
                  {1, 450.0, 375, 0.311}, {2, 0.0, 336, 0.901},   {2, 100.0, 469, 1.33},
                  {2, 150.0, 598, 1.75},  {2, 200.0, 848, 2.56}};
    for (const auto& f : faelle) {
        const std::string was = "Fall " + std::to_string(f.fall) + ", P = " + std::to_string(f.p);
        std::string text;
        if (f.fall == 1)
            text = "SYST:\nAISC1 2 1 1 1 2 1 1 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -336.0\n" + mat +
                   "STAB:\n1 1 2 1\nLAFA:\n1 P\n2 w\nSLAS:\n1 1 q 2 0.0166666666666667\nKLAS:\n1 2 2 1 " +
                   std::to_string(f.p) + "\nRBED:\n1 1 1\n2 1 2\n3 2 1\nEWKO:\n1 1.0 1.0\nENDE:\n";
        else
            text = "SYST:\nAISC2 2 1 1 1 2 0 2 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -336.0\n" + mat +
                   "STAB:\n1 1 2 1\nLAFA:\n1 P\n2 H\nKLAS:\n1 2 2 1 " + std::to_string(f.p) +
                   "\n2 2 1 2 1.0\nRBED:\n1 1 1\n2 1 2\n3 1 3\nEWKO:\n1 1.0 1.0\nENDE:\n";
        auto r = rechne(text);
        ASSERT_TRUE(r->ok) << was << (r->m.liste.empty() ? "" : r->m.liste[0].tx1 + r->m.liste[0].tx2);
        const Lastsituation ekII = Lastsituation::ekII(1);
        const int punkt = f.fall == 1 ? 6 : 0;
        erwarteRel(std::abs(r->zustand(ekII, Zg::My, 1, punkt)), f.m, 0.005, was + " Moment");
        erwarteRel(std::abs(r->zustand(ekII, Zg::W, 1, f.fall == 1 ? 6 : 12)), f.delta, 0.005,
                   was + " Verschiebung");
    }
}

// The equivalent loads of a sway (ψ = 200, l = 4 m) and of a bow (ν = 300,
// l = 6 m) for the nominal force −100 kN, and the imperfect axis zgi.
TEST(ZweiteOrdnung, ImperfektionsErsatzlastenUndAchse) {
    auto r =
        rechne("SYST:\nImperf 3 1 1 2 2 0 1 2 4 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 10.0 0.0\n" + kMat +
               "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 Last\n2 Imperfektion\nKLAS:\n1 3 1 1 -10.0\n"
               "IMPF:\n1 1 2 200 0 0.0\n2 2 2 0 300 0.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\n4 3 2\n"
               "EWKO:\n1 1.0 1.0\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Stab2D& s1 = r->stab(1);
    const Stab2D& s2 = r->stab(2);
    EXPECT_NEAR(s1.elv(1, 1), 0.5, 1e-12);
    EXPECT_NEAR(s1.elv(4, 1), -0.5, 1e-12);
    EXPECT_EQ(s1.impe(0, 1), 0.0);
    EXPECT_NEAR(s2.impe(0, 1), 8.0 * 100.0 / (6.0 * 300.0), 1e-12); // 0.444 kN/m
    EXPECT_NEAR(s2.elv(1, 1), -4.0 / 3.0, 1e-12);
    EXPECT_NEAR(s2.elv(4, 1), -4.0 / 3.0, 1e-12);
    // the bow load and the end terms balance
    EXPECT_NEAR(s2.impe(0, 1) * 6.0, -(s2.elv(1, 1) + s2.elv(4, 1)), 1e-12);

    const Imperfektion& schief = r->d->imp[1];
    const Imperfektion& bogen = r->d->imp[2];
    for (int i = 0; i <= 12; ++i) {
        const double x = i / 12.0 * 4.0;
        EXPECT_NEAR(schief.zgi(i, 0), x, 1e-12);
        EXPECT_NEAR(schief.zgi(i, 2), -x / 200.0, 1e-12);
        EXPECT_NEAR(schief.zgi(i, 3), -0.005, 1e-12);
    }
    EXPECT_NEAR(bogen.zgi(6, 2), 0.02, 1e-12);
    EXPECT_NEAR(bogen.zgi(0, 3), 1.0 / 75.0, 1e-12);
    EXPECT_NEAR(bogen.zgi(12, 3), -1.0 / 75.0, 1e-12);
    EXPECT_NEAR(bogen.zgi(3, 4), -8.0 * 0.02 / 36.0, 1e-12);
}

// The equivalent loads follow the bar's axial force: a cantilever with a sway
// imperfection under P behaves like one with the extra tip load P/ψ, and the
// first-order column of the combination belongs to the nominal force (its end
// values are those of pass 0). Imperfection load cases stay out of load
// combinations.
TEST(ZweiteOrdnung, SchiefstellungSkaliertMitNormalkraft) {
    const double l = 4.0, p = 600.0, h = 10.0, psi = 200.0;
    auto r = rechne("SYST:\nSchief 2 1 1 1 3 0 2 1 3 0 1 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 P\n2 H\n3 Imperfektion\nKLAS:\n1 2 2 1 600.0\n2 2 1 2 -10.0\n"
                    "IMPF:\n1 1 3 200 0 0.0 -100\nRBED:\n1 1 1\n2 1 2\n3 1 3\nLAKO:\n1 1.0 1.0 1.0\n"
                    "EWKO:\n1 1.0 1.0 1.0\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    // the sway runs along local z = global +x to −x (w0' = −1/ψ); the wind acts in −x too
    const double hGesamt = h + p / psi;
    const double eps = l * std::sqrt(p / EI);
    const Lastsituation ek = Lastsituation::ek(1), ekII = Lastsituation::ekII(1);
    erwarteRel(std::abs(r->zustand(ekII, Zg::My, 1, 0)), hGesamt * l * std::tan(eps) / eps, 1e-7,
               "Einspannmoment");
    // pass 0 with the nominal 100 kN: first-order moment (h + 100/ψ)·l
    const StablisteII& st = r->e.zweiteOrdnung[0].staebe[1];
    erwarteRel(std::abs(r->zustand(ek, Zg::My, 1, 0)), (h + 100.0 / psi) * l, 1e-9, "Einspannmoment Th. I");
    // the end forces N, Vz, My of the bar
    const Zg kraft[] = {Zg::N, Zg::Vz, Zg::My};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(r->zustand(ek, kraft[k], 1, 12), st.sevI(3 + k), 1e-9)
            << "Endwert Th. I, Größe " << index(kraft[k]);
    // the load combination ignores the imperfection load case
    EXPECT_NEAR(std::abs(r->zustand(Lastsituation::lk(1), Zg::My, 1, 0)), h * l, 1e-9);
}

// Without any axial force the second pass repeats the first: convergence at
// pass 1, H = 0 throughout, and no buckling factor (no NaN either).
TEST(ZweiteOrdnung, OhneNormalkraftKonvergenzImErstenSchritt) {
    auto r = rechne("SYST:\nBalken 2 1 1 1 1 1 0 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\n"
                    "EWKO:\n1 1.5\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const System& sy = r->e.syst;
    EXPECT_EQ(sy.knickergebnis(0).nite, 1);
    EXPECT_EQ(r->e.ergebnis(1).hev(0, 0), 0.0);
    EXPECT_EQ(r->e.ergebnis(1).hev(1, 0), 0.0);
    erwarteRel(r->zustand(Lastsituation::ekII(1), Zg::My, 1, 6), 1.5 * 10.0 * 36.0 / 8.0, 1e-9,
               "Feldmoment Th. II");
    EXPECT_FALSE(sy.knickergebnis(0).knickfaktorGefunden());
    const Knickergebnis& k = sy.knickergebnis(0);
    for (const Determinantenwert& z : k.dm)
        EXPECT_TRUE(std::isfinite(z.det) && std::isfinite(z.verhaeltnis)) << z.lambda;
    // the scan went through: λ = 1 … 99, every determinant that of λ = 1
    ASSERT_EQ(k.dm.size(), 99u);
    EXPECT_EQ(k.dm.back().lambda, 99.0);
    EXPECT_NEAR(k.dm.back().verhaeltnis, 1.0, 1e-12);
    EXPECT_EQ(k.stern.lambda, 0.0);
    EXPECT_EQ(k.knickSchritte(), 0);
    EXPECT_EQ(knicklastenZeilen(r->e),
              "EK 1: lambda* = kein Knickversagen gefunden, Verfeinerungsschritte = 0\n"
              "  Kein Knicklastfaktor unter 99 gefunden; die Suche endet bei 99.\n");
    const std::string& t = r->p.text();
    EXPECT_NE(
        t.find("Ausgabe sämtlicher Systemmatrizen nach der Systemberechnung nach Theorie II. Ordnung mit 1 "
               "Iteration(en) für EK1:  ([i] = Knoten)"),
        std::string::npos);
    EXPECT_EQ(t.find("nan"), std::string::npos);
    EXPECT_EQ(t.find("NAN"), std::string::npos);
}

// Each action combination starts again at H = 0: the second of two
// combinations gives exactly what it gives alone.
TEST(ZweiteOrdnung, ZweiteEinwirkungskombinationBeginntBeiNull) {
    const std::string rahmen = "SYST:\nRahmen 4 1 1 3 2 1 2 0 4 0 0 0 %EK%\nKNOT:\n1 0.0 0.0\n2 0.0 -5.0\n"
                               "3 8.0 -5.0\n4 8.0 0.0\n" +
                               kMat +
                               "STAB:\n1 1 2 1\n2 2 3 1\n3 4 3 1\nLAFA:\n1 Dach\n2 Wind\nSLAS:\n1 2 q 1 "
                               "40.0\nKLAS:\n1 2 1 2 8.0\n2 3 2 1 300.0\nRBED:\n1 1 1\n2 1 2\n3 4 1\n4 4 2\n"
                               "EWKO:\n%ZEILEN%ENDE:\n";
    auto a = rechne(ersetze(ersetze(rahmen, "%EK%", "2"), "%ZEILEN%", "1 1.35 0.0\n2 1.0 1.5\n"));
    auto b = rechne(ersetze(ersetze(rahmen, "%EK%", "1"), "%ZEILEN%", "1 1.0 1.5\n"));
    ASSERT_TRUE(a->ok && b->ok);
    const System &sa = a->e.syst, &sb = b->e.syst;
    EXPECT_GT(sa.knickergebnis(1).nite, 1);
    EXPECT_EQ(sa.knickergebnis(1).nite, sb.knickergebnis(0).nite);
    for (int i = 0; i < sa.anzFreiheitsgrade(); ++i)
        EXPECT_NEAR(sa.aartII(i, 1), sb.aartII(i, 0), 1e-9);
    for (int st = 1; st <= 3; ++st)
        for (int ite = 0; ite <= sa.knickergebnis(1).nite; ++ite)
            EXPECT_NEAR(a->e.ergebnis(st).hev(ite, 1), b->e.ergebnis(st).hev(ite, 0), 1e-9);
    EXPECT_NEAR(sa.knickergebnis(1).knickfaktor(), sb.knickergebnis(0).knickfaktor(), 1e-9);
}

// A frame loaded close to its buckling load does not settle in ten passes (its
// axial forces overshoot from pass to pass): the warning comes once, then the
// relaxed passes settle it, and the results of the settled state are listed.
TEST(ZweiteOrdnung, KeineKonvergenzNachZehnSchritten) {
    const std::string text =
        "SYST:\nRahmen 4 1 1 3 2 1 1 0 4 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -5.0\n3 8.0 -5.0\n"
        "4 8.0 0.0\n" +
        kMat +
        "STAB:\n1 1 2 1\n2 2 3 1\n3 4 3 1\nLAFA:\n1 Dach\n2 Wind\nSLAS:\n1 2 q 1 40.0\n"
        "KLAS:\n1 2 1 2 8.0\nRBED:\n1 1 1\n2 1 2\n3 4 1\n4 4 2\nEWKO:\n1 %F% 1.0\nENDE:\n";
    auto r = rechne(ersetze(text, "%F%", "8.0"));
    ASSERT_TRUE(r->ok) << r->p.text();
    const int nite = r->e.syst.knickergebnis(0).nite;
    EXPECT_GT(nite, 9);
    EXPECT_LT(nite, 50);
    EXPECT_FALSE(r->e.syst.knickergebnis(0).nichtKonvergiert());
    for (int st = 1; st <= 3; ++st)
        EXPECT_NEAR(r->e.ergebnis(st).hev(nite, 0), r->e.ergebnis(st).hev(nite - 1, 0), 1e-5) << st;
    const auto warnungen = r->m.mitArt("Warnung");
    ASSERT_EQ(warnungen.size(), 1u);
    EXPECT_EQ(warnungen[0].tx1,
              "Bei der Einwirkungskombination EK1 ist keine Konvergenz \n bezüglich der H-Kraft "
              "erreicht worden (Anzahl der Iterationen = 10)");
    EXPECT_EQ(warnungen[0].tx2, "Die nachfolgenden Ergebnisse sind kritisch zu beurteilen.");
    EXPECT_NE(
        r->p.text().find("nach Theorie II. Ordnung mit " + std::to_string(nite) + " Iteration(en) für EK1"),
        std::string::npos);
    // close to its buckling load, the frame still has a factor just above 1
    EXPECT_GT(r->e.syst.knickergebnis(0).knickfaktor(), 1.0);
    EXPECT_LT(r->e.syst.knickergebnis(0).knickfaktor(), 1.1);

    // The axial forces go from pass to pass: the last pass was formed with those
    // the pass before handed on (its hev row), and the stiffness it lists is the
    // bars' stiffness under exactly those forces. The rows after the last pass
    // were never written.
    const Eigen::VectorXd& h = r->e.syst.knickergebnis(0).h;
    ASSERT_EQ(h.size(), 3);
    for (int st = 1; st <= 3; ++st) {
        const Stabergebnis& erg = r->e.ergebnis(st);
        EXPECT_EQ(h(st - 1), erg.hev(nite - 1, 0)) << st;
        EXPECT_GT(std::abs(h(st - 1)), 1.0) << st; // every bar carries an axial force
        const Stab2D& stab = r->e.stab(st);
        EXPECT_EQ(r->e.zweiteOrdnung[0].staebe[static_cast<std::size_t>(st)].sm,
                  stab.steifigkeit(h(st - 1), stab.bettX, stab.bettZ, stab.bettPhi))
            << st;
        for (Eigen::Index ite = nite + 1; ite < erg.hev.rows(); ++ite)
            EXPECT_EQ(erg.hev(ite, 0), 0.0) << st << " " << ite;
    }
}

// Both orders solve one equation system: pass 0 of an action combination is
// the first-order state of its factor-weighted load cases, with an inclined
// node (its roller in rotated axes), springs, a prescribed displacement, nodal
// and member loads. A load case with factor 0 contributes nothing, its
// prescribed displacement included: the support then stays where it is.
TEST(ZweiteOrdnung, DurchgangNullIstDieErsteOrdnungDerKombination) {
    const std::string text = "SYST:\nSparren 3 1 1 2 3 5 2 0 5 1 0 0 2\nKNOT:\n1 0.0 0.0\n2 4.0 -3.0 30.0\n"
                             "3 6.0 -3.0\nMATE:\n1 LINELA 1000 2.4 5.0e-06\nQUER:\n1 1 240 3200 20\n"
                             "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 Schnee\n2 Wind\n3 Setzung\n"
                             "SLAS:\n1 1 Z 1 2.0\n2 2 z 1 2.0\n3 1 q 2 0.8\n4 1 n 3 1.0\n5 2 q 2 0.0 0.4\n"
                             "KLAS:\n1 3 1 2 3.0\n2 3 3 3 5.0\n"
                             "RBED:\n1 1 1\n2 1 2\n3 1 3 2000\n4 2 2\n5 3 2 1500\nVBED:\n1 1 2 3 0.01\n"
                             "EWKO:\n1 1.35 1.5 0.0\n2 1.0 0.0 2.0\nENDE:\n";
    auto r = rechne(text);
    ASSERT_TRUE(r->ok) << r->p.text();
    const System& sy = r->e.syst;
    ASSERT_TRUE(sy.bGeneigteKnoten);
    const double f[2][3] = {{1.35, 1.5, 0.0}, {1.0, 0.0, 2.0}};
    const double skala = sy.art.cwiseAbs().maxCoeff();
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("EK " + std::to_string(k + 1));
        for (int i = 0; i < sy.anzFreiheitsgrade(); ++i)
            EXPECT_NEAR(sy.aartI(i, k),
                        f[k][0] * sy.art(i, 0) + f[k][1] * sy.art(i, 1) + f[k][2] * sy.art(i, 2),
                        1e-9 * skala)
                << "DOF " << i;
        const Lastsituation ek = Lastsituation::ek(k + 1);
        for (int st = 1; st <= 2; ++st)
            for (int punkt : {0, 6, 12})
                for (Zg q : {Zg::U, Zg::W, Zg::Phi, Zg::N, Zg::Vz, Zg::My}) {
                    double soll = 0.0;
                    for (int j = 0; j < 3; ++j)
                        soll += f[k][j] * r->zustand(Lastsituation::lf(j + 1), q, st, punkt);
                    EXPECT_NEAR(r->zustand(ek, q, st, punkt), soll, 1e-8 * std::max(1.0, std::abs(soll)))
                        << "Stab " << st << ", Punkt " << punkt << ", Größe " << index(q);
                }
    }
    // the support of node 1 settles by 2 · 0.01 m in EK 2 and stays in EK 1
    const Knotenverschiebung v1 = knotenverschiebung(r->e, *r->d, 1, spalte(sy, Lastsituation::ek(1))),
                             v2 = knotenverschiebung(r->e, *r->d, 1, spalte(sy, Lastsituation::ek(2)));
    EXPECT_NEAR(v1.w, 0.0, 1e-12);
    EXPECT_NEAR(v2.w, 2.0 * 0.01, 1e-12);
    EXPECT_EQ(r->vvt(1, 2, 2), 0.01); // LF 3 alone: the prescribed value
}

// A bow makes a transverse line load along the bar, which the distributions
// integrate: each column of the combination must end in the end forces of its
// own pass (the first-order one with the loads of pass 0, the nominal force).
// The bar carries imperfection records in two load cases with different
// nominal forces; in pass 0 each keeps its own (ratio 1), so the reactions of
// pass 0 are the factor-weighted first-order ones.
TEST(ZweiteOrdnung, VorkruemmungVerlaeufeTreffenEndwerte) {
    auto r = rechne("SYST:\nBogen 2 1 1 1 4 0 2 2 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -5.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 P\n2 H\n3 Bogen\n4 Schief\nKLAS:\n1 2 2 1 500.0\n2 2 1 2 5.0\n"
                    "IMPF:\n1 1 3 0 250 0.0 -100\n2 1 4 300 0 0.0 -250\nRBED:\n1 1 1\n2 1 2\n3 1 3\n"
                    "EWKO:\n1 1.0 1.0 1.0 1.0\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const System& sy = r->e.syst;
    const StablisteII& st = r->e.zweiteOrdnung[0].staebe[1];
    const Lastsituation ek = Lastsituation::ek(1), ekII = Lastsituation::ekII(1);
    // the end values w, φ (end displacements 4, 5) and N, Vz, My (end forces 3 … 5)
    const struct {
        Zg q;
        bool weg;
        int k;
    } enden[] = {
        {Zg::W, true, 4}, {Zg::Phi, true, 5}, {Zg::N, false, 3}, {Zg::Vz, false, 4}, {Zg::My, false, 5}};
    for (const auto& e : enden) {
        const double sollI = e.weg ? st.vvI(e.k) : st.sevI(e.k);
        const double sollII = e.weg ? st.vv(e.k) : st.sev(e.k);
        EXPECT_NEAR(r->zustand(ek, e.q, 1, 12), sollI, 1e-7 * std::max(1.0, std::abs(sollI)))
            << "Th. I, Größe " << index(e.q);
        EXPECT_NEAR(r->zustand(ekII, e.q, 1, 12), sollII, 1e-7 * std::max(1.0, std::abs(sollII)))
            << "Th. II, Größe " << index(e.q);
    }
    // the bow load of pass 0 is that of the nominal force: q* = 8·100/(5·250)
    EXPECT_NEAR(r->zustand(ek, Zg::Vz, 1, 0) - r->zustand(ek, Zg::Vz, 1, 12), 8.0 * 100.0 / 250.0, 1e-9);
    // and in the last pass that of the axial force 500 kN
    EXPECT_NEAR(r->zustand(ekII, Zg::Vz, 1, 0) - r->zustand(ekII, Zg::Vz, 1, 12), 8.0 * 500.0 / 250.0, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sy.aartI(i, 0), sy.art(i, 0) + sy.art(i, 1) + sy.art(i, 2) + sy.art(i, 3), 1e-9) << i;
}
