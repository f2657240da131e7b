/*
 * Builds a bar from its input data and sizes its result arrays.
 */
#include "analysis/Stab2D.h"

namespace fravo {

Stab2D::Stab2D(const Stabdaten& daten, const Systemdaten& sy) : Stabdaten(daten) {
    const int nLV = anzLastvekt;
    vv = Eigen::MatrixXd::Zero(6, nLV);
    vvglob = Eigen::MatrixXd::Zero(6, nLV);
    // Two columns per action combination: all first-order states, then all second-order ones.
    zg = Feld3D(nzg + 1, nLV + 2 * anzEinwKomb, 14);
    if (anzEinwKomb > 0) hev = Eigen::MatrixXd::Zero(sy.maxIte + 1, anzEinwKomb);
}

} // namespace fravo
