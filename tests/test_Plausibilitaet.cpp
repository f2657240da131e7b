// SPDX-License-Identifier: GPL-3.0-or-later
// Plausibility warnings for the usual slips of a data set: a keyword line that is
// nearly right, a support given twice, a node without a bar, and cross-section
// values in m² and m⁴ (or combination factors in per cent), which the
// displacements give away after the calculation. Each names its line, the
// reading and the calculation go on; a sound data set draws none of them.

#include <gtest/gtest.h>

#include <regex>

#include "Hilfen.h"
#include "analysis/Plausibilitaet.h"
#include "base/Zahlformat.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

const std::string& Z = kZweifeldtraeger;

// The line the window jumps to: the line the message carries (0: none). Where
// its texts name a line ("Zeile N", first in the message text, else in the
// informative text), it is the same one.
int sprungzeile(const Meldung& m) {
    static const std::regex muster(R"(Zeile (\d+))");
    std::smatch treffer;
    if (std::regex_search(m.tx1, treffer, muster) || std::regex_search(m.tx2, treffer, muster)) {
        EXPECT_EQ(std::stoul(treffer[1]), m.zeile) << m.tx1 << m.tx2;
    }
    return static_cast<int>(m.zeile);
}

// A simply supported steel beam (IPE 300: A = 53.8 cm², I = 8356 cm⁴) of 5 m
// under q = 10 kN/m. Its mid-span deflection is 5 q l⁴ / (384 EI) with
// EI = 8356 · 21000 / 10⁴ = 17547.6 kNm²: 4.6377 mm.
const std::string kBalken = R"(SYST:
Balken 2 1 1 1 1 1 0 0 3 0 0 0 0
KNOT:
1 0.0 0.0
2 5.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 53.8 8356 30
STAB:
1 1 2 1
LAFA:
1 Last
SLAS:
1 1 q 1 10.0
RBED:
1 1 1
2 1 2
3 2 2
ENDE:
)";
const std::string kBalkenSyst = "Balken 2 1 1 1 1 1 0 0 3 0 0 0 0";

double mittendurchbiegung(double ei) {
    return 5.0 * 10.0 * 625.0 / (384.0 * ei);
}

} // namespace

// Line numbers of the two-span beam: 2 SYST:, 3 SYST line, 4 KNOT:, 5-7 nodes,
// 8 MATE:, 10 QUER:, 12 STAB:, 21 KLAS:, 23 RBED:, 24-27 supports.
TEST(Plausibilitaet, WarnungenNennenIhreZeilen) {
    struct Fall {
        const char* name;
        std::string text;
        const char* art; // of the one message the text draws
        std::string tx1, tx2;
        int zeile; // the line the window jumps to
    };
    const std::string fehltStab = "Nach den Angaben unter SYST: werden Zeilen unter ";
    auto fehlt = [&](const std::string& kw, const std::string& anzahl) {
        return fehltStab + kw + " erwartet. Das Schlüsselwort muss am Zeilenanfang stehen. Die Anzahl " +
               anzahl + " steht unter SYST: in Zeile 3.";
    };
    const std::string doppeltRest =
        "\nDie Berechnung verwendet jede Zeile: Federn addieren sich, eine starre "
        "Lagerung hält den Freiheitsgrad fest. Ist eine Knotennummer oder eine "
        "Lagerungsart vertippt?";
    const std::string vierKnoten = ersetze(ersetze(Z, "Zweifeldtraeger 3 1", "Zweifeldtraeger 4 1"),
                                           "3 8.0 0.0\n", "3 8.0 0.0\n4 12.0 0.0\n");
    const std::string fuenfKnoten = ersetze(ersetze(Z, "Zweifeldtraeger 3 1", "Zweifeldtraeger 5 1"),
                                            "3 8.0 0.0\n", "3 8.0 0.0\n4 12.0 0.0\n5 16.0 0.0\n");
    const std::vector<Fall> faelle = {
        // A keyword line that is nearly right: the message of the missing block
        // stays, its informative text begins with the line that was meant.
        {"Stab: klein geschrieben", ersetze(Z, "STAB:", "Stab:"), "Fehler",
         "Der Block STAB: fehlt im Datensatz.\n",
         "Zeile 12: „Stab:“ – gemeint ist wohl STAB:\n" + fehlt("STAB:", "2"), 12},
        {"eingerückt", ersetze(Z, "MATE:", "  MATE:"), "Fehler", "Der Block MATE: fehlt im Datensatz.\n",
         "Zeile 8: „  MATE:“ – gemeint ist wohl MATE:\n" + fehlt("MATE:", "1"), 8},
        {"Leerzeichen vor dem Doppelpunkt", ersetze(Z, "RBED:", "RBED : Auflager"), "Fehler",
         "Der Block RBED: fehlt im Datensatz.\n",
         "Zeile 23: „RBED :“ – gemeint ist wohl RBED:\n" + fehlt("RBED:", "4"), 23},
        {"ohne Doppelpunkt", ersetze(Z, "KLAS:", "KLAS"), "Fehler", "Der Block KLAS: fehlt im Datensatz.\n",
         "Zeile 21: „KLAS“ – gemeint ist wohl KLAS:\n" + fehlt("KLAS:", "1"), 21},
        {"syst: klein geschrieben", ersetze(Z, "SYST:", "syst:"), "Fehler",
         "Der Block SYST: fehlt im Datensatz.\n",
         "Zeile 2: „syst:“ – gemeint ist wohl SYST:\nEin Datensatz beginnt mit der Zeile SYST: am "
         "Zeilenanfang, gefolgt von einer Zeile mit dem Systemnamen und den 13 Anzahlen.",
         2},
        // The same support twice: both lines, the later one in the message text.
        {"starres Auflager doppelt", ersetze(Z, "4 3 2\n", "4 1 2\n"), "Warnung",
         "Eine Randbedingung ist doppelt angegeben. (Zeile 27)",
         "Die Randbedingungen 2 (Zeile 25) und 4 (Zeile 27) lagern beide den Knoten 1 in Richtung 2 (w)." +
             doppeltRest,
         27},
        {"Feder auf starrem Auflager", ersetze(Z, "3 2 2\n", "3 1 1 5000.0\n"), "Warnung",
         "Eine Randbedingung ist doppelt angegeben. (Zeile 26)",
         "Die Randbedingungen 1 (Zeile 24) und 3 (Zeile 26) lagern beide den Knoten 1 in Richtung 1 (u)." +
             doppeltRest,
         26},
        {"zwei Auflager doppelt", ersetze(ersetze(Z, "3 2 2\n", "3 1 1\n"), "4 3 2\n", "4 1 2\n"), "Warnung",
         "Mehrere Randbedingungen sind doppelt angegeben. (Zeile 26)",
         "Die Randbedingungen 1 (Zeile 24) und 3 (Zeile 26) lagern beide den Knoten 1 in Richtung 1 (u).\n"
         "Die Randbedingungen 2 (Zeile 25) und 4 (Zeile 27) lagern beide den Knoten 1 in Richtung 2 (w)." +
             doppeltRest,
         26},
        // A node that no bar uses, with its node line.
        {"Knoten ohne Stab", vierKnoten, "Warnung", "Der Knoten 4 gehört zu keinem Stab. (Zeile 8)",
         "Kein Stab unter STAB: beginnt oder endet bei Knoten 4 (Zeile 8). Ein solcher Knoten hat keine "
         "Steifigkeit: Ist er nicht in allen drei Richtungen gelagert, ist das Gleichungssystem singulär und "
         "das System instabil. Fehlt eine Stabzeile, oder ist eine Knotennummer vertippt?",
         8},
        {"zwei Knoten ohne Stab", fuenfKnoten, "Warnung", "Mehrere Knoten gehören zu keinem Stab. (Zeile 8)",
         "Kein Stab unter STAB: beginnt oder endet bei Knoten 4 (Zeile 8) und Knoten 5 (Zeile 9). Solche "
         "Knoten haben keine Steifigkeit: Ist einer davon nicht in allen drei Richtungen gelagert, ist das "
         "Gleichungssystem singulär und das System instabil. Fehlt eine Stabzeile, oder ist eine "
         "Knotennummer vertippt?",
         8},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        AufzeichnendeMeldungen m;
        try {
            pruefeEingabedaten(f.text, m);
        } catch (const Eingabeabbruch&) {
        }
        ASSERT_EQ(m.liste.size(), 1u);
        EXPECT_EQ(m.liste[0].art, f.art);
        EXPECT_EQ(m.liste[0].tx1, f.tx1);
        EXPECT_EQ(m.liste[0].tx2, f.tx2);
        EXPECT_EQ(sprungzeile(m.liste[0]), f.zeile);
    }
    // The warnings let the reading go on: the support given twice and the node
    // without a bar stay in the data set.
    AufzeichnendeMeldungen m;
    auto d = pruefeEingabedaten(vierKnoten, m);
    EXPECT_EQ(d->k[4].x, 12.0);
    d = pruefeEingabedaten(ersetze(Z, "4 3 2\n", "4 1 2\n"), m);
    EXPECT_EQ(d->rb[4].knNr, 1);
}

// Cross-section values in m² and m⁴, and factors in per cent: the displacements
// of the first-order states give them away after the calculation.
TEST(Plausibilitaet, UnplausibleVerschiebungenNachDerBerechnung) {
    const std::string rest =
        ". Zu prüfen sind auch der E-Modul (kN/cm²), die Lasten (kN, kN/m) und die Federsteifigkeiten.";
    struct Fall {
        const char* name;
        std::string text;
        std::string tx1, tx2;
    };
    const std::string faktoren =
        "Jeder Lastfall allein bleibt unter dieser Grenze. Wahrscheinliche Ursache: zu "
        "große Kombinationsfaktoren (z. B. 135 statt 1.35).";
    // 135 · 4.6377 mm = 0.62609 m against the limit 0.5 m
    const std::vector<Fall> faelle = {
        // IPE 300 typed in m² and m⁴: EI = 8.356e-05 · 21000 / 10⁴ kNm², the deflection
        // is 10⁴ times as large: 463770.6 m
        {"A und I in m² und m⁴", ersetze(kBalken, "1 1 53.8 8356 30", "1 1 0.00538 8.356e-05 30"),
         "Die Verschiebungen sind unplausibel groß (463800.0 m bei 5.0 m Systemabmessung).\n",
         "Die größte Verschiebung, 463800.0 m im Lastfall 1 am Stab 1 bei x = 2.5 m, ist größer als ein "
         "Zehntel der Abmessung des Systems (5.0 m). Wahrscheinliche Ursache: Querschnittswerte in falschen "
         "Einheiten. Fläche und Trägheitsmoment werden in cm² und cm⁴ eingegeben, nicht in m² und m⁴ (Stab "
         "1, "
         "Querschnitt 1: A = 0.00538 cm², I = 8.356e-05 cm⁴)" +
             rest},
        {"Lastkombination mit 135 statt 1.35",
         ersetze(kBalken, kBalkenSyst, "Balken 2 1 1 1 1 1 0 0 3 0 1 0 0") + "LAKO:\n1 135\n",
         "Die Verschiebungen sind unplausibel groß (0.6261 m bei 5.0 m Systemabmessung).\n",
         "Die größte Verschiebung, 0.6261 m in der Lastkombination 1 am Stab 1 bei x = 2.5 m, ist größer als "
         "ein Zehntel der Abmessung des Systems (5.0 m). " +
             faktoren},
        {"Einwirkungskombination mit 135 statt 1.35",
         ersetze(kBalken, kBalkenSyst, "Balken 2 1 1 1 1 1 0 0 3 0 0 0 1") + "EWKO:\n1 135\n",
         "Die Verschiebungen sind unplausibel groß (0.6261 m bei 5.0 m Systemabmessung).\n",
         "Die größte Verschiebung, 0.6261 m in der Einwirkungskombination 1 (Theorie I. Ordnung) am Stab 1 "
         "bei x = 2.5 m, ist größer als ein Zehntel der Abmessung des Systems (5.0 m). " +
             faktoren},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto r = rechne(f.text);
        // a warning only: the calculation has gone on to its end
        ASSERT_TRUE(r->ok);
        ASSERT_EQ(r->m.liste.size(), 1u);
        EXPECT_EQ(r->m.liste[0].art, "Warnung");
        EXPECT_EQ(r->m.liste[0].tx1, f.tx1);
        EXPECT_EQ(r->m.liste[0].tx2, f.tx2);
    }
    // The results stay as calculated.
    auto r = rechne(faelle[0].text);
    EXPECT_NEAR(r->zustand(Lastsituation::lf(1), Zg::W, 1, 6), mittendurchbiegung(8.356e-05 * 21000 / 1e4),
                1e-6 * 463770.0);
    // Just above the limit warns, just below does not: the beam of 5 m with a
    // deflection of 0.5 m ± 1 % (EI scaled accordingly).
    for (const double anteil : {1.01, 0.99}) {
        SCOPED_TRACE(anteil);
        const double ei = mittendurchbiegung(1.0) / (0.5 * anteil); // kNm²
        auto b =
            rechne(ersetze(kBalken, "1 1 53.8 8356 30", "1 1 53.8 " + klartext(ei * 1e4 / 21000) + " 30"));
        ASSERT_TRUE(b->ok);
        const auto befund =
            unplausibleVerschiebung(*b->d, b->e, Verschiebungsumfang::LastfaelleUndKombinationen);
        EXPECT_EQ(befund.has_value(), anteil > 1.0);
        EXPECT_EQ(b->m.liste.size(), anteil > 1.0 ? 1u : 0u);
        if (befund) {
            EXPECT_NEAR(befund->verschiebung, 0.5 * anteil, 1e-9);
            EXPECT_EQ(befund->ausdehnung, 5.0);
        }
    }
}

// What must not warn: influence lines (shapes of a unit load of the order of
// one metre), bedded bars of 1 m whose coordinates are rounded to six decimals,
// and the data sets of a sound structure, the shipped examples among them.
TEST(Plausibilitaet, GesundeDatensaetzeOhneWarnung) {
    // The influence line of the shear force at the start of the beam jumps by 1 m.
    {
        auto r =
            rechne(ersetze(kBalken, kBalkenSyst, "Balken 2 1 1 1 1 1 0 0 3 0 0 1 0") + "EFLI:\n1 1 010000\n");
        ASSERT_TRUE(r->ok);
        double groesste = 0.0;
        for (int p = 0; p <= 12; ++p)
            groesste = std::max(groesste, std::abs(r->zustand(Lastsituation::el(1), Zg::W, 1, p)));
        EXPECT_GT(groesste, 0.5);
        for (const auto& m : r->m.liste)
            ADD_FAILURE() << m.art << ": " << m.tx1 << m.tx2;
    }
    // Bars of 1 m at 45°, the coordinates to six decimals: l = 0.707107 · √2 =
    // 1.0000005 m. A bar of 1.00001 m is too long.
    {
        std::string t =
            ersetze(ersetze(Z, "2 4.0 0.0", "2 0.707107 0.707107"), "3 8.0 0.0", "3 1.414214 1.414214");
        t = ersetze(ersetze(t, "1 1 2 1\n", "1 1 2 1 000000 1000.0 1000.0 0.0\n"), "2 2 3 1 001000",
                    "2 2 3 1 001000 1000.0 1000.0 0.0");
        AufzeichnendeMeldungen m;
        auto d = pruefeEingabedaten(t, m);
        EXPECT_GT(d->s[1].laenge(), 1.0);
        EXPECT_TRUE(m.liste.empty());
        pruefeEingabedaten(ersetze(t, "2 0.707107 0.707107", "2 0.707114 0.707107"), m);
        ASSERT_EQ(m.liste.size(), 1u);
        EXPECT_EQ(m.liste[0].tx1, "Warnung (Zeile 13)");
    }
    // Sound data sets: neither the reading nor the calculation has a word to say.
    std::vector<std::pair<std::string, std::string>> saetze = {{"Zweifeldträger", Z}, {"Balken", kBalken}};
    for (int i = 0; i <= 16; ++i) {
        const std::string datei =
            std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel" + std::to_string(i) + ".txt";
        saetze.emplace_back(datei, leseDatei(datei));
        ASSERT_FALSE(saetze.back().second.empty()) << datei;
    }
    for (const auto& [name, text] : saetze) {
        SCOPED_TRACE(name);
        auto r = rechne(text);
        EXPECT_TRUE(r->ok);
        for (const auto& m : r->m.liste)
            ADD_FAILURE() << m.art << ": " << m.tx1 << m.tx2;
    }
}
