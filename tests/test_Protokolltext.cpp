// SPDX-License-Identifier: GPL-3.0-or-later
// Printers and input echo against texts written by hand from the layout rules.

#include <gtest/gtest.h>

#include "Hilfen.h"
#include "input/Einlesen.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"
#include "protocol/Tabellen.h"

using namespace fravo;
using namespace fravo::test;

namespace {
// Widths in the expected texts count characters as displayed, so n is the length of a heading in
// characters, not in bytes. n must not be negative: the cast would turn it into a huge count and
// the string constructor would throw.
std::string striche(int n) {
    return std::string(static_cast<std::size_t>(n), '-');
}
} // namespace

// Fixes the frame of a table: one blank line before the title, a rule as long as the title, then
// the grid. Header and data rows end in a blank after the last bar, separator lines do not, and
// the text has no line break at its end. Editors that strip trailing blanks would break the
// expectation.
TEST(Drucker, TabelleWieImBeispiel) {
    TextProtokoll p;
    // Text already in the protocol shows that the table starts on a new line: "davor" gets its
    // line break, and the empty protocol q below has none in front.
    p.anhaengen("davor");
    // The 6 is a minimum column width; a longer heading widens its column. "x-Koord. [m]" has 12
    // characters, so its separator has 12 + 2 = 14 dashes. "Neigung φ [°]" has 13 characters but
    // 15 bytes in UTF-8 and must give 15 dashes, not 17.
    gebeTabellenAus(p, {{"0.00", "0.00", "0.00"}, {"5.00", "-2.50", "30.00"}}, 2, 3, {"1", "2"},
                    {"x-Koord. [m]", "z-Koord. [m]", "Neigung φ [°]"}, 6,
                    "KNOT:", "Kontrollausgabe für 2 Knoten:");
    // Cells are right-aligned with two blanks of padding behind them, besides the blank before the
    // bar: in the column of 12, "0.00" stands after six blanks of padding.
    EXPECT_EQ(p.text(), "davor\n"
                        "\n"
                        "Kontrollausgabe für 2 Knoten:\n"
                        "-----------------------------\n"
                        "\n"
                        "+-------+--------------+--------------+---------------+\n"
                        "| KNOT: | x-Koord. [m] | z-Koord. [m] | Neigung φ [°] | \n"
                        "+-------+--------------+--------------+---------------+\n"
                        "| 1     |       0.00   |       0.00   |        0.00   | \n"
                        "| 2     |       5.00   |      -2.50   |       30.00   | \n"
                        "+-------+--------------+--------------+---------------+");

    // No rows; a cell of w - 1 characters gets one blank, a longer one none.
    TextProtokoll q;
    // With no rows the header's closing separator and the bottom separator follow each other
    // directly. The heading "ab" is shorter than the minimum of 4, so it is filled up on the right
    // to four characters.
    gebeTabellenAus(q, {}, 0, 1, {}, {"ab"}, 4, "X", "T");
    EXPECT_EQ(q.text(), "\nT\n-\n\n+---+------+\n| X | ab   | \n+---+------+\n+---+------+");
    TextProtokoll r;
    gebeTabellenAus(r, {{"12345"}, {"123"}}, 2, 1, {"1", "2"}, {"ab"}, 4, "X", "T");
    // Five characters in a column of four are printed in full, not cut, which pushes the bar one
    // place to the right of the separators.
    EXPECT_NE(r.text().find("| 1 | 12345 | "), std::string::npos);
    EXPECT_NE(r.text().find("| 2 | 123  | "), std::string::npos);
}

// Fixes the block layout: a separator after each block of three rows, the row label on the middle
// line of its block, and numbers with three decimals and an exponent. A block is 11 characters per
// column plus one wide, here 12.
TEST(Drucker, MatrixblockWieImBeispiel) {
    Eigen::MatrixXd m(6, 2);
    // The comma initializer fills row by row, so each pair of values is one printed line: -3.5e-4
    // and 0.0 form the second.
    m << 1.0, 2.0, -3.5e-4, 0.0, 1e5, 7.0, 2.0, 1.0, 0.0, 0.0, 0.5, 0.25;
    TextProtokoll p;
    // The printer ends the heading with a line break of its own. The one passed at the end of this
    // heading therefore yields the blank line above LF1 and LF2; "K" below has none and gets no
    // blank line.
    gebeMatrizenAus(p, m, 3, 1, {"[1]", "[2]"}, {"LF1", "LF2"}, "\n  zugeh. Lösungsvektoren:\n");
    EXPECT_EQ(p.text(), "\n"
                        "  zugeh. Lösungsvektoren:\n"
                        "\n"
                        "             LF1          LF2      \n"
                        "        +------------+------------+\n"
                        "        |  1.000E+00 |  2.000E+00 |\n"
                        "    [1] | -3.500E-04 |  0.000E+00 |\n"
                        "        |  1.000E+05 |  7.000E+00 |\n"
                        "        +------------+------------+\n"
                        "        |  2.000E+00 |  1.000E+00 |\n"
                        "    [2] |  0.000E+00 |  0.000E+00 |\n"
                        "        |  5.000E-01 |  2.500E-01 |\n"
                        "        +------------+------------+");

    // 3 x 3 blocks: the heading stands above the middle column of each block,
    // one "+" per block followed by 34 dashes.
    TextProtokoll q;
    // Six columns in blocks of three make two blocks, so the third label, "[3]", must not appear
    // in the output.
    gebeMatrizenAus(q, Eigen::MatrixXd::Zero(3, 6), 3, 3, {"[1]"}, {"[1]", "[2]", "[3]"}, "K");
    // Each block takes 34 dashes and a "+", 35 characters, and its label a field of 13 with 11
    // blanks on either side. Two neighbouring blocks thus have 22 blanks between their label
    // fields.
    EXPECT_EQ(q.text(),
              "K\n" + std::string(9 + 11, ' ') + "    [1]      " + std::string(22, ' ') + "    [2]      " +
                  std::string(11, ' ') + "\n" + std::string(8, ' ') + "+" + striche(34) + "+" + striche(34) +
                  "+\n" + std::string(8, ' ') + "|" +
                  "  0.000E+00  0.000E+00  0.000E+00 |  0.000E+00  0.000E+00  0.000E+00 |\n" +
                  "    [1] |  0.000E+00  0.000E+00  0.000E+00 |  0.000E+00  0.000E+00  0.000E+00 |\n" +
                  std::string(8, ' ') +
                  "|  0.000E+00  0.000E+00  0.000E+00 |  0.000E+00  0.000E+00  0.000E+00 |\n" +
                  std::string(8, ' ') + "+" + striche(34) + "+" + striche(34) + "+");
}

// Compares the complete echo of the two-span beam as one string, built up section by section in
// print order. Each section begins with the line break that makes the blank line before its title,
// so a section added or moved in the echo has to be added or moved here too.
TEST(Eingabeecho, ZweifeldtraegerZeichenGenau) {
    AufzeichnendeMeldungen m;
    TextProtokoll p;
    gebeEingabedatenAus(*pruefeEingabedaten(kZweifeldtraeger, m), p);
    EXPECT_TRUE(m.liste.empty());

    // 54 is the length of the longest label, the one of the Einwirkungskombinationen, which
    // therefore gets no filling blanks.
    const std::string s54 = striche(54);
    std::string e;
    e += " *************  NUR FÜR STUDIENZWECKE  *************\n\n";
    e += "\nKontrollausgabe der Systemdaten:\n" + striche(32) + "\n";
    e += "\n+-" + s54 + "-+-" + striche(8) + "-+\n";
    e += "| SYST: Zweifeldtraeger" + std::string(33, ' ') + " | Anzahl   | \n";
    e += "+-" + s54 + "-+-" + striche(8) + "-+\n";
    const std::pair<const char*, const char*> zeilen[] = {
        {"Anzahl der Knoten", "3"},
        {"Anzahl der versch. Werkstoffe", "1"},
        {"Anzahl der Querschnitte", "1"},
        {"Anzahl der Stäbe", "2"},
        {"Anzahl der Stablasten", "2"},
        {"Anzahl der Knotenlasten", "1"},
        {"Anzahl der Imperfektionen", "0"},
        {"Anzahl der Randbedingungen", "4"},
        {"Anzahl der Verformungsbedingungen", "0"},
        {"Anzahl der Lastfälle", "2"},
        {"Anzahl der Lastkombinationen", "1"},
        {"Anzahl der Einflusslinien", "0"},
        {"Anzahl der Einwirkungskomb. (Theorie I. + II. Ordnung)", "0"},
    };
    for (const auto& [label, wert] : zeilen) {
        std::string l = label;
        std::size_t zeichen = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are
        // skipped. "Anzahl der Stäbe" has 17 bytes but 16 characters and gets 38 blanks. A label
        // of more than 54 characters would make the unsigned difference wrap round.
        for (unsigned char c : l)
            zeichen += (c & 0xC0) != 0x80;
        // The six blanks before the value suit one-digit counts only; a count of 10 would need
        // five.
        e += "| " + l + std::string(54 - zeichen, ' ') + " |      " + wert + "   | \n";
    }
    e += "+-" + s54 + "-+-" + striche(8) + "-+\n";

    e += "\nKontrollausgabe für 3 Knoten:\n" + striche(29) + "\n\n";
    e += "+-------+--------------+--------------+---------------+\n"
         "| KNOT: | x-Koord. [m] | z-Koord. [m] | Neigung φ [°] | \n"
         "+-------+--------------+--------------+---------------+\n"
         "| 1     |       0.00   |       0.00   |        0.00   | \n"
         "| 2     |       4.00   |       0.00   |        0.00   | \n"
         "| 3     |       8.00   |       0.00   |        0.00   | \n"
         "+-------+--------------+--------------+---------------+\n";

    e += "\nKontrollausgabe für 1 Werkstoff(e):\n" + striche(35) + "\n\n";
    // "STAHL1" fills its column of six characters completely, so it has no padding behind it,
    // unlike the shorter numbers beside it.
    e += "+-------+--------+------------------+-------------+---------+-----------------------+\n"
         "| MATE: | Name   | E-Modul [kN/cm²] | fy [kN/cm²] | αT [°C] | Spez. Gewicht [kN/m³] | \n"
         "+-------+--------+------------------+-------------+---------+-----------------------+\n"
         "| 1     | STAHL1 |        21000.0   |      23.5   | 1.2e-05 |                78.5   | \n"
         "+-------+--------+------------------+-------------+---------+-----------------------+\n";

    // 28.5 cm² · 78.5 kN/m³ / 10000 = 0.2237 kN/m
    e += "\nKontrollausgabe für 1 Querschnitt(e):\n" + striche(37) + "\n\n";
    e += "+-------+-----------+----------+----------+----------+----------+------------------+\n"
         "| QUER: | Werkstoff | A [cm²]  | Iy [cm4] | h [cm]   | hu [cm]  | Eigengew. [kN/m] | \n"
         "+-------+-----------+----------+----------+----------+----------+------------------+\n"
         "| 1     |       1   |  28.50   |  1940.0  |   20.0   |   10.0   |         0.2237   | \n"
         "+-------+-----------+----------+----------+----------+----------+------------------+\n";

    // EA = 28.5 · 21000 = 598500 kN, EI = 1940 · 21000 / 10000 = 4074 kNm²
    const std::string sepStab =
        "+-------+---------+---------+-----------+-------------+-----------+-----------+"
        "-------------+------------+---------+------------+------------+--------------+\n";
    e += "\nKontrollausgabe für 2 Stäbe:\n" + striche(28) + "\n\n" + sepStab;
    e += "| STAB: | Kn. A   | Kn. E   | Querschn. | EA [kN]     | EI [kNm²] | Länge [m] | Neigung [°] | "
         "SE-Gelenke | IMPF-Nr | Bx [kN/m²] | Bz [kN/m²] | Bφ [kNm/rad] | \n" +
         sepStab;
    e += "| 1     |     1   |     2   |       1   |  598500.0   |  4074.0   |    4.00   |      0.00   |   "
         "000000   "
         "|     0   |      0.0   |      0.0   |        0.0   | \n";
    e += "| 2     |     2   |     3   |       1   |  598500.0   |  4074.0   |    4.00   |      0.00   |   "
         "001000   "
         "|     0   |      0.0   |      0.0   |        0.0   | \n" +
         sepStab;

    e += "\nKontrollausgabe für 2 Lastfälle:\n" + striche(32) + "\n\n";
    // Names are right-aligned like numbers, in a column of 25 characters that is wider than its
    // heading.
    e += "+-------+---------------------------+---------------+------------+\n"
         "| LAFA: | Bezeichnung               | Multiplikator | IMPF-LF    | \n"
         "+-------+---------------------------+---------------+------------+\n"
         "| 1     |               Eigenlast   |         1.0   |        0   | \n"
         "| 2     |                 Verkehr   |         1.0   |        0   | \n"
         "+-------+---------------------------+---------------+------------+\n";

    e += "\nKontrollausgabe für 2 Stablast(en):\n" + striche(35) + "\n\n";
    // The load values have nine characters in columns of ten, so one blank of padding remains
    // instead of two. The second load has different values at its ends, which would show columns A
    // and E swapped.
    e += "+-------+--------+---------+----------+------------+------------+\n"
         "| SLAS: | Stab   | Lastart | Lastfall | Lastwert A | Lastwert E | \n"
         "+-------+--------+---------+----------+------------+------------+\n"
         "| 1     |    1   |     q   |      2   | 5.000E+00  | 5.000E+00  | \n"
         "| 2     |    2   |     q   |      2   | 5.000E+00  | 1.000E+01  | \n"
         "+-------+--------+---------+----------+------------+------------+\n";

    e += "\nKontrollausgabe für 1 Knotenlast(en):\n" + striche(37) + "\n\n";
    e += "+-------+--------+-----------------+----------+--------------------------+\n"
         "| KLAS: | Knoten | Lastart (1/2/3) | Lastfall | Lastwert [kN] bzw. [kNm] | \n"
         "+-------+--------+-----------------+----------+--------------------------+\n"
         "| 1     |    3   |             1   |      2   |              2.000E+01   | \n"
         "+-------+--------+-----------------+----------+--------------------------+\n";

    e += "\nKontrollausgabe der Daten zu 4 Randbedingung(en):\n" + striche(49) + "\n\n";
    // Supports entered without a spring value, such as "3 2 2", are echoed with -1.0 in the spring
    // column.
    e += "+-------+--------+-------------+-------------------------------+\n"
         "| RBED: | Knoten | Art (1/2/3) | Federwert [kN/m] bzw. [kNm/m] | \n"
         "+-------+--------+-------------+-------------------------------+\n"
         "| 1     |    1   |         1   |                        -1.0   | \n"
         "| 2     |    1   |         2   |                        -1.0   | \n"
         "| 3     |    2   |         2   |                        -1.0   | \n"
         "| 4     |    3   |         2   |                        -1.0   | \n"
         "+-------+--------+-------------+-------------------------------+\n";

    e += "\nKontrollausgabe für 1 Lastkombination(en):\n" + striche(42) + "\n\n";
    // One column per load case holds its factor, here with a single blank of padding on each side.
    // The last separator has no line break because the protocol text ends there.
    e += "+-------+--------+--------+\n"
         "| LAKO: |  LF 1  |  LF 2  | \n"
         "+-------+--------+--------+\n"
         "| 1     |  1.35  |  1.50  | \n"
         "+-------+--------+--------+";

    EXPECT_EQ(p.text(), e);
}
