// SPDX-License-Identifier: GPL-3.0-or-later
// The result overview: numbers as an engineer writes them, the values of
// Beispiel 15 worked out by hand, a strut by second-order theory with its
// amplification, and what the lines point at.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "protocol/Ergebnisuebersicht.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

std::string beispiel(int n) {
    return leseDatei(std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel" + std::to_string(n) +
                     ".txt");
}

// the line that begins with anfang (after the blanks in front)
std::string zeileMit(const Ergebnisuebersicht& u, const std::string& anfang, std::size_t ab = 0) {
    for (std::size_t i = ab; i < u.zeilen.size(); ++i) {
        const std::string& z = u.zeilen[i];
        const auto p = z.find_first_not_of(' ');
        if (p != std::string::npos && z.compare(p, anfang.size(), anfang) == 0) return z;
    }
    return {};
}

std::size_t zeilennummer(const Ergebnisuebersicht& u, const std::string& text) {
    for (std::size_t i = 0; i < u.zeilen.size(); ++i)
        if (u.zeilen[i] == text) return i;
    return u.zeilen.size();
}

} // namespace

TEST(Ergebnisuebersicht, ZahlenWieVonHand) {
    const struct {
        double v, null;
        const char* soll;
    } faelle[] = {
        {45.0, 0.0, "45.0"},        {41.37, 0.0, "41.4"},     {8.203125, 0.0, "8.20"},
        {0.5625, 0.0, "0.563"},     {-26.25, 0.0, "-26.3"},   {26.249999999999, 0.0, "26.3"},
        {125.0, 0.0, "125.0"},      {1234.56, 0.0, "1234.6"}, {9.996, 0.0, "10.0"},
        {-0.0, 0.0, "0.0"},         {-0.00004, 0.0, "0.0"},   {-1.1e-14, 1e-9, "0.0"},
        {-3e-4, 1e-6, "0.0"},       {0.0012, 0.0, "0.001"},   {-2.0, 0.0, "-2.00"},
        {std::nan(""), 0.0, "nan"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ingenieurzahl(f.v, f.null), f.soll) << f.v;
}

// Beispiel 15, load case 1 (g = 10 kN/m, spans 5 + 5 m, cantilever 2 m): by the
// three-moment equation M₂ = −26.25, M₃ = −20 kNm; R₁ = 19.75, R₂ = 30.25 + 26.25
// = 56.5, R₃ = 23.75 + 20 = 43.75 kN (upwards, so negative); the loads 120 kN
// with their moment −(50·2.5 + 50·7.5 + 20·11) = −720 kNm about the origin; the
// span moments 19.503 at 1.975 m and 8.203 at 2.625 m. Under the tip load of
// LF 2 the largest displacement is that of the tip, node 4.
TEST(Ergebnisuebersicht, Beispiel15) {
    auto r = rechne(beispiel(15));
    ASSERT_TRUE(r->ok);
    const Ergebnisuebersicht u = schreibeErgebnisuebersicht(*r->d, r->e);
    ASSERT_EQ(u.zeilen.size(), u.ziele.size());
    const std::size_t lf1 = zeilennummer(u, "Lastfall 1: Ausbaulast");
    ASSERT_LT(lf1, u.zeilen.size());
    EXPECT_EQ(zeileMit(u, "1       Az", lf1), "  1       Az      starr                   -19.8 kN");
    EXPECT_EQ(zeileMit(u, "2       Az", lf1), "  2       Az      starr                   -56.5 kN");
    EXPECT_EQ(zeileMit(u, "3       Az", lf1), "  3       Az      starr                   -43.8 kN");
    EXPECT_EQ(zeileMit(u, "Lasten:", lf1), "  Lasten:        ΣFx = 0.0 kN, ΣFz = 120.0 kN, ΣMy = -720.0 kNm");
    EXPECT_EQ(zeileMit(u, "Gleichgewicht:", lf1),
              "  Gleichgewicht: ΣFx = 0.0 kN, ΣFz = 0.0 kN, ΣMy = 0.0 kNm (Lasten + Auflager + Bettung)");
    // the field moments at Vz = 0 with their places; both support moments alike
    const std::string my1 = zeileMit(u, "My [kNm]", lf1);
    EXPECT_EQ(my1, "        My [kNm]        19.5    1.975       -26.3    5.000");
    const std::size_t stab2 = zeilennummer(u, my1) + 2;
    EXPECT_EQ(zeileMit(u, "My [kNm]", stab2), "        My [kNm]        8.20    2.625       -26.3    0.000");
    EXPECT_EQ(zeileMit(u, "1     N [kN]", lf1), "  1     N [kN]           0.0  konstant");

    // the line of the span moment of bar 1 points at it
    const Uebersichtsziel& z = u.ziele[zeilennummer(u, my1)];
    EXPECT_TRUE(z.gesetzt);
    EXPECT_EQ(z.ls, Lastsituation::lf(1));
    EXPECT_EQ(z.stab, 1);
    EXPECT_EQ(z.groesse, Zg::My);
    EXPECT_NEAR(z.x, 5.0, 1e-9); // the larger of the two in magnitude: the support moment

    // the tip of the cantilever is the node of the largest displacement in LF 2
    const std::size_t lf2 = zeilennummer(u, "Lastfall 2: Einzellast");
    const std::string v = zeileMit(u, "größte Verschiebung", lf2);
    const double w4 = r->zustand(Lastsituation::lf(2), Zg::W, 3, 12) * 1000.0;
    EXPECT_EQ(v, "größte Verschiebung " + ingenieurzahl(w4) +
                     " mm, Knoten 4 (global u = 0.0 mm, w = " + ingenieurzahl(w4) + " mm)");
    const Uebersichtsziel& zv = u.ziele[zeilennummer(u, v)];
    EXPECT_EQ(zv.knoten, 4);
    EXPECT_EQ(zv.stab, 3);
}

// A pinned strut under P = 840 kN (ε = l·√(P/EI) = 2) and an end moment
// M₀ = 10 kNm: first order the moment grows linearly to M₀ at the end, second
// order M₀·sin(kx)/sin(ε) is largest, M₀/sin 2 = 11.0 kNm, at x = πl/(2ε) =
// 7.854 m. The critical factor of the pinned strut is π²EI/l² / P = π²/ε² = 2.467,
// the amplification 1/(1 − 1/λcr) = 1.682.
TEST(Ergebnisuebersicht, DruckstabErsteUndZweiteOrdnung) {
    const std::string text =
        "SYST:\nDruckstab 2 1 1 1 2 0 2 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 10.0 0.0\n"
        "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
        "STAB:\n1 1 2 1\nLAFA:\n1 Moment\n2 Normalkraft\nKLAS:\n1 2 3 1 10.0\n2 2 1 2 -840.0\n"
        "RBED:\n1 1 1\n2 1 2\n3 2 2\nEWKO:\n1 1.0 1.0\nENDE:\n";
    auto r = rechne(text);
    ASSERT_TRUE(r->ok) << r->p.text();
    const Ergebnisuebersicht u = schreibeErgebnisuebersicht(*r->d, r->e, Lastsituation::ekII(1));
    ASSERT_FALSE(u.zeilen.empty());
    EXPECT_EQ(u.zeilen[0], "Einwirkungskombination 1 (Theorie I. und II. Ordnung)");
    const double lcr = std::numbers::pi * std::numbers::pi / 4.0;
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", lcr);
    EXPECT_EQ(zeileMit(u, "kritischer Lastfaktor"), std::string("kritischer Lastfaktor λcr (exakt): ") + b);
    std::snprintf(b, sizeof b, "%.3f", 1.0 / (1.0 - 1.0 / lcr));
    EXPECT_EQ(zeileMit(u, "Vergrößerungsfaktor"), std::string("Vergrößerungsfaktor 1 / (1 − 1/λcr) = ") + b);
    EXPECT_EQ(zeileMit(u, "1     N [kN]"),
              "  1     N [kN]             -840.0   konst.      -840.0   konst.    1.00");
    // the moment sign follows the node moment; the larger extreme is M₀ resp. M₀/sin ε
    const double mEnde = r->zustand(Lastsituation::ek(1), Zg::My, 1, 12);
    const std::string zeile = zeileMit(u, mEnde > 0.0 ? "My [kNm]  max" : "min", 0);
    std::snprintf(b, sizeof b, "%.2f", 1.0 / std::sin(2.0));
    const std::string m1 = ingenieurzahl(mEnde), m2 = ingenieurzahl(mEnde / std::sin(2.0));
    EXPECT_NE(zeile.find(m1 + "   10.000"), std::string::npos) << zeile;
    EXPECT_NE(zeile.find(m2 + "    7.854    " + b), std::string::npos) << zeile;
    EXPECT_NE(zeileMit(u, "größtes |My|").find("(Faktor " + std::string(b) + ")"), std::string::npos);
}

// No example writes a residue: no "-0.0", no E-notation, every line has a target
// list entry, and each bar row points at its bar.
TEST(Ergebnisuebersicht, BeispieleOhneReste) {
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE("Beispiel " + std::to_string(n));
        auto r = rechne(beispiel(n));
        ASSERT_TRUE(r->ok);
        const Ergebnisuebersicht u = schreibeErgebnisuebersicht(*r->d, r->e);
        ASSERT_EQ(u.zeilen.size(), u.ziele.size());
        const std::string t = u.text();
        EXPECT_EQ(t.find("-0.0 "), std::string::npos);
        EXPECT_EQ(t.find("-0.00 "), std::string::npos);
        EXPECT_EQ(t.find("-0.000 "), std::string::npos);
        EXPECT_EQ(t.find("E+"), std::string::npos);
        EXPECT_EQ(t.find("E-"), std::string::npos);
        EXPECT_EQ(t.find(" nan"), std::string::npos);
        EXPECT_EQ(t.find(" inf"), std::string::npos);
        for (std::size_t i = 0; i < u.zeilen.size(); ++i) {
            const std::string& z = u.zeilen[i];
            if (z.size() > 8 && z.compare(0, 2, "  ") == 0 &&
                std::isdigit(static_cast<unsigned char>(z[2])) &&
                (z.find("[kN]") != std::string::npos || z.find("[kNm]") != std::string::npos)) {
                EXPECT_EQ(u.ziele[i].stab, std::stoi(z.substr(2))) << z;
            }
        }
    }
}
