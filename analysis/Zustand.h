// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of a bar at any point of its axis, not only at the 13 points of zg.
//
// The values come from the same solution that produced zg: the transfer from the
// state at the nearest point before x (first-order columns), or the bar's
// boundary-value problem between its ends (action combinations, buckling modes). So between the points the
// values are those of the bar's differential equation, with the member loads varying linearly along the bar,
// and at the points they are exactly those of zg.

#include <array>
#include <optional>
#include <vector>

#include "analysis/Einzellastkette.h"
#include "analysis/Feldkette.h"
#include "analysis/Stab2D.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// The 14 quantities of zg at one point, in its order and units: x, u, w, φ, N, Vz,
// My, N-II, Vz-II, Bx*u, Bz*w, Bφ*φ, σo/fy, σu/fy.
using Zustandswerte = std::array<double, 14>;

// Everything needed to evaluate one bar in one load situation, copied out of a
// calculation: it stays valid when the calculation it came from is gone.
class Stabverlauf {
  public:
    // The bar nr (1-based) in load situation spalte (0-based zg column), or none
    // when the bar or the column does not exist or the column has no results (an
    // action combination whose second-order iteration diverged).
    static std::optional<Stabverlauf> aus(const Ergebnis& e, const Datensatz& d, int nr, int spalte);
    // The buckling mode of action combination iEK (0-based) along bar nr: only
    // quantities 0 … 3 (x, u, w, φ) are meaningful; none without a mode.
    static std::optional<Stabverlauf> knickform(const Ergebnis& e, const Datensatz& d, int nr, int iEK);

    // The quantities at x (m from the start node; clamped to 0 … L). At a point
    // load inside the bar the values just before it for seite < 0, just after it
    // for seite > 0; seite 0 gives the values of zg at its 13 points (at a load
    // point among them, those before it) and those after a load point elsewhere.
    Zustandswerte an(double x, int seite = 0) const;
    // the places of the point loads inside the bar (m from the start), ascending
    const std::vector<double>& lastpunkte() const { return lastpunkte_; }
    double laenge() const { return l_; }
    int stab() const { return nr_; }

  private:
    Stabverlauf() = default;

    int nr_ = 0;
    double l_ = 0.0, delta_ = 0.0;
    mutable Stab2D werkzeug_; // the bar's stiffness and bedding, for the field matrices
    Eigen::Matrix<double, 13, 14> punkte_ = Eigen::Matrix<double, 13, 14>::Zero();
    bool einwirkung_ = false; // N-II, Vz-II turned with φ
    bool seil_ = false;       // no bending stiffness: bending along the chord
    double hSeil_ = 0.0;      // axial force of a string (its V = −H·φ)
    bool mitLasten_ = true;   // a buckling mode has none
    Vektor6 pa_ = Vektor6::Zero(), pe_ = Vektor6::Zero();
    Vektor6 za_ = Vektor6::Zero(), ze_ = Vektor6::Zero(); // ends of a string's buckling mode
    // action combinations and buckling modes: the bar's boundary-value problem
    std::optional<Feldkette> kette_;
    // the same cut at the point loads inside the bar, where it has any
    std::optional<Einzellastkette> punktkette_;
    std::vector<double> lastpunkte_;
    // cross-section for the utilisation: area cm², I/100, edge distances cm, fy
    bool querschnitt_ = false;
    double a_ = 0.0, i_ = 0.0, zu_ = 0.0, zo_ = 0.0, fy_ = 0.0;
};

// The quantities of bar nr in load situation spalte at x; none as in Stabverlauf::aus.
std::optional<Zustandswerte> zustandAnStelle(const Ergebnis& e, const Datensatz& d, int nr, int spalte,
                                             double x);

// Global displacements u, w (m) and φ (rad) of node kn (1-based) in load situation
// spalte: the solution vector for load cases, combinations and influence lines;
// for an action combination the end values of a bar at the node that is not
// released there. false for an entry nothing determines (every bar released).
struct Knotenverschiebung {
    double u = 0.0, w = 0.0, phi = 0.0;
    bool uBekannt = false, wBekannt = false, phiBekannt = false;
};
Knotenverschiebung knotenverschiebung(const Ergebnis& e, const Datensatz& d, int kn, int spalte);

} // namespace fravo
