// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Equilibrium of the whole structure after the first-order solution: the sums
// of all applied loads, all support and spring reactions and all bedding forces
// in global x and z and about the global origin, for every load case and load
// combination. For a correct calculation each sum is zero to rounding; a load on
// the wrong bar or a wrong fixed-end force would not be.
//
// The loads are taken from the data set, not from the load matrices of the
// bars: member loads are integrated in closed form (they are linear along the
// bar), self weight, nodal loads and the imperfection equivalent loads
// (line load q* and the end forces of the imperfect axis) are added as they are
// defined. Temperature and prescribed displacements have no resultant.

#include <vector>

#include "analysis/Ergebnis.h"
#include "input/Datensatz.h"

namespace fravo {

// Sums of forces (kN, global axes) and of moments about the origin (kNm, in the
// sense of φ: My = z·Fx − x·Fz + applied couples).
struct Kraftsumme {
    double fx = 0.0, fz = 0.0, my = 0.0;
    Kraftsumme& operator+=(const Kraftsumme& o) {
        fx += o.fx;
        fz += o.fz;
        my += o.my;
        return *this;
    }
};

struct Gleichgewicht {
    Kraftsumme lasten;     // applied loads
    Kraftsumme reaktionen; // rigid supports and springs
    Kraftsumme bettung;    // bedding forces along bedded bars
    // Sums of the magnitudes of every force (kN) and of every moment term
    // (kNm) that entered: the scale against which the sums are small.
    double kraftskala = 0.0, momentskala = 0.0;

    Kraftsumme summe() const {
        Kraftsumme s = lasten;
        s += reaktionen;
        s += bettung;
        return s;
    }
};

// One entry per load case and per load combination (load-vector columns
// 0 … anzLastfaelle + anzLastkomb − 1) of a completed first-order solution:
// e.syst.vv, e.syst.art and the bars' transformation and position must be set.
std::vector<Gleichgewicht> berechneGleichgewicht(const Datensatz& d, const Ergebnis& e);

} // namespace fravo
