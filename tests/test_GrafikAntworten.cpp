// SPDX-License-Identifier: GPL-3.0-or-later
// What the drawings answer at a glance: the extreme values inside the bars, the
// largest displacement, residues of the arithmetic written as zero, labels in
// the unit of their title, a sentence when there is nothing to draw, and a
// label layout that leaves out the less important labels rather than piling
// them up — over every example and the largest generated data sets.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GrafikHilfen.h"
#include "Hilfen.h"
#include "bench/Grossdatensatz.h"
#include "graphics/Darstellungen.h"
#include "graphics/Massstabwahl.h"
#include "graphics/Zeichnungen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// E = 21000 kN/cm², I = 10000 cm⁴: EI = 21000 kNm².
constexpr double EI = 21000.0;
const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

// Simply supported beam (0, 0)–(6, 0), load case 1 q = 10 kN/m downwards, load
// case 2 only a bow imperfection (no member load, no dead load); action
// combination 1 = LF 1 + LF 2.
const std::string kBalken6m = "SYST:\nBalken 2 1 1 1 2 1 0 1 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n" +
                              kMat +
                              "STAB:\n1 1 2 1\nLAFA:\n1 Gleichlast\n2 Imperfektion\nSLAS:\n1 1 q 1 10.0\n"
                              "IMPF:\n1 1 2 0 200 0.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nEWKO:\n1 1.0 1.0\nENDE:\n";
constexpr double q = 10.0, L = 6.0;

std::string format(const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

bool enthaelt(const std::vector<Beschriftung>& texte, const std::string& t) {
    for (const Beschriftung& b : texte)
        if (b.text.find(t) != std::string::npos) return true;
    return false;
}

std::string alle(const std::vector<Beschriftung>& texte) {
    std::string r;
    for (const Beschriftung& b : texte)
        r += "[" + b.text + "] ";
    return r;
}

} // namespace

TEST(GrafikAntworten, FeldextremeEinesStabs) {
    struct Fall {
        const char* was;
        std::vector<double> v;
        std::vector<std::size_t> soll;
    } faelle[] = {
        {"Parabel: Maximum in der Mitte", {0, 5, 8, 9, 8, 5, 0}, {3}},
        {"linear: Extreme an den Enden", {0, 1, 2, 3}, {}},
        {"konstant", {5, 5, 5, 5}, {}},
        {"Plateau: seine Mitte", {0, 2, 2, 2, 2, 0}, {2}},
        {"Maximum und Minimum im Feld", {0, 3, 0, -3, 0}, {1, 3}},
        {"Minimum im Feld, Maximum am Ende", {5, -1, 0}, {1}},
        {"Rauschen unter der Toleranz", {1.0, 1.0 + 1e-12, 1.0}, {}},
        {"zu kurz", {0, 1}, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(feldextreme(f.v, 1e-9), f.soll) << f.was;

    const Nullschwelle null(45.0);
    EXPECT_EQ(null(1.110e-14), 0.0);
    EXPECT_EQ(null(-7.956e-18), 0.0);
    EXPECT_EQ(null(1e-7), 1e-7);
    EXPECT_EQ(null(-45.0), -45.0);
    EXPECT_EQ(Nullschwelle(0.0)(0.0), 0.0);
}

TEST(GrafikAntworten, WasDerStudentSuchtStehtAnDerZeichnung) {
    auto r = rechne(kBalken6m);
    ASSERT_TRUE(r->ok) << r->p.text();
    const double mMax = q * L * L / 8.0;                        // 45.0 kNm
    const double wMax = 5.0 * q * L * L * L * L / (384.0 * EI); // m, at midspan
    const double phiA = q * L * L * L / (24.0 * EI);            // rad, at the supports

    struct Fall {
        const char* code;
        Anzeige a;
        std::string soll;
    } faelle[] = {
        // the field moment beside the end labels, in their format
        {"SGS", ergebnisanzeige(Lastsituation::lf(1), 20, 2), format(" %4.3F", mMax)},
        // the largest displacement of the structure in the title's unit (m)
        {"VGS", ergebnisanzeige(Lastsituation::lf(1), 50),
         "größte Verschiebung:" + format(" %6.3E", wMax) + " m"},
        // the supports do not move: zero, not a residue like -7.956E-18
        {"VGS", ergebnisanzeige(Lastsituation::lf(1), 50), "0.000E+00, 0.000E+00, "},
        // single-bar diagrams: the moment at midspan, the deflection in mm as the title says
        {"SES", ergebnisanzeige(Lastsituation::lf(1), 30, 2), format(" %4.3E", mMax)},
        {"VES", ergebnisanzeige(Lastsituation::lf(1), 30, 0, 1), format(" %4.3E", 1000.0 * wMax)},
        {"VES", ergebnisanzeige(Lastsituation::lf(1), 30, 0, 2), format(" %4.3E", 1000.0 * phiA).substr(1)},
    };
    for (const Fall& f : faelle) {
        const Zeichnung z = zeichneAuswahl(f.code, r->d.get(), &r->e, f.a);
        ASSERT_TRUE(z.szene) << f.code;
        const auto texte = z.szene->alle<Beschriftung>();
        EXPECT_TRUE(enthaelt(texte, f.soll)) << f.code << ": \"" << f.soll << "\" fehlt in " << alle(texte);
        // no label carries a residue in exponent form
        for (const Beschriftung& b : texte)
            for (const char* rest : {"E-1", "E-2", "E-3"})
                EXPECT_EQ(b.text.find(rest), std::string::npos) << f.code << ": " << b.text;
    }

    // the field extreme of the moment has its dot on the diagram, at midspan
    const Zeichnung m =
        zeichneAuswahl("SGS", r->d.get(), &r->e, ergebnisanzeige(Lastsituation::lf(1), 20, 2));
    int punkte = 0;
    for (const Marker& k : m.szene->alle<Marker>())
        if (k.art == Markerart::extrem) {
            ++punkte;
            EXPECT_NEAR(k.x, L / 2.0, 1e-9);
            EXPECT_NEAR(k.z, 0.1 * mMax, 1e-6); // scale factor 0.1, below the beam
        }
    EXPECT_EQ(punkte, 1);
    // the shear force is linear: its extremes are the end labels, no field label
    const Zeichnung v =
        zeichneAuswahl("SGS", r->d.get(), &r->e, ergebnisanzeige(Lastsituation::lf(1), 20, 1));
    for (const Beschriftung& b : v.szene->alle<Beschriftung>())
        EXPECT_NE(b.rang, Rang::extrem) << b.text;
}

TEST(GrafikAntworten, LeereZeichnungSagtEs) {
    auto r = rechne(kBalken6m);
    ASSERT_TRUE(r->ok) << r->p.text();
    struct Fall {
        const char* code;
        int j;            // the load case
        std::string soll; // empty: the drawing has something to show
    } faelle[] = {
        {"STL", 1, ""},
        {"STL", 2, "Keine Stablasten in Lastfall 2."},
        {"KNL", 1, "Keine Knotenlasten in Lastfall 1."},
        {"EAV", 1, "Keine eingeprägten Verschiebungen in Lastfall 1."},
        {"ELI", 2, ""},
        {"ELI", 1, "Keine Imperfektion in Lastfall 1."},
        {"IGS", 2, ""},
        {"IGS", 1, "Keine Imperfektion in Lastfall 1."},
        {"IES", 1, "Keine Imperfektion für Stab 1 in Lastfall 1."},
        {"BGS", 1, "Kein Stab des Systems ist gebettet."},
        {"SGS", 1, ""},
    };
    for (const Fall& f : faelle) {
        const Zeichnung z =
            zeichneAuswahl(f.code, r->d.get(), &r->e, ergebnisanzeige(Lastsituation::lf(f.j)));
        ASSERT_TRUE(z.szene) << f.code << " j=" << f.j;
        EXPECT_FALSE(z.warnung) << f.code;
        EXPECT_EQ(z.szene->hinweis, f.soll) << f.code << " j=" << f.j;
    }
}

TEST(GrafikAntworten, UnwichtigeBeschriftungenWeichenDerStruktur) {
    // a crowd of values at one point and a node number among them: the node
    // number keeps its place; the values that find no free place near it are
    // left out; the moved ones are tied to their anchor
    Szene s;
    s.ansicht = Ansicht{0, 0, 10, 6};
    s.zNachUnten = true;
    s.seitenverhaeltnis = Seitenverhaeltnis::gleich;
    for (int i = 0; i < 150; ++i)
        s.beschriftung(
            mitRang({5.0, 3.0, " 12.345", "yellow", 0.8, 1.0, true}, i % 2 ? Rang::wert : Rang::extrem));
    s.beschriftung(mitRang({5.0, 3.0, "[7]", "white", 0.8, 1.0, false}, Rang::knoten));
    pruefeBeschriftungen(s, "Gedränge");

    ordneBeschriftungenAn(s, 800.0, 480.0);
    const auto texte = s.alle<Beschriftung>();
    EXPECT_LT(texte.size(), 151u);
    EXPECT_GT(texte.size(), 10u);
    const Beschriftung* knoten = nullptr;
    int extreme = 0, werte = 0, gefuehrt = 0;
    for (const Beschriftung& b : texte) {
        if (b.rang == Rang::knoten) knoten = &b;
        extreme += b.rang == Rang::extrem;
        werte += b.rang == Rang::wert;
        gefuehrt += b.fuehrungslinie;
    }
    ASSERT_NE(knoten, nullptr);
    EXPECT_NEAR(knoten->px, 5.0, 1e-9); // its own place
    EXPECT_NEAR(knoten->pz, 3.0, 1e-9);
    EXPECT_FALSE(knoten->fuehrungslinie);
    EXPECT_GT(werte, extreme); // the extremes go first
    EXPECT_GT(gefuehrt, 0);
}

TEST(GrafikAntworten, BeschriftungenJedesBeispielsUndDerGrossdatensaetze) {
    struct Datensatzfall {
        std::string name, text;
    };
    std::vector<Datensatzfall> saetze;
    for (int i = 1; i <= 14; ++i) {
        const std::string text =
            leseDatei(std::string(FRAVO_BIN) + "/inputs/Beispiel" + std::to_string(i) + ".txt");
        if (!text.empty()) saetze.push_back({"Beispiel" + std::to_string(i), text});
    }
    saetze.push_back({"Grossdatensatz", bench::grossdatensatz()});
    saetze.push_back({"Grossdatensatz II", bench::grossdatensatzII()});
    for (const auto& [name, text] : saetze) {
        auto r = rechne(text);
        ASSERT_TRUE(r->ok) << name;
        const std::vector<Lastsituation> alle = alleLastsituationen(r->d->syst);
        for (const auto& c : darstellungen())
            for (const Lastsituation ls : {alle.front(), alle.back()}) {
                Anzeige a = ergebnisanzeige(ls, 30, 2);
                a.auswahl = c.code;
                if (c.sliderVorgabe >= 0) a.slider = passenderSliderwert(c.code, *r->d, &r->e, a);
                const Zeichnung z = zeichneAuswahl(c.code, r->d.get(), &r->e, a);
                if (!z.szene) continue;
                pruefeBeschriftungen(*z.szene, name + " " + c.code + " " + ls.kurzname());
            }
    }
}

TEST(GrafikAntworten, HinweisAufMassstabAnpassen) {
    auto r = rechne(kBalken6m);
    ASSERT_TRUE(r->ok) << r->p.text();
    const std::string anpassen = "„Maßstab anpassen“";
    Anzeige a = ergebnisanzeige(Lastsituation::lf(1), 30, 2);
    a.slider = passenderSliderwert("SGS", *r->d, &r->e, a);
    EXPECT_EQ(massstabHinweis("SGS", *r->d, &r->e, a), ""); // the fitted scale needs no word
    // 45 kNm at 1000 : 1 is 45 km long; 30 kN shear at 1 : 1000 is 3 cm of an 8.4 m view
    a.slider = 60;
    EXPECT_NE(
        massstabHinweis("SGS", *r->d, &r->e, a).find("reicht über die Zeichenfläche hinaus – " + anpassen),
        std::string::npos);
    a = ergebnisanzeige(Lastsituation::lf(1), 0, 1);
    EXPECT_NE(massstabHinweis("SGS", *r->d, &r->e, a).find("nur wenige Pixel groß – " + anpassen),
              std::string::npos);
    // drawings without a scale say nothing
    EXPECT_EQ(massstabHinweis("SYO", *r->d, &r->e, a), "");
    EXPECT_EQ(massstabHinweis("SES", *r->d, &r->e, a), "");
}

TEST(GrafikAntworten, GebetteterStabMitBettungssymbol) {
    // the beam bedded across its axis: a green comb under it, half a symbol
    // size below (local +z of a bar from left to right); without bedding none
    const auto systembild = [](const std::string& bettung) {
        auto r = rechne("SYST:\nBalken 2 1 1 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n" + kMat +
                        "STAB:\n1 1 2 1" + bettung +
                        "\nLAFA:\n1 Gleichlast\nSLAS:\n1 1 q 1 10.0\n"
                        "RBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n");
        EXPECT_TRUE(r->d);
        const Abmessungen ab = berechneSystemabmessungen(*r->d, 1.0);
        const double h = 0.5 * 0.035 * std::max(ab.breite(), ab.hoehe());
        int kamm = 0;
        for (const Linie& l :
             zeichneAuswahl("SYO", r->d.get(), ergebnisanzeige(Lastsituation::lf(1))).szene->alle<Linie>())
            kamm += l.farbe == "green" && l.x.size() == 2 && std::abs(l.z[0] - h) < 1e-9 &&
                    std::abs(l.z[1] - h) < 1e-9 && std::abs(l.x[0]) < 1e-9 && std::abs(l.x[1] - 6.0) < 1e-9;
        return kamm;
    };
    EXPECT_EQ(systembild(" 000000 0.0 2000.0 0.0"), 1);
    EXPECT_EQ(systembild(""), 0);
}
