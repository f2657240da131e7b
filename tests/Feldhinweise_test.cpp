// SPDX-License-Identifier: GPL-3.0-or-later
// The hint for the field under the cursor and the check of the SYST: counts
// against the lines of the blocks.

#include <gtest/gtest.h>

#include <filesystem>

#include "Hilfen.h"
#include "input/Feldhinweise.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// RBED: holds four lines, SYST: counts three.
const std::string kText = R"(Freier Text
SYST:
Test 3 1 2 2 2 2 1 0 3 0 1 0 0
KNOT:
1 0.0 0.0
2 4.0 0.0 15
3 8.0 0.0
Text nach den Knoten
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 IPE 300
2 1 RECHTECK 30 50
STAB:
1 1 2 1
2 2 3 2 001000 0 1 2
LAFA:
1 Eigen
2 Verkehr 1.5
SLAS:
1 1 q 2 5.0
2 2 T 2 20
KLAS:
1 3 3 2 20.0
RBED:
1 1 1
2 1 2
3 3 3 100
4 3 2
LAKO:
1 1.35 1.5
ENDE:
Kommentar
)";

std::string hinweis(const std::string& text, std::size_t zeile, std::size_t spalte) {
    const auto h = feldhinweis(text, zeile, spalte);
    return h ? h->text() : "(kein Hinweis)";
}

} // namespace

// Line and cursor column (bytes) to the hint: the record, its fields with
// units, the current field between **; the units follow the load kind, the
// direction or the form of the section written so far.
TEST(Feldhinweise, ZeileUndSpalteErgebenDenHinweis) {
    struct Fall {
        std::size_t zeile, spalte;
        const char* hinweis;
    };
    const Fall faelle[] = {
        {1, 0, "(kein Hinweis)"}, // free text before SYST:
        {5, 9, "KNOT: Nummer · x [m] · **z [m]** · Neigung [Grad]"},
        {5, 2, "KNOT: Nummer · **x [m]** · z [m] · Neigung [Grad]"},
        {5, 1, "KNOT: **Nummer** · x [m] · z [m] · Neigung [Grad]"}, // at the end of the field
        {6, 11, "KNOT: Nummer · x [m] · z [m] · **Neigung [Grad]**"},
        {4, 0, "KNOT: Nummer · x [m] · z [m] · Neigung [Grad] – darunter 3 Zeilen wie unter SYST: angegeben"},
        {8, 3, "(kein Hinweis)"}, // free text after the counted lines
        {10, 27,
         "MATE: Nummer · Art (LINELA, LINPLA, BETONE, STAHL1, XXXXXX) · E [kN/cm²] · fy [kN/cm²] · **αT "
         "[1/°C]** · γ [kN/m³]"},
        // a complete section by name or shape shows the values it gives: IPE 300
        // by the table, 30 x 50 as 30 * 50 = 1500 and 30 * 50³ / 12 = 312500
        {12, 5,
         "QUER: Nummer · Werkstoff · **Profilreihe** · Größe – A = 53.812 cm², Iy = 8356.11 cm⁴, h = 30.0 "
         "cm, "
         "hu = h/2"},
        {13, 15,
         "QUER: Nummer · Werkstoff · RECHTECK · **b [cm]** · h [cm] – A = 1500.0 cm², Iy = 312500.0 cm⁴, h = "
         "50.0 cm, hu = h/2"},
        {16, 14,
         "STAB: Nummer · Anfangsknoten · Endknoten · Querschnitt · **Gelenke (6 Ziffern 0/1)** · Bettung x "
         "[kN/m²] · Bettung z [kN/m²] · Bettung φ [kN/rad]"},
        {19, 10, "LAFA: Nummer · Name · **Faktor**"},
        {21, 9,
         "SLAS: Nummer · Stab · Lastart (n q m x X z Z T t, Einzellast P N M) · Lastfall · **Wert Anfang "
         "[kN/m]** · Wert Ende [kN/m]"},
        {22, 10,
         "SLAS: Nummer · Stab · Lastart (n q m x X z Z T t, Einzellast P N M) · Lastfall · **Wert Anfang "
         "[°C]** · (nicht verwendet)"},
        {24, 11, "KLAS: Nummer · Knoten · Art (1 Fx, 2 Fz, 3 My) · Lastfall · **Wert [kNm]**"},
        {28, 7, "RBED: Nummer · Knoten · Richtung (1 u, 2 w, 3 φ) · **Feder [kNm/rad, -1 starr]**"},
        {29, 0,
         "RBED: **Nummer** · Knoten · Richtung (1 u, 2 w, 3 φ) · Feder [kN/m, -1 starr] – Zeile 4 unter "
         "RBED:, "
         "unter SYST: sind nur 3 Zeilen angegeben: sie wird nicht gelesen"},
        {31, 5, "LAKO: Nummer · **Faktor LF 1** · Faktor LF 2"},
        {32, 0, "(kein Hinweis)"}, // ENDE:
        {33, 0, "(kein Hinweis)"}, // after ENDE:
        {99, 0, "(kein Hinweis)"}, // no such line
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(hinweis(kText, f.zeile, f.spalte), f.hinweis)
            << "Zeile " << f.zeile << ", Spalte " << f.spalte;

    // a field the record does not have, a section line still without its
    // third field, a second block of the same keyword, and CRLF line ends
    EXPECT_EQ(hinweis(ersetze(kText, "2 4.0 0.0 15\n", "2 4.0 0.0 15 7\n"), 6, 14),
              "KNOT: Nummer · x [m] · z [m] · Neigung [Grad] · **Feld 5 zu viel**");
    EXPECT_EQ(
        hinweis(ersetze(kText, "1 1 IPE 300\n", "1 1 \n"), 12, 4),
        "QUER: Nummer · Werkstoff · **A [cm²]** · Iy [cm⁴] · h [cm] · hu [cm] – statt A I h auch ein Profil "
        "(IPE300) oder RECHTECK b h, KREIS d, KREISRING d t");
    // a profile that the table does not hold, a ring wall thicker than d/2, a
    // shape still without its last dimension, a circle d = 20: 100 pi, 2500 pi
    EXPECT_EQ(hinweis(ersetze(kText, "1 1 IPE 300\n", "1 1 IPE310\n"), 12, 10),
              "QUER: Nummer · Werkstoff · **Profil (IPE, HEA, HEB, HEM)** – IPE310 steht nicht in der "
              "Profiltabelle");
    // the series still without its size, as the check says it
    EXPECT_EQ(hinweis(ersetze(kText, "1 1 IPE 300\n", "1 1 HEB\n"), 12, 7),
              "QUER: Nummer · Werkstoff · **Profil (IPE, HEA, HEB, HEM)** – die Größe fehlt, z. B. HEB300");
    EXPECT_EQ(
        hinweis(ersetze(kText, "1 1 IPE 300\n", "1 1 KREISRING 10 6\n"), 12, 17),
        "QUER: Nummer · Werkstoff · KREISRING · d [cm] · **t [cm]** – die Wanddicke t ist größer als d/2");
    EXPECT_EQ(hinweis(ersetze(kText, "1 1 IPE 300\n", "1 1 RECHTECK 30\n"), 12, 16),
              "QUER: Nummer · Werkstoff · RECHTECK · b [cm] · **h [cm]**");
    EXPECT_EQ(
        hinweis(ersetze(kText, "1 1 IPE 300\n", "1 1 KREIS 20\n"), 12, 12),
        "QUER: Nummer · Werkstoff · KREIS · **d [cm]** – A = 314.159 cm², Iy = 7853.98 cm⁴, h = 20.0 cm, "
        "hu = h/2");
    // a point load inside the bar: its value and its distance from the start
    EXPECT_EQ(
        hinweis(ersetze(kText, "2 2 T 2 20\n", "2 2 M 2 20 1.5\n"), 22, 14),
        "SLAS: Nummer · Stab · Lastart (n q m x X z Z T t, Einzellast P N M) · Lastfall · Wert [kNm] · **a "
        "[m] vom Stabanfang**");
    EXPECT_EQ(
        hinweis(ersetze(kText, "2 2 T 2 20\n", "2 2 P 2 20 1.5\n"), 22, 9),
        "SLAS: Nummer · Stab · Lastart (n q m x X z Z T t, Einzellast P N M) · Lastfall · **Wert [kN]** · a "
        "[m] vom Stabanfang");
    EXPECT_EQ(
        hinweis(kText + "KNOT:\n1 0.0 0.0\n", 35, 0),
        "KNOT: **Nummer** · x [m] · z [m] · Neigung [Grad] – wird nicht gelesen: es gilt der Block KNOT: in "
        "Zeile 4");
    std::string crlf;
    for (char c : kText)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(hinweis(crlf, 5, 9), "KNOT: Nummer · x [m] · **z [m]** · Neigung [Grad]");
}

// The SYST: line names its 13 counts with the block of each and whether the
// block holds that many lines; the cursor marks the count it stands in.
TEST(Feldhinweise, SystzeileNenntAnzahlenUndBloecke) {
    const auto h = feldhinweis(kText, 3, 21); // in the count of RBED:
    ASSERT_TRUE(h);
    EXPECT_EQ(h->text(),
              "SYST: Name · Knoten (KNOT: 3) · Werkstoffe (MATE: 1) · Querschnitte (QUER: 2) · Stäbe "
              "(STAB: 2) · Lastfälle (LAFA: 2) · Stablasten (SLAS: 2) · Knotenlasten (KLAS: 1) · "
              "Imperfektionen (IMPF: 0) · **Randbedingungen (RBED: 4 Zeilen statt 3)** · "
              "Verformungsbedingungen (VBED: 0) · Lastkombinationen (LAKO: 1) · Einflusslinien "
              "(EFLI: 0) · Einwirkungskombinationen (EWKO: 0) – Unter SYST: sind für RBED: 3 Zeilen "
              "angegeben, unter RBED: (Zeile 25) stehen 4; die weiteren werden nicht gelesen.");
    ASSERT_EQ(h->felder.size(), 14u);
    EXPECT_EQ(h->aktuell, 9);
    for (std::size_t i = 1; i < 14; ++i)
        EXPECT_EQ(h->felder[i].anzahl, i == 9 ? Hinweisfeld::Anzahl::PasstNicht : Hinweisfeld::Anzahl::Passt)
            << i;
    const auto richtig = feldhinweis(ersetze(kText, "1 0 3 0 1 0 0", "1 0 4 0 1 0 0"), 3, 0);
    ASSERT_TRUE(richtig);
    EXPECT_EQ(richtig->aktuell, 0);
    EXPECT_NE(richtig->text().find("Randbedingungen (RBED: 4) · "), std::string::npos);
    EXPECT_NE(richtig->text().find(" – alle Anzahlen passen zu den Zeilen der Blöcke"), std::string::npos);
}

// The first count that does not match is the message shown at once while
// typing, with the line of the SYST: counts: fewer lines than counted stop the
// check (error), more are not read (warning), lines under a count of 0 a note.
TEST(Feldhinweise, AnzahlfehlerMitZeile) {
    struct Fall {
        const char* name;
        std::string text;
        const char* art; // "" none
        const char* info;
    };
    const Fall faelle[] = {
        {"mehr Zeilen", kText, "Warnung",
         "Unter SYST: sind für RBED: 3 Zeilen angegeben, unter RBED: (Zeile 25) stehen 4; die weiteren "
         "werden "
         "nicht gelesen."},
        {"passt", ersetze(kText, "1 0 3 0 1 0 0", "1 0 4 0 1 0 0"), "", ""},
        {"weniger Zeilen", ersetze(kText, "Test 3 1", "Test 4 1"), "Fehler",
         "Unter SYST: sind für KNOT: 4 Zeilen angegeben, unter KNOT: (Zeile 4) stehen aber nur 3."},
        {"Block fehlt", ersetze(kText, "3 0 1 0 0", "4 1 1 0 0"), "Fehler",
         "Der Block VBED: fehlt; unter SYST: ist für ihn die Anzahl 1 angegeben."},
        {"Anzahl 0", ersetze(kText, "Test 3 1 2 2 2 2 1", "Test 3 1 2 2 2 0 1"), "Hinweis",
         "Unter SYST: ist für SLAS: die Anzahl 0 angegeben, unter SLAS: (Zeile 20) stehen aber 2 Zeilen; sie "
         "werden nicht gelesen."},
        // an unreadable SYST: line is left to the check
        {"13 Felder", ersetze(kText, "Test 3 1 2 2 2 2 1 0 3 0 1 0 0", "Test 3 1 2 2 2 2 1 0 3 0 1 0"), "",
         ""},
        {"ohne SYST:", ersetze(kText, "SYST:", "SYS:"), "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto m = anzahlfehler(f.text);
        if (std::string(f.art).empty()) {
            EXPECT_FALSE(m) << (m ? m->tx2 : "");
            continue;
        }
        ASSERT_TRUE(m);
        EXPECT_EQ(m->art, f.art);
        EXPECT_EQ(m->zeile, 3u);
        EXPECT_NE(m->tx1.find("unter SYST: passt nicht zu den Zeilen"), std::string::npos) << m->tx1;
        EXPECT_NE(m->tx1.find("Zeile 3"), std::string::npos) << m->tx1;
        EXPECT_EQ(m->tx2, f.info);
    }
}

// Every example data set reads without a count message: nothing shows while a
// student types in a correct data set.
TEST(Feldhinweise, BeispieleOhneAnzahlfehler) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(FRAVO_BIN) + "/inputs")) {
        // (answers the window saved beside an example are no data set)
        if (e.path().extension() != ".txt" || e.path().stem().extension() == ".antworten") continue;
        const auto m = anzahlfehler(leseDatei(e.path().string()));
        EXPECT_FALSE(m) << e.path() << ": " << (m ? m->tx2 : "");
        const auto p = pruefeAnzahlen(leseDatei(e.path().string()));
        ASSERT_TRUE(p) << e.path();
        EXPECT_EQ(p->anzahlen.size(), 13u);
        ++n;
    }
    EXPECT_GE(n, 17);
}
