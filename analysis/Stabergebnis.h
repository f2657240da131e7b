// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results of one bar of a calculation, apart from its input record and from
// the working matrices of the run: the distributions, the first-order end
// quantities, the axial forces of the second-order passes and the buckling-mode
// shapes. The result of a calculation holds one per bar (Ergebnis::stabergebnis).

#include <Eigen/Dense>
#include <cstddef>
#include <memory>
#include <vector>

#include "analysis/Feld3D.h"

namespace fravo {

struct Systemdaten;

struct Stabergebnis {
    // Distributions: point 0 … 12 × load column (LF, LK, EL, EK-I, EK-II) ×
    // quantity (Zg); read through Ergebnis::zustand.
    Feld3D zg;
    // 6 × load columns: end displacements (local, global; m, rad) and end forces
    // acting on the bar (local; kN, kNm) after the first-order solution
    Eigen::MatrixXd vv, vvglob, sev;
    // (passes + 1) × action combinations: the bar's mean axial force H (kN,
    // tension positive; the mean of both ends) of every second-order pass. Row
    // ite is the force pass ite hands on to the next one: its own result, or,
    // from pass maxIte − 1 on in an iteration that has not settled yet, the
    // extrapolated force. A pass that ends the iteration by settling or
    // diverging hands on its own result. (The force the last pass was formed
    // with is Knickergebnis::h.) Written once, when the iteration of the
    // combination has ended; the rows after its last pass are 0.
    Eigen::MatrixXd hev;
    // buckling mode of every action combination along the bar (local axes):
    // columns x (m), u, w (m), φ (rad) at the 13 points; zeros when no mode was
    // found
    std::vector<Eigen::Matrix<double, 13, 4>> knickverlauf;

    Stabergebnis() = default;
    // Sized for the counts of the data set, nzg + 1 points; the state array
    // takes zgGroesse(sy, nzg) entries of block from versatz on, which must
    // be zero (the bars of a result share one block).
    Stabergebnis(const Systemdaten& sy, int nzg, std::shared_ptr<double[]> block, std::size_t versatz);
    static std::size_t zgGroesse(const Systemdaten& sy, int nzg);
};

} // namespace fravo
