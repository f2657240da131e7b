// SPDX-License-Identifier: GPL-3.0-or-later
// The action drawings: member loads with the dead load, nodal loads, prescribed
// displacements and the equivalent loads of imperfections, checked on their
// display lists against hand-computed positions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GrafikHilfen.h"
#include "Hilfen.h"
#include "graphics/Grundlagen.h"
#include "graphics/Systemdarstellung.h"
#include "graphics/Zeichnungen.h"
#include "input/Einlesen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// A beam from (0, 0) to (10, 0); load case 2 carries the loads. Steel of
// 78.5 kN/m³ and 28.5 cm² weigh 0.223725 kN/m.
const std::string kBalken = R"(Balken mit Einwirkungen
SYST:
Balken 2 1 1 1 2 2 2 1 3 1 1 0 1
KNOT:
1 0.0 0.0
2 10.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 78.5
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1
LAFA:
1 Eigenlast 1.0
2 Verkehr 1.0
SLAS:
1 1 q 2 10.0
2 1 q 2 0.0
KLAS:
1 2 2 2 50.0
2 2 3 2 -12.0
IMPF:
1 1 2 0 200 0
RBED:
1 1 1
2 1 2
3 2 2
VBED:
1 2 2 2 0.02
LAKO:
1 1.35 0.0
EWKO:
1 1.0 1.0
ENDE:
)";

// Parses kBalken afresh for each call, so a test can overwrite records without touching another
// test or loop pass. It returns a value, which rules out the ASSERT macros here: a failed parse is
// reported with the first message, if there is one, and callers must check the pointer themselves
// before using it.
std::unique_ptr<Datensatz> balken() {
    AufzeichnendeMeldungen m;
    auto d = pruefeEingabedaten(kBalken, m);
    EXPECT_TRUE(d) << (m.liste.empty() ? "" : m.liste.front().tx1 + m.liste.front().tx2);
    return d;
}

// The load situation at slider 20: scale factor 0.1.
Anzeige anzeige(Lastsituation ls) {
    Anzeige a;
    a.last = ls;
    a.slider = 20;
    // Goes together with the 1.0 passed to berechneSystemabmessungen in versatz and in the nodal
    // moment test; the expected offsets hold only while both describe the same square picture.
    a.formatIndex = kFormatQuadratisch;
    return a;
}

// Gives the offset unit that the expected positions below are built from: one hundredth of the
// diagonal of the picture extent. It follows the geometry, so a test that moves a node has to call
// it after the change. For the unchanged beam the extent is 14 by 14, which gives about 0.198.
double versatz(const Datensatz& d) {
    return 0.01 * berechneSystemabmessungen(d, 1.0).diagonale();
}

// Compares one point of a polyline with its expected place. The ASSERT leaves only this helper
// when the index is too large, so the calling test carries on with its next check; was names the
// point in the failure message.
void erwartePunkt(const Linie& l, std::size_t i, double x, double z, const char* was) {
    ASSERT_GT(l.x.size(), i) << was;
    EXPECT_NEAR(l.x[i], x, 1e-9) << was << " x[" << i << "]";
    EXPECT_NEAR(l.z[i], z, 1e-9) << was << " z[" << i << "]";
}

} // namespace

// Checks a uniform load in both directions, with either record 1 or record 2 being the zero one.
// The sign of q decides colour and side, and the load line lies at the base line minus 0.1 · q,
// since z grows downwards.
TEST(GrafikEinwirkungen, GleichlastOberhalbUndUnterhalbDesBalkens) {
    // q = +10 (record 1) and the zero record 2, then 0 and -10: a zero record is
    // skipped and the record after it is still drawn.
    struct Fall {
        double q1, q2;
        const char* farbe;
        double seite; // -1: above the beam (base line at -2d), +1 below
        const char* text;
    };
    const Fall faelle[] = {{10.0, 0.0, "blue", -1.0, "q =  10.000"},
                           {0.0, -10.0, "red", 1.0, "q =  -10.000"}};
    for (const Fall& f : faelle) {
        auto d = balken();
        ASSERT_TRUE(d);
        // Equal start and end values make the load uniform. Both records act on the same bar in
        // load case 2, so the four lines expected below can only come from the one that is not
        // zero.
        d->slast[1].a_wert = d->slast[1].e_wert = f.q1;
        d->slast[2].a_wert = d->slast[2].e_wert = f.q2;
        const double du = versatz(*d);
        EXPECT_NEAR(du, 0.14 * std::sqrt(2.0), 1e-12); // extent (-2, -7, 12, 7)

        const Zeichnung z = zeichneAuswahl("STL", d.get(), anzeige(Lastsituation::lf(2)));
        ASSERT_TRUE(z.szene);
        EXPECT_FALSE(z.warnung);
        EXPECT_EQ(z.szene->titel, "Stablasten ( 0.100-fach überhöht), Lastfall 2");
        EXPECT_EQ(z.szene->xBeschriftung, "globale x-Achse [m]");
        // What inhalt returns leaves out the picture of the system itself, so the counts and
        // indices below refer to the load drawing alone.
        const auto teil = inhalt(*z.szene, *d);
        const auto linien = nur<Linie>(teil);
        ASSERT_EQ(linien.size(), 4u) << f.text; // base line, load line, two arrows
        // With du about 0.198 and q = 10 the base line lies at -0.396 and the load line at -1.396,
        // because 10 · 0.1 is 1.0. For q = -10 both values change sign and the drawing moves below
        // the beam.
        const double basis = f.seite * 2.0 * du, last = basis + f.seite * 1.0;
        // The load figure stops half an offset unit short of each node, so it runs from about
        // 0.099 to 9.901 on the 10 m beam.
        const double x1 = du / 2.0, x2 = 10.0 - du / 2.0;
        erwartePunkt(linien[0], 0, x1, basis, "P1");
        erwartePunkt(linien[0], 1, x2, basis, "P2");
        erwartePunkt(linien[1], 0, x1, last, "P4");
        erwartePunkt(linien[1], 1, x2, last, "P3");
        // arrows from the load line onto the base line
        erwartePunkt(linien[2], 0, x1, last, "Pfeil P4");
        // In each arrow point 0 is the tail on the load line and point 1 the tip on the base line;
        // the order matters because it carries the direction of the load.
        erwartePunkt(linien[2], 1, x1, basis, "Pfeil P1");
        erwartePunkt(linien[3], 0, x2, last, "Pfeil P3");
        erwartePunkt(linien[3], 1, x2, basis, "Pfeil P2");
        for (const auto& l : linien) {
            EXPECT_EQ(l.farbe, f.farbe);
            EXPECT_EQ(l.deckkraft, 0.8);
        }
        EXPECT_EQ(linien[0].breite, 1.0);
        EXPECT_EQ(linien[2].breite, 2.0);
        const auto texte = nur<Beschriftung>(teil);
        ASSERT_EQ(texte.size(), 2u);
        EXPECT_EQ(texte[0].text, f.text);
        EXPECT_EQ(texte[1].text, f.text);
        // Labels sit one offset unit inwards from the ends of the load line and one unit higher on
        // the picture. The z shift is -du on both sides of the beam, so for the red load the label
        // moves towards the beam, from 1.396 to 1.198.
        EXPECT_NEAR(texte[0].x, x1 + du, 1e-9);
        EXPECT_NEAR(texte[0].z, last - du, 1e-9);
        EXPECT_NEAR(texte[1].x, x2 - du, 1e-9);
        EXPECT_EQ(texte[0].flaechenfarbe, "yellow");
        EXPECT_TRUE(texte[0].kursiv);
    }
}

// A load that changes sign along the bar gets one colour and one side for the whole figure. Here
// the mean of 2 and -4 is -1, so it is drawn like a negative load even though it starts positive.
TEST(GrafikEinwirkungen, TrapezlastMitNegativemMittelLiegtRotAufDerPlusZSeite) {
    auto d = balken();
    ASSERT_TRUE(d);
    d->slast[1].a_wert = 2.0;
    d->slast[1].e_wert = -4.0;
    const double du = versatz(*d);
    const Zeichnung z = zeichneAuswahl("STL", d.get(), anzeige(Lastsituation::lf(2)));
    ASSERT_TRUE(z.szene);
    const auto teil = inhalt(*z.szene, *d);
    const auto linien = nur<Linie>(teil);
    // Stops the test here if the count differs, as the indices below rely on the order base line,
    // load line, start arrow, end arrow.
    ASSERT_EQ(linien.size(), 4u);
    EXPECT_EQ(linien[0].farbe, "red");
    // base line 2 offset units below the beam; start ordinate 0.2 back towards the
    // beam (its arrow points away from the bar), end ordinate 0.4 further down
    erwartePunkt(linien[2], 0, du / 2.0, 2.0 * du - 0.2, "Pfeil P4");
    erwartePunkt(linien[2], 1, du / 2.0, 2.0 * du, "Pfeil P1");
    // The end value -4 gives 2 · du + 0.4, about 0.796, while the start value +2 gives 2 · du -
    // 0.2, about 0.196. Both are the base line minus 0.1 · q, so the load line is inclined.
    erwartePunkt(linien[3], 0, 10.0 - du / 2.0, 2.0 * du + 0.4, "Pfeil P3");
    const auto texte = nur<Beschriftung>(teil);
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0].text, "q =  2.000");
    EXPECT_EQ(texte[1].text, "q =  -4.000");
}

// Checks load kind X on an inclined bar: the base line is vertical instead of parallel to the bar,
// and the load is plotted horizontally. A positive load stands to the left of the bar, a negative
// one to the right.
TEST(GrafikEinwirkungen, ProjektionslastXStehtLinksOderRechtsVomSchraegenStab) {
    // bar from (0, 0) up to (4, -3): length 5, sin β = 0.6, cos β = 0.8
    struct Fall {
        double q;
        const char* farbe;
        double xBasis; // in offset units relative to the bar's horizontal range
        bool rechts;
        double xLast; // x of the load line relative to the base line
    };
    const Fall faelle[] = {{10.0, "blue", -0.8, false, -1.0}, {-10.0, "red", 0.8, true, 1.0}};
    for (const Fall& f : faelle) {
        auto d = balken();
        ASSERT_TRUE(d);
        d->k[2].x = 4.0;
        d->k[2].z = -3.0;
        d->slast[1].art.assign(1, 'X');
        d->slast[1].a_wert = d->slast[1].e_wert = f.q;
        // Has to come after node 2 was moved, because the extent and with it the offset unit
        // depend on the node coordinates.
        const double du = versatz(*d);
        const Zeichnung z = zeichneAuswahl("STL", d.get(), anzeige(Lastsituation::lf(2)));
        ASSERT_TRUE(z.szene);
        const auto linien = nur<Linie>(inhalt(*z.szene, *d));
        ASSERT_EQ(linien.size(), 4u);
        // For q = 10 the base line is 0.8 units left of node 1 at x = 0; for q = -10 it is 0.8
        // units right of node 2 at x = 4. The load line then lies 1.0 further out, again 10 · 0.1.
        const double xb = (f.rechts ? 4.0 : 0.0) + f.xBasis * du;
        // the vertical base line between the moved ends (z shifted by d/2 · sin β)
        erwartePunkt(linien[0], 0, xb, -0.3 * du, "P1");
        erwartePunkt(linien[0], 1, xb, -3.0 + 0.3 * du, "P2");
        erwartePunkt(linien[1], 0, xb + f.xLast, -0.3 * du, "P4");
        EXPECT_EQ(linien[0].farbe, f.farbe);
    }
}

// Checks that t colours the two faces differently and swaps them with the sign, while T gives both
// faces the same colour.
TEST(GrafikEinwirkungen, TemperaturlastenFarbenDerBeidenRaender) {
    struct Fall {
        const char* art;
        double wert;
        const char* minusZ; // line on the local -z face (P1–P2)
        const char* plusZ;  // line on the local +z face (P4–P3)
    };
    const Fall faelle[] = {
        {"t", 20.0, "blue", "red"}, {"t", -20.0, "red", "blue"}, {"T", 20.0, "red", "red"}};
    for (const Fall& f : faelle) {
        auto d = balken();
        ASSERT_TRUE(d);
        d->slast[1].art = f.art;
        d->slast[1].a_wert = d->slast[1].e_wert = f.wert;
        const double du = versatz(*d);
        const Zeichnung z = zeichneAuswahl("STL", d.get(), anzeige(Lastsituation::lf(2)));
        ASSERT_TRUE(z.szene);
        const auto teil = inhalt(*z.szene, *d);
        const auto linien = nur<Linie>(teil);
        // Two lines only: temperature loads have no arrows and no separate load line, unlike the q
        // loads.
        ASSERT_EQ(linien.size(), 2u) << f.art << f.wert;
        // The distance from the axis is one offset unit whatever the value is; 20 at the scale
        // factor 0.1 would otherwise give 2.0. The value shows only in the label and the sign in
        // the colours.
        erwartePunkt(linien[0], 0, du / 2.0, -du, "P1");
        erwartePunkt(linien[1], 1, 10.0 - du / 2.0, du, "P3");
        EXPECT_EQ(linien[0].farbe, f.minusZ) << f.art << f.wert;
        EXPECT_EQ(linien[1].farbe, f.plusZ) << f.art << f.wert;
        EXPECT_EQ(linien[0].breite, 2.0);
        const auto texte = nur<Beschriftung>(teil);
        ASSERT_EQ(texte.size(), 2u);
        EXPECT_EQ(texte[0].text, std::string(f.art) + " = " + (f.wert > 0 ? " 20.000" : " -20.000"));
    }
}

// The dead load is drawn as one line of fixed position, not to scale, and belongs to load case 1
// alone. kBalken has no member load in that case, so this line is the whole drawing.
TEST(GrafikEinwirkungen, EigengewichtNurImLastfallEins) {
    auto d = balken();
    ASSERT_TRUE(d);
    d->lafa[1].lfmult = 2.0; // g = 2 × 0.223725
    const double du = versatz(*d);
    const Zeichnung z1 = zeichneAuswahl("STL", d.get(), anzeige(Lastsituation::lf(1)));
    ASSERT_TRUE(z1.szene);
    const auto teil = inhalt(*z1.szene, *d);
    const auto linien = nur<Linie>(teil);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0].farbe, "blue");
    EXPECT_EQ(linien[0].breite, 2.0);
    EXPECT_EQ(linien[0].deckkraft, 0.8);
    erwartePunkt(linien[0], 0, 1.5, -du, "15 %");
    erwartePunkt(linien[0], 1, 8.5, -du, "85 %");
    const auto texte = nur<Beschriftung>(teil);
    ASSERT_EQ(texte.size(), 1u);
    // The label holds the load after the multiplier: 2 · 0.223725 = 0.44745, shown with three
    // decimals.
    EXPECT_EQ(texte[0].text, " g =  0.447");
    EXPECT_NEAR(texte[0].x, 5.0, 1e-9);
    EXPECT_NEAR(texte[0].z, -du, 1e-9);

    const Zeichnung z2 = zeichneAuswahl("STL", d.get(), anzeige(Lastsituation::lf(2)));
    ASSERT_TRUE(z2.szene);
    // Searches the whole scene, not just the part returned by inhalt. rfind with position 0 yields
    // 0 only if the text begins with the prefix, so this checks that no label starts as a dead
    // load label.
    for (const auto& b : z2.szene->alle<Beschriftung>())
        EXPECT_NE(b.text.rfind(" g = ", 0), 0u) << b.text;
}

// Checks that the load case multiplier enters both the drawn size and the label of nodal loads,
// and that a force is drawn to scale while a moment is not.
TEST(GrafikEinwirkungen, KnotenkraftUndKnotenmoment) {
    auto d = balken();
    ASSERT_TRUE(d);
    d->lafa[2].lfmult = 2.0; // 25 kN and -6 kNm as input, 50 kN and -12 kNm drawn
    d->klast[1].lastgroesse = 25.0;
    d->klast[2].lastgroesse = -6.0;
    const double du = versatz(*d);
    const Zeichnung z = zeichneAuswahl("KNL", d.get(), anzeige(Lastsituation::lf(2)));
    ASSERT_TRUE(z.szene);
    EXPECT_EQ(z.szene->titel, "Knotenlasten ( 0.100-fach überhöht), Lastfall 2");
    const auto teil = inhalt(*z.szene, *d);
    const auto linien = nur<Linie>(teil);
    ASSERT_EQ(linien.size(), 2u);
    // Fz = +50: a blue arrow 5.0 long pointing down, ending one offset unit above node 2
    EXPECT_EQ(linien[0].farbe, "blue");
    EXPECT_EQ(linien[0].breite, 2.0);
    EXPECT_EQ(linien[0].deckkraft, 1.0);
    // 25 · 2 = 50 kN at the factor 0.1 gives the length 5.0. The tail is point 0 and lies higher,
    // at the smaller z; the tip stops one offset unit before the node so that the arrow does not
    // cover it.
    erwartePunkt(linien[0], 0, 10.0, -du - 5.0, "Schaft");
    erwartePunkt(linien[0], 1, 10.0, -du, "Spitze");
    // My = -12: a red clockwise arc from below the node to its right; its radius is
    // a fixed size on the screen (3.5 % of the extent's larger side), the label
    // gives the value
    const double r = 0.035 * std::max(berechneSystemabmessungen(*d, 1.0).breite(),
                                      berechneSystemabmessungen(*d, 1.0).hoehe());
    EXPECT_EQ(linien[1].farbe, "red");
    // The arc itself takes points 0 to 18, so its end is checked at index 18 and not at the last
    // of the 22 points.
    ASSERT_EQ(linien[1].x.size(), 22u);
    erwartePunkt(linien[1], 0, 10.0, r, "Bogenanfang");
    erwartePunkt(linien[1], 18, 10.0 + r, 0.0, "Bogenende");

    const auto texte = nur<Beschriftung>(teil);
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0].text, " Lastart 2:  50.00");
    EXPECT_NEAR(texte[0].x, 10.0 + du, 1e-9);
    // The label hangs one offset unit below the tail of the arrow, so du cancels out and z is
    // -5.0.
    EXPECT_NEAR(texte[0].z, -du - 5.0 + du, 1e-9);
    EXPECT_EQ(texte[1].text, " Lastart 3: (-) 12.00");
    // The moment label is tied to the second point of the arc, not to the node. Its text gives the
    // sign in brackets and then the magnitude, as the label of the equivalent forces does.
    EXPECT_NEAR(texte[1].x, linien[1].x[1] + du, 1e-9);
    EXPECT_NEAR(texte[1].z, linien[1].z[1] + du, 1e-9);
}

TEST(GrafikEinwirkungen, WinzigeKnotenlastWirdNichtGezeichnet) {
    auto d = balken();
    ASSERT_TRUE(d);
    // Not zero, yet too small to be drawn, so the drawing must compare with a small limit rather
    // than with exactly zero. The other record covers the exact zero. The scene itself still has
    // to exist.
    d->klast[1].lastgroesse = 5e-8;
    d->klast[2].lastgroesse = 0.0;
    const Zeichnung z = zeichneAuswahl("KNL", d.get(), anzeige(Lastsituation::lf(2)));
    ASSERT_TRUE(z.szene);
    EXPECT_TRUE(inhalt(*z.szene, *d).empty());
}

// Checks that the direction of a prescribed displacement follows the rotated node axes and that
// its arrow uses another scale factor than the loads do.
TEST(GrafikEinwirkungen, EingepraegteVerschiebungAmGeneigtenKnoten) {
    // node 2 turned by 90°: kind 1 then follows the node's x axis, which points up
    auto d = balken();
    ASSERT_TRUE(d);
    d->k[2].phi = 90.0;
    d->eav[1].art = 1;
    const double du = versatz(*d);
    Anzeige a = anzeige(Lastsituation::lf(2));
    a.slider = 50; // scale factor 100: 0.02 m drawn 2.0 long
    const Zeichnung z = zeichneAuswahl("EAV", d.get(), a);
    ASSERT_TRUE(z.szene);
    // Only the part with scale factor and load case is compared; the text before it may change
    // without failing this test.
    EXPECT_NE(z.szene->titel.find("( 100.000-fach überhöht), Lastfall 2"), std::string::npos);
    const auto teil = inhalt(*z.szene, *d);
    const auto linien = nur<Linie>(teil);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0].farbe, "blue");
    // The arrow lies below the node and points up to it: the tail is at 0.02 · 100 + du, the tip
    // at du. The label keeps the entered 0.020, without the scale factor.
    erwartePunkt(linien[0], 0, 10.0, 2.0 + du, "Schaft");
    erwartePunkt(linien[0], 1, 10.0, du, "Spitze");
    const auto texte = nur<Beschriftung>(teil);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].text, " VB-Art 1:  0.020");
}

// Checks the loads that replace a bow imperfection. The bow is 5 / 200 = 0.025 m, so q* = 8 · 100
// · 0.025 / 5² = 0.8, and each end force is -0.8 · 5 / 2 = -2.0. With the multiplier 1.5 these
// become 1.2 and -3.0.
TEST(GrafikEinwirkungen, ErsatzlastenEinesVorgekruemmtenStabs) {
    // bar of length 5, L/200, H = -100 × multiplier: q* = 0.8 × multiplier,
    // transverse end forces -q* L / 2 each, drawn at half scale
    struct Fall {
        double mult, qStern, F;
        const char* qText;
        const char* fText;
    };
    const Fall faelle[] = {{1.0, 0.8, -2.0, "q* =  0.80", " Art 2: (-) 2.000"},
                           {1.5, 1.2, -3.0, "q* =  1.20", " Art 2: (-) 3.000"}};
    for (const Fall& f : faelle) {
        auto d = balken();
        ASSERT_TRUE(d);
        d->k[2].x = 5.0;
        d->lafa[2].lfmult = f.mult;
        const double du = versatz(*d);
        const Zeichnung z = zeichneAuswahl("ELI", d.get(), anzeige(Lastsituation::lf(2)));
        ASSERT_TRUE(z.szene);
        EXPECT_FALSE(z.warnung);
        // The title states H = -100 kN in both cases; the multiplier changes q* and the end forces
        // but not this text.
        EXPECT_EQ(z.szene->titel,
                  "Charak. Ersatzlasten aus Imperfektion bei H = -100 kN ( 0.100-fach überhöht), Lastfall 2");
        const auto teil = inhalt(*z.szene, *d);
        const auto linien = nur<Linie>(teil);
        ASSERT_EQ(linien.size(), 6u); // two lines, two arrows, one force per node
        EXPECT_EQ(linien[0].farbe, "blue");
        erwartePunkt(linien[1], 0, du / 2.0, -2.0 * du - f.qStern * 0.1, "P4");
        erwartePunkt(linien[2], 1, du / 2.0, -2.0 * du, "Pfeil auf P1");
        // upward red forces, f.F × 0.1 / 2 long, stopping one offset unit below the nodes
        const double laenge = std::abs(f.F) * 0.1 / 2.0;
        for (int i = 0; i < 2; ++i) {
            const Linie& l = linien[4 + i];
            const double x = i == 0 ? 0.0 : 5.0;
            EXPECT_EQ(l.farbe, "red");
            EXPECT_EQ(l.deckkraft, 1.0);
            erwartePunkt(l, 0, x, du + laenge, "Kraft Schaft");
            erwartePunkt(l, 1, x, du, "Kraft Spitze");
        }
        const auto texte = nur<Beschriftung>(teil);
        ASSERT_EQ(texte.size(), 3u);
        EXPECT_EQ(texte[0].text, f.qText);
        EXPECT_EQ(texte[1].text, f.fText);
        EXPECT_EQ(texte[2].text, f.fText);
        EXPECT_NEAR(texte[2].x, 5.0 + du, 1e-9);
        // The label lies one offset unit below the tip at du, so its place does not depend on the
        // length of the force arrow.
        EXPECT_NEAR(texte[2].z, 2.0 * du, 1e-9);
    }
}

// Member loads, nodal loads, displacements and equivalent loads exist for single load cases only.
// Each drawing must answer a combination with its own warning, but they differ in what happens to
// the picture, which the column szene records.
TEST(GrafikEinwirkungen, LastkombinationWirdAbgelehnt) {
    struct Fall {
        const char* code;
        const char* tx1;
        const char* tx2;
        int szene; // 0 none (canvas kept), 1 cleared axes only, 2 axes and system picture
    };
    const Fall faelle[] = {
        {"STL",
         " Stablasten werden nur für einen einzelnen Lastfall, \n nicht aber für Last- oder "
         "Einwirkungskombinationen "
         "angezeigt.",
         " Wählen Sie einen der 2 Lastfälle aus.", 1},
        {"KNL",
         " Knotenlasten werden nur für einen einzelnen Lastfall, \n nicht aber für Last- oder "
         "Einwirkungskombinationen angezeigt.",
         " Wählen Sie einen der 2 Lastfälle aus.", 1},
        {"EAV",
         " eingeprägte Auflagerverschiebungen werden nur für einen einzelnen Lastfall, \n nicht aber für "
         "Last- oder "
         "Einwirkungskombinationen angezeigt.",
         " Wählen Sie einen der 2 Lastfälle aus.", 2},
        {"ELI",
         " Ersatzlasten aus Imperfektionen werden nur für einen einzelnen Lastfall, \nnicht aber für Last- "
         "oder "
         "Einwirkungskombinationen angezeigt.",
         "Wählen Sie einen der 2 Lastfälle aus, \nbei welchem eine Imperfektion vorgesehen ist.", 0},
    };
    for (const Fall& f : faelle) {
        auto d = balken();
        ASSERT_TRUE(d);
        // Load combinations are numbered after the load cases: with two load cases, combination 1
        // gets number 3.
        d->eav[1].lastfall = 3; // even a record of the combination's number is not drawn
        const Zeichnung z = zeichneAuswahl(f.code, d.get(), anzeige(Lastsituation::lk(1)));
        // ASSERT is needed because the next lines dereference the warning; the same holds for the
        // scene further down.
        ASSERT_TRUE(z.warnung) << f.code;
        EXPECT_EQ(z.warnung->tx1, f.tx1);
        EXPECT_EQ(z.warnung->tx2, f.tx2);
        if (f.szene == 0) {
            EXPECT_FALSE(z.szene) << f.code;
            continue;
        }
        ASSERT_TRUE(z.szene) << f.code;
        if (f.szene == 1) {
            EXPECT_TRUE(z.szene->leer()) << f.code;
        } else {
            // Together these two checks tell the system picture from cleared axes: nothing is left
            // once the system is taken out, yet the scene is not empty.
            EXPECT_TRUE(inhalt(*z.szene, *d).empty());
            EXPECT_FALSE(z.szene->leer());
            EXPECT_NE(z.szene->titel.find(", Lastkombination 1"), std::string::npos);
        }
    }
}

TEST(GrafikEinwirkungen, OhneImperfektionNurWarnung) {
    auto d = balken();
    ASSERT_TRUE(d);
    // Only the count is set to zero while the record read from the input stays, so the count alone
    // must trigger the warning. Load case 2 is a valid single case, which rules out the refusal of
    // combinations as the cause.
    d->syst.anzImperfektionen = 0;
    const Zeichnung z = zeichneAuswahl("ELI", d.get(), anzeige(Lastsituation::lf(2)));
    EXPECT_FALSE(z.szene);
    ASSERT_TRUE(z.warnung);
    EXPECT_EQ(z.warnung->tx1,
              " Ersatzlasten aus Imperfektionen können nur dann angezeigt werden, \nwenn eine "
              "Imperfektion auch eingegeben worden ist.");
    EXPECT_EQ(z.warnung->tx2, "Die Anzahl der Imperfektionen beträgt aktuell 0.");
}

// Without a data set there is nothing to draw and nothing to report: the null pointer has to be
// caught before any access, and neither a scene nor a warning comes back.
TEST(GrafikEinwirkungen, OhneDatensatzNichts) {
    for (const char* code : {"STL", "KNL", "EAV", "ELI"}) {
        const Zeichnung z = zeichneAuswahl(code, nullptr, anzeige(Lastsituation::lf(1)));
        EXPECT_FALSE(z.szene);
        EXPECT_FALSE(z.warnung);
    }
}
