// SPDX-License-Identifier: GPL-3.0-or-later
// What makes the drawings readable: labels laid out inside the plot area and off
// each other in every drawing of every example, scales that fit the values, the
// JSON form of the display list, and the buckling drawings.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "GrafikHilfen.h"
#include "Hilfen.h"
#include "graphics/Darstellungen.h"
#include "graphics/Knickdarstellung.h"
#include "graphics/Massstabwahl.h"
#include "graphics/SzeneJson.h"
#include "graphics/Zeichnungen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

// Simply supported beam (0, 0)–(10, 0), q = 10 kN/m; EI = 21000 kNm²; one action
// combination of the load case (columns: LF 1, EK 1-I, EK 1-II).
const std::string kEinfeldtraeger =
    "SYST:\nEinfeld 2 1 1 1 1 1 0 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 10.0 0.0\n" + kMat +
    "STAB:\n1 1 2 1\nLAFA:\n1 Gleichlast\nSLAS:\n1 1 q 1 10.0\n"
    "RBED:\n1 1 1\n2 1 2\n3 2 2\nEWKO:\n1 1.0\nENDE:\n";

Anzeige anzeige(Lastsituation ls, int slider = 30, int kg = 0) {
    Anzeige a;
    a.last = ls;
    a.slider = slider;
    a.kg = kg;
    a.formatIndex = kFormatQuadratisch;
    return a;
}

} // namespace

TEST(GrafikLesbarkeit, BeschriftungenJedesBeispielsUndJederZeichnung) {
    for (int i = 1; i <= 10; ++i) {
        const std::string text =
            leseDatei(std::string(FRAVO_BIN) + "/inputs/Beispiel" + std::to_string(i) + ".txt");
        if (text.empty()) continue;
        auto r = rechne(text);
        ASSERT_TRUE(r->ok) << i;
        const Systemdaten& sy = r->d->syst;
        const std::vector<Lastsituation> alle = alleLastsituationen(sy);
        for (const auto& c : darstellungen()) {
            // the first load case, the last situation (an EK-II where there is one)
            // and, for the internal forces, every quantity
            for (const Lastsituation ls : {alle.front(), alle.back()}) {
                for (int kg = 0; kg < (std::string(c.code) == "SGS" ? 5 : 1); ++kg) {
                    Anzeige a = anzeige(ls, 30, kg);
                    a.auswahl = c.code;
                    if (c.sliderVorgabe >= 0) a.slider = passenderSliderwert(c.code, *r->d, &r->e, a);
                    const Zeichnung z = zeichneAuswahl(c.code, r->d.get(), &r->e, a);
                    if (!z.szene) continue;
                    pruefeBeschriftungen(*z.szene, "Beispiel" + std::to_string(i) + " " + c.code + " " +
                                                       ls.kurzname() + " kg=" + std::to_string(kg));
                }
            }
        }
    }
}

TEST(GrafikLesbarkeit, GestapelteBeschriftungenEinesKnotens) {
    // three labels at one point (the reactions of one support): stacked, not on
    // each other; a label beyond the right edge is moved inside
    Szene s;
    s.ansicht = Ansicht{0, 0, 10, 6};
    s.zNachUnten = true;
    s.seitenverhaeltnis = Seitenverhaeltnis::gleich;
    for (const char* t : {" Art 1: 1.000", " Art 2: 2.000", " Art 3: 3.000"})
        s.beschriftung({5.0, 3.0, t, "yellow", 0.8, 1.0, true});
    s.beschriftung({9.9, 3.0, "ein langer Text am rechten Rand", "yellow", 0.8, 1.0, true});
    pruefeBeschriftungen(s, "Stapel");
    ordneBeschriftungenAn(s, 800, 480);
    const auto b = s.alle<Beschriftung>();
    EXPECT_DOUBLE_EQ(b[0].px, 5.0); // the first stays where it was put
    EXPECT_DOUBLE_EQ(b[1].px, 5.0); // the others stand under it
    EXPECT_GT(b[1].pz, b[0].pz);
    EXPECT_GT(b[2].pz, b[1].pz);
    EXPECT_LT(b[3].px, 9.9);
    EXPECT_DOUBLE_EQ(b[3].x, 9.9); // the anchor is kept
}

TEST(GrafikLesbarkeit, LangeTitelWerdenUmbrochen) {
    const std::string t = "Bettungsverlauf quer zur Stabachse [kN/m] ( 1.000-fach überhöht), "
                          "Einwirkungskombination 12 (Th. II. Ord.)";
    const auto z = titelzeilen(t, 400.0);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0] + " " + z[1], t); // nothing cut, broken at a blank
    EXPECT_EQ(titelzeilen("Knickfigur", 400.0).size(), 1u);
}

TEST(GrafikLesbarkeit, PassenderMassstab) {
    auto r = rechne(kEinfeldtraeger);
    ASSERT_TRUE(r->ok);
    // extent (-2, -7, 12, 7): larger side 14, so the largest ordinate should be 1.68
    struct Fall {
        const char* code;
        int kg;
        double wert; // largest ordinate at factor 1, by hand
    } faelle[] = {
        {"SGS", 2, 10.0 * 100.0 / 8.0},                   // qL²/8 = 125 kNm
        {"SGS", 1, 10.0 * 10.0 / 2.0},                    // qL/2 = 50 kN
        {"VGS", 0, 5.0 * 10.0 * 1e4 / (384.0 * 21000.0)}, // 5qL⁴/384EI
        {"AGS", 0, 50.0},                                 // the support forces
        {"STL", 0, 10.0},                                 // the load ordinate
        {"NGS", 0, 1.0},                                  // the limit lines at ±1
    };
    for (const Fall& f : faelle) {
        const Anzeige a = anzeige(Lastsituation::lf(1), 30, f.kg);
        EXPECT_NEAR(groessteOrdinate(f.code, *r->d, &r->e, a), f.wert, 1e-6 * f.wert) << f.code;
        const int soll = static_cast<int>(std::lround(30.0 + 10.0 * std::log10(1.68 / f.wert)));
        EXPECT_EQ(passenderSliderwert(f.code, *r->d, &r->e, a), std::clamp(soll, 0, 60)) << f.code;
    }
    // a drawing without slider has no preset; the system drawing has nothing to fit
    EXPECT_EQ(passenderSliderwert("SYO", *r->d, &r->e, anzeige(Lastsituation::lf(1))), -1);
    // tiny values are clamped to the largest scale
    r->d->slast[1].a_wert = r->d->slast[1].e_wert = 1e-9;
    EXPECT_EQ(passenderSliderwert("STL", *r->d, &r->e, anzeige(Lastsituation::lf(1))), 60);
}

namespace {

// The beam with a hand-made buckling result for EK 1: the scan λ = 1, 2, 3 with
// the ratios 1, 0.5, -0.2 and λ* = 2.7 after 6 refinement steps; the mode a sine
// half-wave of amplitude 1.
void knickergebnis(Ergebnis& e, bool gefunden) {
    Knickergebnis k;
    k.dm = {{1.0, 0.0, 1.0}, {2.0, 0.0, 0.5}, {3.0, 0.0, -0.2}};
    e.syst.knickergebnisse.assign(1, k);
    e.stabergebnis[1].knickverlauf.clear();
    if (!gefunden) return;
    Knickergebnis& g = e.syst.knickergebnisse[0];
    g.stern.lambda = 2.7;
    g.verfeinerungen = 6;
    g.lambdaExakt = 2.7;
    g.knickform = Eigen::VectorXd::Zero(6);
    Eigen::Matrix<double, 13, 4> m;
    for (int p = 0; p < 13; ++p) {
        const double x = 10.0 * p / 12.0;
        m.row(p) << x, 0.0, std::sin(std::numbers::pi * x / 10.0), 0.0;
    }
    e.stabergebnis[1].knickverlauf.assign(1, m);
}

} // namespace

TEST(GrafikKnicken, DeterminantenverlaufMitKnicklast) {
    auto r = rechne(kEinfeldtraeger);
    ASSERT_TRUE(r->ok);
    knickergebnis(r->e, true);
    const Zeichnung z = zeichneAuswahl("KLA", r->d.get(), &r->e, anzeige(Lastsituation::ekII(1)));
    ASSERT_TRUE(z.szene);
    EXPECT_FALSE(z.warnung);
    EXPECT_EQ(z.szene->titel, "Knicklast für Einwirkungskombination 1");
    const auto linien = z.szene->alle<Linie>();
    ASSERT_GE(linien.size(), 2u);
    EXPECT_EQ(linien[0].farbe, "blue");
    EXPECT_EQ(linien[0].x, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(linien[0].z, (std::vector<double>{1.0, 0.5, -0.2}));
    EXPECT_EQ(linien[1].farbe, "red");
    EXPECT_EQ(linien[1].x[0], 2.7);
    const auto texte = z.szene->alle<Beschriftung>();
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0].text, "λ* = 2.700");
    EXPECT_EQ(texte[1].text, "Verfeinerungen:  6");

    // λ* is the linear factor of the scan, as in the protocol; an exact factor
    // that differs gets its own mark, named as the protocol names it
    r->e.syst.knickergebnisse[0].lambdaExakt = 2.75;
    const Zeichnung exakt = zeichneAuswahl("KLA", r->d.get(), &r->e, anzeige(Lastsituation::ekII(1)));
    ASSERT_TRUE(exakt.szene);
    const auto mitExakt = exakt.szene->alle<Beschriftung>();
    ASSERT_EQ(mitExakt.size(), 3u);
    EXPECT_EQ(mitExakt[0].text, "λ* = 2.700");
    EXPECT_EQ(mitExakt[2].text, "λ (exakt) = 2.750");
    bool markeExakt = false;
    for (const Linie& l : exakt.szene->alle<Linie>())
        markeExakt = markeExakt || (l.x.size() == 2 && l.x[0] == 2.75 && l.x[1] == 2.75);
    EXPECT_TRUE(markeExakt);

    // no factor found: the curve, no red line, a note
    knickergebnis(r->e, false);
    const Zeichnung ohne = zeichneAuswahl("KLA", r->d.get(), &r->e, anzeige(Lastsituation::ekII(1)));
    ASSERT_TRUE(ohne.szene);
    for (const Linie& l : ohne.szene->alle<Linie>())
        EXPECT_NE(l.farbe, "red");
    ASSERT_EQ(ohne.szene->alle<Beschriftung>().size(), 1u);
    EXPECT_NE(ohne.szene->alle<Beschriftung>()[0].text.find("Keine Knicklast gefunden"), std::string::npos);

    // only the second-order situation of an action combination
    const Zeichnung erste = zeichneAuswahl("KLA", r->d.get(), &r->e, anzeige(Lastsituation::ek(1)));
    EXPECT_FALSE(erste.szene);
    ASSERT_TRUE(erste.warnung);
    EXPECT_EQ(erste.warnung->tx2, "Wählen Sie im Kombinationsfeld eine EKn-II aus (n >= 1).");
}

TEST(GrafikKnicken, KnickfigurIstDieKnickform) {
    auto r = rechne(kEinfeldtraeger);
    ASSERT_TRUE(r->ok);
    knickergebnis(r->e, true);
    // slider 40: factor 10, times a hundredth of the larger side (14): 1.4 m per unit
    const Zeichnung z = zeichneAuswahl("KFG", r->d.get(), &r->e, anzeige(Lastsituation::ekII(1), 40));
    ASSERT_TRUE(z.szene);
    EXPECT_EQ(z.szene->titel, "Knickfigur für Einwirkungskombination 1 (λ = 2.700)");
    const auto linien = nur<Linie>(inhalt(*z.szene, *r->d));
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_NEAR(linien[0].x[6], 5.0, 1e-9);
    EXPECT_NEAR(linien[0].z[6], 1.4, 1e-9); // the half-wave below the beam
    EXPECT_NEAR(linien[0].z[0], 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(knickfigurFaktor(20), -10.0); // mirrored below 30
    EXPECT_DOUBLE_EQ(knickfigurFaktor(30), 0.0);
    // the fit: the mode of 1 at 12 % of 14 needs factor 12, slider 30 + 10 log10(12)
    EXPECT_EQ(passenderSliderwert("KFG", *r->d, &r->e, anzeige(Lastsituation::ekII(1))), 41);

    knickergebnis(r->e, false);
    const Zeichnung ohne = zeichneAuswahl("KFG", r->d.get(), &r->e, anzeige(Lastsituation::ekII(1), 40));
    EXPECT_FALSE(ohne.szene);
    ASSERT_TRUE(ohne.warnung);
    EXPECT_EQ(ohne.warnung->tx1, "Für diese Einwirkungskombination wurde keine Knicklast gefunden.");
}

TEST(GrafikLesbarkeit, AnzeigelisteAlsJson) {
    Szene s;
    s.titel = "Titel mit \"Zitat\"";
    s.ansicht = Ansicht{-1, -2, 3, 4};
    s.zNachUnten = true;
    s.linie(strecke(0, 0, 1.5, -0.25, "blue", 2, Linienstil::gestrichelt, 0.75));
    s.marker({1, 2, Markerart::kreis, "black", 1.5, 1});
    s.beschriftung({0.5, 0.5, "M = -0.000\nzweite", "yellow", 0.8, 1.0, true});
    const std::string j = szeneAlsJson(s);
    EXPECT_NE(j.find("\"titel\": \"Titel mit \\\"Zitat\\\"\""), std::string::npos) << j;
    EXPECT_NE(j.find("\"ansicht\": {\"minX\": -1, \"minZ\": -2, \"maxX\": 3, \"maxZ\": 4}"),
              std::string::npos)
        << j;
    EXPECT_NE(j.find("\"punkte\": [[0, 0], [1.5, -0.25]], \"farbe\": \"blue\", \"breite\": 2, \"stil\": "
                     "\"gestrichelt\", \"deckkraft\": 0.75"),
              std::string::npos)
        << j;
    EXPECT_NE(j.find("\"punkt\": [1, 2], \"art\": \"kreis\""), std::string::npos) << j;
    EXPECT_NE(j.find("\"text\": \"M = -0.000\\nzweite\", \"anker\": [0.5, 0.5], \"position\": [0.5, 0.5], "
                     "\"box\": null"),
              std::string::npos)
        << j;
    ordneBeschriftungenAn(s, 800, 480);
    EXPECT_EQ(szeneAlsJson(s).find("\"box\": null"), std::string::npos);
}
