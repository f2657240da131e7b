// SPDX-License-Identifier: GPL-3.0-or-later
// Envelopes over three load combinations of a simply supported beam, checked
// by hand, and the load-situation entries they add after every other one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/Grenzlinien.h"
#include "graphics/Darstellungen.h"
#include "protocol/Ergebnisuebersicht.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// Beam l = 4 m over two bars (nodes at 0, 2, 4), hinged at 0, on a roller at 4.
// LF 1: q = 10 kN/m on both bars; LF 2: 20 kN down at midspan; LF 3: 30 kN up there.
// LK 1 = LF 1, LK 2 = LF 1 + LF 2, LK 3 = LF 1 + LF 3; EK the same three.
const char* kTraeger = "SYST:\n"
                       "Grenz 3 1 1 2 3 2 2 0 3 0 3 0 3\n"
                       "KNOT:\n1 0.0 0.0\n2 2.0 0.0\n3 4.0 0.0\n"
                       "MATE:\n1 STAHL1 21000 23.5 1.2e-05\n"
                       "QUER:\n1 1 72.7 16270 36\n"
                       "STAB:\n1 1 2 1\n2 2 3 1\n"
                       "LAFA:\n1 Eigen\n2 Nutz\n3 Wind\n"
                       "SLAS:\n1 1 q 1 10.0\n2 2 q 1 10.0\n"
                       "KLAS:\n1 2 2 2 20.0\n2 2 2 3 -30.0\n"
                       "RBED:\n1 1 1\n2 1 2\n3 3 2\n"
                       "LAKO:\n1 1.0 0.0 0.0\n2 1.0 1.0 0.0\n3 1.0 0.0 1.0\n"
                       "EWKO:\n1 1.0 0.0 0.0\n2 1.0 1.0 0.0\n3 1.0 0.0 1.0\n"
                       "ENDE:\n";

} // namespace

// By hand: R_A = 20 + P/2; at midspan (bar 1, point 12) M = q·l²/8 + P·l/4 =
// 20 + P, so LK 1: 20, LK 2: 40, LK 3: −10; at the support Vz = 20 + P/2:
// 20, 30, 5; just left of midspan Vz = P/2: 0, 10, −15; at x = 1 m on bar 1
// M = 15 + P/2: 15, 25, 0.
TEST(Grenzlinien, DreiKombinationenVonHand) {
    auto r = rechne(kTraeger);
    ASSERT_TRUE(r->ok);
    for (const Lastsituation g : {Lastsituation::grenzLK(), Lastsituation::grenzEKII()}) {
        SCOPED_TRACE(g.kurzname());
        const Grenzlinien gl = berechneGrenzlinien(*r->d, r->e, g);
        ASSERT_EQ(gl.situationen.size(), 3u);
        const Grenzlinienstab* s = gl.stab(1);
        ASSERT_TRUE(s);
        const bool zweite = g.art == Lastsituation::Art::GEKII;
        const auto kombi = [&](int n) { return zweite ? Lastsituation::ekII(n) : Lastsituation::lk(n); };
        const struct {
            Zg q;
            int punkt;
            double max;
            int lkMax;
            double min;
            int lkMin;
        } faelle[] =
            {
                {Zg::My, 12, 40.0, 2, -10.0, 3}, {Zg::Vz, 0, 30.0, 2, 5.0, 3},
                {Zg::Vz, 12, 10.0, 2, -15.0, 3}, {Zg::My, 6, 25.0, 2, 0.0, 3},
                {Zg::N, 6, 0.0, 1, 0.0, 1}, // no axial force: the first combination governs
            };
        // second order without axial force is the first order; rounding only
        const double tol = 1e-7;
        for (const auto& c : faelle) {
            const Grenzpaar& p = s->an(c.q, c.punkt);
            EXPECT_NEAR(p.max.wert, c.max, tol) << index(c.q) << " " << c.punkt;
            EXPECT_NEAR(p.min.wert, c.min, tol) << index(c.q) << " " << c.punkt;
            if (c.q != Zg::N) {
                EXPECT_EQ(p.max.massgebend, kombi(c.lkMax));
                EXPECT_EQ(p.min.massgebend, kombi(c.lkMin));
            }
        }
        // what acts with max My at midspan (LK 2): Vz = 10 just left of the load, N = 0
        const Grenzwert& m = s->an(Zg::My, 12).max;
        EXPECT_NEAR(m.vz, 10.0, tol);
        EXPECT_NEAR(m.n, 0.0, tol);
        EXPECT_NEAR(m.my, 40.0, tol);
        EXPECT_DOUBLE_EQ(s->x[12], 2.0);
        // support reactions at the roller: |R| = 20 + P/2 in LK 2 (30) and LK 3 (5)
        ASSERT_EQ(gl.reaktionen.size(), 3u);
        const Grenzreaktion& a = gl.reaktionen[2];
        EXPECT_EQ(a.knoten, 3);
        EXPECT_NEAR(std::max(std::abs(a.max), std::abs(a.min)), 30.0, tol);
        EXPECT_NEAR(std::min(std::abs(a.max), std::abs(a.min)), 5.0, tol);
        const Lastsituation groesste = std::abs(a.max) > std::abs(a.min) ? a.massgebendMax : a.massgebendMin;
        EXPECT_EQ(groesste, kombi(2));
        EXPECT_NEAR(groessterGrenzwert(gl, Zg::My), 40.0, tol);
    }
}

// The envelopes come after every load situation of the data set, so every
// place in the box stays; one combination makes no envelope.
TEST(Grenzlinien, SituationenNachAllenAnderen) {
    auto r = rechne(kTraeger);
    ASSERT_TRUE(r->ok);
    const Systemdaten& sy = r->d->syst;
    const auto alle = alleLastsituationen(sy);
    const auto auswahl = auswahlsituationen(sy);
    ASSERT_EQ(auswahl.size(), alle.size() + 2);
    for (std::size_t i = 0; i < alle.size(); ++i)
        EXPECT_EQ(auswahl[i], alle[i]);
    EXPECT_EQ(auswahl[alle.size()].kurzname(), "Grenzlinien LK");
    EXPECT_EQ(auswahl[alle.size() + 1].kurzname(), "Grenzlinien EK-II");
    EXPECT_EQ(spalte(sy, Lastsituation::grenzLK()), -1);
    EXPECT_EQ(titelzusatz(sy, Lastsituation::grenzLK()), ", Grenzlinien der Lastkombinationen");
    EXPECT_EQ(anzLastsituationen(sy), static_cast<int>(alle.size()));

    Systemdaten eine = sy;
    eine.anzLastkomb = 1;
    eine.anzEinwKomb = 1;
    EXPECT_TRUE(grenzliniensituationen(eine).empty());
    EXPECT_TRUE(berechneGrenzlinien(*r->d, r->e, Lastsituation::lk(1)).leer());
}

// The envelope in the drawings, under the cursor and in the overview: the
// hand values above with their combinations.
TEST(Grenzlinien, ZeichnungCursorUndUebersicht) {
    auto r = rechne(kTraeger);
    ASSERT_TRUE(r->ok);
    Anzeige a;
    a.last = Lastsituation::grenzLK();
    a.kg = 2; // My
    a.auswahl = "SGS";
    const Darstellung* sgs = sucheDarstellung("SGS");
    ASSERT_TRUE(sgs);
    const Zeichnung z = sgs->zeichne(*r->d, &r->e, a);
    ASSERT_TRUE(z.szene);
    const Szene& s = *z.szene;
    EXPECT_NE(s.titel.find("Grenzlinien der Lastkombinationen"), std::string::npos) << s.titel;
    int rot = 0, blau = 0;
    for (const Linie& l : s.alle<Linie>()) {
        if (l.breite != 2.0) continue;
        rot += l.farbe == "red" ? 1 : 0;
        blau += l.farbe == "blue" ? 1 : 0;
    }
    EXPECT_GE(rot, 2); // one per bar
    EXPECT_GE(blau, 2);
    bool max40 = false, min10 = false;
    for (const Beschriftung& b : s.alle<Beschriftung>()) {
        max40 = max40 || b.text.find("40.000 (LK 2)") != std::string::npos;
        min10 = min10 || b.text.find("-10.000 (LK 3)") != std::string::npos;
    }
    EXPECT_TRUE(max40);
    EXPECT_TRUE(min10);
    ASSERT_TRUE(s.auskunft);
    Treffer t;
    t.art = Treffer::Art::stab;
    t.nr = 1;
    t.x = 2.0;
    const std::string c = s.auskunft(t);
    EXPECT_NE(c.find("max My = 40.000 kNm (LK 2; N = 0.000, Vz = 10.000"), std::string::npos) << c;
    EXPECT_NE(c.find("min My = -10.000 kNm (LK 3;"), std::string::npos) << c;

    // a drawing without an envelope form says so instead of drawing nothing
    const Zeichnung v = sucheDarstellung("NGS")->zeichne(*r->d, &r->e, a);
    EXPECT_FALSE(v.szene);
    ASSERT_TRUE(v.warnung);
    EXPECT_EQ(v.warnung->tx1, "Diese Darstellung zeigt keine Grenzlinien.");

    // the deflection: w at midspan by hand, 5ql⁴/(384EI) + Pl³/(48EI) with EI =
    // 21000 kN/cm² · 16270 cm⁴ = 34167 kNm²: LK 2 (P = 20) 0.9756 + 0.7805 = 1.756 mm
    a.auswahl = "VGS";
    const Zeichnung b = sucheDarstellung("VGS")->zeichne(*r->d, &r->e, a);
    ASSERT_TRUE(b.szene);
    bool wMax = false;
    for (const Beschriftung& l : b.szene->alle<Beschriftung>())
        wMax = wMax || l.text.find("1.756 (LK 2)") != std::string::npos;
    EXPECT_TRUE(wMax);

    // the supports: Az = −R_A = −(20 + P/2), so max −5 (LK 3), min −30 (LK 2);
    // no horizontal load, Ax = 0 in each; each number follows its word after one space
    a.auswahl = "AGS";
    const Zeichnung ag = sucheDarstellung("AGS")->zeichne(*r->d, &r->e, a);
    ASSERT_TRUE(ag.szene);
    bool az = false, ax = false;
    for (const Beschriftung& l : ag.szene->alle<Beschriftung>()) {
        az = az || l.text == "Az (Knoten 1): max -5.0 (LK 3), min -30.0 (LK 2)";
        ax = ax || l.text.rfind("Ax (Knoten 1): max 0.0 (LK ", 0) == 0;
        EXPECT_EQ(l.text.find("  "), std::string::npos) << l.text;
    }
    EXPECT_TRUE(az);
    EXPECT_TRUE(ax);

    const std::string u = schreibeErgebnisuebersicht(*r->d, r->e).text();
    EXPECT_NE(u.find("Grenzlinien der Lastkombinationen\n================================="),
              std::string::npos);
    EXPECT_NE(u.find("max My = 40.0 kNm bei x = 2.000 aus LK 2 (N = 0.0 kN, Vz = 10.0 kN)"),
              std::string::npos);
    EXPECT_NE(u.find("min My = -10.0 kNm bei x = 2.000 aus LK 3"), std::string::npos);
    EXPECT_NE(u.find("max Vz = 30.0 kN bei x = 0.000 aus LK 2"), std::string::npos);
    EXPECT_NE(u.find("Grenzlinien der Einwirkungskombinationen (Theorie II. Ordnung)"), std::string::npos);
    EXPECT_EQ(u.find("-0.0 "), std::string::npos);
}

// The extreme of a bar lies between its 13 points: the envelope finds it on the
// exact solution of each combination. Beam l = 5 m, q = 10 kN/m (LF 1) and
// P = 20 kN at a = 1 m (LF 2): in LK 2 = LF 1 + LF 2, R_A = 25 + 20·4/5 = 41,
// Vz = 0 at x = 2.1 m, max My = 41·2.1 − 5·2.1² − 20·1.1 = 42.05 kNm; the
// nearest point (x = 2.083 m) has 42.0486.
TEST(Grenzlinien, ExtremZwischenDenPunkten) {
    auto r = rechne("SYST:\nFeld 2 1 1 1 2 2 0 0 3 0 2 0 0\nKNOT:\n1 0.0 0.0\n2 5.0 0.0\n"
                    "MATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 72.7 16270 36\nSTAB:\n1 1 2 1\n"
                    "LAFA:\n1 Ausbau\n2 Einzel\nSLAS:\n1 1 q 1 10.0\n2 1 P 2 20.0 1.0\n"
                    "RBED:\n1 1 1\n2 1 2\n3 2 2\nLAKO:\n1 1.0 0.0\n2 1.0 1.0\nENDE:\n");
    ASSERT_TRUE(r->ok);
    const Grenzlinien gl = berechneGrenzlinien(*r->d, r->e, Lastsituation::grenzLK());
    const Grenzlinienstab* s = gl.stab(1);
    ASSERT_TRUE(s);
    const Grenzextrem& m = s->extremwert(Zg::My);
    EXPECT_NEAR(m.max.wert, 42.05, 1e-6);
    EXPECT_NEAR(m.xMax, 2.1, 1e-5);
    EXPECT_EQ(m.max.massgebend, Lastsituation::lk(2));
    EXPECT_NEAR(m.max.vz, 0.0, 1e-4);
    EXPECT_NEAR(s->an(Zg::My, 5).max.wert, 41.0 * 25.0 / 12.0 - 5.0 * 625.0 / 144.0 - 20.0 * 13.0 / 12.0,
                1e-6);
}
