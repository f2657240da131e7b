// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The element matrices of one bar before the system calculation, as the
// "&Elementdaten" listing shows them: computed here, printed by the listing.

#include <Eigen/Dense>

#include "analysis/Stab2D.h"

namespace fravo {

struct Datensatz;
class Meldungen;

struct Elementdaten {
    // the bar after the element steps: its load columns and stiffness condensed
    // (when it has releases), transformation and transfer matrices formed
    Stab2D stab;
    Matrix6 k0 = Matrix6::Zero(); // k(EL), without axial force and bedding
    bool mitBettung = false;
    Matrix6 kBettung = Matrix6::Zero(); // bedding share of the stiffness
    bool mitH = false;
    double h = 0.0;               // axial force of the k(H) share (ε = 1)
    Matrix6 kH = Matrix6::Zero(); // share of that axial force
    Eigen::MatrixXd lv;           // load columns before the condensation
};

// Runs the element steps on the bar (a copy of the data set's bar): stiffness
// without and with bedding, the share of an axial force of ε = 1 when there are
// action combinations, load columns, condensation, transformation, transfer
// matrices. The condensation works on the stiffness formed last, as the listing
// has always shown it.
Elementdaten berechneElementdaten(const Datensatz& d, Stab2D st, Meldungen& m);

} // namespace fravo
