// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Grenzlinien.h"

#include <algorithm>
#include <cmath>

#include "analysis/Ergebnis.h"
#include "analysis/Extremwerte.h"
#include "analysis/Zustand.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// Finds, over the load combinations or the second-order action combinations, the largest and
// smallest values along the bars and at the supports, each with the situation that causes it.
// berechneGrenzlinien first picks the situations that count, then compares them point by point for
// each bar. sucheFeldextreme builds on those finished points and looks between them, and the
// support reactions follow last. The remaining functions read the result. kPunkte is the number of
// points per bar and has to match the point numbering of e.zustand.
constexpr int kPunkte = 13;

// The support reaction of DOF g (0-based) in situation ls (the columns of the
// first-order matrix for combinations, the second-order one per action
// combination).
bool reaktion(const Ergebnis& e, Lastsituation ls, int g, double& r) {
    const System& sy = e.syst;
    const Eigen::MatrixXd& m = ls.art == Lastsituation::Art::EKII ? sy.aartII : sy.art;
    // Action combinations count from 1, the columns from 0. A column or DOF outside the matrix, or
    // a value that is not finite, gives false, and the caller passes over that situation.
    const int c = ls.art == Lastsituation::Art::EKII ? ls.nr - 1 : spalte(sy, ls);
    if (c < 0 || g < 0 || g >= m.rows() || c >= m.cols()) return false;
    r = m(g, c);
    return std::isfinite(r);
}

// A second-order state that has results to compare: the iteration neither
// diverged nor ended beyond the buckling load, and the run reached it.
bool gueltigeZweiteOrdnung(const Ergebnis& e, int iEK) {
    // The range test has to come before knickergebnis is asked for the same index.
    if (iEK < 0 || iEK >= static_cast<int>(e.zweiteOrdnung.size())) return false;
    const Knickergebnis& k = e.syst.knickergebnis(iEK);
    return !k.divergiert() && !k.oberhalbKnicklast;
}

// The value q of a state with what acts with it.
Grenzwert grenzwert(const Zustandswerte& z, Zg q, Lastsituation ls) {
    const auto w = [&](Zg g) { return z[static_cast<std::size_t>(index(g))]; };
    Grenzwert g;
    g.wert = w(q);
    g.massgebend = ls;
    g.n = w(Zg::N);
    g.vz = w(Zg::Vz);
    g.my = w(Zg::My);
    g.u = w(Zg::U);
    g.w = w(Zg::W);
    return g;
}

// The extremes along the bar: those of every situation on its exact solution,
// and the 13 points (where the exact search has none, e.g. a diverged column).
void sucheFeldextreme(const Datensatz& d, const Ergebnis& e, const std::vector<Lastsituation>& situationen,
                      Grenzlinienstab& st) {
    // The points supply the starting values. The first one is taken unconditionally, so a line of
    // −5, −3, −4 has the maximum −3 and not a preset value. Strict comparison leaves equal values
    // at the point nearest the start of the list.
    for (std::size_t q = 0; q < kGrenzgroessen.size(); ++q) {
        Grenzextrem& x = st.extrem[q];
        bool erste = true;
        for (int p = 0; p < kPunkte; ++p) {
            const Grenzpaar& w = st.werte[q][static_cast<std::size_t>(p)];
            if (erste || w.max.wert > x.max.wert) {
                x.max = w.max;
                x.xMax = st.x[static_cast<std::size_t>(p)];
            }
            if (erste || w.min.wert < x.min.wert) {
                x.min = w.min;
                x.xMin = st.x[static_cast<std::size_t>(p)];
            }
            erste = false;
        }
    }
    for (const Lastsituation& ls : situationen) {
        const int c = spalte(e.syst, ls);
        const auto v = Stabverlauf::aus(e, d, st.nr, c);
        // A situation without an exact solution is skipped here; its point values have already
        // entered above.
        if (!v) continue;
        const auto ex = stabextreme(e, d, st.nr, c, kGrenzgroessen);
        if (!ex) continue;
        for (std::size_t q = 0; q < kGrenzgroessen.size(); ++q) {
            Grenzextrem& x = st.extrem[q];
            const Extremwerte& w = (*ex)[q];
            // beyond the points by more than rounding: equal values keep the
            // combination found first
            const double rund = 1e-9 * (std::abs(x.max.wert) + std::abs(x.min.wert));
            if (w.max.wert > x.max.wert + rund) {
                // The accompanying forces and displacements are evaluated at the place found. The
                // value itself is then set to that of the search, so that later situations are
                // compared with exactly this number.
                x.max = grenzwert(v->an(w.max.x), kGrenzgroessen[q], ls);
                x.max.wert = w.max.wert;
                x.xMax = w.max.x;
            }
            if (w.min.wert < x.min.wert - rund) {
                x.min = grenzwert(v->an(w.min.x), kGrenzgroessen[q], ls);
                x.min.wert = w.min.wert;
                x.xMin = w.min.x;
            }
        }
    }
}

} // namespace

int grenzgroessenIndex(Zg q) {
    for (std::size_t i = 0; i < kGrenzgroessen.size(); ++i)
        if (kGrenzgroessen[i] == q) return static_cast<int>(i);
    // −1 marks a quantity that is not in kGrenzgroessen.
    return -1;
}

const Grenzpaar& Grenzlinienstab::an(Zg q, int punkt) const {
    // The index is used unchecked: q must be one of kGrenzgroessen and punkt must lie below
    // kPunkte.
    return werte[static_cast<std::size_t>(grenzgroessenIndex(q))][static_cast<std::size_t>(punkt)];
}

const Grenzextrem& Grenzlinienstab::extremwert(Zg q) const {
    return extrem[static_cast<std::size_t>(grenzgroessenIndex(q))];
}

const Grenzlinienstab* Grenzlinien::stab(int nr) const {
    // Entry 0 is no bar. The size test also covers the empty list left when no situation was
    // usable.
    if (nr < 1 || nr >= static_cast<int>(staebe.size())) return nullptr;
    const Grenzlinienstab& s = staebe[static_cast<std::size_t>(nr)];
    return s.vorhanden ? &s : nullptr;
}

Grenzlinien berechneGrenzlinien(const Datensatz& d, const Ergebnis& e, Lastsituation g) {
    Grenzlinien gl;
    gl.art = g;
    if (!g.istGrenzlinie() || !hatGrenzlinie(d.syst, g)) return gl;
    const bool zweite = g.art == Lastsituation::Art::GEKII;
    const int anzahl = zweite ? d.syst.anzEinwKomb : d.syst.anzLastkomb;
    for (int k = 1; k <= anzahl; ++k) {
        const Lastsituation ls = zweite ? Lastsituation::ekII(k) : Lastsituation::lk(k);
        // Second-order combinations without usable results are kept in a list of their own, so the
        // caller can tell which ones the limits do not contain.
        if (zweite && !gueltigeZweiteOrdnung(e, k - 1))
            gl.ausgelassen.push_back(ls);
        else
            gl.situationen.push_back(ls);
    }
    if (gl.situationen.empty()) return gl;

    // Limited by the results present, so that nr stays a valid index: 5 bars but 4 entries in
    // stabergebnis give 3 bars. Without entries the −1 is raised to 0 below, leaving just the
    // unused entry 0.
    const int anzStaebe = std::min<int>(e.syst.anzStaebe, static_cast<int>(e.stabergebnis.size()) - 1);
    gl.staebe.resize(static_cast<std::size_t>(std::max(anzStaebe, 0) + 1));
    for (int nr = 1; nr <= anzStaebe; ++nr) {
        Grenzlinienstab& st = gl.staebe[static_cast<std::size_t>(nr)];
        st.nr = nr;
        for (auto& w : st.werte)
            w.assign(kPunkte, Grenzpaar{});
        st.x.assign(kPunkte, 0.0);
        bool erste = true;
        for (const Lastsituation& ls : gl.situationen) {
            // Asking for the last point decides for the whole bar. A skipped situation leaves
            // erste set, so the next one with results supplies the starting values.
            if (!e.hatZustand(ls, nr, kPunkte - 1)) continue;
            for (int p = 0; p < kPunkte; ++p) {
                Grenzwert gw;
                gw.massgebend = ls;
                gw.n = e.zustand(ls, Zg::N, nr, p);
                gw.vz = e.zustand(ls, Zg::Vz, nr, p);
                gw.my = e.zustand(ls, Zg::My, nr, p);
                gw.u = e.zustand(ls, Zg::U, nr, p);
                gw.w = e.zustand(ls, Zg::W, nr, p);
                // the place along the bar: point 0 of an action combination keeps x = 0
                if (erste) st.x[static_cast<std::size_t>(p)] = e.zustand(ls, Zg::X, nr, p);
                for (std::size_t q = 0; q < kGrenzgroessen.size(); ++q) {
                    // Only wert changes from quantity to quantity; the accompanying values belong
                    // to the point and are copied along. With equal values the earlier situation
                    // stays the governing one.
                    gw.wert = e.zustand(ls, kGrenzgroessen[q], nr, p);
                    Grenzpaar& paar = st.werte[q][static_cast<std::size_t>(p)];
                    if (erste || gw.wert > paar.max.wert) paar.max = gw;
                    if (erste || gw.wert < paar.min.wert) paar.min = gw;
                }
            }
            erste = false;
        }
        // Has to follow the loop over the situations: erste is still true if none had results for
        // this bar, and the field search needs x and the point values filled.
        st.vorhanden = !erste;
        if (st.vorhanden) sucheFeldextreme(d, e, gl.situationen, st);
    }

    for (std::size_t i = 1; i < d.rb.size() && static_cast<int>(i) <= d.syst.anzRandbed; ++i) {
        const Auflager& a = d.rb[i];
        Grenzreaktion r;
        r.satz = static_cast<int>(i);
        r.knoten = a.knNr;
        r.art = a.art;
        // Three DOFs per node, counted from 0, with node and art counted from 1: node 4 with art 2
        // gives 3 · 3 + 2 − 1 = 10.
        const int dof = 3 * (a.knNr - 1) + a.art - 1;
        bool erste = true;
        for (const Lastsituation& ls : gl.situationen) {
            double v = 0.0;
            if (!reaktion(e, ls, dof, v)) continue;
            if (erste || v > r.max) {
                r.max = v;
                r.massgebendMax = ls;
            }
            if (erste || v < r.min) {
                r.min = v;
                r.massgebendMin = ls;
            }
            erste = false;
        }
        // A support without a usable value in any situation gets no entry, so positions in this
        // list can differ from those in d.rb; satz holds the link back.
        if (!erste) gl.reaktionen.push_back(r);
    }
    return gl;
}

double groessterGrenzwert(const Grenzlinien& g, Zg q) {
    // Tested here because an() would use the −1 as an index.
    if (grenzgroessenIndex(q) < 0) return 0.0;
    double m = 0.0;
    for (const Grenzlinienstab& st : g.staebe) {
        if (!st.vorhanden) continue;
        for (int p = 0; p < kPunkte; ++p) {
            const Grenzpaar& w = st.an(q, p);
            // The minimum counts by magnitude too: 12 and −30 give 30. Just the points enter, not
            // the extremes found between them.
            m = std::max({m, std::abs(w.max.wert), std::abs(w.min.wert)});
        }
    }
    return m;
}

} // namespace fravo
