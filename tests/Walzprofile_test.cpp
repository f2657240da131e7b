// SPDX-License-Identifier: GPL-3.0-or-later
// Cross-sections by profile name or shape: the profile table against published
// section values, the shape formulas, the reader's forms of a QUER: line, its
// errors with their lines, and the echo of the values used.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "Hilfen.h"
#include "input/Einlesen.h"
#include "input/Querschnitte.h"
#include "input/Walzprofile.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double pi = std::numbers::pi;

// The QUER: line of the two-span fixture (line 11 of its text).
const std::string kQuerZeile = "1 1 28.5 1940 20";
constexpr std::size_t kZeileQuer = 11;

std::string mitQuer(const std::string& zeile) {
    return ersetze(kZweifeldtraeger, "QUER:\n" + kQuerZeile + "\n", "QUER:\n" + zeile + "\n");
}

void imBereich(double ist, double soll, double relativ, const std::string& was) {
    EXPECT_LE(std::abs(ist - soll), relativ * std::abs(soll)) << was << ": " << ist << " statt " << soll;
}

} // namespace

// Area and Iy from the dimensions against the values of the section tables
// (EN 10365, Schneider Bautabellen): the header of the dimension table lists
// the first seven; the others are common textbook sections.
TEST(Walzprofile, TabellenwerteStimmenMitVeroeffentlichtenWertenAuf05Prozent) {
    struct Fall {
        const char* name;
        double a, iy, h; // cm², cm⁴, cm
    };
    const Fall faelle[] = {
        {"IPE80", 7.64, 80.1, 8.0},       {"IPE200", 28.5, 1943, 20.0},      {"IPE300", 53.8, 8356, 30.0},
        {"HEA200", 53.8, 3692, 19.0},     {"HEA300", 113, 18260, 29.0},      {"HEB200", 78.1, 5696, 20.0},
        {"HEB300", 149, 25170, 30.0},     {"IPE360", 72.7, 16270, 36.0},     {"IPE400", 84.5, 23130, 40.0},
        {"HEB100", 26.0, 450, 10.0},      {"HEB240", 106.0, 11260, 24.0},    {"HEM200", 131.3, 10640, 22.0},
        {"HEA1000", 346.8, 553800, 99.0}, {"HEM1000", 444.2, 722300, 100.8},
    };
    for (const Fall& f : faelle) {
        const Walzprofil* p = findeWalzprofil(f.name);
        ASSERT_NE(p, nullptr) << f.name;
        imBereich(p->flaeche(), f.a, 0.005, std::string(f.name) + " A");
        imBereich(p->traegheitsmoment(), f.iy, 0.005, std::string(f.name) + " Iy");
        EXPECT_DOUBLE_EQ(p->hoehe(), f.h) << f.name;
    }
}

// The four series are complete (IPE 80-600, HEA/HEB/HEM 100-1000), every name
// is unique, and within a series the depth grows with the size.
TEST(Walzprofile, VierReihenVollstaendigUndGeordnet) {
    std::set<std::string> namen;
    std::map<std::string, int> anzahl;
    std::map<std::string, double> letzteHoehe;
    for (const Walzprofil& p : walzprofile()) {
        EXPECT_TRUE(namen.insert(p.name).second) << p.name;
        const std::string reihe = std::string(p.name).substr(0, 3);
        ++anzahl[reihe];
        EXPECT_GT(p.h, letzteHoehe[reihe]) << p.name;
        letzteHoehe[reihe] = p.h;
        EXPECT_GT(p.b, 0.0);
        EXPECT_LT(2.0 * p.tf, p.h) << p.name;
        EXPECT_LT(p.tw, p.b) << p.name;
    }
    EXPECT_EQ(anzahl["IPE"], 18);
    EXPECT_EQ(anzahl["HEA"], 24);
    EXPECT_EQ(anzahl["HEB"], 24);
    EXPECT_EQ(anzahl["HEM"], 24);
    EXPECT_EQ(namen.size(), 90u);
    EXPECT_EQ(findeWalzprofil("IPE310"), nullptr);
    EXPECT_EQ(findeWalzprofil("ipe300"), nullptr); // the table holds capitals; the reader converts
}

// The shape formulas by hand: b h, b h³/12; pi d²/4, pi d⁴/64; the ring as
// the difference of two circles, and a wall of d/2 is the full circle.
TEST(Querschnittsformen, FormelnDerFormen) {
    const Querschnittswerte r = rechteckwerte(30.0, 50.0);
    EXPECT_DOUBLE_EQ(r.flaeche, 1500.0);
    EXPECT_DOUBLE_EQ(r.traegheitsmoment, 312500.0);
    EXPECT_DOUBLE_EQ(r.hoehe, 50.0);
    const Querschnittswerte k = kreiswerte(20.0);
    EXPECT_NEAR(k.flaeche, 100.0 * pi, 1e-10);
    EXPECT_NEAR(k.traegheitsmoment, 2500.0 * pi, 1e-9);
    EXPECT_DOUBLE_EQ(k.hoehe, 20.0);
    const Querschnittswerte ring = kreisringwerte(10.0, 1.0);
    EXPECT_NEAR(ring.flaeche, 9.0 * pi, 1e-12);                    // (100 - 64) pi / 4
    EXPECT_NEAR(ring.traegheitsmoment, 5904.0 * pi / 64.0, 1e-10); // (10⁴ - 8⁴) pi / 64
    EXPECT_DOUBLE_EQ(ring.hoehe, 10.0);
    const Querschnittswerte voll = kreisringwerte(20.0, 10.0);
    EXPECT_NEAR(voll.flaeche, k.flaeche, 1e-10);
    EXPECT_NEAR(voll.traegheitsmoment, k.traegheitsmoment, 1e-9);
}

// Every form of a QUER: line as the reader takes it: the values as if typed,
// hu = h/2, the stiffnesses from the material (E = 21000 kN/cm²), and the name
// of the form for the echo.
TEST(Querschnittsformen, ZeilenformenImLeser) {
    struct Fall {
        const char* zeile;
        double a, iy, h; // expected, cm², cm⁴, cm
        const char* form;
    };
    const Walzprofil& ipe300 = *findeWalzprofil("IPE300");
    const Walzprofil& heb200 = *findeWalzprofil("HEB200");
    const Fall faelle[] = {
        {"1 1 28.5 1940 20", 28.5, 1940.0, 20.0, ""},
        {"1 1 IPE300", ipe300.flaeche(), ipe300.traegheitsmoment(), 30.0, "IPE300"},
        {"1 1 ipe 300", ipe300.flaeche(), ipe300.traegheitsmoment(), 30.0, "IPE300"},
        {"1\t1\tHEB 200", heb200.flaeche(), heb200.traegheitsmoment(), 20.0, "HEB200"},
        {"1 1 RECHTECK 30 50", 1500.0, 312500.0, 50.0, "RECHTECK 30 50"},
        {"1 1 Rechteck 100 60", 6000.0, 1800000.0, 60.0, "RECHTECK 100 60"},
        {"1 1 KREIS 20", 100.0 * pi, 2500.0 * pi, 20.0, "KREIS 20"},
        {"1 1 kreisring 10 1.0", 9.0 * pi, 5904.0 * pi / 64.0, 10.0, "KREISRING 10 1.0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        AufzeichnendeMeldungen m;
        const auto d = pruefeEingabedaten(mitQuer(f.zeile), m);
        ASSERT_TRUE(d);
        const Querschnitt& q = d->qs[1];
        EXPECT_NEAR(q.flaeche, f.a, 1e-9 * f.a);
        EXPECT_NEAR(q.traegheitsmoment, f.iy, 1e-9 * f.iy);
        EXPECT_DOUBLE_EQ(q.hoehe, f.h);
        EXPECT_DOUBLE_EQ(q.achsabstand, f.h / 2.0);
        EXPECT_EQ(q.form, f.form);
        EXPECT_NEAR(q.dehnsteifigkeit, f.a * 21000.0, 1e-9 * f.a * 21000.0);
        EXPECT_NEAR(q.biegesteifigkeit, f.iy * 21000.0 / 10000.0, 1e-9 * f.iy * 2.1);
        // the bars take the values of the section
        EXPECT_DOUBLE_EQ(d->s[1].ei, q.biegesteifigkeit);
        EXPECT_DOUBLE_EQ(d->s[1].qh, f.h);
        EXPECT_TRUE(m.mitArt("Fehler").empty());
    }
}

// Wrong profile names and shapes are input errors that name the line of the
// section (11 in the fixture) and say what was expected.
TEST(Querschnittsformen, FehlerMitZeile) {
    struct Fall {
        const char* zeile;
        const char* info; // part of the informative text
    };
    const Fall faelle[] = {
        {"1 1 IPE310", "Das Profil IPE310 steht nicht in der Profiltabelle. Die Reihe IPE umfasst die Größen "
                       "80, 100, 120"},
        {"1 1 HEM 1100", "Das Profil HEM1100 steht nicht in der Profiltabelle"},
        {"1 1 HEB", "Zum Profil HEB fehlt die Größe"},
        {"1 1 UPN200", "Feld 3 (\"UPN200\") ist weder eine Zahl noch ein bekannter Querschnitt"},
        {"1 1 IPE300 15", "die Zeile hat 4 statt 3 Felder"},
        {"1 1 RECHTECK 30", "Zu RECHTECK gehören die Breite b und die Höhe h in cm"},
        {"1 1 KREIS 20 2", "die Zeile hat 5 statt 4 Felder"},
        {"1 1 KREISRING 20", "Zu KREISRING gehören der Außendurchmesser d und die Wanddicke t"},
        {"1 1 RECHTECK 30 0", "Feld 5 (\"0\"): Die Maße eines Querschnitts müssen größer als 0 sein."},
        {"1 1 KREIS -2", "Feld 4 (\"-2\"): Die Maße"},
        {"1 1 RECHTECK 30 5,0", "Feld 5 (\"5,0\") ist keine gültige Zahl"},
        {"1 1 KREISRING 10 6", "Die Wanddicke t = 6.0 cm ist größer als der halbe Außendurchmesser d/2 = "
                               "5.0 cm."},
        {"x 1 IPE300", "Feld 1 (\"x\") ist keine gültige ganze Zahl"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        AufzeichnendeMeldungen m;
        EXPECT_THROW(pruefeEingabedaten(mitQuer(f.zeile), m), Eingabeabbruch);
        const auto fehler = m.mitArt("Fehler");
        ASSERT_EQ(fehler.size(), 1u);
        EXPECT_EQ(fehler[0].zeile, kZeileQuer);
        EXPECT_NE(fehler[0].tx1.find("Zeile 11"), std::string::npos) << fehler[0].tx1;
        EXPECT_NE(fehler[0].tx2.find(f.info), std::string::npos) << fehler[0].tx2;
    }
    // the checks of the record itself still apply: a material that does not exist
    AufzeichnendeMeldungen m;
    EXPECT_THROW(pruefeEingabedaten(mitQuer("1 2 IPE300"), m), Eingabeabbruch);
    ASSERT_EQ(m.mitArt("Fehler").size(), 1u);
    EXPECT_EQ(m.mitArt("Fehler")[0].tx2, "Die zugehörige Werkstoffnummer muss >= 1 und <= 1 sein.");
}

// A section line by name right below the counted ones is a surplus record
// line like a typed one: the reader names it instead of passing it silently.
TEST(Querschnittsformen, UeberzaehligeZeileMitNamenWirdGemeldet) {
    AufzeichnendeMeldungen m;
    const auto d = pruefeEingabedaten(mitQuer("1 1 IPE200\n2 1 HEB 200"), m);
    ASSERT_TRUE(d);
    const auto w = m.mitArt("Warnung");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].zeile, kZeileQuer + 1);
    EXPECT_NE(w[0].tx1.find("Unter QUER: stehen mehr Zeilen als unter SYST: angegeben."), std::string::npos);
}

// The echo keeps its table and adds, for the sections by name or shape only,
// the line each stands for with its numbers (six digits, as typed).
TEST(Querschnittsformen, EchoNenntDieVerwendetenWerte) {
    std::string text = ersetze(kZweifeldtraeger, "Zweifeldtraeger 3 1 1 2", "Zweifeldtraeger 3 1 3 2");
    text = ersetze(text, "QUER:\n" + kQuerZeile + "\n",
                   "QUER:\n1 1 IPE 300\n2 1 28.5 1940 20\n3 1 RECHTECK 30 50\n");
    AufzeichnendeMeldungen m;
    const auto d = pruefeEingabedaten(text, m);
    ASSERT_TRUE(d);
    TextProtokoll p;
    gebeEingabedatenAus(*d, p);
    const std::string& t = p.text();
    EXPECT_NE(t.find("| 1     |       1   |  53.81   |  8356.1  |   30.0   |   15.0   |"), std::string::npos);
    EXPECT_NE(t.find("\nQuerschnitte aus Profil oder Abmessungen, als Zahlen geschrieben (A I h):\n"
                     "  1 1 IPE300          ->  1 1 53.812 8356.11 30.0\n"
                     "  3 1 RECHTECK 30 50  ->  3 1 1500.0 312500.0 50.0\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("2 1 28.5"), std::string::npos); // a typed section is not repeated

    TextProtokoll ohne;
    AufzeichnendeMeldungen m2;
    gebeEingabedatenAus(*pruefeEingabedaten(kZweifeldtraeger, m2), ohne);
    EXPECT_EQ(ohne.text().find("Querschnitte aus Profil"), std::string::npos);
}
