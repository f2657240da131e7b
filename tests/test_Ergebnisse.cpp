// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation is a function of its data set: results exist only after a
// completed run, the data set is never changed by it, and two runs of one data
// set give the same protocol.

#include <cmath>
#include <gtest/gtest.h>

#include "Hilfen.h"
#include "analysis/Berechnung.h"
#include "input/Einlesen.h"
#include "protocol/Protokoll.h"
#include "protocol/Stablisten.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// A braced portal with everything that has working values of its own: a
// diagonal without bending stiffness (I = 0) hinged at both ends, a bedded
// stub without axial stiffness (A = 0), an end hinge, self weight, and an
// action combination with a sway imperfection.
const std::string kRahmen = R"(Rahmen mit Fachwerkdiagonale
SYST:
Rahmen 5 1 3 5 3 2 2 1 7 0 0 0 1
KNOT:
1 0.0 0.0
2 0.0 -4.0
3 6.0 -4.0
4 6.0 0.0
5 6.8 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 78.5
QUER:
1 1 78.1 5700 20
2 1 10.0 0 5
3 1 0 5700 20
STAB:
1 1 2 1
2 2 3 1 000001
3 3 4 1
4 1 3 2 001001
5 4 5 3 000000 0 1000 0
LAFA:
1 Eigenlast
2 Wind
3 Imperfektion
SLAS:
1 2 q 2 10.0
2 1 q 2 2.0 4.0
KLAS:
1 2 1 2 5.0
2 3 2 1 100.0
IMPF:
1 1 3 -200 0 0.0 -100
RBED:
1 1 1
2 1 2
3 1 3
4 4 1
5 4 2
6 5 1
7 5 2
EWKO:
1 1.35 1.5 1.0
ENDE:
)";

std::string ohneZeitstempel(std::string t) {
    const std::size_t i = t.rfind("Die Berechnung erfolgte am");
    return i == std::string::npos ? t : t.substr(0, i);
}

} // namespace

TEST(Ergebnisse, ZweiRechnungenGebenDasselbeProtokollUndLassenDenDatensatzUnveraendert) {
    AufzeichnendeMeldungen m;
    const auto d = pruefeEingabedaten(kRahmen, m);
    ASSERT_EQ(d->s[4].ei, 0.0);
    ASSERT_EQ(d->s[5].ea, 0.0);

    TextProtokoll p1, p2;
    const Ergebnis e1 = rechneMitProtokoll(*d, p1, m, festeUhr);
    ASSERT_TRUE(e1.vollstaendig) << p1.text();
    // the calculation clamps the zero stiffnesses for its transfer matrices,
    // but only in its own copy of the bars
    EXPECT_EQ(d->s[4].ei, 0.0);
    EXPECT_EQ(d->s[5].ea, 0.0);
    const Ergebnis e2 = rechneMitProtokoll(*d, p2, m, festeUhr);
    ASSERT_TRUE(e2.vollstaendig);
    EXPECT_EQ(p1.text(), p2.text());
    EXPECT_GT(p1.text().size(), 10000u);
    EXPECT_EQ(e1.zustand(Lastsituation::lf(1), Zg::My, 2, 6), e2.zustand(Lastsituation::lf(1), Zg::My, 2, 6));

    // the element listing neither needs nor changes a calculation
    TextProtokoll l1, l2;
    gebeElementdatenAus(*d, l1, m);
    gebeElementdatenAus(*d, l2, m);
    EXPECT_EQ(l1.text(), l2.text());
    TextProtokoll p3;
    rechneMitProtokoll(*d, p3, m, festeUhr);
    EXPECT_EQ(ohneZeitstempel(p3.text()), ohneZeitstempel(p1.text()));
}

TEST(Ergebnisse, NurNachAbgeschlossenerBerechnung) {
    AufzeichnendeMeldungen m;
    TextProtokoll p;
    auto d = pruefeEingabedaten(kZweifeldtraeger, m);
    EXPECT_TRUE(rechneMitProtokoll(*d, p, m).vollstaendig);

    // Without the roller at node 3 the beam is a mechanism: the run stops and
    // its result is not complete.
    auto ohneLager = pruefeEingabedaten(
        ersetze(ersetze(kZweifeldtraeger, "0 4 0 1 0 0", "0 3 0 1 0 0"), "4 3 2\n", ""), m);
    EXPECT_FALSE(rechneMitProtokoll(*ohneLager, p, m).vollstaendig);
    ASSERT_FALSE(m.mitArt("Fehler").empty());
    EXPECT_EQ(m.mitArt("Fehler").back().darstellung, "KIN");
}

// The calculation prints nothing and the protocol is a view of its result: the
// same result written twice gives the same text, and a run stopped by a singular
// system has no listing of a solution (nor a time stamp), only where it stopped.
TEST(Ergebnisse, ProtokollWirdAusDemErgebnisGeschrieben) {
    AufzeichnendeMeldungen m;
    const auto d = pruefeEingabedaten(kRahmen, m);
    const Ergebnis e = berechne(*d, m, festeUhr);
    ASSERT_TRUE(e.vollstaendig);
    ASSERT_EQ(e.zweiteOrdnung.size(), 1u);
    TextProtokoll a, b;
    schreibeProtokoll(*d, e, a);
    schreibeProtokoll(*d, e, b);
    EXPECT_EQ(a.text(), b.text());
    EXPECT_NE(a.text().find("für EK1-II :"), std::string::npos);
    EXPECT_NE(a.text().find("Die Berechnung erfolgte am 05.03.2024 um 14:07:09 Uhr"), std::string::npos);
    // the passes of the second order work on matrices of their own: each bar keeps
    // its first-order stiffness, the last pass's (under the axial force it was
    // formed with) is listed
    int gedrueckt = 0;
    const Eigen::VectorXd& h = e.syst.knickergebnis(0).h;
    ASSERT_EQ(h.size(), d->syst.anzStaebe);
    for (int i = 1; i <= d->syst.anzStaebe; ++i) {
        EXPECT_EQ(e.stab(i).sm, e.stabmatrixI[static_cast<std::size_t>(i)]) << i;
        if (std::abs(h(i - 1)) > 1.0) {
            ++gedrueckt;
            EXPECT_NE(e.zweiteOrdnung[0].staebe[static_cast<std::size_t>(i)].sm, e.stab(i).sm) << i;
        }
    }
    EXPECT_GT(gedrueckt, 0);

    const auto ohneLager = pruefeEingabedaten(
        ersetze(ersetze(kZweifeldtraeger, "0 4 0 1 0 0", "0 3 0 1 0 0"), "4 3 2\n", ""), m);
    const Ergebnis instabil = berechne(*ohneLager, m, festeUhr);
    EXPECT_FALSE(instabil.ersteOrdnungGeloest);
    TextProtokoll abbruch;
    schreibeProtokoll(*ohneLager, instabil, abbruch);
    EXPECT_EQ(abbruch.text().rfind("\nAbbruch der Berechnung nach Theorie I. Ordnung:\n", 0), 0u)
        << abbruch.text();
    EXPECT_EQ(abbruch.text().find("Ausgabe sämtlicher Elementmatrizen"), std::string::npos);
    EXPECT_EQ(abbruch.text().find("Die Berechnung erfolgte"), std::string::npos);
}

namespace {

struct Zaehler : Fortschritt {
    int schritte = 0;
    int abbruchNach = -1;
    std::vector<std::string> texte;
    void schritt(const std::string& was, int, int) override {
        ++schritte;
        texte.push_back(was);
    }
    bool abbrechen() const override { return abbruchNach >= 0 && schritte >= abbruchNach; }
};

} // namespace

TEST(Ergebnisse, FortschrittUndAbbruch) {
    AufzeichnendeMeldungen m;
    const auto d = pruefeEingabedaten(kRahmen, m);
    Zaehler z;
    TextProtokoll p;
    ASSERT_TRUE(rechneMitProtokoll(*d, p, m, festeUhr, &z).vollstaendig);
    // system matrix, 5 bars, at least two passes of the action combination, buckling scan
    EXPECT_GE(z.schritte, 1 + 5 + 2 + 1);
    EXPECT_EQ(z.texte.front(), "Theorie I. Ordnung: Systemmatrix und Gleichungssystem");
    EXPECT_EQ(z.texte.back(), "Knickuntersuchung");
    EXPECT_NE(std::find(z.texte.begin(), z.texte.end(), "Theorie II. Ordnung: EK 1 von 1, Iteration 1"),
              z.texte.end());

    Zaehler abbruch;
    abbruch.abbruchNach = 3;
    TextProtokoll p2;
    EXPECT_THROW(rechneMitProtokoll(*d, p2, m, festeUhr, &abbruch), Berechnungsabbruch);
    EXPECT_EQ(abbruch.schritte, 3);
}
