// SPDX-License-Identifier: GPL-3.0-or-later
// The text edits behind drawing by mouse: each edit from a table of small
// fixtures with the text it must give, the edits that must be refused, the
// counts written from the lines, and the edits run over every example.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "Hilfen.h"
#include "input/Einlesen.h"
#include "input/Textbearbeitung.h"

namespace fravo::test {
namespace {

namespace bb = fravo::bearbeitung;
using bb::Bearbeitung;
using bb::Lagerung;
using bb::Punkt;

// Lines 1-based, as the editor numbers them.
const std::string kRahmen = R"(Zweifeldtraeger mit Fragen
FRAGE: LF2 My Stab 2 x=2.0
FRAGE: LK1 Az Knoten 3
SYST:
Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0
KNOT:
1 0.0 0.0
2 4.0 0.0
3 8.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 78.5
Kommentar zwischen den Bloecken
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1
2 2 3 1 001000
LAFA:
1 Eigenlast 1.0
2 Verkehr
SLAS:
1 1 q 2 5.0
2 2 q 2 5.0 10.0
KLAS:
1 3 1 2 20.0
RBED:
1 1 1
2 1 2
3 2 2
4 3 2
LAKO:
1 1.35 1.5
ENDE:
)";

// Splits at each line feed, and a final line break yields no extra empty entry: "a\n\nb\n" gives
// "a", "" and "b". A carriage return stays at the end of its line, which the CRLF test relies on
// when it puts the lines together again.
std::vector<std::string> zeilenVon(const std::string& t) {
    std::vector<std::string> z;
    std::size_t a = 0;
    while (a < t.size()) {
        const std::size_t e = t.find('\n', a);
        z.push_back(t.substr(a, e == std::string::npos ? std::string::npos : e - a));
        // The last piece had no line break after it. Without this stop, a would become npos + 1,
        // which wraps to 0, and the loop would start over.
        if (e == std::string::npos) break;
        a = e + 1;
    }
    return z;
}

// The expected text as changes of the fixture's lines: '=' replaces line n,
// '+' puts a new line after line n (several in their order), '-' deletes line n.
struct Aenderung {
    char art;
    // Counts in the lines of the unchanged fixture, 1-based. Lines added or deleted by other
    // entries do not shift it; with '+', 0 means before the first line.
    int zeile;
    // Unused for '-', where the table leaves it empty.
    std::string text;
};

// Rebuilds the text line by line and ends each one with a line feed, so the result can only equal
// a text that itself ends with a line break. The order of the entries matters only among several
// '+' for the same line, or several '=' for it, where the last one wins.
std::string mitAenderungen(const std::string& basis, const std::vector<Aenderung>& aenderungen) {
    const auto z = zeilenVon(basis);
    std::string t;
    // Appends the new lines that belong behind line n. It reads the list from front to back, so
    // {'+', 32, "EWKO:"} followed by {'+', 32, "1 1.35 1.5"} gives the keyword first and its
    // record below it.
    auto nach = [&](int n) {
        for (const auto& a : aenderungen)
            if (a.art == '+' && a.zeile == n) t += a.text + "\n";
    };
    nach(0);
    for (int n = 1; n <= static_cast<int>(z.size()); ++n) {
        bool weg = false;
        std::string zeile = z[static_cast<std::size_t>(n - 1)];
        for (const auto& a : aenderungen) {
            if (a.zeile != n) continue;
            if (a.art == '-') weg = true;
            if (a.art == '=') zeile = a.text;
        }
        if (!weg) t += zeile + "\n";
        // Runs for a deleted line too, so an addition can hang on a line that is itself removed.
        nach(n);
    }
    return t;
}

// The first fatal message of the check, or "" when the text checks.
std::string pruefungsfehler(const std::string& text) {
    // Collects the messages that do not stop the check. They are dropped here, so a text with mere
    // warnings still counts as one that checks.
    AufzeichnendeMeldungen m;
    try {
        pruefeEingabedaten(text, m);
    } catch (const Eingabeabbruch& e) {
        // Both parts are joined, so a failing comparison with "" prints the whole reason in the
        // test log.
        return e.text + e.info;
    }
    return "";
}

// One row of the table: an edit applied to kRahmen, the line changes it must cause, and the place
// it must report.
struct Fall {
    const char* name;
    Bearbeitung edit;
    // Empty when the edit must leave the text exactly as it is.
    std::vector<Aenderung> erwartet;
    std::size_t zeile; // line of the new or changed record in the new text
    // Number of the record at zeile, 0 after a deletion. When a bar brings a new node with it,
    // this is the number of the bar.
    int nummer;
};

// Compares whole texts, so a line touched by accident fails as surely as a missing change.
// Deleting node 1 shows how far an edit reaches: bar 1 ends there and goes, its load goes with the
// bar, two of the four supports go, and nodes 2 and 3 become 1 and 2 in bars, loads, supports and
// questions. The counts then fall from 3 nodes, 2 bars, 2 member loads and 4 supports to 2, 1, 1
// and 2.
TEST(Textbearbeitung, JedeBearbeitungGibtDenErwartetenText) {
    // The fixture has to check before any edit; otherwise a failure further down could not be put
    // down to the edit.
    ASSERT_EQ(pruefungsfehler(kRahmen), "");
    const Fall faelle[] = {
        {"Knoten anhängen",
         bb::KnotenHinzufuegen{{12.0, 0.0}},
         {{'=', 5, "Zweifeldtraeger 4 1 1 2 2 2 1 0 4 0 1 0 0"}, {'+', 9, "4 12.0 0.0"}},
         10,
         4},
        {"Knoten mit Rundung auf den Mikrometer",
         bb::KnotenHinzufuegen{{0.1 + 0.2, -1.0000000001}},
         {{'=', 5, "Zweifeldtraeger 4 1 1 2 2 2 1 0 4 0 1 0 0"}, {'+', 9, "4 0.3 -1.0"}},
         10,
         4},
        {"Knoten verschieben", bb::KnotenVerschieben{3, {9.0, 0.5}}, {{'=', 9, "3 9.0 0.5"}}, 9, 3},
        {"Knoten 1 löschen: Stab 1, seine Last und die Lager gehen mit, alles andere wird umnummeriert",
         bb::KnotenLoeschen{1},
         {{'=', 2, "FRAGE: LF2 My Stab 1 x=2.0"},
          {'=', 3, "FRAGE: LK1 Az Knoten 2"},
          {'=', 5, "Zweifeldtraeger 2 1 1 1 2 1 1 0 2 0 1 0 0"},
          {'-', 7, ""},
          {'=', 8, "1 4.0 0.0"},
          {'=', 9, "2 8.0 0.0"},
          {'-', 16, ""},
          {'=', 17, "1 1 2 1 001000"},
          {'-', 22, ""},
          {'=', 23, "1 1 q 2 5.0 10.0"},
          {'=', 25, "1 2 1 2 20.0"},
          {'-', 27, ""},
          {'-', 28, ""},
          {'=', 29, "1 1 2"},
          {'=', 30, "2 2 2"}},
         0,
         0},
        {"Stab zu einem neuen Punkt: der Knoten entsteht mit",
         bb::StabHinzufuegen{3, Punkt{12.0, 0.0}, 1, "000001"},
         {{'=', 5, "Zweifeldtraeger 4 1 1 3 2 2 1 0 4 0 1 0 0"},
          {'+', 9, "4 12.0 0.0"},
          {'+', 17, "3 3 4 1 000001"}},
         19,
         3},
        {"Stab an einen Punkt, auf dem schon ein Knoten liegt",
         bb::StabHinzufuegen{Punkt{0.0, 0.0005}, 3, 1, "000000"},
         {{'=', 5, "Zweifeldtraeger 3 1 1 3 2 2 1 0 4 0 1 0 0"}, {'+', 17, "3 1 3 1"}},
         18,
         3},
        {"Stab 1 löschen: seine Last geht mit, Stab 2 und die Frage werden 1",
         bb::StabLoeschen{1},
         {{'=', 2, "FRAGE: LF2 My Stab 1 x=2.0"},
          {'=', 5, "Zweifeldtraeger 3 1 1 1 2 1 1 0 4 0 1 0 0"},
          {'-', 16, ""},
          {'=', 17, "1 2 3 1 001000"},
          {'-', 22, ""},
          {'=', 23, "1 1 q 2 5.0 10.0"}},
         0,
         0},
        {"Gelenk am Stabende setzen", bb::GelenkeSetzen{1, "000001"}, {{'=', 16, "1 1 2 1 000001"}}, 16, 1},
        {"Gelenke entfernen nimmt das Feld weg",
         bb::GelenkeSetzen{2, "000000"},
         {{'=', 17, "2 2 3 1"}},
         17,
         2},
        {"dieselbe Gelenkkennung lässt die Zeile stehen", bb::GelenkeSetzen{2, "001000"}, {}, 17, 2},
        {"Lager: u starr neu, w als Feder, Knoten geneigt",
         bb::LagerungSetzen{3, Lagerung::starr(), Lagerung::feder(5000.0), Lagerung::frei(), 30.0},
         {{'=', 5, "Zweifeldtraeger 3 1 1 2 2 2 1 0 5 0 1 0 0"},
          {'=', 9, "3 8.0 0.0 30.0"},
          {'=', 30, "4 3 2 5000"},
          {'+', 30, "5 3 1"}},
         30,
         4},
        {"Lager entfernen: die Randbedingungen dahinter rücken auf",
         bb::LagerungSetzen{1, Lagerung::frei(), Lagerung::frei(), Lagerung::frei(), std::nullopt},
         {{'=', 5, "Zweifeldtraeger 3 1 1 2 2 2 1 0 2 0 1 0 0"},
          {'-', 27, ""},
          {'-', 28, ""},
          {'=', 29, "1 2 2"},
          {'=', 30, "2 3 2"}},
         0,
         0},
        {"Knotenlast anhängen",
         bb::KnotenlastHinzufuegen{2, 2, 1, -15.0},
         {{'=', 5, "Zweifeldtraeger 3 1 1 2 2 2 2 0 4 0 1 0 0"}, {'+', 25, "2 2 2 1 -15.0"}},
         26,
         2},
        {"Knotenlast ändern", bb::KnotenlastAendern{1, 2, 1, 7.5}, {{'=', 25, "1 3 2 1 7.5"}}, 25, 1},
        {"Stablast anhängen",
         bb::StablastHinzufuegen{1, "z", 1, {3.5}},
         {{'=', 5, "Zweifeldtraeger 3 1 1 2 2 3 1 0 4 0 1 0 0"}, {'+', 23, "3 1 z 1 3.5"}},
         24,
         3},
        {"Stablast ändern: Endwert fällt weg",
         bb::StablastAendern{2, 0, "q", 2, {6.0}},
         {{'=', 23, "2 2 q 2 6.0"}},
         23,
         2},
        {"Stablast löschen",
         bb::StablastLoeschen{1},
         {{'=', 5, "Zweifeldtraeger 3 1 1 2 2 1 1 0 4 0 1 0 0"},
          {'-', 22, ""},
          {'=', 23, "1 2 q 2 5.0 10.0"}},
         0,
         0},
        {"Lastfall anhängen: jede Kombination bekommt ihren Faktor",
         bb::LastfallHinzufuegen{"Schnee", std::nullopt, 0.0},
         {{'=', 5, "Zweifeldtraeger 3 1 1 2 3 2 1 0 4 0 1 0 0"},
          {'+', 20, "3 Schnee"},
          {'=', 32, "1 1.35 1.5 0.0"}},
         21,
         3},
        {"Lastfall 1 löschen: Lasten, Kombination und Frage folgen",
         bb::LastfallLoeschen{1},
         {{'=', 2, "FRAGE: LF1 My Stab 2 x=2.0"},
          {'=', 5, "Zweifeldtraeger 3 1 1 2 1 2 1 0 4 0 1 0 0"},
          {'-', 19, ""},
          {'=', 20, "1 Verkehr"},
          {'=', 22, "1 1 q 1 5.0"},
          {'=', 23, "2 2 q 1 5.0 10.0"},
          {'=', 25, "1 3 1 1 20.0"},
          {'=', 32, "1 1.5"}},
         0,
         0},
        {"Einwirkungskombination: der Block entsteht hinter LAKO:",
         bb::KombinationHinzufuegen{true, {1.35, 1.5}},
         {{'=', 5, "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 1"}, {'+', 32, "EWKO:"}, {'+', 32, "1 1.35 1.5"}},
         34,
         1},
        {"Eingeprägte Verschiebung: der Block entsteht hinter RBED:",
         bb::VerformungHinzufuegen{1, 2, 2, 0.01},
         {{'=', 5, "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 1 1 0 0"},
          {'+', 30, "VBED:"},
          {'+', 30, "1 1 2 2 0.01"}},
         32,
         1},
        {"Querschnitt anhängen",
         bb::QuerschnittHinzufuegen{1, 53.8, 8356.0, 30.0, std::nullopt, ""},
         {{'=', 5, "Zweifeldtraeger 3 1 2 2 2 2 1 0 4 0 1 0 0"}, {'+', 14, "2 1 53.8 8356 30"}},
         15,
         2},
        {"Werkstoff anhängen (vor dem Kommentar)",
         bb::WerkstoffHinzufuegen{"LINELA", 3000.0, 2.0, 1.0e-05, 25.0},
         {{'=', 5, "Zweifeldtraeger 3 2 1 2 2 2 1 0 4 0 1 0 0"}, {'+', 11, "2 LINELA 3000 2 1e-05 25"}},
         12,
         2},
        {"Querschnitt eines Stabs setzen auf denselben: nichts ändert sich",
         bb::QuerschnittSetzen{2, 1},
         {},
         17,
         2},
        {"Querschnitt mit Profilnamen",
         bb::QuerschnittHinzufuegen{1, 0.0, 0.0, 0.0, std::nullopt, "  RECHTECK   30 60 "},
         {{'=', 5, "Zweifeldtraeger 3 1 2 2 2 2 1 0 4 0 1 0 0"}, {'+', 14, "2 1 RECHTECK 30 60"}},
         15,
         2},
        {"Einzellast im Feld: Wert und Abstand",
         bb::StablastHinzufuegen{2, "P", 2, {25.0, 1.5}},
         {{'=', 5, "Zweifeldtraeger 3 1 1 2 2 3 1 0 4 0 1 0 0"}, {'+', 23, "3 2 P 2 25.0 1.5"}},
         24,
         3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each row starts from kRahmen again and not from the result of the row before, so rows
        // can be added, removed or reordered freely.
        const bb::Ergebnis r = bb::bearbeite(kRahmen, f.edit);
        // ASSERT ends the whole test here, because the comparisons below mean nothing for a
        // refused edit.
        ASSERT_TRUE(r.ok) << r.meldung;
        EXPECT_EQ(r.meldung, "");
        EXPECT_EQ(r.text, mitAenderungen(kRahmen, f.erwartet));
        EXPECT_EQ(r.zeile, f.zeile);
        EXPECT_EQ(r.nummer, f.nummer);
        // An expected text in the table could itself be wrong, so the result also has to pass the
        // check of the input data.
        EXPECT_EQ(pruefungsfehler(r.text), "");
    }
}

// Two kinds of refusal are covered. Some edits are turned down with a message about the edit
// itself, such as an unknown node or a coordinate that is not finite. Others are well formed but
// would give a text that fails the check, and their message contains "bestünde die Prüfung nicht
// mehr". In both cases the caller gets its own text back.
TEST(Textbearbeitung, UnerlaubteBearbeitungenLassenDenTextStehen) {
    struct Verbot {
        const char* name;
        Bearbeitung edit;
        // Only a part of the message, chosen to tell this reason from the others. The wording
        // around it may change without breaking the test.
        const char* inDerMeldung;
    };
    // Must be refused before it is written as a number. Every comparison with it is false, so a
    // mere distance test against existing nodes would not catch it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Verbot verbote[] = {
        {"unbekannter Knoten", bb::KnotenVerschieben{9, {1.0, 1.0}}, "Knoten 9 gibt es im Datensatz nicht"},
        {"Knoten auf einem Knoten", bb::KnotenHinzufuegen{{4.0, 0.0}}, "liegt schon Knoten 2"},
        {"Knoten auf einen anderen schieben", bb::KnotenVerschieben{3, {4.0, 0.0}}, "liegt schon Knoten 2"},
        {"Koordinate nan", bb::KnotenHinzufuegen{{nan, 0.0}}, "keine endliche Zahl"},
        {"Stab von einem Knoten zu sich selbst", bb::StabHinzufuegen{2, Punkt{4.0, 0.0}, 1, "000000"},
         "zwei verschiedene Knoten"},
        {"zweiter Stab zwischen denselben Knoten", bb::StabHinzufuegen{2, 1, 1, "000000"},
         "liegt schon Stab 1"},
        {"Stab mit unbekanntem Querschnitt", bb::StabHinzufuegen{1, 3, 4, "000000"},
         "Querschnitt 4 gibt es im Datensatz nicht"},
        {"Gelenkkennung falsch geschrieben", bb::GelenkeSetzen{1, "00001"}, "sechs Ziffern"},
        {"kinematische Gelenkkennung: die Prüfung lehnt ab", bb::GelenkeSetzen{1, "100100"},
         "bestünde die Prüfung nicht mehr"},
        {"negative Feder",
         bb::LagerungSetzen{1, Lagerung::feder(-5.0), Lagerung::starr(), Lagerung::frei(), {}},
         "0 oder größer"},
        {"Neigung über 360 Grad",
         bb::LagerungSetzen{1, Lagerung::starr(), Lagerung::starr(), Lagerung::frei(), 400.0}, "360"},
        {"Last in einem Lastfall, den es nicht gibt", bb::StablastHinzufuegen{1, "q", 5, {1.0}},
         "Lastfall 5 gibt es im Datensatz nicht"},
        {"Lastart mit Leerzeichen", bb::StablastHinzufuegen{1, "q q", 1, {1.0}}, "Lastart"},
        {"Stablast ohne Wert", bb::StablastHinzufuegen{1, "q", 1, {}}, "wenigstens den Wert"},
        {"unbekannte Lastart: die Prüfung lehnt ab", bb::StablastHinzufuegen{1, "qq", 1, {1.0}},
         "bestünde die Prüfung nicht mehr"},
        {"Knotenlastart 4", bb::KnotenlastHinzufuegen{1, 4, 1, 1.0}, "1 = Fx, 2 = Fz oder 3 = My"},
        {"Knoten, nach dessen Stab eine Frage fragt", bb::KnotenLoeschen{3}, "Übungsfrage in Zeile 2"},
        {"Stab, nach dem eine Frage fragt", bb::StabLoeschen{2}, "Übungsfrage in Zeile 2"},
        {"Kombination, nach der eine Frage fragt", bb::KombinationLoeschen{false, 1}, "Lastkombination 1"},
        {"Lastfall, nach dem eine Frage fragt", bb::LastfallLoeschen{2}, "Lastfall 2"},
        {"Kombination mit mehr Faktoren als Lastfällen", bb::KombinationHinzufuegen{false, {1.0, 1.0, 1.0}},
         "nur 2 Lastfälle"},
        {"Frage nach dem Lager, das entfernt werden soll",
         bb::LagerungSetzen{3, Lagerung::frei(), Lagerung::frei(), Lagerung::frei(), {}},
         "bestünde die Prüfung nicht mehr"},
        {"Profil mit Zeilenumbruch", bb::QuerschnittHinzufuegen{1, 0, 0, 0, std::nullopt, "IPE 300\nSYST:"},
         "Zeilenumbruch"},
        {"Teilen neben dem Stab", bb::StabTeilen{1, {2.0, 0.5}}, "liegt nicht auf Stab 1"},
        {"Teilen an seinem Knoten", bb::StabTeilen{1, {4.0, 0.0}}, "liegt nicht auf Stab 1"},
        {"Teilen hinter seinem Ende", bb::StabTeilen{1, {5.0, 0.0}}, "liegt nicht auf Stab 1"},
        {"Teilen eines Stabs, nach dem eine Frage fragt", bb::StabTeilen{2, {6.0, 0.0}}, "fragt nach Stab 2"},
        {"Teilen eines unbekannten Stabs", bb::StabTeilen{7, {6.0, 0.0}}, "Stab 7 gibt es"},
    };
    for (const Verbot& v : verbote) {
        SCOPED_TRACE(v.name);
        const bb::Ergebnis r = bb::bearbeite(kRahmen, v.edit);
        EXPECT_FALSE(r.ok);
        // The full text is compared, so a half-applied edit, such as a raised count without its
        // record, would show up.
        EXPECT_EQ(r.text, kRahmen);
        EXPECT_NE(r.meldung.find(v.inDerMeldung), std::string::npos) << r.meldung;
        // 0 stands for "no such line", as the lines are 1-based.
        EXPECT_EQ(r.zeile, 0u);
    }
}

// A bar split at a point: the first part keeps its number and the hinges of
// its start, the new bar carries on to the old end with that end's hinges; a
// linear load is cut at its value there (2 + 6 * 1.5 / 6 = 3.5 kN/m), a
// temperature is copied; every other line stays.
TEST(Textbearbeitung, EinStabWirdAnEinemPunktGeteilt) {
    // Bar 1 has all that a split must share out: a hinge at its end, a load with a start and an
    // end value, and a temperature. Bar 2 has neither loads nor hinges, so splitting it must add
    // no load line.
    const std::string balken = R"(Zwei Felder mit Gelenk
SYST:
Balken 3 1 1 2 1 2 0 0 4 0 0 0 0
KNOT:
1 0.0 0.0
2 6.0 0.0
3 10.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1 000001
2 2 3 1
LAFA:
1 Last
SLAS:
1 1 q 1 2.0 8.0
2 1 T 1 20.0
RBED:
1 1 1
2 1 2
3 2 2
4 3 2
ENDE:
)";
    ASSERT_EQ(pruefungsfehler(balken), "");
    struct Teilung {
        const char* name;
        // The concrete type instead of the variant Bearbeitung, so the rows can give just the bar
        // number and the point in braces.
        bb::StabTeilen edit;
        std::vector<Aenderung> erwartet;
        std::size_t zeile;
        int nummer;
    };
    // In the first row the hinge code 000001 moves from bar 1 to the new bar 3, since it belongs
    // to the old end at node 2. Both loads of bar 1 get a second half, numbered 3 and 4, so the
    // load count rises from 2 to 4. In the second row the point lies 0.4 mm beside the axis; it is
    // accepted and the node keeps that z value.
    const Teilung faelle[] = {
        {"Stab 1 bei x = 1.5 m",
         {1, {1.5, 0.0}},
         {{'=', 3, "Balken 4 1 1 3 1 4 0 0 4 0 0 0 0"},
          {'+', 7, "4 1.5 0.0"},
          {'=', 13, "1 1 4 1"},
          {'+', 14, "3 4 2 1 000001"},
          {'=', 18, "1 1 q 1 2.0 3.5"},
          {'+', 19, "3 3 q 1 3.5 8.0"},
          {'+', 19, "4 3 T 1 20.0"}},
         8,
         4},
        {"Stab 2 ohne Lasten und Gelenke, auf 1 mm neben der Achse",
         {2, {7.0, 0.0004}},
         {{'=', 3, "Balken 4 1 1 3 1 2 0 0 4 0 0 0 0"},
          {'+', 7, "4 7.0 0.0004"},
          {'=', 14, "2 2 4 1"},
          {'+', 14, "3 4 3 1"}},
         8,
         4},
    };
    for (const Teilung& f : faelle) {
        SCOPED_TRACE(f.name);
        const bb::Ergebnis r = bb::bearbeite(balken, f.edit);
        ASSERT_TRUE(r.ok) << r.meldung;
        // The first row covers the old load line as well: its end value drops from 8.0 to 3.5, and
        // the new line starts with 3.5, so the load runs on without a jump.
        EXPECT_EQ(r.text, mitAenderungen(balken, f.erwartet));
        EXPECT_EQ(r.zeile, f.zeile);
        EXPECT_EQ(r.nummer, f.nummer);
        EXPECT_EQ(pruefungsfehler(r.text), "");
    }
    // an inclined bar, split at a third: the node lies on its axis
    const bb::Ergebnis schraeg =
        bb::bearbeite(bb::bearbeite(balken, bb::StabHinzufuegen{1, Punkt{3.0, -4.0}, 1, "000000"}).text,
                      bb::StabTeilen{3, {1.0, -4.0 / 3.0}});
    ASSERT_TRUE(schraeg.ok) << schraeg.meldung;
    // Adding the inclined bar made node 4 at its far end, so the split point becomes node 5. Its z
    // of -4/3 is written with six decimals, which moves it off the axis by less than a micrometre.
    EXPECT_NE(schraeg.text.find("\n5 1.0 -1.333333\n"), std::string::npos) << schraeg.text;
    // Bar 3 ran from node 1 to node 4. It now ends at node 5, and the new bar 4 covers the rest
    // from 5 to 4.
    EXPECT_NE(schraeg.text.find("\n3 1 5 1\n4 5 4 1\n"), std::string::npos) << schraeg.text;
}

// An edit needs a text that already passes the check. If it does not, the edit is refused and the
// text returned as it was, even when the fault has nothing to do with the edit.
TEST(Textbearbeitung, EinTextDerNichtGeprueftWerdenKannWirdNichtBearbeitet) {
    // without SYST:, with a broken count line, with an error elsewhere in the text
    const std::string ohneSyst = "KNOT:\n1 0.0 0.0\n";
    // Drops one number, which leaves 12 counts instead of 13.
    const std::string kaputt = ersetze(kRahmen, "Zweifeldtraeger 3 1 1", "Zweifeldtraeger 3 1");
    // The count line is in order here; only the last value of the cross-section is bad, and a new
    // node has nothing to do with it.
    const std::string fehlerhaft = ersetze(kRahmen, "1 1 28.5 1940 20", "1 1 28.5 1940 0");
    for (const std::string& t : {ohneSyst, kaputt, fehlerhaft}) {
        const bb::Ergebnis r = bb::bearbeite(t, bb::KnotenHinzufuegen{{20.0, 0.0}});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.text, t);
        EXPECT_FALSE(r.meldung.empty());
    }
    const bb::Ergebnis r = bb::bearbeite(fehlerhaft, bb::KnotenHinzufuegen{{20.0, 0.0}});
    // The message has to say that the fault was there before the edit, so that users do not look
    // for it in what they have just drawn.
    EXPECT_NE(r.meldung.find("schon vor der Änderung"), std::string::npos) << r.meldung;
}

// An edit may change the fields it is about and nothing else. Four properties of the source text
// are tried: column spacing, CRLF line ends, an explicit default value and a missing final line
// break.
TEST(Textbearbeitung, AbstaendeZeilenendenUndUnberuehrteZeilenBleiben) {
    // a line written with wide spacing keeps it (and the new node follows its
    // columns); CRLF stays CRLF, also in new lines
    std::string crlf;
    // Node 3 gets wide gaps and trailing blanks, and each line then gets CRLF. As it is the last
    // node line, it is also the pattern a new node has to follow.
    for (const auto& z : zeilenVon(ersetze(kRahmen, "3 8.0 0.0", "3   8.0    0.0   ")))
        crlf += z + "\r\n";
    const bb::Ergebnis r = bb::bearbeite(crlf, bb::KnotenVerschieben{3, {8.5, 0.0}});
    ASSERT_TRUE(r.ok) << r.meldung;
    // 8.5 is as wide as 8.0, so only that digit differs; the trailing blanks and the line end must
    // survive.
    EXPECT_EQ(r.text, ersetze(crlf, "3   8.0    0.0   \r\n", "3   8.5    0.0   \r\n"));
    const bb::Ergebnis n = bb::bearbeite(crlf, bb::KnotenHinzufuegen{{12.0, 0.0}});
    ASSERT_TRUE(n.ok) << n.meldung;
    // 12.0 is one character wider than 8.0, so the gap behind it shrinks from four blanks to three
    // and z stays in its column.
    EXPECT_NE(n.text.find("\r\n4   12.0   0.0\r\nMATE:\r\n"), std::string::npos) << n.text;
    // A new line that brought its own line feed in addition to the CRLF would show up as two line
    // feeds in a row.
    EXPECT_EQ(n.text.find("\n\n"), std::string::npos);

    // an edit that changes nothing leaves even an explicit "000000" standing
    const std::string explizit = ersetze(kRahmen, "1 1 2 1\n", "1 1 2 1 000000\n");
    const bb::Ergebnis g = bb::bearbeite(explizit, bb::GelenkeSetzen{1, "000000"});
    ASSERT_TRUE(g.ok) << g.meldung;
    // The short form "1 1 2 1" means the same hinges, but the line must not be rewritten to it.
    // This differs from a real change to "000000", where the field is dropped.
    EXPECT_EQ(g.text, explizit);

    // a text without a final line break gets none
    std::string ohne = kRahmen;
    ohne.pop_back();
    const bb::Ergebnis o = bb::bearbeite(ohne, bb::KnotenlastLoeschen{1});
    ASSERT_TRUE(o.ok) << o.meldung;
    // The text still ends with the colon of "ENDE:", so the edit has not added a line break.
    EXPECT_EQ(o.text.back(), ':');
    EXPECT_NE(o.text.find("KLAS:\nRBED:\n"), std::string::npos); // the keyword of an empty block stays
}

// A new node must look as if typed into the table above it. Each row gives the two existing node
// lines and the line expected for node 3 at (12, 0), covering single blanks, right-aligned and
// left-aligned columns, and tabs.
TEST(Textbearbeitung, NeueZeilenFolgenDenSpaltenDesBlocks) {
    // @1 and @2 are placeholders for the two node lines. They are filled in before the text is
    // checked, so each row must supply two valid nodes.
    const std::string basis =
        "SYST:\nS 2 1 1 1 1 0 0 0 3 0 0 0 0\nKNOT:\n@1\n@2\nMATE:\n1 STAHL1 21000 23.5 "
        "1.2e-05\nQUER:\n1 1 28.5 1940 20\nSTAB:\n1 1 2 1\nLAFA:\n1 G\nRBED:\n1 1 1\n2 1 "
        "2\n3 2 2\nENDE:\n";
    struct Fall {
        const char *zeile1, *zeile2, *neu;
    };
    // In the second row z ends in the same column in both lines, although -2.5 is one character
    // wider than 0.0, so the new 0.0 must end there too. In the fourth row z starts in the same
    // column, so the new one starts there. In the last row the two lines disagree, and the lower
    // one sets the pattern.
    const Fall faelle[] = {
        {"1 0.0 0.0", "2 4.0 -2.5", "3 12.0 0.0"},                       // as the examples
        {"  1    0.0    0.0", "  2    4.0   -2.5", "  3    12.0   0.0"}, // columns, z to the right
        {"1\t0.0\t0.0", "2\t4.0\t-2.5", "3\t12.0\t0.0"},                 // tabs
        {"1   0.0   0.0", "2   4.0   -2.5", "3   12.0  0.0"},            // left-aligned columns
        {"1 0.0 0.0", "2   4.0   -2.5", "3   12.0  0.0"},                // the last line counts
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile2);
        const std::string t = ersetze(ersetze(basis, "@1", f.zeile1), "@2", f.zeile2);
        ASSERT_EQ(pruefungsfehler(t), "");
        const bb::Ergebnis r = bb::bearbeite(t, bb::KnotenHinzufuegen{{12.0, 0.0}});
        ASSERT_TRUE(r.ok) << r.meldung;
        // The reported line is 1-based while the vector starts at 0.
        EXPECT_EQ(zeilenVon(r.text)[r.zeile - 1], f.neu);
    }
}

// "Neu (zeichnen)": the template's material and cross-section, nothing else;
// the template beam drawn edit by edit reads as typed by hand.
TEST(Textbearbeitung, DerVorlagentraegerEntstehtAusDemLeerenDatensatz) {
    // Has no nodes, bars or loads, and no LAFA:, SLAS: or RBED: keyword. The steps must create
    // those blocks themselves, each at its proper place in the text.
    std::string t =
        "Neuer Datensatz\nSYST:\nSystem 0 1 1 0 0 0 0 0 0 0 0 0 0\nKNOT:\nMATE:\n1 STAHL1 21000 23.5 "
        "1.2e-05\nQUER:\n1 1 28.5 1940 20\nSTAB:\nENDE:\n";
    // The empty system has to check already, as an edit is refused on a text that does not.
    ASSERT_EQ(pruefungsfehler(t), "");
    // The order matters: the first step creates nodes 1 and 2 along with the bar, the supports
    // refer to these nodes, and the load needs both bar 1 and load case 1.
    const std::vector<Bearbeitung> schritte = {
        bb::StabHinzufuegen{Punkt{0.0, 0.0}, Punkt{6.0, 0.0}, 1, "000000"},
        bb::LagerungSetzen{1, Lagerung::starr(), Lagerung::starr(), Lagerung::frei(), {}},
        bb::LagerungSetzen{2, Lagerung::frei(), Lagerung::starr(), Lagerung::frei(), {}},
        bb::LastfallHinzufuegen{"Verkehr", std::nullopt, 0.0},
        bb::StablastHinzufuegen{1, "q", 1, {10.0}},
    };
    for (const auto& s : schritte) {
        const bb::Ergebnis r = bb::bearbeite(t, s);
        // Each state in between must be accepted as well, including the bar that does not have any
        // supports yet.
        ASSERT_TRUE(r.ok) << r.meldung;
        // Unlike in the table tests, the result carries over, so each step sees what the ones
        // before it wrote.
        t = r.text;
    }
    // Two supports on node 1 and one on node 2 make the 3 in the ninth count. The blocks come out
    // in the order LAFA:, SLAS:, RBED:, although the supports were set first.
    EXPECT_EQ(
        t,
        "Neuer Datensatz\nSYST:\nSystem 2 1 1 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\nMATE:\n1 "
        "STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 28.5 1940 20\nSTAB:\n1 1 2 1\nLAFA:\n1 Verkehr\nSLAS:\n1 1 q "
        "1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n");
}

// Questions are free text typed by hand, so renumbering must replace the digits in place and must
// not write the line anew in a standard form.
TEST(Textbearbeitung, FragenMitAnderenSchreibweisenWerdenUmnummeriert) {
    // glued keyword, lower case, a tolerance, spaces around "=": only the number changes
    const std::string t =
        ersetze(ersetze(kRahmen, "FRAGE: LF2 My Stab 2 x=2.0", "  FRAGE:lf2 my stab 2 x = 2.0"),
                "FRAGE: LK1 Az Knoten 3", "FRAGE: LK1 Az toleranz=5% Knoten 3");
    ASSERT_EQ(pruefungsfehler(t), "");
    const bb::Ergebnis r = bb::bearbeite(t, bb::LastfallLoeschen{1});
    ASSERT_TRUE(r.ok) << r.meldung;
    // Only load case 1 went, so lf2 becomes lf1, while bar 2, node 3 and the combination LK1 keep
    // their numbers.
    EXPECT_NE(r.text.find("\n  FRAGE:lf1 my stab 2 x = 2.0\nFRAGE: LK1 Az toleranz=5% Knoten 3\n"),
              std::string::npos)
        << r.text;
    const bb::Ergebnis k = bb::bearbeite(t, bb::KnotenLoeschen{1});
    ASSERT_TRUE(k.ok) << k.meldung;
    // Deleting node 1 takes bar 1 with it. Hence "stab 2" becomes "stab 1" and "Knoten 3" becomes
    // "Knoten 2", while load case 2 stays.
    EXPECT_NE(k.text.find("\n  FRAGE:lf2 my stab 1 x = 2.0\nFRAGE: LK1 Az toleranz=5% Knoten 2\n"),
              std::string::npos)
        << k.text;
}

// Deletions of the smaller record types, each compared with the whole text expected afterwards.
TEST(Textbearbeitung, KombinationenUndVerschiebungenLoeschen) {
    // two load combinations, the question on the second: it becomes the first
    const std::string t = ersetze(
        ersetze(ersetze(kRahmen, "1 1.35 1.5\n", "1 1.35 1.5\n2 1.0 1.0\n"), "0 4 0 1 0 0", "0 4 0 2 0 0"),
        "FRAGE: LK1 Az", "FRAGE: LK2 Az");
    ASSERT_EQ(pruefungsfehler(t), "");
    // The flag false picks the load combinations under LAKO:; true would mean the action
    // combinations under EWKO:.
    const bb::Ergebnis r = bb::bearbeite(t, bb::KombinationLoeschen{false, 1});
    ASSERT_TRUE(r.ok) << r.meldung;
    // The second combination moves up to number 1 with its own factors, the count goes back from 2
    // to 1, and the question follows from LK2 to LK1.
    EXPECT_EQ(r.text, ersetze(ersetze(ersetze(t, "1 1.35 1.5\n2 1.0 1.0\n", "1 1.0 1.0\n"), "0 4 0 2 0 0",
                                      "0 4 0 1 0 0"),
                              "FRAGE: LK2 Az", "FRAGE: LK1 Az"));
    EXPECT_EQ(r.zeile, 0u);

    // a prescribed displacement added and deleted again gives the text back, the
    // VBED: keyword kept
    const bb::Ergebnis v = bb::bearbeite(kRahmen, bb::VerformungHinzufuegen{3, 2, 2, -0.02});
    ASSERT_TRUE(v.ok) << v.meldung;
    const bb::Ergebnis w = bb::bearbeite(v.text, bb::VerformungLoeschen{1});
    ASSERT_TRUE(w.ok) << w.meldung;
    // The count of prescribed displacements is 0 again, so the empty keyword is the only trace
    // that the two edits leave.
    EXPECT_EQ(w.text, ersetze(kRahmen, "4 3 2\n", "4 3 2\nVBED:\n"));

    // a member load moved to another bar
    const bb::Ergebnis s = bb::bearbeite(kRahmen, bb::StablastAendern{1, 2, "q", 2, {5.0}});
    ASSERT_TRUE(s.ok) << s.meldung;
    // The second argument is the bar the load moves to. Only the bar number in the record changes;
    // the load keeps its own number 1 and its place in the block.
    EXPECT_EQ(s.text, ersetze(kRahmen, "1 1 q 2 5.0\n", "1 2 q 2 5.0\n"));
}

// Questions on an entry of the displacement vector (all DOFs) or of the reduced
// system matrix (the free DOFs only) keep asking for the same DOF. The free
// DOFs of the fixture: phi1, u2, phi2, u3, phi3; Kred 2 4 asks for u2 and u3,
// V 8 for w3.
TEST(Textbearbeitung, FragenNachFreiheitsgradenFolgenKnotenUndLagern) {
    // Each node has the three entries u, w and phi, in that order, so entry 8 is the second one of
    // node 3: 3 * 2 + 2.
    const std::string t = ersetze(kRahmen, "SYST:\n", "FRAGE: LF2 V 8\nFRAGE: Kred 2 4\nSYST:\n");
    ASSERT_EQ(pruefungsfehler(t), "");
    struct Fall {
        const char* name;
        Bearbeitung edit;
        // Either both are set or both are nullptr; the loop looks at v only.
        const char *v, *kred; // the questions afterwards; nullptr: refused
        const char* inDerMeldung;
    };
    // With node 1 free, u1 and w1 join phi1 in front of u2, so Kred 2 4 becomes 4 6, while V
    // counts all entries and stays at 8. With node 1 deleted, V drops by its three entries from 8
    // to 5, but Kred only by the one free entry phi1, to 1 3. A spring leaves the DOF free and
    // moves nothing.
    const Fall faelle[] = {
        {"Knoten 1 gelöscht: alle Zeilen rücken um drei auf", bb::KnotenLoeschen{1}, "FRAGE: LF2 V 5",
         "FRAGE: Kred 1 3", ""},
        {"Knoten 1 frei: drei freie Freiheitsgrade kommen davor",
         bb::LagerungSetzen{1, Lagerung::frei(), Lagerung::frei(), Lagerung::frei(), {}}, "FRAGE: LF2 V 8",
         "FRAGE: Kred 4 6", ""},
        {"u3 mit einer Feder: bleibt frei",
         bb::LagerungSetzen{3, Lagerung::feder(100.0), Lagerung::starr(), Lagerung::frei(), {}},
         "FRAGE: LF2 V 8", "FRAGE: Kred 2 4", ""},
        {"u2 festgehalten", bb::LagerungSetzen{2, Lagerung::starr(), Lagerung::starr(), Lagerung::frei(), {}},
         nullptr, nullptr, "Freiheitsgrad u2, der dabei festgehalten würde"},
        {"Knoten 3 gelöscht", bb::KnotenLoeschen{3}, nullptr, nullptr,
         "Zeile 2 („FRAGE: LF2 V 8“) fragt nach dem Freiheitsgrad w3, der dabei mit seinem Knoten gelöscht "
         "würde"},
        {"ein neuer Knoten kommt hinten an", bb::KnotenHinzufuegen{{12.0, 0.0}}, "FRAGE: LF2 V 8",
         "FRAGE: Kred 2 4", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // refused: without the questions on bar 2 and node 3, which a deletion would refuse first
        const std::string u =
            f.v ? t : ersetze(ersetze(t, "FRAGE: LF2 My Stab 2 x=2.0\n", ""), "FRAGE: LK1 Az Knoten 3\n", "");
        const bb::Ergebnis r = bb::bearbeite(u, f.edit);
        if (!f.v) {
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.meldung.find(f.inDerMeldung), std::string::npos) << r.meldung;
            continue;
        }
        ASSERT_TRUE(r.ok) << r.meldung;
        // Looks for both questions and SYST: as one piece, so nothing may have been put between
        // them and their order must be kept.
        EXPECT_NE(r.text.find(std::string(f.v) + "\n" + f.kred + "\nSYST:"), std::string::npos) << r.text;
        EXPECT_EQ(pruefungsfehler(r.text), "");
    }
}

// The path of a load train lists bars by number above SYST:, so it has to be renumbered like a
// question.
TEST(Textbearbeitung, DerWegEinesLastzugsFolgtDenStaeben) {
    const std::string t = ersetze(kRahmen, "SYST:\n", "LASTZUG: 100 1.5 100\n  WEG: 2\nSYST:\n");
    ASSERT_EQ(pruefungsfehler(t), "");
    const bb::Ergebnis r = bb::bearbeite(t, bb::StabLoeschen{1});
    ASSERT_TRUE(r.ok) << r.meldung;
    // Bar 2 has become bar 1, and the path follows. The indentation of the WEG: line stays.
    EXPECT_NE(r.text.find("\nLASTZUG: 100 1.5 100\n  WEG: 1\nSYST:\n"), std::string::npos) << r.text;
    // a bar the train runs over is not deleted under it
    const std::string u = ersetze(t, "  WEG: 2", "WEG: 1 2");
    ASSERT_EQ(pruefungsfehler(u), "");
    const bb::Ergebnis v = bb::bearbeite(u, bb::StabLoeschen{1});
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.text, u);
    EXPECT_NE(v.meldung.find("Weg des Lastzugs in Zeile 5"), std::string::npos) << v.meldung;
}

// Covers the blocks that kRahmen lacks. Each deletion checks the references in the blocks
// concerned and the count line that goes with them.
TEST(Textbearbeitung, VerweiseAllerBloeckeFolgenDerNeuenNummer) {
    // imperfection, influence line, prescribed displacement and action combination
    // refer to bar 2, node 3 and load case 2: deleting bar 1, node 1 or load
    // case 1 renumbers them
    const std::string t = R"(SYST:
Rahmen 3 1 1 2 2 1 0 1 5 1 0 1 1
KNOT:
1 0.0 0.0
2 0.0 -4.0
3 5.0 -4.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 53.8 8356 30
STAB:
1 1 2 1
2 2 3 1
LAFA:
1 Last
2 Imperfektion
SLAS:
1 2 q 1 10.0
IMPF:
1 2 2 200 0 0.0
RBED:
1 1 1
2 1 2
3 1 3
4 3 2
5 3 1
VBED:
1 3 2 1 0.01
EFLI:
1 2 000001
EWKO:
1 1.5 1.0
ENDE:
)";
    ASSERT_EQ(pruefungsfehler(t), "");
    const bb::Ergebnis r = bb::bearbeite(t, bb::StabLoeschen{1});
    ASSERT_TRUE(r.ok) << r.meldung;
    EXPECT_NE(r.text.find("STAB:\n1 2 3 1\nLAFA:"), std::string::npos) << r.text;
    // In an imperfection the second number is the bar and the third the load case, so 2 2 becomes
    // 1 2: only the bar reference moves.
    EXPECT_NE(r.text.find("SLAS:\n1 1 q 1 10.0\nIMPF:\n1 1 2 200 0 0.0\n"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("EFLI:\n1 1 000001\n"), std::string::npos) << r.text;
    // Bar 1 carried no load and no imperfection, so the bar count is the only one that changes.
    EXPECT_NE(r.text.find("Rahmen 3 1 1 1 2 1 0 1 5 1 0 1 1"), std::string::npos) << r.text;

    // Goes on from the text without bar 1, so node 1 no longer has a bar and its deletion must not
    // take another one with it.
    const bb::Ergebnis k = bb::bearbeite(r.text, bb::KnotenLoeschen{1});
    ASSERT_TRUE(k.ok) << k.meldung;
    // Three of the five supports sat on node 1, hence 5 becomes 2.
    EXPECT_NE(k.text.find("Rahmen 2 1 1 1 2 1 0 1 2 1 0 1 1"), std::string::npos) << k.text;
    EXPECT_NE(k.text.find("KNOT:\n1 0.0 -4.0\n2 5.0 -4.0\n"), std::string::npos) << k.text;
    EXPECT_NE(k.text.find("STAB:\n1 1 2 1\n"), std::string::npos) << k.text;
    // The supports are numbered anew from 1 and also point to the new node: "4 3 2" turns into "1
    // 2 2". The prescribed displacement keeps number 1 and moves from node 3 to node 2.
    EXPECT_NE(k.text.find("RBED:\n1 2 2\n2 2 1\nVBED:\n1 2 2 1 0.01\n"), std::string::npos) << k.text;

    // the imperfection load case goes with its imperfection; the combination loses its factor
    const bb::Ergebnis l = bb::bearbeite(t, bb::LastfallLoeschen{2});
    ASSERT_TRUE(l.ok) << l.meldung;
    // Two counts fall: load cases from 2 to 1 and imperfections from 1 to 0. The member load
    // belongs to load case 1 and stays.
    EXPECT_NE(l.text.find("Rahmen 3 1 1 2 1 1 0 0 5 1 0 1 1"), std::string::npos) << l.text;
    EXPECT_NE(l.text.find("IMPF:\nRBED:"), std::string::npos) << l.text;
    // The factor is removed by position: of 1.5 and 1.0, the second belonged to load case 2.
    EXPECT_NE(l.text.find("EWKO:\n1 1.5\n"), std::string::npos) << l.text;
}

// ---- counts ----

TEST(Textbearbeitung, ZaehlerWerdenAusDenZeilenGesetzt) {
    struct Fall {
        const char* name;
        std::string text;
        std::string systErwartet;
        // Lists the counts whose value changed or was absent. It stays empty when only the system
        // name was filled in or surplus numbers were cut off, even though the line differs then.
        std::vector<std::pair<int, int>> geaendert; // (position, new count)
    };
    // With only four counts given, positions 5 to 13 are all reported, the zeros included, because
    // each of them had to be added. In the last row a line of prose below the load cases starts
    // with 3, the number a third one would have, and the count must still stay at 2.
    const Fall faelle[] = {
        {"richtig", kRahmen, "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0", {}},
        {"Knoten und Lager vergessen zu zählen",
         ersetze(kRahmen, "Zweifeldtraeger 3 1 1 2 2 2 1 0 4", "Zweifeldtraeger 2 1 1 2 2 2 1 0 3"),
         "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0",
         {{1, 3}, {9, 4}}},
        {"zu viele gezählt, Block fehlt ganz",
         ersetze(ersetze(kRahmen, "KLAS:\n1 3 1 2 20.0\n", ""), "0 4 0 1 0 0", "0 4 2 1 0 3"),
         "Zweifeldtraeger 3 1 1 2 2 2 0 0 4 0 1 0 0",
         {{7, 0}, {10, 0}, {13, 0}}},
        {"zu wenige Anzahlen, breite Abstände bleiben",
         ersetze(kRahmen, "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0", "Zweifeldtraeger  3  1  1  2"),
         "Zweifeldtraeger  3  1  1  2 2 2 1 0 4 0 1 0 0",
         {{5, 2}, {6, 2}, {7, 1}, {8, 0}, {9, 4}, {10, 0}, {11, 1}, {12, 0}, {13, 0}}},
        {"Name vergessen",
         ersetze(kRahmen, "Zweifeldtraeger 3 1 1 2", "3 1 1 2"),
         "System 3 1 1 2 2 2 1 0 4 0 1 0 0",
         {}},
        {"zu viele Anzahlen",
         ersetze(kRahmen, "1 0 4 0 1 0 0", "1 0 4 0 1 0 0 7 8"),
         "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0",
         {}},
        {"Kommentar direkt unter einem Block zählt nicht",
         ersetze(kRahmen, "2 Verkehr\n", "2 Verkehr\n3 Lastfaelle sind zu viel\n"),
         "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0",
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const bb::Zaehlerergebnis r = bb::setzeZaehler(f.text);
        ASSERT_TRUE(r.ok) << r.meldung;
        EXPECT_EQ(r.zeile, 5u);
        EXPECT_EQ(zeilenVon(r.text)[4], f.systErwartet);
        // every other line as it was
        auto a = zeilenVon(f.text), b = zeilenVon(r.text);
        ASSERT_EQ(a.size(), b.size());
        // Takes the count line out of both texts, so that what remains has to be identical.
        a.erase(a.begin() + 4);
        b.erase(b.begin() + 4);
        EXPECT_EQ(a, b);
        std::vector<std::pair<int, int>> g;
        for (const auto& z : r.geaendert) {
            g.emplace_back(z.position, z.nachher);
            // Positions are 1-based and the table of block names starts at 0: position 4 is STAB:,
            // the fourth entry.
            EXPECT_EQ(z.block, bb::kZaehlerBlock[z.position - 1]);
        }
        EXPECT_EQ(g, f.geaendert);
    }
    const auto ohne = bb::setzeZaehler("KNOT:\n1 0.0 0.0\n");
    EXPECT_FALSE(ohne.ok);
    // Without a count line there is nothing to set, so the text comes back unchanged, with a
    // message.
    EXPECT_EQ(ohne.text, "KNOT:\n1 0.0 0.0\n");
    EXPECT_FALSE(ohne.meldung.empty());
}

// The case a user meets when typing records by hand: a node and a bar are added, the counts are
// not.
TEST(Textbearbeitung, ZaehlerSetzenMachtEinenZaehlfehlerPruefbar) {
    // a node typed below KNOT: without raising its count
    const std::string t = ersetze(kRahmen, "3 8.0 0.0\n", "3 8.0 0.0\n4 12.0 0.0\n");
    const std::string u = ersetze(t, "2 2 3 1 001000\n", "2 2 3 1 001000\n3 3 4 1\n");
    const bb::Zaehlerergebnis r = bb::setzeZaehler(u);
    ASSERT_TRUE(r.ok);
    // Nodes go from 3 to 4 and bars from 2 to 3. The entries come in the order of the counts, so
    // nodes are first.
    ASSERT_EQ(r.geaendert.size(), 2u);
    EXPECT_EQ(r.geaendert[0].vorher, 3);
    EXPECT_EQ(r.geaendert[0].nachher, 4);
    EXPECT_EQ(r.geaendert[1].block, "STAB:");
    // The added bar 3 ties the new node 4 to node 3, so with the right counts the text passes the
    // check.
    EXPECT_EQ(pruefungsfehler(r.text), "");
}

// ---- every example ----

std::vector<std::filesystem::path> beispiele() {
    std::vector<std::filesystem::path> p;
    const std::filesystem::path ordner =
        std::filesystem::path(FRAVO_TESTDATEN) / ".." / ".." / "runtime" / "inputs";
    for (const auto& e : std::filesystem::directory_iterator(ordner))
        // (answers the window saved beside an example are no data set)
        if (e.path().extension() == ".txt" && e.path().stem().extension() != ".antworten")
            p.push_back(e.path());
    // A directory iterator gives the files in no fixed order; sorting makes each test run go
    // through them alike.
    std::sort(p.begin(), p.end());
    return p;
}

// Lines of b that a lacks, and the other way round (as multisets).
std::size_t unterschiede(const std::string& a, const std::string& b) {
    // Occurrences in a minus those in b. Lines found equally often in both end at 0 and add
    // nothing to the sum.
    std::map<std::string, long> n;
    for (auto& z : zeilenVon(a))
        ++n[z];
    for (auto& z : zeilenVon(b))
        --n[z];
    std::size_t summe = 0;
    for (const auto& [z, k] : n)
        summe += static_cast<std::size_t>(std::abs(k));
    return summe;
}

// Runs one set of edits over real data sets, whose layout and contents vary more than the
// fixtures. As the exact result is not known here, it checks properties instead: the text still
// checks, few lines change, the counts fit, and the reported line holds the reported record.
TEST(Textbearbeitung, BearbeitungenAllerBeispieleBestehenDiePruefung) {
    const auto dateien = beispiele();
    // Keeps the test from passing on an empty or wrong folder, where the loop would have nothing
    // to do.
    ASSERT_GE(dateien.size(), 10u);
    for (const auto& datei : dateien) {
        SCOPED_TRACE(datei.filename().string());
        const std::string text = leseDatei(datei.string());
        ASSERT_EQ(pruefungsfehler(text), "");
        AufzeichnendeMeldungen m;
        // The parsed data supply the numbers for the edits below, such as the last node, bar and
        // load case of this example.
        const auto d = pruefeEingabedaten(text, m);
        const auto& sy = d->syst;
        // The new node is placed 2 m to the right of this, and so cannot land on an existing node.
        // Starting at 0 only moves it further right in a system that lies wholly at negative x.
        double xmax = 0.0;
        // Nodes are stored under their own number, from 1 to anzKnoten, so the loop leaves out
        // index 0.
        for (int i = 1; i <= sy.anzKnoten; ++i)
            xmax = std::max(xmax, d->k[static_cast<std::size_t>(i)].x);

        // counts are right in every example: nothing to set
        const auto z = bb::setzeZaehler(text);
        // The examples pass the check, so any count reported as changed here would be an error in
        // how the lines are counted.
        ASSERT_TRUE(z.ok);
        EXPECT_TRUE(z.geaendert.empty());
        EXPECT_EQ(z.text, text);

        struct Schritt {
            Bearbeitung edit;
            // Adding a member load costs 2 for the count line and 1 for the record, plus 1 if the
            // keyword has to be created, hence 4. Edits that can renumber or extend many lines get
            // a wide limit.
            std::size_t hoechstensGeaendert; // lines, counted on both sides
            bool ohneNeueMeldung;            // the check says nothing it did not say before
        };
        // The edits are fixed but the examples differ, so some may be refused, for example when a
        // question asks for the item to be deleted. The loop accepts that.
        const Schritt schritte[] = {
            // a cantilever from the last node: node, bar and SYST line
            {bb::StabHinzufuegen{sy.anzKnoten, Punkt{xmax + 2.0, 0.25}, 1, "000000"}, 6, true},
            {bb::KnotenVerschieben{sy.anzKnoten, {d->k.back().x + 0.125, d->k.back().z}}, 2, false},
            {bb::KnotenlastHinzufuegen{1, 2, 1, 12.5}, 4, true},
            {bb::StablastHinzufuegen{1, "q", 1, {2.0, 4.0}}, 4, true},
            {bb::LagerungSetzen{sy.anzKnoten, Lagerung::starr(), Lagerung::feder(1000.0), Lagerung::frei(),
                                15.0},
             99, true},
            {bb::LastfallHinzufuegen{"Wind", 1.0, 0.0}, 99, true},
            {bb::KombinationHinzufuegen{false, {1.0}}, 4, true},
            {bb::QuerschnittHinzufuegen{1, 53.8, 8356.0, 30.0, std::nullopt, ""}, 4, true},
            {bb::GelenkeSetzen{sy.anzStaebe, "000001"}, 2, true},
            // a deletion may leave a node without a bar: a warning
            {bb::StabLoeschen{sy.anzStaebe}, 99, false},
            {bb::KnotenLoeschen{1}, 999, false},
            {bb::LastfallLoeschen{sy.anzLastfaelle}, 999, true},
        };
        // Counts the messages of a text that passes the check; an Eingabeabbruch is not caught
        // here.
        auto anzahlMeldungen = [](const std::string& t) {
            AufzeichnendeMeldungen mm;
            pruefeEingabedaten(t, mm);
            return mm.liste.size();
        };
        const std::size_t meldungenVorher = anzahlMeldungen(text);
        int angenommen = 0;
        // Each step works on the unchanged example, so the numbers taken from d stay valid for all
        // of them.
        for (const Schritt& s : schritte) {
            // Names the kind of edit by its position in the variant, as these rows have no name of
            // their own.
            SCOPED_TRACE(s.edit.index());
            const bb::Ergebnis r = bb::bearbeite(text, s.edit);
            if (!r.ok) {
                // A refusal is fine here, but it must leave the text alone and give a reason.
                EXPECT_EQ(r.text, text);
                EXPECT_FALSE(r.meldung.empty());
                continue;
            }
            ++angenommen;
            EXPECT_EQ(pruefungsfehler(r.text), "") << r.text;
            if (s.ohneNeueMeldung) {
                // Fewer messages are allowed, since an edit may also remove the cause of a
                // warning.
                EXPECT_LE(anzahlMeldungen(r.text), meldungenVorher) << r.text;
            }
            EXPECT_LE(unterschiede(text, r.text), s.hoechstensGeaendert);
            // the free text before SYST: stays as it was, apart from renumbered questions
            const std::size_t systAlt = text.find("\nSYST:"), systNeu = r.text.find("\nSYST:");
            // Examples with questions are left out, as their numbers may rightly change. So are
            // texts that begin with SYST:, which have nothing in front of it.
            if (text.find("FRAGE:") == std::string::npos && systAlt != std::string::npos) {
                EXPECT_EQ(text.substr(0, systAlt), r.text.substr(0, systNeu));
            }
            // the counts written by the edit are the counts of the lines
            const auto zz = bb::setzeZaehler(r.text);
            EXPECT_TRUE(zz.geaendert.empty()) << r.text;
            // 0 means the edit left no record to show, as after a deletion.
            if (r.zeile > 0) {
                ASSERT_LE(r.zeile, zeilenVon(r.text).size());
                // For number 12 this compares the first three characters with "12 ". The blank
                // matters, because without it record 1 would also match a line starting with 12.
                EXPECT_EQ(zeilenVon(r.text)[r.zeile - 1].substr(0, std::to_string(r.nummer).size() + 1),
                          std::to_string(r.nummer) + " ");
            }
        }
        // Of the twelve steps at least eight must go through in each example; otherwise an edit
        // that refuses everything would pass unnoticed.
        EXPECT_GE(angenommen, 8);
    }
}

} // namespace
} // namespace fravo::test
