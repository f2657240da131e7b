// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Envelopes (Grenzlinien): along every bar the largest and the smallest value
// of the state quantities over a set of load situations — the load
// combinations, or the second-order states of the action combinations — each
// with the situation that governs it and the values that act with it there
// (max My from LK 2 together with N and Vz of LK 2 at the same point); and the
// same for every support reaction.
//
// The envelope is taken at the points of the distributions (13 per bar): a
// combination governs a point when its value there is the extreme one. The
// first of equal values governs, so the result does not depend on rounding
// noise between combinations that give the same value.

#include <array>
#include <vector>

#include "analysis/Zustandsgroessen.h"
#include "input/Lastsituation.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// The quantities an envelope runs over, in this order.
inline constexpr std::array<Zg, 8> kGrenzgroessen = {Zg::U,  Zg::W,  Zg::Phi, Zg::N,
                                                     Zg::Vz, Zg::My, Zg::NII, Zg::VzII};
// The place of q in kGrenzgroessen, −1 for a quantity without envelope.
int grenzgroessenIndex(Zg q);

// One extreme value with what acts with it.
struct Grenzwert {
    double wert = 0.0;
    Lastsituation massgebend;           // the situation that governs
    double n = 0.0, vz = 0.0, my = 0.0; // N, Vz, My of that situation at the same point
    double u = 0.0, w = 0.0;            // local u, w of that situation there
};

struct Grenzpaar {
    Grenzwert max, min;
};

// The largest and the smallest value of one quantity anywhere along a bar
// over all situations, found on the exact solution of each (not only among the
// 13 points), with their places.
struct Grenzextrem {
    Grenzwert max, min;
    double xMax = 0.0, xMin = 0.0;
};

// One bar: for every point 0 … 12 its abscissa and, per quantity of
// kGrenzgroessen, the pair of extremes; and per quantity the extremes along
// the whole bar.
struct Grenzlinienstab {
    int nr = 0;
    bool vorhanden = false; // some situation has distributions for the bar
    std::vector<double> x;  // m from the start node, one per point
    std::array<std::vector<Grenzpaar>, kGrenzgroessen.size()> werte;
    std::array<Grenzextrem, kGrenzgroessen.size()> extrem;

    const Grenzpaar& an(Zg q, int punkt) const;
    const Grenzextrem& extremwert(Zg q) const;
};

// One supported degree of freedom (a record of RBED:): its extremes.
struct Grenzreaktion {
    int satz = 0;   // the RBED: record
    int knoten = 0; // its node
    int art = 0;    // 1 u (Ax), 2 w (Az), 3 φ (Mphi)
    double max = 0.0, min = 0.0;
    Lastsituation massgebendMax, massgebendMin;
};

struct Grenzlinien {
    Lastsituation art; // Lastsituation::grenzLK() or grenzEKII()
    // the situations enveloped, in their order; a second-order state without
    // valid results (diverged, beyond its buckling load) is left out and named
    // in ausgelassen
    std::vector<Lastsituation> situationen, ausgelassen;
    std::vector<Grenzlinienstab> staebe; // 1-based, element 0 unused
    std::vector<Grenzreaktion> reaktionen;

    bool leer() const { return situationen.empty(); }
    const Grenzlinienstab* stab(int nr) const;
};

// The envelope g (grenzLK or grenzEKII) of a calculation; empty (no
// situation) when the data set has no such combinations or no results.
Grenzlinien berechneGrenzlinien(const Datensatz& d, const Ergebnis& e, Lastsituation g);

// The largest |value| of quantity q among the extremes of all bars (0 when
// there are none), for the scale of a drawing.
double groessterGrenzwert(const Grenzlinien& g, Zg q);

} // namespace fravo
