// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Verifikation.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

#include "analysis/Berechnung.h"
#include "base/Zahlformat.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

constexpr double pi = std::numbers::pi;

// ---- reading the example's data ----

const Knoten& knoten(const Datensatz& d, int i) {
    return d.k.at(static_cast<std::size_t>(i));
}

double abstand(const Datensatz& d, int i, int j) {
    return std::hypot(knoten(d, j).x - knoten(d, i).x, knoten(d, j).z - knoten(d, i).z);
}

// EI of bar i (kNm²)
double ei(const Datensatz& d, int stab) {
    return d.qs.at(static_cast<std::size_t>(d.s.at(static_cast<std::size_t>(stab)).qsNr)).biegesteifigkeit;
}

// value of nodal load nr with the multiplier of its load case
double knotenlast(const Datensatz& d, int nr) {
    const Knotenlasten& kl = d.klast.at(static_cast<std::size_t>(nr));
    return kl.lastgroesse * d.lafa.at(static_cast<std::size_t>(kl.lastfall)).lfmult;
}

// factor of load case lf (1-based) in action combination ek (1-based)
double faktorEK(const Datensatz& d, int lf, int ek) {
    const Eigen::MatrixXd& k = d.syst.kombEK;
    if (lf < 1 || ek < 1 || lf > k.rows() || ek > k.cols()) throw std::out_of_range("EWKO");
    return k(lf - 1, ek - 1);
}

const Stab2D& stab(const Ergebnis& e, int i) {
    if (i < 1 || static_cast<std::size_t>(i) >= e.s.size()) throw std::out_of_range("Stab");
    return e.stab(i);
}

// Root of f in (a, b), where f changes its sign, by bisection to the last bit.
double nullstelle(const std::function<double(double)>& f, double a, double b) {
    const bool fa = f(a) > 0.0;
    for (int i = 0; i < 200 && b - a > 0.0; ++i) {
        const double m = 0.5 * (a + b);
        if (m <= a || m >= b) break;
        ((f(m) > 0.0) == fa ? a : b) = m;
    }
    return 0.5 * (a + b);
}

// ---- reading the results ----

double lambdaExakt(const Ergebnis& e, int ek) {
    return e.syst.knickergebnis(ek - 1).lambdaExakt;
}

// quantity q at point i of bar st, second-order state of action combination ek
double zweiteOrdnung(const Ergebnis& e, int st, int i, int ek, Zg q) {
    if (ek < 1 || ek > e.syst.anzEinwKomb) throw std::out_of_range("EK");
    if (!e.hatZustand(Lastsituation::ekII(ek), st, i)) throw std::out_of_range("Stab");
    return e.zustand(Lastsituation::ekII(ek), q, st, i);
}

// ---- the references ----

// Euler column j of example 11: nodes 5j − 4 (foot) … 5j (head), nodal load j
// in load case j, action combination j. λ = π²·EI/(β·L)² / P.
double eulerReferenz(const Datensatz& d, int j, double beta) {
    const double l = abstand(d, 5 * j - 4, 5 * j);
    const double p = knotenlast(d, j) * faktorEK(d, j, j);
    return pi * pi * ei(d, 4 * j - 3) / (beta * l * beta * l) / p;
}

// Euler case 3 (clamped – pinned): β = π/ε with the smallest positive root of
// tan ε = ε, that is of sin ε − ε·cos ε, between π and 3π/2.
double betaEuler3() {
    const double eps = nullstelle([](double x) { return std::sin(x) - x * std::cos(x); }, pi, 1.5 * pi);
    return pi / eps;
}

// Example 12: simply supported beam, nodes 1 … 5, uniform load q (member load
// 1, every bar alike) and axial compression P (nodal load 1, Fx < 0), both in
// action combination 1.
struct Druckstab {
    double w0, m0, p, pKrit, u;
};
Druckstab druckstab(const Datensatz& d) {
    const double l = abstand(d, 1, 5), eiW = ei(d, 1);
    const Stablasten& sl = d.slast.at(1);
    const double q =
        sl.a_wert * d.lafa.at(static_cast<std::size_t>(sl.lastfall)).lfmult * faktorEK(d, sl.lastfall, 1);
    const double p = -knotenlast(d, 1) * faktorEK(d, d.klast.at(1).lastfall, 1);
    return {5.0 * q * std::pow(l, 4) / (384.0 * eiW), q * l * l / 8.0, p, pi * pi * eiW / (l * l),
            l / 2.0 * std::sqrt(p / eiW)};
}
// amplification formula: w = w0/(1 − P/P_krit), M = M0 + P·w
double wVergroessert(const Datensatz& d) {
    const Druckstab b = druckstab(d);
    return b.w0 / (1.0 - b.p / b.pKrit);
}
double mVergroessert(const Datensatz& d) {
    const Druckstab b = druckstab(d);
    return b.m0 + b.p * wVergroessert(d);
}
// closed form of the beam-column: w = w0·12(2 sec u − 2 − u²)/(5u⁴),
// M = M0·2(sec u − 1)/u², u = (L/2)·√(P/EI)
double wExakt(const Datensatz& d) {
    const Druckstab b = druckstab(d);
    const double u = b.u, sec = 1.0 / std::cos(u);
    return b.w0 * 12.0 * (2.0 * sec - 2.0 - u * u) / (5.0 * std::pow(u, 4));
}
double mExakt(const Datensatz& d) {
    const Druckstab b = druckstab(d);
    return b.m0 * 2.0 * (1.0 / std::cos(b.u) - 1.0) / (b.u * b.u);
}

// Example 13: free–free beam on bedding k (bar 1), nodes 1 … 25, point load P
// (nodal load 1) at mid-length (Hetényi).
struct Bettungsbalken {
    double lambda, x, p, k;
};
Bettungsbalken bettungsbalken(const Datensatz& d) {
    const double k = d.s.at(1).bettZ;
    const double lambda = std::pow(k / (4.0 * ei(d, 1)), 0.25);
    return {lambda, lambda * abstand(d, 1, 25), knotenlast(d, 1), k};
}
double wHetenyi(const Datensatz& d) {
    const Bettungsbalken b = bettungsbalken(d);
    const double x = b.x;
    return b.p * b.lambda / (2.0 * b.k) * (std::cosh(x) + std::cos(x) + 2.0) / (std::sinh(x) + std::sin(x));
}
double mHetenyi(const Datensatz& d) {
    const Bettungsbalken b = bettungsbalken(d);
    const double x = b.x;
    return b.p / (4.0 * b.lambda) * (std::cosh(x) - std::cos(x)) / (std::sinh(x) + std::sin(x));
}

// Example 14: portal frame, columns bars 1–2 (nodes 1–3) and 5–6, beam bars
// 3–4 (nodes 3–5), loads P at both corners. Sway buckling of a column with a
// clamped foot and a head that rotates against the beam (6·EI_R/l):
// ε·cot ε = −6·(EI_R/l)/(EI_S/h), root between π/2 and π.
double portalReferenz(const Datensatz& d) {
    const double h = abstand(d, 1, 3), l = abstand(d, 3, 5);
    const double eiS = ei(d, 1), eiR = ei(d, 3);
    const double r = 6.0 * (eiR / l) / (eiS / h);
    const double eps = nullstelle([r](double x) { return x * std::cos(x) + r * std::sin(x); }, pi / 2.0, pi);
    return eps * eps * eiS / (h * h) / (knotenlast(d, 1) * faktorEK(d, d.klast.at(1).lastfall, 1));
}

struct Pruefung {
    int beispiel;
    std::string groesse;
    std::string quelle;
    double toleranz; // relative
    std::function<double(const Datensatz&)> referenz;
    std::function<double(const Datensatz&, const Ergebnis&)> fravo;
};

// The one table of the verification: what is compared, against which
// reference, within which tolerance.
const std::vector<Pruefung>& pruefungen() {
    static const std::vector<Pruefung> t = [] {
        std::vector<Pruefung> p;
        const std::string euler =
            "Euler: P_krit = pi^2 EI/(beta L)^2 (Timoshenko/Gere, Theory of Elastic Stability)";
        const char* namen[4] = {"Euler 1 (beta = 2): lambda_krit", "Euler 2 (beta = 1): lambda_krit",
                                "Euler 3 (beta = 0.699): lambda_krit", "Euler 4 (beta = 0.5): lambda_krit"};
        for (int j = 1; j <= 4; ++j)
            p.push_back({11, namen[j - 1], euler, 1e-6,
                         [j](const Datensatz& d) {
                             const double beta = j == 1 ? 2.0 : j == 2 ? 1.0 : j == 3 ? betaEuler3() : 0.5;
                             return eulerReferenz(d, j, beta);
                         },
                         [j](const Datensatz&, const Ergebnis& e) { return lambdaExakt(e, j); }});
        const std::string dischinger = "Vergrößerungsformel w0/(1 - P/P_krit), M0 + P w";
        const std::string timoshenko = "geschlossene Lösung des Druckstabs (Timoshenko/Gere)";
        auto w2 = [](const Datensatz&, const Ergebnis& e) { return zweiteOrdnung(e, 2, 12, 1, Zg::W); };
        auto m2 = [](const Datensatz&, const Ergebnis& e) { return zweiteOrdnung(e, 2, 12, 1, Zg::My); };
        p.push_back({12, "w Mitte II. Ordnung (Vergrößerungsformel)", dischinger, 5e-3, wVergroessert, w2});
        p.push_back({12, "M Mitte II. Ordnung (Vergrößerungsformel)", dischinger, 5e-3, mVergroessert, m2});
        p.push_back({12, "w Mitte II. Ordnung (exakt)", timoshenko, 1e-6, wExakt, w2});
        p.push_back({12, "M Mitte II. Ordnung (exakt)", timoshenko, 1e-6, mExakt, m2});
        const std::string hetenyi =
            "Hetényi, Beams on Elastic Foundation (endlicher Balken, Last in der Mitte)";
        // a bedded bar is exact (its stiffness and fixed-end forces from the
        // differential equation of the bedded bar): rounding only
        p.push_back({13, "w Mitte (gebetteter Balken)", hetenyi, 1e-6, wHetenyi,
                     [](const Datensatz&, const Ergebnis& e) {
                         if (e.syst.vv.rows() < 3 * 13 || e.syst.vv.cols() < 1)
                             throw std::out_of_range("Knoten");
                         return e.syst.vv(3 * 12 + 1, 0);
                     }});
        p.push_back({13, "M Mitte (gebetteter Balken)", hetenyi, 1e-6, mHetenyi,
                     [](const Datensatz&, const Ergebnis& e) {
                         stab(e, 12);
                         return e.ergebnis(12).sev(5, 0);
                     }});
        p.push_back({14, "Portalrahmen seitlich: lambda_krit",
                     "Knickbedingung eps cot eps = -6 (EI_R/l)/(EI_S/h)", 1e-3, portalReferenz,
                     [](const Datensatz&, const Ergebnis& e) { return lambdaExakt(e, 1); }});
        return p;
    }();
    return t;
}

std::string prozent(double v, const char* format) {
    return formatiere(100.0 * v + 0.0, format) + " %";
}

} // namespace

bool Verifikation::bestanden() const {
    if (!fehler.empty() || zeilen.empty()) return false;
    for (const auto& z : zeilen)
        if (!z.ok) return false;
    return true;
}

std::vector<std::string> verifikationsbeispiele() {
    return {"Beispiel11.txt", "Beispiel12.txt", "Beispiel13.txt", "Beispiel14.txt"};
}

Verifikation verifiziere(const std::string& ordner, Meldungen& m) {
    Verifikation v;
    for (int nr = 11; nr <= 14; ++nr) {
        const std::string datei = ordner + "/Beispiel" + std::to_string(nr) + ".txt";
        std::ifstream ein(datei, std::ios::binary);
        std::stringstream text;
        if (ein) text << ein.rdbuf();
        if (!ein || ein.bad()) {
            v.fehler.push_back("Die Datei " + datei + " kann nicht gelesen werden.");
            v.lesefehler = true;
            continue;
        }
        try {
            const auto d = pruefeEingabedaten(text.str(), m);
            const Ergebnis e = berechne(*d, m);
            if (!e.vollstaendig) {
                v.fehler.push_back("Beispiel " + std::to_string(nr) + ": Die Berechnung wurde abgebrochen.");
                continue;
            }
            for (const Pruefung& p : pruefungen()) {
                if (p.beispiel != nr) continue;
                Verifikationszeile z;
                z.beispiel = nr;
                z.groesse = p.groesse;
                z.quelle = p.quelle;
                z.toleranz = p.toleranz;
                z.referenz = p.referenz(*d);
                z.fravo = p.fravo(*d, e);
                z.abweichung = (z.fravo - z.referenz) / std::abs(z.referenz);
                z.ok = std::isfinite(z.abweichung) && std::abs(z.abweichung) <= z.toleranz;
                v.zeilen.push_back(z);
            }
        } catch (const Eingabeabbruch& a) {
            v.fehler.push_back("Beispiel " + std::to_string(nr) + ": " + a.text + " " + a.info);
        } catch (const std::out_of_range&) {
            // the data set is not the example the check expects (a node, bar or load missing)
            v.fehler.push_back(
                "Beispiel " + std::to_string(nr) +
                ": Der Datensatz passt nicht zur Verifikation (Knoten, Stab oder Last fehlt).");
        }
    }
    return v;
}

std::string verifikationstabelle(const Verifikation& v) {
    const std::size_t breite = 42;
    std::string t = "Verifikation mit Beispielen bekannter Lösung (Beispiel 11 bis 14)\n\n";
    t += "Bsp.  " + linksbuendig("Größe", breite) + rechtsbuendig("Referenz", 14) +
         rechtsbuendig("FRAVO", 14) + rechtsbuendig("Abweichung", 13) + rechtsbuendig("Toleranz", 11) + "\n";
    for (const auto& z : v.zeilen)
        t += rechtsbuendig(std::to_string(z.beispiel), 4) + "  " + linksbuendig(z.groesse, breite) +
             formatiere(z.referenz, "14.6E") + formatiere(z.fravo, "14.6E") + prozent(z.abweichung, "11.2E") +
             prozent(z.toleranz, "9.4f") + (z.ok ? "  ok" : "  ÜBERSCHRITTEN") + "\n";
    t += "\nQuellen der Referenzwerte:\n";
    std::set<std::string> gesehen;
    for (const auto& z : v.zeilen)
        if (gesehen.insert(z.quelle).second)
            t += "  Beispiel " + std::to_string(z.beispiel) + ": " + z.quelle + "\n";
    for (const auto& f : v.fehler)
        t += "\nFehler: " + f;
    if (!v.fehler.empty()) t += "\n";
    int ueber = 0;
    for (const auto& z : v.zeilen)
        ueber += z.ok ? 0 : 1;
    if (v.bestanden())
        t += "\nAlle Abweichungen liegen innerhalb ihrer Toleranz.\n";
    else if (ueber > 0) {
        // appended piece by piece: "\n" + std::to_string(…) trips a false -Wrestrict of gcc 12
        t += '\n';
        t += std::to_string(ueber);
        t += " Abweichung(en) überschreiten ihre Toleranz.\n";
    } else
        t += "\nDie Verifikation ist unvollständig.\n";
    return t;
}

} // namespace fravo
