// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Stabfunktionen.h"

#include <cmath>
#include <limits>
#include <unsupported/Eigen/MatrixFunctions>

namespace fravo {

namespace {

// 1/n! for the series
struct KehrwerteFakultaet {
    std::array<double, 40> w{};
    KehrwerteFakultaet() {
        w[0] = 1.0;
        for (std::size_t n = 1; n < w.size(); ++n)
            w[n] = w[n - 1] / static_cast<double>(n);
    }
};
const KehrwerteFakultaet kFak;

} // namespace

std::array<double, 6> phiFunktionen(double x) {
    std::array<double, 6> g{};
    if (x == 0.0) {
        for (std::size_t n = 0; n < 6; ++n)
            g[n] = kFak.w[n];
        return g;
    }
    const double eps = std::sqrt(std::abs(x));
    // g_0 and g_1 always in closed form (no cancellation)
    if (x < 0.0) {
        g[0] = std::cos(eps);
        g[1] = std::sin(eps) / eps;
    } else {
        g[0] = std::cosh(eps);
        g[1] = std::sinh(eps) / eps;
    }
    if (std::abs(x) <= 9.0) {
        // The closed forms of g_2 … g_5 subtract the first terms of their own
        // series: below ε = 3 the series themselves (fifteen terms reach
        // rounding at |x| = 9; in compression they alternate with terms at most
        // 2.3 times the sum).
        for (std::size_t n = 2; n < 6; ++n) {
            double s = 0.0;
            for (int m = 14; m >= 0; --m)
                s = s * x + kFak.w[static_cast<std::size_t>(2 * m) + n];
            g[n] = s;
        }
        return g;
    }
    // Beyond ε = 3 the recurrence g_{n+2} = (g_n − 1/n!)/x loses less than a
    // factor 3 to cancellation, and less the larger ε; g_2 in the form without
    // any (2 sin²(ε/2), 2 sinh²(ε/2)).
    const double halb = x < 0.0 ? std::sin(0.5 * eps) : std::sinh(0.5 * eps);
    g[2] = 2.0 * halb * halb / (eps * eps);
    g[3] = (g[1] - 1.0) / x;
    g[4] = (g[2] - 0.5) / x;
    g[5] = (g[3] - 1.0 / 6.0) / x;
    return g;
}

// Numerator and denominator of the closed forms both start with ε⁴, so for
// small ε they lose every digit to cancellation. There both are summed as power
// series in x with the ε⁴ factored out (the same functions, cancellation-free):
//   α = Σ x^j·2(j+1)/(2j+3)! / Σ x^j·(2j+2)/(2j+4)!,  β = Σ x^j/(2j+3)! / (same denominator).
void stabilitaetsfunktionen(double x, double& alpha, double& beta) {
    if (std::abs(x) <= 1.0) {
        double za = 0.0, zb = 0.0, nn = 0.0;
        double xj = 1.0;
        double f3 = 6.0;  // (2j+3)!
        double f4 = 24.0; // (2j+4)!
        for (int j = 0; j < 12; ++j) {
            za += xj * 2.0 * (j + 1) / f3;
            zb += xj / f3;
            nn += xj * (2.0 * j + 2.0) / f4;
            xj *= x;
            f3 *= (2.0 * j + 4.0) * (2.0 * j + 5.0);
            f4 *= (2.0 * j + 5.0) * (2.0 * j + 6.0);
        }
        alpha = za / nn;
        beta = zb / nn;
        return;
    }
    const double eps = std::sqrt(std::abs(x));
    if (x < 0.0) {
        const double s = std::sin(eps), c = std::cos(eps);
        const double d = 2.0 * (1.0 - c) - eps * s;
        alpha = (eps * s - eps * eps * c) / d;
        beta = (eps * eps - eps * s) / d;
    } else {
        // divided through by cosh ε, so that long slender bars under tension
        // (cosh ε beyond the range of double) keep finite values
        const double t = std::tanh(eps), q = 1.0 / std::cosh(eps);
        const double d = 2.0 * (1.0 - q) - eps * t;
        alpha = (eps * t - eps * eps) / d;
        beta = (eps * eps * q - eps * t) / d;
    }
}

namespace {

double mindestens(double v) {
    return std::abs(v) < 1e-06 ? 1e-06 : v;
}

// U (k = 0), U0 (k = 1) and U1 (k = 2) of a field of length t, all of the form
// Σ Aⁱ t^{i+k}/(i+k)!. The axial equation (u' = N/EA, N' = 0) ends after two
// terms. In the bending equation (w' = −φ, φ' = M/EI, V' = 0, M' = H·φ + V) the
// powers of A act on φ and M like those of a 2 × 2 matrix with square
// (H/EI)·I, so every entry is t^a·g_n(x) with x = (H/EI)·t²:
//   column φ: φ t^k g_k, M H t^{k+1} g_{k+1}, w −t^{k+1} g_{k+1}
//   column M: M t^k g_k, φ t^{k+1} g_{k+1}/EI, w −t^{k+2} g_{k+2}/EI
//   column V: V t^k/k!, M t^{k+1} g_{k+1}, φ t^{k+2} g_{k+2}/EI, w −t^{k+3} g_{k+3}/EI
//   column w: w t^k/k!
void geschlosseneBloecke(double ea, double ei, double hb, double t, Matrix6& u, Matrix6& u0, Matrix6& u1) {
    const std::array<double, 6> g = phiFunktionen(hb / ei * t * t);
    Matrix6* m[3] = {&u, &u0, &u1};
    double tk = 1.0; // t^k
    for (std::size_t k = 0; k < 3; ++k) {
        Matrix6& a = *m[k];
        const double t1 = tk * t, t2 = t1 * t, t3 = t2 * t;
        const double d = tk * kFak.w[k]; // t^k/k!
        a.setZero();
        a(0, 0) = d;
        a(3, 3) = d;
        a(0, 3) = t1 * kFak.w[k + 1] / ea;
        a(1, 1) = d;
        a(4, 4) = d;
        a(2, 2) = tk * g[k];
        a(5, 2) = hb * t1 * g[k + 1];
        a(1, 2) = -t1 * g[k + 1];
        a(5, 5) = tk * g[k];
        a(2, 5) = t1 * g[k + 1] / ei;
        a(1, 5) = -t2 * g[k + 2] / ei;
        a(5, 4) = t1 * g[k + 1];
        a(2, 4) = t2 * g[k + 2] / ei;
        a(1, 4) = -t3 * g[k + 3] / ei;
        tk = t1;
    }
}

// (a sum is not finite when one of its terms is not, or when it leaves the
// range of double itself: matrices that large are of no use either)
// The same as geschlosseneBloecke applied to the start state and the load: the
// state after a field of length t, entry by entry.
Vektor6 geschlossenerZustand(double ea, double ei, double hb, double t, const Vektor6& z0, const Vektor6& p0,
                             const Vektor6& p1) {
    const std::array<double, 6> g = phiFunktionen(hb / ei * t * t);
    const Vektor6* v[3] = {&z0, &p0, &p1};
    Vektor6 y = Vektor6::Zero();
    double tk = 1.0;
    for (std::size_t k = 0; k < 3; ++k) {
        const Vektor6& q = *v[k];
        const double t1 = tk * t, t2 = t1 * t, t3 = t2 * t;
        const double d = tk * kFak.w[k];
        y(0) += d * q(0) + t1 * kFak.w[k + 1] / ea * q(3);
        y(3) += d * q(3);
        y(1) += d * q(1) - t1 * g[k + 1] * q(2) - t2 * g[k + 2] / ei * q(5) - t3 * g[k + 3] / ei * q(4);
        y(2) += tk * g[k] * q(2) + t1 * g[k + 1] / ei * q(5) + t2 * g[k + 2] / ei * q(4);
        y(4) += d * q(4);
        y(5) += tk * g[k] * q(5) + hb * t1 * g[k + 1] * q(2) + t1 * g[k + 1] * q(4);
        tk = t1;
    }
    return y;
}

bool endlich(const Feldmatrizen& f) {
    return std::isfinite(f.u.sum() + f.u0.sum() + f.u1.sum() + f.ui.sum() + f.ui0.sum() + f.ui1.sum());
}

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
            // only a step that lowers the norm by 5 % (Parlett and Reinsch):
            // with powers of two the scalings can otherwise go round in circles
            if (c * f + r / f >= 0.95 * (c + r)) continue;
            m.row(i) /= f;
            m.col(i) *= f;
            d(i) *= f;
            fertig = false;
        }
        if (fertig) break;
    }
    return d;
}

// exp(M) by its Taylor series on M/2^s with ‖M/2^s‖₁ ≤ 1/2 (terms to
// rounding, at most 24) and s squarings: for the small matrices of one
// sub-field a fraction of the cost of the Padé form with its solve.
template <int N> Eigen::Matrix<double, N, N> exponentialTaylor(const Eigen::Matrix<double, N, N>& m) {
    using M = Eigen::Matrix<double, N, N>;
    const double norm = m.cwiseAbs().colwise().sum().maxCoeff();
    if (!std::isfinite(norm)) return M::Constant(std::numeric_limits<double>::quiet_NaN());
    int s = 0;
    if (norm > 0.5) std::frexp(norm / 0.5, &s);
    const M a = std::ldexp(1.0, -s) * m;
    M e = M::Identity(), t = M::Identity();
    for (int k = 1; k <= 24; ++k) {
        t = (t * a / static_cast<double>(k)).eval();
        e += t;
        if (t.cwiseAbs().maxCoeff() <= 1e-17 * e.cwiseAbs().maxCoeff()) break;
    }
    for (int i = 0; i < s; ++i)
        e = (e * e).eval();
    return e;
}

// exp(M) of a balanced copy of M.
template <int N> Eigen::Matrix<double, N, N> exponentialBalanciert(Eigen::Matrix<double, N, N> m) {
    const Eigen::Matrix<double, N, 1> d = balanciere<N>(m);
    Eigen::Matrix<double, N, N> e = m.exp();
    // undo the similarity: exp(D⁻¹·M·D) = D⁻¹·exp(M)·D
    return d.asDiagonal() * e * d.cwiseInverse().asDiagonal();
}

// exp(t·M) of the augmented matrix M = [[A, I, 0], [0, 0, I], [0, 0, 0]] of an
// n × n coefficient matrix A: its first block row holds e^{tA}, Σ Aⁱ t^{i+1}/(i+1)!
// and Σ Aⁱ t^{i+2}/(i+2)!, that is U, U0 and U1 of a field of length t (Van
// Loan). For t < 0 the same blocks belong to the backward transfer.
template <int N>
void vanLoan(const Eigen::Matrix<double, N, N>& a, double t, Eigen::Matrix<double, N, N>& u,
             Eigen::Matrix<double, N, N>& u0, Eigen::Matrix<double, N, N>& u1) {
    using M = Eigen::Matrix<double, 3 * N, 3 * N>;
    M m = M::Zero();
    m.template block<N, N>(0, 0) = a * t;
    m.template block<N, N>(0, N) = Eigen::Matrix<double, N, N>::Identity() * t;
    m.template block<N, N>(N, 2 * N) = Eigen::Matrix<double, N, N>::Identity() * t;
    const M e = exponentialBalanciert<3 * N>(m);
    u = e.template block<N, N>(0, 0);
    u0 = e.template block<N, N>(0, N);
    u1 = e.template block<N, N>(0, 2 * N);
}

Matrix6 koeffizienten(const Feldparameter& p, double h) {
    Matrix6 a = Matrix6::Zero();
    a(0, 3) = 1.0 / mindestens(p.ea);
    a(1, 2) = -1.0;
    a(1, 4) = 0.0; // no shear deformation
    a(2, 5) = 1.0 / mindestens(p.ei);
    a(3, 0) = p.bettX;
    a(4, 1) = p.bettZ;
    // a rotational bedding resists rotation like a tension: M' = V + (h + kφ)·φ
    a(5, 2) = h + p.bettPhi;
    a(5, 4) = 1.0;
    return a;
}

// The state vector splits into the axial equation (u, N) and the bending
// equation (w, φ, V, M), which share no coefficient.
constexpr std::array<int, 2> kAxial{0, 3};
constexpr std::array<int, 4> kBiegung{1, 2, 4, 5};

template <std::size_t N> Eigen::Matrix<double, N, N> teil(const Matrix6& a, const std::array<int, N>& idx) {
    Eigen::Matrix<double, N, N> b;
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < N; ++j)
            b(i, j) = a(idx[i], idx[j]);
    return b;
}

template <std::size_t N>
void setze(Matrix6& a, const Eigen::Matrix<double, N, N>& b, const std::array<int, N>& idx) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < N; ++j)
            a(idx[i], idx[j]) = b(i, j);
}

// U, U0, U1 of a bedded bar: the axial and the bending equation each by its
// own Van Loan exponential (6 × 6 and 12 × 12 instead of one of 18 × 18).
void exponentialGeteilt(const Matrix6& a, double t, Matrix6& u, Matrix6& u0, Matrix6& u1) {
    u.setZero();
    u0.setZero();
    u1.setZero();
    {
        Eigen::Matrix2d e, e0, e1;
        vanLoan<2>(teil<2>(a, kAxial), t, e, e0, e1);
        setze<2>(u, e, kAxial);
        setze<2>(u0, e0, kAxial);
        setze<2>(u1, e1, kAxial);
    }
    {
        Eigen::Matrix4d e, e0, e1;
        vanLoan<4>(teil<4>(a, kBiegung), t, e, e0, e1);
        setze<4>(u, e, kBiegung);
        setze<4>(u0, e0, kBiegung);
        setze<4>(u1, e1, kBiegung);
    }
}

void rueckwaertsLasten(Feldmatrizen& f, double delta, const Matrix6& r0, const Matrix6& r1) {
    // U⁻¹·U0 = ∫₀^Δ e^{−As} ds and U⁻¹·U1 = ∫₀^Δ e^{−As}·s ds, from the
    // backward blocks at −Δ: −U0(−Δ) and Δ·U⁻¹U0 − U1(−Δ)
    f.ui0 = -r0;
    f.ui1 = delta * f.ui0 - r1;
}

} // namespace

Vektor6 geschlossenerZustand(const Feldparameter& p, double h, double t, const Vektor6& z0, const Vektor6& p0,
                             const Vektor6& p1) {
    return geschlossenerZustand(mindestens(p.ea), mindestens(p.ei), h + p.bettPhi, t, z0, p0, p1);
}

Feldmatrizen geschlosseneFeldmatrizen(const Feldparameter& p, double h, double delta, bool rueckwaerts) {
    const double ea = mindestens(p.ea), ei = mindestens(p.ei), hb = h + p.bettPhi;
    Feldmatrizen f;
    geschlosseneBloecke(ea, ei, hb, delta, f.u, f.u0, f.u1);
    f.ui = f.ui0 = f.ui1 = Matrix6::Zero();
    if (rueckwaerts) {
        Matrix6 r0, r1;
        geschlosseneBloecke(ea, ei, hb, -delta, f.ui, r0, r1);
        rueckwaertsLasten(f, delta, r0, r1);
    }
    f.ok = endlich(f);
    return f;
}

Feldmatrizen feldmatrizenExponential(const Feldparameter& p, double h, double delta, bool rueckwaerts) {
    const Matrix6 a = koeffizienten(p, h);
    Feldmatrizen f;
    f.ui = f.ui0 = f.ui1 = Matrix6::Zero();
    vanLoan<6>(a, delta, f.u, f.u0, f.u1);
    if (rueckwaerts) {
        Matrix6 r0, r1;
        vanLoan<6>(a, -delta, f.ui, r0, r1);
        rueckwaertsLasten(f, delta, r0, r1);
    }
    f.ok = endlich(f);
    return f;
}

Feldmatrizen feldmatrizenGeteilt(const Feldparameter& p, double h, double delta, bool rueckwaerts) {
    const Matrix6 a = koeffizienten(p, h);
    Feldmatrizen f;
    f.ui = f.ui0 = f.ui1 = Matrix6::Zero();
    exponentialGeteilt(a, delta, f.u, f.u0, f.u1);
    if (rueckwaerts) {
        Matrix6 r0, r1;
        exponentialGeteilt(a, -delta, f.ui, r0, r1);
        rueckwaertsLasten(f, delta, r0, r1);
    }
    f.ok = endlich(f);
    return f;
}

Matrix6 feldmatrixU(const Feldparameter& p, double h, double delta) {
    if (geschlossenLoesbar(p)) {
        Matrix6 u, u0, u1;
        geschlosseneBloecke(mindestens(p.ea), mindestens(p.ei), h + p.bettPhi, delta, u, u0, u1);
        return u;
    }
    const Matrix6 a = koeffizienten(p, h) * delta;
    Matrix6 u = Matrix6::Zero();
    auto balanciertTaylor = [](auto m) {
        const auto d = balanciere(m);
        return decltype(m)(d.asDiagonal() * exponentialTaylor(m) * d.cwiseInverse().asDiagonal());
    };
    setze<2>(u, balanciertTaylor(teil<2>(a, kAxial)), kAxial);
    setze<4>(u, balanciertTaylor(teil<4>(a, kBiegung)), kBiegung);
    return u;
}

Matrix6 geschlosseneSteifigkeit(const Feldparameter& p, double l, double h) {
    const double ea = mindestens(p.ea), ei = mindestens(p.ei), hb = h + p.bettPhi;
    const double x = hb * l * l / ei; // sgn(H)·ε²
    double alpha = 4.0, beta = 2.0;
    if (x != 0.0) stabilitaetsfunktionen(x, alpha, beta);
    const double s0 = ea / l;
    const double s1 = ei / (l * l * l) * (2.0 * (alpha + beta) + x);
    const double s2 = -(ei / (l * l)) * (alpha + beta);
    const double s3 = ei / l * alpha, s4 = ei / l * beta;
    Matrix6 k = Matrix6::Zero();
    k(0, 0) = s0;
    k(0, 3) = -s0;
    k(1, 1) = s1;
    k(1, 2) = s2;
    k(1, 4) = -s1;
    k(1, 5) = s2;
    k(2, 2) = s3;
    k(2, 4) = -s2;
    k(2, 5) = s4;
    k(3, 3) = s0;
    k(4, 4) = s1;
    k(4, 5) = -s2;
    k(5, 5) = s3;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < i; ++j)
            k(i, j) = k(j, i);
    return k;
}

Vektor6 geschlosseneFesteinspannkraefte(const Feldparameter& p, double l, double h, const Matrix6& k,
                                        const Vektor6& pa, const Vektor6& pe) {
    const double ea = mindestens(p.ea), ei = mindestens(p.ei), hb = h + p.bettPhi;
    const double x = hb * l * l / ei;
    const Vektor6 p1 = (pe - pa) / l;
    // a particular solution: its end displacements v and end forces s (acting
    // on the bar); the fixed-end forces are s − k·v
    Vektor6 v = Vektor6::Zero(), s = Vektor6::Zero();
    if (std::abs(x) <= 9.0) {
        // from rest at the start: its growth stays below e³
        Matrix6 u, u0, u1;
        geschlosseneBloecke(ea, ei, hb, l, u, u0, u1);
        const Vektor6 z = u0 * pa + u1 * p1;
        v.tail<3>() = z.head<3>();
        s.tail<3>() = z.tail<3>();
    } else {
        // Polynomial for linear loads (φ' = M/EI + a, V' = b, M' = H·φ + V + c,
        // a = a0 + a1·ξ and so on): V = b0·ξ + b1·ξ²/2, M = −(r0 + r1·ξ)·EI/H
        // with r0 = b0 + c1 + H·a0, r1 = b1 + H·a1, then φ from M' and w from φ.
        // Its size falls with 1/ε², where the transfer from rest grows with e^ε.
        const double a0 = pa(2), a1 = p1(2), b0 = pa(4), b1 = p1(4), c0 = pa(5), c1 = p1(5);
        const double sk = hb / ei;
        const double r0 = b0 + c1 + hb * a0, r1 = b1 + hb * a1;
        auto m = [&](double xi) { return -(r0 + r1 * xi) / sk; };
        auto phi = [&](double xi) { return (-r1 / sk - c0 - (b0 + c1) * xi - 0.5 * b1 * xi * xi) / hb; };
        auto w = [&](double xi) {
            return ((r1 / sk + c0) * xi + 0.5 * (b0 + c1) * xi * xi + b1 * xi * xi * xi / 6.0) / hb;
        };
        const double vz = b0 * l + 0.5 * b1 * l * l;
        // the axial equation from rest (exact polynomials)
        const double n0 = pa(3), n1 = p1(3), e0 = pa(0), e1 = p1(0);
        const double nl = n0 * l + 0.5 * n1 * l * l;
        const double ul = (0.5 * n0 * l * l + n1 * l * l * l / 6.0) / ea + e0 * l + 0.5 * e1 * l * l;
        v << 0.0, w(0.0), phi(0.0), ul, w(l), phi(l);
        s << 0.0, 0.0, -m(0.0), nl, vz, m(l);
    }
    return s - k * v;
}

} // namespace fravo
