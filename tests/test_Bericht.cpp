// SPDX-License-Identifier: GPL-3.0-or-later
// The report and the overview as the batch tool writes them: what the report
// holds for a student's data set (system, loads, the drawings of every load
// situation, overviews, the exercise), and --uebersicht / --bericht as a user
// calls them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "graphics/Bericht.h"
#include "protocol/Ergebnisuebersicht.h"
#include "protocol/Rechenweg.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

std::string beispielpfad(int n) {
    return std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel" + std::to_string(n) + ".txt";
}

// the titles of the drawings and the headings, in order
std::vector<std::string> gliederung(const Bericht& b) {
    std::vector<std::string> r;
    for (const Berichtsteil& t : b.teile)
        if (t.art == Berichtsteil::Art::Zeichnung)
            r.push_back("Bild: " + t.szene->titel);
        else if (t.art == Berichtsteil::Art::Kapitel || t.art == Berichtsteil::Art::Abschnitt)
            r.push_back(t.text);
    return r;
}

bool enthaelt(const std::vector<std::string>& v, const std::string& anfang) {
    return std::any_of(v.begin(), v.end(), [&](const std::string& s) { return s.starts_with(anfang); });
}

std::size_t zaehle(const std::vector<std::string>& v, const std::string& anfang) {
    return static_cast<std::size_t>(
        std::count_if(v.begin(), v.end(), [&](const std::string& s) { return s.starts_with(anfang); }));
}

struct Lauf {
    int status;
    std::string aus, fehler;
};

Lauf starte(const std::string& argumente) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::current_path();
    const std::string aus = (dir / "bericht_aus.txt").string(), err = (dir / "bericht_err.txt").string();
    const std::string cmd = "cd " + dir.string() + " && " + std::string(FRAVO_BIN) + "/fravo-batch " +
                            argumente + " >" + aus + " 2>" + err;
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, leseDatei(aus), leseDatei(err)};
}

bool mitBildexport() {
    return std::filesystem::exists(std::string(FRAVO_BIN) + "/libfravo_bildexport.so");
}

} // namespace

// Beispiel 15: two load cases (a line load on every bar; a tip load), one load
// combination, exercise questions. Beams carry no axial force, so the report
// says so instead of drawing an empty N diagram.
TEST(Bericht, InhaltEinesZweifeldtraegers) {
    auto r = rechne(leseDatei(beispielpfad(15)));
    ASSERT_TRUE(r->ok);
    const Bericht b = baueBericht(*r->d, r->e, "Beispiel15.txt");
    EXPECT_EQ(b.titel, "Statische Berechnung: Zweifeldtraeger_Kragarm");
    EXPECT_EQ(b.datensatz, "Beispiel15.txt");
    EXPECT_EQ(b.datum, "05.03.2024, 14:07 Uhr"); // the clock of the test run
    const auto g = gliederung(b);
    const std::vector<std::string> kapitel = {"1 System", "2 Belastung", "3 Ergebnisse", "4 Übung"};
    for (const auto& k : kapitel)
        EXPECT_TRUE(enthaelt(g, k)) << k;
    EXPECT_TRUE(enthaelt(g, "Bild: Systemdarstellung"));
    // the loads of each load case; nodal loads only in LF 2
    EXPECT_EQ(zaehle(g, "Bild: Stablasten"), 1u);
    EXPECT_EQ(zaehle(g, "Bild: Knotenlasten"), 1u);
    // per load situation (LF 1, LF 2, LK 1): deflected shape, Vz, My, reactions
    EXPECT_EQ(zaehle(g, "Bild: Biegelinie"), 3u);
    EXPECT_EQ(zaehle(g, "Bild: Vz(I)-Verlauf"), 3u);
    EXPECT_EQ(zaehle(g, "Bild: My-Verlauf"), 3u);
    EXPECT_EQ(zaehle(g, "Bild: N(I)-Verlauf"), 0u);
    EXPECT_EQ(zaehle(g, "Bild:  Auflagerreaktionen"), 3u);

    // the system picture carries the bar numbers
    for (const Berichtsteil& t : b.teile)
        if (t.art == Berichtsteil::Art::Zeichnung && t.szene->titel.starts_with("Systemdarstellung")) {
            std::size_t stabnummern = 0;
            for (const Beschriftung& x : t.szene->alle<Beschriftung>())
                stabnummern += x.text.starts_with("Stab ");
            EXPECT_EQ(stabnummern, 3u);
        }

    // the overview of LF 1 follows its drawings, without a heading of its own
    bool uebersicht = false;
    for (const Berichtsteil& t : b.teile)
        if (t.art == Berichtsteil::Art::Festtext && !t.zeilen.empty() &&
            t.zeilen.front() == "Auflagerreaktionen [kN, kNm]") {
            uebersicht = true;
            EXPECT_TRUE(std::none_of(t.zeilen.begin(), t.zeilen.end(),
                                     [](const std::string& z) { return z.starts_with("Lastfall"); }));
            break;
        }
    EXPECT_TRUE(uebersicht);

    // the exercise: eight questions; without answers no marks
    // (the last part before the Rechenweg in the appendix)
    auto anhang = std::find_if(b.teile.begin(), b.teile.end(), [](const Berichtsteil& t) {
        return t.art == Berichtsteil::Art::Kapitel && t.text.starts_with("Anhang: Rechenweg");
    });
    ASSERT_NE(anhang, b.teile.begin());
    const Berichtsteil& letzter = *(anhang - 1);
    ASSERT_EQ(letzter.art, Berichtsteil::Art::Festtext);
    ASSERT_EQ(letzter.zeilen.size(), 8u);
    EXPECT_EQ(letzter.zeilen.front(), "1. LF1 My Stab 3 x=0 [kNm]");

    // with answers: the marks (My at the cantilever root −ql²/2 = −20 kNm is right)
    const std::string antworten = "ANTWORT: LF1 My Stab 3 x=0 = -20\nANTWORT: LF1 Az Knoten 1 = 5\n";
    const Bericht mitNoten = baueBericht(*r->d, r->e, "Beispiel15.txt", &antworten);
    bool satz = false;
    for (const Berichtsteil& t : mitNoten.teile)
        satz = satz || (t.art == Berichtsteil::Art::Absatz && t.text == "1 von 8 Antworten sind richtig.");
    EXPECT_TRUE(satz);
}

// An action combination: its drawings by second-order theory with the buckled shape.
TEST(Bericht, EinwirkungskombinationMitKnickfigur) {
    auto r = rechne(leseDatei(beispielpfad(16)));
    ASSERT_TRUE(r->ok);
    const auto g = gliederung(baueBericht(*r->d, r->e, "Beispiel16.txt"));
    EXPECT_TRUE(enthaelt(g, "Einwirkungskombination 1"));
    EXPECT_TRUE(enthaelt(g, "Bild: Knickfigur für Einwirkungskombination 1"));
    bool zweiteOrdnung = false;
    for (const std::string& t : g)
        zweiteOrdnung = zweiteOrdnung || (t.starts_with("Bild: My-Verlauf") && t.ends_with("(Th. II. Ord.)"));
    EXPECT_TRUE(zweiteOrdnung);
}

TEST(Bericht, BatchUebersichtUndBericht) {
    namespace fs = std::filesystem;
    // --uebersicht prints the overview the core writes, nothing else
    auto r = rechne(leseDatei(beispielpfad(15)));
    ASSERT_TRUE(r->ok);
    const Lauf u = starte("--uebersicht " + beispielpfad(15));
    EXPECT_EQ(u.status, 0);
    EXPECT_EQ(u.aus, schreibeErgebnisuebersicht(*r->d, r->e).text());
    EXPECT_EQ(u.fehler, "");
    EXPECT_EQ(starte("--uebersicht --knicklasten " + beispielpfad(15)).status, 2);

    if (!mitBildexport()) return;
    const fs::path pdf = fs::current_path() / "bericht15.pdf";
    fs::remove(pdf);
    const Lauf b = starte("--bericht " + pdf.string() + " " + beispielpfad(15));
    EXPECT_EQ(b.status, 0) << b.fehler;
    EXPECT_EQ(b.aus, "");
    const std::string inhalt = leseDatei(pdf.string());
    ASSERT_GT(inhalt.size(), 10000u);
    EXPECT_EQ(inhalt.substr(0, 5), "%PDF-");
    // A4 pages (595 × 842 points), more than one
    EXPECT_NE(inhalt.find("/MediaBox [0 0 595"), std::string::npos);
    // the page objects (not the page tree, /Type /Pages)
    std::size_t seiten = 0;
    for (std::size_t p = 0; (p = inhalt.find("/Type /Page", p)) != std::string::npos; ++p)
        seiten += inhalt.compare(p, 12, "/Type /Pages") != 0;
    EXPECT_GE(seiten, 5u);

    // a report over its own data set, or into a folder that does not exist
    const std::string kopie = (fs::current_path() / "kopie15.txt").string();
    fs::copy_file(beispielpfad(15), kopie, fs::copy_options::overwrite_existing);
    const Lauf selbst = starte("--bericht " + kopie + " " + kopie);
    EXPECT_EQ(selbst.status, 2);
    EXPECT_EQ(leseDatei(kopie), leseDatei(beispielpfad(15)));
    const Lauf ordner = starte("--bericht /gibt/es/nicht/b.pdf " + beispielpfad(15));
    EXPECT_EQ(ordner.status, 2);
    EXPECT_NE(ordner.fehler.find("Der Bericht /gibt/es/nicht/b.pdf konnte nicht gespeichert werden."),
              std::string::npos)
        << ordner.fehler;
}

// Beispiel 18 (a frame of two bars, three free DOFs): the whole Rechenweg in the
// appendix. Every matrix is one block from its title over the column heads to its
// last row, and on the pages of the PDF no block is split: after its title come
// the heads and all its rows on the same page.
TEST(Bericht, RechenwegmatrixBleibtAufEinerSeite) {
    namespace fs = std::filesystem;
    auto r = rechne(leseDatei(beispielpfad(18)));
    ASSERT_TRUE(r->ok);
    const Rechenweg weg = erstelleRechenweg(*r->d, r->e);
    ASSERT_TRUE(weg.vollstaendig);
    std::vector<const Rechenwegmatrix*> matrizen;
    for (const Rechenschritt& s : weg.schritte)
        for (const Rechenschritt::Teil& p : s.teile)
            if (p.matrix >= 0) matrizen.push_back(&s.matrizen[static_cast<std::size_t>(p.matrix)]);
    ASSERT_GE(matrizen.size(), 10u);

    const Bericht b = baueBericht(*r->d, r->e, "Beispiel18.txt");
    auto anhang = std::find_if(b.teile.begin(), b.teile.end(), [](const Berichtsteil& t) {
        return t.art == Berichtsteil::Art::Kapitel && t.text.starts_with("Anhang: Rechenweg");
    });
    ASSERT_NE(anhang, b.teile.end());
    std::size_t naechste = 0, symbolisch = 0;
    for (auto t = anhang; t != b.teile.end(); ++t)
        for (const Berichtsteil::Block& k : t->bloecke) {
            ASSERT_LT(k.anfang + 1, k.ende);
            ASSERT_LE(k.ende, t->zeilen.size());
            const std::string& erste = t->zeilen[k.anfang];
            if (erste.ends_with("=")) { // k written out with EA/l, 12EI/l³ …: six rows in brackets
                ++symbolisch;
                EXPECT_EQ(k.ende - k.anfang, 7u) << erste;
                EXPECT_EQ(k.kopf, 1u);
                continue;
            }
            ASSERT_LT(naechste, matrizen.size()) << erste;
            const Rechenwegmatrix& m = *matrizen[naechste++];
            EXPECT_EQ(erste, "  " + m.titel + ":");
            EXPECT_EQ(k.ende - k.anfang, 2 + m.zellen.size()) << m.titel;
            EXPECT_EQ(k.kopf, 2u) << m.titel;
            EXPECT_TRUE(t->zeilen[k.ende - 1].ends_with(" |")) << m.titel;
            if (k.ende < t->zeilen.size()) {
                EXPECT_FALSE(t->zeilen[k.ende].ends_with(" |")) << m.titel;
            }
        }
    EXPECT_EQ(naechste, matrizen.size());
    EXPECT_EQ(symbolisch, 1u); // bar 1 shows how its k is made up

    // the pages of the PDF, as text
    if (!mitBildexport() || std::system("pdftotext -v >/dev/null 2>&1") != 0) return;
    const fs::path pdf = fs::current_path() / "bericht18.pdf", txt = fs::current_path() / "bericht18.txt";
    fs::remove(pdf);
    fs::remove(txt);
    const Lauf l = starte("--bericht " + pdf.string() + " " + beispielpfad(18));
    ASSERT_EQ(l.status, 0) << l.fehler;
    ASSERT_EQ(std::system(("pdftotext -layout " + pdf.string() + " " + txt.string()).c_str()), 0);
    const std::string text = leseDatei(txt.string());
    std::vector<std::vector<std::string>> seiten(1);
    std::size_t von = 0;
    while (von < text.size()) {
        const std::size_t bis = text.find_first_of("\n\f", von);
        const std::size_t ende = bis == std::string::npos ? text.size() : bis;
        std::string z = text.substr(von, ende - von);
        while (!z.empty() && z.back() == ' ')
            z.pop_back();
        seiten.back().push_back(z);
        if (bis != std::string::npos && text[bis] == '\f') seiten.emplace_back();
        von = ende + 1;
    }
    ASSERT_GE(seiten.size(), 3u);
    std::size_t seite = 0, zeile = 0;
    for (const Rechenwegmatrix* m : matrizen) {
        const std::string titel = m->titel + ":";
        bool gefunden = false;
        while (!gefunden && seite < seiten.size()) {
            if (zeile >= seiten[seite].size()) {
                ++seite;
                zeile = 0;
            } else if (seiten[seite][zeile].ends_with(titel))
                gefunden = true;
            else
                ++zeile;
        }
        ASSERT_TRUE(gefunden) << m->titel;
        const std::vector<std::string>& s = seiten[seite];
        // the column heads, then every row on the same page
        ASSERT_LT(zeile + 1 + m->zellen.size(), s.size()) << m->titel << " auf Seite " << seite + 1;
        EXPECT_FALSE(s[zeile + 1].ends_with("|")) << m->titel;
        for (std::size_t i = 1; i <= m->zellen.size(); ++i)
            EXPECT_TRUE(s[zeile + 1 + i].ends_with("|"))
                << m->titel << ", Zeile " << i << " auf Seite " << seite + 1 << ": " << s[zeile + 1 + i];
        zeile += 2 + m->zellen.size();
    }
}
