// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "Hilfen.h"
#include "input/Einlesen.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"

using namespace fravo;
using namespace fravo::test;

namespace {

const std::string& Z = kZweifeldtraeger;
// After the name come the line counts of the blocks in fixed order: KNOT, MATE, QUER, STAB, LAFA,
// SLAS, KLAS, IMPF, RBED, VBED, LAKO, EFLI, EWKO. That makes 14 fields with the name. The string
// has to match the line in the fixture exactly, as it is the text searched for.
const std::string kSyst = "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0";

// Changes the announced counts only and leaves the blocks as they are. With 4 in place of 3 nodes
// the KNOT: block is one line short; a case that announces an additional block must also insert
// its lines.
std::string syst(const std::string& neu) {
    return ersetze(Z, kSyst, neu);
}

// The cases fill this by position, so the order of the members matters. teil comes last with a
// default, which lets cases with an exact tx2 leave it out.
struct Fehlerfall {
    const char* name;
    std::string text;
    std::string tx1;
    std::string tx2;   // exact, unless teil is set
    bool teil = false; // tx2 only has to contain this
};

// Runs the reader and returns the recorded messages; fails if no input error ends it.
AufzeichnendeMeldungen liesMitFehler(const std::string& text) {
    // The recorder lives outside the call that throws, so the messages recorded before the
    // exception are still there to return.
    AufzeichnendeMeldungen m;
    // EXPECT_THROW rather than ASSERT_THROW: the ASSERT form returns without a value on failure
    // and cannot be used in a function that returns something.
    EXPECT_THROW(pruefeEingabedaten(text, m), Eingabeabbruch);
    return m;
}

// Sets TMPDIR for the lifetime of the object.
class TmpdirSetzen {
  public:
    // The variable belongs to the whole process, so every check run while the object lives sees
    // the new folder.
    explicit TmpdirSetzen(const std::string& pfad) {
        // The old value is copied before setenv is called, because the pointer from getenv may no
        // longer be valid after the environment changes.
        if (const char* alt = std::getenv("TMPDIR")) alt_ = alt;
        ::setenv("TMPDIR", pfad.c_str(), 1);
    }
    // Restores the state found at construction, also when a failed ASSERT leaves the test early. A
    // variable that was not set is removed again instead of being left as an empty string.
    ~TmpdirSetzen() {
        if (alt_)
            ::setenv("TMPDIR", alt_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

  private:
    // Empty means that TMPDIR was not set at all, which differs from being set to an empty value.
    std::optional<std::string> alt_;
};

// Records the messages and runs beiWarnung at each warning, while the check is
// still running.
class BeobachtendeMeldungen : public AufzeichnendeMeldungen {
  public:
    // May stay unset; warnings are then only recorded.
    std::function<void()> beiWarnung;
    // Records first and calls the hook second, so the hook finds the warning already in the list.
    // The hook runs inside the reader's call to melde: the check goes on only after it returns.
    void melde(const Meldung& x) override {
        AufzeichnendeMeldungen::melde(x);
        // The test for an empty function is needed, since calling an empty std::function throws
        // std::bad_function_call.
        if (x.art == Meldung::Art::Warnung && beiWarnung) beiWarnung();
    }
};

} // namespace

// Each text must end in Eingabeabbruch with exactly one message of kind Fehler, even where several
// faults are present. The material case has E = 0.0 and a specific weight of -1.0 in the same line
// and expects only the message about the weight.
TEST(Einlesen, FehlerhafteDatensaetzeMeldenGenauEinenEingabefehler) {
    // The expected texts include spaces, line breaks and the line number, so a changed wording in
    // the reader has to be changed here too. Where only a part of tx2 is given, the entry ends
    // with true.
    const std::vector<Fehlerfall> faelle = {
        {"SYST mit 13 Feldern", syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0"),
         " Fehler beim Einlesen der Systemdaten (SYST) (Zeile 3)",
         " Die Anzahl der erforderlichen Parameter ist 14, nicht 13"},
        {"100 Knoten", syst("Zweifeldtraeger 100 1 1 2 2 2 1 0 4 0 1 0 0"),
         "Die zulässige Anzahl der Knoten ist auf 99 begrenzt. (Zeile 3)",
         "Korrigieren Sie die Anzahl der Knoten in SYST: und passen Sie die Anzahl der Zeilen unter KNOT: "
         "an."},
        {"100 Einwirkungskombinationen", syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 100"),
         "Die zulässige Anzahl der Einwirkungskomb. ist auf 99 begrenzt. (Zeile 3)",
         "Korrigieren Sie die Anzahl der Einw.-kombination in SYST: und passen Sie die Anzahl der Zeilen "
         "unter "
         "EWKO: an."},
        // A short block names its keyword line, the count and the lines found.
        {"KNOT-Block zu kurz", syst("Zweifeldtraeger 4 1 1 2 2 2 1 0 4 0 1 0 0"),
         "Die Eingabe bei KNOT: ist fehlerhaft. (Zeile 4)\n",
         "Die Anzahl der Nachfolgezeilen entspricht nicht der vorgegebenen Anzahl unter SYST: !\n"
         "Unter SYST: (Zeile 3) sind für KNOT: 4 Zeilen angegeben, der Block hat aber nur 3."},
        {"letzter Block vor ENDE zu kurz", syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 2 0 0"),
         "Die Eingabe bei LAKO: ist fehlerhaft. (Zeile 28)\n",
         "Die Anzahl der Nachfolgezeilen entspricht nicht der vorgegebenen Anzahl unter SYST: !\n"
         "Unter SYST: (Zeile 3) sind für LAKO: 2 Zeilen angegeben, der Block hat aber nur 1."},
        {"Stabzeile mit 6 Feldern", ersetze(Z, "2 2 3 1 001000", "2 2 3 1 001000 0.0"),
         "Fehler beim Einlesen der Stabdaten (STAB) für Stab 2. (Zeile 14)",
         "Die Mindestanzahl der erforderlichen Parameter ist 4. Bei Vorgabe von Stabendgelenken ist 1 "
         "weiterer "
         "Parameter erforderlich. Bei Berücksichtigung der Bettung sind 3 weitere Parameter vorzugeben."},
        {"Knoten 1, 3, 2", ersetze(Z, "2 4.0 0.0\n3 8.0 0.0", "3 4.0 0.0\n2 8.0 0.0"),
         " Fehler beim Einlesen der Knotendaten (KNOT) bei Knoten 2 (Zeile 6)",
         " Die eingelesene Knotennummer entspricht nicht der erwarteten Knotennummer."},
        {"Werkstoff: letzter zutreffender Test zählt",
         ersetze(Z, "21000 23.5 1.2e-05 78.5", "0.0 23.5 1.2e-05 -1.0"),
         "Eingabefehler bei Materialdaten: (Zeile 9) \n",
         "Das spezifische Gewicht des Materials darf nicht negativ sein."},
        {"Querschnitt ohne Höhe", ersetze(Z, "1 1 28.5 1940 20", "1 1 28.5 1940 0.0"),
         "Eingabefehler bei Querschnittsdaten: (Zeile 11) \n",
         "Die Querschnittshöhe ist bei Querschnittsnr.1gleich Null."},
        {"kinematische Stabendgelenke", ersetze(Z, "2 2 3 1 001000", "2 2 3 1 100100"),
         "Eingabefehler bei Stabdaten (Stab2D): (Zeile 14) \n",
         "Gewählte Stabendgelenke bei Stab 2 führen zu kinematischem System.\nDie vorgegebene Kombination "
         "100100 "
         "ist nicht zulässig."},
        {"Gelenkcode mit 5 Zeichen", ersetze(Z, "2 2 3 1 001000", "2 2 3 1 00100"),
         "Eingabefehler bei Stabdaten (Stab2D): (Zeile 14) \n",
         "Die eingegebene Zeichenkette für Stabendgelenke ist aufgrund ihrer Länge ungültig: 00100"},
        {"Stab der Länge 0", ersetze(Z, "1 1 2 1\n", "1 1 1 1\n"),
         "Eingabefehler bei Stabdaten (Stab2D): (Zeile 13) \n",
         "Die Stablänge beträgt unzulässigerweise 0.0 m. "},
        {"Lastart Q", ersetze(Z, "1 1 q 2 5.0", "1 1 Q 2 5.0"),
         "Eingabefehler bei Stablasten (SLAS): (Zeile 19) \n", "Die LastartQist nicht definiert."},
        {"Stablast auf Stab ohne EI", ersetze(Z, "1 1 28.5 1940 20", "1 1 28.5 0.0 20"),
         "Eingabefehler bei Stablasten (SLAS): (Zeile 19) \n",
         "Die Stablast 1 belastet einen Stab ohne Biegesteifigkeit."},
        {"Feder -1.5", ersetze(Z, "4 3 2\n", "4 3 2 -1.5\n"),
         "Eingabefehler bei Auflagerbedingungen (RBED): (Zeile 27) \n",
         "Negative Federsteifigkeiten sind nicht möglich.\nAusnahme: Starre Auflagerbedingunen werden mit -1 "
         "eingegeben."},
        {"Imperfektion ohne Einwirkungskombination",
         ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 1 4 0 1 0 0"),
                 "RBED:", "IMPF:\n1 1 2 200 300 0.0\nRBED:"),
         "Eingabefehler bei Imperfektionen (IMPF): (Zeile 24) \n",
         "Es ist keine Einwirkungskombination vorgesehen, die nach Theorie II. Ordnung \nberechnet werden "
         "soll. "
         "Imperfektionen werden deshalb nicht berücksichtigt."},
        // Cases without a message of their own: block and line of the text are named.
        {"Dezimalkomma", ersetze(Z, "2 4.0 0.0", "2 4,0 0.0"),
         "Die Eingabe bei KNOT: in Zeile 6 ist fehlerhaft.\n", "Feld 2 (\"4,0\")", true},
        {"Punkt in ganzer Zahl", ersetze(Z, "1 1 2 1\n", "1 1 2.0 1\n"),
         "Die Eingabe bei STAB: in Zeile 13 ist fehlerhaft.\n",
         "Feld 3 (\"2.0\") ist keine gültige ganze Zahl", true},
        {"Buchstaben statt Zahl", ersetze(Z, "1 Eigenlast 1.0", "1 Eigenlast eins"),
         "Die Eingabe bei LAFA: in Zeile 16 ist fehlerhaft.\n", "Feld 3 (\"eins\")", true},
        {"Leerzeile im Block", ersetze(Z, "2 4.0 0.0\n", "2 4.0 0.0\n   \n"),
         "Die Eingabe bei KNOT: in Zeile 7 ist fehlerhaft.\n", "Die Zeile ist leer.", true},
        {"SYST fehlt", ersetze(Z, "SYST:\n", "System\n"), "Der Block SYST: fehlt im Datensatz.\n",
         "SYST:", true},
        {"Block fehlt", ersetze(Z, "RBED:", "RBEDX"), "Der Block RBED: fehlt im Datensatz.\n", "RBED:", true},
        {"eingerücktes Schlüsselwort zählt nicht", ersetze(Z, "MATE:", " MATE:"),
         "Der Block MATE: fehlt im Datensatz.\n", "MATE:", true},
        {"Text endet im Block", ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 2 0 0"), "ENDE:\n", ""),
         "Die Eingabe bei LAKO: ist fehlerhaft. (Zeile 28)\n", "der Block hat aber nur 1.", true},
        {"LAKO mit zu wenigen Faktoren", ersetze(Z, "1 1.35 1.5", "1 1.35"),
         "Die Eingabe bei LAKO: in Zeile 29 ist fehlerhaft.\n", "Die Zeile hat 2 Felder", true},
        {"negative Anzahl", syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 -1 1 0 0"),
         "Die Eingabe bei SYST: in Zeile 3 ist fehlerhaft.\n", "ist negativ", true},
        {"Endknoten außerhalb", ersetze(Z, "1 1 2 1\n", "1 1 7 1\n"),
         "Eingabefehler bei Stabdaten (Stab2D): (Zeile 13) \n",
         "Der Endknoten 7 des Stabes 1 muss >= 1 und <= 3 sein."},
        {"Stabnummer 0 einer Stablast", ersetze(Z, "1 1 q 2 5.0", "1 0 q 2 5.0"),
         "Eingabefehler bei Stablasten (SLAS): (Zeile 19) \n",
         "Die Stabnummer der Stablast 1 muss >= 1 sein."},
        {"Knotennummer 0 einer Knotenlast", ersetze(Z, "1 3 1 2 20.0", "1 0 1 2 20.0"),
         "Eingabefehler bei Knotenlasten (KLAS): (Zeile 22) \n",
         "Die Knotennummer der Knotenlast 1 muss >= 1 sein."},
        {"Ziffer 2 im Gelenkcode", ersetze(Z, "2 2 3 1 001000", "2 2 3 1 002000"),
         "Eingabefehler bei Stabdaten (Stab2D): (Zeile 14) \n",
         "Die Zeichenkette für Stabendgelenke 002000 des Stabes 2 darf nur die Ziffern 0 und 1 enthalten."},
        {"Kennung mit Buchstaben",
         ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 1 0"), "ENDE:", "EFLI:\n1 1 01x000\nENDE:"),
         "Eingabefehler bei Daten für Einflusslinien (EFLI): (Zeile 31) \n",
         "muss aus genau sechs Ziffern 0 oder 1 bestehen", true},
        {"Kennung mit zwei Einsen",
         ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 1 0"), "ENDE:", "EFLI:\n1 1 010010\nENDE:"),
         "Eingabefehler bei Daten für Einflusslinien (EFLI): (Zeile 31) \n",
         "Eine Ziffernfolge mit mehr als einer 1 ist nicht zulässig."},
        {"Imperfektion mit N-Schätzwert 0",
         ersetze(ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 1 4 0 1 0 1"),
                         "RBED:", "IMPF:\n1 1 2 200 300 0.0 0.0\nRBED:"),
                 "ENDE:", "EWKO:\n1 1.0 1.0\nENDE:"),
         "Eingabefehler bei Imperfektionen (IMPF): (Zeile 24) \n", "darf nicht 0 sein", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto m = liesMitFehler(f.text);
        // Only errors are counted; a warning recorded on the way would not fail the case.
        auto fehler = m.mitArt("Fehler");
        // Guards the access to fehler[0]. On failure it leaves the whole test, so the cases after
        // this one are not run.
        ASSERT_EQ(fehler.size(), 1u);
        EXPECT_EQ(fehler[0].tx1, f.tx1);
        if (f.teil)
            EXPECT_NE(fehler[0].tx2.find(f.tx2), std::string::npos) << fehler[0].tx2;
        else
            EXPECT_EQ(fehler[0].tx2, f.tx2);
    }
}

// Three data sets that draw exactly one warning each and are still read to the end: every part
// checks the message first and then a value of the returned data set. Each part has its own
// recorder, so the counts do not mix.
TEST(Einlesen, WarnungenLassenDasLesenWeiterlaufen) {
    // Bedded bars: 1.5 m draws the warning, exactly 1.0 m does not.
    {
        // The nodes move to 1.5 and 2.5, which makes bar 1 1.5 m long and bar 2 2.5 - 1.5 = 1.0 m,
        // just on the limit.
        std::string t = ersetze(ersetze(Z, "2 4.0 0.0", "2 1.5 0.0"), "3 8.0 0.0", "3 2.5 0.0");
        // Bar 1 counts as bedded although its three bedding values are 0.0: giving the fields is
        // enough to draw the warning. The hinge code has to be written out here, as the bedding
        // fields come after it.
        t = ersetze(ersetze(t, "1 1 2 1\n", "1 1 2 1 000000 0.0 0.0 0.0\n"), "2 2 3 1 001000",
                    "2 2 3 1 001000 10.0 0.0 0.0");
        AufzeichnendeMeldungen m;
        auto d = pruefeEingabedaten(t, m);
        ASSERT_EQ(m.liste.size(), 1u);
        EXPECT_EQ(m.liste[0].art, "Warnung");
        EXPECT_EQ(m.liste[0].tx1, "Warnung (Zeile 13)");
        EXPECT_EQ(
            m.liste[0].tx2,
            "Der Stab 1 ist gebettet. Die Stablänge ist mit l = 1.5 m zu lang. Empfohlen ist max. 1,0 m.");
        // Records are stored under their number from 1, so s[2] is bar 2, read after the warning
        // about bar 1.
        EXPECT_EQ(d->s[2].bettX, 10.0);
    }
    // A positive factor on an imperfection load case: warning, and factor 0 in the combination.
    {
        std::string t = ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 1 4 0 1 0 1"),
                                "RBED:", "IMPF:\n1 1 2 200 0 0.0\nRBED:");
        // The action combination is needed here: an imperfection without one is an input error, as
        // the case table above shows, and the check would not get as far as this warning.
        t = ersetze(t, "ENDE:", "EWKO:\n1 1.0 1.0\nENDE:");
        AufzeichnendeMeldungen m;
        auto d = pruefeEingabedaten(t, m);
        ASSERT_EQ(m.liste.size(), 1u);
        EXPECT_EQ(m.liste[0].art, "Warnung");
        EXPECT_EQ(m.liste[0].tx1, "Eingabefehler bei Lastkombinationen (LAKO): (Zeile 31) \n");
        EXPECT_EQ(m.liste[0].tx2,
                  "Bei der Lastkombination 1 wird unzulässigerweise der Lastfall 2 mit dem Faktor 1.5 "
                  "aufgeführt. Es wird als Imperfektionslastfall bei einer Lastkombination nicht "
                  "berücksichtigt.");
        // The imperfection is also entered in the records it refers to: bar 1 and load case 2 both
        // carry its number 1.
        EXPECT_EQ(d->s[1].impNr, 1);
        EXPECT_EQ(d->lafa[2].impLF, 1);
        // kombLK takes load case and combination, both counted from 0. The line "1 1.35 1.5" would
        // give 1.35 at (0, 0) and 1.5 at (1, 0); the second is set to 0 because load case 2 is the
        // imperfection load case.
        EXPECT_DOUBLE_EQ(d->syst.kombLK(0, 0), 1.35);
        EXPECT_DOUBLE_EQ(d->syst.kombLK(1, 0), 0.0);
        // The action combination keeps its factor for the same load case: only LAKO leaves
        // imperfections out.
        EXPECT_DOUBLE_EQ(d->syst.kombEK(1, 0), 1.0);
    }
    // An influence line that selects nothing stays in the data set.
    {
        // The code 000000 has the right length and digits but no 1 in it, so it draws a warning,
        // while a code with two ones is an input error.
        std::string t =
            ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 1 0"), "ENDE:", "EFLI:\n1 2 000000\nENDE:");
        AufzeichnendeMeldungen m;
        auto d = pruefeEingabedaten(t, m);
        ASSERT_EQ(m.liste.size(), 1u);
        EXPECT_EQ(m.liste[0].tx2, "Die Kennung ist 000000; folglich wird keine Einflusslinie berechnet.");
        EXPECT_EQ(d->efli[1].stab, 2);
    }
}

// Shows which differences in the text leave the data read unchanged, and which values stand in for
// fields that are left out. All parts share the recorder m, so a message that is not expected in
// any of them shows up in the end.
TEST(Einlesen, BloeckeUndZeilen) {
    AufzeichnendeMeldungen m;
    // Reads a text and returns its check echo, so two texts can be compared by what was read from
    // them. The data set is a temporary that lives until the echo call has finished.
    auto echo = [&](const std::string& t) {
        TextProtokoll p;
        gebeEingabedatenAus(*pruefeEingabedaten(t, m), p);
        return p.text();
    };
    const std::string original = echo(Z);

    // Block order, text between blocks, surplus lines, a second block of the same
    // keyword and a caption behind the keyword change nothing read; the surplus
    // node line (line 14) draws a warning.
    std::string umgestellt = ersetze(Z, "RBED:\n1 1 1\n2 1 2\n3 2 2\n4 3 2\n", "");
    umgestellt =
        ersetze(umgestellt, "KNOT:\n", "RBED:\n1 1 1\n2 1 2\n3 2 2\n4 3 2\nFreier Text\nKNOT: Knoten\n");
    umgestellt = ersetze(umgestellt, "3 8.0 0.0\n", "3 8.0 0.0\n4 12.0 0.0\n");
    // The repeated block has other coordinates, so the echo would differ if it were read in place
    // of the first one.
    umgestellt += "KNOT:\n1 99.0 0.0\n2 98.0 0.0\n3 97.0 0.0\n";
    EXPECT_EQ(echo(umgestellt), original);
    // Covers both echo calls: the unchanged text adds no message and the rearranged one adds only
    // the warning.
    ASSERT_EQ(m.liste.size(), 1u);
    EXPECT_EQ(m.liste[0].art, "Warnung");
    EXPECT_EQ(m.liste[0].tx1, "Unter KNOT: stehen mehr Zeilen als unter SYST: angegeben. (Zeile 14)");
    // Emptied so that the check at the end of the test speaks for the parts that follow.
    m.liste.clear();

    // Defaults of omitted fields.
    auto d = pruefeEingabedaten(ersetze(Z, "2 2 q 2 5.0 10.0", "2 2 q 2 7.0 -987654"), m);
    // The line of load 1 stops after 5.0, so the end value takes over the start value.
    EXPECT_EQ(d->slast[1].e_wert, 5.0);
    // An end value of -987654 is treated like a missing one: the result is the 7.0 in front of it,
    // not the number written.
    EXPECT_EQ(d->slast[2].e_wert, 7.0);
    // Half of the section height, 20 / 2.
    EXPECT_EQ(d->qs[1].achsabstand, 10.0);
    EXPECT_EQ(d->k[1].phi, 0.0);
    EXPECT_EQ(d->lafa[2].lfmult, 1.0);
    EXPECT_EQ(d->s[1].stabendgelenke, "000000");
    // -1 stands for a rigid support, the one negative stiffness that is accepted.
    EXPECT_EQ(d->rb[1].federsteifigkeit, -1.0);
    // The area is in cm², so dividing by 10000 gives m²: 28.5 · 78.5 / 10000 = 0.223725 kN/m.
    EXPECT_NEAR(d->qs[1].eigengewicht, 28.5 * 78.5 / 10000, 1e-15);
    // From kNcm² to kNm², again by 10000: 1940 · 21000 / 10000 = 4074. EA below needs no
    // conversion, as cm² and kN/cm² already give kN.
    EXPECT_NEAR(d->s[1].ei, 1940 * 21000 / 10000.0, 1e-9);
    EXPECT_EQ(d->s[1].ea, 28.5 * 21000);

    // A material without specific weight carries no self weight.
    d = pruefeEingabedaten(ersetze(Z, "1.2e-05 78.5", "1.2e-05"), m);
    EXPECT_EQ(d->ws[1].gamma, 0.0);
    EXPECT_EQ(d->qs[1].eigengewicht, 0.0);

    // Count 0: the block is not read, even when it is present and broken.
    d = pruefeEingabedaten(
        ersetze(syst("Zweifeldtraeger 3 1 1 2 2 0 1 0 4 0 1 0 0"), "1 1 q 2 5.0", "kaputt"), m);
    // The broken first line also keeps the block from being reported: intact load lines under a
    // count of 0 draw a Hinweis, which would fail the empty list at the end.
    EXPECT_EQ(d->syst.anzStablasten, 0);

    // LAKO lines are taken in their order, whatever their numbers.
    d = pruefeEingabedaten(ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 2 0 0"), "1 1.35 1.5\n",
                                   "2 1.0 0.0\n1 0.0 1.0 7.0\n"),
                           m);
    // Position 1 holds the line numbered 2; the number is kept but does not sort the lines.
    EXPECT_EQ(d->lako[1].nr, 2);
    EXPECT_EQ(d->syst.kombLK(0, 0), 1.0);
    EXPECT_EQ(d->syst.kombLK(1, 0), 0.0);
    // The second line fills combination 1 (from 0): factor 0.0 for the first load case and 1.0 for
    // the second. The 7.0 has no load case to belong to and is passed over without a message.
    EXPECT_EQ(d->syst.kombLK(1, 1), 1.0);

    EXPECT_TRUE(m.liste.empty());
}

TEST(Einlesen, TemporaereDateiUndAuswahllisten) {
    namespace fs = std::filesystem;
    // The text goes through a file without a name in the temporary folder, read
    // back before the first record is built: while the messages of a check are
    // shown (and a second check runs from a message box of the first), the folder
    // holds no name and the process no open file of it. Nothing is written to the
    // working directory.
    const fs::path tmp = fs::current_path() / "tmp_pruefung";
    // The folder has to exist before TMPDIR points to it. Anything already lying in it would be
    // counted as a trace.
    fs::create_directories(tmp);
    const TmpdirSetzen tmpdir(tmp.string());
    // names in tmp, and files this process holds open there
    auto spuren = [&] {
        // Counts the directory entries; a file that has lost its name is not among them, which is
        // why the open descriptors are searched as well.
        long n = std::distance(fs::directory_iterator(tmp), fs::directory_iterator());
        // Linux lists the open descriptors of the process here as symbolic links to their files.
        // The link of an unlinked file still begins with its former path, so it is found too.
        for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
            // With an error code, a descriptor that cannot be resolved yields an empty path and
            // does not match, instead of throwing out of the count.
            std::error_code ec;
            // The added slash limits the match to files inside the folder; a descriptor of the
            // folder itself is not counted.
            if (fs::read_symlink(e.path(), ec).string().starts_with(tmp.string() + "/")) ++n;
        }
        return n;
    };
    // An influence line that selects nothing is used because its warning gives the hook a moment
    // in the middle of a check that then continues.
    const std::string a =
        ersetze(syst("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 1 0"), "ENDE:", "EFLI:\n1 2 000000\nENDE:");
    const std::string b = ersetze(a, "1 2 000000", "1 1 000000");
    // -1 cannot be a count, so a hook that never ran fails the comparison with 0 below.
    long waehrendA = -1, waehrendB = -1;
    BeobachtendeMeldungen innen, aussen;
    innen.beiWarnung = [&] { waehrendB = spuren(); };
    // Counts before starting the second check, so that waehrendA shows the traces of the first
    // check alone. The second check reports to innen, whose hook only counts, so the nesting ends
    // there.
    aussen.beiWarnung = [&] {
        waehrendA = spuren();
        pruefeEingabedaten(b, innen);
    };
    // Starts the chain: the warning in a runs the outer hook, which checks b, whose warning runs
    // the inner hook. Then b finishes and a continues.
    pruefeEingabedaten(a, aussen);
    EXPECT_EQ(waehrendA, 0);
    EXPECT_EQ(waehrendB, 0);
    EXPECT_EQ(spuren(), 0);
    EXPECT_FALSE(fs::exists("ZEMRA.tmp"));

    // After an input error nothing is left either.
    AufzeichnendeMeldungen m;
    // The unknown load type is found while the records are being built, so this run leaves by an
    // exception and not by a normal return.
    EXPECT_THROW(pruefeEingabedaten(ersetze(Z, "1 1 q 2 5.0", "1 1 Q 2 5.0"), m), Eingabeabbruch);
    EXPECT_EQ(spuren(), 0);

    // The short-block test knows the keyword list, not SYST:.
    EXPECT_NO_THROW(pruefeString("SYST:", "KNOT:", m));
    // ENDE: counts as the end of a short block just like the keyword of another block in the call
    // after it.
    EXPECT_THROW(pruefeString("ENDE:", "KNOT:", m), Eingabeabbruch);
    EXPECT_THROW(pruefeString("QUER:", "KNOT:", m), Eingabeabbruch);
}
