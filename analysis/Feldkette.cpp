// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Feldkette.h"

#include "analysis/KnickenExakt.h"
#include "analysis/Stabfunktionen.h"

#include <Eigen/SparseLU>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <unordered_map>

namespace fravo {

void transferlasten(const Vektor6& last, double dehnung, double kruemmung, double impe, Vektor6& pa,
                    Vektor6& pe) {
    pa << dehnung, 0.0, kruemmung, -last(0), -last(1) - impe, -last(2);
    pe << dehnung, 0.0, kruemmung, -last(3), -last(4) - impe, -last(5);
}

namespace {

// Growth rates of the homogeneous solutions: axial force and rotational bedding
// (k² = |H + kφ|/EI), transverse bedding (k⁴ = kz/EI), axial bedding
// (k² = kx/EA); their sum bounds the largest one.
double wachstum(const Feldparameter& par, double h) {
    const double ea = std::max(std::abs(par.ea), 1e-06), ei = std::max(std::abs(par.ei), 1e-06);
    return std::sqrt(std::abs(h + par.bettPhi) / ei) + std::sqrt(std::sqrt(std::abs(par.bettZ) / ei)) +
           std::sqrt(std::abs(par.bettX) / ea);
}

} // namespace

int Feldkette::felderFuer(const Stab2D& st, double h) {
    return felderFuer(st.feldparameter(), st.laenge(), h);
}

int Feldkette::felderFuer(const Feldparameter& par, double l, double h) {
    const double kl = wachstum(par, h) * l;
    // up to 2400 sub-fields: exact to ε ≈ 2400; beyond, each sub-field loses
    // e^{kΔ} of its digits, which stays harmless far beyond any real bar
    constexpr int kMaxGruppen = 200;
    const double gruppen = std::isfinite(kl) ? std::ceil(kl / 12.0) : kMaxGruppen;
    return 12 * static_cast<int>(std::clamp(gruppen, 1.0, static_cast<double>(kMaxGruppen)));
}

using M3 = Eigen::Matrix3d;
using V3 = Eigen::Vector3d;

// One sub-field: d₁ = Udd·d₀ + Udf·f₀ + r_d, f₁ = Ufd·d₀ + Uff·f₀ + r_f, with d the
// displacements and f the internal forces. Solved for the forces:
//   f₀ = W·(d₁ − Udd·d₀ − r_d),   W = Udf⁻¹
//   f₁ = P·d₀ + Q·d₁ + c,         P = Ufd − Uff·W·Udd, Q = Uff·W, c = r_f − Q·r_d
// The internal force is continuous at every inner cut point; at the ends the
// displacement or the end force is given. Block rows of the cut points:
//   inner j:  P·d_{j−1} + (Q + W·Udd)·d_j − W·d_{j+1} = −W·r_d,j − c_{j−1}
struct Feldkette::Zerlegung {
    Feldparameter par;
    double h = 0.0, l = 0.0, delta = 0.0;
    int n = 0;
    bool ok = false;
    std::string gelenke;
    Matrix6 u0, u1;
    M3 udd, w, p, q;
    // the block rows of both ends (the inner ones are P, Q + W·Udd, −W)
    M3 diag0, rechts0, linksN, diagN;
    // block elimination from the start: x_j = D'_j⁻¹·R_j and the factors of D'_j;
    // empty when a partial chain meets one of its own buckling loads (then the
    // sparse LU with pivoting over the whole chain)
    std::vector<M3> x;
    std::vector<Eigen::FullPivLU<M3>> lu;

    // Closed forms (an unbedded bar): the stiffness k, the factors of its
    // block of the released DOFs and the field matrices from the nearer end
    // to the inner points x_i = i·l/12 of the distributions (i = 1 … 6 from the
    // start, 7 … 11 from the end).
    bool geschlossen = false;
    Matrix6 k;
    std::array<int, 6> frei{};
    int anzFrei = 0;
    using Klein = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, 6, 6>;
    Eigen::FullPivLU<Klein> luFrei;
    struct Punkt {
        Matrix6 u, u0, u1;
    };
    std::vector<Punkt> punkte;

    M3 links(std::size_t j) const { return j == static_cast<std::size_t>(n) ? linksN : p; }
    M3 diag(std::size_t j) const {
        return j == 0 ? diag0 : j == static_cast<std::size_t>(n) ? diagN : M3(q + w * udd);
    }
    M3 rechts(std::size_t j) const { return j == 0 ? rechts0 : M3(-w); }
};

namespace {

// A factorisation depends on nothing but these values, compared bit for bit.
struct Schluessel {
    std::array<double, 7> w;
    std::string gelenke;
    bool operator==(const Schluessel& o) const {
        return std::memcmp(w.data(), o.w.data(), sizeof(double) * w.size()) == 0 && gelenke == o.gelenke;
    }
};

struct SchluesselHash {
    std::size_t operator()(const Schluessel& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (double d : k.w) {
            std::uint64_t b;
            std::memcpy(&b, &d, sizeof b);
            h = (h ^ b) * 1099511628211ull;
        }
        return static_cast<std::size_t>(h) ^ std::hash<std::string>{}(k.gelenke);
    }
};

// The values of the last keys met on this thread, at most about kBytes of
// them: the least recently used goes first.
template <typename Wert> class Speicher {
  public:
    explicit Speicher(std::size_t bytes) : grenze_(bytes) {}
    const Wert* finde(const Schluessel& k) {
        const auto it = m_.find(k);
        if (it == m_.end()) return nullptr;
        liste_.splice(liste_.begin(), liste_, it->second);
        return &it->second->wert;
    }
    void lege(Schluessel k, Wert w, std::size_t bytes) {
        if (bytes > grenze_) return;
        while (belegt_ + bytes > grenze_ && !liste_.empty()) {
            belegt_ -= liste_.back().bytes;
            m_.erase(liste_.back().schluessel);
            liste_.pop_back();
        }
        liste_.push_front(Eintrag{k, std::move(w), bytes});
        m_.emplace(std::move(k), liste_.begin());
        belegt_ += bytes;
    }

  private:
    struct Eintrag {
        Schluessel schluessel;
        Wert wert;
        std::size_t bytes;
    };
    std::size_t grenze_, belegt_ = 0;
    std::list<Eintrag> liste_;
    std::unordered_map<Schluessel, typename std::list<Eintrag>::iterator, SchluesselHash> m_;
};

// Memory of one factorisation of a chain: its sub-field factors and the node
// overhead of the store.
std::size_t bytesDerZerlegung(const Feldkette::Zerlegung& z) {
    return sizeof(Feldkette::Zerlegung) + 256 + z.x.capacity() * sizeof(M3) +
           z.lu.capacity() * sizeof(Eigen::FullPivLU<M3>);
}

} // namespace

std::shared_ptr<const Feldkette::Zerlegung> Feldkette::zerlege(const Stab2D& st, double h,
                                                               const std::string& gelenke) {
    return zerlege(st.feldparameter(), st.laenge(), h, gelenke);
}

bool Feldkette::geschlossen(const Feldparameter& par, double l, double h) {
    if (!geschlossenLoesbar(par) || !std::isfinite(h) || !(l > 0.0) || !std::isfinite(l)) return false;
    // In tension the state carried from the nearer end grows with e^{ε/2}
    // against the decaying solution: up to ε = 10 that costs at most four of
    // its sixteen digits; longer, more slender bars under tension are cut.
    const double hb = h + par.bettPhi, ei = std::max(std::abs(par.ei), 1e-06);
    return !(hb > 0.0 && l * std::sqrt(hb / ei) > 10.0);
}

std::shared_ptr<const Feldkette::Zerlegung> Feldkette::zerlege(const Feldparameter& par, double l, double h,
                                                               const std::string& gelenke) {
    // (shared by the columns of a bar: the closed forms keep the field
    // matrices of the points of the distributions)
    if (geschlossen(par, l, h) && gelenke.size() >= 6) return geschlosseneZerlegung(par, l, h, gelenke, true);
    return zerlegeAlsKette(par, l, h, gelenke);
}

std::shared_ptr<const Feldkette::Zerlegung> Feldkette::zerlegeAlsKette(const Feldparameter& par, double l,
                                                                       double h, const std::string& gelenke) {
    // A calculation asks for the same chain many times: the distributions of
    // the first order and the fixed-end forces of a bedded bar meet the same
    // bar free of axial force, and equal bars of a large frame share theirs.
    // The result is the same object, so the numbers are those of a fresh
    // factorisation. The axial forces of the passes differ from pass to pass,
    // so the store keeps only the last few megabytes.
    thread_local Speicher<std::shared_ptr<const Zerlegung>> speicher(std::size_t{8} << 20);
    Schluessel k{{par.ea, par.ei, par.bettX, par.bettZ, par.bettPhi, h, l}, gelenke};
    if (const auto* z = speicher.finde(k)) return *z;
    auto z = neueZerlegung(par, l, h, gelenke);
    const std::size_t bytes = bytesDerZerlegung(*z);
    speicher.lege(std::move(k), z, bytes);
    return z;
}

std::shared_ptr<const Feldkette::Zerlegung> Feldkette::geschlosseneZerlegung(const Feldparameter& par,
                                                                             double l, double h,
                                                                             const std::string& gelenke,
                                                                             bool mitPunkten) {
    auto z = std::make_shared<Zerlegung>();
    z->par = par;
    z->h = h;
    z->l = l;
    z->gelenke = gelenke;
    z->geschlossen = true;
    z->n = 1;
    z->delta = l;
    z->k = geschlosseneSteifigkeit(par, l, h);
    if (!z->k.allFinite()) return z;
    for (int i = 0; i < 6; ++i)
        if (gelenke[static_cast<std::size_t>(i)] > '0') z->frei[static_cast<std::size_t>(z->anzFrei++)] = i;
    if (z->anzFrei > 0) {
        Zerlegung::Klein kff(z->anzFrei, z->anzFrei);
        for (int a = 0; a < z->anzFrei; ++a)
            for (int b = 0; b < z->anzFrei; ++b)
                kff(a, b) = z->k(z->frei[static_cast<std::size_t>(a)], z->frei[static_cast<std::size_t>(b)]);
        z->luFrei.compute(kff);
        z->luFrei.setThreshold(0.0);
    }
    z->ok = true;
    if (!mitPunkten) return z;
    constexpr int kPunkte = 12;
    const double dx = l / kPunkte;
    z->punkte.resize(kPunkte + 1);
    for (int i = 1; i < kPunkte; ++i) {
        const double t = 2 * i <= kPunkte ? i * dx : i * dx - l;
        const Feldmatrizen f = geschlosseneFeldmatrizen(par, h, t, false);
        if (!f.ok) {
            z->punkte.clear();
            return z;
        }
        z->punkte[static_cast<std::size_t>(i)] = {f.u, f.u0, f.u1};
    }
    return z;
}

namespace {

// Condenses the chain of n equal sub-fields to its two ends. One sub-field is
// the stiffness element (end forces acting on it, displacements at its start
// and end)
//   [ W·Udd  −W ]
//   [   P     Q ]
// (from f₀ = W·(d₁ − Udd·d₀), f₁ = P·d₀ + Q·d₁ and the start force −f₀). The
// elements are added one after the other and each inner cut point is
// eliminated as soon as both its sub-fields are in: the pivot of cut point j is
// the stiffness of the chain up to j + 1 at j with both ends of that part held,
// which stays as well conditioned as the bar itself (no transfer over more than
// one sub-field). By the law of inertia the negative eigenvalues of these
// pivots count the buckling loads below h of the chain with both ends clamped
// whose modes move the inner cut points; the sub-fields themselves (k·Δ ≤ 1)
// have none.
Feldkette::Endsteifigkeit kondensiereKette(const M3& wu, const M3& w, const M3& p, const M3& q, int n,
                                           double delta, const Feldparameter& par, double h) {
    Feldkette::Endsteifigkeit e;
    M3 a00 = wu, a01 = -w, a10 = p, a11 = q;
    for (int j = 1; j < n; ++j) {
        const M3 d = a11 + wu;
        const M3 ds = 0.5 * (d + d.transpose());
        Eigen::SelfAdjointEigenSolver<M3> eig(ds, Eigen::EigenvaluesOnly);
        if (eig.info() != Eigen::Success) return e;
        for (int i = 0; i < 3; ++i)
            if (eig.eigenvalues()(i) < 0.0) ++e.eingespannt;
        Eigen::FullPivLU<M3> lu(d);
        lu.setThreshold(0.0);
        if (!lu.isInvertible()) return e;
        const M3 da10 = lu.solve(a10), dw = lu.solve(-w);
        a00 -= a01 * da10;
        a01 = -a01 * dw;
        a10 = -p * da10;
        a11 = q - p * dw;
    }
    // sub-fields beyond the limit of sub-fields (ε far above any real bar)
    const double hb = h + par.bettPhi, ei = std::max(std::abs(par.ei), 1e-06);
    if (hb < 0.0) e.eingespannt += n * eingespannteKnicklasten(delta * std::sqrt(-hb / ei));
    e.k << a00, a01, a10, a11;
    // Symmetric, and the same read from the other end (x → l − x turns u and φ:
    // R exchanges the ends with the signs −1, 1, −1), to rounding; made exactly
    // so, for the symmetric solvers and so that equal bars meeting at a node
    // leave no rounding residue where their couplings cancel.
    Matrix6 r = Matrix6::Zero();
    for (int i = 0; i < 3; ++i)
        r(i, 3 + i) = r(3 + i, i) = i == 1 ? 1.0 : -1.0;
    e.k = (0.5 * (e.k + e.k.transpose())).eval();
    e.k = (0.5 * (e.k + r * e.k * r)).eval();
    e.ok = e.k.allFinite();
    return e;
}

// The stiffness needs no cut points of its own: as few sub-fields as keep
// k·Δ ≤ 1. (Every sub-field more adds its rounding to the condensation, which
// cancels down from the sub-fields' stiffness (EI/Δ³) to the bar's; a short,
// softly bedded bar keeps so the digits of its small bedding share.)
Feldkette::Endsteifigkeit neueEndsteifigkeit(const Feldparameter& par, double l, double h) {
    Feldkette::Endsteifigkeit e;
    if (!(l > 0.0) || !std::isfinite(l)) return e;
    const double kl = wachstum(par, h) * l;
    constexpr double kMaxFelder = 2400.0;
    const int n =
        static_cast<int>(std::clamp(std::isfinite(kl) ? std::ceil(kl) : kMaxFelder, 1.0, kMaxFelder));
    const double delta = l / n;
    const Matrix6 u = feldmatrixU(par, h, delta);
    if (!u.allFinite()) return e;
    const M3 udd = u.topLeftCorner<3, 3>(), udf = u.topRightCorner<3, 3>();
    const M3 ufd = u.bottomLeftCorner<3, 3>(), uff = u.bottomRightCorner<3, 3>();
    Eigen::FullPivLU<M3> lu(udf);
    lu.setThreshold(0.0);
    if (!lu.isInvertible()) return e;
    const M3 w = lu.inverse();
    if (!w.allFinite()) return e;
    const M3 wu = w * udd;
    return kondensiereKette(wu, w, ufd - uff * wu, uff * w, n, delta, par, h);
}

} // namespace

Feldkette::Endsteifigkeit Feldkette::endsteifigkeit(const Feldparameter& par, double l, double h) {
    // every stiffness evaluation of a calculation (first order, each pass, each
    // λ of the buckling search) asks for it; equal bars share theirs
    thread_local Speicher<Endsteifigkeit> speicher(std::size_t{4} << 20);
    Schluessel k{{par.ea, par.ei, par.bettX, par.bettZ, par.bettPhi, h, l}, std::string()};
    if (const auto* e = speicher.finde(k)) return *e;
    const Endsteifigkeit e = neueEndsteifigkeit(par, l, h);
    speicher.lege(std::move(k), e, sizeof(Endsteifigkeit) + 256);
    return e;
}

std::shared_ptr<const Feldkette::Zerlegung> Feldkette::neueZerlegung(const Feldparameter& par, double l,
                                                                     double h, const std::string& gelenke) {
    auto z = std::make_shared<Zerlegung>();
    z->par = par;
    z->h = h;
    z->l = l;
    z->gelenke = gelenke;
    if (!(z->l > 0.0) || !std::isfinite(z->l) || gelenke.size() < 6) return z;
    z->n = felderFuer(par, l, h);
    z->delta = z->l / z->n;
    const Feldmatrizen f = berechneFeldmatrizen(z->par, h, z->delta, false);
    if (!f.ok) return z;
    z->u0 = f.u0;
    z->u1 = f.u1;
    z->udd = f.u.topLeftCorner<3, 3>();
    const M3 udf = f.u.topRightCorner<3, 3>();
    const M3 ufd = f.u.bottomLeftCorner<3, 3>(), uff = f.u.bottomRightCorner<3, 3>();
    // (axial and bending entries differ by many orders of magnitude: only an
    // exact zero pivot makes the block singular)
    Eigen::FullPivLU<M3> luB(udf);
    luB.setThreshold(0.0);
    if (!luB.isInvertible()) return z;
    z->w = luB.inverse();
    if (!z->w.allFinite()) return z;
    const M3 wu = z->w * z->udd;
    z->p = ufd - uff * wu;
    z->q = uff * z->w;

    z->diag0.setZero();
    z->rechts0.setZero();
    z->linksN.setZero();
    z->diagN.setZero();
    for (int i = 0; i < 3; ++i) {
        if (gelenke[static_cast<std::size_t>(i)] > '0') {
            // −f₀ is the force on the bar at its start
            z->diag0.row(i) = -wu.row(i);
            z->rechts0.row(i) = z->w.row(i);
        } else {
            z->diag0(i, i) = 1.0;
        }
        if (gelenke[static_cast<std::size_t>(3 + i)] > '0') {
            z->linksN.row(i) = z->p.row(i);
            z->diagN.row(i) = z->q.row(i);
        } else {
            z->diagN(i, i) = 1.0;
        }
    }
    z->ok = true;

    // Block elimination from the start (a symmetric stiffness chain away from
    // its own buckling loads needs no pivoting across the blocks).
    const auto m = static_cast<std::size_t>(z->n) + 1;
    z->x.resize(m);
    z->lu.resize(m);
    for (std::size_t j = 0; j < m; ++j) {
        M3 dj = z->diag(j);
        if (j > 0) dj -= z->links(j) * z->x[j - 1];
        z->lu[j].compute(dj);
        z->lu[j].setThreshold(0.0);
        if (!z->lu[j].isInvertible()) {
            z->x.clear();
            z->lu.clear();
            break;
        }
        z->x[j] = j + 1 < m ? M3(z->lu[j].solve(z->rechts(j))) : M3::Zero();
        if (!z->x[j].allFinite()) {
            z->x.clear();
            z->lu.clear();
            break;
        }
    }
    return z;
}

Feldkette::Feldkette(const Stab2D& st, double h, const Vektor6& pa, const Vektor6& pe,
                     const Endbedingungen& rb)
    : Feldkette(geschlossen(st.feldparameter(), st.laenge(), h) && rb.gelenke.size() >= 6
                    ? geschlosseneZerlegung(st.feldparameter(), st.laenge(), h, rb.gelenke, false)
                    : zerlege(st, h, rb.gelenke),
                pa, pe, rb) {}

Feldkette::Feldkette(std::shared_ptr<const Zerlegung> zp, const Vektor6& pa, const Vektor6& pe,
                     const Endbedingungen& rb)
    : z_(std::move(zp)) {
    const Zerlegung& z = *z_;
    if (!z.ok) return;
    if (z.geschlossen) {
        loeseGeschlossen(pa, pe, rb);
        return;
    }
    const int n = z.n;
    pa_ = pa;
    p1_ = (pe - pa) / z.l;

    // A rigid motion that carries no force is taken out before the solution and
    // added back afterwards: forces recovered from displacement differences would
    // otherwise carry the rounding of the large displacements of a bar that
    // mostly moves as a whole (an influence line's unit jump). A translation is
    // free of force without transverse and axial bedding, a rotation only without
    // axial force and any bedding.
    //
    // On an axial or transverse bedding no rigid motion is free of force, but
    // each is the exact state of the bar under a linear load: u₀, w₀ − φ₀·x, φ₀
    // with N = V = M = 0 solves z' = A·z + p* for p* = (0, 0, 0, −kx·u₀,
    // −kz·(w₀ − φ₀·x), −(H + kφ)·φ₀). The rest is solved under p − p*; so the
    // bar that mostly settles (a soft bedding) keeps the digits of its forces.
    const std::string& g = z.gelenke;
    Vektor6 v = rb.v;
    const bool gebettet = z.par.bettX != 0.0 || z.par.bettZ != 0.0;
    {
        const bool drehung = gebettet || z.h + z.par.bettPhi == 0.0;
        starr_ << (g[0] > '0' ? 0.0 : rb.v(0)), (g[1] > '0' ? 0.0 : rb.v(1)),
            (drehung && g[2] <= '0' ? rb.v(2) : 0.0);
        if (gebettet) {
            pa_(3) += z.par.bettX * starr_(0);
            pa_(4) += z.par.bettZ * starr_(1);
            pa_(5) += (z.h + z.par.bettPhi) * starr_(2);
            p1_(4) -= z.par.bettZ * starr_(2);
        }
        for (int e = 0; e < 2; ++e) {
            const V3 s = starreVerschiebung(e * z.l);
            for (int i = 0; i < 3; ++i)
                if (g[static_cast<std::size_t>(3 * e + i)] <= '0') v(3 * e + i) -= s(i);
        }
    }

    std::vector<Vektor6> r(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        r[static_cast<std::size_t>(j)] = z.u0 * (pa_ + p1_ * (j * z.delta)) + z.u1 * p1_;
    auto rd = [&](int j) { return V3(r[static_cast<std::size_t>(j)].head<3>()); };
    auto c = [&](int j) { return V3(r[static_cast<std::size_t>(j)].tail<3>() - z.q * rd(j)); };

    const auto m = static_cast<std::size_t>(n) + 1;
    std::vector<V3> b(m, V3::Zero());
    for (int j = 1; j < n; ++j)
        b[static_cast<std::size_t>(j)] = -z.w * rd(j) - c(j - 1);
    for (int i = 0; i < 3; ++i) {
        b[0](i) = g[static_cast<std::size_t>(i)] > '0' ? -rb.s(i) + (z.w * rd(0))(i) : v(i);
        b[m - 1](i) = g[static_cast<std::size_t>(3 + i)] > '0' ? rb.s(3 + i) - c(n - 1)(i) : v(3 + i);
    }

    std::vector<V3> d(m);
    if (!z.lu.empty()) {
        std::vector<V3> y(m);
        for (std::size_t j = 0; j < m; ++j)
            y[j] = z.lu[j].solve(j > 0 ? V3(b[j] - z.links(j) * y[j - 1]) : b[j]);
        d[m - 1] = y[m - 1];
        for (std::size_t j = m - 1; j-- > 0;)
            d[j] = y[j] - z.x[j] * d[j + 1];
    } else {
        // where a partial chain meets one of its own buckling loads: the sparse
        // LU with pivoting over the whole chain
        const auto nn = static_cast<Eigen::Index>(3 * m);
        std::vector<Eigen::Triplet<double>> t;
        Eigen::VectorXd bg(nn);
        for (std::size_t j = 0; j < m; ++j) {
            const auto z0 = static_cast<Eigen::Index>(3 * j);
            const M3 lj = j > 0 ? z.links(j) : M3::Zero(), dj = z.diag(j);
            const M3 rj = j + 1 < m ? z.rechts(j) : M3::Zero();
            for (int a = 0; a < 3; ++a) {
                bg(z0 + a) = b[j](a);
                for (int s = 0; s < 3; ++s) {
                    if (j > 0) t.emplace_back(z0 + a, z0 - 3 + s, lj(a, s));
                    t.emplace_back(z0 + a, z0 + s, dj(a, s));
                    if (j + 1 < m) t.emplace_back(z0 + a, z0 + 3 + s, rj(a, s));
                }
            }
        }
        Eigen::SparseMatrix<double> k(nn, nn);
        k.setFromTriplets(t.begin(), t.end());
        Eigen::SparseLU<Eigen::SparseMatrix<double>> slu;
        slu.compute(k);
        if (slu.info() != Eigen::Success) return;
        const Eigen::VectorXd xs = slu.solve(bg);
        if (slu.info() != Eigen::Success) return;
        for (std::size_t j = 0; j < m; ++j)
            d[j] = xs.segment<3>(static_cast<Eigen::Index>(3 * j));
    }

    zustaende_.assign(m, Vektor6::Zero());
    ok_ = true;
    for (int j = 0; j <= n; ++j) {
        const auto k = static_cast<std::size_t>(j);
        Vektor6& zj = zustaende_[k];
        zj.head<3>() = d[k] + starreVerschiebung(j * z.delta);
        zj.tail<3>() =
            j < n ? V3(z.w * (d[k + 1] - z.udd * d[k] - rd(j))) : V3(z.p * d[k - 1] + z.q * d[k] + c(j - 1));
        if (!zj.allFinite()) ok_ = false;
    }
}

void Feldkette::loeseGeschlossen(const Vektor6& pa, const Vektor6& pe, const Endbedingungen& rb) {
    const Zerlegung& z = *z_;
    const std::string& g = z.gelenke;
    pa_ = pa;
    p1_ = (pe - pa) / z.l;
    const Vektor6 f = geschlosseneFesteinspannkraefte(z.par, z.l, z.h, z.k, pa, pe);

    // The rigid motion that carries no force (a translation; a rotation
    // without axial force and rotational bedding) is taken out, as in the
    // chain: the forces of a bar that mostly moves as a whole then carry no
    // rounding of its large displacements.
    const bool drehung = z.h + z.par.bettPhi == 0.0;
    starr_ << (g[0] > '0' ? 0.0 : rb.v(0)), (g[1] > '0' ? 0.0 : rb.v(1)),
        (drehung && g[2] <= '0' ? rb.v(2) : 0.0);
    Vektor6 v = rb.v;
    for (int e = 0; e < 2; ++e) {
        const V3 s = starreVerschiebung(e * z.l);
        for (int i = 0; i < 3; ++i)
            v(3 * e + i) -= s(i);
    }

    // the released displacements from the given end forces:
    // k_ff·v_f = s_f − f_f − k_fc·v_c
    std::array<bool, 6> istFrei{};
    for (int a = 0; a < z.anzFrei; ++a)
        istFrei[static_cast<std::size_t>(z.frei[static_cast<std::size_t>(a)])] = true;
    if (z.anzFrei > 0) {
        if (!z.luFrei.isInvertible()) return; // the bar at a buckling load of its own end conditions
        Zerlegung::Klein b(z.anzFrei, 1);
        for (int a = 0; a < z.anzFrei; ++a) {
            const int i = z.frei[static_cast<std::size_t>(a)];
            double r = rb.s(i) - f(i);
            for (int j = 0; j < 6; ++j)
                if (!istFrei[static_cast<std::size_t>(j)]) r -= z.k(i, j) * v(j);
            b(a, 0) = r;
        }
        const Zerlegung::Klein x = z.luFrei.solve(b);
        for (int a = 0; a < z.anzFrei; ++a)
            v(z.frei[static_cast<std::size_t>(a)]) = x(a, 0);
    }
    Vektor6 s = z.k * v + f;
    // where a force is given it is exactly that one (a hinge carries no moment)
    for (int a = 0; a < z.anzFrei; ++a) {
        const int i = z.frei[static_cast<std::size_t>(a)];
        s(i) = rb.s(i);
    }
    zustaende_.assign(2, Vektor6::Zero());
    zustaende_[0] << v.head<3>(), -s.head<3>();
    zustaende_[1] << v.tail<3>(), s.tail<3>();
    ok_ = zustaende_[0].allFinite() && zustaende_[1].allFinite();
}

int Feldkette::anzFelder() const {
    return z_ ? z_->n : 0;
}

Vektor6 Feldkette::zustand(double x) const {
    if (!ok_) return Vektor6::Constant(std::nan(""));
    const Zerlegung& z = *z_;
    x = std::clamp(x, 0.0, z.l);
    if (z.geschlossen) {
        if (x == 0.0) return zustaende_.front() + starrerZustand(0.0);
        if (x == z.l) return zustaende_.back() + starrerZustand(z.l);
        // from the nearer end (a point of the distributions: its matrices)
        const long i = std::lround(12.0 * x / z.l);
        const bool punkt =
            i > 0 && i < 12 && std::abs(x - static_cast<double>(i) * (z.l / 12.0)) <= 1e-12 * z.l;
        const bool vorn = punkt ? 2 * i <= 12 : 2.0 * x <= z.l;
        const Vektor6 p0 = vorn ? pa_ : Vektor6(pa_ + p1_ * z.l);
        const Vektor6& z0 = vorn ? zustaende_.front() : zustaende_.back();
        Vektor6 e;
        if (punkt && !z.punkte.empty()) {
            const Zerlegung::Punkt& pk = z.punkte[static_cast<std::size_t>(i)];
            e = pk.u * z0 + pk.u0 * p0 + pk.u1 * p1_;
        } else {
            e = geschlossenerZustand(z.par, z.h, vorn ? x : x - z.l, z0, p0, p1_);
        }
        return e + starrerZustand(x);
    }
    // at a cut point (the points of the distributions are among them) its state
    const long k = std::lround(x / z.delta);
    if (k >= 0 && k <= z.n && std::abs(x - static_cast<double>(k) * z.delta) <= 1e-12 * z.l)
        return zustaende_[static_cast<std::size_t>(k)];
    const int j = std::clamp(static_cast<int>(std::floor(x / z.delta)), 0, z.n - 1);
    const double xi = x - j * z.delta;
    // on from the cut point before x over less than one sub-field (the rigid
    // motion apart, which the transfer carries exactly)
    const Feldmatrizen f = berechneFeldmatrizen(z.par, z.h, xi, false);
    const Vektor6 p0 = pa_ + p1_ * (j * z.delta);
    Vektor6 zj = zustaende_[static_cast<std::size_t>(j)];
    zj.head<3>() -= starreVerschiebung(j * z.delta);
    Vektor6 e = f.u * zj + f.u0 * p0 + f.u1 * p1_;
    e.head<3>() += starreVerschiebung(x);
    return e;
}

Vektor6 Feldkette::starrerZustand(double x) const {
    Vektor6 s = Vektor6::Zero();
    s.head<3>() = starreVerschiebung(x);
    return s;
}

Eigen::Vector3d Feldkette::starreVerschiebung(double x) const {
    // u, w = w₀ − φ₀·x (w' = −φ), φ
    return {starr_(0), starr_(1) - starr_(2) * x, starr_(2)};
}

Vektor6 Feldkette::endkraefte() const {
    if (!ok_) return Vektor6::Constant(std::nan(""));
    Vektor6 s;
    s.head<3>() = -zustaende_.front().tail<3>();
    s.tail<3>() = zustaende_.back().tail<3>();
    return s;
}

} // namespace fravo
