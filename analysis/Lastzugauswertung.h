// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A load train on the influence lines of a data set: the path it runs along as
// a chain of bars, the influence ordinate η at every place of the path, the
// effect Σ P·η (+ ∫ q·η ds of its uniform load) of the train at a position,
// and the positions where that effect is largest and smallest.
//
// An influence line of this program is the deflected shape for a unit
// displacement jump at the marked end of its bar (Müller-Breslau): a vertical
// load P at a place with the vertical ordinate η there contributes P·η to the
// marked end force, taken as the internal force at that end (N, Vz or My with
// the signs of the distributions). Loads that stand off the path contribute
// nothing.

#include <optional>
#include <vector>

#include "analysis/Zustand.h"
#include "input/Lastzug.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// One bar of the path: its part s0 … s1 of the path abscissa (m from the start
// of the path) and whether the path runs against its local x.
struct Wegstueck {
    int stab = 0;
    double s0 = 0.0, s1 = 0.0;
    bool umgekehrt = false;
    double xa = 0.0, za = 0.0, xe = 0.0, ze = 0.0; // global ends in the direction of the path
};

struct Lastweg {
    std::vector<Wegstueck> stuecke;
    double laenge = 0.0;

    // The piece that holds path abscissa s: at a junction the one before it for
    // seite < 0, the one after it otherwise; nullptr off the path.
    const Wegstueck* stueck(double s, int seite = 1) const;
    // The global place of path abscissa s (clamped to the path).
    void ort(double s, double& x, double& z) const;
    // The path abscissas of the junctions and of both ends.
    std::vector<double> knickstellen() const;
};

// The path of the train; empty when a bar is missing.
Lastweg baueLastweg(const Datensatz& d, const Ergebnis& e, const std::vector<int>& weg);
// The same from the bars of the checked data set alone.
Lastweg baueLastweg(const Datensatz& d, const std::vector<int>& weg);

// The vertical ordinate of influence line el (1-based) along the path.
class Einflussordinate {
  public:
    // none when the influence line or a bar of the path has no distributions
    static std::optional<Einflussordinate> aus(const Datensatz& d, const Ergebnis& e, const Lastweg& w,
                                               int el);
    // η at path abscissa s (0 off the path); seite as in Lastweg::stueck
    double eta(double s, int seite = 1) const;
    const Lastweg& weg() const { return weg_; }

  private:
    Lastweg weg_;
    std::vector<Stabverlauf> verlauf_; // one per piece
    std::vector<double> neigung_;      // of the bars, rad
    double vorzeichen_ = 1.0;
};

// The effect of the train with its first load at path abscissa position.
double zugwirkung(const Einflussordinate& f, const Lastzug& z, double position);
// The path abscissa of every load at that position (they may lie off the path).
std::vector<double> lastorte(const Lastzug& z, double position);

struct Laststellung {
    double position = 0.0; // path abscissa of the first load
    double wert = 0.0;     // Σ P·η there (kN or kNm)
};

struct Einflusslinienwirkung {
    int el = 0;
    Laststellung max, min;
};

// The governing positions of the train on influence line f: every position
// from where its front enters the path to where its rear leaves it, sampled
// densely and refined, with the positions where a load stands on a junction
// or an end of the path (where η may kink or jump).
Einflusslinienwirkung massgebendeStellungen(const Einflussordinate& f, const Lastzug& z);

struct Lastzugauswertung {
    Lastweg weg;
    std::vector<Einflusslinienwirkung> linien; // every influence line with distributions
};

// The train of the data set on all its influence lines; none without a train,
// without influence lines or without results.
std::optional<Lastzugauswertung> werteLastzugAus(const Datensatz& d, const Ergebnis& e);

} // namespace fravo
