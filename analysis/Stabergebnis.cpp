#include "analysis/Stabergebnis.h"

#include "input/Systemdaten.h"

namespace fravo {

Stabergebnis::Stabergebnis(const Systemdaten& sy, int nzg) {
    const int nLV = sy.anzLastvekt;
    vv = Eigen::MatrixXd::Zero(6, nLV);
    vvglob = Eigen::MatrixXd::Zero(6, nLV);
    zg = Feld3D(nzg + 1, nLV + 2 * sy.anzEinwKomb, 14);
    if (sy.anzEinwKomb > 0) hev = Eigen::MatrixXd::Zero(sy.maxIte + 1, sy.anzEinwKomb);
}

} // namespace fravo
