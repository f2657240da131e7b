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

} // namespace fravo::bench
