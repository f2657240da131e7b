// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The largest first-order data set the reader admits: 99 nodes, 99 bars (hinges
// and bedding on some, inclined bars and nodes), 99 load cases with member and
// nodal loads of every kind, 20 load combinations and 99 influence lines.
//
// A slightly arched continuous beam of 98 bars of 1 m over 99 nodes, supported
// at every fifth node, with a tie (bar 99) from the first to the last node.
// Bars of 0.99 m, so that the bedded ones raise no length warning.

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

namespace fravo::bench {

inline std::string grossdatensatz() {
    std::ostringstream t;
    const int nKn = 99, nSt = 99, nLF = 99, nLK = 20, nEL = 99;
    const int nSl = 2 * nLF, nKl = nLF;
    int nRb = 2; // node 1: u and w
    for (int i = 5; i <= nKn; i += 5)
        ++nRb;
    ++nRb; // node 99: w
    t << "Benchmark: groesster Datensatz nach Theorie I. Ordnung\n";
    t << "SYST:\nGrossdatensatz " << nKn << " 1 2 " << nSt << " " << nLF << " " << nSl << " " << nKl << " 0 "
      << nRb << " 0 " << nLK << " " << nEL << " 0\n";

    t << "KNOT:\n";
    for (int i = 1; i <= nKn; ++i) {
        const double x = 0.99 * (i - 1); // bars just under 1 m, as recommended for bedding
        const double z = -0.5 * std::sin(std::numbers::pi * x / (nKn - 1));
        t << i << " " << x << " " << z;
        if (i % 25 == 0) t << " 10.0"; // some inclined nodes (supported along their own axes)
        t << "\n";
    }
    t << "MATE:\n1 STAHL1 21000 23.5 1.2e-05 78.5\n";
    t << "QUER:\n1 1 53.8 8356 30\n2 1 12.6 0.0 4\n";

    t << "STAB:\n";
    for (int i = 1; i < nSt; ++i) {
        t << i << " " << i << " " << i + 1 << " 1";
        if (i % 10 == 5)
            t << " 001000"; // a moment hinge at the start
        else if (i % 7 == 3)
            t << " 000000 500.0 2000.0 100.0"; // bedded
        else if (i % 11 == 6)
            t << " 000000 0.0 0.0 300.0"; // rotational bedding only
        t << "\n";
    }
    t << nSt << " 1 " << nKn << " 2\n"; // the tie (no bending stiffness)

    t << "LAFA:\n";
    for (int i = 1; i <= nLF; ++i)
        t << i << " LF" << i << (i % 3 == 0 ? " 1.5" : "") << "\n";

    t << "SLAS:\n";
    const char* arten[] = {"q", "n", "x", "z", "X", "Z", "m", "T", "t"};
    int nr = 0;
    for (int lf = 1; lf <= nLF; ++lf)
        for (int k = 0; k < 2; ++k) {
            const int stab = 1 + (lf * 7 + k * 31) % (nSt - 1);
            const char* art = arten[(lf + k) % 9];
            t << ++nr << " " << stab << " " << art << " " << lf << " " << 2.0 + lf % 5;
            if (art[0] != 'T' && art[0] != 't') t << " " << 1.0 + k;
            t << "\n";
        }

    t << "KLAS:\n";
    for (int lf = 1; lf <= nLF; ++lf)
        t << lf << " " << 1 + (lf * 13) % nKn << " " << 1 + lf % 3 << " " << lf << " 10.0\n";

    t << "RBED:\n";
    nr = 0;
    t << "1 1 1\n2 1 2\n";
    nr = 2;
    for (int i = 5; i <= nKn; i += 5)
        t << ++nr << " " << i << " 2" << (i % 10 == 0 ? " 50000.0" : "") << "\n";
    t << ++nr << " " << nKn << " 2\n";

    t << "LAKO:\n";
    for (int k = 1; k <= nLK; ++k) {
        t << k;
        for (int lf = 1; lf <= nLF; ++lf)
            t << " " << ((lf + k) % 4 == 0 ? 1.5 : (lf % 2 ? 1.35 : 0.0));
        t << "\n";
    }

    t << "EFLI:\n";
    for (int i = 1; i < nEL; ++i)
        t << i << " " << i << " 000001\n";
    t << nEL << " " << nSt << " 010000\n";
    t << "ENDE:\n";
    return t.str();
}

// The largest second-order data set: 99 nodes, 99 bars, 99 action combinations.
// A single-storey sway frame of 49 columns (4 m, pinned bases, the first one
// fixed) under a continuous girder of 48 bays of 5 m, with moment hinges in some
// bays, bedding on some girders, a slender diagonal (no bending stiffness) in
// the last bay and a flagpole on the last column. Sway imperfections on every
// column (LF3), bows on every fifth column (LF5, so those columns carry records
// in two load cases). Every tenth combination has only the end moment of the
// flagpole (tiny axial forces: the scan runs to λ = 99), every tenth from the
// fifth has no load at all (G = 0: no buckling factor); the others combine
// roof, wind and both imperfections.
inline std::string grossdatensatzII() {
    std::ostringstream t;
    const int nSp = 49;                  // columns
    const int nKn = 2 * nSp + 1;         // 99
    const int nSt = nSp + (nSp - 1) + 2; // 99
    const int nLF = 5, nEK = 99;
    int nImp = nSp;
    for (int i = 1; i <= nSp; i += 5)
        ++nImp;
    const int nSl = (nSp - 1) + 2;
    const int nKl = nSp + 1;
    const int nRb = 2 * nSp + 1;
    t << "Benchmark: groesster Datensatz nach Theorie II. Ordnung\n";
    t << "SYST:\nGrossdatensatzII " << nKn << " 2 3 " << nSt << " " << nLF << " " << nSl << " " << nKl << " "
      << nImp << " " << nRb << " 0 0 0 " << nEK << "\n";

    t << "KNOT:\n";
    for (int i = 1; i <= nSp; ++i)
        t << i << " " << 5.0 * (i - 1) << " 0.0\n";
    for (int i = 1; i <= nSp; ++i)
        t << nSp + i << " " << 5.0 * (i - 1) << " -4.0\n";
    t << nKn << " " << 5.0 * (nSp - 1) << " -7.0\n";

    // the diagonal carries no transverse load: its material has no self weight
    t << "MATE:\n1 STAHL1 21000 23.5 1.2e-05 78.5\n2 STAHL1 21000 23.5 1.2e-05 0.0\n";
    t << "QUER:\n1 1 78.1 5700 20\n2 1 84.5 23130 40\n3 2 2.0 0.0 2\n";

    t << "STAB:\n";
    int nr = 0;
    for (int i = 1; i <= nSp; ++i)
        t << ++nr << " " << i << " " << nSp + i << " 1\n"; // columns, foot to head
    for (int i = 1; i < nSp; ++i) {
        t << ++nr << " " << nSp + i << " " << nSp + i + 1 << " 2";
        if (i % 10 == 5)
            t << " 000001"; // a moment hinge at the end
        else if (i % 9 == 4)
            t << " 000000 0.0 500.0 0.0"; // bedded girder
        else if (i % 13 == 7)
            t << " 000000 0.0 0.0 200.0"; // rotational bedding
        t << "\n";
    }
    t << ++nr << " " << nSp - 1 << " " << 2 * nSp << " 3\n"; // diagonal of the last bay
    t << ++nr << " " << 2 * nSp << " " << nKn << " 1\n";     // flagpole

    t << "LAFA:\n1 Dach\n2 Wind\n3 Schiefstellung\n4 Moment\n5 Vorkruemmung\n";

    t << "SLAS:\n";
    nr = 0;
    for (int i = 1; i < nSp; ++i)
        t << ++nr << " " << nSp + i << " q 1 " << 20.0 + i % 4 * 5.0 << "\n";
    t << ++nr << " " << nSt << " z 1 1.0 2.0\n";
    t << ++nr << " " << nSp + 3 << " T 1 20.0\n";

    t << "KLAS:\n";
    nr = 0;
    for (int i = 1; i <= nSp; ++i)
        t << ++nr << " " << nSp + i << " 1 2 " << (i == 1 ? 5.0 : 1.5) << "\n";
    t << ++nr << " " << nKn << " 3 4 2.0\n";

    t << "IMPF:\n";
    nr = 0;
    for (int i = 1; i <= nSp; ++i)
        t << ++nr << " " << i << " 3 200 0 0.0 -150\n";
    for (int i = 1; i <= nSp; i += 5)
        t << ++nr << " " << i << " 5 0 300 0.0\n";

    t << "RBED:\n";
    nr = 0;
    for (int i = 1; i <= nSp; ++i) {
        t << ++nr << " " << i << " 1\n";
        t << ++nr << " " << i << " 2\n";
    }
    t << ++nr << " 1 3\n";

    t << "EWKO:\n";
    for (int k = 1; k <= nEK; ++k) {
        t << k;
        if (k % 10 == 0)
            t << " 0.0 0.0 0.0 1.0 0.0";
        else if (k % 10 == 5)
            t << " 0.0 0.0 0.0 0.0 0.0";
        else
            t << " " << 1.0 + 0.05 * (k % 7) << " " << (k % 2 ? 1.5 : -0.9) << " 1.0 0.0 "
              << (k % 3 ? 1.0 : 0.0);
        t << "\n";
    }
    t << "ENDE:\n";
    return t.str();
}

// A multi-storey frame of 99 bars and 60 nodes by second-order theory with
// the exact critical factor of every action combination: four columns (HEB 300,
// 3.5 m, clamped outer and pinned inner bases) over fourteen storeys, three
// bays of 6 m (IPE 400, the middle bay hinged at both ends on every other
// storey) and a tie (no bending stiffness) across the lowest left bay. Roof and
// floor loads on every beam, wind at the left nodes, sway imperfections on
// every column and bows on the lowest storey; 20 combinations of them. No
// bedding: the frame of a design office.
inline std::string rahmenII() {
    std::ostringstream t;
    const int nSp = 4, nGe = 14, nFe = nSp - 1;
    const int nKn = nSp * (nGe + 1);           // 60
    const int nSt = nSp * nGe + nFe * nGe + 1; // 99
    const int nLF = 4, nEK = 20;
    const int nSl = nFe * nGe, nKl = nGe, nImp = nSp * nGe + nSp;
    const int nRb = 2 * nSp + 2;
    auto knoten = [&](int geschoss, int achse) { return nSp * geschoss + achse + 1; };
    t << "Benchmark: Stockwerkrahmen nach Theorie II. Ordnung mit Knicklasten\n";
    t << "SYST:\nRahmenII " << nKn << " 2 3 " << nSt << " " << nLF << " " << nSl << " " << nKl << " " << nImp
      << " " << nRb << " 0 0 0 " << nEK << "\n";
    t << "KNOT:\n";
    for (int g = 0; g <= nGe; ++g)
        for (int a = 0; a < nSp; ++a)
            t << knoten(g, a) << " " << 6.0 * a << " " << -3.5 * g << "\n";
    t << "MATE:\n1 STAHL1 21000 23.5 1.2e-05 78.5\n2 STAHL1 21000 23.5 1.2e-05 0.0\n";
    t << "QUER:\n1 1 149.0 25170 30\n2 1 84.5 23130 40\n3 2 10.0 0.0 2\n";
    t << "STAB:\n";
    int nr = 0;
    for (int g = 0; g < nGe; ++g)
        for (int a = 0; a < nSp; ++a)
            t << ++nr << " " << knoten(g, a) << " " << knoten(g + 1, a) << " 1\n";
    for (int g = 1; g <= nGe; ++g)
        for (int a = 0; a < nFe; ++a) {
            t << ++nr << " " << knoten(g, a) << " " << knoten(g, a + 1) << " 2";
            if (a == 1 && g % 2 == 0) t << " 001001";
            t << "\n";
        }
    t << ++nr << " " << knoten(0, 0) << " " << knoten(1, 1) << " 3\n";
    t << "LAFA:\n1 Decken\n2 Wind\n3 Schiefstellung\n4 Vorkruemmung\n";
    t << "SLAS:\n";
    nr = 0;
    for (int g = 1; g <= nGe; ++g)
        for (int a = 0; a < nFe; ++a)
            t << ++nr << " " << nSp * nGe + (g - 1) * nFe + a + 1 << " q 1 " << (g == nGe ? 20.0 : 30.0)
              << "\n";
    t << "KLAS:\n";
    for (int g = 1; g <= nGe; ++g)
        t << g << " " << knoten(g, 0) << " 1 2 " << (g == nGe ? 5.0 : 10.0) << "\n";
    t << "IMPF:\n";
    nr = 0;
    for (int g = 0; g < nGe; ++g)
        for (int a = 0; a < nSp; ++a)
            t << ++nr << " " << g * nSp + a + 1 << " 3 200 0 0.0 "
              << -100.0 * (nGe - g) * (a == 0 || a == 3 ? 1 : 2) << "\n";
    for (int a = 0; a < nSp; ++a)
        t << ++nr << " " << a + 1 << " 4 0 300 0.0 " << (a == 0 || a == 3 ? -1400.0 : -2800.0) << "\n";
    t << "RBED:\n";
    nr = 0;
    for (int a = 0; a < nSp; ++a) {
        t << ++nr << " " << knoten(0, a) << " 1\n";
        t << ++nr << " " << knoten(0, a) << " 2\n";
    }
    t << ++nr << " " << knoten(0, 0) << " 3\n";
    t << ++nr << " " << knoten(0, nSp - 1) << " 3\n";
    t << "EWKO:\n";
    for (int k = 1; k <= nEK; ++k)
        t << k << " " << 1.0 + 0.05 * (k % 8) << " " << (k % 2 ? 1.5 : -0.9) * (k % 5 ? 1.0 : 0.0) << " 1.0 "
          << (k % 3 ? 1.0 : 0.0) << "\n";
    t << "ENDE:\n";
    return t.str();
}

} // namespace fravo::bench
