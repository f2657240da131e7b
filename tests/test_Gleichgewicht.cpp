// SPDX-License-Identifier: GPL-3.0-or-later
// Equilibrium of the whole structure after the first-order solution: the load
// sums against hand calculations, the vanishing sums of loads, reactions and
// bedding forces, and the lines in the protocol.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/Gleichgewicht.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// A cantilever from (0, 0) to (3, −4): l = 5, local x = (0.6, −0.8), local z
// = (0.8, 0.6). Every load case holds one kind of load; linear loads run from
// 2 to 4 kN/m: resultant P = 15 kN, first moment about the start
// S = (2 + 2·4)·25/6 = 250/6 kNm. The end node is inclined by 30°.
const std::string kKragarm = R"(Kragarm
SYST:
Kragarm 2 1 1 1 11 10 2 1 3 0 0 0 1
KNOT:
1 0.0 0.0
2 3.0 -4.0 30.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 100.0
QUER:
1 1 100.0 5000 20
STAB:
1 1 2 1
LAFA:
1 Eigengewicht
2 n
3 q
4 x
5 z 2.0
6 X
7 Z
8 m
9 Temperatur
10 Knotenlast
11 Imperfektion
SLAS:
1 1 n 2 2.0 4.0
2 1 q 3 2.0 4.0
3 1 x 4 2.0 4.0
4 1 z 5 2.0 4.0
5 1 X 6 2.0 4.0
6 1 Z 7 2.0 4.0
7 1 m 8 2.0 4.0
8 1 T 9 20.0
9 1 t 9 10.0
10 1 n 1 0.0 0.0
KLAS:
1 2 1 10 10.0
2 2 3 10 7.0
IMPF:
1 1 11 -200 300 0.0 -100.0
RBED:
1 1 1
2 1 2
3 1 3
EWKO:
1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0
ENDE:
)";

// A frame with every kind of action: self weight, all member-load kinds,
// temperature, nodal loads (one at an inclined node), an imperfection, a
// prescribed settlement, an inclined roller with a spring along its free
// direction, a spring at a free end, and two bedded bars — one with a moment
// hinge at its start, one with axial, transverse and rotational bedding.
const std::string kRahmen = R"(Rahmen
SYST:
Rahmen 6 1 1 5 3 14 5 1 6 1 1 0 1
KNOT:
1 0.0 0.0
2 0.0 -4.0
3 6.0 -5.0
4 6.0 0.0 30.0
5 7.0 -5.0
6 8.0 -5.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 78.5
QUER:
1 1 53.8 5740 24
STAB:
1 1 2 1
2 2 3 1
3 4 3 1
4 3 5 1 001000 2000 20000 0
5 5 6 1 000000 1000 20000 300
LAFA:
1 Staendig
2 Imperfektion
3 Zwang 1.2
SLAS:
1 2 n 1 2.0 3.0
2 2 q 1 4.0 6.0
3 1 x 1 1.5 0.5
4 2 z 1 3.0
5 2 X 1 2.0
6 2 Z 1 5.0 1.0
7 3 m 1 2.0 -1.0
8 1 T 1 20.0
9 2 t 1 10.0
10 4 q 1 8.0
11 5 z 1 6.0 2.0
12 3 X 3 -2.0
13 5 T 3 15.0
14 4 t 3 -5.0
KLAS:
1 4 1 1 10.0
2 4 2 1 -5.0
3 2 3 1 12.0
4 6 2 3 20.0
5 5 1 3 -4.0
IMPF:
1 1 2 -200 300 0.0 -150.0
RBED:
1 1 1
2 1 2
3 1 3
4 4 2
5 4 1 5000.0
6 6 2 2000.0
VBED:
1 1 2 3 0.01
LAKO:
1 1.35 0.0 1.5
EWKO:
1 1.35 1.0 1.5
ENDE:
)";

// The sums vanish relative to the forces and moments that entered them. A load
// without resultant (temperature, a line moment) leaves only rounding residue
// on both sides; the loads here are of the order of 1 to 100 kN, so a scale
// below 1 counts as 1.
void erwarteNull(const Gleichgewicht& g, const std::string& was) {
    const Kraftsumme s = g.summe();
    const double kraft = std::max(g.kraftskala, 1.0), moment = std::max(g.momentskala, 1.0);
    EXPECT_LE(std::abs(s.fx), 1e-9 * kraft) << was << " ΣFx = " << s.fx;
    EXPECT_LE(std::abs(s.fz), 1e-9 * kraft) << was << " ΣFz = " << s.fz;
    EXPECT_LE(std::abs(s.my), 1e-9 * moment) << was << " ΣMy = " << s.my;
}

} // namespace

TEST(Gleichgewicht, LastsummenJederLastartVonHand) {
    auto r = rechne(kKragarm);
    ASSERT_TRUE(r->ok);
    const auto g = berechneGleichgewicht(*r->d, r->e);
    ASSERT_EQ(g.size(), 11u);
    const double S = 250.0 / 6.0;
    const double c30 = std::sqrt(3.0) / 2.0;
    struct Fall {
        const char* was;
        double fx, fz, my;
    };
    // My = z·Fx − x·Fz + couples; a line load along direction (dx, dz) has the
    // moment S·(−0.8·dx − 0.6·dz) about the start node at the origin.
    const Fall faelle[] = {
        {"Eigengewicht 1 kN/m, Schwerpunkt (1.5, -2)", 0.0, 5.0, -7.5},
        {"n längs (0.6, -0.8)", 9.0, -12.0, 0.0},
        {"q quer (0.8, 0.6)", 12.0, 9.0, -S},
        {"x global", 15.0, 0.0, -0.8 * S},
        {"z global, Lastfallfaktor 2", 0.0, 30.0, -2.0 * 0.6 * S},
        {"X je Höhe: 0.8 je Stablänge", 12.0, 0.0, -0.64 * S},
        {"Z je Grundriss: 0.6 je Stablänge", 0.0, 9.0, -0.36 * S},
        {"m Streckenmoment", 0.0, 0.0, 15.0},
        {"Temperatur", 0.0, 0.0, 0.0},
        // Fx = 10 along the node axis turned by 30°: (10 cos 30°, −10 sin 30°) at
        // (3, −4), and the nodal moment 7
        {"Knotenlast am geneigten Knoten", 10.0 * c30, -5.0, -4.0 * 10.0 * c30 - 3.0 * (-5.0) + 7.0},
        // the bow loads balance each other; the sway gives the couple of the end
        // forces ∓h/ψ across the bar: −l·h/ψ = −5·(−100)/(−200)
        {"Imperfektion", 0.0, 0.0, -2.5},
    };
    for (std::size_t k = 0; k < g.size(); ++k) {
        const Fall& f = faelle[k];
        EXPECT_NEAR(g[k].lasten.fx, f.fx, 1e-12 * 50.0) << f.was;
        EXPECT_NEAR(g[k].lasten.fz, f.fz, 1e-12 * 50.0) << f.was;
        EXPECT_NEAR(g[k].lasten.my, f.my, 1e-12 * 200.0) << f.was;
        // a cantilever takes everything at its clamped end
        EXPECT_NEAR(g[k].reaktionen.fx, -f.fx, 1e-9 * 50.0) << f.was;
        EXPECT_NEAR(g[k].reaktionen.fz, -f.fz, 1e-9 * 50.0) << f.was;
        erwarteNull(g[k], f.was);
    }
}

TEST(Gleichgewicht, RahmenMitAllenEinwirkungenIstImGleichgewicht) {
    auto r = rechne(kRahmen);
    ASSERT_TRUE(r->ok);
    const auto g = berechneGleichgewicht(*r->d, r->e);
    ASSERT_EQ(g.size(), 4u); // LF1 … LF3, LK1
    for (std::size_t c = 0; c < g.size(); ++c) {
        erwarteNull(g[c], "Spalte " + std::to_string(c));
        EXPECT_GT(g[c].kraftskala, 1.0);
    }
    // the bedding takes part of the load of LF1 and LF3, and the rotational
    // bedding its couple; without it the sums would be far from zero
    EXPECT_GT(std::abs(g[0].bettung.fz), 1.0);
    EXPECT_GT(std::abs(g[2].bettung.fz), 1.0);
    // a settlement alone is no load: LF3 without its loads would balance with
    // zero; the combination carries 1.35·LF1 + 1.5·LF3 (imperfection excluded)
    EXPECT_NEAR(g[3].lasten.fz, 1.35 * g[0].lasten.fz + 1.5 * g[2].lasten.fz, 1e-9);
    EXPECT_NEAR(g[3].lasten.my, 1.35 * g[0].lasten.my + 1.5 * g[2].lasten.my, 1e-9);

    // The protocol: the block right after the first-order reactions, one line
    // per load case and load combination.
    const std::string& t = r->p.text();
    const auto reaktionen = t.find("  zugeh. Auflagerreaktionen:");
    const auto block = t.find("\n  Gleichgewichtskontrolle (Theorie I. Ordnung", reaktionen);
    const auto stabliste = t.find("Ausgabe sämtlicher Elementmatrizen nach der Systemberechnung:");
    ASSERT_NE(reaktionen, std::string::npos);
    ASSERT_NE(block, std::string::npos);
    EXPECT_LT(block, stabliste);
    std::size_t pos = block;
    for (const char* spalte : {"LF1", "LF2", "LF3", "LK1"}) {
        const std::string anfang = "\n  " + std::string(spalte) + std::string(5 - std::strlen(spalte), ' ') +
                                   " Gleichgewichtskontrolle: ΣFx =";
        pos = t.find(anfang, pos);
        ASSERT_LT(pos, stabliste) << spalte;
        const auto ende = t.find('\n', pos + 1);
        const std::string zeile = t.substr(pos + 1, ende - pos - 1);
        EXPECT_NE(zeile.find(", ΣFz ="), std::string::npos) << zeile;
        EXPECT_NE(zeile.find(", ΣMy(0) ="), std::string::npos) << zeile;
        const std::string schluss = " (Lasten + Auflagerreaktionen + Bettungskräfte)";
        EXPECT_EQ(zeile.substr(zeile.size() - schluss.size()), schluss);
    }
    // only once: the action combination gets no such line
    EXPECT_EQ(t.find("Gleichgewichtskontrolle (", block + 10), std::string::npos);
}

// The check compares the loads of the data set with the reactions of the
// solution: reactions of another load position do not balance them. Moving the
// 20 kN of the uniform load of bar 1 (0 … 4 m) onto bar 2 (4 … 8 m) shifts it by
// 4 m: the moment sum is −4·20 = −80 kNm, the force sums stay zero.
TEST(Gleichgewicht, EineVerschobeneLastFaelltAuf) {
    auto r = rechne(kZweifeldtraeger);
    ASSERT_TRUE(r->ok);
    AufzeichnendeMeldungen m;
    const auto verschoben = pruefeEingabedaten(ersetze(kZweifeldtraeger, "1 1 q 2 5.0", "1 2 q 2 5.0"), m);
    const auto g = berechneGleichgewicht(*verschoben, r->e);
    const Kraftsumme s = g[1].summe();
    EXPECT_NEAR(s.fx, 0.0, 1e-9);
    EXPECT_NEAR(s.fz, 0.0, 1e-9);
    EXPECT_NEAR(s.my, -80.0, 1e-9);
}
