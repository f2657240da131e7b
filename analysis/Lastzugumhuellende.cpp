// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Lastzugumhuellende.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/Berechnung.h"
#include "analysis/Lastzugauswertung.h"
#include "analysis/Zustand.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

constexpr double kGrad = std::numbers::pi / 180.0;
constexpr int kPunkte = 13;

// The runs of the train's positions say nothing to the user: a message of one
// of them would only repeat what the calculation of the data set has said.
class StilleMeldungen : public Meldungen {
  public:
    void eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) override {
        if (abbruch) throw Eingabeabbruch(tx1, tx2);
    }
    void infos(const std::string&, const std::string&) override {}
};

// The loads of one position on the bar of piece w: point loads (P across, N
// along the bar, so that together they act vertically downwards) and the part
// of the uniform load on it.
void lastenAufStab(Datensatz& z, const Lastweg& weg, const Wegstueck& w, const Lastzug& zug, double stellung,
                   int lf) {
    const Stabdaten& st = z.s[static_cast<std::size_t>(w.stab)];
    const double l = w.s1 - w.s0;
    const double b = st.stabneigung() * kGrad;
    // a vertical load V downwards: V·cos β across the bar (local z), −V·sin β along it
    const double quer = std::cos(b), laengs = -std::sin(b);
    const auto lokal = [&](double s) { return w.umgekehrt ? l - (s - w.s0) : s - w.s0; };
    const auto neu = [&](const std::string& art, double a, double e) {
        Stablasten r(static_cast<int>(z.slast.size()), w.stab, art, lf, a, e);
        z.slast.push_back(r);
        return z.slast.size() - 1;
    };
    const std::vector<double> orte = lastorte(zug, stellung);
    for (std::size_t i = 0; i < orte.size(); ++i) {
        const double s = orte[i];
        // a load on a junction belongs to the first piece that holds it
        if (s < w.s0 || s > w.s1 || weg.stueck(s, -1) != &w) continue;
        double x = lokal(s);
        // on a node: a nodal load there, downwards in the node's axes when they
        // are not inclined; else (and for an inclined node) a point load just inside
        if (x < 1e-6 * l || x > l * (1.0 - 1e-6)) {
            const int kn = x < 0.5 * l ? st.ak : st.ek;
            if (kn >= 1 && kn < static_cast<int>(z.k.size()) &&
                z.k[static_cast<std::size_t>(kn)].phi == 0.0) {
                z.klast.emplace_back(static_cast<int>(z.klast.size()), kn, 2, lf, zug.lasten[i]);
                continue;
            }
            x = std::clamp(x, 1e-3 * l, l * (1.0 - 1e-3));
        }
        for (const auto& [art, anteil] : {std::pair{"P", quer}, std::pair{"N", laengs}}) {
            if (std::abs(anteil) < 1e-12) continue;
            const std::size_t k = neu(art, zug.lasten[i] * anteil, zug.lasten[i] * anteil);
            z.slast[k].abstand = x;
        }
    }
    if (zug.hatGleichlast()) {
        // the part of the uniform load on this bar, as point loads q·h at the
        // middle of short pieces h ≤ l/48 (the moments between them are those of
        // the line load to within (h/l)² of the span moment)
        const double a = std::max(stellung - zug.qAnfang - zug.qLaenge, w.s0);
        const double e = std::min(stellung - zug.qAnfang, w.s1);
        if (e > a + 1e-9 * l) {
            const int n = std::max(1, static_cast<int>(std::ceil(48.0 * (e - a) / l)));
            const double h = (e - a) / n;
            for (int k = 0; k < n; ++k) {
                const double x = std::clamp(lokal(a + (k + 0.5) * h), 1e-7 * l, l * (1.0 - 1e-7));
                for (const auto& [art, anteil] : {std::pair{"P", quer}, std::pair{"N", laengs}}) {
                    if (std::abs(anteil) < 1e-12) continue;
                    const double p = zug.q * h * anteil;
                    const std::size_t i = neu(art, p, p);
                    z.slast[i].abstand = x;
                }
            }
        }
    }
}

std::vector<double> stellungenFuer(const Datensatz& d, const Lastweg& w, int schritte) {
    const Lastzug& zug = *d.lastzug;
    const double von = -zug.vorn(), bis = w.laenge + zug.hinten();
    std::vector<double> s;
    for (int i = 0; i <= schritte; ++i)
        s.push_back(von + (bis - von) * i / schritte);
    // every load on every one of the 13 points of every bar of the path; on a
    // very long path with many loads every k-th of them, so that the positions
    // stay a few thousand
    constexpr std::size_t kHoechstens = 4000;
    const std::vector<double> lagen = zug.lagen();
    std::vector<double> aufPunkten;
    for (const Wegstueck& st : w.stuecke)
        for (int p = 0; p < kPunkte; ++p)
            for (double a : lagen)
                aufPunkten.push_back(st.s0 + (st.s1 - st.s0) * p / (kPunkte - 1) + a);
    const std::size_t frei = kHoechstens > s.size() ? kHoechstens - s.size() : 1;
    const std::size_t k = (aufPunkten.size() + frei - 1) / frei;
    for (std::size_t i = 0; i < aufPunkten.size(); i += std::max<std::size_t>(k, 1))
        s.push_back(aufPunkten[i]);
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end(),
                        [&](double x, double y) { return std::abs(x - y) < 1e-9 * (bis - von); }),
            s.end());
    return s;
}

} // namespace

std::optional<Datensatz> zugdatensatz(const Datensatz& d, const std::vector<double>& stellungen) {
    if (!d.lastzug || stellungen.empty()) return std::nullopt;
    const Lastweg w = baueLastweg(d, d.lastzug->weg);
    if (w.stuecke.empty()) return std::nullopt;
    Datensatz z = d;
    Systemdaten& sy = z.syst;
    const int n = static_cast<int>(stellungen.size());
    sy.anzLastfaelle = n;
    sy.anzKnotenlasten = 0;
    sy.anzImperfektionen = 0;
    sy.anzVerfbed = 0;
    sy.anzLastkomb = 0;
    sy.anzELinien = 0;
    sy.anzEinwKomb = 0;
    sy.anzLastvekt = n;
    sy.kombLK.resize(0, 0);
    sy.kombEK.resize(0, 0);
    z.lafa = {Lastfall()};
    z.slast = {Stablasten()};
    z.klast = {Knotenlasten()};
    z.imp = {Imperfektion()};
    z.eav = {Auflagerverformungen()};
    z.efli = {Einflusslinie()};
    z.lako = {Lastkombination()};
    z.ewko = {EWKombination()};
    z.fragen.clear();
    for (int j = 1; j <= n; ++j) {
        z.lafa.emplace_back(j, "Lastzug");
        for (const Wegstueck& st : w.stuecke)
            lastenAufStab(z, w, st, *d.lastzug, stellungen[static_cast<std::size_t>(j - 1)], j);
    }
    sy.anzStablasten = static_cast<int>(z.slast.size()) - 1;
    sy.anzKnotenlasten = static_cast<int>(z.klast.size()) - 1;
    for (std::size_t i = 1; i < z.s.size(); ++i)
        z.s[i].uebernehmeDaten(z);
    return z;
}

std::optional<Ergebnis> berechneZugstellungen(const Datensatz& d, const std::vector<double>& stellungen) {
    auto z = zugdatensatz(d, stellungen);
    if (!z) return std::nullopt;
    StilleMeldungen m;
    try {
        Ergebnis e = berechne(*z, m);
        if (!e.ersteOrdnungGeloest) return std::nullopt;
        return e;
    } catch (const Eingabeabbruch&) {
        return std::nullopt;
    }
}

const Zuggrenzstab* Zugumhuellende::stab(int nr) const {
    for (const Zuggrenzstab& s : staebe)
        if (s.nr == nr) return &s;
    return nullptr;
}

std::optional<Zugumhuellende> berechneZugumhuellende(const Datensatz& d, int schritte) {
    if (!d.lastzug) return std::nullopt;
    const Lastweg w = baueLastweg(d, d.lastzug->weg);
    if (w.stuecke.empty()) return std::nullopt;
    const std::vector<double> stellungen = stellungenFuer(d, w, std::max(schritte, 2));
    const Lastzug& zug = *d.lastzug;
    const std::vector<double> lagen = zug.lagen();
    constexpr double inf = std::numeric_limits<double>::infinity();

    Zugumhuellende u;
    u.anzStellungen = static_cast<int>(stellungen.size());
    for (const Wegstueck& st : w.stuecke) {
        Zuggrenzstab g;
        g.nr = st.stab;
        g.x.resize(kPunkte);
        g.myMax.assign(kPunkte, {-inf, 0.0});
        g.vzMax.assign(kPunkte, {-inf, 0.0});
        g.myMin.assign(kPunkte, {inf, 0.0});
        g.vzMin.assign(kPunkte, {inf, 0.0});
        for (int p = 0; p < kPunkte; ++p)
            g.x[static_cast<std::size_t>(p)] = (st.s1 - st.s0) * p / (kPunkte - 1);
        u.staebe.push_back(std::move(g));
    }

    // The positions in portions: each portion one calculation with its load
    // columns, so that the distributions of all bars for all positions never
    // have to be held at once (a long path of many bars has thousands).
    constexpr std::size_t kPortion = 200;
    for (std::size_t von = 0; von < stellungen.size(); von += kPortion) {
        const std::vector<double> teil(
            stellungen.begin() + static_cast<std::ptrdiff_t>(von),
            stellungen.begin() + static_cast<std::ptrdiff_t>(std::min(stellungen.size(), von + kPortion)));
        auto z = zugdatensatz(d, teil);
        if (!z) return std::nullopt;
        StilleMeldungen m;
        std::optional<Ergebnis> e;
        try {
            e = berechne(*z, m);
        } catch (const Eingabeabbruch&) {
            return std::nullopt;
        }
        if (!e->ersteOrdnungGeloest) return std::nullopt;
        for (std::size_t b = 0; b < w.stuecke.size(); ++b) {
            const Wegstueck& st = w.stuecke[b];
            Zuggrenzstab& g = u.staebe[b];
            const double l = st.s1 - st.s0;
            for (int j = 0; j < static_cast<int>(teil.size()); ++j) {
                const auto v = Stabverlauf::aus(*e, *z, st.stab, j);
                if (!v) continue;
                const double s = teil[static_cast<std::size_t>(j)];
                const auto nimm = [s](Zuggrenzwert& mx, Zuggrenzwert& mn, double wert) {
                    if (wert > mx.wert) mx = {wert, s};
                    if (wert < mn.wert) mn = {wert, s};
                };
                // A load on an end node of the bar stands there as a nodal load.
                // Moved just inside the bar it leaves the solution as it is, but
                // then the end section lies on the other side of it: the shear there
                // differs by the load's share across the bar (V jumps by −Pz at a load).
                for (std::size_t i = 0; i < zug.lasten.size(); ++i) {
                    const double sp = s - lagen[i];
                    if (sp < st.s0 - 1e-9 * l || sp > st.s1 + 1e-9 * l) continue;
                    const double x = st.umgekehrt ? l - (sp - st.s0) : sp - st.s0;
                    const bool amAnfang = x<1e-6 * l, amEnde = x> l * (1.0 - 1e-6);
                    if (!amAnfang && !amEnde) continue;
                    const Stabdaten& sd = z->s[static_cast<std::size_t>(st.stab)];
                    const int kn = amAnfang ? sd.ak : sd.ek;
                    if (kn < 1 || kn >= static_cast<int>(z->k.size()) ||
                        z->k[static_cast<std::size_t>(kn)].phi != 0.0)
                        continue;
                    const double pz = zug.lasten[i] * std::cos(sd.stabneigung() * kGrad);
                    const std::size_t k = amAnfang ? 0 : kPunkte - 1;
                    const double vz =
                        v->an(g.x[k], amAnfang ? 1 : -1)[static_cast<std::size_t>(index(Zg::Vz))];
                    nimm(g.vzMax[k], g.vzMin[k], amAnfang ? vz + pz : vz - pz);
                }
                for (int p = 0; p < kPunkte; ++p) {
                    const std::size_t k = static_cast<std::size_t>(p);
                    // both sides of a load standing on the point: the shear jumps there
                    for (const int seite : {-1, 1}) {
                        const Zustandswerte z0 = v->an(g.x[k], seite);
                        nimm(g.myMax[k], g.myMin[k], z0[static_cast<std::size_t>(index(Zg::My))]);
                        nimm(g.vzMax[k], g.vzMin[k], z0[static_cast<std::size_t>(index(Zg::Vz))]);
                    }
                }
            }
        }
    }
    for (const Zuggrenzstab& g : u.staebe)
        if (!std::isfinite(g.myMax[0].wert)) return std::nullopt;
    return u;
}

} // namespace fravo
