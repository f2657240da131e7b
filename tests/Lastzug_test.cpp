// SPDX-License-Identifier: GPL-3.0-or-later
// Load trains on influence lines against closed forms of simply supported and
// continuous beams, and the reading of the LASTZUG: and WEG: lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/Lastzugauswertung.h"
#include "analysis/Lastzugumhuellende.h"
#include "graphics/Darstellungen.h"
#include "protocol/Ergebnisuebersicht.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// A straight beam on the x axis over the nodes x[0] … x[n−1] (one bar between
// each two), hinged at the first node (u, w held), w held at the nodes in
// lager (1-based), with the influence lines efli ("stab kennung") and the
// train lines before SYST:.
std::string traeger(const std::string& kopf, const std::vector<double>& x, const std::vector<int>& lager,
                    const std::vector<std::string>& efli) {
    const int nk = static_cast<int>(x.size());
    std::string t = kopf + "SYST:\nTraeger " + std::to_string(nk) + " 1 1 " + std::to_string(nk - 1) +
                    " 1 0 1 0 " + std::to_string(lager.size() + 2) + " 0 0 " + std::to_string(efli.size()) +
                    " 0\nKNOT:\n";
    for (int i = 0; i < nk; ++i)
        t += std::to_string(i + 1) + " " + std::to_string(x[static_cast<std::size_t>(i)]) + " 0.0\n";
    t += "MATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 72.7 16270 36\nSTAB:\n";
    for (int i = 1; i < nk; ++i)
        t += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
    t += "LAFA:\n1 Leer\nKLAS:\n1 1 2 1 0.0\nRBED:\n1 1 1\n2 1 2\n";
    for (std::size_t i = 0; i < lager.size(); ++i)
        t += std::to_string(i + 3) + " " + std::to_string(lager[i]) + " 2\n";
    t += "EFLI:\n";
    for (std::size_t i = 0; i < efli.size(); ++i)
        t += std::to_string(i + 1) + " " + efli[i] + "\n";
    return t + "ENDE:\n";
}

} // namespace

// Reading: the forms of the documentation and the faults a student makes.
TEST(Lastzug, LesenDerZeilen) {
    std::string f;
    auto z = leseLastzugtext(" 100 1.5 100 1,5 80 ", f);
    ASSERT_TRUE(z) << f;
    EXPECT_EQ(z->lasten, (std::vector<double>{100, 100, 80}));
    EXPECT_EQ(z->abstaende, (std::vector<double>{1.5, 1.5}));
    EXPECT_EQ(z->lagen(), (std::vector<double>{0.0, 1.5, 3.0}));
    EXPECT_DOUBLE_EQ(z->hinten(), 3.0);
    EXPECT_FALSE(z->hatGleichlast());

    z = leseLastzugtext("150 q=20 l=6 a=-2", f);
    ASSERT_TRUE(z) << f;
    EXPECT_TRUE(z->hatGleichlast());
    EXPECT_DOUBLE_EQ(z->vorn(), 2.0);
    EXPECT_DOUBLE_EQ(z->hinten(), 4.0);

    const struct {
        const char* text;
        const char* teil; // a piece of the reason
    } falsch[] = {
        {"100 1.5", "wechseln sich ab"}, {"", "keine Last"}, {"100 -1 100", "negativ"},
        {"100 x 100", "keine Zahl"},     {"q=10", "Länge"},  {"100 b=3", "Unbekannte"},
        {"q=5 l=0", "größer als 0"},
    };
    for (const auto& c : falsch) {
        f.clear();
        EXPECT_FALSE(leseLastzugtext(c.text, f)) << c.text;
        EXPECT_NE(f.find(c.teil), std::string::npos) << c.text << ": " << f;
    }
    f.clear();
    EXPECT_EQ(leseWegtext("3 1 2", f), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(leseWegtext("1 0", f).empty());
}

// Lines in the data set: a path that does not hang together, a train without
// path or a path without train stop the check with the line named.
TEST(Lastzug, PruefungImDatensatz) {
    const std::vector<double> x = {0, 4, 8, 12};
    auto gut = rechne(traeger("LASTZUG: 10 2 10\nWEG: 3 2 1\n", x, {4}, {"1 000001"}));
    ASSERT_TRUE(gut->ok);
    ASSERT_TRUE(gut->d->lastzug);
    EXPECT_EQ(gut->d->lastzug->weg, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(gut->d->lastzug->zeileZug, 1u);
    const struct {
        const char* kopf;
        std::size_t zeile;
    } falsch[] = {{"LASTZUG: 10\nWEG: 1 3\n", 2},
                  {"LASTZUG: 10\n", 1},
                  {"WEG: 1\n", 1},
                  {"LASTZUG: 10\nWEG: 1 9\n", 2},
                  {"LASTZUG: 10 10\nWEG: 1\n", 1}};
    for (const auto& c : falsch) {
        auto r = rechne(traeger(c.kopf, x, {4}, {"1 000001"}));
        EXPECT_TRUE(r->abgebrochen) << c.kopf;
        ASSERT_FALSE(r->m.liste.empty()) << c.kopf;
        EXPECT_EQ(r->m.liste.back().zeile, c.zeile) << c.kopf;
    }
}

// Closed forms (P = 100 kN unless said otherwise):
//  - one load on a simply supported beam l = 8: max My at midspan P·l/4 = 200
//    with the load there; max Vz at the support P = 100 with the load on it
//  - two loads at s = 2 (s < 0.586 l): at the section x = l/2 − s/4 = 3.5 the
//    resultant and the nearer load lie symmetric about midspan, max My =
//    P(l − s/2)²/(2l) = 306.25 with the loads at 3.5 and 5.5 (first at 5.5)
//  - a uniform load q = 10 over the whole span: max My at midspan q·l²/8 = 80
//  - two equal spans l = 6: the support moment under one load is
//    −P·a·b·(l + a)/(4l²), smallest at a = l/√3: −P·l/(6√3) = −57.735
TEST(Lastzug, GeschlosseneFormen) {
    const double wurzel3 = std::sqrt(3.0);
    const struct {
        const char* name;
        std::string zug;
        std::vector<double> x;
        std::vector<int> lager;
        std::string efli;
        double max, stelleMax, min, stelleMin; // NAN: not checked
    } faelle[] = {
        {"Einzellast, Feldmoment",
         "LASTZUG: 100\nWEG: 1 2\n",
         {0, 4, 8},
         {3},
         "1 000001",
         200.0,
         4.0,
         0.0,
         NAN},
        {"Einzellast, Querkraft am Lager",
         "LASTZUG: 100\nWEG: 1 2\n",
         {0, 4, 8},
         {3},
         "1 010000",
         100.0,
         0.0,
         0.0,
         NAN},
        // the shear just left of midspan: its line jumps from −1/2 to +1/2 there
        {"Einzellast, Querkraft in Feldmitte",
         "LASTZUG: 100\nWEG: 1 2\n",
         {0, 4, 8},
         {3},
         "1 000010",
         50.0,
         NAN,
         -50.0,
         NAN},
        {"Zwei Lasten",
         "LASTZUG: 100 2 100\nWEG: 1 2\n",
         {0, 3.5, 8},
         {3},
         "1 000001",
         306.25,
         5.5,
         0.0,
         NAN},
        {"Gleichlast", "LASTZUG: q=10 l=8\nWEG: 1 2\n", {0, 4, 8}, {3}, "1 000001", 80.0, 8.0, 0.0, NAN},
        {"Stützmoment Zweifeldträger",
         "LASTZUG: 100\nWEG: 1 2\n",
         {0, 6, 12},
         {2, 3},
         "1 000001",
         NAN,
         NAN,
         -600.0 / (6.0 * wurzel3),
         6.0 / wurzel3},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        auto r = rechne(traeger(c.zug, c.x, c.lager, {c.efli}));
        ASSERT_TRUE(r->ok);
        const auto a = werteLastzugAus(*r->d, r->e);
        ASSERT_TRUE(a);
        ASSERT_EQ(a->linien.size(), 1u);
        const Einflusslinienwirkung& w = a->linien[0];
        const double tol = 1e-6 * 600.0;
        if (!std::isnan(c.max)) {
            EXPECT_NEAR(w.max.wert, c.max, tol);
        }
        if (!std::isnan(c.stelleMax)) {
            EXPECT_NEAR(w.max.position, c.stelleMax, 1e-4);
        }
        if (!std::isnan(c.min)) {
            EXPECT_NEAR(w.min.wert, c.min, tol);
        }
        // the smallest support moment of the continuous beam: in either span
        if (!std::isnan(c.stelleMin)) {
            EXPECT_TRUE(std::abs(w.min.position - c.stelleMin) < 1e-3 ||
                        std::abs(w.min.position - (12.0 - c.stelleMin)) < 1e-3)
                << w.min.position;
        }
    }
}

// The effect at one position is Σ P·η of the loads on the path only: a load
// in front of the path end adds nothing.
TEST(Lastzug, LastenNebenDemWegZaehlenNicht) {
    auto r = rechne(traeger("LASTZUG: 100 2 100\nWEG: 1 2\n", {0, 4, 8}, {3}, {"1 000001"}));
    ASSERT_TRUE(r->ok);
    const Lastweg w = baueLastweg(*r->d, r->e, r->d->lastzug->weg);
    ASSERT_EQ(w.stuecke.size(), 2u);
    EXPECT_DOUBLE_EQ(w.laenge, 8.0);
    const auto f = Einflussordinate::aus(*r->d, r->e, w, 1);
    ASSERT_TRUE(f);
    // first load 1 m beyond the end (off), second at 7: M(4) = 100·1/2 = 50
    EXPECT_NEAR(zugwirkung(*f, *r->d->lastzug, 9.0), 50.0, 1e-6);
    // both on: loads at 6 and 4: 100·1 + 100·2 = 300
    EXPECT_NEAR(zugwirkung(*f, *r->d->lastzug, 6.0), 300.0, 1e-6);
}

// The train moved along the path, every position a load column of one
// calculation: the envelopes at the points of the bars against the same closed
// forms (the grid of positions holds every position with a load on a point).
TEST(Lastzug, UmhuellendeDesFahrendenZuges) {
    const double wurzel3 = std::sqrt(3.0);
    const struct {
        const char* name;
        std::string zug;
        std::vector<double> x;
        std::vector<int> lager;
        int stab, punkt;
        Zg q;
        double max, stelleMax, min, tol;
    } faelle[] = {
        // P·l/4 at midspan with the load there
        {"Einzellast, Feldmoment",
         "LASTZUG: 100\nWEG: 1 2\n",
         {0, 4, 8},
         {3},
         1,
         12,
         Zg::My,
         200.0,
         4.0,
         0.0,
         1e-6},
        // P at the support, with the load just beside it
        {"Einzellast, Querkraft am Lager",
         "LASTZUG: 100\nWEG: 1 2\n",
         {0, 4, 8},
         {3},
         1,
         0,
         Zg::Vz,
         100.0,
         NAN,
         0.0,
         1e-3},
        // ±P/2 on both sides of the load at midspan
        {"Einzellast, Querkraft in Feldmitte",
         "LASTZUG: 100\nWEG: 1 2\n",
         {0, 4, 8},
         {3},
         2,
         0,
         Zg::Vz,
         50.0,
         4.0,
         -50.0,
         1e-6},
        {"Zwei Lasten",
         "LASTZUG: 100 2 100\nWEG: 1 2\n",
         {0, 3.5, 8},
         {3},
         1,
         12,
         Zg::My,
         306.25,
         5.5,
         0.0,
         1e-6},
        {"Gleichlast", "LASTZUG: q=10 l=8\nWEG: 1 2\n", {0, 4, 8}, {3}, 1, 12, Zg::My, 80.0, 8.0, 0.0, 1e-6},
        // the smallest support moment −P·l/(6√3) at a = l/√3, between positions 0.1 m apart
        {"Stützmoment Zweifeldträger",
         "LASTZUG: 100\nWEG: 1 2\n",
         {0, 6, 12},
         {2, 3},
         1,
         12,
         Zg::My,
         0.0,
         NAN,
         -600.0 / (6.0 * wurzel3),
         0.02},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        auto r = rechne(traeger(c.zug, c.x, c.lager, {"1 000001"}));
        ASSERT_TRUE(r->ok);
        const auto u = berechneZugumhuellende(*r->d);
        ASSERT_TRUE(u);
        const Zuggrenzstab* s = u->stab(c.stab);
        ASSERT_TRUE(s);
        const std::size_t p = static_cast<std::size_t>(c.punkt);
        const Zuggrenzwert& mx = c.q == Zg::My ? s->myMax[p] : s->vzMax[p];
        const Zuggrenzwert& mn = c.q == Zg::My ? s->myMin[p] : s->vzMin[p];
        EXPECT_NEAR(mx.wert, c.max, c.tol);
        EXPECT_NEAR(mn.wert, c.min, c.tol);
        if (!std::isnan(c.stelleMax)) {
            EXPECT_NEAR(mx.stellung, c.stelleMax, 1e-6);
        }
    }
}

// Two ways to the same numbers: at the place of an influence line on the path
// the envelope of the moving train reaches the governing value of that line
// (from below: its positions are a grid, the line's are refined), Beispiel 19.
TEST(Lastzug, UmhuellendeTrifftEinflusslinien) {
    auto r = rechne(leseDatei(std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel19.txt"));
    ASSERT_TRUE(r->ok);
    const auto a = werteLastzugAus(*r->d, r->e);
    const auto u = berechneZugumhuellende(*r->d);
    ASSERT_TRUE(a && u);
    ASSERT_EQ(a->linien.size(), 4u);
    for (const Einflusslinienwirkung& l : a->linien) {
        SCOPED_TRACE(l.el);
        const Einflusslinie& el = r->d->efli[static_cast<std::size_t>(l.el)];
        const std::size_t p = el.kennung.find('1');
        const Zuggrenzstab* s = u->stab(el.stab);
        ASSERT_TRUE(s);
        const std::size_t punkt = p < 3 ? 0 : 12;
        const bool moment = p % 3 == 2;
        const Zuggrenzwert& mx = moment ? s->myMax[punkt] : s->vzMax[punkt];
        const Zuggrenzwert& mn = moment ? s->myMin[punkt] : s->vzMin[punkt];
        const double tol = 2e-3 * std::max(std::abs(l.max.wert), std::abs(l.min.wert));
        // a hair above by rounding where both take the same position
        const double rund = 1e-8 * std::max(std::abs(l.max.wert), std::abs(l.min.wert));
        EXPECT_LE(mx.wert, l.max.wert + rund);
        EXPECT_NEAR(mx.wert, l.max.wert, tol);
        EXPECT_GE(mn.wert, l.min.wert - rund);
        EXPECT_NEAR(mn.wert, l.min.wert, tol);
    }
}

// The drawings of the moving train: the envelope with the governing position
// at its extreme and under the cursor; the system under the train at a set
// position (M at midspan with P = 100 at s = 2: 100·2/2 = 100).
TEST(Lastzug, ZeichnungenDesFahrendenZuges) {
    auto r = rechne(traeger("LASTZUG: 100\nWEG: 1 2\n", {0, 4, 8}, {3}, {"1 000001"}));
    ASSERT_TRUE(r->ok);
    Anzeige a;
    a.kg = 2;
    a.auswahl = "LZG";
    const Zeichnung g = sucheDarstellung("LZG")->zeichne(*r->d, &r->e, a);
    ASSERT_TRUE(g.szene);
    bool beschriftet = false;
    for (const Beschriftung& b : g.szene->alle<Beschriftung>())
        beschriftet = beschriftet || b.text.find("200.000 (s = 4.000 m)") != std::string::npos;
    EXPECT_TRUE(beschriftet);
    Szene mitAuskunft;
    sucheDarstellung("LZG")->auskunft(mitAuskunft, *r->d, &r->e, a);
    ASSERT_TRUE(mitAuskunft.auskunft);
    Treffer t;
    t.art = Treffer::Art::stab;
    t.nr = 1;
    t.x = 3.9;
    EXPECT_NE(mitAuskunft.auskunft(t).find("max My = 200.000 (Stellung s = 4.000 m)"), std::string::npos)
        << mitAuskunft.auskunft(t);

    a.auswahl = "LZS";
    a.zugstellung = 2.0;
    const Zeichnung s = sucheDarstellung("LZS")->zeichne(*r->d, &r->e, a);
    ASSERT_TRUE(s.szene);
    EXPECT_NE(s.szene->titel.find("Lastzug in Stellung s = 2.000 m"), std::string::npos) << s.szene->titel;
    bool hundert = false;
    for (const Beschriftung& b : s.szene->alle<Beschriftung>())
        hundert = hundert || b.text.find("100.000") != std::string::npos;
    EXPECT_TRUE(hundert);

    // without a train both say how to write one
    std::string ohne = traeger("", {0, 4, 8}, {3}, {"1 000001"});
    auto o = rechne(ohne);
    ASSERT_TRUE(o->ok);
    for (const char* code : {"LZE", "LZG", "LZS"}) {
        const Zeichnung w = sucheDarstellung(code)->zeichne(*o->d, &o->e, a);
        ASSERT_TRUE(w.warnung) << code;
        EXPECT_EQ(w.warnung->tx1, "Der Datensatz hat keinen Lastzug.");
    }
}

// The train on the influence line names its values in the unit of what the line
// gives: M at midspan of a beam l = 8 under P = 100: max P·l/4 = 200 kNm with the
// load at midspan, at s = 2 P·η = 100·(2·4/8) = 100 kNm; Vz at the start of the
// bar is a force in kN.
TEST(Lastzug, EinflusslinieMitEinheit) {
    auto r = rechne(traeger("LASTZUG: 100\nWEG: 1 2\n", {0, 4, 8}, {3}, {"1 000001", "1 010000"}));
    ASSERT_TRUE(r->ok);
    const Darstellung* lze = sucheDarstellung("LZE");
    ASSERT_TRUE(lze);
    Anzeige a;
    a.auswahl = "LZE";
    a.last = Lastsituation::el(1);
    const Zeichnung m = lze->zeichne(*r->d, &r->e, a);
    ASSERT_TRUE(m.szene);
    EXPECT_NE(m.szene->titel.find("max 200.000 kNm (s = 4.000 m)"), std::string::npos) << m.szene->titel;
    EXPECT_NE(m.szene->titel.find("min 0.000 kNm (s = "), std::string::npos) << m.szene->titel;
    Szene mitAuskunft;
    lze->auskunft(mitAuskunft, *r->d, &r->e, a);
    ASSERT_TRUE(mitAuskunft.auskunft);
    Treffer t;
    t.art = Treffer::Art::stab;
    t.nr = 1;
    t.x = 2.0;
    EXPECT_NE(mitAuskunft.auskunft(t).find("Summe P·η = 100.000 kNm"), std::string::npos)
        << mitAuskunft.auskunft(t);
    a.zugstellung = 2.0;
    const Zeichnung g = lze->zeichne(*r->d, &r->e, a);
    ASSERT_TRUE(g.szene);
    EXPECT_NE(g.szene->titel.find("Stellung s = 2.000 m, Summe P·η = 100.000 kNm"), std::string::npos)
        << g.szene->titel;

    a.zugstellung = NAN;
    a.last = Lastsituation::el(2);
    const Zeichnung v = lze->zeichne(*r->d, &r->e, a);
    ASSERT_TRUE(v.szene);
    EXPECT_NE(v.szene->titel.find(" kN (s = "), std::string::npos) << v.szene->titel;
    EXPECT_EQ(v.szene->titel.find("kNm"), std::string::npos) << v.szene->titel;
}

// On an inclined path the loads stay vertical (across and along the bars in
// their shares): the envelope of the moving train meets the influence lines,
// whose ordinates are the vertical displacements, also there.
TEST(Lastzug, GeneigterWeg) {
    const std::string text =
        "LASTZUG: 50 1.0 80\nWEG: 1 2\nSYST:\nSchraeg 3 1 1 2 1 0 1 0 3 0 0 2 0\n"
        "KNOT:\n1 0.0 0.0\n2 4.0 -3.0\n3 8.0 -6.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05\n"
        "QUER:\n1 1 72.7 16270 36\nSTAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 Leer\nKLAS:\n1 1 2 1 0.0\n"
        "RBED:\n1 1 1\n2 1 2\n3 3 2\nEFLI:\n1 1 000001\n2 1 000010\nENDE:\n";
    auto r = rechne(text);
    ASSERT_TRUE(r->ok);
    const auto a = werteLastzugAus(*r->d, r->e);
    const auto u = berechneZugumhuellende(*r->d);
    ASSERT_TRUE(a && u);
    const Zuggrenzstab* s = u->stab(1);
    ASSERT_TRUE(s);
    const Einflusslinienwirkung& m = a->linien[0];
    const Einflusslinienwirkung& v = a->linien[1];
    const double tol = 2e-3 * 130.0 * 5.0;
    EXPECT_NEAR(s->myMax[12].wert, m.max.wert, tol);
    EXPECT_NEAR(s->myMin[12].wert, m.min.wert, tol);
    EXPECT_NEAR(s->vzMax[12].wert, v.max.wert, 2e-3 * 130.0);
    EXPECT_NEAR(s->vzMin[12].wert, v.min.wert, 2e-3 * 130.0);
    // a vertical load on a simply supported beam: M at midspan from the loads'
    // horizontal places alone, max with 80 kN over the middle (x = 4) and 50 kN
    // 0.8 m beside it horizontally: 80·4·4/8 + 50·3.2·4/8 = 160 + 80 = 240
    EXPECT_NEAR(m.max.wert, 240.0, 1e-6 * 240.0);
}

// Without influence lines the overview still lists the train and what it
// leaves along its path (P·l/4 = 200 at midspan with the load there).
TEST(Lastzug, UebersichtOhneEinflusslinien) {
    auto r = rechne(traeger("LASTZUG: 100\nWEG: 1 2\n", {0, 4, 8}, {3}, {}));
    ASSERT_TRUE(r->ok);
    const std::string u = schreibeErgebnisuebersicht(*r->d, r->e).text();
    EXPECT_NE(u.find("Lastzug: 100 kN"), std::string::npos) << u;
    EXPECT_EQ(u.find("Maßgebende Stellungen auf den Einflusslinien"), std::string::npos);
    EXPECT_NE(u.find("Grenzwerte unter dem fahrenden Lastzug"), std::string::npos);
    EXPECT_NE(u.find("    max My = 200.0 kNm bei x = 4.000, Stellung s = 4.000"), std::string::npos) << u;
}
