// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state along a bar that carries loads inside it: point forces along and
// across its axis and point moments at places 0 < x < l, besides the linear
// loads over the whole bar.
//
// At every load point the internal forces jump (N by −Px, V by −Pz, M by −My),
// so the bar is cut there into sections, each a Feldkette of its own under the
// same axial force and bedding (exact for its differential equation at every
// slenderness). The sections are joined like bar elements at nodes that carry
// the point loads; the bar's own end conditions (displacements where it is
// connected, end forces where it is released) close the small system for the
// displacements of the cut points. This is the solution one would get by
// splitting the bar at the load point by hand, without the extra node.

#include <optional>
#include <vector>

#include "analysis/Feldkette.h"
#include "analysis/Stab2D.h"

namespace fravo {

class Einzellastkette {
  public:
    // The bar of length l with the stiffnesses and bedding par under the axial
    // force h (kN, tension positive), the linear load pa → pe (transfer form,
    // over the whole bar), the loads inside it and the end conditions rb.
    Einzellastkette(const Feldparameter& par, double l, double h, const Vektor6& pa, const Vektor6& pe,
                    const Einzellasten& lasten, const Endbedingungen& rb);

    // false when the sections have no unique solution (the bar at a buckling
    // load of its end conditions) or a value left the range of double
    bool ok() const { return ok_; }
    // State (u, w, φ, N, V, M) at x (clamped to 0 … l). At a load point the
    // state just before it for seite < 0, just after it otherwise.
    Vektor6 zustand(double x, int seite = 1) const;
    // end forces acting on the bar, local order u, w, φ at the start, then the end
    Vektor6 endkraefte() const;
    // the load points inside the bar (m from the start), ascending, without repeats
    const std::vector<double>& lastpunkte() const { return punkte_; }

    // Fixed-end forces (both ends held, local axes) of the loads inside the bar
    // alone, for the axial force h.
    static Vektor6 festeinspannkraefte(const Feldparameter& par, double l, double h,
                                       const Einzellasten& lasten, bool& ok);

  private:
    double l_ = 0.0;
    bool ok_ = false;
    std::vector<double> punkte_;        // inner cut points
    std::vector<double> grenzen_;       // 0, cut points, l
    std::vector<Feldkette> abschnitte_; // one per section
    // A section much shorter than the bar takes its state by transfer from the
    // side where its forces are known exactly (see the constructor).
    struct Uebertrag {
        bool vorwaerts = true; // from its start (else from its end)
        Vektor6 z;             // the state there
    };
    std::vector<std::optional<Uebertrag>> uebertrag_;
    Feldparameter par_;
    double h_ = 0.0;
    Vektor6 pa_ = Vektor6::Zero(), p1_ = Vektor6::Zero();
    Vektor6 abschnittszustand(std::size_t s, double t) const; // t from the section's start
};

// The load points of the loads inside a bar that lie inside it (0 < x < l),
// ascending, points closer than 1e-9·l counted once.
std::vector<double> lastpunkteImStab(const Einzellasten& lasten, double l);

} // namespace fravo
