// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-system result drawings on calculated fixtures, checked on their
// display lists against beam formulas worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GrafikHilfen.h"
#include "graphics/Grundlagen.h"
#include "graphics/Systemdarstellung.h"
#include "graphics/Zeichnungen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// E = 21000 kN/cm², A = 100 cm², I = 10000 cm⁴, h = 30 cm: EI = 21000 kNm²,
// section modulus to either edge I / 15 cm; fy = 23.5 kN/cm².
constexpr double EI = 21000.0;
const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

// Simply supported beam (0, 0)–(10, 0), load case 1 q = 10 kN/m downwards, load
// case 2 a bow of l/200, action combination 1 = LF 1 + LF 2.
// Columns: LF 1 = 0, LF 2 = 1, EK 1-I = 2, EK 1-II = 3.
const std::string kEinfeldtraeger =
    "SYST:\nEinfeld 2 1 1 1 2 1 0 1 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 10.0 0.0\n" + kMat +
    "STAB:\n1 1 2 1\nLAFA:\n1 Gleichlast\n2 Imperfektion\nSLAS:\n1 1 q 1 10.0\n"
    "IMPF:\n1 1 2 0 200 0.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nEWKO:\n1 1.0 1.0\nENDE:\n";

// Cantilever column (0, 0)–(0, -4), fixed at its foot, H = 10 kN in +x at its top.
const std::string kStuetze =
    "SYST:\nStuetze 2 1 1 1 1 0 1 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n" + kMat +
    "STAB:\n1 1 2 1\nLAFA:\n1 H\nKLAS:\n1 2 1 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 1 3\nENDE:\n";

constexpr double q = 10.0, L = 10.0;

std::unique_ptr<Rechnung> gerechnet(const std::string& text) {
    auto r = rechne(text);
    EXPECT_TRUE(r->ok) << r->p.text();
    EXPECT_TRUE(r->d && r->e.vollstaendig);
    return r;
}

Szene szene(const std::string& code, const Rechnung& r, const Anzeige& a) {
    const Zeichnung z = zeichneAuswahl(code, r.d.get(), &r.e, a);
    EXPECT_FALSE(z.warnung);
    EXPECT_TRUE(z.szene) << code;
    return z.szene ? *z.szene : Szene{};
}

double moment(double x) {
    return q * x * (L - x) / 2.0;
}
double durchbiegung(double x) {
    return q * x * (L * L * L - 2.0 * L * x * x + x * x * x) / (24.0 * EI);
}

std::string e3(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%6.3E", v);
    return b;
}

// The magnitude written in a label, after its " Art n: " lead if it has one.
double zahl(const std::string& t) {
    const std::size_t a = t.find(':') == std::string::npos ? 0 : t.find(':') + 1;
    return std::stod(t.substr(t.find_first_not_of(" (-)", a)));
}

} // namespace

TEST(GrafikErgebnisse, OhneErgebnisseWirdNichtsGezeichnet) {
    auto r = rechne(kEinfeldtraeger);
    ASSERT_TRUE(r->d);
    for (const char* code : {"VGS", "SGS", "AGS", "BGS", "NGS", "IGS"}) {
        const Zeichnung z =
            zeichneAuswahl(code, r->d.get(), nullptr, ergebnisanzeige(Lastsituation::lf(1), 30));
        EXPECT_FALSE(z.szene) << code;
        EXPECT_FALSE(z.warnung) << code;
    }
    // a load situation that does not exist draws nothing either
    for (const char* code : {"VGS", "SGS", "AGS", "BGS", "NGS"})
        EXPECT_FALSE(zeichneAuswahl(code, r->d.get(), &r->e, ergebnisanzeige(Lastsituation::lf(9), 30)).szene)
            << code;
}

TEST(GrafikErgebnisse, MomentenlinieDesEinfeldtraegers) {
    auto r = gerechnet(kEinfeldtraeger);
    const Szene s = szene("SGS", *r, ergebnisanzeige(Lastsituation::lf(1), 20, 2)); // My, scale factor 0.1
    EXPECT_EQ(s.titel, "My-Verlauf [kNm] ( 0.100-fach überhöht), Lastfall 1");
    EXPECT_EQ(s.xBeschriftung, "globale x-Achse");
    EXPECT_EQ(s.zBeschriftung, "globale z-Achse");
    const auto c = inhalt(s, *r->d);
    const auto linien = nur<Linie>(c);
    ASSERT_EQ(linien.size(), 3u); // diagram and two closing lines
    const Linie& m = linien[0];
    EXPECT_EQ(m.farbe, "blue");
    EXPECT_EQ(m.breite, 2.0);
    EXPECT_EQ(m.deckkraft, 0.75);
    ASSERT_EQ(m.x.size(), 13u);
    for (int i = 0; i <= 12; ++i) {
        const double x = i * L / 12.0;
        EXPECT_NEAR(m.x[i], x, 1e-9) << i;
        EXPECT_NEAR(m.z[i], 0.1 * moment(x), 1e-6) << i; // below the beam
    }
    EXPECT_NEAR(m.z[6], 12.5, 1e-6); // qL²/8 = 125 kNm at a tenth
    for (int k = 1; k <= 2; ++k) {   // closing lines of zero length
        EXPECT_EQ(linien[k].breite, 1.0);
        EXPECT_NEAR(std::hypot(linien[k].x[1] - linien[k].x[0], linien[k].z[1] - linien[k].z[0]), 0.0, 1e-6);
    }
    // the end labels, then the field extreme qL²/8 with its place and its dot on the diagram
    const auto texte = nur<Beschriftung>(c);
    ASSERT_EQ(texte.size(), 3u);
    for (const auto& b : texte) {
        EXPECT_EQ(b.flaechenfarbe, "yellow");
        EXPECT_TRUE(b.kursiv);
    }
    EXPECT_EQ(texte[0].text, " 0.000");
    EXPECT_EQ(texte[1].text, " 0.000");
    EXPECT_NEAR(texte[0].x, 0.05, 1e-6);
    EXPECT_NEAR(texte[0].z, -0.05, 1e-6);
    EXPECT_NEAR(texte[1].x, 10.05, 1e-6);
    EXPECT_EQ(texte[2].text, " 125.000 (x = 5.000 m)");
    EXPECT_EQ(texte[2].rang, Rang::extrem);
    EXPECT_NEAR(texte[2].x, 5.05, 1e-6);
    EXPECT_NEAR(texte[2].z, 12.45, 1e-6);
    const auto marker = nur<Marker>(c);
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0].art, Markerart::extrem);
    EXPECT_NEAR(marker[0].x, 5.0, 1e-9);
    EXPECT_NEAR(marker[0].z, 12.5, 1e-6);
}

TEST(GrafikErgebnisse, QuerkraftUndZweiteOrdnungMitGestricheltemPartner) {
    auto r = gerechnet(kEinfeldtraeger);
    // shear force of LF 1: qL/2 at both ends
    {
        const auto c = inhalt(szene("SGS", *r, ergebnisanzeige(Lastsituation::lf(1), 30, 1)), *r->d);
        const auto texte = nur<Beschriftung>(c);
        ASSERT_EQ(texte.size(), 2u);
        EXPECT_NEAR(std::abs(zahl(texte[0].text)), q * L / 2.0, 1e-6);
        EXPECT_NEAR(std::abs(zahl(texte[1].text)), q * L / 2.0, 1e-6);
    }
    // EK 1, second order: solid diagram, the dashed first-order one (EK 1-I)
    const Szene s = szene("SGS", *r, ergebnisanzeige(Lastsituation::ekII(1), 20, 2));
    EXPECT_EQ(s.titel, "My-Verlauf [kNm] ( 0.100-fach überhöht), Einwirkungskombination 1 (Th. II. Ord.)");
    const auto linien = nur<Linie>(inhalt(s, *r->d));
    ASSERT_EQ(linien.size(), 4u);
    EXPECT_EQ(linien[0].stil, Linienstil::durchgezogen);
    EXPECT_EQ(linien[1].stil, Linienstil::gestrichelt);
    EXPECT_EQ(linien[1].breite, 1.0);
    // both orders add the equivalent load of the bow for H = -100 kN,
    // 8 · 100 / (200 · 10) = 0.4 kN/m, so 125 + 5 kNm at midspan (without an
    // axial force the second order keeps the first-order columns)
    EXPECT_NEAR(linien[1].z[6], 13.0, 1e-6);
    EXPECT_NEAR(linien[0].z[6], 13.0, 1e-6);
}

TEST(GrafikErgebnisse, BiegelinieDesEinfeldtraegers) {
    auto r = gerechnet(kEinfeldtraeger);
    const Szene s = szene("VGS", *r, ergebnisanzeige(Lastsituation::lf(1), 50)); // scale factor 100
    EXPECT_EQ(s.titel, "Biegelinie in [m] ( 100.00-fach überhöht), Lastfall 1");
    const auto c = inhalt(s, *r->d);
    const auto linien = nur<Linie>(c);
    ASSERT_EQ(linien.size(), 1u);
    ASSERT_EQ(linien[0].x.size(), 13u);
    for (int i = 0; i <= 12; ++i) {
        const double x = i * L / 12.0;
        EXPECT_NEAR(linien[0].x[i], x, 1e-9) << i; // no axial displacement
        EXPECT_NEAR(linien[0].z[i], 100.0 * durchbiegung(x), 1e-6) << i;
    }
    // the end markers, then the dot of the largest displacement at midspan
    const auto marker = nur<Marker>(c);
    ASSERT_EQ(marker.size(), 3u);
    EXPECT_EQ(marker[0].art, Markerart::plus);
    EXPECT_EQ(marker[0].farbe, "black");
    EXPECT_EQ(marker[2].art, Markerart::extrem);
    EXPECT_NEAR(marker[2].x, L / 2.0, 1e-9);
    EXPECT_NEAR(marker[2].z, 100.0 * durchbiegung(L / 2.0), 1e-6);
    const auto texte = nur<Beschriftung>(c);
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_NEAR(texte[0].z, -0.1, 1e-9);
    EXPECT_NEAR(texte[1].z, 0.15, 1e-9);
    // end rotation qL³/(24 EI) as the third value; u and w of a support are zero
    const std::string phi = e3(q * L * L * L / (24.0 * EI));
    EXPECT_NE(texte[0].text.find(phi.substr(phi.find_first_not_of(' '))), std::string::npos) << texte[0].text;
    EXPECT_EQ(texte[0].text.substr(0, 22), "0.000E+00, 0.000E+00, ") << texte[0].text;
    // 5qL⁴/(384 EI) in the title's unit
    EXPECT_EQ(texte[2].text, "größte Verschiebung: " + e3(5.0 * q * L * L * L * L / (384.0 * EI)) + " m");
}

// A free bedded beam under a uniform load settles evenly by q/k and does not turn
// (Winkler): its rotations are residues of the arithmetic and are written as zero,
// although they are the largest rotations of the drawing.
TEST(GrafikErgebnisse, BiegelinieGleichmaessigerSetzungOhneRestdrehungen) {
    auto r = gerechnet("SYST:\nBettung 3 1 1 2 1 2 0 0 1 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 1.0 0.0\n3 2.0 0.0\n" +
                       kMat +
                       "STAB:\n1 1 2 1 000000 0 20000 0\n2 2 3 1 000000 0 20000 0\nLAFA:\n1 q\n"
                       "SLAS:\n1 1 q 1 15.0\n2 2 q 1 15.0\nRBED:\n1 1 1\nENDE:\n");
    const auto texte =
        nur<Beschriftung>(inhalt(szene("VGS", *r, ergebnisanzeige(Lastsituation::lf(1), 50)), *r->d));
    ASSERT_EQ(texte.size(), 5u); // two per bar, then the largest displacement
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texte[i].text, "0.000E+00, " + e3(15.0 / 20000.0) + ", 0.000E+00") << i;
}

TEST(GrafikErgebnisse, BiegelinieZweiterOrdnungMitImperfektionen) {
    auto r = gerechnet(kEinfeldtraeger);
    const Szene s = szene("VGS", *r, ergebnisanzeige(Lastsituation::ekII(1), 50));
    EXPECT_EQ(s.titel,
              "Biegelinie in [m] ( 100.00-fach überhöht), EWKO 1 (Th. II. Ord. ohne Verformungsanteil "
              "aus Imperfektionen)");
    const auto linien = nur<Linie>(inhalt(s, *r->d));
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_EQ(linien[1].stil, Linienstil::gestrichelt);
}

TEST(GrafikErgebnisse, BiegelinieDerStuetzeZeigtLokalesWAlsGlobalesU) {
    auto r = gerechnet(kStuetze);
    const Szene s = szene("VGS", *r, ergebnisanzeige(Lastsituation::lf(1), 50));
    const auto c = inhalt(s, *r->d);
    const auto linien = nur<Linie>(c);
    ASSERT_EQ(linien.size(), 1u);
    const double u = 10.0 * 64.0 / (3.0 * EI); // H l³ / (3 EI) at the top
    EXPECT_NEAR(linien[0].x.back(), 100.0 * u, 1e-6);
    EXPECT_NEAR(linien[0].z.back(), -4.0, 1e-6);
    const auto texte = nur<Beschriftung>(c);
    ASSERT_EQ(texte.size(), 3u); // both ends and the largest displacement, at the top
    EXPECT_EQ(texte[1].text.substr(0, texte[1].text.find(',')), e3(u)) << texte[1].text;
    EXPECT_EQ(texte[2].text, "größte Verschiebung: " + e3(u) + " m");
}

TEST(GrafikErgebnisse, AuflagerreaktionenAlsGrueneePfeileMitBeschriftung) {
    auto r = gerechnet(kEinfeldtraeger);
    const Szene s = szene("AGS", *r, ergebnisanzeige(Lastsituation::lf(1), 10)); // scale factor 0.01
    EXPECT_EQ(s.titel, " Auflagerreaktionen [kN] bzw. [kNm] ( 0.010-fach überhöht), Lastfall 1");
    const double du = 0.01 * berechneSystemabmessungen(*r->d, 1.0).diagonale();
    const auto c = inhalt(s, *r->d);
    EXPECT_EQ(nur<Marker>(c).size(), 3u);
    // the horizontal reaction is zero: no arrow; both vertical ones qL/2 upwards
    const auto linien = nur<Linie>(c);
    ASSERT_EQ(linien.size(), 2u);
    const double xs[] = {0.0, 10.0};
    for (int i = 0; i < 2; ++i) {
        const Linie& p = linien[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.farbe, "green");
        EXPECT_EQ(p.breite, 2.0);
        // from 0.5 below the node up to the support symbol, du + its size below the node
        const Abmessungen ab = berechneSystemabmessungen(*r->d, 1.0);
        const double g = 0.035 * std::max(ab.breite(), ab.hoehe());
        EXPECT_NEAR(p.x[0], xs[i], 1e-9);
        EXPECT_NEAR(p.z[0], du + g + 0.5, 1e-9);
        EXPECT_NEAR(p.z[1], du + g, 1e-9);
        // a head that shows the sense: as wide as 0.6 of its length (half a symbol size)
        EXPECT_NEAR(std::abs(p.x[3] - p.x[2]), 0.6 * 0.5 * g, 1e-9);
    }
    const auto texte = nur<Beschriftung>(c);
    ASSERT_EQ(texte.size(), 3u);
    // beside the arrows: half a symbol size (3.5 % of the larger side) to the right
    const Abmessungen ab = berechneSystemabmessungen(*r->d, 1.0);
    const double rechts = 0.5 * 0.035 * std::max(ab.breite(), ab.hoehe());
    struct Soll {
        const char* text;
        double x, z;
    } soll[] = {{" Art 1: (-) 0.000", rechts, du},
                {" Art 2: (-) 50.000", rechts, 2 * du},
                {" Art 2: (-) 50.000", 10.0 + rechts, 2 * du}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texte[i].text, soll[i].text);
        EXPECT_NEAR(texte[i].x, soll[i].x, 1e-9);
        EXPECT_NEAR(texte[i].z, soll[i].z, 1e-9);
    }
    // EK 1 in both orders carries the same reactions
    for (const Lastsituation ls : {Lastsituation::ek(1), Lastsituation::ekII(1)}) {
        const Szene e = szene("AGS", *r, ergebnisanzeige(ls, 10));
        const auto t = nur<Beschriftung>(inhalt(e, *r->d));
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[1].text, " Art 2: (-) 50.000") << ls.kurzname();
    }
}

TEST(GrafikErgebnisse, EinspannmomentAlsDrehpfeilUnterDenKraeften) {
    auto r = gerechnet(kStuetze);
    const Szene s = szene("AGS", *r, ergebnisanzeige(Lastsituation::lf(1), 20));
    const double du = 0.01 * berechneSystemabmessungen(*r->d, 1.0).diagonale();
    const auto c = inhalt(s, *r->d);
    const auto linien = nur<Linie>(c);
    ASSERT_EQ(linien.size(), 2u); // the horizontal force and the moment; the vertical one is zero
    EXPECT_EQ(linien[1].x.size(), 22u);
    EXPECT_EQ(linien[1].farbe, "green");
    // an arc of fixed size (3.5 % of the larger side), starting directly below the node
    const Abmessungen ab = berechneSystemabmessungen(*r->d, 1.0);
    EXPECT_NEAR(linien[1].x[0], 0.0, 1e-9);
    EXPECT_NEAR(linien[1].z[0], 0.035 * std::max(ab.breite(), ab.hoehe()), 1e-9);
    const auto texte = nur<Beschriftung>(c);
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_NEAR(zahl(texte[0].text), 10.0, 1e-9);
    EXPECT_EQ(texte[2].text.substr(0, 8), " Art 3: ");
    EXPECT_NEAR(zahl(texte[2].text), 40.0, 1e-9);
    EXPECT_NEAR(texte[2].z, 3 * du, 1e-9);
}

TEST(GrafikErgebnisse, AusnutzungZwischenBalkenUndGrenzlinie) {
    auto r = gerechnet(kEinfeldtraeger);
    const Szene s = szene("NGS", *r, ergebnisanzeige(Lastsituation::lf(1), 30)); // scale factor 1
    EXPECT_EQ(s.titel, "Ausnutzung der Grenzspannung an den Querschnittsrändern ( 1.000-fach überhöht), "
                       "Lastfall 1");
    const auto c = inhalt(s, *r->d);
    const auto linien = nur<Linie>(c);
    ASSERT_EQ(linien.size(), 8u);
    // limit lines at -1 (red) and +1 (blue)
    EXPECT_EQ(linien[0].farbe, "red");
    EXPECT_EQ(linien[0].stil, Linienstil::gestrichelt);
    EXPECT_NEAR(linien[0].z[0], -1.0, 1e-9);
    EXPECT_EQ(linien[1].farbe, "blue");
    EXPECT_NEAR(linien[1].z[1], 1.0, 1e-9);
    // midspan: 12500 kNcm / 10000 cm⁴ × 15 cm / 23.5 kN/cm², compression above, tension below
    const double n = 12500.0 / 10000.0 * 15.0 / 23.5;
    EXPECT_EQ(linien[2].farbe, "red");
    EXPECT_NEAR(linien[2].z[6], -n, 1e-6);
    EXPECT_EQ(linien[3].farbe, "blue");
    EXPECT_NEAR(linien[3].z[6], n, 1e-6);
    // the end labels, then the field extremes of both edges at midspan
    const auto texte = nur<Beschriftung>(c);
    ASSERT_EQ(texte.size(), 6u);
    char soll[32];
    std::snprintf(soll, sizeof soll, " %4.3F (x = 5.000 m)", -n);
    EXPECT_EQ(texte[4].text, soll);
    std::snprintf(soll, sizeof soll, " %4.3F (x = 5.000 m)", n);
    EXPECT_EQ(texte[5].text, soll);
}

TEST(GrafikErgebnisse, BettungOhneBettungIstNulllinie) {
    auto r = gerechnet(kEinfeldtraeger);
    const Szene s = szene("BGS", *r, ergebnisanzeige(Lastsituation::lf(1), 30, 0, 1));
    EXPECT_EQ(s.titel, "Bettungsverlauf quer zur Stabachse [kN/m] ( 1.000-fach überhöht), Lastfall 1");
    const auto linien = nur<Linie>(inhalt(s, *r->d));
    ASSERT_EQ(linien.size(), 3u);
    for (double z : linien[0].z)
        EXPECT_NEAR(z, 0.0, 1e-12);
}

TEST(GrafikErgebnisse, ImperfektionDesLastfallsInMillimetern) {
    auto r = gerechnet(kEinfeldtraeger);
    const Szene s = szene("IGS", *r, ergebnisanzeige(Lastsituation::lf(2), 20)); // scale factor 0.1
    EXPECT_EQ(s.titel, "Imperfektion in [mm] ( 0.10-fach überhöht), Lastfall 2");
    const auto c = inhalt(s, *r->d);
    const auto linien = nur<Linie>(c);
    ASSERT_EQ(linien.size(), 3u);
    EXPECT_EQ(linien[0].farbe, "red");
    // bow l/200 = 50 mm at midspan, drawn 50 × 0.1 = 5 m from the bar
    EXPECT_NEAR(linien[0].x[6], 5.0, 1e-9);
    EXPECT_NEAR(std::abs(linien[0].z[6]), 5.0, 1e-9);
    EXPECT_EQ(linien[1].stil, Linienstil::gestrichelt);
    EXPECT_EQ(nur<Marker>(c).size(), 2u);

    // load case 1 has no imperfection: just system and axes
    EXPECT_TRUE(inhalt(szene("IGS", *r, ergebnisanzeige(Lastsituation::lf(1), 20)), *r->d).empty());

    // an action combination is refused, and the canvas keeps its picture
    const Zeichnung z = zeichneAuswahl("IGS", r->d.get(), &r->e, ergebnisanzeige(Lastsituation::ek(1), 20));
    EXPECT_FALSE(z.szene);
    ASSERT_TRUE(z.warnung);
    EXPECT_EQ(z.warnung->tx1,
              " Imperfektionen werden nur für einen einzelnen Lastfall, \nnicht aber für Last- "
              "oder Einwirkungskombinationen angezeigt.");
    EXPECT_EQ(z.warnung->tx2, "Wählen Sie einen der 2 Lastfälle aus.");
}

TEST(GrafikErgebnisse, ImperfektionenOhneEingabeWarnen) {
    auto r = gerechnet(kStuetze);
    const Zeichnung z = zeichneAuswahl("IGS", r->d.get(), &r->e, ergebnisanzeige(Lastsituation::lf(1), 20));
    EXPECT_FALSE(z.szene);
    ASSERT_TRUE(z.warnung);
    EXPECT_EQ(z.warnung->tx1,
              "Imperfektionen können nur dann angezeigt werden, \nwenn eine Imperfektion auch "
              "eingegeben worden ist.");
    EXPECT_EQ(z.warnung->tx2, "Die Anzahl der Imperfektionen beträgt aktuell 0.");
}
