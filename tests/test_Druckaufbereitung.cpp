// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol made ready for paper: its runs, and wide matrix blocks split
// into column groups that repeat the row labels (and the x column of a table of
// distributions), checked on protocols of the examples.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/Zahlformat.h"
#include "protocol/Druckaufbereitung.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

std::string protokoll(int beispiel) {
    auto r = rechne(leseDatei(std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel" +
                              std::to_string(beispiel) + ".txt"));
    EXPECT_TRUE(r->ok);
    TextProtokoll p;
    gebeEingabedatenAus(*r->d, p);
    schreibeProtokoll(*r->d, r->e, p);
    return p.text();
}

std::vector<std::string> zeilenVon(const std::string& t) {
    std::vector<std::string> z;
    std::stringstream s(t);
    for (std::string l; std::getline(s, l);)
        z.push_back(l);
    return z;
}

// the first n characters of a line (not bytes)
std::string anfang(const std::string& s, std::size_t n) {
    std::size_t i = 0;
    for (; i < s.size() && n > 0; --n)
        for (++i; i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++i) {
        }
    return s.substr(0, i);
}

// the numbers of a row, in order
std::vector<std::string> zahlen(const std::string& zeile) {
    std::vector<std::string> r;
    std::stringstream s(zeile.substr(std::min<std::size_t>(8, zeile.size())));
    for (std::string w; s >> w;)
        if (w != "|") r.push_back(w);
    return r;
}

} // namespace

TEST(Druckaufbereitung, LaeufeDesProtokolls) {
    const std::string pruefung = " *************  NUR FÜR STUDIENZWECKE  *************\nEcho\n";
    const std::string rechnung = "Matrizen\n\n  Die Berechnung erfolgte am 05.03.2024 um 14:07:09 Uhr\n";
    // a check with its calculation, then a calculation without a check of its own
    const std::string t = pruefung + rechnung +
                          "Matrizen 2\n\n  Die Berechnung erfolgte am 05.03.2024 um "
                          "14:09:00 Uhr\n";
    const auto a = laufanfaenge(t);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], 0u);
    EXPECT_EQ(a[1], (pruefung + rechnung).size());
    EXPECT_EQ(letzterLauf(t), t.substr(a[1]));
    // the next check begins a run of its own
    EXPECT_EQ(letzterLauf(t + pruefung), pruefung);
    EXPECT_EQ(letzterLauf("nur Text\n"), "nur Text\n");
    EXPECT_EQ(letzterLauf(pruefung + rechnung), pruefung + rechnung);
}

// Beispiel 15: a table of distributions (12 columns, 165 characters) split for
// lines of 100 characters: x and six columns, then x and the other five; every
// row keeps all its numbers, the x column in both groups.
TEST(Druckaufbereitung, VerlaufstabelleInSpaltengruppen) {
    const std::string p = protokoll(15);
    EXPECT_EQ(teileBreiteTabellen(p, 1000), p);
    const std::string t = teileBreiteTabellen(p, 100);
    const auto original = zeilenVon(p), geteilt = zeilenVon(t);
    // the first distribution table and its two groups
    const std::string kopf = "    Ausgabe der lokalen Größen für LF1:";
    auto o = std::find(original.begin(), original.end(), kopf);
    auto g = std::find(geteilt.begin(), geteilt.end(), kopf);
    ASSERT_NE(o, original.end());
    ASSERT_NE(g, geteilt.end());
    const std::size_t io = static_cast<std::size_t>(o - original.begin()) + 2; // heading of the table
    const std::size_t ig = static_cast<std::size_t>(g - geteilt.begin()) + 2;
    EXPECT_EQ(anfang(original[io], 9 + 7 * 13), geteilt[ig]);
    EXPECT_EQ(zeichenlaenge(geteilt[ig + 1]), 8u + 7 * 13 + 1);
    // 13 rows between the separators; then the note and the second group
    const std::size_t zweite = ig + 1 + 15;
    EXPECT_EQ(geteilt[zweite], "");
    EXPECT_EQ(geteilt[zweite + 1], "        … Fortsetzung der Tabelle: Spalten 8 bis 12 von 12");
    EXPECT_EQ(geteilt[zweite + 2],
              "             x            Bx*u(x)      Bz*w(x)      By*φ(x)      σo(x)/fy     "
              "σu(x)/fy ");
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        const auto alle = zahlen(original[io + 2 + static_cast<std::size_t>(i)]);
        const auto vorn = zahlen(geteilt[ig + 2 + static_cast<std::size_t>(i)]);
        const auto hinten = zahlen(geteilt[zweite + 4 + static_cast<std::size_t>(i)]);
        ASSERT_EQ(alle.size(), 12u);
        ASSERT_EQ(vorn.size(), 7u);
        ASSERT_EQ(hinten.size(), 6u);
        EXPECT_EQ(hinten.front(), alle.front()); // the x column again
        for (std::size_t k = 0; k < 7; ++k)
            EXPECT_EQ(vorn[k], alle[k]);
        for (std::size_t k = 1; k < 6; ++k)
            EXPECT_EQ(hinten[k], alle[6 + k]);
    }
}

// Beispiel 13 (25 nodes): lines of 884 characters. Split for 170 characters,
// every line fits, the node blocks of the system matrices stay whole (groups
// end at a "+" of the separator), and nothing but the tables changed.
TEST(Druckaufbereitung, SystemmatrizenBleibenInKnotenbloecken) {
    const std::string p = protokoll(13);
    ASSERT_GT(breitesteZeile(p), 800u);
    const std::string t = teileBreiteTabellen(p, 170);
    std::size_t weiteste = 0, trenner = 0;
    for (const std::string& z : zeilenVon(t)) {
        if (z.starts_with("        +")) {
            ++trenner;
            EXPECT_EQ(z.back(), '+');
            // blocks of 3 × 11 + 2 characters between the "+"
            EXPECT_EQ((zeichenlaenge(z) - 9) % 35 == 0 || (zeichenlaenge(z) - 9) % 13 == 0, true) << z;
        }
        if (!z.starts_with("|") && !z.starts_with("+")) weiteste = std::max(weiteste, zeichenlaenge(z));
    }
    EXPECT_LE(weiteste, 170u);
    EXPECT_GT(trenner, 0u);
    // the text outside the tables is the protocol's
    EXPECT_NE(t.find("Kontrollausgabe der Systemdaten:"), std::string::npos);
    EXPECT_EQ(zeilenVon(t).front(), zeilenVon(p).front());
}
