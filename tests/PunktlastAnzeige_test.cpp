// SPDX-License-Identifier: GPL-3.0-or-later
// Point loads inside a bar where the student meets them: the input echo, the
// drawing of the member loads with the values under the cursor, the diagrams
// with the jump at the load point, and an exercise question asked there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "analysis/Uebung.h"
#include "graphics/Cursorwerte.h"
#include "graphics/Treffer.h"
#include "graphics/Zeichnungen.h"
#include "input/Uebungsfragen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// Simply supported beam (0, 0)–(6, 0): P = 10 kN at a = 2 m (one of the 13
// points) and M = 12 kNm at 4.6 m (between two of them).
const std::string kTraeger = "Einzellasten\nSYST:\nTraeger 2 1 1 1 1 2 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n"
                             "2 6.0 0.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 53.8 8356 30\n"
                             "STAB:\n1 1 2 1\nLAFA:\n1 Last\nSLAS:\n1 1 P 1 10.0 2.0\n2 1 M 1 12.0 4.6\n"
                             "RBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n";

// Reactions upwards: B = (10·2 − 12)/6 = 4/3 (moment about A, M in the sense of
// φ), A = 10 − 4/3. V = A before 2 m, A − 10 after it; M(x) = A·x before 2 m,
// A·x − 10·(x − 2) up to 4.6 m, less 12 after it.
constexpr double kA = 10.0 - 4.0 / 3.0;
double moment(double x, bool nach) {
    double m = kA * x - (x > 2.0 || (x == 2.0 && nach) ? 10.0 * (x - 2.0) : 0.0);
    if (x > 4.6 || (x == 4.6 && nach)) m -= 12.0;
    return m;
}

Anzeige anzeige(const char* code, Lastsituation ls, int kg = 0) {
    Anzeige a;
    a.auswahl = code;
    a.last = ls;
    a.slider = 20;
    a.kg = kg;
    a.formatIndex = kFormatQuadratisch;
    return a;
}

Szene szene(const char* code, const Rechnung& r, const Anzeige& a) {
    const Zeichnung z = zeichneAuswahl(code, r.d.get(), &r.e, a);
    EXPECT_TRUE(z.szene) << code;
    return z.szene ? *z.szene : Szene{};
}

std::vector<const Linie*> linien(const Szene& s, const std::string& farbe) {
    std::vector<const Linie*> r;
    for (const Primitiv& p : s.elemente)
        if (const auto* l = std::get_if<Linie>(&p); l && l->farbe == farbe) r.push_back(l);
    return r;
}

} // namespace

TEST(PunktlastAnzeige, EchoMitAbstandsspalte) {
    const auto echo = [](const std::string& text) {
        AufzeichnendeMeldungen m;
        TextProtokoll p;
        gebeEingabedatenAus(*pruefeEingabedaten(text, m), p);
        return p.text();
    };
    const std::string t = echo(kTraeger);
    EXPECT_NE(t.find("| Lastwert A | Lastwert E | Abstand a [m] | "), std::string::npos) << t;
    // a point load has no end value but its distance
    EXPECT_NE(t.find("|     P   |      1   | 1.000E+01  |        -   |       2.000   | "), std::string::npos)
        << t;
    EXPECT_NE(t.find("|     M   |      1   | 1.200E+01  |        -   |       4.600   | "), std::string::npos)
        << t;
    // without point loads the table stays as before
    const std::string ohne = echo(ersetze(ersetze(kTraeger, "1 1 P 1 10.0 2.0", "1 1 q 1 10.0 2.0"),
                                          "2 1 M 1 12.0 4.6", "2 1 q 1 1.0"));
    EXPECT_EQ(ohne.find("Abstand a"), std::string::npos);
    EXPECT_NE(ohne.find("| Lastwert A | Lastwert E | \n"), std::string::npos) << ohne;
}

TEST(PunktlastAnzeige, LastbildUndCursor) {
    auto r = rechne(kTraeger);
    ASSERT_TRUE(r->ok);
    const Szene s = szene("STL", *r, anzeige("STL", Lastsituation::lf(1)));
    // a dot at each load point, and the values as labels
    int punkte = 0;
    for (const Primitiv& p : s.elemente)
        if (const auto* m = std::get_if<Marker>(&p); m && m->art == Markerart::extrem) {
            EXPECT_TRUE((m->x == 2.0 || m->x == 4.6) && m->z == 0.0) << m->x << " " << m->z;
            ++punkte;
        }
    EXPECT_EQ(punkte, 2);
    std::vector<std::string> texte;
    for (const Primitiv& p : s.elemente)
        if (const auto* b = std::get_if<Beschriftung>(&p)) texte.push_back(b->text);
    EXPECT_NE(std::find(texte.begin(), texte.end(), "P =  10.000"), texte.end());
    EXPECT_NE(std::find(texte.begin(), texte.end(), "M =  12.000"), texte.end());
    // the force arrow ends just above the load point, along local +z (downwards)
    bool pfeil = false;
    for (const Linie* l : linien(s, "blue"))
        if (l->x.size() == 5 && std::abs(l->x[1] - 2.0) < 1e-12 && l->z[1] < 0.0 && l->z[0] < l->z[1])
            pfeil = true;
    EXPECT_TRUE(pfeil);
    // under the cursor anywhere on the bar: both loads with their places
    const Treffer t = sucheTreffer(s, 3.0, 0.0, 0.05);
    ASSERT_TRUE(t);
    ASSERT_TRUE(s.auskunft);
    EXPECT_EQ(s.auskunft(t), "Stab 1, x = " + cursorzahl(3.0) + " m: P = " + cursorzahl(10.0) +
                                 " kN bei a = " + cursorzahl(2.0) + " m, M = " + cursorzahl(12.0) +
                                 " kNm bei a = " + cursorzahl(4.6) + " m");
}

// The value of a force arrow stands beside its tail, never on its shaft: a label
// reaches to the right of its anchor and up. The wind on a column (from the
// left, pointing right) and a force along an inclined bar pointing right and up
// have theirs below the tail; a force pointing down keeps it above the tail.
TEST(PunktlastAnzeige, WertNebenDemPfeilschaft) {
    const std::string text = "Pfeile\nSYST:\nRahmen 3 1 1 2 1 3 0 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n"
                             "3 3.2 -6.4\nMATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 IPE300\n"
                             "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 Last\n"
                             "SLAS:\n1 1 P 1 10.0 1.5\n2 2 N 1 20.0 2.0\n3 2 P 1 -15.0 1.0\n"
                             "RBED:\n1 1 1\n2 1 2\n3 1 3\n4 3 2\nENDE:\n";
    auto r = rechne(text);
    ASSERT_TRUE(r->ok);
    const Szene s = szene("STL", *r, anzeige("STL", Lastsituation::lf(1)));
    // the arrows: tail (x[0], z[0]) and tip (x[1], z[1])
    std::vector<const Linie*> pfeile = linien(s, "blue");
    for (const Linie* l : linien(s, "red"))
        pfeile.push_back(l);
    const auto pfeilMit = [&](auto bedingung) -> const Linie* {
        for (const Linie* l : pfeile)
            if (l->x.size() == 5 && bedingung(l->x[1] - l->x[0], l->z[1] - l->z[0])) return l;
        return nullptr;
    };
    const auto beschriftung = [&](const std::string& t) -> const Beschriftung* {
        for (const Primitiv& p : s.elemente)
            if (const auto* b = std::get_if<Beschriftung>(&p); b && b->text == t) return b;
        return nullptr;
    };
    struct Fall {
        const char* text;
        bool rechts, hoch, unten; // the arrow points right, up (−z); its label below the tail
    };
    // bar 2 runs from (0, −4) up and to the right (cos 0.8, sin 0.6): N along it
    // points right and up, P = −15 against its local z points left and up
    for (const Fall& f : {Fall{"P =  10.000", true, false, true}, Fall{"N =  20.000", true, true, true},
                          Fall{"P =  -15.000", false, true, false}}) {
        SCOPED_TRACE(f.text);
        const Linie* l = pfeilMit([&](double dx, double dz) {
            return (dx > 1e-9) == f.rechts && (dz < -1e-9) == f.hoch && (f.hoch || std::abs(dz) < 1e-9);
        });
        ASSERT_NE(l, nullptr);
        const Beschriftung* b = beschriftung(f.text);
        ASSERT_NE(b, nullptr);
        EXPECT_GT(b->x, l->x[0]);
        EXPECT_EQ(b->z > l->z[0], f.unten) << b->z << " " << l->z[0];
    }
}

TEST(PunktlastAnzeige, VerlaeufeSpringenAmLastpunkt) {
    auto r = rechne(kTraeger);
    ASSERT_TRUE(r->ok);
    // the whole system: My with both sides of the moment at 4.6 m, Vz with both of the force at 2 m
    for (const auto& [kg, x, vor, nach] :
         {std::tuple{2, 4.6, moment(4.6, false), moment(4.6, true)}, std::tuple{1, 2.0, kA, kA - 10.0}}) {
        SCOPED_TRACE(kg);
        const Anzeige a = anzeige("SGS", Lastsituation::lf(1), kg);
        const Szene s = szene("SGS", *r, a);
        const double ms = a.massstab();
        bool gefunden = false;
        for (const Linie* l : linien(s, "blue")) {
            for (std::size_t i = 0; i + 1 < l->x.size(); ++i)
                if (std::abs(l->x[i] - x) < 1e-12 && std::abs(l->x[i + 1] - x) < 1e-12 &&
                    l->z[i] != l->z[i + 1]) {
                    // local z of a bar in +x is global z
                    EXPECT_NEAR(l->z[i], vor * ms, 1e-9);
                    EXPECT_NEAR(l->z[i + 1], nach * ms, 1e-9);
                    gefunden = true;
                }
        }
        EXPECT_TRUE(gefunden);
    }
    // the single bar: the black line holds both sides too
    const Szene s = szene("SES", *r, anzeige("SES", Lastsituation::lf(1), 1));
    bool gefunden = false;
    for (const Linie* l : linien(s, "black"))
        for (std::size_t i = 0; i + 1 < l->x.size(); ++i)
            if (l->x[i] == 2.0 && l->x[i + 1] == 2.0 && l->z[i] != l->z[i + 1]) {
                EXPECT_NEAR(l->z[i], kA, 1e-9);
                EXPECT_NEAR(l->z[i + 1], kA - 10.0, 1e-9);
                gefunden = true;
            }
    EXPECT_TRUE(gefunden);
    // the protocol's 13 points: at the load point 2 m (point 4) the shear force before it
    EXPECT_NEAR(r->zustand(Lastsituation::lf(1), Zg::Vz, 1, 4), kA, 1e-9);
    EXPECT_NEAR(r->zustand(Lastsituation::lf(1), Zg::My, 1, 9), moment(4.5, false), 1e-9);
    EXPECT_NEAR(r->zustand(Lastsituation::lf(1), Zg::My, 1, 10), moment(5.0, false), 1e-9);
}

TEST(PunktlastAnzeige, UebungsfrageAmLastpunkt) {
    auto r = rechne(kTraeger);
    ASSERT_TRUE(r->ok);
    std::string fehler;
    const auto f = leseUebungsfrage("LF1 Vz Stab 1 x=2.0", fehler);
    ASSERT_TRUE(f) << fehler;
    const auto l = loesung(*f, *r->d, r->e);
    ASSERT_TRUE(l);
    // at the load point both sides of the jump are right, a value between them is not
    EXPECT_TRUE(bewerte(kA, *l).richtig);
    EXPECT_TRUE(bewerte(kA - 10.0, *l).richtig);
    EXPECT_FALSE(bewerte(kA - 5.0, *l).richtig);
    // beside it only the value of its side
    const auto g = leseUebungsfrage("LF1 Vz Stab 1 x=2.5", fehler);
    ASSERT_TRUE(g) << fehler;
    const auto lg = loesung(*g, *r->d, r->e);
    ASSERT_TRUE(lg);
    EXPECT_TRUE(bewerte(kA - 10.0, *lg).richtig);
    EXPECT_FALSE(bewerte(kA, *lg).richtig);
}
