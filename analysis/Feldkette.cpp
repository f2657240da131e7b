#include "analysis/Feldkette.h"

#include <Eigen/SparseLU>
#include <algorithm>
#include <cmath>

namespace fravo {

void transferlasten(const Vektor6& last, double dehnung, double kruemmung, double impe, Vektor6& pa,
                    Vektor6& pe) {
    pa << dehnung, 0.0, kruemmung, -last(0), -last(1) - impe, -last(2);
    pe << dehnung, 0.0, kruemmung, -last(3), -last(4) - impe, -last(5);
}

int Feldkette::felderFuer(const Stab2D& st, double h) {
    const double ea = std::max(std::abs(st.ea), 1e-06), ei = std::max(std::abs(st.ei), 1e-06);
    // growth rates of the homogeneous solutions: axial force and rotational
    // bedding (k² = |H + kφ|/EI), transverse bedding (k⁴ = kz/EI), axial bedding
    // (k² = kx/EA); their sum bounds the largest one
    const double k = std::sqrt(std::abs(h + st.bettPhi) / ei) +
                     std::sqrt(std::sqrt(std::abs(st.bettZ) / ei)) + std::sqrt(std::abs(st.bettX) / ea);
    const double kl = k * st.laenge();
    // up to 2400 sub-fields: exact to ε ≈ 2400; beyond, each sub-field loses
    // e^{kΔ} of its digits, which stays harmless far beyond any real bar
    constexpr int kMaxGruppen = 200;
    const double gruppen = std::isfinite(kl) ? std::ceil(kl / 12.0) : kMaxGruppen;
    return 12 * static_cast<int>(std::clamp(gruppen, 1.0, static_cast<double>(kMaxGruppen)));
}

Feldkette::Feldkette(const Stab2D& st, double h, const Vektor6& pa, const Vektor6& pe,
                     const Endbedingungen& rb)
    : par_(st.feldparameter()), h_(h), l_(st.laenge()) {
    using M3 = Eigen::Matrix3d;
    using V3 = Eigen::Vector3d;
    if (!(l_ > 0.0) || !std::isfinite(l_)) return;
    n_ = felderFuer(st, h);
    delta_ = l_ / n_;
    pa_ = pa;
    p1_ = (pe - pa) / l_;
    const Feldmatrizen f = berechneFeldmatrizen(par_, h, delta_, false);
    if (!f.ok) return;

    // A rigid motion that carries no force is taken out before the solution and
    // added back afterwards: forces recovered from displacement differences would
    // otherwise carry the rounding of the large displacements of a bar that
    // mostly moves as a whole (an influence line's unit jump). A translation is
    // free of force without transverse and axial bedding, a rotation only without
    // axial force and any bedding.
    Endbedingungen rbS = rb;
    if (par_.bettX == 0.0 && par_.bettZ == 0.0) {
        const bool drehung = h + par_.bettPhi == 0.0;
        starr_ << (rb.gelenke[0] > '0' ? 0.0 : rb.v(0)), (rb.gelenke[1] > '0' ? 0.0 : rb.v(1)),
            (drehung && rb.gelenke[2] <= '0' ? rb.v(2) : 0.0);
        for (int e = 0; e < 2; ++e) {
            const Eigen::Vector3d s = starreVerschiebung(e * l_);
            for (int i = 0; i < 3; ++i)
                if (rb.gelenke[static_cast<std::size_t>(3 * e + i)] <= '0') rbS.v(3 * e + i) -= s(i);
        }
    }

    // One sub-field: d₁ = Udd·d₀ + Udf·f₀ + r_d, f₁ = Ufd·d₀ + Uff·f₀ + r_f, with d the
    // displacements and f the internal forces. Solved for the forces:
    //   f₀ = W·(d₁ − Udd·d₀ − r_d),   W = Udf⁻¹
    //   f₁ = P·d₀ + Q·d₁ + c,         P = Ufd − Uff·W·Udd, Q = Uff·W, c = r_f − Q·r_d
    const M3 udd = f.u.topLeftCorner<3, 3>(), udf = f.u.topRightCorner<3, 3>();
    const M3 ufd = f.u.bottomLeftCorner<3, 3>(), uff = f.u.bottomRightCorner<3, 3>();
    // (axial and bending entries differ by many orders of magnitude: only an
    // exact zero pivot makes the block singular)
    Eigen::FullPivLU<M3> luB(udf);
    luB.setThreshold(0.0);
    if (!luB.isInvertible()) return;
    const M3 w = luB.inverse();
    if (!w.allFinite()) return;
    const M3 wu = w * udd;
    const M3 p = ufd - uff * wu;
    const M3 q = uff * w;
    std::vector<Vektor6> r(static_cast<std::size_t>(n_));
    for (int j = 0; j < n_; ++j)
        r[static_cast<std::size_t>(j)] = f.u0 * (pa_ + p1_ * (j * delta_)) + f.u1 * p1_;
    auto rd = [&](int j) { return V3(r[static_cast<std::size_t>(j)].head<3>()); };
    auto c = [&](int j) { return V3(r[static_cast<std::size_t>(j)].tail<3>() - q * rd(j)); };

    // Block rows of the cut points: the internal force is continuous at every
    // inner point; at the ends the displacement or the end force is given.
    const auto m = static_cast<std::size_t>(n_) + 1;
    std::vector<M3> links(m, M3::Zero()), diag(m, M3::Zero()), rechts(m, M3::Zero());
    std::vector<V3> b(m, V3::Zero());
    for (int j = 1; j < n_; ++j) {
        const auto k = static_cast<std::size_t>(j);
        links[k] = p;
        diag[k] = q + wu;
        rechts[k] = -w;
        b[k] = -w * rd(j) - c(j - 1);
    }
    for (int i = 0; i < 3; ++i) {
        if (rb.gelenke[static_cast<std::size_t>(i)] > '0') {
            // −f₀ is the force on the bar at its start
            diag[0].row(i) = -wu.row(i);
            rechts[0].row(i) = w.row(i);
            b[0](i) = -rb.s(i) + (w * rd(0))(i);
        } else {
            diag[0](i, i) = 1.0;
            b[0](i) = rbS.v(i);
        }
        const std::size_t e = m - 1;
        if (rb.gelenke[static_cast<std::size_t>(3 + i)] > '0') {
            links[e].row(i) = p.row(i);
            diag[e].row(i) = q.row(i);
            b[e](i) = rb.s(3 + i) - c(n_ - 1)(i);
        } else {
            diag[e](i, i) = 1.0;
            b[e](i) = rbS.v(3 + i);
        }
    }

    // Block elimination from the start (a symmetric stiffness chain away from
    // its own buckling loads needs no pivoting across the blocks) ...
    std::vector<V3> d(m);
    bool blockweise = true;
    {
        std::vector<M3> x(m);
        std::vector<V3> y(m);
        for (std::size_t j = 0; j < m && blockweise; ++j) {
            M3 dj = diag[j];
            V3 bj = b[j];
            if (j > 0) {
                dj -= links[j] * x[j - 1];
                bj -= links[j] * y[j - 1];
            }
            Eigen::FullPivLU<M3> lu(dj);
            lu.setThreshold(0.0);
            if (!lu.isInvertible()) {
                blockweise = false;
                break;
            }
            x[j] = lu.solve(rechts[j]);
            y[j] = lu.solve(bj);
            if (!x[j].allFinite() || !y[j].allFinite()) blockweise = false;
        }
        if (blockweise) {
            d[m - 1] = y[m - 1];
            for (std::size_t j = m - 1; j-- > 0;)
                d[j] = y[j] - x[j] * d[j + 1];
        }
    }
    // ... and, where a partial chain meets one of its own buckling loads, the
    // sparse LU with pivoting over the whole chain
    if (!blockweise) {
        const auto nn = static_cast<Eigen::Index>(3 * m);
        std::vector<Eigen::Triplet<double>> t;
        Eigen::VectorXd bg(nn);
        for (std::size_t j = 0; j < m; ++j) {
            const auto z0 = static_cast<Eigen::Index>(3 * j);
            for (int a = 0; a < 3; ++a) {
                bg(z0 + a) = b[j](a);
                for (int s = 0; s < 3; ++s) {
                    if (j > 0) t.emplace_back(z0 + a, z0 - 3 + s, links[j](a, s));
                    t.emplace_back(z0 + a, z0 + s, diag[j](a, s));
                    if (j + 1 < m) t.emplace_back(z0 + a, z0 + 3 + s, rechts[j](a, s));
                }
            }
        }
        Eigen::SparseMatrix<double> k(nn, nn);
        k.setFromTriplets(t.begin(), t.end());
        Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
        lu.compute(k);
        if (lu.info() != Eigen::Success) return;
        const Eigen::VectorXd x = lu.solve(bg);
        if (lu.info() != Eigen::Success) return;
        for (std::size_t j = 0; j < m; ++j)
            d[j] = x.segment<3>(static_cast<Eigen::Index>(3 * j));
    }

    z_.assign(m, Vektor6::Zero());
    for (int j = 0; j <= n_; ++j) {
        const auto k = static_cast<std::size_t>(j);
        z_[k].head<3>() = d[k] + starreVerschiebung(j * delta_);
        z_[k].tail<3>() =
            j < n_ ? V3(w * (d[k + 1] - udd * d[k] - rd(j))) : V3(p * d[k - 1] + q * d[k] + c(j - 1));
    }
    ok_ = true;
    for (const Vektor6& z : z_)
        if (!z.allFinite()) ok_ = false;
}

Vektor6 Feldkette::zustand(double x) const {
    if (!ok_) return Vektor6::Constant(std::nan(""));
    x = std::clamp(x, 0.0, l_);
    const int j = std::min(static_cast<int>(std::floor(x / delta_)), n_);
    const double xi = x - j * delta_;
    if (j == n_ || std::abs(xi) <= 1e-13 * l_) return z_[static_cast<std::size_t>(j)];
    // on from the cut point before x over less than one sub-field (the rigid
    // motion apart, which the transfer carries exactly)
    const Feldmatrizen f = berechneFeldmatrizen(par_, h_, xi, false);
    const Vektor6 p0 = pa_ + p1_ * (j * delta_);
    Vektor6 zj = z_[static_cast<std::size_t>(j)];
    zj.head<3>() -= starreVerschiebung(j * delta_);
    Vektor6 z = f.u * zj + f.u0 * p0 + f.u1 * p1_;
    z.head<3>() += starreVerschiebung(x);
    return z;
}

Eigen::Vector3d Feldkette::starreVerschiebung(double x) const {
    // u, w = w₀ − φ₀·x (w' = −φ), φ
    return {starr_(0), starr_(1) - starr_(2) * x, starr_(2)};
}

Vektor6 Feldkette::endkraefte() const {
    Vektor6 s;
    s.head<3>() = -z_.front().tail<3>();
    s.tail<3>() = z_.back().tail<3>();
    return s;
}

} // namespace fravo
