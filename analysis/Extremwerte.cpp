// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Extremwerte.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/Ergebnis.h"
#include "analysis/Feldkette.h"

namespace fravo {

namespace {

// Brent's minimisation of g on [a, b] (golden sections with parabolic steps,
// Brent 1973, "localmin"): the place of a minimum of g inside the bracket.
double brentMinimum(const std::function<double(double)>& g, double a, double b) {
    constexpr double goldschnitt = 0.3819660112501051; // (3 − √5) / 2
    const double eps = std::sqrt(std::numeric_limits<double>::epsilon());
    double x = a + goldschnitt * (b - a), w = x, v = x;
    double fx = g(x), fw = fx, fv = fx;
    double d = 0.0, e = 0.0;
    for (int schritt = 0; schritt < 200; ++schritt) {
        const double m = 0.5 * (a + b);
        const double tol = eps * std::abs(x) + 1e-15 * std::max(1.0, std::abs(b - a));
        const double t2 = 2.0 * tol;
        if (std::abs(x - m) <= t2 - 0.5 * (b - a)) break;
        double p = 0.0, q = 0.0, r = 0.0;
        if (std::abs(e) > tol) {
            // a parabola through x, w, v
            r = (x - w) * (fx - fv);
            q = (x - v) * (fx - fw);
            p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0)
                p = -p;
            else
                q = -q;
            r = e;
            e = d;
        }
        if (std::abs(p) < std::abs(0.5 * q * r) && p > q * (a - x) && p < q * (b - x)) {
            d = p / q;
            const double u = x + d;
            if (u - a < t2 || b - u < t2) d = x < m ? tol : -tol;
        } else {
            e = (x < m ? b : a) - x;
            d = goldschnitt * e;
        }
        const double u = x + (std::abs(d) >= tol ? d : (d > 0.0 ? tol : -tol));
        const double fu = g(u);
        if (fu <= fx) {
            (u < x ? b : a) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return x;
}

// The extremes of f from its samples y at x_i = i·l/n.
Extremwerte ausStuetzwerten(const std::function<double(double)>& f, const std::vector<double>& y, double l,
                            double toleranz, const std::vector<Extremstelle>& zusaetzlich = {}) {
    const int n = static_cast<int>(y.size()) - 1;
    const double dx = l / n;
    const auto yi = [&](int i) { return y[static_cast<std::size_t>(i)]; };
    // a stretch flat to rounding has no extreme to refine (a constant N with the
    // last digits of its arithmetic)
    double groesster = 0.0;
    for (double v : y)
        groesster = std::max(groesster, std::abs(v));
    const double flach = 1e-12 * groesster;
    Extremwerte r;
    r.max = r.min = {0.0, yi(0)};
    for (const double s : {1.0, -1.0}) {
        Extremstelle& best = s > 0.0 ? r.max : r.min;
        const auto besser = [&](double a, double b) { return s * a > s * b; };
        const auto verfeinere = [&](int i0, int i1) {
            const double a = i0 * dx, b = i1 * dx;
            const double x = brentMinimum([&](double t) { return -s * f(t); }, a, b);
            const double fx = f(x);
            // a sample that is the extreme to rounding keeps its exact place (the
            // midspan of a symmetric beam): Brent finds x only to about 1e-8 of l
            const double rundung =
                16.0 * std::numeric_limits<double>::epsilon() * std::max(std::abs(fx), std::abs(best.wert));
            if (s * (fx - best.wert) > rundung) best = {x, fx};
        };
        for (int i = 0; i <= n; ++i) {
            const double li = i > 0 ? yi(i - 1) : -s * std::numeric_limits<double>::infinity();
            const double re = i < n ? yi(i + 1) : -s * std::numeric_limits<double>::infinity();
            // a local extreme of the samples (a plateau once at each of its points)
            if (besser(li, yi(i)) || besser(re, yi(i))) continue;
            if (!(besser(yi(i), li) || besser(yi(i), re))) continue;
            if (besser(yi(i), best.wert)) best = {i * dx, yi(i)};
            // the extreme itself lies between the neighbouring samples
            const double hub = std::max(i > 0 ? std::abs(yi(i) - yi(i - 1)) : 0.0,
                                        i < n ? std::abs(yi(i) - yi(i + 1)) : 0.0);
            if (hub > flach) verfeinere(std::max(i - 1, 0), std::min(i + 1, n));
        }
        // the end itself where it is the extreme (a stretch counts at its first place)
        if (besser(yi(n), best.wert)) best = {l, yi(n)};
        // the values on both sides of a point load inside the bar: a kink or a
        // jump, where the peak stands
        for (const Extremstelle& z : zusaetzlich)
            if (besser(z.wert, best.wert)) best = z;
    }
    const double tol = std::max(toleranz, 0.0);
    const double rand = 1e-9 * l;
    const auto imFeld = [&](const Extremstelle& e, double s) {
        return e.x > rand && e.x < l - rand && s * e.wert > s * yi(0) + tol && s * e.wert > s * yi(n) + tol;
    };
    r.maxImFeld = imFeld(r.max, 1.0);
    r.minImFeld = imFeld(r.min, -1.0);
    return r;
}

} // namespace

Extremwerte sucheExtremwerte(const std::function<double(double)>& f, double l, int n, double toleranz) {
    n = std::max(n, 2);
    std::vector<double> y(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        y[static_cast<std::size_t>(i)] = f(i == n ? l : i * (l / n));
    return ausStuetzwerten(f, y, l, toleranz);
}

std::vector<Extremwerte> sucheExtremwerte(const Stabverlauf& v, std::span<const Zustandsfunktion> f, int n,
                                          double toleranz) {
    n = std::max(n, 2);
    const double l = v.laenge();
    std::vector<Zustandswerte> punkte(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        punkte[static_cast<std::size_t>(i)] = v.an(i == n ? l : i * (l / n));
    std::vector<Extremwerte> r;
    r.reserve(f.size());
    std::vector<double> y(punkte.size());
    // both sides of every point load inside the bar
    std::vector<std::pair<double, Zustandswerte>> seiten;
    for (const double x : v.lastpunkte())
        for (const int seite : {-1, 1})
            seiten.emplace_back(x, v.an(x, seite));
    std::vector<Extremstelle> zusaetzlich;
    for (const Zustandsfunktion& fk : f) {
        for (std::size_t i = 0; i < punkte.size(); ++i)
            y[i] = fk(punkte[i]);
        zusaetzlich.clear();
        for (const auto& [x, w] : seiten)
            zusaetzlich.push_back({x, fk(w)});
        r.push_back(ausStuetzwerten([&](double x) { return fk(v.an(x)); }, y, l, toleranz, zusaetzlich));
    }
    return r;
}

int stuetzfelder(const Ergebnis& e, int nr, int spalte) {
    constexpr int kMindestens = 12;
    if (nr < 1 || nr >= static_cast<int>(e.s.size())) return kMindestens;
    const Stab2D& st = e.stab(nr);
    // the axial force the chain of a second-order column is solved with
    double h = 0.0;
    const Lastsituation ls = lastsituation(e.syst, spalte);
    if (ls.art == Lastsituation::Art::EKII && e.hatZustand(ls, nr, 12))
        h = 0.5 * (e.zustand(ls, Zg::N, nr, 0) + e.zustand(ls, Zg::N, nr, 12));
    if (!std::isfinite(h)) h = 0.0;
    // the cut points of the chain of the bar's exact solution (as many
    // sub-fields): their states are at hand, and a sub-field holds less than a
    // sixth of a wave
    return std::max(kMindestens, Feldkette::felderFuer(st, h));
}

std::optional<std::vector<Extremwerte>> stabextreme(const Ergebnis& e, const Datensatz& d, int nr, int spalte,
                                                    std::span<const Zg> q, double toleranz) {
    const std::optional<Stabverlauf> v = Stabverlauf::aus(e, d, nr, spalte);
    if (!v) return std::nullopt;
    std::vector<Zustandsfunktion> f;
    f.reserve(q.size());
    for (const Zg g : q) {
        const auto k = static_cast<std::size_t>(index(g));
        f.emplace_back([k](const Zustandswerte& w) { return w[k]; });
    }
    return sucheExtremwerte(*v, f, stuetzfelder(e, nr, spalte), toleranz);
}

double verschiebungsbetrag(const Zustandswerte& w) {
    return std::hypot(w[static_cast<std::size_t>(index(Zg::U))], w[static_cast<std::size_t>(index(Zg::W))]);
}

} // namespace fravo
