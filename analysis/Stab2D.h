// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A straight bar of a calculation: the data set's bar (Stabdaten) and the
// matrices of the displacement method and of the transfer method computed for it.
//
// Local axes: x from the start node ak to the end node ek, z the global z axis
// turned by the same angle. Local DOF order: u, w, φ at ak, then at ek; φ is
// positive in the sense in which dw/dx = −φ.
//
// The operations are split by concern over the Stab2D_*.cpp files of this folder.

#include <Eigen/Dense>
#include <array>
#include <string>
#include <vector>

#include "analysis/Feld3D.h"
#include "input/Stabdaten.h"
#include "input/Systemdaten.h"

namespace fravo {

struct Datensatz;
class Meldungen;
class System;
struct Stabergebnis;

using Matrix6 = Eigen::Matrix<double, 6, 6>;
using Vektor6 = Eigen::Matrix<double, 6, 1>;

// What the field matrices of a bar read: stiffnesses and bedding moduli.
struct Feldparameter {
    double ea = 0.0, ei = 0.0, bettX = 0.0, bettZ = 0.0, bettPhi = 0.0;
};

struct Feldmatrizen {
    Matrix6 u, u0, u1, ui, ui0, ui1;
    bool ok = true;
};
Feldmatrizen berechneFeldmatrizen(const Feldparameter& p, double h, double delta, bool rueckwaerts = true);

// A load inside a bar at x (m from its start node, 0 < x < l): a force along
// (px) and across (pz) its local axes in kN, a moment in the sense of φ (my,
// kNm). The internal forces jump there: N by −px, V by −pz, M by −my.
struct Einzellast {
    double x = 0.0, px = 0.0, pz = 0.0, my = 0.0;
};
using Einzellasten = std::vector<Einzellast>;
// the loads of b times f added to a
void addiereEinzellasten(Einzellasten& a, const Einzellasten& b, double f);

// Below this axial force (kN) a bar counts as free of axial force.
constexpr double kOhneNormalkraft = 5e-05;

// One bar in a pass of the second-order iteration: its load column for the
// action combination under the axial force of the pass (local and global) and
// its end quantities. The iteration keeps them, one per bar, for the pass it
// runs and for pass 0 (the first-order state of the combination).
struct StabpassII {
    // stiffness under the axial force of the previous pass, released DOFs
    // condensed: local and global axes
    Matrix6 sm = Matrix6::Zero(), smglob = Matrix6::Zero();
    Vektor6 lv = Vektor6::Zero(), elv = Vektor6::Zero(), last = Vektor6::Zero();
    Eigen::Vector2d temp = Eigen::Vector2d::Zero();
    double impe = 0.0;
    Einzellasten einzel; // the loads inside the bar
    Vektor6 lvglob = Vektor6::Zero(), elvglob = Vektor6::Zero();
    Vektor6 vv = Vektor6::Zero(), vvglob = Vektor6::Zero(), sev = Vektor6::Zero();
};

class Stab2D : public Stabdaten {
  public:
    Stab2D() = default;
    // A bar of a calculation: the data set's bar (every calculation starts from
    // the data set's values; what it clamps or computes stays with it). Its
    // results go to a Stabergebnis of the calculation's result.
    explicit Stab2D(const Stabdaten& daten) : Stabdaten(daten) {}

    // ---- stiffness and transformation (Stab2D_Steifigkeit.cpp) ----
    Matrix6 sm = Matrix6::Zero(); // local stiffness, after hinge condensation
    Matrix6 tm = Matrix6::Identity();
    Matrix6 smglob = Matrix6::Zero();
    // System rows of the six bar DOFs; the position matrix dm has a 1 at
    // (k, position[k]) and is formed on demand by positionsmatrix().
    std::array<int, 6> position{};

    // Unreduced local stiffness for the axial force hKraft (kN, tension positive)
    // and the bedding moduli passed in. A rotational bedding acts on the bending
    // line like an additional tension, so it enters as hKraft + bettPhi (closed
    // stability functions). With an axial or transverse bedding the stiffness is
    // that of the bar's boundary-value problem (Feldkette, condensed to the end
    // DOFs): exact for the Winkler bar at every λ·l, the same solution as the
    // distributions. A bar without bending stiffness stays a string.
    Matrix6 steifigkeit(double hKraft, double bx, double bz, double bphi = 0.0) const;
    // Number of buckling loads below the axial force hKraft of this bar with
    // both ends clamped (its share J0 in the exact critical factor), for the
    // bar's own bedding.
    int knicklastenEingespannt(double hKraft) const;
    // whether the stiffness and the fixed-end forces come from the bar's
    // boundary-value problem (a bedded bar with bending stiffness)
    bool exaktGebettet(double bx, double bz) const {
        return !ohneBiegesteifigkeit() && (bx != 0.0 || bz != 0.0);
    }
    // the same into sm
    void stabsteifigkeitsmatrix(double hKraft, double bx, double bz, double bphi = 0.0) {
        sm = steifigkeit(hKraft, bx, bz, bphi);
    }
    // Condenses the released DOFs out of sm and lv; an input error names the bar
    // when a released DOF has no stiffness left to condense.
    void modifiziereMatrizen(Meldungen& m);
    void transformationsmatrix();
    void berechnePosition();
    Eigen::MatrixXd positionsmatrix() const;
    // The first-order element matrices: stiffness, loads, condensation, global forms.
    void erzeugeElementmatrizen(const Datensatz& d, Meldungen& m);

    // ---- member loads (Stab2D_Lasten.cpp) ----
    Eigen::MatrixXd lv;            // 6 × nLV fixed-end forces (local)
    Eigen::MatrixXd last;          // 6 × nLV load intensities at the ends
    Eigen::MatrixXd temp;          // 2 × nLV thermal strain, thermal curvature
    Eigen::MatrixXd elv;           // 6 × nLV imperfection end terms
    Eigen::MatrixXd impe;          // 1 × nLV imperfection equivalent line load
    Eigen::MatrixXi einflusslinie; // 6 × nEL codes of the influence lines on this bar
    // per load column (nLV): the point loads inside the bar (their fixed-end
    // forces are part of lv); empty for influence lines
    std::vector<Einzellasten> einzel;
    bool hatEinzellasten(int spalte) const {
        return spalte >= 0 && spalte < static_cast<int>(einzel.size()) &&
               !einzel[static_cast<std::size_t>(spalte)].empty();
    }
    Eigen::MatrixXd lvglob, elvglob;

    void lastmatrix(const Datensatz& d, Meldungen& m);
    void lastmatrixEL(const Datensatz& d, Meldungen& m);

    // ---- end quantities (Stab2D_Endgroessen.cpp) ----
    // End displacements (local, global) and end forces of every first-order load
    // column into r.
    void bestimmeStabendschnittgroessen(const System& sy, Stabergebnis& r);

    // ---- field transfer matrices (Stab2D_Uebertragung.cpp) ----
    Matrix6 um, um0, um1, umi, umi0, umi1;
    Eigen::MatrixXd pma, pme; // 6 × nLV transfer load vectors at the start and the end
    void uebertragungsmatrizen(int m, Meldungen& meld);

    // ---- distributions and utilisation (Stab2D_Verlaeufe.cpp, Stab2D_Ausnutzung.cpp) ----
    // The first-order columns of r.zg from the end quantities in r.
    void berechneVerlaeufeZustandsgroessen(Stabergebnis& r, Meldungen& m);
    // Edge stresses / fy of the first-order columns (theo 0), or of the
    // action-combination columns of theo 1 (pass 0) or 2 (second order): all of
    // them, or with iEK >= 0 that combination's only.
    void berechneAusnutzungsgrad(int theo, const Datensatz& d, Stabergebnis& r, int iEK = -1) const;

    // ---- second order (Stab2D_ZweiteOrdnung.cpp, Stab2D_VerlaeufeII.cpp) ----

    // Load columns of action combination iEK for the bar's axial force hKraft (the
    // H of the previous pass, 0 in pass 0). Imperfection load cases are rescaled
    // by hKraft / nominal force of their record. With an axial force the
    // fixed-end forces are those of the bar under that force (from the transfer
    // over the bar with both ends held), unreduced; modifiziereMatrizenII
    // condenses them. Without one they are the first-order reduced columns.
    void lastmatrixII(int iEK, double hKraft, const Datensatz& d, StabpassII& p, Meldungen& m) const;
    void modifiziereMatrizenII(StabpassII& p, Meldungen& m) const;
    // The pass's stiffness and load columns of the bar into p; the bar's own
    // (first-order) matrices stay as they are.
    void erzeugeElementmatrizenII(int iEK, double h, const Datensatz& d, StabpassII& p, Meldungen& m) const;
    // End displacements and forces of the pass from the node displacements vv
    // (n × 1, global axes) into p; returns the bar's mean axial force H of the
    // pass (kN, tension positive).
    double bestimmeStabendschnittgroessenII(const Eigen::MatrixXd& vv, StabpassII& p) const;
    // Column nLV + iEK (theo 1, first-order state of the combination, from its
    // pass 0) or nLV + nEK + iEK (theo 2, its second-order state, from its last
    // pass p) of r.zg.
    void berechneVerlaeufeZustandsgroessenII(int iEK, int theo, const StabpassII& p, Stabergebnis& r,
                                             Meldungen& m) const;

    // Fixed-end forces (both ends held, local axes) of the linear loads with the
    // transfer-method load vectors pa at the start and pe at the end, one column
    // each, for the axial force h: from the bar's boundary-value problem with all
    // ends held (Feldkette), exact for its differential equation with bedding and
    // axial force at every slenderness.
    Eigen::MatrixXd festeinspannkraefte(double h, const Eigen::MatrixXd& pa, const Eigen::MatrixXd& pe,
                                        Meldungen& m) const;
    // The same for the point loads inside the bar (Einzellastkette).
    Vektor6 einzellastFesteinspannkraefte(double h, const Einzellasten& lasten, Meldungen& m) const;

    // Field matrices of one field of length delta for the axial force h: U, U0, U1
    // and (with rueckwaerts) their backward forms, exact for every ε = Δ·√(|h|/EI)
    // (matrix exponential). A zero ea or ei enters A as 1e-06; the bar keeps its
    // own values. ok = false when an entry leaves the range of double.
    using Feldmatrizen = fravo::Feldmatrizen;
    Feldmatrizen feldmatrizen(double h, double delta, bool rueckwaerts = true) const;
    Feldparameter feldparameter() const { return {ea, ei, bettX, bettZ, bettPhi}; }

    // A bar without bending stiffness (EI = 0) is a string: axial stiffness EA/l,
    // lateral stiffness h/l, no bending moment and a shear force that is the
    // transverse share h·(chord slope) of its axial force. Every bar with EI > 0 is
    // a beam, at any slenderness.
    bool ohneBiegesteifigkeit() const { return !(ei > 0.0); }
};

// n! as a product, fak(0) = 1.
long long fak(int n);

} // namespace fravo
