// End displacements and end forces of a bar after the first-order solution.

#include "analysis/Stab2D.h"
#include "analysis/System.h"

namespace fravo {

void Stab2D::bestimmeStabendschnittgroessen(const System& sy) {
    const int nLV = anzLastvekt;
    vvglob.resize(6, nLV);
    for (int k = 0; k < 6; ++k)
        vvglob.row(k) = sy.vv.row(position[static_cast<std::size_t>(k)]);
    vv = tm * vvglob;
    // An influence line is the response to a unit jump imposed at one end DOF of
    // this bar: the bar end itself lags the node by that jump, and the imposed
    // fixed-end forces have done their work in the solution.
    const int m0 = anzLastfaelle + anzLastkomb;
    for (int i = 0; i < anzELinien; ++i) {
        vv.col(m0 + i) -= einflusslinie.col(i).cast<double>();
        lv.col(m0 + i).setZero();
    }
    sev = sm * vv + lv;
}

} // namespace fravo
