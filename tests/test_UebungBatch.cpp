// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher grades a folder of submissions: fravo-batch --uebung per answer file,
// exit status 0 only when every question is answered right. Expected values of
// the answer files are hand calculations of Beispiel 15 (three-moment equation).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "Hilfen.h"

using namespace fravo::test;

TEST(UebungBatch, OrdnerMitAbgaben) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::current_path() / "uebung_batch";
    fs::create_directories(dir);
    const std::string beispiel = std::string(FRAVO_BIN) + "/inputs/Beispiel15.txt";
    const struct {
        const char* datei;
        int status;
        std::vector<std::string> teile;
    } abgaben[] = {
        {"erika.txt", 0, {"Ergebnis: 8 von 8 richtig"}},
        {"max.txt",
         1,
         {"Ergebnis: 4 von 8 richtig", "Vorzeichen falsch", "Faktor 1000", "Faktor 2", "keine Antwort"}},
        // typed as calculated (Unicode minus, a calculation, units in capitals), with a
        // corrected answer below the first, a slipped colon and a doubled "="
        {"lena.txt",
         0,
         {"Ergebnis: 8 von 8 richtig",
          "Doppelte Antwort, Zeile 6: „LF2 w Knoten 4 = 9.69“ – in Zeile 7 steht noch eine Antwort auf "
          "diese Frage; es zählt die letzte (Zeile 7).",
          "Nicht lesbare Antwort, Zeile 9: „ANTWORT“ ohne Doppelpunkt",
          "Nicht lesbare Antwort, Zeile 11: „==“"}},
    };
    for (const auto& a : abgaben) {
        const std::string aus = (dir / "aus.txt").string();
        const std::string cmd = std::string(FRAVO_BIN) + "/fravo-batch --uebung " + FRAVO_TESTDATEN +
                                "/uebung/" + a.datei + " " + beispiel + " >" + aus + " 2>&1";
        const int rc = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, a.status) << a.datei;
        const std::string text = leseDatei(aus);
        for (const auto& t : a.teile)
            EXPECT_NE(text.find(t), std::string::npos) << a.datei << ": " << t << "\n" << text;
    }
}
