// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Lastzugauswertung.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/Ergebnis.h"
#include "analysis/Extremwerte.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// Finds, for each influence line, where a load train on a chain of bars has its largest and
// smallest effect. The bar numbers are first joined into one path with a running abscissa; an
// ordinate object then keeps a copy of that path with one distribution and one slope per piece,
// matched by index. The search evaluates the train's summed effect at many positions, and each
// evaluation reads η through that object. A broken chain yields an empty path, which ends the
// evaluation without a result.
constexpr double kGrad = std::numbers::pi / 180.0;

// The position (0 … 5) of the marked end force of an influence line, −1 for none.
int kennungsstelle(const std::string& kennung) {
    // The first '1' counts: "000010" gives 4, an end force at the bar's end, while a '1' at index
    // 6 or later is treated as none.
    const std::size_t p = kennung.find('1');
    return p == std::string::npos || p > 5 ? -1 : static_cast<int>(p);
}

} // namespace

const Wegstueck* Lastweg::stueck(double s, int seite) const {
    if (stuecke.empty() || s < 0.0 || s > laenge) return nullptr;
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        const Wegstueck& w = stuecke[i];
        const bool letztes = i + 1 == stuecke.size();
        // Pieces are half-open so that a junction belongs to exactly one of them. With pieces 0…4
        // and 4…10, s = 4 gives the first for seite −1 and the second for seite 1; the outer ends
        // of the path stay included on both sides.
        if (seite < 0 ? (s > w.s0 || (i == 0 && s >= w.s0)) && s <= w.s1
                      : s >= w.s0 && (s < w.s1 || (letztes && s <= w.s1)))
            return &w;
    }
    return &stuecke.back();
}

void Lastweg::ort(double s, double& x, double& z) const {
    x = z = 0.0;
    if (stuecke.empty()) return;
    // Clamping comes first because stueck returns nullptr off the path and its result is
    // dereferenced unchecked.
    s = std::clamp(s, 0.0, laenge);
    const Wegstueck* w = stueck(s);
    const double l = w->s1 - w->s0;
    // A piece of zero length yields its start point instead of a division by zero.
    const double t = l > 0.0 ? (s - w->s0) / l : 0.0;
    x = w->xa + t * (w->xe - w->xa);
    z = w->za + t * (w->ze - w->za);
}

std::vector<double> Lastweg::knickstellen() const {
    std::vector<double> k;
    for (const Wegstueck& w : stuecke)
        k.push_back(w.s0);
    if (!stuecke.empty()) k.push_back(laenge);
    return k;
}

Lastweg baueLastweg(const Datensatz& d, const Ergebnis& e, const std::vector<int>& weg) {
    // The bars must exist in the results too, since Einflussordinate::aus later indexes e.s by
    // these numbers without a check.
    for (int nr : weg)
        if (nr < 1 || nr >= static_cast<int>(e.s.size())) return {};
    return baueLastweg(d, weg);
}

Lastweg baueLastweg(const Datensatz& d, const std::vector<int>& weg) {
    Lastweg lw;
    int knoten = 0;
    for (std::size_t i = 0; i < weg.size(); ++i) {
        const int nr = weg[i];
        if (nr < 1 || nr >= static_cast<int>(d.s.size())) return {};
        const Stabdaten& st = d.s[static_cast<std::size_t>(nr)];
        bool umgekehrt = false;
        if (i == 0) {
            // the first bar runs from the node it does not share with the second
            if (weg.size() > 1 && weg[1] >= 1 && weg[1] < static_cast<int>(d.s.size())) {
                const Stabdaten& n = d.s[static_cast<std::size_t>(weg[1])];
                // Example: bar 1–2 followed by bar 1–3 is reversed, so the path runs 2, 1, 3. If
                // the bars share no node the direction stays, and the next round rejects the path.
                umgekehrt = st.ek != n.ak && st.ek != n.ek && (st.ak == n.ak || st.ak == n.ek);
            }
        } else {
            if (st.ak != knoten && st.ek != knoten) return {};
            umgekehrt = st.ek == knoten;
        }
        const int a = umgekehrt ? st.ek : st.ak, b = umgekehrt ? st.ak : st.ek;
        knoten = b;
        if (a < 1 || b < 1 || a >= static_cast<int>(d.k.size()) || b >= static_cast<int>(d.k.size()))
            return {};
        Wegstueck w;
        w.stab = nr;
        w.umgekehrt = umgekehrt;
        w.s0 = lw.laenge;
        // The next piece copies this value as its s0, so neighbouring pieces meet without a gap.
        w.s1 = lw.laenge + st.laenge();
        w.xa = d.k[static_cast<std::size_t>(a)].x;
        w.za = d.k[static_cast<std::size_t>(a)].z;
        w.xe = d.k[static_cast<std::size_t>(b)].x;
        w.ze = d.k[static_cast<std::size_t>(b)].z;
        lw.laenge = w.s1;
        lw.stuecke.push_back(w);
    }
    return lw;
}

std::optional<Einflussordinate> Einflussordinate::aus(const Datensatz& d, const Ergebnis& e, const Lastweg& w,
                                                      int el) {
    if (w.stuecke.empty() || el < 1 || el > d.syst.anzELinien || el >= static_cast<int>(d.efli.size()))
        return std::nullopt;
    const int p = kennungsstelle(d.efli[static_cast<std::size_t>(el)].kennung);
    if (p < 0) return std::nullopt;
    const int c = spalte(e.syst, Lastsituation::el(el));
    Einflussordinate f;
    f.weg_ = w;
    for (const Wegstueck& s : w.stuecke) {
        auto v = Stabverlauf::aus(e, d, s.stab, c);
        if (!v) return std::nullopt;
        // Pushed in step with neigung_ and in path order; eta uses one piece index for both.
        f.verlauf_.push_back(std::move(*v));
        f.neigung_.push_back(e.s[static_cast<std::size_t>(s.stab)].stabneigung() * kGrad);
    }
    // Σ P·η of the shape gives the end force acting on the bar, as the end
    // forces of the bar are signed: at its start that is the internal force with
    // the opposite sign, at its end the internal force itself.
    f.vorzeichen_ = p < 3 ? -1.0 : 1.0;
    return f;
}

double Einflussordinate::eta(double s, int seite) const {
    const Wegstueck* w = weg_.stueck(s, seite);
    if (!w) return 0.0;
    // Valid as an index because stueck returns a pointer into this object's own weg_.stuecke.
    const std::size_t i = static_cast<std::size_t>(w - weg_.stuecke.data());
    const double l = verlauf_[i].laenge();
    // Distributions count from the bar's start node. For a 5 m bar with s0 = 10, s = 12 is x = 2,
    // or x = 3 when reversed.
    const double x = w->umgekehrt ? l - (s - w->s0) : s - w->s0;
    const Zustandswerte z = verlauf_[i].an(std::clamp(x, 0.0, l));
    const double b = neigung_[i];
    // the global vertical displacement (z downwards) of the local u, w
    const double gw = -z[1] * std::sin(b) + z[2] * std::cos(b);
    return vorzeichen_ * gw;
}

std::vector<double> lastorte(const Lastzug& z, double position) {
    std::vector<double> o;
    for (double a : z.lagen())
        o.push_back(position - a);
    return o;
}

double zugwirkung(const Einflussordinate& f, const Lastzug& z, double position) {
    const Lastweg& w = f.weg();
    double summe = 0.0;
    const std::vector<double> orte = lastorte(z, position);
    // Loads exactly on the path's ends still count; on a junction η is taken from the piece after
    // it.
    for (std::size_t i = 0; i < orte.size(); ++i)
        if (orte[i] >= 0.0 && orte[i] <= w.laenge) summe += z.lasten[i] * f.eta(orte[i]);
    if (z.hatGleichlast()) {
        // ∫ q·η ds over the part of the path it covers, by three-point Gauss on
        // short pieces of every bar (η is smooth inside a bar)
        const double hinten = position - z.qAnfang - z.qLaenge, vorn = position - z.qAnfang;
        for (const Wegstueck& st : w.stuecke) {
            const double a = std::max(hinten, st.s0), b = std::min(vorn, st.s1);
            if (!(b > a)) continue;
            // A fully covered bar gets 24 parts, a half covered one 12, and never fewer than 2.
            // The check above ensures that the bar's length is not zero here.
            const int n = std::max(2, static_cast<int>(std::ceil(24.0 * (b - a) / (st.s1 - st.s0))));
            const double h = (b - a) / n;
            static const double g[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)};
            // The weights sum to 2, hence the factor 0.5·h.
            static const double gw[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
            for (int k = 0; k < n; ++k) {
                const double m = a + (k + 0.5) * h;
                for (int j = 0; j < 3; ++j) {
                    const double s = m + 0.5 * h * g[j];
                    summe += z.q * 0.5 * h * gw[j] * f.eta(s);
                }
            }
        }
    }
    return summe;
}

Einflusslinienwirkung massgebendeStellungen(const Einflussordinate& f, const Lastzug& z) {
    Einflusslinienwirkung r;
    const Lastweg& w = f.weg();
    const double von = -z.vorn(), bis = w.laenge + z.hinten();
    const auto wirkung = [&](double p) { return zugwirkung(f, z, p); };
    bool erste = true;
    const auto nimm = [&](double p, double v) {
        // The first value fills both extremes, so an effect that is negative everywhere is not
        // beaten by the initial 0. On a tie the earlier position stays.
        if (erste || v > r.max.wert) r.max = {p, v};
        if (erste || v < r.min.wert) r.min = {p, v};
        erste = false;
    };
    // a load on a junction or an end: just before and just after it, since η
    // may jump or kink there
    const std::vector<double> lagen = z.lagen();
    const double eps = 1e-9 * std::max(1.0, w.laenge);
    for (double k : w.knickstellen())
        for (double a : lagen) {
            const double p = k + a;
            // The junction position itself is stored with a value taken eps beside it, so
            // evaluating the stored position again can give a different value where η jumps.
            nimm(p, wirkung(p - eps));
            nimm(p, wirkung(p + eps));
        }
    const double l = bis - von;
    if (l > 0.0) {
        // With bars averaging 5 m and a run of 60 m this gives 576 steps; the call below caps it
        // at 4000.
        const int n = std::max(
            240, static_cast<int>(std::ceil(48.0 * l / std::max(w.laenge / w.stuecke.size(), 1e-9))));
        const Extremwerte x =
            sucheExtremwerte([&](double t) { return wirkung(von + t); }, l, std::min(n, 4000));
        // The search runs over t from 0 to l, so von is added back to get a path abscissa.
        nimm(von + x.max.x, x.max.wert);
        nimm(von + x.min.x, x.min.wert);
    }
    return r;
}

std::optional<Lastzugauswertung> werteLastzugAus(const Datensatz& d, const Ergebnis& e) {
    if (!d.lastzug || d.syst.anzELinien < 1 || !e.ersteOrdnungGeloest) return std::nullopt;
    Lastzugauswertung a;
    a.weg = baueLastweg(d, e, d.lastzug->weg);
    if (a.weg.stuecke.empty()) return std::nullopt;
    for (int el = 1; el <= d.syst.anzELinien; ++el) {
        const auto f = Einflussordinate::aus(d, e, a.weg, el);
        // Skipped lines leave no entry, so linien must be searched by el, not indexed by line
        // number.
        if (!f) continue;
        Einflusslinienwirkung w = massgebendeStellungen(*f, *d.lastzug);
        w.el = el;
        a.linien.push_back(w);
    }
    return a;
}

} // namespace fravo
