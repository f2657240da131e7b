#pragma once
// A straight bar between two nodes: its input fields (STAB:), the values it copies
// from its cross-section and from the system when it is built, its geometry and
// the matrices of the displacement method and of the transfer method.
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

namespace fravo {

struct Datensatz;
class Meldungen;
class System;

using Matrix6 = Eigen::Matrix<double, 6, 6>;
using Vektor6 = Eigen::Matrix<double, 6, 1>;

class Stab2D {
  public:
    Stab2D() = default;
    Stab2D(int nr, int ak, int ek, int qsNr, std::string stabendgelenke = "000000", double bx = 0.0,
           double bz = 0.0, double bphi = 0.0)
        : nr(nr), ak(ak), ek(ek), qsNr(qsNr), stabendgelenke(std::move(stabendgelenke)), bettX(bx), bettZ(bz),
          bettPhi(bphi) {}

    // input
    int nr = 0;
    int ak = 0; // start node
    int ek = 0; // end node
    int qsNr = 0;
    std::string stabendgelenke = "000000";
    double bettX = 0.0;   // kN/m²
    double bettZ = 0.0;   // kN/m²
    double bettPhi = 0.0; // kN/rad

    std::string typ = "Stab2D";
    double ea = 0.0, ei = 0.0, qh = 0.0; // from the cross-section
    int anzLastfaelle = 0, anzLastkomb = 0, anzELinien = 0, anzEinwKomb = 0, anzLastvekt = 0;
    int anzKnoten = 0;
    int nzg = 12;
    int impNr = 0;

    // Copies the cross-section values, the system counts and the node coordinates
    // (only references that are in range; the check reports the others), and
    // creates the result fields in the shapes of the data set.
    void uebernehmeDaten(const Datensatz& d);
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;

    struct Koordinaten {
        double xa, za, xe, ze;
    };
    Koordinaten knotenkoordinaten() const { return {xa_, za_, xe_, ze_}; }
    double laenge() const;
    double stabneigung() const; // degrees, positive when the bar rises (towards -z)
    bool knotenGueltig() const { return knotenGueltig_; }

    // ---- stiffness and transformation (Stab2D_Steifigkeit.cpp) ----
    Matrix6 sm = Matrix6::Zero(); // local stiffness, after hinge condensation
    Matrix6 tm = Matrix6::Identity();
    Matrix6 smglob = Matrix6::Zero();
    // System rows of the six bar DOFs; the position matrix dm has a 1 at
    // (k, position[k]) and is formed on demand by positionsmatrix().
    std::array<int, 6> position{};

    // Unreduced local stiffness for the axial force hKraft (kN, tension positive)
    // and the bedding moduli passed in. A rotational bedding acts on the bending
    // line like an additional tension, so it enters as hKraft + bettPhi.
    void stabsteifigkeitsmatrix(double hKraft, double bx, double bz, double bphi = 0.0);
    // Condenses the released DOFs out of sm and lv; an input error names the bar
    // when a released DOF has no stiffness left to condense.
    void modifiziereMatrizen(Meldungen& m);
    void transformationsmatrix();
    void berechnePosition();
    Eigen::MatrixXd positionsmatrix() const;
    bool hatGelenke() const { return stabendgelenke != "000000"; }
    // The first-order element matrices: stiffness, loads, condensation, global forms.
    void erzeugeElementmatrizen(const Datensatz& d, Meldungen& m);

    // ---- member loads (Stab2D_Lasten.cpp) ----
    Eigen::MatrixXd lv;            // 6 × nLV fixed-end forces (local)
    Eigen::MatrixXd last;          // 6 × nLV load intensities at the ends
    Eigen::MatrixXd temp;          // 2 × nLV thermal strain, thermal curvature
    Eigen::MatrixXd elv;           // 6 × nLV imperfection end terms
    Eigen::MatrixXd impe;          // 1 × nLV imperfection equivalent line load
    Eigen::MatrixXi einflusslinie; // 6 × nEL codes of the influence lines on this bar
    Eigen::MatrixXd lvglob, elvglob;

    void lastmatrix(const Datensatz& d, Meldungen& m);
    void lastmatrixEL(const Datensatz& d, Meldungen& m);

    // ---- end quantities (Stab2D_Endgroessen.cpp) ----
    Eigen::MatrixXd vv, vvglob; // 6 × nLV end displacements, local and global
    Eigen::MatrixXd sev;        // 6 × nLV end forces acting on the bar (local)
    void bestimmeStabendschnittgroessen(const System& sy);

    // ---- field transfer matrices (Stab2D_Uebertragung.cpp) ----
    Matrix6 um, um0, um1, umi, umi0, umi1;
    Eigen::MatrixXd pma, pme; // 6 × nLV
    Feld3D pm;                // 6 × nLV × (nzg + 1)
    void uebertragungsmatrizen(int m, Meldungen& meld);

    // ---- distributions and utilisation (Stab2D_Verlaeufe.cpp, Stab2D_Ausnutzung.cpp) ----
    // zg(i, c, q): point i = 0 … nzg, load situation c (LF, LK, EL, EK-I, EK-II),
    // quantity q = x, u, w, φ, N, Vz, My, N-II, Vz-II, Bx*u, Bz*w, Bφ*φ, σo/fy, σu/fy.
    Feld3D zg;
    // The buckling mode along the bar, per action combination: 13 points with the
    // columns x, u, w, φ in local axes; empty = none.
    std::vector<Eigen::Matrix<double, 13, 4>> knickverlauf;
    void berechneVerlaeufeZustandsgroessen(Meldungen& m);
    void berechneAusnutzungsgrad(int theo, const Datensatz& d);

    // ---- second order (Stab2D_ZweiteOrdnung.cpp, Stab2D_VerlaeufeII.cpp) ----
    Eigen::MatrixXd hev; // (maxIte + 1) × nEK mean axial force H of every pass, tension positive
    // the load columns of one action combination for the current pass
    Vektor6 lvII = Vektor6::Zero(), elvII = Vektor6::Zero(), lastII = Vektor6::Zero();
    Eigen::Vector2d tempII = Eigen::Vector2d::Zero();
    double impeII = 0.0;
    Vektor6 lvglobII = Vektor6::Zero(), elvglobII = Vektor6::Zero();
    Vektor6 vvII = Vektor6::Zero(), vvglobII = Vektor6::Zero(), sevII = Vektor6::Zero();
    // pass 0 of the current action combination: end quantities and the loads they belong to
    Vektor6 vvI = Vektor6::Zero(), sevI = Vektor6::Zero(), lastI = Vektor6::Zero();
    Eigen::Vector2d tempI = Eigen::Vector2d::Zero();
    double impeI = 0.0;
    Matrix6 umII, um0II, um1II, umiII, umi0II, umi1II;
    Vektor6 pmaII = Vektor6::Zero(), pmeII = Vektor6::Zero();
    Feld3D pmII;

    // Load columns of action combination iEK for the bar's axial force hKraft (the
    // H of the previous pass, 0 in pass 0). Imperfection load cases are rescaled
    // by hKraft / nominal force of their record. With an axial force the
    // fixed-end forces are those of the bar under that force (from the transfer
    // over the bar with both ends held), unreduced; modifiziereMatrizenII
    // condenses them. Without one they are the first-order reduced columns.
    void lastmatrixII(int iEK, double hKraft, const Datensatz& d, Meldungen& m);
    void modifiziereMatrizenII(Meldungen& m);
    void erzeugeElementmatrizenII(int iEK, double h, const Datensatz& d, Meldungen& m);
    // End displacements and forces of pass ite; H into hev(ite, iEK).
    void bestimmeStabendschnittgroessenII(int iEK, int ite, const System& sy);
    void uebertragungsmatrizenII(int m, double h, Meldungen& meld);
    // Column nLV + iEK (theo 1, first-order state of the combination) or
    // nLV + nEK + iEK (theo 2, its second-order state) of zg.
    void berechneVerlaeufeZustandsgroessenII(int iEK, int theo, Meldungen& m);

    // Fixed-end forces (both ends held, local axes) of the linear loads with the
    // transfer-method load vectors pa at the start and pe at the end, one column
    // each, for the axial force h: from the transfer over the nzg fields, so they
    // are exact for the bar's differential equation with bedding and axial force.
    Eigen::MatrixXd festeinspannkraefte(double h, const Eigen::MatrixXd& pa, const Eigen::MatrixXd& pe,
                                        Meldungen& m);

    // Field matrices of one field of length delta for the axial force h: U, U0, U1
    // and their backward forms. Clamps ea and ei to 1e-06 first. ok = false when U
    // cannot be inverted.
    struct Feldmatrizen {
        Matrix6 u, u0, u1, ui, ui0, ui1;
        bool ok = true;
    };
    Feldmatrizen feldmatrizen(double h, double delta);

  private:
    double xa_ = 0.0, za_ = 0.0, xe_ = 0.0, ze_ = 0.0;
    bool knotenGueltig_ = false;
};

// n! as a product, fak(0) = 1.
long long fak(int n);

} // namespace fravo
