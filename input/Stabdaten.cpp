// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Stabdaten.h"

#include <cmath>
#include <numbers>

#include "input/Datensatz.h"

namespace fravo {

// Fills a bar with the values of its cross-section, the system counts and the coordinates of its
// end nodes, and derives length and slope from those coordinates. uebernehmeDaten has to run
// first, since laenge and stabneigung read what it stores; with an end node out of range the
// coordinates keep their earlier values and knotenGueltig_ is false. Node and section numbers
// start at 1 and index the lists of the data set directly.
void Stabdaten::uebernehmeDaten(const Datensatz& d) {
    const Systemdaten& sy = d.syst;
    if (qsNr >= 1 && qsNr <= sy.anzQuerschnitte) {
        const Querschnitt& q = d.qs[static_cast<std::size_t>(qsNr)];
        ea = q.dehnsteifigkeit;
        ei = q.biegesteifigkeit;
        qh = q.hoehe;
    }
    anzLastfaelle = sy.anzLastfaelle;
    anzLastkomb = sy.anzLastkomb;
    anzELinien = sy.anzELinien;
    anzEinwKomb = sy.anzEinwKomb;
    anzLastvekt = sy.anzLastvekt;
    anzKnoten = sy.anzKnoten;
    nzg = 12;
    impNr = 0;
    knotenGueltig_ = ak >= 1 && ak <= sy.anzKnoten && ek >= 1 && ek <= sy.anzKnoten;
    if (knotenGueltig_) {
        const Knoten& a = d.k[static_cast<std::size_t>(ak)];
        const Knoten& e = d.k[static_cast<std::size_t>(ek)];
        xa_ = a.x;
        za_ = a.z;
        xe_ = e.x;
        ze_ = e.z;
    }
}

double Stabdaten::laenge() const {
    return std::sqrt((xe_ - xa_) * (xe_ - xa_) + (ze_ - za_) * (ze_ - za_));
}

double Stabdaten::stabneigung() const {
    const double dx = xe_ - xa_;
    const double dz = ze_ - za_;
    // The sign moves the angle into the right quadrant: dx = -1 and dz = -1 give -45 + 180 = 135
    // degrees, a bar rising to the left.
    const double sgn = dz >= 0.0 ? 1.0 : -1.0;
    double beta;
    if (dx == 0.0)
        beta = -(std::numbers::pi / 2.0) * sgn;
    else if (dx > 0.0)
        beta = -std::atan(dz / dx);
    else
        beta = -std::atan(dz / dx) - std::numbers::pi * sgn;
    // a horizontal bar to the right has 0, not -0 (the echo would show -0.00)
    if (beta == 0.0) beta = 0.0;
    return beta * 180.0 / std::numbers::pi;
}

} // namespace fravo
