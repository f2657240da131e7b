// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of the help pages: every row fills the columns of its table, the
// cells that span several rows counted where they stand. A row that lost a
// cell (a menu without its heading cell) shifts all its entries one column to
// the left and reads as nonsense.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "Hilfen.h"

namespace {

int attribut(const std::string& zelle, const char* name) {
    const std::regex a(std::string(name) + "\\s*=\\s*\"?(\\d+)");
    std::smatch m;
    return std::regex_search(zelle, m, a) ? std::stoi(m[1]) : 1;
}

// For each row of each table of the page: "" when it fills the table, else why not.
std::vector<std::string> tabellenfehler(const std::string& seite) {
    std::vector<std::string> fehler;
    const std::regex tabelle("<table[^>]*>([\\s\\S]*?)</table>"), zeile("<tr[^>]*>([\\s\\S]*?)</tr>"),
        zelle("<t[hd]([^>]*)>");
    int nr = 0;
    for (std::sregex_iterator t(seite.begin(), seite.end(), tabelle), ende; t != ende; ++t) {
        ++nr;
        const std::string inhalt = (*t)[1];
        std::vector<int> belegt; // per column: rows still taken by a cell above
        int breite = -1, zeilennr = 0;
        for (std::sregex_iterator z(inhalt.begin(), inhalt.end(), zeile); z != ende; ++z) {
            ++zeilennr;
            const std::string tr = (*z)[1];
            std::vector<std::pair<int, int>> zellen; // colspan, rowspan
            for (std::sregex_iterator c(tr.begin(), tr.end(), zelle); c != ende; ++c)
                zellen.push_back({attribut((*c)[1], "colspan"), attribut((*c)[1], "rowspan")});
            if (breite < 0) {
                breite = 0;
                for (const auto& [sp, zs] : zellen)
                    breite += sp;
                belegt.assign(static_cast<std::size_t>(breite), 0);
            }
            std::vector<int> neu(belegt.size(), 0);
            std::size_t spalte = 0;
            bool ueberlauf = false;
            for (const auto& [sp, zs] : zellen)
                for (int k = 0; k < sp; ++k) {
                    while (spalte < belegt.size() && belegt[spalte] > 0)
                        ++spalte;
                    if (spalte >= belegt.size()) {
                        ueberlauf = true;
                        break;
                    }
                    neu[spalte++] = zs;
                }
            int gefuellt = 0;
            for (std::size_t s = 0; s < belegt.size(); ++s)
                if (belegt[s] > 0 || neu[s] > 0) ++gefuellt;
            if (ueberlauf || gefuellt != breite)
                fehler.push_back("Tabelle " + std::to_string(nr) + ", Zeile " + std::to_string(zeilennr) +
                                 ": " + (ueberlauf ? "mehr Zellen als Spalten" : std::to_string(gefuellt)) +
                                 " von " + std::to_string(breite) + " Spalten");
            for (std::size_t s = 0; s < belegt.size(); ++s)
                belegt[s] = belegt[s] > 0 ? belegt[s] - 1 : std::max(0, neu[s] - 1);
        }
        for (std::size_t s = 0; s < belegt.size(); ++s)
            if (belegt[s] > 0)
                fehler.push_back("Tabelle " + std::to_string(nr) + ": rowspan in Spalte " +
                                 std::to_string(s + 1) + " reicht über das Ende der Tabelle");
    }
    return fehler;
}

TEST(Hilfeseiten, TabellenzeilenFuellenIhreSpalten) {
    // the checker itself: a menu row without its heading cell, a rowspan too long
    const std::string gut = "<table><tr><th>Menü</th><th>Eintrag</th></tr>"
                            "<tr><td rowspan=\"2\">Datei</td><td>Neu</td></tr><tr><td>Öffnen</td></tr>"
                            "<tr><td colspan=\"2\">Hilfe</td></tr></table>";
    EXPECT_TRUE(tabellenfehler(gut).empty());
    const std::string ohneKopf = "<table><tr><th>Menü</th><th>Eintrag</th></tr>"
                                 "<tr><td rowspan=\"2\">Datei</td><td>Neu</td></tr><tr><td>Öffnen</td></tr>"
                                 "<tr><td>Prüfen</td></tr></table>";
    EXPECT_EQ(tabellenfehler(ohneKopf), (std::vector<std::string>{"Tabelle 1, Zeile 4: 1 von 2 Spalten"}));
    const std::string zuLang =
        "<table><tr><th>Menü</th><th>Eintrag</th></tr>"
        "<tr><td rowspan=\"3\">Datei</td><td>Neu</td></tr><tr><td>Öffnen</td></tr></table>";
    EXPECT_EQ(tabellenfehler(zuLang).size(), 1u);

    const std::filesystem::path ordner = std::filesystem::path(FRAVO_TESTDATEN) / "../../runtime/helpfiles";
    int seiten = 0;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        if (e.path().extension() != ".html") continue;
        ++seiten;
        SCOPED_TRACE(e.path().filename().string());
        const std::vector<std::string> f = tabellenfehler(fravo::test::leseDatei(e.path().string()));
        EXPECT_TRUE(f.empty()) << f.front();
    }
    EXPECT_GE(seiten, 10);
}

} // namespace
