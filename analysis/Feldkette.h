// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state along a bar under a constant axial force H as a boundary-value
// problem between its ends, solved stably for every slenderness.
//
// A transfer over the whole bar carries rounding with e^{kx}, k = √(|H|/EI) (and
// likewise for bedding): at ε = k·L = 25 the error of a start state grows by
// e^25 ≈ 7e10 towards the far end. Here the bar is cut into sub-fields short
// enough that each transfer stays harmless (k·Δ ≤ 1); every sub-field becomes a
// small stiffness element written from its own transfer matrix, and the chain
// is solved for the displacements of the cut points with the end displacements
// (connected DOFs) or end forces (released DOFs) as boundary conditions. Such a
// chain is as well conditioned as the physical problem itself; its solution is
// the exact solution of the bar's differential equation at every cut point.

#include <memory>
#include <string>
#include <vector>

#include "analysis/Stab2D.h"

namespace fravo {

// The six end conditions of a bar in local axes, order u, w, φ at the start, then
// at the end. Where a digit of gelenke is above '0' the end force s (acting on the
// bar) is given, elsewhere the displacement v.
struct Endbedingungen {
    std::string gelenke = "000000";
    Vektor6 v = Vektor6::Zero();
    Vektor6 s = Vektor6::Zero();
};

// Load vector of the transfer (u', w', φ', N', V', M' parts) at the bar start
// (pa) and end (pe) from the load intensities at both ends (last: n, q, m at the
// start, then at the end), thermal strain, thermal curvature and the imperfection
// line load.
void transferlasten(const Vektor6& last, double dehnung, double kruemmung, double impe, Vektor6& pa,
                    Vektor6& pe);

class Feldkette {
  public:
    // The chain of one bar under the axial force h with the release pattern
    // gelenke, factorised once: its solutions for many load columns and end
    // conditions (all columns of a bar) share it.
    struct Zerlegung;
    static std::shared_ptr<const Zerlegung> zerlege(const Stab2D& st, double h, const std::string& gelenke);
    // the same for a bar of length l with the stiffnesses and bedding moduli par
    static std::shared_ptr<const Zerlegung> zerlege(const Feldparameter& par, double l, double h,
                                                    const std::string& gelenke);

    // The chain condensed to the six end DOFs: the exact stiffness of the bar
    // (end forces acting on it for unit end displacements, both ends connected,
    // local order u, w, φ at the start, then the end) under the axial force h,
    // and the number of buckling loads below h of the bar with both ends
    // clamped (its share J0 in the count of Wittrick and Williams: the negative
    // pivots of the condensation of the inner cut points). ok = false when a
    // sub-field has no transfer in the range of double.
    struct Endsteifigkeit {
        Matrix6 k = Matrix6::Zero();
        int eingespannt = 0;
        bool ok = false;
    };
    static Endsteifigkeit endsteifigkeit(const Feldparameter& par, double l, double h);

    // An unbedded bar (no axial or transverse bedding) has closed forms for all
    // of it (Stabfunktionen.h): then the factorisation is its stiffness, the end
    // conditions are met through it and the state at x is carried from the
    // nearer end; bedded bars are solved as the chain.

    // The bar st under the axial force h (kN, tension positive) with the linear
    // load pa → pe (transfer form) and the end conditions rb.
    Feldkette(const Stab2D& st, double h, const Vektor6& pa, const Vektor6& pe, const Endbedingungen& rb);
    // The same with a factorisation of zerlege(st, h, rb.gelenke).
    Feldkette(std::shared_ptr<const Zerlegung> z, const Vektor6& pa, const Vektor6& pe,
              const Endbedingungen& rb);

    // false when the chain has no unique solution (the bar itself at a buckling
    // load with the given end conditions) or a value left the range of double
    bool ok() const { return ok_; }
    // state (u, w, φ, N, V, M) at x (m from the start, clamped to 0 … L)
    Vektor6 zustand(double x) const;
    // end forces acting on the bar, local order u, w, φ at the start, then the end
    Vektor6 endkraefte() const;
    int anzFelder() const;

    // number of sub-fields for the bar st under h: a multiple of 12, so that the 13
    // points of the distributions are cut points, with k·Δ ≤ 1 for the largest
    // growth rate k of the bar's equation
    static int felderFuer(const Stab2D& st, double h);
    static int felderFuer(const Feldparameter& par, double l, double h);

    // The chain of sub-fields whatever the bar (the closed forms of an
    // unbedded bar are checked against it).
    static std::shared_ptr<const Zerlegung> zerlegeAlsKette(const Feldparameter& par, double l, double h,
                                                            const std::string& gelenke);
    // whether zerlege gives the closed forms for this bar and axial force
    static bool geschlossen(const Feldparameter& par, double l, double h);

  private:
    static std::shared_ptr<const Zerlegung> neueZerlegung(const Feldparameter& par, double l, double h,
                                                          const std::string& gelenke);
    static std::shared_ptr<const Zerlegung> geschlosseneZerlegung(const Feldparameter& par, double l,
                                                                  double h, const std::string& gelenke,
                                                                  bool mitPunkten);
    void loeseGeschlossen(const Vektor6& pa, const Vektor6& pe, const Endbedingungen& rb);
    std::shared_ptr<const Zerlegung> z_;
    bool ok_ = false;
    Vektor6 pa_ = Vektor6::Zero(), p1_ = Vektor6::Zero();
    std::vector<Vektor6> zustaende_; // states at the cut points 0 … n (closed forms: both ends)
    // force-free rigid motion taken out of the solution: u₀, w₀, φ₀ at the start
    Eigen::Vector3d starr_ = Eigen::Vector3d::Zero();
    Eigen::Vector3d starreVerschiebung(double x) const;
    Vektor6 starrerZustand(double x) const;
};

} // namespace fravo
