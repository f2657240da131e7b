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
    // 6 × load columns: end displacements (local, global) and end forces acting
    // on the bar (local) after the first-order solution
    Eigen::MatrixXd vv, vvglob, sev;
    // (passes + 1) × action combinations: mean axial force H of every pass,
    // tension positive
    Eigen::MatrixXd hev;
    // buckling mode of every action combination along the bar (local axes):
    // columns x, u, w, φ at the 13 points; zeros when no mode was found
    std::vector<Eigen::Matrix<double, 13, 4>> knickverlauf;

    Stabergebnis() = default;
    // Sized for the counts of the data set, nzg + 1 points; the state array
    // takes zgGroesse(sy, nzg) entries of block from versatz on, which must
    // be zero (the bars of a result share one block).
    Stabergebnis(const Systemdaten& sy, int nzg, std::shared_ptr<double[]> block, std::size_t versatz);
    static std::size_t zgGroesse(const Systemdaten& sy, int nzg);
};

} // namespace fravo
