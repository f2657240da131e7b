// SPDX-License-Identifier: GPL-3.0-or-later
// The reader against hostile and careless input: number fields of any length,
// counts that no text could hold, impossible cross-section values, and messages
// that lead to the faulty line of the data set.

#include <gtest/gtest.h>

#include <regex>

#include "Hilfen.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

const std::string& Z = kZweifeldtraeger;
const std::string kSyst = "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0";

std::string syst(const std::string& neu) {
    return ersetze(Z, kSyst, neu);
}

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

// The single input error of a text that must fail.
Meldung einzigerFehler(const std::string& text) {
    AufzeichnendeMeldungen m;
    EXPECT_THROW(pruefeEingabedaten(text, m), Eingabeabbruch);
    const auto f = m.mitArt("Fehler");
    EXPECT_EQ(f.size(), 1u);
    return f.empty() ? Meldung{} : f.back();
}

} // namespace

// Line numbers of the fixture: 3 SYST line, 4 KNOT:, 5-7 nodes, 9 material,
// 11 cross-section, 12 STAB:, 13-14 bars, 16-17 load cases, 19-20 member loads,
// 22 nodal load, 24-27 supports, 28 LAKO:, 29 load combination.
TEST(EingabeRobust, ZahlenfelderJederLaenge) {
    const std::string ziffern(50000, '1');
    struct Fall {
        const char* feld;
        double z;
    };
    // Node 2 at z = the field: forms of a real that are read, with their values.
    const std::vector<Fall> gut = {{"4", 4.0},     {"4.", 4.0},     {".5", 0.5},
                                   {"-2.5", -2.5}, {"+2.5", 2.5},   {"1.2e-05", 1.2e-05},
                                   {"1E1", 10.0},  {"1e-400", 0.0}, {"0.00000000001e-390", 0.0}};
    for (const auto& f : gut) {
        SCOPED_TRACE(f.feld);
        AufzeichnendeMeldungen m;
        auto d = pruefeEingabedaten(ersetze(Z, "2 4.0 0.0", std::string("2 4.0 ") + f.feld), m);
        EXPECT_EQ(d->k[2].z, f.z);
    }
    // Fields that are no real number, among them a number too large for a double
    // and fields of 50000 characters: the field message of line 6, the field quoted
    // in short.
    const std::vector<std::string> schlecht = {
        "inf",   "-inf",        "nan",   "1e400", "4,0",
        "1e",    "0x10",        "1.2.3", "+-1",   "1" + std::string(400, '0'),
        ziffern, ziffern + ".5"};
    for (const auto& feld : schlecht) {
        SCOPED_TRACE(feld.substr(0, 30));
        const Meldung f = einzigerFehler(ersetze(Z, "2 4.0 0.0", "2 4.0 " + feld));
        EXPECT_EQ(f.tx1, "Die Eingabe bei KNOT: in Zeile 6 ist fehlerhaft.\n");
        EXPECT_LT(f.tx2.size(), 200u);
    }
    // Whole numbers: a sign is allowed, a point, an exponent or 50000 digits are not.
    {
        AufzeichnendeMeldungen m;
        auto d = pruefeEingabedaten(ersetze(Z, "2 4.0 0.0", "+2 4.0 0.0"), m);
        EXPECT_EQ(d->k[2].nr, 2);
    }
    for (const std::string feld : {"2.0", "2e0", "0x2", "3000000000"}) {
        SCOPED_TRACE(feld);
        EXPECT_EQ(einzigerFehler(ersetze(Z, "2 4.0 0.0", feld + " 4.0 0.0")).tx1,
                  "Die Eingabe bei KNOT: in Zeile 6 ist fehlerhaft.\n");
    }
    const Meldung f = einzigerFehler(syst("Zweifeldtraeger " + ziffern + " 1 1 2 2 2 1 0 4 0 1 0 0"));
    EXPECT_EQ(f.tx1, "Die Eingabe bei SYST: in Zeile 3 ist fehlerhaft.\n");
    // a whole number beyond the range is named too large, not invalid
    EXPECT_EQ(f.tx2, "Feld 2 (\"11111111111111111111… (50000 Zeichen)\") ist zu groß: Ganze Zahlen dürfen "
                     "höchstens den Betrag 1000000000 haben.");
}

// Every count is checked against its limit and against the lines the text holds
// before anything is sized from it: none of these may allocate by its count.
TEST(EingabeRobust, AnzahlenVorDemAnlegenGeprueft) {
    struct Fall {
        const char* name;
        std::string syst;
        std::string tx1, tx2;
    };
    const std::string kurz =
        "Die Anzahl der Nachfolgezeilen entspricht nicht der vorgegebenen Anzahl unter SYST: !\n";
    const std::vector<Fall> faelle = {
        {"100000 Knoten", "Zweifeldtraeger 100000 1 1 2 2 2 1 0 4 0 1 0 0",
         "Die zulässige Anzahl der Knoten ist auf 99 begrenzt. (Zeile 3)",
         "Korrigieren Sie die Anzahl der Knoten in SYST: und passen Sie die Anzahl der Zeilen unter KNOT: "
         "an."},
        {"1e9 Knoten", "Zweifeldtraeger 1000000000 1 1 2 2 2 1 0 4 0 1 0 0",
         "Die zulässige Anzahl der Knoten ist auf 99 begrenzt. (Zeile 3)",
         "Korrigieren Sie die Anzahl der Knoten in SYST: und passen Sie die Anzahl der Zeilen unter KNOT: "
         "an."},
        {"1e6 Lastkombinationen", "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1000000 0 0",
         "Die zulässige Anzahl der Lastkombinationen ist auf 99 begrenzt. (Zeile 3)",
         "Korrigieren Sie die Anzahl der Lastkombinationen in SYST: und passen Sie die Anzahl der Zeilen "
         "unter "
         "LAKO: an."},
        {"1e9 Werkstoffe", "Zweifeldtraeger 3 1000000000 1 2 2 2 1 0 4 0 1 0 0",
         "Die Eingabe bei MATE: ist fehlerhaft. (Zeile 8)\n",
         kurz +
             "Unter SYST: (Zeile 3) sind für MATE: 1000000000 Zeilen angegeben, der Block hat aber nur 1."},
        {"1e9 Randbedingungen", "Zweifeldtraeger 3 1 1 2 2 2 1 0 1000000000 0 1 0 0",
         "Die Eingabe bei RBED: ist fehlerhaft. (Zeile 23)\n",
         kurz +
             "Unter SYST: (Zeile 3) sind für RBED: 1000000000 Zeilen angegeben, der Block hat aber nur 4."},
        {"1e6 Auflagerverformungen ohne Block", "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 1000000 1 0 0",
         "Der Block VBED: fehlt im Datensatz.\n",
         "Nach den Angaben unter SYST: werden Zeilen unter VBED: erwartet. Das Schlüsselwort muss am "
         "Zeilenanfang stehen. Die Anzahl 1000000 steht unter SYST: in Zeile 3."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Meldung m = einzigerFehler(syst(f.syst));
        EXPECT_EQ(m.tx1, f.tx1);
        EXPECT_EQ(m.tx2, f.tx2);
    }
}

TEST(EingabeRobust, UnmoeglicheQuerschnittswerte) {
    struct Fall {
        const char* name;
        std::string text;
        std::string tx1, tx2;
    };
    const std::string mat = "1 STAHL1 21000 23.5 1.2e-05 78.5";
    const std::string qs = "1 1 28.5 1940 20";
    const std::vector<Fall> faelle = {
        {"negativer E-Modul", ersetze(Z, mat, "1 STAHL1 -21000 23.5 1.2e-05 78.5"),
         "Eingabefehler bei Materialdaten: (Zeile 9) \n",
         "Der E-Modul der Werkstoffnr. 1 darf nicht negativ sein."},
        {"negative Fläche", ersetze(Z, qs, "1 1 -28.5 1940 20"),
         "Eingabefehler bei Querschnittsdaten: (Zeile 11) \n",
         "Fläche und Trägheitsmoment dürfen bei Querschnittsnr. 1 nicht negativ sein (A = -28.5 cm², I = "
         "1940.0 "
         "cm⁴)."},
        {"negatives Trägheitsmoment", ersetze(Z, qs, "1 1 28.5 -1940 20"),
         "Eingabefehler bei Querschnittsdaten: (Zeile 11) \n",
         "Fläche und Trägheitsmoment dürfen bei Querschnittsnr. 1 nicht negativ sein (A = 28.5 cm², I = "
         "-1940.0 "
         "cm⁴)."},
        // EI = 1e300 · 1e300 / 10000 lies beyond the range of double.
        {"E = I = 1e300", ersetze(ersetze(Z, mat, "1 STAHL1 1e300 23.5 1.2e-05"), qs, "1 1 1.0 1e300 20"),
         "Eingabefehler bei Querschnittsdaten: (Zeile 11) \n",
         "Bei Querschnittsnr. 1 sind Steifigkeiten oder Eigengewicht nicht darstellbar (EA = 1e+300 kN, EI = "
         "inf "
         "kNm², g = 0.0 kN/m). Die Querschnitts- oder Werkstoffwerte sind zu groß."},
        // g = 1e300 · 1e300 / 10000 likewise.
        {"A = γ = 1e300", ersetze(ersetze(Z, mat, "1 STAHL1 1.0 23.5 1.2e-05 1e300"), qs, "1 1 1e300 1.0 20"),
         "Eingabefehler bei Querschnittsdaten: (Zeile 11) \n",
         "Bei Querschnittsnr. 1 sind Steifigkeiten oder Eigengewicht nicht darstellbar (EA = 1e+300 kN, EI = "
         "0.0001 kNm², g = inf kN/m). Die Querschnitts- oder Werkstoffwerte sind zu groß."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Meldung m = einzigerFehler(f.text);
        EXPECT_EQ(m.tx1, f.tx1);
        EXPECT_EQ(m.tx2, f.tx2);
    }
    // A zero area or a zero moment of inertia stays allowed (no member loads here:
    // a bar without EI carries none).
    for (const std::string q : {"1 1 0.0 1940 20", "1 1 28.5 0.0 20"}) {
        SCOPED_TRACE(q);
        AufzeichnendeMeldungen m;
        EXPECT_NO_THROW(
            pruefeEingabedaten(ersetze(syst("Zweifeldtraeger 3 1 1 2 2 0 1 0 4 0 1 0 0"), qs, q), m));
        // the loads left under SLAS: with its count 0 are only named in a Hinweis
        ASSERT_EQ(m.liste.size(), 1u);
        EXPECT_EQ(m.liste[0].art, "Hinweis");
        EXPECT_EQ(m.liste[0].tx1.rfind("Unter SLAS: stehen Datenzeilen", 0), 0u);
    }
}

// Every message about a line names it, so the window can jump there.
TEST(EingabeRobust, JedeMeldungNenntIhreZeile) {
    struct Fall {
        const char* name;
        std::string text;
        int zeile;
    };
    const std::string efli =
        ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 1 0"), "ENDE:", "EFLI:\n1 2 100000\nENDE:");
    const std::string ewko =
        ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 1"), "ENDE:", "EWKO:\n1 1.0 1.0\nENDE:");
    const std::string vbed =
        ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 1 1 0 0"), "LAKO:", "VBED:\n1 1 2 2 0.01\nLAKO:");
    const std::vector<Fall> faelle = {
        {"Stab auf Knoten 9", ersetze(Z, "2 2 3 1 001000", "2 2 9 1 001000"), 14},
        {"Knotennummer zu groß", ersetze(Z, "2 4.0 0.0", "5 4.0 0.0"), 6},
        {"Werkstoffnummer", ersetze(Z, "1 STAHL1", "2 STAHL1"), 9},
        {"Querschnitt auf Werkstoff 2", ersetze(Z, "1 1 28.5", "1 2 28.5"), 11},
        {"Lastfallnummer zu groß", ersetze(Z, "2 Verkehr", "3 Verkehr"), 17},
        {"Lastfall einer Stablast", ersetze(Z, "2 2 q 2 5.0 10.0", "2 2 q 7 5.0 10.0"), 20},
        {"Knoten einer Knotenlast", ersetze(Z, "1 3 1 2 20.0", "1 8 1 2 20.0"), 22},
        {"Knoten einer Randbedingung", ersetze(Z, "3 2 2\n", "3 9 2\n"), 26},
        {"Randbedingung mit 2 Feldern", ersetze(Z, "3 2 2\n", "3 2\n"), 26},
        {"Lastfallzeile falsch nummeriert", ersetze(Z, "1 Eigenlast 1.0", "2 Eigenlast 1.0"), 16},
        {"Lastkombination zu groß nummeriert", ersetze(Z, "1 1.35 1.5", "2 1.35 1.5"), 29},
        {"Einflusslinie auf Stab 5", ersetze(efli, "1 2 100000", "1 5 100000"), 31},
        {"Einwirkungskombination zu groß nummeriert", ersetze(ewko, "1 1.0 1.0", "4 1.0 1.0"), 31},
        {"Auflagerverformung an Knoten 7", ersetze(vbed, "1 1 2 2 0.01", "1 7 2 2 0.01"), 29},
        {"SYST mit 15 Feldern", syst(kSyst + " 0"), 3},
        {"Block fehlt: Zeile der Anzahl", ersetze(Z, "KLAS:", "Knotenlasten"), 3},
        // a line that looks like the keyword is the likelier fault
        {"Block fehlt: Zeile, die ihm ähnelt", ersetze(Z, "KLAS:", "KLAS"), 21},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Meldung m = einzigerFehler(f.text);
        EXPECT_EQ(sprungzeile(m), f.zeile) << m.tx1 << m.tx2;
    }
    // The texts of the record checks stay as they were; the location is added.
    const Meldung m = einzigerFehler(ersetze(Z, "2 2 3 1 001000", "2 2 9 1 001000"));
    EXPECT_EQ(m.tx1, "Eingabefehler bei Stabdaten (Stab2D): (Zeile 14) \n");
    EXPECT_EQ(m.tx2, "Der Endknoten 9 des Stabes 2 muss >= 1 und <= 3 sein.");
    // Warnings of the record checks name their line as well.
    AufzeichnendeMeldungen w;
    pruefeEingabedaten(ersetze(efli, "1 2 100000", "1 2 000000"), w);
    ASSERT_EQ(w.liste.size(), 1u);
    EXPECT_EQ(w.liste[0].tx1, "Eingabefehler bei Daten für Einflusslinien (EFLI): (Zeile 31) \n");
}

// Lines beyond a block's count are data the reading would lose: a warning names
// them, and a reference into them is reported as the count that is too small.
TEST(EingabeRobust, UeberzaehligeZeilen) {
    // A third member load under a count of 2 (line 21), a second load
    // combination under a count of 1 (line 31, after the inserted line).
    std::string t = ersetze(Z, "2 2 q 2 5.0 10.0\n", "2 2 q 2 5.0 10.0\n3 1 q 1 2.0\n");
    t = ersetze(t, "1 1.35 1.5\n", "1 1.35 1.5\n2 1.0 1.0\n");
    AufzeichnendeMeldungen m;
    auto d = pruefeEingabedaten(t, m);
    ASSERT_EQ(m.liste.size(), 2u);
    EXPECT_EQ(m.liste[0].art, "Warnung");
    EXPECT_EQ(m.liste[0].tx1, "Unter SLAS: stehen mehr Zeilen als unter SYST: angegeben. (Zeile 21)");
    EXPECT_EQ(m.liste[0].tx2,
              "Unter SYST: (Zeile 3) sind für SLAS: 2 Zeilen angegeben; ab Zeile 21 folgen weitere "
              "Datenzeilen, die nicht gelesen werden. Sollen sie gelten, ist die Anzahl unter SYST: "
              "zu erhöhen.");
    EXPECT_EQ(m.liste[1].art, "Warnung");
    EXPECT_EQ(sprungzeile(m.liste[1]), 31);
    EXPECT_NE(m.liste[1].tx1.find("LAKO:"), std::string::npos);
    EXPECT_EQ(d->slast.size(), 3u); // read as before: placeholder and two loads
    EXPECT_EQ(d->lako.size(), 2u);

    // SYST: announces 3 nodes, 4 are written and bar 3 uses node 4: the surplus
    // line is the fault, not the bar.
    std::string vier = ersetze(Z, "3 8.0 0.0\n", "3 8.0 0.0\n4 12.0 0.0\n");
    vier = ersetze(vier, "2 2 3 1 001000\n", "2 2 3 1 001000\n3 3 4 1\n");
    vier = ersetze(vier, kSyst, "Zweifeldtraeger 3 1 1 3 2 2 1 0 4 0 1 0 0");
    AufzeichnendeMeldungen v;
    EXPECT_THROW(pruefeEingabedaten(vier, v), Eingabeabbruch);
    ASSERT_EQ(v.liste.size(), 2u);
    EXPECT_EQ(v.liste[0].art, "Warnung");
    EXPECT_EQ(sprungzeile(v.liste[0]), 8);
    EXPECT_EQ(v.liste[1].art, "Fehler");
    EXPECT_EQ(v.liste[1].tx1, "Unter KNOT: stehen mehr Zeilen als unter SYST: angegeben. (Zeile 8)");
    EXPECT_EQ(v.liste[1].tx2,
              "Stab 3 in Zeile 16 verweist auf Knoten 4 in Zeile 8. SYST: (Zeile 3) gibt für KNOT: "
              "aber nur 3 Zeilen an, deshalb wird diese Zeile nicht gelesen. Korrigieren Sie die "
              "Anzahl unter SYST:.");

    // The same for a load case: a member load in load case 3 of 2 declared.
    std::string lf = ersetze(Z, "2 Verkehr\n", "2 Verkehr\n3 Wind\n");
    lf = ersetze(lf, "1 1 q 2 5.0", "1 1 q 3 5.0");
    const Meldung f = einzigerFehler(lf);
    EXPECT_EQ(f.tx1, "Unter LAFA: stehen mehr Zeilen als unter SYST: angegeben. (Zeile 18)");

    // Free text after a block is no surplus line.
    AufzeichnendeMeldungen frei;
    pruefeEingabedaten(ersetze(Z, "3 8.0 0.0\n", "3 8.0 0.0\n4 Knoten folgen spaeter\n"), frei);
    EXPECT_TRUE(frei.liste.empty());
}

// An input error stops the command, so its box no longer says the check goes on.
TEST(EingabeRobust, DetailtexteUndSpeichermangel) {
    const std::string fehler = kDetailFehler, warnung = kDetailWarnung;
    EXPECT_EQ(fehler.find("fortgesetzt"), std::string::npos);
    EXPECT_NE(fehler.find("abgebrochen"), std::string::npos);
    EXPECT_NE(fehler.find("Eingabefenster"), std::string::npos);
    EXPECT_EQ(warnung.rfind("Der Datensatz enthält unübliche Zeilen.\n", 0), 0u);
    EXPECT_NE(warnung.find("fortgesetzt"), std::string::npos);

    // Out of memory: one input-error box; the caller has already stopped.
    AufzeichnendeMeldungen m;
    EXPECT_NO_THROW(meldeSpeichermangel(m));
    ASSERT_EQ(m.liste.size(), 1u);
    EXPECT_EQ(m.liste[0].art, "Fehler");
    EXPECT_EQ(m.liste[0].tx1, "Für diesen Datensatz reicht der Arbeitsspeicher nicht.");
}
