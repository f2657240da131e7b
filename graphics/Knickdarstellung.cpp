// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Knickdarstellung.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/Ergebniszugriff.h"
#include "graphics/Systemdarstellung.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// Draws the two buckling results of an action combination: the scanned determinant over the load
// factor λ, and the buckling mode laid over the system. Both drawings need results, at least one
// combination and a second-order load situation, and check these in that order. They return an
// empty drawing when results are absent, a warning when the choice does not fit, and a scene only
// once everything needed is there. The combination number counts from 1 in texts and from 0 in the
// results, so each function converts it once.
constexpr const char* kNurZweiteOrdnung = "die nach Theorie II. Ordnung berechnet worden sind.";
constexpr const char* kWaehleEK = "Wählen Sie im Kombinationsfeld eine EKn-II aus (n >= 1).";

// The number of the action combination whose second-order state is the load
// situation, else 0.
int einwirkungskombination(const Systemdaten& sy, Lastsituation ls) {
    // A second-order situation that has no column in the system data also counts as not chosen, so
    // callers need to test for 0 only.
    return ls.istZweiteOrdnung() && spalte(sy, ls) >= 0 ? ls.nr : 0;
}

Beschriftung hinweis(double x, double z, std::string text) {
    // The notes carry the rank Rang::hinweis, unlike the labels below that are added without a
    // rank.
    return mitRang(Beschriftung{x, z, std::move(text), "white", 0.9, 2.0, true}, Rang::hinweis);
}

} // namespace

double knickfigurFaktor(int sliderwert) {
    // The scale is logarithmic on both sides of 30: 40 gives 10, 50 gives 100, 20 gives −10.
    // Position 30 needs its own case because 10 to the power 0 would give 1, not 0; its neighbour
    // 31 already gives about 1.26.
    const double t = (sliderwert - 30) / 10.0;
    if (t == 0.0) return 0.0;
    return (t > 0.0 ? 1.0 : -1.0) * std::pow(10.0, std::abs(t));
}

double knickfigurBezug(const Abmessungen& a) {
    // One per cent of the larger side: at slider 40 a mode value of 1 is drawn as a tenth of that
    // side, whatever the size of the system.
    return 0.01 * std::max(a.breite(), a.hoehe());
}

Zeichnung zeichneKnicklast(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    Zeichnung z;
    // Neither a scene nor a warning is set here; the same holds further down when the combination
    // has no entry among the buckling results.
    if (!ergebnis::vorhanden(e)) return z;
    const Systemdaten& sy = d.syst;
    if (sy.anzEinwKomb <= 0) {
        z.warnung = Zeichenwarnung{"Knicklasten werden nur für Einwirkungskombinationen (EK) berechnet. "
                                   "Es wurden jedoch keine EK's eingegeben.",
                                   "Somit wurde keine Knicklast ermittelt."};
        return z;
    }
    const int k = einwirkungskombination(sy, an.last);
    if (k == 0) {
        z.warnung = Zeichenwarnung{
            std::string("Knicklasten werden nur für Einwirkungskombinationen (EK) angezeigt, ") +
                kNurZweiteOrdnung,
            kWaehleEK};
        return z;
    }
    const int iEK = k - 1;
    if (iEK >= static_cast<int>(e->syst.knickergebnisse.size())) return z;
    const Knickergebnis& kr = ergebnis::knickergebnis(e, iEK);
    const bool gefunden = kr.knickfaktorGefunden();

    Szene s;
    s.gitter = true;
    s.titel = "Knicklast für Einwirkungskombination " + std::to_string(k);
    s.titelabstand = 20.0;
    s.xBeschriftung = "Lambda-Wert als dimensionsloser Lastmultiplikator";
    s.zBeschriftung = "Normierter Determinantenwert der Systemmatrix";
    s.zNachUnten = false;

    // every row of the scan: λ and det K(λ) / det K(1)
    std::vector<double> x, w;
    // Starting at zero keeps the λ axis, where the determinant changes sign, inside the range even
    // if all values lie on one side of it.
    double xmax = 0.0, zmin = 0.0, zmax = 0.0;
    for (const Determinantenwert& r : kr.dm) {
        const double lam = r.lambda, v = r.verhaeltnis;
        // A row with λ = 0 ends the table; rows after it are not read.
        if (lam == 0.0) break;
        xmax = std::max(xmax, lam);
        zmin = std::min(zmin, v);
        zmax = std::max(zmax, v);
        x.push_back(lam);
        w.push_back(v);
    }
    s.seitenverhaeltnis = Seitenverhaeltnis::fest;
    const double bereich = std::abs(zmax - zmin);
    // At least 1, so that an empty or very short scan still gives a usable width.
    const double xb = std::max(xmax, 1.0);
    // A practically flat curve would make the ratio below huge or divide by zero. The range is
    // then taken as 1e-05, and the short green stroke spans just that height.
    if (bereich <= 1e-05) {
        s.verhaeltnis = 0.4 * xb / 1e-05;
        s.linie(strecke(0.0, -0.5e-05, 0.0, 0.5e-05, "green", 1.0, Linienstil::durchgezogen, 0.8));
    } else {
        // Chosen so that ratio times value range equals 0.4 of the λ range: with xb = 5 and
        // bereich = 2 it is 1.0, and 1.0 · 2 = 0.4 · 5.
        s.verhaeltnis = 0.4 * xb / bereich;
    }
    Linie kurve;
    kurve.x = x;
    kurve.z = w;
    kurve.farbe = "blue";
    kurve.breite = 1.0;
    s.linie(kurve);

    // marks in proportion to the range of the curve (a tenth of it at least 0.1)
    const double h = std::max(1.0, bereich);
    if (gefunden) {
        // λ* is the factor of the determinant scan, the linear one the protocol
        // lists as "lambda* (linear)"; the exact critical factor, where it was
        // found and differs, gets a mark of its own named as in the protocol.
        const double lam = kr.knickfaktor();
        s.linie(strecke(lam, -0.1 * h, lam, 0.1 * h, "red", 1.0, Linienstil::gestrichelt, 0.8));
        s.beschriftung(
            mitRang(Beschriftung{lam, 0.15 * h, "λ* =" + zahltext(lam, " %4.3F"), "yellow", 0.8, 2.0, true},
                    Rang::hinweis));
        s.beschriftung(Beschriftung{lam, 0.25 * h, "Verfeinerungen:" + zahltext(kr.verfeinerungen, " %2.0F"),
                                    "yellow", 0.8, 2.0, true});
        const double exakt = ergebnis::knickfaktor(e, iEK);
        // The factors are compared as they are printed: 2.3451 and 2.3454 both read 2.345 and
        // share one mark, while 2.345 and 2.351 get two. A value of 0 means that no exact factor
        // is available.
        if (exakt > 0.0 && zahltext(exakt, " %4.3F") != zahltext(lam, " %4.3F")) {
            s.linie(strecke(exakt, -0.1 * h, exakt, 0.1 * h, "green", 1.0, Linienstil::gestrichelt, 0.8));
            // Placed below the axis because the two labels of the linear factor stand above it;
            // close factors would otherwise print over each other.
            s.beschriftung(Beschriftung{exakt, -0.15 * h, "λ (exakt) =" + zahltext(exakt, " %4.3F"), "white",
                                        0.8, 2.0, true});
        }
    } else {
        s.beschriftung(
            hinweis(0.05 * xb, 0.5 * (zmin + zmax),
                    "Keine Knicklast gefunden: bis λ = 99 wechselt die Determinante ihr Vorzeichen nicht."));
    }
    // The empty case is tested first because max_element would then return the end iterator, which
    // must not be dereferenced. The axis runs 1 beyond the last λ, so a scan up to 4.2 ends at
    // 5.2.
    const double xEnde = (x.empty() ? 0.0 : *std::max_element(x.begin(), x.end())) + 1.0;
    const double zEnde = (w.empty() ? 0.0 : *std::max_element(w.begin(), w.end())) + 0.2;
    s.linie(strecke(0.0, 0.0, xEnde, 0.0, "black", 1.0, Linienstil::durchgezogen, 0.8));
    s.linie(strecke(0.0, 0.0, 0.0, zEnde, "black", 1.0, Linienstil::durchgezogen, 0.8));
    z.szene = std::move(s);
    return z;
}

Zeichnung zeichneKnickfigur(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    Zeichnung z;
    // As in zeichneKnicklast, absent results leave the drawing empty without a warning.
    if (!ergebnis::vorhanden(e)) return z;
    const Systemdaten& sy = d.syst;
    if (sy.anzEinwKomb <= 0) {
        z.warnung = Zeichenwarnung{"Knickfiguren werden nur für Einwirkungskombinationen (EK) berechnet. "
                                   "Es wurden jedoch keine EK's eingegeben.",
                                   "Somit wurde keine Knickfigur ermittelt."};
        return z;
    }
    const int k = einwirkungskombination(sy, an.last);
    if (k == 0) {
        z.warnung = Zeichenwarnung{
            std::string("Knickfiguren werden nur für Einwirkungskombinationen (EK) angezeigt, ") +
                kNurZweiteOrdnung,
            kWaehleEK};
        return z;
    }
    const int iEK = k - 1;
    const double lambda = ergebnis::knickfaktor(e, iEK);
    const Eigen::VectorXd* form = ergebnis::knickform(e, iEK);
    // One bar with a stored course is enough to draw; bars without one fall back on the node
    // values or are left out.
    bool verlaufVorhanden = false;
    for (int nr = 1; nr < static_cast<int>(d.s.size()); ++nr)
        verlaufVorhanden = verlaufVorhanden || ergebnis::knickverlauf(e, nr, iEK);
    // A factor without any shape is told apart from no factor at all, which the next test handles,
    // because the two cases need different explanations.
    if (lambda != 0.0 && !form && !verlaufVorhanden) {
        z.warnung = Zeichenwarnung{"Für diese Einwirkungskombination liegt keine Knickfigur vor.",
                                   "Die Knicklast wurde gefunden (λ =" + zahltext(lambda, " %4.3F") +
                                       "), ihre Knickform aber nicht berechnet."};
        return z;
    }
    if (lambda == 0.0) {
        z.warnung =
            Zeichenwarnung{"Für diese Einwirkungskombination wurde keine Knicklast gefunden.",
                           "Die Determinante der Systemmatrix wechselt bis λ = 99 ihr Vorzeichen nicht; "
                           "es gibt keine Knickfigur."};
        return z;
    }

    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    // Factor for the displacements only, not for the positions along the bar. At slider 30 it is 0
    // and the mode lies on the undeformed system; below 30 it is negative and the mode is
    // mirrored.
    const double s = knickfigurFaktor(an.slider) * knickfigurBezug(ab);
    Szene sz = beginneZeichnung(ab,
                                "Knickfigur für Einwirkungskombination " + std::to_string(k) +
                                    " (λ =" + zahltext(lambda, " %4.3F") + ")",
                                "globale x-Achse", "globale z-Achse");
    // The system goes into the scene before the mode, whose lines are partly transparent.
    zeichneSystem(sz, d, ab, true, true);

    const int nk = std::min<int>(sy.anzKnoten, static_cast<int>(d.k.size()) - 1);
    const int ns = std::min<int>(sy.anzStaebe, static_cast<int>(d.s.size()) - 1);
    for (int nr = 1; nr <= ns; ++nr) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(nr)];
        // A bar with an end node outside the valid numbers is skipped, since both numbers index
        // the node vector directly.
        if (st.ak < 1 || st.ak > nk || st.ek < 1 || st.ek > nk) continue;
        const Knoten& a = d.k[static_cast<std::size_t>(st.ak)];
        const Knoten& b = d.k[static_cast<std::size_t>(st.ek)];
        const double L = std::hypot(b.x - a.x, b.z - a.z);
        if (!(L > 0.0)) continue;
        // The minus turns the downward z into an angle that is positive for a bar rising on the
        // screen, as lokalNachGlobal expects: from (0, 0) to (0, −3) gives 90°.
        const double beta = std::atan2(-(b.z - a.z), b.x - a.x);
        const double betaGrad = beta * 180.0 / std::numbers::pi;
        Linie l;
        l.farbe = "blue";
        l.breite = 2.0;
        l.deckkraft = 0.75;
        const auto punkt = [&](double x, double u, double w) {
            double X, Z;
            // The displacements are added in the bar's own axes, u along it and w across it,
            // before the point is turned into the global ones.
            lokalNachGlobal(a.x, a.z, betaGrad, x + u * s, w * s, X, Z);
            l.x.push_back(X);
            l.z.push_back(Z);
        };
        if (const auto* v = ergebnis::knickverlauf(e, nr, iEK)) {
            // The 13 rows hold the position along the bar, then u, then w.
            for (int p = 0; p < 13; ++p)
                punkt((*v)(p, 0), (*v)(p, 1), (*v)(p, 2));
        } else if (form) {
            // only the node values: the bar between them drawn straight
            const auto lokal = [&](int knoten, double& u, double& w) {
                // Each node takes three consecutive entries, of which the first two are read as
                // global displacements: node 2 starts at index 3 and uses 3 and 4. Entries past
                // the end of the vector count as zero.
                const int g = 3 * (knoten - 1);
                const double U = g + 1 < form->size() ? (*form)(g) : 0.0;
                const double W = g + 1 < form->size() ? (*form)(g + 1) : 0.0;
                // This is the inverse of the rotation in lokalNachGlobal: at beta = 90° a global U
                // of 1 becomes w = 1, which punkt turns back into a shift along +x.
                u = U * std::cos(beta) - W * std::sin(beta);
                w = U * std::sin(beta) + W * std::cos(beta);
            };
            double ua, wa, ue, we;
            lokal(st.ak, ua, wa);
            lokal(st.ek, ue, we);
            for (int p = 0; p <= 12; ++p) {
                const double t = p / 12.0;
                punkt(t * L, ua + t * (ue - ua), wa + t * (we - wa));
            }
        }
        // Reached with no points when the bar has no course and there are no node values; front()
        // and back() below need at least one point.
        if (l.x.empty()) continue;
        sz.linie(l);
        sz.marker(Marker{l.x.front(), l.z.front(), Markerart::plus, "black", 1.0, 1.0});
        sz.marker(Marker{l.x.back(), l.z.back(), Markerart::plus, "black", 1.0, 1.0});
    }

    // what the reader must know about the second-order run of this combination
    double hz = ab.minZ + 0.04 * ab.hoehe();
    if (ergebnis::oberhalbKnicklast(e, iEK)) {
        sz.beschriftung(hinweis(ab.minX + 0.02 * ab.breite(), hz,
                                "Hinweis: Die Einwirkungskombination liegt oberhalb der Knicklast."));
        hz += 0.05 * ab.hoehe();
    }
    if (ergebnis::nichtKonvergiert(e, iEK))
        sz.beschriftung(hinweis(ab.minX + 0.02 * ab.breite(), hz,
                                "Hinweis: Die Iteration nach Theorie II. Ordnung ist nicht konvergiert."));
    z.szene = std::move(sz);
    return z;
}

} // namespace fravo
