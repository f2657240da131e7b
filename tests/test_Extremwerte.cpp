// SPDX-License-Identifier: GPL-3.0-or-later
// The extremes of the state along a bar on the exact solution, checked against
// closed-form beam results worked out by hand: where the field moment is
// largest (Vz = 0) and how large it is, the largest deflection, and a bar under
// compression by second-order theory.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "analysis/Extremwerte.h"
#include "graphics/Anzeige.h"
#include "graphics/Zeichnungen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// E = 21000 kN/cm², I = 10000 cm⁴: EI = 21000 kNm²; A = 100 cm², h = 30 cm; no self weight.
constexpr double EI = 21000.0;
const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

// One horizontal bar 0 → l with the supports given (RBED lines), one load case.
std::string balken(double l, const std::string& last, const std::string& lager, int nLager) {
    return "SYST:\nBalken 2 1 1 1 1 1 0 0 " + std::to_string(nLager) + " 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 " +
           std::to_string(l) + " 0.0\n" + kMat + "STAB:\n1 1 2 1\nLAFA:\n1 Last\nSLAS:\n1 1 " + last +
           "\nRBED:\n" + lager + "ENDE:\n";
}
const std::string kGelenkig = "1 1 1\n2 1 2\n3 2 2\n";                   // pinned – roller
const std::string kEingespanntGelenkig = "1 1 1\n2 1 2\n3 1 3\n4 2 2\n"; // fixed at node 1 – roller

struct Fall {
    const char* was;
    std::string text;
    int stab;
    Zg q;
    bool maximum;   // the largest (else the smallest) value
    double x, wert; // the closed form
    bool imFeld;
};

// Simply supported, trapezoidal load qa → qb: R_A = l(2qa + qb)/6, Vz = 0 where
// R_A − qa·x − (qb − qa)x²/(2l) = 0, M = R_A·x − qa·x²/2 − (qb − qa)x³/(6l).
Fall trapez() {
    const double l = 6.0, qa = 10.0, qb = 20.0;
    const double ra = l * (2.0 * qa + qb) / 6.0, c = (qb - qa) / (2.0 * l);
    const double x = (-qa + std::sqrt(qa * qa + 4.0 * c * ra)) / (2.0 * c);
    const double m = ra * x - qa * x * x / 2.0 - (qb - qa) * x * x * x / (6.0 * l);
    return {"Trapezlast, Feldmoment bei Vz = 0",
            balken(l, "q 1 10.0 20.0", kGelenkig, 3),
            1,
            Zg::My,
            true,
            x,
            m,
            true};
}

} // namespace

TEST(Extremwerte, GeschlosseneLoesungenDerBalkentheorie) {
    const double q = 10.0;
    // propped cantilever l = 8: M = −ql²/8 at the clamp, 9ql²/128 at 5l/8 from it;
    // w = qx²(3l² − 5lx + 2x²)/(48 EI), largest (39 + 55√33)·ql⁴/(65536·EI) at
    // x = (15 − √33)/16·l
    const double l2 = 8.0;
    const Fall faelle[] = {
        {"Einfeldträger: ql²/8 bei l/2", balken(10.0, "q 1 10.0", kGelenkig, 3), 1, Zg::My, true, 5.0,
         q * 100.0 / 8.0, true},
        {"Einfeldträger: 5ql⁴/(384 EI) bei l/2", balken(10.0, "q 1 10.0", kGelenkig, 3), 1, Zg::W, true, 5.0,
         5.0 * q * 1e4 / (384.0 * EI), true},
        {"Einfeldträger: Vz am Auflager (kein Feldwert)", balken(10.0, "q 1 10.0", kGelenkig, 3), 1, Zg::Vz,
         true, 0.0, q * 10.0 / 2.0, false},
        {"Einseitig eingespannt: 9ql²/128 bei 5l/8", balken(l2, "q 1 10.0", kEingespanntGelenkig, 4), 1,
         Zg::My, true, 5.0 * l2 / 8.0, 9.0 * q * l2 * l2 / 128.0, true},
        {"Einseitig eingespannt: −ql²/8 an der Einspannung", balken(l2, "q 1 10.0", kEingespanntGelenkig, 4),
         1, Zg::My, false, 0.0, -q * l2 * l2 / 8.0, false},
        {"Einseitig eingespannt: größte Durchbiegung", balken(l2, "q 1 10.0", kEingespanntGelenkig, 4), 1,
         Zg::W, true, (15.0 - std::sqrt(33.0)) / 16.0 * l2,
         (39.0 + 55.0 * std::sqrt(33.0)) * q * std::pow(l2, 4) / (65536.0 * EI), true},
        trapez(),
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto r = rechne(f.text);
        ASSERT_TRUE(r->ok) << r->p.text();
        const Zg qs[] = {f.q};
        const auto ex = stabextreme(r->e, *r->d, f.stab, 0, qs, 1e-9);
        ASSERT_TRUE(ex);
        const Extremwerte& e = ex->front();
        const Extremstelle& s = f.maximum ? e.max : e.min;
        EXPECT_NEAR(s.wert, f.wert, 1e-9 * std::abs(f.wert) + 1e-12);
        EXPECT_NEAR(s.x, f.x, 1e-6);
        EXPECT_EQ(f.maximum ? e.maxImFeld : e.minImFeld, f.imFeld);
    }
}

// Two-span beams, solved by the three-moment equation. Two equal spans l under
// q, pinned at both ends: support moment −ql²/8, in each span 9ql²/128 at 3l/8
// from the end support; with q on span 1 only the support moment is −ql²/16,
// R_A = 7ql/16 and the span moment 49ql²/512 at 7l/16. Clamped at the left end
// (an imaginary span of length 0): 2M_A + M_B = −ql²/4 and M_A + 4M_B = −ql²/2
// give M_A = −ql²/14, M_B = −3ql²/28, V_A = 13ql/28 and the span moment
// 57ql²/1568 at 13l/28 — for q = 3 kN/m and l = 6 m 3.926 kNm at 2.786 m, where
// the 13 points give only 3.857 kNm (at l/2).
TEST(Extremwerte, ZweifeldtraegerFeldmomente) {
    const auto text = [&](double l, const std::string& lasten, int nLasten, bool eingespannt) {
        return "SYST:\nZweifeld 3 1 1 2 1 " + std::to_string(nLasten) + " 0 0 " + (eingespannt ? "5" : "4") +
               " 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 " + std::to_string(l) + " 0.0\n3 " + std::to_string(2.0 * l) +
               " 0.0\n" + kMat + "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 Last\nSLAS:\n" + lasten +
               "RBED:\n1 1 1\n2 1 2\n3 2 2\n4 3 2\n" + (eingespannt ? "5 1 3\n" : "") + "ENDE:\n";
    };
    const Zg my[] = {Zg::My};
    {
        const double l = 7.0, q = 12.0;
        auto r = rechne(text(l, "1 1 q 1 12.0\n2 2 q 1 12.0\n", 2, false));
        ASSERT_TRUE(r->ok) << r->p.text();
        const auto e1 = stabextreme(r->e, *r->d, 1, 0, my, 1e-9),
                   e2 = stabextreme(r->e, *r->d, 2, 0, my, 1e-9);
        ASSERT_TRUE(e1 && e2);
        EXPECT_NEAR(e1->front().max.wert, 9.0 * q * l * l / 128.0, 1e-9);
        EXPECT_NEAR(e1->front().max.x, 3.0 * l / 8.0, 1e-6);
        EXPECT_NEAR(e1->front().min.wert, -q * l * l / 8.0, 1e-9);
        EXPECT_NEAR(e1->front().min.x, l, 1e-9);
        EXPECT_NEAR(e2->front().max.wert, 9.0 * q * l * l / 128.0, 1e-9);
        EXPECT_NEAR(e2->front().max.x, 5.0 * l / 8.0, 1e-6);
    }
    {
        const double l = 7.0, q = 12.0;
        auto r = rechne(text(l, "1 1 q 1 12.0\n", 1, false));
        ASSERT_TRUE(r->ok) << r->p.text();
        const auto e1 = stabextreme(r->e, *r->d, 1, 0, my, 1e-9);
        ASSERT_TRUE(e1);
        EXPECT_NEAR(e1->front().max.wert, 49.0 * q * l * l / 512.0, 1e-9);
        EXPECT_NEAR(e1->front().max.x, 7.0 * l / 16.0, 1e-6);
        EXPECT_TRUE(e1->front().maxImFeld);
    }
    {
        const double l = 6.0, q = 3.0;
        auto r = rechne(text(l, "1 1 q 1 3.0\n2 2 q 1 3.0\n", 2, true));
        ASSERT_TRUE(r->ok) << r->p.text();
        const auto e1 = stabextreme(r->e, *r->d, 1, 0, my, 1e-9);
        ASSERT_TRUE(e1);
        EXPECT_NEAR(e1->front().max.wert, 57.0 * q * l * l / 1568.0, 1e-9);
        EXPECT_NEAR(e1->front().max.wert, 3.926, 5e-4);
        EXPECT_NEAR(e1->front().max.x, 13.0 * l / 28.0, 1e-6);
        EXPECT_NEAR(e1->front().min.wert, -3.0 * q * l * l / 28.0, 1e-9);
        EXPECT_NEAR(e1->front().min.x, l, 1e-9);
        EXPECT_NEAR(r->zustand(Lastsituation::lf(1), Zg::My, 1, 0), -q * l * l / 14.0, 1e-9);
        EXPECT_NEAR(r->zustand(Lastsituation::lf(1), Zg::My, 1, 6), 3.857, 5e-4);
    }
}

// Beispiel 15, load case 1 (g = 10 kN/m over 5 + 5 m and a 2 m cantilever): the
// support moments −20 (cantilever) and, by the three-moment equation,
// M₂ = (−ql²/2 + 20)/4 = −26.25 kNm; span 1 R₁ = 19.75 kN, max 19.75²/20 = 19.503 kNm
// at 1.975 m; span 2 Vz = 26.25 kN at its start, max 8.203 kNm at 2.625 m.
TEST(Extremwerte, Beispiel15FeldmomenteLastfall1) {
    auto r = rechne(leseDatei(std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel15.txt"));
    ASSERT_TRUE(r->ok) << r->p.text();
    const Zg my[] = {Zg::My};
    const auto e1 = stabextreme(r->e, *r->d, 1, 0, my, 1e-9), e2 = stabextreme(r->e, *r->d, 2, 0, my, 1e-9);
    ASSERT_TRUE(e1 && e2);
    EXPECT_NEAR(e1->front().max.wert, 19.75 * 19.75 / 20.0, 1e-9);
    EXPECT_NEAR(e1->front().max.x, 1.975, 1e-6);
    EXPECT_NEAR(e2->front().max.wert, -26.25 + 26.25 * 2.625 - 5.0 * 2.625 * 2.625, 1e-9);
    EXPECT_NEAR(e2->front().max.x, 2.625, 1e-6);
    // what the 13 points alone would give: 19.444 at 25/12 m and 8.125 at 2.5 m
    EXPECT_GT(e1->front().max.wert - r->zustand(Lastsituation::lf(1), Zg::My, 1, 5), 0.05);
}

// A pinned bar under the compression P and an end moment M₀ at x = l, second
// order: M'' + k²M = 0 gives M(x) = M₀·sin(kx)/sin(kl), k = √(P/EI). For
// ε = kl = 2 > π/2 the largest moment M₀/sin ε lies inside, at x = πl/(2ε).
// Under tension the same moment is M₀·sinh(kx)/sinh(kl), largest at the end.
TEST(Extremwerte, DruckstabNachTheorieZweiterOrdnung) {
    const double l = 10.0, eps = 2.0, m0 = 10.0;
    const double p = eps * eps * EI / (l * l); // 840 kN
    const auto text = [&](double kraft) {
        return "SYST:\nDruckstab 2 1 1 1 2 0 2 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 10.0 0.0\n" + kMat +
               "STAB:\n1 1 2 1\nLAFA:\n1 Moment\n2 Normalkraft\nKLAS:\n1 2 3 1 10.0\n2 2 1 2 " +
               std::to_string(kraft) + "\nRBED:\n1 1 1\n2 1 2\n3 2 2\nEWKO:\n1 1.0 1.0\nENDE:\n";
    };
    const Zg my[] = {Zg::My};
    {
        auto r = rechne(text(-p));
        ASSERT_TRUE(r->ok) << r->p.text();
        const int ekII = spalte(r->d->syst, Lastsituation::ekII(1));
        const auto e = stabextreme(r->e, *r->d, 1, ekII, my, 1e-9);
        ASSERT_TRUE(e);
        const double mEnde = r->zustand(Lastsituation::ekII(1), Zg::My, 1, 12);
        ASSERT_NEAR(std::abs(mEnde), m0, 1e-9);
        const Extremstelle& s = mEnde > 0.0 ? e->front().max : e->front().min;
        EXPECT_NEAR(s.wert, mEnde / std::sin(eps), 1e-6);
        EXPECT_NEAR(s.x, std::numbers::pi * l / (2.0 * eps), 1e-5);
        EXPECT_TRUE(mEnde > 0.0 ? e->front().maxImFeld : e->front().minImFeld);
        // the first-order column of the same combination: linear, largest at the end
        const auto e1 = stabextreme(r->e, *r->d, 1, ekII - 1, my, 1e-9);
        ASSERT_TRUE(e1);
        EXPECT_FALSE(e1->front().maxImFeld || e1->front().minImFeld);
    }
    {
        auto r = rechne(text(p));
        ASSERT_TRUE(r->ok) << r->p.text();
        const auto e = stabextreme(r->e, *r->d, 1, spalte(r->d->syst, Lastsituation::ekII(1)), my, 1e-9);
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->front().maxImFeld || e->front().minImFeld);
    }
}

// The search itself on functions given in closed form: a constant counts at
// its first place, an extreme right beside an end is found inside, and of a
// wave with many periods the largest crest is the one found.
TEST(Extremwerte, SucheAufGeschlossenenFunktionen) {
    const Extremwerte k = sucheExtremwerte([](double) { return 3.0; }, 2.0, 24);
    EXPECT_EQ(k.max.x, 0.0);
    EXPECT_EQ(k.min.x, 0.0);
    EXPECT_TRUE(k.konstant(0.0));
    EXPECT_FALSE(k.maxImFeld || k.minImFeld);

    // the top of a parabola 1e-3 from the start, between the first two samples
    const Extremwerte r = sucheExtremwerte([](double x) { return -(x - 1e-3) * (x - 1e-3); }, 1.0, 12, 1e-12);
    EXPECT_NEAR(r.max.x, 1e-3, 1e-8);
    EXPECT_TRUE(r.maxImFeld);
    EXPECT_EQ(r.min.x, 1.0);

    // a rising wave: of its crests the last one is the largest
    const auto welle = [](double x) { return std::sin(5.0 * x) + 0.01 * x; };
    const Extremwerte w = sucheExtremwerte(welle, 10.0, 240, 1e-9);
    double bestX = 0.0, best = -1e9;
    for (int i = 0; i <= 1000000; ++i) {
        const double x = 10.0 * i / 1e6;
        if (welle(x) > best) best = welle(x), bestX = x;
    }
    EXPECT_NEAR(w.max.x, bestX, 1e-4);
    EXPECT_NEAR(w.max.wert, best, 1e-9);
}

// The drawings label the field extremes found here, with their place: in
// Beispiel 15, LF 1, 19.503 kNm at 1.975 m and 8.203 kNm at 2.625 m where the
// 13 points give 19.444 and 8.125; the bar-end labels stay.
TEST(Extremwerte, BeschriftungenDerZeichnungen) {
    auto r = rechne(leseDatei(std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel15.txt"));
    ASSERT_TRUE(r->ok);
    const auto texte = [&](const char* code, int stab) {
        Anzeige a;
        a.auswahl = code;
        a.last = Lastsituation::lf(1);
        a.kg = 2; // My
        a.stab = stab - 1;
        const Zeichnung z = zeichneAuswahl(code, r->d.get(), &r->e, a);
        std::vector<std::string> t;
        if (z.szene)
            for (const Beschriftung& b : z.szene->alle<Beschriftung>())
                t.push_back(b.text);
        return t;
    };
    const auto enthaelt = [](const std::vector<std::string>& v, const std::string& t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    const auto gs = texte("SGS", 1);
    EXPECT_TRUE(enthaelt(gs, " 19.503 (x = 1.975 m)"));
    EXPECT_TRUE(enthaelt(gs, " 8.203 (x = 2.625 m)"));
    EXPECT_FALSE(enthaelt(gs, " 19.444"));
    EXPECT_TRUE(enthaelt(gs, " -26.250")); // the support moment at a bar end
    const auto es = texte("SES", 1);
    EXPECT_TRUE(enthaelt(es, " 1.950E+01 (x = 1.975 m)"));
    // the labels of every second point stay: point 4 (1.667 m), 19.03 kNm; point 5 has none
    EXPECT_TRUE(enthaelt(es, " 1.903E+01"));
    EXPECT_FALSE(enthaelt(es, " 1.944E+01"));
}
