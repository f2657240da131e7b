// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Einzellastkette.h"

#include <Eigen/LU>
#include <Eigen/SparseLU>
#include <algorithm>
#include <cmath>

namespace fravo {

std::vector<double> lastpunkteImStab(const Einzellasten& lasten, double l) {
    std::vector<double> x;
    for (const Einzellast& p : lasten)
        if (p.x > 0.0 && p.x < l) x.push_back(p.x);
    std::sort(x.begin(), x.end());
    std::vector<double> r;
    for (double v : x)
        if (r.empty() || v - r.back() > 1e-9 * l) r.push_back(v);
    return r;
}

namespace {

const std::string kGehalten = "000000";
// up to this many unknowns (about twenty load points on one bar) the cut points
// are solved with full pivoting, beyond it as a sparse chain
constexpr int kDichtBis = 66;
// sections shorter than this part of the bar take their state from a neighbour
constexpr double kKurzerAbschnitt = 0.05;

} // namespace

Einzellastkette::Einzellastkette(const Feldparameter& par, double l, double h, const Vektor6& pa,
                                 const Vektor6& pe, const Einzellasten& lasten, const Endbedingungen& rb)
    : l_(l) {
    if (!(l > 0.0) || !std::isfinite(l) || rb.gelenke.size() < 6) return;
    punkte_ = lastpunkteImStab(lasten, l);
    grenzen_.reserve(punkte_.size() + 2);
    grenzen_.push_back(0.0);
    grenzen_.insert(grenzen_.end(), punkte_.begin(), punkte_.end());
    grenzen_.push_back(l);
    const int m = static_cast<int>(grenzen_.size()) - 1; // sections
    const int n = m + 1;                                 // cut points, both ends among them
    const Vektor6 p1 = (pe - pa) / l;

    // the loads at each inner cut point (a load at an end acts on the node: none
    // here; the input admits only 0 < x < l)
    std::vector<Eigen::Vector3d> knotenlast(static_cast<std::size_t>(n), Eigen::Vector3d::Zero());
    for (const Einzellast& p : lasten) {
        if (!(p.x > 0.0 && p.x < l)) continue;
        // the nearest inner cut point (the load's own, or the one it was merged into)
        const auto it = std::lower_bound(punkte_.begin(), punkte_.end(), p.x);
        std::size_t j = static_cast<std::size_t>(it - punkte_.begin());
        if (j == punkte_.size() || (j > 0 && p.x - punkte_[j - 1] < punkte_[j] - p.x)) --j;
        knotenlast[j + 1] += Eigen::Vector3d(p.px, p.pz, p.my);
    }

    // every section: its stiffness (unit end displacements) and fixed-end forces
    std::vector<std::shared_ptr<const Feldkette::Zerlegung>> zerl(static_cast<std::size_t>(m));
    std::vector<Matrix6> k(static_cast<std::size_t>(m));
    std::vector<Vektor6> f(static_cast<std::size_t>(m)), qa(static_cast<std::size_t>(m)),
        qe(static_cast<std::size_t>(m));
    for (int s = 0; s < m; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const double x0 = grenzen_[i], x1 = grenzen_[i + 1];
        zerl[i] = Feldkette::zerlege(par, x1 - x0, h, kGehalten);
        qa[i] = pa + p1 * x0;
        qe[i] = pa + p1 * x1;
        for (int j = 0; j < 6; ++j) {
            Endbedingungen e;
            e.v(j) = 1.0;
            const Feldkette kette(zerl[i], Vektor6::Zero(), Vektor6::Zero(), e);
            if (!kette.ok()) return;
            k[i].col(j) = kette.endkraefte();
        }
        const Feldkette fest(zerl[i], qa[i], qe[i], Endbedingungen{});
        if (!fest.ok()) return;
        f[i] = fest.endkraefte();
    }

    // The unknowns: the displacements of every cut point, less those the bar's
    // connected ends prescribe. Equations: at every inner cut point the forces
    // on both adjoining sections balance its load; at a released end the force
    // on the first (last) section is the given end force.
    const int nd = 3 * n;
    std::vector<int> index(static_cast<std::size_t>(nd), -1);
    Eigen::VectorXd d = Eigen::VectorXd::Zero(nd);
    int nu = 0;
    for (int g = 0; g < nd; ++g) {
        const bool ende = g < 3 || g >= nd - 3;
        const int r = g < 3 ? g : g - (nd - 6); // row of the end condition
        if (ende && rb.gelenke[static_cast<std::size_t>(r)] <= '0')
            d(g) = rb.v(r);
        else
            index[static_cast<std::size_t>(g)] = nu++;
    }
    std::vector<Eigen::Triplet<double>> a;
    a.reserve(static_cast<std::size_t>(36 * m));
    Eigen::VectorXd b = Eigen::VectorXd::Zero(nu);
    for (int g = 0; g < nd; ++g) {
        const int u = index[static_cast<std::size_t>(g)];
        if (u < 0) continue;
        const int j = g / 3, c = g % 3;
        if (j == 0)
            b(u) = rb.s(c);
        else if (j == m)
            b(u) = rb.s(3 + c);
        else
            b(u) = knotenlast[static_cast<std::size_t>(j)](c);
    }
    for (int s = 0; s < m; ++s) {
        const auto i = static_cast<std::size_t>(s);
        for (int r = 0; r < 6; ++r) {
            const int u = index[static_cast<std::size_t>(3 * s + r)];
            if (u < 0) continue;
            b(u) -= f[i](r);
            for (int c = 0; c < 6; ++c) {
                const int g = 3 * s + c;
                const int v = index[static_cast<std::size_t>(g)];
                if (v < 0)
                    b(u) -= k[i](r, c) * d(g);
                else
                    a.emplace_back(u, v, k[i](r, c));
            }
        }
    }
    if (nu > 0) {
        Eigen::SparseMatrix<double> as(nu, nu);
        as.setFromTriplets(a.begin(), a.end());
        Eigen::VectorXd x;
        if (nu <= kDichtBis) {
            // (a load point very near an end makes a short, very stiff section: its
            // pivots stand many orders of magnitude above the others, and only an
            // exact zero pivot means no solution)
            Eigen::FullPivLU<Eigen::MatrixXd> lu{Eigen::MatrixXd(as)};
            lu.setThreshold(0.0);
            if (!lu.isInvertible()) return;
            x = lu.solve(b);
        } else {
            // many load points: the chain of sections is banded, its memory and
            // time grow with their number only
            Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
            lu.compute(as);
            if (lu.info() != Eigen::Success) return;
            x = lu.solve(b);
            if (lu.info() != Eigen::Success) return;
        }
        if (!x.allFinite()) return;
        for (int g = 0; g < nd; ++g)
            if (const int u = index[static_cast<std::size_t>(g)]; u >= 0) d(g) = x(u);
    }

    abschnitte_.reserve(static_cast<std::size_t>(m));
    for (int s = 0; s < m; ++s) {
        const auto i = static_cast<std::size_t>(s);
        Endbedingungen e;
        e.v = d.segment<6>(3 * s);
        abschnitte_.emplace_back(zerl[i], qa[i], qe[i], e);
        if (!abschnitte_.back().ok()) return;
    }

    // A section much shorter than the bar (a load point near an end or near
    // another load) is so stiff that its forces from the displacements of its
    // ends, k·Δv, lose their digits to the difference of two nearly equal
    // numbers. Its forces follow exactly from the equilibrium of the cut point
    // it shares with the neighbour nearer the longest section; from there its
    // state is carried over its length (short against every growth rate of the
    // bar's equation, so the transfer is harmless).
    par_ = par;
    h_ = h;
    pa_ = pa;
    p1_ = p1;
    uebertrag_.assign(static_cast<std::size_t>(m), std::nullopt);
    const double rate = std::max({par.ei > 0.0 ? std::sqrt(std::abs(h) / par.ei) : 0.0,
                                  par.ei > 0.0 ? std::pow(par.bettZ / par.ei, 0.25) : 0.0,
                                  par.ei > 0.0 ? std::sqrt(par.bettPhi / par.ei) : 0.0,
                                  par.ea > 0.0 ? std::sqrt(par.bettX / par.ea) : 0.0});
    const auto laenge = [&](int s) {
        return grenzen_[static_cast<std::size_t>(s) + 1] - grenzen_[static_cast<std::size_t>(s)];
    };
    const auto kurz = [&](int s) { return laenge(s) < kKurzerAbschnitt * l && laenge(s) * rate < 1.0; };
    int anker = 0;
    for (int s = 1; s < m; ++s)
        if (laenge(s) > laenge(anker)) anker = s;
    for (int s = anker + 1; s < m && kurz(s); ++s) {
        // after the cut point s: the forces before it less its load
        const auto j = static_cast<std::size_t>(s);
        Vektor6 z = abschnittszustand(j - 1, laenge(s - 1));
        z.head<3>() = d.segment<3>(3 * s);
        z.tail<3>() -= knotenlast[j];
        uebertrag_[j] = Uebertrag{true, z};
    }
    for (int s = anker - 1; s >= 0 && kurz(s); --s) {
        // before the cut point s + 1: the forces after it and its load
        const auto j = static_cast<std::size_t>(s);
        Vektor6 z = abschnittszustand(j + 1, 0.0);
        z.head<3>() = d.segment<3>(3 * (s + 1));
        z.tail<3>() += knotenlast[j + 1];
        uebertrag_[j] = Uebertrag{false, z};
    }
    for (int s = 0; s < m; ++s)
        if (!abschnittszustand(static_cast<std::size_t>(s), laenge(s) / 2.0).allFinite()) return;
    ok_ = true;
}

Vektor6 Einzellastkette::abschnittszustand(std::size_t s, double t) const {
    if (!uebertrag_[s]) return abschnitte_[s].zustand(t);
    const Uebertrag& u = *uebertrag_[s];
    const double x0 = grenzen_[s], x1 = grenzen_[s + 1];
    const double d = u.vorwaerts ? t : t - (x1 - x0);
    if (d == 0.0) return u.z;
    const Feldmatrizen f = berechneFeldmatrizen(par_, h_, d, false);
    const Vektor6 p0 = pa_ + p1_ * (u.vorwaerts ? x0 : x1);
    return f.u * u.z + f.u0 * p0 + f.u1 * p1_;
}

Vektor6 Einzellastkette::zustand(double x, int seite) const {
    if (!ok_) return Vektor6::Constant(std::nan(""));
    x = std::clamp(x, 0.0, l_);
    // the section that holds x: after every load point up to x; at a load point
    // the section before it for seite < 0
    const double tol = 1e-12 * l_;
    auto s =
        static_cast<std::size_t>(std::upper_bound(punkte_.begin(), punkte_.end(), x + tol) - punkte_.begin());
    if (s > 0 && seite < 0 && std::abs(x - punkte_[s - 1]) <= tol) --s;
    // the ends of the bar are its end sections, even beside a load closer to an
    // end than the tolerance (the load still lies inside the bar)
    if (x <= 0.0) s = 0;
    if (x >= l_) s = punkte_.size();
    const double x0 = grenzen_[s], x1 = grenzen_[s + 1];
    return abschnittszustand(s, std::clamp(x - x0, 0.0, x1 - x0));
}

Vektor6 Einzellastkette::endkraefte() const {
    if (!ok_) return Vektor6::Constant(std::nan(""));
    Vektor6 s;
    // N, V, M at the start are −s[uA], −s[wA], −s[φA], at the end s[uE], s[wE], s[φE]
    if (uebertrag_.front())
        s.head<3>() = -abschnittszustand(0, 0.0).tail<3>();
    else
        s.head<3>() = abschnitte_.front().endkraefte().head<3>();
    if (uebertrag_.back())
        s.tail<3>() = abschnittszustand(uebertrag_.size() - 1, l_ - grenzen_[grenzen_.size() - 2]).tail<3>();
    else
        s.tail<3>() = abschnitte_.back().endkraefte().tail<3>();
    return s;
}

Vektor6 Einzellastkette::festeinspannkraefte(const Feldparameter& par, double l, double h,
                                             const Einzellasten& lasten, bool& ok) {
    const Einzellastkette kette(par, l, h, Vektor6::Zero(), Vektor6::Zero(), lasten, Endbedingungen{});
    ok = kette.ok();
    return ok ? kette.endkraefte() : Vektor6::Zero();
}

} // namespace fravo
