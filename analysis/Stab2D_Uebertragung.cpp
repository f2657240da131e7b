// SPDX-License-Identifier: GPL-3.0-or-later
// Field transfer matrices: the exact solution of the bar's first-order system
// z' = A·z + p(x) over one field of length Δ, for a load p that varies linearly
// over the field. State vector z = (u, w, φ, N, V, M).

#include <cmath>

#include "analysis/Feldkette.h"
#include "analysis/Stab2D.h"
#include "analysis/Stabfunktionen.h"
#include "input/Meldungen.h"

namespace fravo {

long long fak(int n) {
    long long f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

Feldmatrizen berechneFeldmatrizen(const Feldparameter& p, double h, double delta, bool rueckwaerts) {
    // A bar without axial or bending stiffness is computed with a tiny one, so
    // that A has no division by zero. The bar's own values stay as they are: a
    // bar without bending stiffness is a string everywhere else.
    const double eaF = std::abs(p.ea) < 1e-06 ? 1e-06 : p.ea;
    const double eiF = std::abs(p.ei) < 1e-06 ? 1e-06 : p.ei;

    const bool ohne = h == 0.0 && p.bettX == 0.0 && p.bettZ == 0.0 && p.bettPhi == 0.0;
    if (!ohne) {
        // With axial force or bedding the series does not end; a fixed number of
        // its terms loses every digit once ε = Δ·√(|H|/EI) exceeds about ten.
        // Without axial and transverse bedding the closed forms of the bending
        // equation under H (sin/cos, sinh/cosh of ε, series near ε = 0) are
        // exact for every ε; with bedding the matrix exponential by scaling and
        // squaring, forwards and backwards.
        return geschlossenLoesbar(p) ? geschlosseneFeldmatrizen(p, h, delta, rueckwaerts)
                                     : feldmatrizenGeteilt(p, h, delta, rueckwaerts);
    }

    // Without axial force and bedding A⁴ = 0: the series ends after four terms
    // and is exact, forwards and backwards.
    Matrix6 a = Matrix6::Zero();
    a(0, 3) = 1.0 / eaF;
    a(1, 2) = -1.0;
    a(1, 4) = 0.0; // no shear deformation
    a(2, 5) = 1.0 / eiF;
    a(5, 4) = 1.0;

    Feldmatrizen f;
    f.ui = f.ui0 = f.ui1 = Matrix6::Zero();
    Matrix6 r0, r1;
    auto reihe = [&](double t, Matrix6& u, Matrix6& u0, Matrix6& u1) {
        u.setZero();
        u0.setZero();
        u1.setZero();
        Matrix6 pot = Matrix6::Identity();
        for (int i = 0; i < 4; ++i) {
            u += pot * (std::pow(t, i) / static_cast<double>(fak(i)));
            u0 += pot * (std::pow(t, i + 1) / static_cast<double>(fak(i + 1)));
            u1 += pot * (std::pow(t, i + 2) / static_cast<double>(fak(i + 2)));
            pot = a * pot;
        }
    };
    reihe(delta, f.u, f.u0, f.u1);
    if (rueckwaerts) {
        reihe(-delta, f.ui, r0, r1);
        // U⁻¹·U0 = ∫₀^Δ e^{−As} ds and U⁻¹·U1 = ∫₀^Δ e^{−As}·s ds, from the
        // backward blocks at −Δ: −U0(−Δ) and Δ·U⁻¹U0 − U1(−Δ)
        f.ui0 = -r0;
        f.ui1 = delta * f.ui0 - r1;
    }
    f.ok = f.u.allFinite() && f.ui.allFinite() && f.u0.allFinite() && f.u1.allFinite() && f.ui0.allFinite() &&
           f.ui1.allFinite();
    return f;
}

Feldmatrizen Stab2D::feldmatrizen(double h, double delta, bool rueckwaerts) const {
    return berechneFeldmatrizen(feldparameter(), h, delta, rueckwaerts);
}

void Stab2D::uebertragungsmatrizen(int m, Meldungen& meld) {
    const double l = laenge();
    const double delta = l / m;
    const Feldmatrizen f = feldmatrizen(0.0, delta);
    if (!f.ok)
        meldeEingabefehler(meld, "Die inverse Ü-Matrix (I) konnte nicht ermittelt werden.",
                           "Die Berechnung wird abgebrochen.", true);
    um = f.u;
    um0 = f.u0;
    um1 = f.u1;
    umi = f.ui;
    umi0 = f.ui0;
    umi1 = f.ui1;

    const int nLV = anzLastvekt;
    pma = Eigen::MatrixXd::Zero(6, nLV);
    pme = Eigen::MatrixXd::Zero(6, nLV);
    for (int c = 0; c < nLV; ++c) {
        Vektor6 a, e;
        transferlasten(last.col(c), temp(0, c), temp(1, c), impe(0, c), a, e);
        pma.col(c) = a;
        pme.col(c) = e;
    }
}

} // namespace fravo
