// SPDX-License-Identifier: GPL-3.0-or-later
// Data sets that cannot be calculated: a clear message, no crash, no NaNs.

#include <gtest/gtest.h>

#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

} // namespace

// Runs each data set through rechne, which turns an Eingabeabbruch from the check or the
// calculation into the flag abgebrochen, then compares the recorded error with the table row.
TEST(AnalyseFehler, EingabefehlerNennenStabOderZeile) {
    const struct {
        const char* fall;
        // Owns its characters, because most rows join literals with kMat and a pointer into such a
        // temporary would dangle.
        std::string text;
        // Compared as a whole, including the blank and newline at its end.
        const char* tx1;
        // Fragments that must each occur somewhere in tx2; the wording between them stays free.
        std::vector<std::string> tx2Teile;
    } faelle[] = {
        {"Längsgelenk auf Stab ohne Dehnsteifigkeit unter Längslast",
         "SYST:\nG 3 1 2 2 1 1 1 0 6 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n"
         "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n2 1 0.0 10000 30\n"
         "STAB:\n1 1 2 1\n2 2 3 2 100000\nLAFA:\n1 L\nSLAS:\n1 2 n 1 2.0\nKLAS:\n1 2 2 1 1.0\n"
         "RBED:\n1 1 1\n2 1 2\n3 1 3\n4 3 1\n5 3 2\n6 3 3\nENDE:\n",
         "Eingabefehler bei Stabdaten (Stab2D): \n",
         {"Stabes 2", "100000", "u (Anfang)"}},
        {"Auflagerverformung an einer Feder",
         "SYST:\nV 2 1 1 1 1 0 0 0 3 1 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n" + kMat +
             "STAB:\n1 1 2 1\nLAFA:\n1 L\nRBED:\n1 1 1\n2 1 2\n3 2 2 100.0\nVBED:\n1 2 2 1 0.01\nENDE:\n",
         "Eingabefehler bei eingeprägten Auflagerverformungen (VBED): \n",
         {"Die Auflagerverformung 1 (Zeile 19: Knoten 2, Art 2)", "starre Lagerung"}},
        {"Auflagerverformung ohne Auflager",
         "SYST:\nV 2 1 1 1 1 0 0 0 3 1 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n" + kMat +
             "STAB:\n1 1 2 1\nLAFA:\n1 L\nRBED:\n1 1 1\n2 1 2\n3 2 2\nVBED:\n1 2 3 1 0.01\nENDE:\n",
         "Eingabefehler bei eingeprägten Auflagerverformungen (VBED): \n",
         {"Die Auflagerverformung 1 (Zeile 19: Knoten 2, Art 3)"}},
        {"keine Stäbe",
         "SYST:\nLeer 2 1 1 0 1 0 0 0 0 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n" + kMat +
             "LAFA:\n1 L\nENDE:\n",
         "Das System kann nicht berechnet werden.\n",
         {"Stäbe"}},
        {"keine Lastfälle",
         "SYST:\nLeer 2 1 1 1 0 0 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n" + kMat +
             "STAB:\n1 1 2 1\nRBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n",
         "Das System kann nicht berechnet werden.\n",
         {"Lastfälle"}},
        {"keine Knoten",
         "SYST:\nLeer 0 1 1 0 1 0 0 0 0 0 0 0 0\n" + kMat + "LAFA:\n1 L\nENDE:\n",
         "Das System kann nicht berechnet werden.\n",
         {"Knoten (mindestens 2), Stäbe (mindestens 1)"}},
        {"Einflusslinie am Gelenk",
         "SYST:\nE 2 1 1 1 1 0 0 0 3 0 0 1 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n" + kMat +
             "STAB:\n1 1 2 1 000001\nLAFA:\n1 L\nRBED:\n1 1 1\n2 1 2\n3 2 2\nEFLI:\n1 1 000001\nENDE:\n",
         "Eingabefehler bei Daten zur Einflusslinie (EFLI): \n",
         {"Die vorgegebenen Stabendgelenke für Stab 1 mit 000001 passen nicht zur gewünschten Einflusslinie "
          "("}},
    };
    for (const auto& f : faelle) {
        auto r = rechne(f.text);
        // A failed ASSERT leaves the whole test, so the rows after it are not run.
        ASSERT_TRUE(r->abgebrochen) << f.fall << "\n" << r->p.text();
        const auto fehler = r->m.mitArt("Fehler");
        // Guards the access to fehler[0] and also rejects follow-up errors; messages of other
        // kinds are not counted.
        ASSERT_EQ(fehler.size(), 1u) << f.fall;
        EXPECT_EQ(fehler[0].tx1, f.tx1) << f.fall;
        for (const auto& teil : f.tx2Teile)
            EXPECT_NE(fehler[0].tx2.find(teil), std::string::npos) << f.fall << ": " << teil;
        // An abort in the check or the calculation skips schreibeProtokoll, so the closing
        // sentence of a finished run must not appear.
        EXPECT_EQ(r->p.text().find("Die Berechnung erfolgte"), std::string::npos) << f.fall;
    }
}

// A beam held only vertically can slide: the system matrix is singular. The run
// ends with an error that keeps the text of the singular system and names the
// mechanism; the protocol only says where the run stopped, without a time stamp.
TEST(AnalyseFehler, SingulaeresSystemBeendetDenLauf) {
    // Both RBED lines name direction 2 (w), at nodes 1 and 2, so no line holds u.
    auto r = rechne("SYST:\nVerschieblich 2 1 1 1 1 1 0 0 2 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 2\n2 2 2\nENDE:\n");
    EXPECT_FALSE(r->ok);
    // A singular system is not an input error: berechne returns normally with vollstaendig false,
    // so neither flag is set.
    EXPECT_FALSE(r->abgebrochen);
    // Counts messages of every kind, so an additional hint would fail here too.
    ASSERT_EQ(r->m.liste.size(), 1u);
    EXPECT_EQ(r->m.liste[0].art, "Fehler");
    EXPECT_EQ(
        r->m.liste[0].tx1,
        "Berechnung nach Theorie I. Ordnung: \nDas System ist instabil. Das Gleichungssystem ist singulär.");
    // rfind with position 0 can match only at the start, so this is a prefix test; the text after
    // the prefix is left open.
    EXPECT_EQ(r->m.liste[0].tx2.rfind("Die weitere Berechnung wird abgebrochen und beendet.\n", 0), 0u);
    EXPECT_EQ(r->p.text().rfind("\nAbbruch der Berechnung nach Theorie I. Ordnung:\n", 0), 0u) << r->p.text();
    EXPECT_EQ(r->p.text().find("Die Berechnung erfolgte"), std::string::npos);

    // two moment hinges meet at a node held only in w: its rotation has no
    // stiffness, but no load acts on it either; it is held like a hinge
    auto g =
        rechne("SYST:\nGelenke 3 1 1 2 1 1 0 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n" + kMat +
               "STAB:\n1 1 2 1 000001\n2 2 3 1 001000\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\n"
               "RBED:\n1 1 1\n2 1 2\n3 2 2\n4 3 2\nENDE:\n");
    // The six release digits stand for u, w, φ at the start, then at the end: 000001 frees the end
    // rotation of bar 1, 001000 the start rotation of bar 2, both at node 2.
    EXPECT_TRUE(g->ok);
    // The rotation without stiffness is reported once, as a hint that does not stop the run.
    ASSERT_EQ(g->m.mitArt("Hinweis").size(), 1u);
    EXPECT_TRUE(g->m.mitArt("Fehler").empty());
}
