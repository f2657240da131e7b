// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Stabergebnis.h"
#include "input/Lastsituation.h"

#include "input/Systemdaten.h"

namespace fravo {

namespace {
int zgSpalten(const Systemdaten& sy) {
    return anzLastsituationen(sy);
}
} // namespace

// With nzg = 12 and 5 load columns this gives 13·5·14 = 910 doubles; the factors must match the
// shape of zg below, or neighbouring bars would overlap in the block.
std::size_t Stabergebnis::zgGroesse(const Systemdaten& sy, int nzg) {
    return static_cast<std::size_t>(nzg + 1) * static_cast<std::size_t>(zgSpalten(sy)) * 14;
}

Stabergebnis::Stabergebnis(const Systemdaten& sy, int nzg, std::shared_ptr<double[]> block,
                           std::size_t versatz)
    : zg(nzg + 1, zgSpalten(sy), 14, std::move(block), versatz) {
    const int nLV = sy.anzLastvekt;
    // sev gets no size here and stays empty until it is assigned.
    vv = Eigen::MatrixXd::Zero(6, nLV);
    vvglob = Eigen::MatrixXd::Zero(6, nLV);
    if (sy.anzEinwKomb > 0) hev = Eigen::MatrixXd::Zero(sy.maxIte + 1, sy.anzEinwKomb);
}

} // namespace fravo
