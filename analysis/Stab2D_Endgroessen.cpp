// SPDX-License-Identifier: GPL-3.0-or-later
// End displacements and end forces of a bar after the first-order solution.

#include "analysis/Stab2D.h"
#include "analysis/Stabergebnis.h"
#include "analysis/System.h"
#include "input/Lastsituation.h"

namespace fravo {

void Stab2D::bestimmeStabendschnittgroessen(const System& sy, Stabergebnis& r) {
    const int nLV = anzLastvekt;
    r.vvglob.resize(6, nLV);
    for (int k = 0; k < 6; ++k)
        r.vvglob.row(k) = sy.vv.row(position[static_cast<std::size_t>(k)]);
    r.vv = tm * r.vvglob;
    // An influence line is the response to a unit jump imposed at one end DOF of
    // this bar: the bar end itself lags the node by that jump, and the imposed
    // fixed-end forces have done their work in the solution.
    const int m0 = spalte(sy, Lastsituation::el(1)); // the column of the first influence line
    for (int i = 0; i < anzELinien; ++i) {
        r.vv.col(m0 + i) -= einflusslinie.col(i).cast<double>();
        lv.col(m0 + i).setZero();
    }
    r.sev = sm * r.vv + lv;
}

} // namespace fravo
