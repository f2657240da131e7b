// SPDX-License-Identifier: GPL-3.0-or-later
// Point loads inside a bar (member-load kinds P, N, M with their distance a):
// fixed-end forces, distributions with the jump at a and the second-order
// beam-column against closed forms; the reader's checks of a.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "analysis/Extremwerte.h"
#include "analysis/Gleichgewicht.h"
#include "analysis/Zustand.h"
#include "input/Lastsituation.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double kL = 6.0;
// E = 21000 kN/cm², I = 8356 cm⁴: EI = 17547.6 kNm²
constexpr double kEI = 21000.0 * 8356.0 / 10000.0;

// One horizontal bar 1 → 2 of length l: the SLAS lines, the RBED lines and,
// optionally, one nodal load line and one action combination with factor 1.
std::string einStab(const std::string& slas, int anzSlas, const std::string& rbed, int anzRbed,
                    const std::string& klas = "", double l = kL, bool ewko = false,
                    const std::string& stab = "1 1 2 1") {
    const int anzKlas = klas.empty() ? 0 : 1;
    std::ostringstream t;
    t << "Einzellasttest\nSYST:\nTraeger 2 1 1 1 1 " << anzSlas << ' ' << anzKlas << " 0 " << anzRbed
      << " 0 0 0 " << (ewko ? 1 : 0) << "\nKNOT:\n1 0.0 0.0\n2 " << l
      << " 0.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 53.8 8356 30\nSTAB:\n"
      << stab << "\nLAFA:\n1 Last\n";
    if (anzSlas > 0) t << "SLAS:\n" << slas;
    if (anzKlas > 0) t << "KLAS:\n" << klas;
    t << "RBED:\n" << rbed;
    if (ewko) t << "EWKO:\n1 1.0\n";
    t << "ENDE:\n";
    return t.str();
}

const std::string kGelenkig = "1 1 1\n2 1 2\n3 2 2\n";                         // u, w at 1; w at 2
const std::string kEingespannt = "1 1 1\n2 1 2\n3 1 3\n4 2 1\n5 2 2\n6 2 3\n"; // all held

double wert(const Zustandswerte& w, Zg q) {
    return w[static_cast<std::size_t>(index(q))];
}

} // namespace

// First order: the classic closed forms, on the 13 points, between them and on
// both sides of the load point.
TEST(Punktlast, ErsteOrdnungGegenGeschlosseneFormen) {
    struct Fall {
        const char* name;
        std::string slas;
        std::string rbed;
        int anzRbed;
        double a;
        Zg q;
        double vorA, nachA;  // the quantity just before and after a
        double anfang, ende; // at x = 0 and x = l
    };
    const double P = 10.0, M0 = 12.0, F = 20.0;
    const auto ab = [](double a) { return kL - a; };
    std::vector<Fall> faelle;
    for (const double a : {2.0, 3.0, 0.5, 5.75}) {
        const double b = ab(a);
        // simply supported: M(a) = P·a·b/l, V = P·b/l before a, −P·a/l after it
        faelle.push_back({"gelenkig P, M", "1 1 P 1 10.0 " + std::to_string(a) + "\n", kGelenkig, 3, a,
                          Zg::My, P * a * b / kL, P * a * b / kL, 0.0, 0.0});
        faelle.push_back({"gelenkig P, V", "1 1 P 1 10.0 " + std::to_string(a) + "\n", kGelenkig, 3, a,
                          Zg::Vz, P * b / kL, -P * a / kL, P * b / kL, -P * a / kL});
        // both ends clamped: end moments −P·a·b²/l² and −P·a²·b/l²
        const double mA = -P * a * b * b / (kL * kL), mB = -P * a * a * b / (kL * kL);
        const double vA = P * b * b * (3.0 * a + b) / (kL * kL * kL);
        faelle.push_back({"eingespannt P, M", "1 1 P 1 10.0 " + std::to_string(a) + "\n", kEingespannt, 6, a,
                          Zg::My, mA + vA * a, mA + vA * a, mA, mB});
        // point moment (sense of φ), simply supported: M jumps by −M0 at a
        faelle.push_back({"gelenkig M", "1 1 M 1 12.0 " + std::to_string(a) + "\n", kGelenkig, 3, a, Zg::My,
                          M0 * a / kL, -M0 * b / kL, 0.0, 0.0});
        // point moment, clamped: M(0) = M0·b·(b − 2a)/l², M(l) = M0·a·(2b − a)/l²,
        // V = 6·M0·a·b/l³ (force method)
        const double m0 = M0 * b * (b - 2.0 * a) / (kL * kL), v0 = 6.0 * M0 * a * b / (kL * kL * kL);
        faelle.push_back({"eingespannt M", "1 1 M 1 12.0 " + std::to_string(a) + "\n", kEingespannt, 6, a,
                          Zg::My, m0 + v0 * a, m0 + v0 * a - M0, m0, M0 * a * (2.0 * b - a) / (kL * kL)});
        // axial point force, both ends held along the axis: N = F·b/l, then −F·a/l
        faelle.push_back({"eingespannt N", "1 1 N 1 20.0 " + std::to_string(a) + "\n", kEingespannt, 6, a,
                          Zg::N, F * b / kL, -F * a / kL, F * b / kL, -F * a / kL});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + ", a = " + std::to_string(f.a));
        const auto r = rechne(einStab(f.slas, 1, f.rbed, f.anzRbed));
        ASSERT_TRUE(r->ok);
        const auto v = Stabverlauf::aus(r->e, *r->d, 1, 0);
        ASSERT_TRUE(v.has_value());
        const double tol = 1e-9 * 60.0;
        EXPECT_NEAR(wert(v->an(f.a, -1), f.q), f.vorA, tol);
        EXPECT_NEAR(wert(v->an(f.a, 1), f.q), f.nachA, tol);
        EXPECT_NEAR(r->zustand(Lastsituation::lf(1), f.q, 1, 0), f.anfang, tol);
        EXPECT_NEAR(r->zustand(Lastsituation::lf(1), f.q, 1, 12), f.ende, tol);
        // the 13 points: linear between the ends and a, from either side
        for (int i = 1; i < 12; ++i) {
            const double x = i * kL / 12.0;
            if (std::abs(x - f.a) < 1e-12) continue;
            const double soll = x < f.a ? f.anfang + (f.vorA - f.anfang) * x / f.a
                                        : f.nachA + (f.ende - f.nachA) * (x - f.a) / (kL - f.a);
            EXPECT_NEAR(r->zustand(Lastsituation::lf(1), f.q, 1, i), soll, tol) << "Punkt " << i;
            EXPECT_NEAR(wert(v->an(x + 0.01), f.q),
                        x + 0.01 < f.a ? f.anfang + (f.vorA - f.anfang) * (x + 0.01) / f.a
                                       : f.nachA + (f.ende - f.nachA) * (x + 0.01 - f.a) / (kL - f.a),
                        tol);
        }
    }
}

// The fixed-end forces of the element (lv) are those of the textbook, for a
// load point anywhere across the bar, up to very near its ends.
TEST(Punktlast, FesteinspannkraefteUeberDenStab) {
    const double P = 10.0;
    for (const double a : {1e-10, 1e-6, 0.3, 2.0, 3.0, 4.5, kL - 1e-6, kL - 1e-10}) {
        SCOPED_TRACE(a);
        const double b = kL - a;
        std::ostringstream z;
        z.precision(17);
        z << "1 1 P 1 10.0 " << a << "\n";
        const auto r = rechne(einStab(z.str(), 1, kEingespannt, 6));
        ASSERT_TRUE(r->ok);
        const Eigen::MatrixXd& lv = r->stab(1).lv;
        EXPECT_NEAR(lv(1, 0), -P * b * b * (3.0 * a + b) / (kL * kL * kL), 1e-9);
        EXPECT_NEAR(lv(2, 0), P * a * b * b / (kL * kL), 1e-9);
        EXPECT_NEAR(lv(4, 0), -P * a * a * (a + 3.0 * b) / (kL * kL * kL), 1e-9);
        EXPECT_NEAR(lv(5, 0), -P * a * a * b / (kL * kL), 1e-9);
        EXPECT_NEAR(lv(0, 0), 0.0, 1e-12);
        // the supports take the whole load
        EXPECT_NEAR(r->art(1, 2, 0) + r->art(2, 2, 0), -P, 1e-9);
    }
}

// Second order: a simply supported beam-column under the axial force of a
// nodal load at its end and a point load P at a. M(x ≤ a) = P·sin(k·b)·sin(k·x)
// / (k·sin(k·l)) in compression, with sinh in tension, k = √(|H|/EI).
TEST(Punktlast, DruckstabUndZugstabZweiterOrdnung) {
    const double P = 10.0, a = 2.0, b = kL - a;
    for (const double h : {-2000.0, -4000.0, 2000.0, 8000.0}) {
        SCOPED_TRACE(h);
        std::ostringstream k;
        k << "1 2 1 1 " << h << "\n";
        const auto r = rechne(einStab("1 1 P 1 10.0 2.0\n", 1, kGelenkig, 3, k.str(), kL, true));
        ASSERT_TRUE(r->ok);
        const double kk = std::sqrt(std::abs(h) / kEI);
        const auto m = [&](double x) {
            const double xs = x <= a ? x : kL - x, gegen = x <= a ? b : a;
            return h < 0.0 ? P * std::sin(kk * gegen) * std::sin(kk * xs) / (kk * std::sin(kk * kL))
                           : P * std::sinh(kk * gegen) * std::sinh(kk * xs) / (kk * std::sinh(kk * kL));
        };
        const int c = spalte(r->d->syst, Lastsituation::ekII(1));
        const auto v = Stabverlauf::aus(r->e, *r->d, 1, c);
        ASSERT_TRUE(v.has_value());
        for (const double x : {0.7, 2.0, 3.1, 5.5}) {
            const double tol = 1e-7 * std::abs(m(a));
            EXPECT_NEAR(wert(v->an(x), Zg::My), m(x), tol) << "x = " << x;
        }
        for (int i = 0; i <= 12; ++i)
            EXPECT_NEAR(r->zustand(Lastsituation::ekII(1), Zg::My, 1, i), m(i * kL / 12.0), 1e-7 * m(a));
        // the first-order state of the combination stays P·a·b/l
        EXPECT_NEAR(r->zustand(Lastsituation::ek(1), Zg::My, 1, 4), P * a * b / kL, 1e-9);
        // The extreme of M stands at the load point; near the buckling load the
        // sine of the longer part peaks beyond it, at k·(l − x) = π/2.
        double xMax = a;
        if (h < 0.0 && kL - std::numbers::pi / (2.0 * kk) > a) xMax = kL - std::numbers::pi / (2.0 * kk);
        const Zg q[] = {Zg::My};
        const auto ex = stabextreme(r->e, *r->d, 1, c, q);
        ASSERT_TRUE(ex.has_value());
        EXPECT_NEAR((*ex)[0].max.x, xMax, xMax == a ? 1e-12 : 1e-6);
        EXPECT_NEAR((*ex)[0].max.wert, m(xMax), 1e-7 * m(xMax));
    }
}

// A bedded bar and a bar under compression with a point load equal the same
// bar split at the load point by hand, with a node that carries the load.
TEST(Punktlast, GleichDemGeteiltenStab) {
    struct Fall {
        const char* name;
        std::string ganz, teil12, teil3; // extra fields of the bar, of split bars 1, 2 and of bar 3
        std::string druck;               // axial force on the end node (second order), or none
    };
    // (the axial point load is left out under compression: the second order of
    // a bar takes its mean axial force, the split bars each their own)
    const std::vector<Fall> faelle = {
        {"gebettet", " 000000 5000 20000 300", " 000000 5000 20000 300", " 000000 5000 20000 300", ""},
        {"Druck", "", "", "", "-3000.0"},
        {"Gelenk am Ende", " 000001", "", " 000001", ""},
        // (without axial bedding: one with it varies the axial force along the bar)
        {"gebettet unter Druck", " 000000 0 20000 300", " 000000 0 20000 300", " 000000 0 20000 300",
         "-3000.0"},
        {"Druck, Gelenk am Ende", " 000001", "", " 000001", "-2000.0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const bool ewko = !f.druck.empty();
        const std::string klas1 = ewko ? "1 2 1 1 " + f.druck + "\n" : "";
        const std::string laengs = ewko ? "0.0" : "7.0";
        const std::string ganz =
            einStab("1 1 P 1 10.0 2.5\n2 1 M 1 4.0 2.5\n3 1 N 1 " + laengs + " 4.0\n", 3,
                    "1 1 1\n2 1 2\n3 1 3\n4 2 2\n", 4, klas1, kL, ewko, "1 1 2 1" + f.ganz);
        // split by hand: nodes 1, 3 (x = 2.5), 4 (x = 4.0), 2 (x = 6) with the loads on 3 and 4
        std::ostringstream t;
        t << "Geteilt\nSYST:\nTraeger 4 1 1 3 1 0 " << (ewko ? 4 : 3) << " 0 4 0 0 0 " << (ewko ? 1 : 0)
          << "\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n3 2.5 0.0\n4 4.0 0.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05\n"
          << "QUER:\n1 1 53.8 8356 30\nSTAB:\n1 1 3 1" << f.teil12 << "\n2 3 4 1" << f.teil12 << "\n3 4 2 1"
          << f.teil3 << "\nLAFA:\n1 Last\nKLAS:\n1 3 2 1 10.0\n2 3 3 1 4.0\n3 4 1 1 " << laengs << "\n";
        if (ewko) t << "4 2 1 1 " << f.druck << "\n";
        t << "RBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 2\n";
        if (ewko) t << "EWKO:\n1 1.0\n";
        t << "ENDE:\n";
        const auto r1 = rechne(ganz);
        const auto r2 = rechne(t.str());
        ASSERT_TRUE(r1->ok);
        ASSERT_TRUE(r2->ok);
        const Lastsituation ls = ewko ? Lastsituation::ekII(1) : Lastsituation::lf(1);
        const int c1 = spalte(r1->d->syst, ls), c2 = spalte(r2->d->syst, ls);
        const auto v1 = Stabverlauf::aus(r1->e, *r1->d, 1, c1);
        ASSERT_TRUE(v1.has_value());
        for (const double x : {0.0, 1.0, 2.5, 3.0, 4.0, 5.2, 6.0}) {
            const int st = x < 2.5 ? 1 : x < 4.0 ? 2 : 3;
            const double x0 = st == 1 ? 0.0 : st == 2 ? 2.5 : 4.0;
            const auto v2 = Stabverlauf::aus(r2->e, *r2->d, st, c2);
            ASSERT_TRUE(v2.has_value());
            const Zustandswerte w1 = v1->an(x, 1), w2 = v2->an(x - x0);
            for (const Zg q : {Zg::U, Zg::W, Zg::Phi, Zg::N, Zg::Vz, Zg::My}) {
                const double sk = std::max(1e-3, std::abs(wert(w2, q)));
                EXPECT_NEAR(wert(w1, q), wert(w2, q), 1e-7 * sk) << "x = " << x << ", Größe " << index(q);
            }
        }
        // the support reactions are the same, and the loads, reactions and
        // bedding forces of the whole bar balance
        for (int kn : {1, 2})
            for (int art = 1; art <= 3; ++art)
                EXPECT_NEAR(r1->art(kn, art, 0), r2->art(kn, art, 0), 1e-7 * 10.0);
        const Gleichgewicht g = berechneGleichgewicht(*r1->d, r1->e).at(0);
        EXPECT_NEAR(g.lasten.fz, 10.0, 1e-12); // P acts downwards (+z)
        EXPECT_NEAR(g.lasten.fx + g.reaktionen.fx + g.bettung.fx, 0.0, 1e-9 * g.kraftskala);
        EXPECT_NEAR(g.lasten.fz + g.reaktionen.fz + g.bettung.fz, 0.0, 1e-9 * g.kraftskala);
        EXPECT_NEAR(g.lasten.my + g.reaktionen.my + g.bettung.my, 0.0, 1e-9 * g.momentskala);
    }
}

// Combinations carry the point loads of their load cases with the factors;
// influence lines know nothing of them.
TEST(Punktlast, KombinationenUndEinflusslinien) {
    const std::string ohne =
        "Kombiniert\nSYST:\nTraeger 2 1 1 1 2 1 0 0 3 0 1 1 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n"
        "MATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 53.8 8356 30\nSTAB:\n1 1 2 1\n"
        "LAFA:\n1 Gleich\n2 Punkt 2.0\nSLAS:\n1 1 q 1 5.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\n"
        "LAKO:\n1 1.35 1.5\nEFLI:\n1 1 000001\nENDE:\n";
    const std::string mit = ersetze(ersetze(ohne, "Traeger 2 1 1 1 2 1 0", "Traeger 2 1 1 1 2 2 0"),
                                    "1 1 q 1 5.0\n", "1 1 q 1 5.0\n2 1 P 2 10.0 2.0\n");
    const auto r0 = rechne(ohne), r1 = rechne(mit);
    ASSERT_TRUE(r0->ok);
    ASSERT_TRUE(r1->ok);
    const double a = 2.0, b = 4.0, P = 10.0 * 2.0; // with the multiplier 2.0 of load case 2
    for (int i = 0; i <= 12; ++i) {
        const double x = i * kL / 12.0;
        const double mp = x <= a ? P * b * x / kL : P * a * (kL - x) / kL;
        EXPECT_NEAR(r1->zustand(Lastsituation::lf(2), Zg::My, 1, i), mp, 1e-9);
        // LK 1 = 1.35 LF 1 + 1.5 LF 2
        EXPECT_NEAR(r1->zustand(Lastsituation::lk(1), Zg::My, 1, i),
                    1.35 * r0->zustand(Lastsituation::lf(1), Zg::My, 1, i) + 1.5 * mp, 1e-9);
        // the influence line is the same with and without the point load
        for (const Zg q : {Zg::W, Zg::Vz, Zg::My})
            EXPECT_EQ(r1->zustand(Lastsituation::el(1), q, 1, i), r0->zustand(Lastsituation::el(1), q, 1, i));
    }
    const auto v = Stabverlauf::aus(r1->e, *r1->d, 1, spalte(r1->d->syst, Lastsituation::lk(1)));
    ASSERT_TRUE(v.has_value());
    ASSERT_EQ(v->lastpunkte().size(), 1u);
    EXPECT_NEAR(wert(v->an(a, -1), Zg::Vz) - wert(v->an(a, 1), Zg::Vz), 1.5 * P, 1e-9);
}

// The reader: the distance is the sixth field, 0 < a < l, and every other kind
// reads as before.
TEST(Punktlast, AbstandWirdGeprueft) {
    struct Fall {
        const char* zeile;
        const char* tx2; // empty: accepted
    };
    const Fall faelle[] = {
        {"1 1 P 1 10.0 2.0", ""},
        {"1 1 N 1 -5.0 0.001", ""},
        {"1 1 M 1 3.0 5.999", ""},
        {"1 1 P 1 10.0",
         "Bei der Einzellast 1 (Lastart P) fehlt der Abstand a vom Stabanfang (6. Feld, in m)."},
        {"1 1 P 1 10.0 0.0",
         "Der Abstand a = 0.0 m der Einzellast 1 liegt nicht im Stab 1. Zulässig ist 0 < a < "
         "l = 6.0 m; eine Last am Stabende ist als Knotenlast (KLAS:) einzugeben."},
        {"1 1 M 1 10.0 6.0",
         "Der Abstand a = 6.0 m der Einzellast 1 liegt nicht im Stab 1. Zulässig ist 0 < a < "
         "l = 6.0 m; eine Last am Stabende ist als Knotenlast (KLAS:) einzugeben."},
        {"1 1 N 1 10.0 -1.5",
         "Der Abstand a = -1.5 m der Einzellast 1 liegt nicht im Stab 1. Zulässig ist 0 < a "
         "< l = 6.0 m; eine Last am Stabende ist als Knotenlast (KLAS:) einzugeben."},
        {"1 1 p 1 10.0 2.0", "Die Lastartpist nicht definiert."},
        // 1e-11·l from an end is still solved to the printed digits, closer not
        {"1 1 P 1 10.0 7e-11", ""},
        {"1 1 P 1 10.0 5.99999999993", ""},
        {"1 1 P 1 10.0 5.99999999999",
         "Die Einzellast 1 liegt mit a = 5.99999999999 m so nahe am Ende des Stabes 1, dass sie nicht genau "
         "gerechnet werden kann; sie ist als Knotenlast (KLAS:) einzugeben."},
        {"1 1 M 1 10.0 1e-13",
         "Die Einzellast 1 liegt mit a = 1e-13 m so nahe am Ende des Stabes 1, dass sie nicht genau "
         "gerechnet werden kann; sie ist als Knotenlast (KLAS:) einzugeben."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        AufzeichnendeMeldungen m;
        const std::string text = einStab(std::string(f.zeile) + "\n", 1, kGelenkig, 3);
        if (std::string(f.tx2).empty()) {
            const auto d = pruefeEingabedaten(text, m);
            EXPECT_EQ(d->slast[1].art, std::string(f.zeile).substr(4, 1));
            EXPECT_EQ(d->slast[1].a_wert, d->slast[1].e_wert);
            continue;
        }
        EXPECT_THROW(pruefeEingabedaten(text, m), Eingabeabbruch);
        const auto fehler = m.mitArt("Fehler");
        ASSERT_EQ(fehler.size(), 1u);
        EXPECT_EQ(fehler[0].tx1, "Eingabefehler bei Stablasten (SLAS): (Zeile 16) \n");
        EXPECT_EQ(fehler[0].tx2, f.tx2);
        EXPECT_EQ(fehler[0].zeile, 16u);
    }
    // a distributed load keeps its sixth field as the end value
    AufzeichnendeMeldungen m;
    const auto d = pruefeEingabedaten(einStab("1 1 q 1 5.0 7.0\n", 1, kGelenkig, 3), m);
    EXPECT_EQ(d->slast[1].e_wert, 7.0);
    EXPECT_TRUE(std::isnan(d->slast[1].abstand));

    // Two load points so close that the section between them is 5000 times shorter
    // than its neighbours, but not at the same place: an error on the line of the
    // later load (the short section would spoil the result); evenly spaced loads,
    // however close, and a section only 3000 times shorter are solved
    const Fall paare[] = {
        {"1 1 P 1 30.0 3.0\n2 1 P 1 -10.0 3.0001", "Die Einzellasten 1 (a = 3.0 m) und 2 (a = 3.0001 m) auf "
                                                   "Stab 1 liegen so nahe beieinander, dass sie "
                                                   "sich nicht genau rechnen lassen. Sie sind mit demselben "
                                                   "Abstand a oder mindestens 0.0006 m voneinander "
                                                   "entfernt einzugeben."},
        {"1 1 P 1 30.0 3.0\n2 1 M 1 5.0 3.0", ""},
        {"1 1 P 1 30.0 3.0\n2 1 N 1 5.0 3.001", ""},
    };
    for (const Fall& f : paare) {
        SCOPED_TRACE(f.zeile);
        AufzeichnendeMeldungen mp;
        const std::string text = einStab(std::string(f.zeile) + "\n", 2, kGelenkig, 3);
        if (std::string(f.tx2).empty()) {
            EXPECT_NO_THROW(pruefeEingabedaten(text, mp));
            continue;
        }
        EXPECT_THROW(pruefeEingabedaten(text, mp), Eingabeabbruch);
        const auto fehler = mp.mitArt("Fehler");
        ASSERT_EQ(fehler.size(), 1u);
        EXPECT_EQ(fehler[0].tx2, f.tx2);
        EXPECT_EQ(fehler[0].zeile, 17u);
    }
    std::ostringstream dicht; // 5999 loads 1 mm apart
    for (int i = 1; i < 6000; ++i)
        dicht << i << " 1 P 1 1.0 " << i * 1e-3 << "\n";
    AufzeichnendeMeldungen md;
    EXPECT_NO_THROW(pruefeEingabedaten(einStab(dicht.str(), 5999, kGelenkig, 3), md));
}

// Many point loads on one bar (beyond the few that are solved with full
// pivoting): the moments superpose the simple beam's P·x·b/l.
TEST(Punktlast, VieleEinzellastenAufEinemStab) {
    constexpr int n = 40;
    std::ostringstream z;
    z.precision(17);
    for (int i = 1; i <= n; ++i)
        z << i << " 1 P 1 " << 1.0 + i % 3 << ' ' << i * kL / (n + 1) << "\n";
    const auto r = rechne(einStab(z.str(), n, kGelenkig, 3));
    ASSERT_TRUE(r->ok);
    const auto v = Stabverlauf::aus(r->e, *r->d, 1, 0);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->lastpunkte().size(), static_cast<std::size_t>(n));
    for (const double x : {0.1, 1.0, 2.5, 3.0, 4.9, 5.95}) {
        double m = 0.0;
        for (int i = 1; i <= n; ++i) {
            const double xi = i * kL / (n + 1), p = 1.0 + i % 3;
            m += x <= xi ? p * x * (kL - xi) / kL : p * xi * (kL - x) / kL;
        }
        EXPECT_NEAR(wert(v->an(x), Zg::My), m, 1e-9 * 100.0) << "x = " << x;
    }
}
