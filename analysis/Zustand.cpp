// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Zustand.h"

#include "analysis/Feldkette.h"

#include <algorithm>
#include <cmath>

#include "analysis/Ergebnis.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

constexpr int kFelder = 12;

// Messages of a re-run of a step the calculation has already passed: there are
// none to show, and a fatal one only means "no value here".
class StilleMeldungen : public Meldungen {
  public:
    void eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) override {
        if (abbruch) throw Eingabeabbruch(tx1, tx2);
    }
    void infos(const std::string&, const std::string&) override {}
};

// A bar of the calculation with only what the field matrices and the load
// columns read: stiffness, bedding, length, end releases, counts and load matrices.
Stab2D werkzeug(const Stab2D& st) {
    Stab2D w;
    static_cast<Stabdaten&>(w) = static_cast<const Stabdaten&>(st);
    return w;
}

} // namespace

std::optional<Stabverlauf> Stabverlauf::aus(const Ergebnis& e, const Datensatz& d, int nr, int spalte) {
    if (nr < 1 || nr >= static_cast<int>(e.s.size())) return std::nullopt;
    const Stab2D& st = e.s[static_cast<std::size_t>(nr)];
    const Lastsituation ls = lastsituation(e.syst, spalte);
    if (spalte < 0 || !e.hatZustand(ls, nr, kFelder)) return std::nullopt;
    const double l = st.laenge();
    if (!(l > 0.0) || st.nzg != kFelder) return std::nullopt;

    Stabverlauf v;
    v.nr_ = nr;
    v.l_ = l;
    v.delta_ = l / kFelder;
    v.werkzeug_ = werkzeug(st);
    for (int i = 0; i <= kFelder; ++i)
        for (int q = 0; q < 14; ++q)
            v.punkte_(i, q) = e.zustand(ls, static_cast<Zg>(q), nr, i);

    Einzellasten einzel; // the point loads inside the bar
    if (!ls.istEinwirkungskombination()) {
        // a load vector: its column of the bar's loads is the situation's column
        if (st.temp.cols() <= spalte || st.last.cols() <= spalte || st.impe.cols() <= spalte)
            return std::nullopt;
        transferlasten(st.last.col(spalte), st.temp(0, spalte), st.temp(1, spalte), st.impe(0, spalte), v.pa_,
                       v.pe_);
        if (st.hatEinzellasten(spalte)) einzel = st.einzel[static_cast<std::size_t>(spalte)];
    } else {
        // an action combination: first order (pass 0) or second order (last pass)
        const bool zweite = ls.istZweiteOrdnung();
        const int iEK = ls.nr - 1;
        if (iEK < 0 || iEK >= st.anzEinwKomb) return std::nullopt;
        const Knickergebnis& ke = e.syst.knickergebnis(iEK);
        if (zweite && ke.divergiert()) return std::nullopt;
        // the axial force the loads of the pass were formed with (0 in pass 0)
        const double hKraft = zweite && nr - 1 < ke.h.size() ? ke.h(nr - 1) : 0.0;
        Stab2D w = werkzeug(st);
        w.lv = st.lv;
        w.elv = st.elv;
        w.last = st.last;
        w.temp = st.temp;
        w.impe = st.impe;
        w.einzel = st.einzel;
        StabpassII pass;
        try {
            StilleMeldungen m;
            w.lastmatrixII(iEK, hKraft, d, pass, m);
        } catch (const Eingabeabbruch&) {
            return std::nullopt;
        }
        transferlasten(pass.last, pass.temp(0), pass.temp(1), pass.impe, v.pa_, v.pe_);
        einzel = pass.einzel;
        v.einwirkung_ = true;
        // The column holds the solution of the bar's boundary-value problem; its
        // end points give back the end conditions it was solved with (the
        // displacements, and the forces where the bar is released). The mean
        // axial force of the pass is that of both ends.
        v.hSeil_ = zweite ? (v.punkte_(kFelder, 4) + v.punkte_(0, 4)) / 2.0 : 0.0;
    }
    // The column holds the solution of the bar's boundary-value problem; its end
    // points give back the end conditions it was solved with (the displacements,
    // and the forces where the bar is released). A string is solved for its axial
    // part along its chord.
    v.seil_ = st.ohneBiegesteifigkeit();
    Endbedingungen rb{st.stabendgelenke, Vektor6::Zero(), Vektor6::Zero()};
    rb.v << v.punkte_.block<1, 3>(0, 1).transpose(), v.punkte_.block<1, 3>(kFelder, 1).transpose();
    rb.s << -v.punkte_.block<1, 3>(0, 4).transpose(), v.punkte_.block<1, 3>(kFelder, 4).transpose();
    if (v.seil_)
        for (int i : {1, 2, 4, 5})
            rb.gelenke[static_cast<std::size_t>(i)] = '0';
    if (!einzel.empty()) {
        v.punktkette_.emplace(v.werkzeug_.feldparameter(), l, v.seil_ ? 0.0 : v.hSeil_, v.pa_, v.pe_, einzel,
                              rb);
        if (!v.punktkette_->ok()) return std::nullopt;
        v.lastpunkte_ = v.punktkette_->lastpunkte();
    } else {
        v.kette_.emplace(v.werkzeug_, v.seil_ ? 0.0 : v.hSeil_, v.pa_, v.pe_, rb);
        if (!v.kette_->ok()) return std::nullopt;
    }

    if (st.qsNr >= 1 && st.qsNr < static_cast<int>(d.qs.size())) {
        const Querschnitt& q = d.qs[static_cast<std::size_t>(st.qsNr)];
        if (q.wsNr >= 1 && q.wsNr < static_cast<int>(d.ws.size())) {
            v.querschnitt_ = true;
            v.fy_ = d.ws[static_cast<std::size_t>(q.wsNr)].fliessgrenze;
            v.a_ = q.flaeche;
            v.i_ = q.traegheitsmoment / 100.0;
            v.zu_ = q.achsabstand;
            v.zo_ = v.zu_ - q.hoehe;
        }
    }
    return v;
}

std::optional<Stabverlauf> Stabverlauf::knickform(const Ergebnis& e, const Datensatz& d, int nr, int iEK) {
    (void)d;
    if (nr < 1 || nr >= static_cast<int>(e.s.size()) || iEK < 0) return std::nullopt;
    const Knickergebnis& ke = e.syst.knickergebnis(iEK);
    const auto k = static_cast<std::size_t>(iEK);
    if (ke.knickform.size() == 0) return std::nullopt;
    const Stab2D& st = e.s[static_cast<std::size_t>(nr)];
    const Stabergebnis& r = e.ergebnis(nr);
    if (k >= r.knickverlauf.size()) return std::nullopt;
    const double l = st.laenge();
    if (!(l > 0.0)) return std::nullopt;
    const Eigen::VectorXd& form = ke.knickform;
    Vektor6 vg;
    for (int r = 0; r < 6; ++r) {
        const int p = st.position[static_cast<std::size_t>(r)];
        if (p < 0 || p >= form.size()) return std::nullopt;
        vg(r) = form(p);
    }
    const Vektor6 vl = st.tm * vg;
    // the mode was formed at λ times the axial forces of the last pass
    const double hBar = nr - 1 < ke.h.size() ? ke.h(nr - 1) : 0.0;
    const double h = ke.lambdaExakt * hBar;

    Stabverlauf v;
    v.nr_ = nr;
    v.l_ = l;
    v.delta_ = l / kFelder;
    v.werkzeug_ = werkzeug(st);
    v.mitLasten_ = false;
    const auto& kv = r.knickverlauf[k];
    for (int i = 0; i <= kFelder; ++i)
        for (int q = 0; q < 4; ++q)
            v.punkte_(i, q) = kv(i, q);
    v.seil_ = st.ohneBiegesteifigkeit();
    if (v.seil_) {
        // along the chord: u and w linear, φ the chord rotation
        v.za_ << vl(0), vl(1), (vl(1) - vl(4)) / l, 0.0, 0.0, 0.0;
        v.ze_ << vl(3), vl(4), (vl(1) - vl(4)) / l, 0.0, 0.0, 0.0;
        return v;
    }
    // the node displacement where the bar is connected, zero force where it is
    // released (as the mode was formed)
    v.kette_.emplace(v.werkzeug_, h, Vektor6::Zero(), Vektor6::Zero(),
                     Endbedingungen{st.stabendgelenke, vl, Vektor6::Zero()});
    if (!v.kette_->ok()) return std::nullopt;
    return v;
}

Zustandswerte Stabverlauf::an(double x, int seite) const {
    x = std::clamp(x, 0.0, l_);
    Zustandswerte w{};
    // at a load point the side asked for; zg holds the value before it
    bool lastpunkt = false;
    if (!lastpunkte_.empty()) {
        const auto it = std::lower_bound(lastpunkte_.begin(), lastpunkte_.end(), x - 1e-12 * l_);
        lastpunkt = it != lastpunkte_.end() && std::abs(*it - x) <= 1e-12 * l_;
    }
    // at a point of zg: its values
    const int k = static_cast<int>(std::lround(x / delta_));
    if (k >= 0 && k <= kFelder && std::abs(x - k * delta_) <= 1e-12 * l_ && !(lastpunkt && seite > 0)) {
        for (int q = 0; q < 14; ++q)
            w[static_cast<std::size_t>(q)] = punkte_(k, q);
        return w;
    }
    const Vektor6 z = punktkette_ ? punktkette_->zustand(x, seite < 0 ? -1 : 1)
                      : kette_    ? kette_->zustand(x)
                                  : Vektor6::Zero(); // (a string's mode: below)
    w[0] = x;
    for (int q = 0; q < 6; ++q)
        w[static_cast<std::size_t>(q + 1)] = z(q);
    if (seil_) {
        // a string: w along the chord, its rotation, no moment, V the transverse
        // share of the string force
        const double t = x / l_;
        const double phi = punkte_(0, 3);
        w[2] = (1.0 - t) * punkte_(0, 2) + t * punkte_(kFelder, 2);
        w[3] = phi;
        w[5] = mitLasten_ ? (hSeil_ == 0.0 ? 0.0 : -hSeil_ * phi) : 0.0;
        w[6] = 0.0;
        if (!mitLasten_) {
            w[1] = (1.0 - t) * za_(0) + t * ze_(0);
            w[2] = (1.0 - t) * za_(1) + t * ze_(1);
            w[3] = za_(2);
        }
    }
    if (!mitLasten_) {
        for (std::size_t q = 4; q < 14; ++q)
            w[q] = 0.0;
        return w;
    }
    if (einwirkung_) {
        const double phi = w[3];
        w[7] = w[4] * std::cos(phi) - w[5] * std::sin(phi);
        w[8] = w[4] * std::sin(phi) + w[5] * std::cos(phi);
    } else {
        w[7] = w[4];
        w[8] = w[5];
    }
    w[9] = -w[1] * werkzeug_.bettX;
    w[10] = -w[2] * werkzeug_.bettZ;
    w[11] = -w[3] * werkzeug_.bettPhi;
    if (querschnitt_ && fy_ != 0.0) {
        // edge stresses: N/A + M/I·z, z of the edge in cm (I/100 for M in kNm)
        const double sn = w[4] == 0.0 ? 0.0 : w[4] / a_;
        const double sm = w[6] == 0.0 ? 0.0 : w[6] / i_;
        w[12] = (sn + sm * zo_) / fy_;
        w[13] = (sn + sm * zu_) / fy_;
    }
    return w;
}

std::optional<Zustandswerte> zustandAnStelle(const Ergebnis& e, const Datensatz& d, int nr, int spalte,
                                             double x) {
    const std::optional<Stabverlauf> v = Stabverlauf::aus(e, d, nr, spalte);
    if (!v) return std::nullopt;
    return v->an(x);
}

Knotenverschiebung knotenverschiebung(const Ergebnis& e, const Datensatz& d, int kn, int spalte) {
    Knotenverschiebung k;
    const System& sy = e.syst;
    const int g = 3 * (kn - 1);
    if (kn < 1) return k;
    if (spalte >= 0 && spalte < sy.vv.cols() && g + 2 < sy.vv.rows()) {
        k.u = sy.vv(g, spalte);
        k.w = sy.vv(g + 1, spalte);
        k.phi = sy.vv(g + 2, spalte);
        k.uBekannt = k.wBekannt = k.phiBekannt = true;
        return k;
    }
    // an action combination: the end of a bar at the node where it is connected
    (void)d;
    const Lastsituation ls = lastsituation(e.syst, spalte);
    for (std::size_t i = 1; i < e.s.size(); ++i) {
        const Stab2D& st = e.s[i];
        const int nr = static_cast<int>(i);
        if (spalte < 0 || !e.hatZustand(ls, nr, kFelder)) continue;
        for (const bool anfang : {true, false}) {
            if ((anfang ? st.ak : st.ek) != kn) continue;
            const int p = anfang ? 0 : kFelder;
            const std::size_t o = anfang ? 0 : 3;
            const auto frei = [&](std::size_t r) {
                return st.stabendgelenke.size() > o + r && st.stabendgelenke[o + r] == '1';
            };
            const double b = st.stabneigung() * 3.14159265358979323846 / 180.0;
            const double ul = e.zustand(ls, Zg::U, nr, p), wl = e.zustand(ls, Zg::W, nr, p);
            // a translation is the node's when neither local direction is released
            if (!k.uBekannt && !frei(0) && !frei(1)) {
                k.u = ul * std::cos(b) + wl * std::sin(b);
                k.w = -ul * std::sin(b) + wl * std::cos(b);
                k.uBekannt = k.wBekannt = true;
            }
            if (!k.phiBekannt && !frei(2)) {
                k.phi = e.zustand(ls, Zg::Phi, nr, p);
                k.phiBekannt = true;
            }
        }
    }
    return k;
}

} // namespace fravo
