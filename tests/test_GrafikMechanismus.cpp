// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing "KIN": the system moved in its mechanism, arrows at the DOFs that
// move, turning arrows where a node only turns, the hinges marked.

#include <gtest/gtest.h>

#include "GrafikHilfen.h"
#include "analysis/Mechanismus.h"
#include "graphics/Darstellungen.h"
#include "graphics/Mechanismusdarstellung.h"
#include "graphics/Zeichnungen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

// Pins at nodes 1 and 3 and a moment hinge at node 2, all on a line 8 m long:
// node 2 can drop. The mode: w2 = 1, bar 1 turning by −1/4, bar 2 by +1/4.
const std::string kDreiGelenke =
    "SYST:\nDrei 3 1 1 2 1 0 1 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n" + kMat +
    "STAB:\n1 1 2 1 000001\n2 2 3 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 10.0\n"
    "RBED:\n1 1 1\n2 1 2\n3 3 1\n4 3 2\nENDE:\n";

Anzeige kin() {
    Anzeige a;
    a.auswahl = "KIN";
    return a;
}

} // namespace

TEST(GrafikMechanismus, AnzeigelisteDerDreiGelenke) {
    auto r = rechne(kDreiGelenke);
    ASSERT_FALSE(r->ok);
    ASSERT_TRUE(r->e.mechanismus.vorhanden());
    const Zeichnung z = zeichneAuswahl("KIN", r->d.get(), &r->e, kin());
    ASSERT_TRUE(z.szene);
    ASSERT_FALSE(z.warnung);
    const Szene& s = *z.szene;
    EXPECT_EQ(s.titel, "Mechanismus des Systems (Drei)");
    EXPECT_TRUE(s.hinweis.empty());

    // a tenth of the 8 m the nodes span: node 2 drawn 0.8 m down
    EXPECT_DOUBLE_EQ(mechanismusBezug(*r->d), 0.8);
    const auto eigene = inhalt(s, *r->d);
    const auto linien = nur<Linie>(eigene);
    ASSERT_EQ(linien.size(), 5u); // two bars, one arrow, two turning arrows
    const auto strecke = [](const Linie& l, double x1, double z1, double x2, double z2) {
        ASSERT_EQ(l.x.size(), 2u);
        EXPECT_NEAR(l.x[0], x1, 1e-12);
        EXPECT_NEAR(l.z[0], z1, 1e-12);
        EXPECT_NEAR(l.x[1], x2, 1e-12);
        EXPECT_NEAR(l.z[1], z2, 1e-12);
        EXPECT_EQ(l.farbe, "red");
    };
    strecke(linien[0], 0.0, 0.0, 4.0, 0.8);
    strecke(linien[1], 4.0, 0.8, 8.0, 0.0);
    // the free rotation at the pin of node 1 turns clockwise (φ = −1/4), the one at node 3
    // counterclockwise; the arrow at node 2 points down to where the node goes
    ASSERT_EQ(linien[2].x.size(), 22u);
    EXPECT_GT(linien[2].x[18], 0.0); // a clockwise arc ends to the right of its node
    EXPECT_NEAR(linien[3].x[0], 4.0, 1e-12);
    EXPECT_NEAR(linien[3].z[0], 0.0, 1e-12);
    EXPECT_NEAR(linien[3].x[1], 4.0, 1e-12);
    EXPECT_NEAR(linien[3].z[1], 0.8, 1e-12);
    ASSERT_EQ(linien[4].x.size(), 22u);
    EXPECT_LT(linien[4].x[18], 8.0); // counterclockwise: ends to the left
    const auto marker = nur<Marker>(eigene);
    ASSERT_EQ(marker.size(), 3u);
    const double erwartet[3][2] = {{0.0, 0.0}, {4.0, 0.8}, {8.0, 0.0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(marker[static_cast<std::size_t>(i)].art, Markerart::kreis);
        EXPECT_NEAR(marker[static_cast<std::size_t>(i)].x, erwartet[i][0], 1e-12);
        EXPECT_NEAR(marker[static_cast<std::size_t>(i)].z, erwartet[i][1], 1e-12);
    }

    // swung back to half the other side: the bars and hinges move, the arrows stay
    const Szene halb = zeichneMechanismusbild(*r->d, r->e.mechanismus, kin(), -0.5);
    const auto hl = nur<Linie>(inhalt(halb, *r->d));
    ASSERT_EQ(hl.size(), 5u);
    strecke(hl[0], 0.0, 0.0, 4.0, -0.4);
    EXPECT_NEAR(hl[3].z[1], 0.8, 1e-12);
    EXPECT_NEAR(nur<Marker>(inhalt(halb, *r->d))[1].z, -0.4, 1e-12);

    // the same picture from the data set alone (a check, no calculation)
    const Zeichnung ohne = zeichneAuswahl("KIN", r->d.get(), nullptr, kin());
    ASSERT_TRUE(ohne.szene);
    EXPECT_EQ(nur<Linie>(inhalt(*ohne.szene, *r->d)).size(), 5u);
    EXPECT_NEAR(nur<Linie>(inhalt(*ohne.szene, *r->d))[0].z[1], 0.8, 1e-12);
}

// A system that stands: only the system and a note (with the rotations held
// like a hinge, if any).
TEST(GrafikMechanismus, OhneMechanismusNurDasSystem) {
    auto r = rechne("SYST:\nG 3 1 1 2 1 1 0 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n" + kMat +
                    "STAB:\n1 1 2 1 000001\n2 2 3 1 001000\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\n"
                    "RBED:\n1 1 1\n2 1 2\n3 2 2\n4 3 2\nENDE:\n");
    ASSERT_TRUE(r->ok);
    for (const Ergebnis* e : {static_cast<const Ergebnis*>(&r->e), static_cast<const Ergebnis*>(nullptr)}) {
        const Zeichnung z = zeichneAuswahl("KIN", r->d.get(), e, kin());
        ASSERT_TRUE(z.szene);
        EXPECT_EQ(z.szene->hinweis,
                  "Das System ist unverschieblich gelagert: Es hat keinen Mechanismus. Frei und "
                  "unbelastet, daher wie ein Gelenk gehalten: die Verdrehung φ an Knoten 2.");
        EXPECT_TRUE(inhalt(*z.szene, *r->d).empty());
    }
}

// A data set the calculation refuses (a prescribed displacement without its
// support) cannot be examined: the drawing warns.
TEST(GrafikMechanismus, NichtUntersuchbarWarnt) {
    AufzeichnendeMeldungen m;
    auto d = pruefeEingabedaten("SYST:\nV 2 1 1 1 1 0 0 0 3 1 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n" + kMat +
                                    "STAB:\n1 1 2 1\nLAFA:\n1 L\nRBED:\n1 1 1\n2 1 2\n3 2 2\nVBED:\n1 2 3 1 "
                                    "0.01\nENDE:\n",
                                m);
    const Zeichnung z = zeichneAuswahl("KIN", d.get(), nullptr, kin());
    EXPECT_FALSE(z.szene);
    ASSERT_TRUE(z.warnung);
    EXPECT_EQ(z.warnung->tx1, "Der Mechanismus des Systems kann nicht bestimmt werden.");
}
