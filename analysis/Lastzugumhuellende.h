// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The load train moved along its path: the first-order state of the system
// with the train at any position, and the envelopes (max/min of My and Vz) it
// leaves at every point of the bars of the path.
//
// Every position of the train is a load case of its own — the loads as point
// loads inside the bars (across and along the bar, so that they act
// vertically), the uniform load as partial line loads — and all of them are
// solved together as the load columns of one first-order calculation of the
// system (one factorisation of the stiffness matrix). The positions are the
// steps of a fine grid over the whole run of the train and every position at
// which a load stands on one of the 13 points of a bar, so that the peaks
// under a load are among them (on a very long path with many loads every k-th
// of those, at most a few thousand positions). They are calculated in portions
// of a few hundred, so the distributions of all positions are never held at once.

#include <optional>
#include <vector>

#include "analysis/Ergebnis.h"

namespace fravo {

struct Datensatz;

// The data set reduced to the system with the train at each of the positions
// (m along the path, the place of the first load): one load case per position,
// no other loads, combinations, influence lines or action combinations. None
// without a train or with a path that does not hang together.
std::optional<Datensatz> zugdatensatz(const Datensatz& d, const std::vector<double>& stellungen);

// The first-order calculation of zugdatensatz; none as there, or when the
// calculation did not complete.
std::optional<Ergebnis> berechneZugstellungen(const Datensatz& d, const std::vector<double>& stellungen);

struct Zuggrenzwert {
    double wert = 0.0;
    double stellung = 0.0; // of the first load, m along the path
};

// One bar of the path: for every one of its 13 points the largest and the
// smallest My and Vz with the positions of the train that give them. Vz is
// taken on both sides of a load standing on the point.
struct Zuggrenzstab {
    int nr = 0;
    std::vector<double> x; // m from the start node
    std::vector<Zuggrenzwert> myMax, myMin, vzMax, vzMin;
};

struct Zugumhuellende {
    std::vector<Zuggrenzstab> staebe; // the bars of the path, in its order
    int anzStellungen = 0;
    const Zuggrenzstab* stab(int nr) const;
};

// The envelopes of the train of the data set; none without a train, or when
// the calculation of its positions fails. schritte: steps of the grid over the
// run of the train.
std::optional<Zugumhuellende> berechneZugumhuellende(const Datensatz& d, int schritte = 120);

} // namespace fravo
