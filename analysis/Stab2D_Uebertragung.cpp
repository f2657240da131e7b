// Field transfer matrices: the exact solution of the bar's first-order system
// z' = A·z + p(x) over one field of length Δ, for a load p that varies linearly
// over the field. State vector z = (u, w, φ, N, V, M).

#include <cmath>

#include "analysis/Stab2D.h"
#include "input/Meldungen.h"

namespace fravo {

long long fak(int n) {
    long long f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

Stab2D::Feldmatrizen Stab2D::feldmatrizen(double h, double delta) {
    // A bar without axial or bending stiffness gets a tiny one, so that A has no
    // division by zero. The value stays in the bar.
    if (std::abs(ea) < 1e-06) ea = 1e-06;
    if (std::abs(ei) < 1e-06) ei = 1e-06;

    // Without axial force and bedding A⁴ = 0 and four terms are exact.
    const bool ohne = h == 0.0 && bettX == 0.0 && bettZ == 0.0 && bettPhi == 0.0;
    const int anzTerme = ohne ? 4 : 16;

    Matrix6 a = Matrix6::Zero();
    a(0, 3) = 1.0 / ea;
    a(1, 2) = -1.0;
    a(1, 4) = 0.0; // no shear deformation
    a(2, 5) = 1.0 / ei;
    a(3, 0) = bettX;
    a(4, 1) = bettZ;
    // a rotational bedding resists rotation like a tension: M' = V + (h + kφ)·φ
    a(5, 2) = h + bettPhi;
    a(5, 4) = 1.0;

    Feldmatrizen f;
    f.u.setZero();
    f.u0.setZero();
    f.u1.setZero();
    Matrix6 p = Matrix6::Identity();
    for (int i = 0; i < anzTerme; ++i) {
        f.u += p * (std::pow(delta, i) / static_cast<double>(fak(i)));
        f.u0 += p * (std::pow(delta, i + 1) / static_cast<double>(fak(i + 1)));
        f.u1 += p * (std::pow(delta, i + 2) / static_cast<double>(fak(i + 2)));
        p = a * p;
    }
    // det U = exp(Δ·trace A) = 1, so U is regular in exact arithmetic; only an
    // exactly vanishing pivot counts as singular. (A relative threshold would
    // reject the legitimate spread of entries of a long bar with EI = 1e-06.)
    Eigen::FullPivLU<Matrix6> lu(f.u);
    lu.setThreshold(0.0);
    f.ok = lu.isInvertible();
    if (f.ok) {
        f.ui = lu.inverse();
        f.ui0 = f.ui * f.u0;
        f.ui1 = f.ui * f.u1;
    } else {
        f.ui.setZero();
        f.ui0.setZero();
        f.ui1.setZero();
    }
    return f;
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
        pma(0, c) = temp(0, c);
        pme(0, c) = temp(0, c);
        pma(2, c) = temp(1, c);
        pme(2, c) = temp(1, c);
        pma(3, c) = -last(0, c);
        pme(3, c) = -last(3, c);
        pma(4, c) = -last(1, c) - impe(0, c);
        pme(4, c) = -last(4, c) - impe(0, c);
        pma(5, c) = -last(2, c);
        pme(5, c) = -last(5, c);
    }
    pm = Feld3D(6, nLV, nzg + 1);
    for (int k = 0; k <= m && k <= nzg; ++k) {
        const double t = static_cast<double>(k) / m;
        for (int c = 0; c < nLV; ++c)
            for (int r = 0; r < 6; ++r)
                pm(r, c, k) = (1.0 - t) * pma(r, c) + t * pme(r, c);
    }
}

} // namespace fravo
