// SPDX-License-Identifier: GPL-3.0-or-later
// Bar stiffness with axial force and bedding, end-hinge condensation,
// transformation to global axes and the position of the bar DOFs in the system.

#include <cmath>
#include <numbers>

#include "analysis/Feldkette.h"
#include "analysis/KnickenExakt.h"
#include "analysis/Stab2D.h"
#include "analysis/Stabfunktionen.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

Matrix6 Stab2D::steifigkeit(double hKraft, double bx, double bz, double bphi) const {
    const double l = laenge();
    if (exaktGebettet(bx, bz)) {
        const Feldkette::Endsteifigkeit e = Feldkette::endsteifigkeit({ea, ei, bx, bz, bphi}, l, hKraft);
        if (e.ok) return e.k;
        // (no transfer over a sub-field in the range of double: the consistent
        // cubic bedding below, as an approximation)
    }
    const double h = hKraft + bphi;

    double alpha = 4.0, beta = 2.0, x = 0.0;
    double s0 = ea / l, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
    if (ohneBiegesteifigkeit()) {
        // A string: lateral stiffness h/l from the axial force alone, no bending.
        s1 = std::abs(h) >= kOhneNormalkraft ? h / l : 0.0;
        s2 = -0.0; // the signed zero of −(EI/l²)·(α + β) with EI = 0, as listed before
    } else {
        if (std::abs(h) >= kOhneNormalkraft) {
            x = h * l * l / ei; // sgn(H)·ε²
            stabilitaetsfunktionen(x, alpha, beta);
        }
        s1 = ei / (l * l * l) * (2.0 * (alpha + beta) + x);
        s2 = -(ei / (l * l)) * (alpha + beta);
        s3 = ei / l * alpha;
        s4 = ei / l * beta;
    }

    const double b0 = bx * l / 3.0;
    const double b1 = bz * l / 420.0;
    const double b2 = b1 * l;
    const double b3 = b2 * l;

    Matrix6 k = Matrix6::Zero();
    k(0, 0) = s0 + b0;
    k(0, 3) = -s0 + b0 / 2.0;
    k(1, 1) = s1 + 156.0 * b1;
    k(1, 2) = s2 - 22.0 * b2;
    k(1, 4) = -s1 + 54.0 * b1;
    k(1, 5) = s2 + 13.0 * b2;
    k(2, 2) = s3 + 4.0 * b3;
    k(2, 4) = -s2 - 13.0 * b2;
    k(2, 5) = s4 - 3.0 * b3;
    k(3, 3) = s0 + b0;
    k(4, 4) = s1 + 156.0 * b1;
    k(4, 5) = -s2 + 22.0 * b2;
    k(5, 5) = s3 + 4.0 * b3;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < i; ++j)
            k(i, j) = k(j, i);
    return k;
}

int Stab2D::knicklastenEingespannt(double hKraft) const {
    if (ohneBiegesteifigkeit()) return 0;
    if (exaktGebettet(bettX, bettZ)) {
        const Feldkette::Endsteifigkeit e =
            Feldkette::endsteifigkeit({ea, ei, bettX, bettZ, bettPhi}, laenge(), hKraft);
        if (e.ok) return e.eingespannt;
    }
    // a rotational bedding acts on the bending line like a tension
    const double hb = hKraft + bettPhi;
    return hb <= -kOhneNormalkraft ? eingespannteKnicklasten(laenge() * std::sqrt(-hb / ei)) : 0;
}

namespace {

// Static condensation of the released DOFs out of the stiffness k and the load
// columns, one release after the other (each works on the matrices already
// reduced by the earlier ones).
template <typename Lasten>
void kondensiere(Matrix6& k, Lasten& lasten, const std::string& gelenke, int nr, Meldungen& m) {
    // Largest stiffness entry before the first release: a pivot that is smaller
    // by twelve orders of magnitude is what remains of a zero after rounding.
    const double skala = k.cwiseAbs().maxCoeff();
    for (int i = 0; i < 6; ++i) {
        if (gelenke[static_cast<std::size_t>(i)] <= '0') continue;
        const double kii = k(i, i);
        const double grenze = 1e-12 * skala;
        // A DOF without any stiffness or load (the rotation of a bar with EI = 0)
        // carries nothing: releasing it changes nothing.
        if (k.row(i).cwiseAbs().maxCoeff() <= grenze && lasten.row(i).cwiseAbs().maxCoeff() == 0.0) {
            k.row(i).setZero();
            k.col(i).setZero();
            continue;
        }
        if (!(std::abs(kii) > grenze)) {
            static const char* const namen[6] = {"u (Anfang)", "w (Anfang)", "φ (Anfang)",
                                                 "u (Ende)",   "w (Ende)",   "φ (Ende)"};
            meldeEingabefehler(
                m, "Eingabefehler bei Stabdaten (Stab2D): \n",
                "Das Stabendgelenk " + std::string(namen[i]) + " des Stabes " + std::to_string(nr) +
                    " (Stabendgelenke " + gelenke +
                    ") kann nicht berücksichtigt werden: Der freigegebene Freiheitsgrad hat keine "
                    "Steifigkeit (z. B. EA = 0 oder EI = 0 ohne Bettung), ist aber belastet oder mit den "
                    "übrigen Freiheitsgraden gekoppelt. Bitte die Stabendgelenke, den Querschnitt oder die "
                    "Stablasten korrigieren.",
                true);
        }
        const Vektor6 spalte = k.col(i);
        k -= spalte * spalte.transpose() / kii;
        const Eigen::RowVectorXd zeile = lasten.row(i);
        lasten -= spalte * zeile / kii;
        // exact zeros in the released row and column (the difference above leaves rounding residue)
        k.row(i).setZero();
        k.col(i).setZero();
        lasten.row(i).setZero();
    }
}

} // namespace

void Stab2D::modifiziereMatrizen(Meldungen& m) {
    kondensiere(sm, lv, stabendgelenke, nr, m);
}

// The same for the single load column of a second-order pass.
void Stab2D::modifiziereMatrizenII(StabpassII& p, Meldungen& m) const {
    kondensiere(p.sm, p.lv, stabendgelenke, nr, m);
}

void Stab2D::transformationsmatrix() {
    tm.setIdentity();
    const double beta = stabneigung();
    if (std::abs(beta) > 1e-06) {
        const double b = beta * std::numbers::pi / 180.0;
        const double s = std::sin(b), c = std::cos(b);
        for (int r : {0, 3}) {
            tm(r, r) = c;
            tm(r + 1, r + 1) = c;
            tm(r, r + 1) = -s;
            tm(r + 1, r) = s;
        }
    }
}

void Stab2D::berechnePosition() {
    for (int k = 0; k < 3; ++k) {
        position[static_cast<std::size_t>(k)] = 3 * (ak - 1) + k;
        position[static_cast<std::size_t>(3 + k)] = 3 * (ek - 1) + k;
    }
}

Eigen::MatrixXd Stab2D::positionsmatrix() const {
    Eigen::MatrixXd dm = Eigen::MatrixXd::Zero(6, 3 * anzKnoten);
    for (int k = 0; k < 6; ++k)
        dm(k, position[static_cast<std::size_t>(k)]) = 1.0;
    return dm;
}

void Stab2D::erzeugeElementmatrizen(const Datensatz& d, Meldungen& m) {
    stabsteifigkeitsmatrix(0.0, bettX, bettZ, bettPhi);
    lastmatrix(d, m);
    if (anzELinien > 0) lastmatrixEL(d, m);
    if (hatGelenke()) modifiziereMatrizen(m);
    transformationsmatrix();
    smglob = tm.transpose() * sm * tm;
    lvglob = tm.transpose() * lv;
    elvglob = tm.transpose() * elv;
    berechnePosition();
}

} // namespace fravo
