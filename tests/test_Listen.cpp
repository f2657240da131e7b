// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the first-order listings against text written by hand, and the
// order of the blocks of the element data listing.

#include <gtest/gtest.h>

#include <regex>

#include "base/Zahlformat.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// E = 10000 kN/cm², A = 10 cm², I = 10000 cm⁴, h = 20 cm, fy = 25:
// EA = 1e5 kN, EI = 1e4 kNm².
const std::string kMat = "MATE:\n1 STAHL1 10000 25.0 1.2e-05 0.0\nQUER:\n1 1 10 10000 20\n";

// The sign of a printed zero depends on the order of floating-point operations,
// not on the layout.
std::string ohneNegativeNull(std::string s) {
    // The pattern matches a minus sign before a zero with exponent +00 and puts a blank in its
    // place. Both texts are ten characters long, so columns keep their width and offsets found in
    // the raw text stay valid in the returned one. Small negative values such as -1.000E-03 are
    // not touched.
    return std::regex_replace(s, std::regex("-0\\.000E\\+00"), " 0.000E+00");
}

} // namespace

// Bar of 2 m, both ends fixed, node 2 settles by 1 mm. Every DOF is held, so the
// solution is exact: K·v gives ∓12EIδ/l³ = ∓15 and ±6EIδ/l² = 15.
TEST(ListenErsteOrdnung, SystemmatrizenWieVonHandGeschrieben) {
    // The counts in the SYST line have to agree with the records below it: the 6 stands for the
    // six RBED records, the 1 after it for the VBED record. With three directions held at each of
    // the two nodes there is no free unknown left, so the printed numbers carry no solver error.
    auto r = rechne("SYST:\nSenkung 2 1 1 1 1 0 0 0 6 1 0 0 0\nKNOT:\n1 0.0 0.0\n2 2.0 0.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 VBED\nRBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 1\n5 2 2\n6 2 3\n"
                    "VBED:\n1 2 2 1 0.001\nENDE:\n");
    // A rejected input ends the test here with the protocol text as the message, before any text
    // comparison could hide the cause.
    ASSERT_TRUE(r->ok) << r->p.text();
    const std::string titel = "Ausgabe sämtlicher Systemmatrizen nach der Systemberechnung für sämtliche "
                              "Lastsituationen (LF, LK, EL) nach Theorie I. Ordnung:  ([i] = Knoten)";
    // 9 blanks, then per column 11 characters; the middle column of a block holds
    // 4 blanks, the heading and 9 − len blanks
    const std::string kopf3 = std::string(9 + 11 + 4, ' ') + "[1]" + std::string(6 + 11 + 11 + 4, ' ') +
                              "[2]" + std::string(6 + 11, ' ');
    // Each block holds three numbers of 11 characters and a closing blank, hence 3·11 + 1 = 34
    // dashes. The heading above uses 11 + (4 + 3 + 6) + 11 = 35 characters per block, the 34 and
    // one for the separator.
    const std::string trenn3 =
        "        +----------------------------------+----------------------------------+";
    // With l = 2 the entries are EA/l = 1e5/2 = 5e4, 12EI/l³ = 12e4/8 = 1.5e4, 6EI/l² = 6e4/4 =
    // 1.5e4, 4EI/l = 2e4 and 2EI/l = 1e4. The raw strings begin and end with a line break, which
    // joins the rows to the separators. The bar lies along the global x axis without hinges, so
    // the same text serves before and after the transformation.
    const std::string K = kopf3 + "\n" + trenn3 + R"(
        |  5.000E+04  0.000E+00  0.000E+00 | -5.000E+04  0.000E+00  0.000E+00 |
    [1] |  0.000E+00  1.500E+04 -1.500E+04 |  0.000E+00 -1.500E+04 -1.500E+04 |
        |  0.000E+00 -1.500E+04  2.000E+04 |  0.000E+00  1.500E+04  1.000E+04 |
)" + trenn3 + R"(
        | -5.000E+04  0.000E+00  0.000E+00 |  5.000E+04  0.000E+00  0.000E+00 |
    [2] |  0.000E+00 -1.500E+04  1.500E+04 |  0.000E+00  1.500E+04  1.500E+04 |
        |  0.000E+00 -1.500E+04  1.000E+04 |  0.000E+00  1.500E+04  2.000E+04 |
)" + trenn3;
    // Installing a support replaces the row and column of the held unknown by those of a unit
    // matrix. Since all six are held here, nothing of K remains.
    const std::string E = kopf3 + "\n" + trenn3 + R"(
        |  1.000E+00  0.000E+00  0.000E+00 |  0.000E+00  0.000E+00  0.000E+00 |
    [1] |  0.000E+00  1.000E+00  0.000E+00 |  0.000E+00  0.000E+00  0.000E+00 |
        |  0.000E+00  0.000E+00  1.000E+00 |  0.000E+00  0.000E+00  0.000E+00 |
)" + trenn3 + R"(
        |  0.000E+00  0.000E+00  0.000E+00 |  1.000E+00  0.000E+00  0.000E+00 |
    [2] |  0.000E+00  0.000E+00  0.000E+00 |  0.000E+00  1.000E+00  0.000E+00 |
        |  0.000E+00  0.000E+00  0.000E+00 |  0.000E+00  0.000E+00  1.000E+00 |
)" + trenn3;
    // Builds the box of a single column from the values of u, w and φ at node 1 and then node 2.
    // Each value has to be exactly ten characters long, a blank standing in for a missing minus
    // sign; with one blank on either side this fills the 12 dashes of the border.
    auto spalte = [](const char* a, const char* b, const char* c, const char* d, const char* e,
                     const char* f) {
        const std::string t = "        +------------+";
        return "             LF1      \n" + t + "\n        | " + a + " |\n    [1] | " + b + " |\n        | " +
               c + " |\n" + t + "\n        | " + d + " |\n    [2] | " + e + " |\n        | " + f + " |\n" + t;
    };
    const char* z = " 0.000E+00";
    // a settlement is no load: the reactions balance each other (ΣMy(0) = 15 + 15 − 2·15 = 0)
    const std::string gleichgewicht =
        std::string(
            "\n\n  Gleichgewichtskontrolle (Theorie I. Ordnung; Kräfte in globaler x- und z-Richtung, ") +
        "Momente um den Ursprung x = 0, z = 0):\n\n" +
        "  LF1   Gleichgewichtskontrolle: ΣFx =  0.000E+00, ΣFz =  0.000E+00, ΣMy(0) =  0.000E+00 " +
        "(Lasten + Auflagerreaktionen + Bettungskräfte)";
    // The load vector carries the opposite sign to the solution: with the unit matrix, v = −p
    // turns −1.000E-03 into the settlement of +1.000E-03. The reactions are the fifth column of K
    // times 0.001, which gives 0, −15, 15, 0, 15, 15. The rule below the title is measured with
    // zeichenlaenge, since size() would count the two UTF-8 bytes of an umlaut separately.
    const std::string soll =
        "\n ********  NUR FUER STUDIENZWECKE  ********\n\n" + titel + "\n" +
        std::string(zeichenlaenge(titel), '-') + "\n\n  Systemmatrix vor Einbau der Randbedingungen:\n\n" +
        K + "\n\n  zugehörige Lastvektoren (nur aus Stab- und ggf. Ersatzstablasten):\n\n" +
        spalte(z, z, z, z, z, z) + "\n\n  (transf.) Systemmatrix vor Einbau der Randbedingungen:\n\n" + K +
        "\n\n  (transf.) Lastvektoren vor Einbau der Randbedingungen (inkl. Knoten- und ggf. "
        "Ersatzknotenlasten):\n\n" +
        spalte(z, z, z, z, z, z) + "\n\n  (transf.) Systemmatrix nach Einbau der Randbedinungen:\n\n" + E +
        "\n\n  (transf.) Lastvektoren nach Einbau der Randbedingungen (inkl. Knoten- und ggf. "
        "Ersatzknotenlasten):\n\n" +
        spalte(z, z, z, z, "-1.000E-03", z) + "\n\n  zugeh. Lösungsvektoren:\n\n" +
        spalte(z, z, z, z, " 1.000E-03", z) + "\n\n  zugeh. Auflagerreaktionen:\n\n" +
        spalte(z, "-1.500E+01", " 1.500E+01", z, " 1.500E+01", " 1.500E+01") + gleichgewicht +
        "\n\nAusgabe sämtlicher Elementmatrizen nach der Systemberechnung:\n";
    const std::string ist = r->p.text();
    // substr shortens its result silently when the text ends early, so a truncated protocol is
    // reported here by its length.
    ASSERT_GE(ist.size(), soll.size());
    // Only the beginning of the protocol is compared; the element matrices that follow the last
    // heading are outside this test.
    EXPECT_EQ(ohneNegativeNull(ist.substr(0, soll.size())), soll);
}

// Bar of 1.2 m under a tensile end force of 12 kN: N = 12, u = N·x/EA = 1.2e-4·x,
// σ/fy = 12/10/25 = 0.048 at both edges, everything else 0.
TEST(ListenErsteOrdnung, VerlaufstabelleWieVonHandGeschrieben) {
    // Node 2 stays free in x alone, so the force of 12 kN there stretches the bar and leaves w and
    // φ at zero. At the end u = 12·1.2/1e5 = 1.44e-4, the last row of the table.
    auto r =
        rechne("SYST:\nZug 2 1 1 1 1 0 1 0 5 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 1.2 0.0\n" + kMat +
               "STAB:\n1 1 2 1\nLAFA:\n1 N\nKLAS:\n1 2 1 1 12.0\nRBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 2\n5 2 3\n"
               "ENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    // The table has 13 rows, x = 0 to 1.2 in steps of 0.1. The heading line ends with a blank that
    // belongs to the expected text, so an editor that trims line ends would break the comparison.
    // The time stamp is compared literally as well.
    const std::string soll = R"(
  Stab 1

    Ausgabe der lokalen Größen für LF1:

             x            u(x)         w(x)         φ(x)         N(x)         Vz(x)        My(x)        Bx*u(x)      Bz*w(x)      By*φ(x)      σo(x)/fy     σu(x)/fy 
        +------------+------------+------------+------------+------------+------------+------------+------------+------------+------------+------------+------------+
        |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  1.000E-01 |  1.200E-05 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  2.000E-01 |  2.400E-05 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  3.000E-01 |  3.600E-05 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  4.000E-01 |  4.800E-05 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  5.000E-01 |  6.000E-05 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  6.000E-01 |  7.200E-05 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  7.000E-01 |  8.400E-05 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  8.000E-01 |  9.600E-05 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  9.000E-01 |  1.080E-04 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  1.000E+00 |  1.200E-04 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  1.100E+00 |  1.320E-04 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        |  1.200E+00 |  1.440E-04 |  0.000E+00 |  0.000E+00 |  1.200E+01 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  0.000E+00 |  4.800E-02 |  4.800E-02 |
        +------------+------------+------------+------------+------------+------------+------------+------------+------------+------------+------------+------------+

  Die Berechnung erfolgte am 05.03.2024 um 14:07:09 Uhr)";
    const std::string ist = r->p.text();
    const std::string kopf =
        "Ausgabe der Verläufe der lokalen Zustandsgrößen für alle Stäbe und Lastsituationen:";
    const auto pos = ist.find(kopf);
    ASSERT_NE(pos, std::string::npos);
    // Skips the heading, its line break, the rule and the rule's line break. The heading counts in
    // bytes because pos is a byte offset, while the rule has one single-byte dash per character of
    // the heading, hence zeichenlaenge. The comparison runs to the end of the protocol, so any
    // output added after the time stamp fails here.
    EXPECT_EQ(ohneNegativeNull(ist.substr(pos + kopf.size() + 1 + zeichenlaenge(kopf) + 1)), soll);
}

namespace {

// Picks the block headings out of a listing, in their printed order, by indentation alone.
std::vector<std::string> ueberschriften(const std::string& text) {
    std::vector<std::string> r;
    std::istringstream ein(text);
    std::string z;
    // Exactly four leading blanks mark a heading. Bar titles have two, borders and unlabelled rows
    // eight. The rows labelled [1] or [2] also start with four blanks, and the test for '|' drops
    // those.
    while (std::getline(ein, z))
        if (z.starts_with("    ") && !z.starts_with("     ") && z.find('|') == std::string::npos)
            r.push_back(z);
    return r;
}

// Checks the input and prints the element data without solving the system, so the result holds
// just the listing made before the calculation. The text passed in must be valid input, because
// the result of the check is dereferenced directly.
std::string elementdaten(const std::string& text) {
    AufzeichnendeMeldungen m;
    auto d = pruefeEingabedaten(text, m);
    TextProtokoll p;
    gebeElementdatenAus(*d, p, m);
    return p.text();
}

} // namespace

// Four variants of one bar show which blocks the listing gains from hinges, bedding, action
// combinations and inclination. Apart from a few numbers the test looks at headings and their
// order.
TEST(ListenErsteOrdnung, ElementdatenEinesStabes) {
    // %X% is the x coordinate of node 2 and thereby the length of the horizontal bar, %STAB% the
    // whole bar record. Both must be replaced before the text is parsed.
    const std::string basis =
        "SYST:\nE 2 1 1 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 %X% 0.0\n" + kMat +
        "STAB:\n%STAB%\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n";
    const std::string T = " mit Bezug auf lokales KOS:";
    {
        // horizontal, no hinges, no bedding, no action combinations
        const std::string t = elementdaten(ersetze(ersetze(basis, "%X%", "4.0"), "%STAB%", "1 1 2 1"));
        EXPECT_TRUE(t.starts_with(
            " ********  NUR FÜR STUDIENZWECKE  ********\n\n\nAusgabe sämtlicher Elementmatrizen "
            "vor der Systemberechnung:\n------------------------------------------------------------"
            "\n\n  Stab 1  (Stabtyp = Stab2D)\n\n    Stab-Steifigkeitsmatrix k(EL)" +
            T + "\n"))
            << t.substr(0, 400);
        // The complete list for the plain bar. Blocks for bedding, hinges, H and the
        // transformation must be absent, and since the whole vector is compared, an additional
        // heading fails as much as a missing one.
        const std::vector<std::string> soll = {"    Stab-Steifigkeitsmatrix k(EL)" + T,
                                               "    Lastspalten (rechte Seite)" + T,
                                               "    Stab-Steifigkeitsmatrix im globalen KOS:",
                                               "    Lastmatrix (aus Stablasten) im globalen KOS:",
                                               "    Übertragungsmatrix U_ab (mit H = 0):",
                                               "    Übertragungsmatrix U_ab,0 (konstante Lastanteile):",
                                               "    Übertragungsmatrix U_ab,1 (lineare Lastanteile):",
                                               "    Lastvektoren für Ü-Verfahren am Stabanfang p_a:",
                                               "    Lastvektoren für Ü-Verfahren am Stabende p_e:"};
        EXPECT_EQ(ueberschriften(t), soll);
        // the fixed-end forces of q = 10 on 4 m: −20, 13.333, −20, −13.333
        EXPECT_NE(t.find("    [1] | -2.000E+01 |\n        |  1.333E+01 |"), std::string::npos);
    }
    {
        // a hinge and rotational bedding alone; the hinge condenses the rotation
        const std::string t =
            elementdaten(ersetze(ersetze(basis, "%X%", "1.0"), "%STAB%", "1 1 2 1 000001 0.0 0.0 50.0"));
        const auto u = ueberschriften(t);
        // Guards the indexing below, which reaches up to u[4].
        ASSERT_GE(u.size(), 5u);
        // The bedding share directly follows the bar's own stiffness matrix. The hinge then adds a
        // pair of modified blocks, because condensing a rotation changes the stiffness and the
        // load columns alike.
        EXPECT_EQ(u[1], "    Anteil an Stab-Steifigkeitsmatrix k(Bett)" + T);
        EXPECT_EQ(u[3], "    modifizierte Stab-Steifigkeitsmatrix (SEG = 000001)" + T);
        EXPECT_EQ(u[4], "    modifizierte Lastspalten (SEG = 000001)" + T);
    }
    {
        // with an action combination: the share of a compressive force with ε = 1,
        // H = −EI/l² = −1e4/16
        std::string text = ersetze(ersetze(basis, "%X%", "4.0"), "%STAB%", "1 1 2 1");
        // The last count of the SYST line has to rise to 1 together with the added EWKO record.
        // The line break in the search text ties the match to the end of that line.
        text = ersetze(ersetze(text, "3 0 0 0 0\n", "3 0 0 0 1\n"), "ENDE:", "EWKO:\n1 1.0\nENDE:");
        const auto u = ueberschriften(elementdaten(text));
        ASSERT_GE(u.size(), 2u);
        // Check of the number: ε = l·√(|H|/EI) = 4·√(625/1e4) = 4·0.25 = 1. Without bedding this
        // share takes the second place in the listing.
        EXPECT_EQ(u[1], "    Anteil an Stab-Steifigkeitsmatrix k(H) für H = -625.00[kN] (eps = 1.0)" + T);
    }
    {
        // an inclined bar, rising: β = +36.8699°
        std::string text = ersetze(ersetze(basis, "%X%", "4.0"), "%STAB%", "1 1 2 1");
        // The z axis points downwards, so z = −3 puts node 2 above node 1. The rise of 3 over a
        // run of 4 gives β = atan(3/4) = 36.8699°, positive for a rising bar.
        text = ersetze(text, "2 4.0 0.0", "2 4.0 -3.0");
        const std::string t = elementdaten(text);
        EXPECT_NE(t.find("\n    Transformationsmatrix: (beta = 36.8699 Grad)\n"), std::string::npos);
    }
}

// The same held bar as an action combination: no axial force, so the
// second-order matrices are those of first order. Title, entry 6 (spelt
// "Randbedingungen" here), the single column "EK1-II", the section headings and
// the bar listings of the combination, in order, before the time stamp.
TEST(ListenZweiteOrdnung, SystemmatrizenUndStablistenWieVonHandGeschrieben) {
    // Differs from the first-order input in the last SYST count, now 1, and in the EWKO record it
    // announces.
    auto r = rechne("SYST:\nSenkung 2 1 1 1 1 0 0 0 6 1 0 0 1\nKNOT:\n1 0.0 0.0\n2 2.0 0.0\n" + kMat +
                    "STAB:\n1 1 2 1\nLAFA:\n1 VBED\nRBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 1\n5 2 2\n6 2 3\n"
                    "VBED:\n1 2 2 1 0.001\nEWKO:\n1 1.0\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    // The iteration count is part of the compared text. The axial force is zero from the start, so
    // the first pass already settles; a change to the convergence test that needs a second pass
    // would show up in this title.
    const std::string titel = "Ausgabe sämtlicher Systemmatrizen nach der Systemberechnung nach Theorie II. "
                              "Ordnung mit 1 Iteration(en) für EK1:  ([i] = Knoten)";
    const std::string kopf3 = std::string(9 + 11 + 4, ' ') + "[1]" + std::string(6 + 11 + 11 + 4, ' ') +
                              "[2]" + std::string(6 + 11, ' ');
    const std::string trenn3 =
        "        +----------------------------------+----------------------------------+";
    // For a vanishing axial force the stability functions take their limits 4 and 2, which leaves
    // the first-order entries of K.
    const std::string K = kopf3 + "\n" + trenn3 + R"(
        |  5.000E+04  0.000E+00  0.000E+00 | -5.000E+04  0.000E+00  0.000E+00 |
    [1] |  0.000E+00  1.500E+04 -1.500E+04 |  0.000E+00 -1.500E+04 -1.500E+04 |
        |  0.000E+00 -1.500E+04  2.000E+04 |  0.000E+00  1.500E+04  1.000E+04 |
)" + trenn3 + R"(
        | -5.000E+04  0.000E+00  0.000E+00 |  5.000E+04  0.000E+00  0.000E+00 |
    [2] |  0.000E+00 -1.500E+04  1.500E+04 |  0.000E+00  1.500E+04  1.500E+04 |
        |  0.000E+00 -1.500E+04  1.000E+04 |  0.000E+00  1.500E+04  2.000E+04 |
)" + trenn3;
    const std::string E = kopf3 + "\n" + trenn3 + R"(
        |  1.000E+00  0.000E+00  0.000E+00 |  0.000E+00  0.000E+00  0.000E+00 |
    [1] |  0.000E+00  1.000E+00  0.000E+00 |  0.000E+00  0.000E+00  0.000E+00 |
        |  0.000E+00  0.000E+00  1.000E+00 |  0.000E+00  0.000E+00  0.000E+00 |
)" + trenn3 + R"(
        |  0.000E+00  0.000E+00  0.000E+00 |  1.000E+00  0.000E+00  0.000E+00 |
    [2] |  0.000E+00  0.000E+00  0.000E+00 |  0.000E+00  1.000E+00  0.000E+00 |
        |  0.000E+00  0.000E+00  0.000E+00 |  0.000E+00  0.000E+00  1.000E+00 |
)" + trenn3;
    // Same box as in the first-order test, with a free heading padded to nine characters: "EK1-II"
    // gets 3 blanks, "EK1" gets 6. Longer headings are not possible, because 9 − size() is
    // unsigned and would wrap to a huge length.
    auto spalte = [](const std::string& kopf, const char* a, const char* b, const char* c, const char* d,
                     const char* e, const char* f) {
        const std::string t = "        +------------+";
        return std::string(13, ' ') + kopf + std::string(9 - kopf.size(), ' ') + "\n" + t + "\n        | " +
               a + " |\n    [1] | " + b + " |\n        | " + c + " |\n" + t + "\n        | " + d +
               " |\n    [2] | " + e + " |\n        | " + f + " |\n" + t;
    };
    const char* z = " 0.000E+00";
    // The 73 dashes match the 73 characters of the heading above them, ä and ü counted once each.
    // The text closes with the bar's local stiffness matrix, which equals K because the local and
    // global axes coincide.
    const std::string soll =
        "\n" + titel + "\n" + std::string(zeichenlaenge(titel), '-') +
        "\n\n  Systemmatrix vor Einbau der Randbedingungen:\n\n" + K +
        "\n\n  zugehörige Lastvektoren (nur aus Stab- und ggf. Ersatzstablasten):\n\n" +
        spalte("EK1-II", z, z, z, z, z, z) +
        "\n\n  (transf.) Systemmatrix vor Einbau der Randbedingungen:\n\n" + K +
        "\n\n  (transf.) Lastvektoren vor Einbau der Randbedingungen (inkl. Knoten- und ggf. "
        "Ersatzknotenlasten):\n\n" +
        spalte("EK1-II", z, z, z, z, z, z) +
        "\n\n  (transf.) Systemmatrix nach Einbau der Randbedingungen:\n\n" + E +
        "\n\n  (transf.) Lastvektoren nach Einbau der Randbedingungen (inkl. Knoten- und ggf. "
        "Ersatzknotenlasten):\n\n" +
        spalte("EK1-II", z, z, z, z, "-1.000E-03", z) + "\n\n  zugeh. Lösungsvektoren:\n\n" +
        spalte("EK1-II", z, z, z, z, " 1.000E-03", z) + "\n\n  zugeh. Auflagerreaktionen:\n\n" +
        spalte("EK1-II", z, "-1.500E+01", " 1.500E+01", z, " 1.500E+01", " 1.500E+01") +
        "\n\nAusgabe sämtlicher Elementmatrizen nach der Systemberechnung für EK1-II :\n" +
        std::string(73, '-') +
        "\n\n  Stab 1\n\n    Ausgabe der lokalen Stab-Steifigkeitsmatrix (Th. II. Ord.):\n\n" + K;
    const std::string ist = r->p.text();
    // The title is searched for, so output printed ahead of it does not affect this test. The line
    // break in front is also the first character of soll, which makes pos the start of the
    // comparison.
    const auto pos = ist.find("\n" + titel);
    ASSERT_NE(pos, std::string::npos);
    ASSERT_GE(ist.size(), pos + soll.size());
    EXPECT_EQ(ohneNegativeNull(ist.substr(pos, soll.size())), soll);

    // end quantities: one column headed "EK1"
    const std::string vv = "\n    Ausgabe der lokalen Stabendverformungen:\n\n" +
                           spalte("EK1", z, z, z, z, " 1.000E-03", z) +
                           "\n\n    Ausgabe der lokalen Stabendschnittgrößen:\n\n" +
                           spalte("EK1", z, "-1.500E+01", " 1.500E+01", z, " 1.500E+01", " 1.500E+01") + "\n";
    // pos was found in the raw text but is used on the normalised one; this works because
    // ohneNegativeNull keeps the length. The end forces repeat the reactions, as no load acts on
    // the bar itself.
    EXPECT_NE(ohneNegativeNull(ist).find(vv, pos), std::string::npos);

    // the two distribution tables, each under the bar heading, then the time stamp
    const std::string verlaeufe = "Ausgabe der Verläufe der lokalen Zustandsgrößen für EK1-II :";
    // Nine columns, with N and Vz listed for both orders and no bedding or stress columns. The
    // trailing blank counts, since a line break must follow it directly in both searches below.
    const std::string kopfzeile =
        "             x            u(x)         w(x)         φ(x)         N-I(x)       "
        "Vz-I(x)      My(x)        N-II(x)      Vz-II(x) ";
    // Title, rule, bar heading, table heading and column line must follow one another without a
    // gap. The rows of numbers are not compared.
    const auto v =
        ist.find("\n" + verlaeufe + "\n" + std::string(zeichenlaenge(verlaeufe), '-') +
                 "\n\n  Stab 1\n\n    Ausgabe der lokalen Größen für EK1-I:\n\n" + kopfzeile + "\n");
    ASSERT_NE(v, std::string::npos);
    // Starting at v enforces that the EK1-II table comes after the EK1-I table, and the pattern
    // demands the bar heading again in front of it.
    const auto v2 =
        ist.find("\n\n  Stab 1\n\n    Ausgabe der lokalen Größen für EK1-II:\n\n" + kopfzeile + "\n", v);
    ASSERT_NE(v2, std::string::npos);
    // The time stamp must come after the second table.
    EXPECT_NE(ist.find("\n  Die Berechnung erfolgte am 05.03.2024 um 14:07:09 Uhr", v2), std::string::npos);
    // The banner that opens the first-order listing must not occur again from the second-order
    // title onwards.
    EXPECT_EQ(ist.find("NUR FUER STUDIENZWECKE", pos), std::string::npos);
}
