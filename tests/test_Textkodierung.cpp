// SPDX-License-Identifier: GPL-3.0-or-later
// Data-set files in the encodings and line ends that editors write: always UTF-8
// text afterwards, each conversion named.

#include <gtest/gtest.h>

#include "input/Textkodierung.h"

using namespace fravo;

// Runs one table of byte strings through dekodiereDatensatz and compares the decoded text byte for
// byte and the note by a part of it. Most rows hold the same line in different encodings, so they
// share one expected text; the others cover line ends and bytes that are no valid UTF-8, which are
// then read as Windows-1252 as a whole.
TEST(Textkodierung, JedeKodierungWirdUtf8) {
    const std::string traeger = "Tr\xC3\xA4ger \xE2\x82\xAC\n"; // "Träger €" in UTF-8
    // The UTF-16 rows pass their length because a plain literal would end at its first zero byte:
    // 2 bytes of BOM and 9 characters of 2 bytes make 20.
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
        const char* hinweis; // part of the note, "" for none
    } faelle[] = {
        {"UTF-8", traeger, traeger, ""},
        {"UTF-8 mit BOM", "\xEF\xBB\xBF" + traeger, traeger, ""},
        {"Windows-1252", "Tr\xE4ger \x80\n", traeger, "Windows-1252"},
        {"Latin-1 ohne Zeilenende", "\xC4", "\xC3\x84", "Windows-1252"},
        {"UTF-16 LE mit BOM", std::string("\xFF\xFET\0r\0\xE4\0g\0e\0r\0 \0\xAC\x20\n\0", 20), traeger,
         "UTF-16"},
        {"UTF-16 BE mit BOM", std::string("\xFE\xFF\0T\0r\0\xE4\0g\0e\0r\0 \x20\xAC\0\n", 20), traeger,
         "UTF-16"},
        {"UTF-16 LE ohne BOM", std::string("S\0Y\0S\0T\0:\0\n\0", 12), "SYST:\n", "UTF-16"},
        {"nur CR", "SYST:\rB 1\r", "SYST:\nB 1\n", "nur aus CR"},
        {"CR LF bleibt", "SYST:\r\nB 1\r\n", "SYST:\r\nB 1\r\n", ""},
        {"abgeschnittenes UTF-8", "Tr\xC3", "Tr\xC3\x83", "Windows-1252"},
        {"überlange Form", "\xC0\xAF", "\xC3\x80\xC2\xAF", "Windows-1252"},
    };
    for (const auto& f : faelle) {
        const GelesenerText g = dekodiereDatensatz(f.bytes);
        EXPECT_EQ(g.text, f.text) << f.name;
        // Finding "" succeeds in every note, so rows without a conversion need the exact
        // comparison.
        if (*f.hinweis)
            EXPECT_NE(g.hinweis.find(f.hinweis), std::string::npos) << f.name << ": " << g.hinweis;
        else
            EXPECT_EQ(g.hinweis, "") << f.name;
    }
}
