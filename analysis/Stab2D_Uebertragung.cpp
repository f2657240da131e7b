// Field transfer matrices: the exact solution of the bar's first-order system
// z' = A·z + p(x) over one field of length Δ, for a load p that varies linearly
// over the field. State vector z = (u, w, φ, N, V, M).

#include <cmath>
#include <unsupported/Eigen/MatrixFunctions>

#include "analysis/Feldkette.h"
#include "analysis/Stab2D.h"
#include "input/Meldungen.h"

namespace fravo {

long long fak(int n) {
    long long f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

namespace {

// Diagonal similarity that equalises the row and column norms of m (the
// balancing of the eigenvalue codes, in powers of two so that it is exact).
// The coefficient matrix mixes 1/EA ≈ 1e-7 with axial forces of 1e3 and more;
// balanced, the exponential needs far fewer squarings and keeps the small
// entries accurate.
template <int N> Eigen::Matrix<double, N, 1> balanciere(Eigen::Matrix<double, N, N>& m) {
    Eigen::Matrix<double, N, 1> d = Eigen::Matrix<double, N, 1>::Ones();
    for (int runde = 0; runde < 50; ++runde) {
        bool fertig = true;
        for (int i = 0; i < N; ++i) {
            double c = 0.0, r = 0.0;
            for (int j = 0; j < N; ++j)
                if (j != i) {
                    c += std::abs(m(j, i));
                    r += std::abs(m(i, j));
                }
            if (c == 0.0 || r == 0.0) continue;
            int e = 0;
            std::frexp(std::sqrt(r / c), &e);
            const double f = std::ldexp(1.0, e - 1);
            if (f == 1.0) continue;
            if (std::abs(std::log2(f)) < 1.0) continue;
            m.row(i) /= f;
            m.col(i) *= f;
            d(i) *= f;
            fertig = false;
        }
        if (fertig) break;
    }
    return d;
}

// exp(t·M) of the augmented matrix M = [[A, I, 0], [0, 0, I], [0, 0, 0]]: its first
// block row holds e^{tA}, Σ Aⁱ t^{i+1}/(i+1)! and Σ Aⁱ t^{i+2}/(i+2)!, that is
// U, U0 and U1 of a field of length t (Van Loan). For t < 0 the same blocks
// belong to the backward transfer.
void exponential(const Matrix6& a, double t, Matrix6& u, Matrix6& u0, Matrix6& u1) {
    using M18 = Eigen::Matrix<double, 18, 18>;
    M18 m = M18::Zero();
    m.block<6, 6>(0, 0) = a * t;
    m.block<6, 6>(0, 6) = Matrix6::Identity() * t;
    m.block<6, 6>(6, 12) = Matrix6::Identity() * t;
    const Eigen::Matrix<double, 18, 1> d = balanciere<18>(m);
    M18 e = m.exp();
    // undo the similarity: exp(D⁻¹·M·D) = D⁻¹·exp(M)·D
    e = d.asDiagonal() * e * d.cwiseInverse().asDiagonal();
    u = e.block<6, 6>(0, 0);
    u0 = e.block<6, 6>(0, 6);
    u1 = e.block<6, 6>(0, 12);
}

} // namespace

Feldmatrizen berechneFeldmatrizen(const Feldparameter& p, double h, double delta, bool rueckwaerts) {
    // A bar without axial or bending stiffness is computed with a tiny one, so
    // that A has no division by zero. The bar's own values stay as they are: a
    // bar without bending stiffness is a string everywhere else.
    const double eaF = std::abs(p.ea) < 1e-06 ? 1e-06 : p.ea;
    const double eiF = std::abs(p.ei) < 1e-06 ? 1e-06 : p.ei;

    Matrix6 a = Matrix6::Zero();
    a(0, 3) = 1.0 / eaF;
    a(1, 2) = -1.0;
    a(1, 4) = 0.0; // no shear deformation
    a(2, 5) = 1.0 / eiF;
    a(3, 0) = p.bettX;
    a(4, 1) = p.bettZ;
    // a rotational bedding resists rotation like a tension: M' = V + (h + kφ)·φ
    a(5, 2) = h + p.bettPhi;
    a(5, 4) = 1.0;

    Feldmatrizen f;
    f.ui = f.ui0 = f.ui1 = Matrix6::Zero();
    Matrix6 r0, r1;
    const bool ohne = h == 0.0 && p.bettX == 0.0 && p.bettZ == 0.0 && p.bettPhi == 0.0;
    if (ohne) {
        // Without axial force and bedding A⁴ = 0: the series ends after four
        // terms and is exact, forwards and backwards.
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
        if (rueckwaerts) reihe(-delta, f.ui, r0, r1);
    } else {
        // With axial force or bedding the series does not end; a fixed number of
        // its terms loses every digit once ε = Δ·√(|H|/EI) exceeds about ten. The
        // matrix exponential by scaling and squaring is exact to rounding for
        // every ε, forwards and backwards.
        exponential(a, delta, f.u, f.u0, f.u1);
        if (rueckwaerts) exponential(a, -delta, f.ui, r0, r1);
    }
    if (rueckwaerts) {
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
