// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/System.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "input/Datensatz.h"

namespace fravo {

// Negative counts are clamped to 0 because an Eigen matrix cannot have a negative size; tm stays
// empty until erzeugeTransformationsmatrix runs.
System::System(const Systemdaten& daten) : Systemdaten(daten) {
    const int n = std::max(anzFreiheitsgrade(), 0);
    const int nLV = std::max(anzLastvekt, 0);
    sm = smt = ksmt = Eigen::MatrixXd::Zero(n, n);
    vv = lv = lvt = klvt = art = Eigen::MatrixXd::Zero(n, nLV);
    if (anzEinwKomb > 0) {
        // Replaces the value copied from daten, in this object only; a Stabergebnis sized from it
        // gets 11 rows in hev.
        maxIte = 10;
        aartI = aartII = Eigen::MatrixXd::Zero(n, anzEinwKomb);
        aksmtII.assign(static_cast<std::size_t>(anzEinwKomb), Eigen::SparseMatrix<double>(n, n));
        knickergebnisse.assign(static_cast<std::size_t>(anzEinwKomb), Knickergebnis{});
    }
}

const Knickergebnis& System::knickergebnis(int iEK) const {
    static const Knickergebnis leer;
    // The static record keeps the returned reference valid for an index out of range.
    if (iEK < 0 || iEK >= static_cast<int>(knickergebnisse.size())) return leer;
    return knickergebnisse[static_cast<std::size_t>(iEK)];
}

// Node axes are turned by the node inclination: u = c·u_t + s·w_t, w = −s·u_t + c·w_t.
void System::erzeugeTransformationsmatrix(const Datensatz& d) {
    const int n = anzFreiheitsgrade();
    bGeneigteKnoten = false;
    tm = Eigen::MatrixXd::Identity(n, n);
    for (int i = 1; i <= anzKnoten; ++i) {
        const double phi = d.k[static_cast<std::size_t>(i)].phi;
        // φ is in degrees; a smaller inclination leaves the node's identity block.
        if (std::abs(phi) <= 0.0001) continue;
        const double b = phi * std::numbers::pi / 180.0;
        const double c = std::cos(b), s = std::sin(b);
        // Node 2 starts at row 3; with φ = 90 its block gives u = w_t and w = −u_t, while row 5,
        // the rotation, stays unchanged.
        const int r = 3 * (i - 1);
        tm(r, r) = c;
        tm(r + 1, r + 1) = c;
        tm(r, r + 1) = s;
        tm(r + 1, r) = -s;
        bGeneigteKnoten = true;
    }
}

} // namespace fravo
