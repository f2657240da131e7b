// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Einzelstab.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Ergebnis.h"
#include "analysis/Extremwerte.h"
#include "graphics/Ergebniszugriff.h"
#include "graphics/Grundlagen.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// A value range up to this size counts as flat. It then replaces the range as divisor in
// seitenverhaeltnis, so a curve of zeros causes no division by zero.
constexpr double kKleinsterBereich = 1e-05;

// Parallel arrays: v[n] belongs to x[n]. Both may be empty, and v already carries the display
// factor.
struct Verlauf {
    std::vector<double> x, v;
};

// The bar numbered nr, or nullptr for a number out of range.
const Stab2D* stab(const Ergebnis& e, int nr) {
    // Bars are numbered from 1, so the highest usable number is the table size minus one. An empty
    // table gives -1 here and each number is refused.
    const int anz = std::min<int>(e.syst.anzStaebe, static_cast<int>(e.s.size()) - 1);
    if (nr < 1 || nr > anz) return nullptr;
    return &e.s[static_cast<std::size_t>(nr)];
}

// Bar nr has distributions in load situation ls.
bool vorhanden(const Ergebnis& e, int nr, Lastsituation ls) {
    return e.hatZustand(ls, nr, 0);
}

// The points (x_n, q(x_n) × faktor) of bar nr in load situation ls.
Verlauf verlauf(const Ergebnis& e, int nr, Lastsituation ls, Zg q, double faktor) {
    Verlauf p;
    const int punkte = e.stab(nr).nzg + 1;
    for (int n = 0; n < punkte && e.hatZustand(ls, nr, n); ++n) {
        p.x.push_back(e.zustand(ls, Zg::X, nr, n));
        p.v.push_back(e.zustand(ls, q, nr, n) * faktor);
    }
    return p;
}

// The diagram p with the values just before and after every point load inside
// the bar (a jump or a kink there), for the line and the areas; the labels stay
// on the 13 points.
Verlauf mitLastpunkten(const Datensatz& d, const Ergebnis& e, int nr, Lastsituation ls, Zg q, double faktor,
                       Verlauf p) {
    bool einzel = false;
    for (const auto& c : e.stab(nr).einzel)
        einzel = einzel || !c.empty();
    if (!einzel) return p;
    const auto v = Stabverlauf::aus(e, d, nr, spalte(e.syst, ls));
    if (!v || v->lastpunkte().empty()) return p;
    // merged in one pass (a bar may carry many load points)
    Verlauf r;
    std::size_t i = 0;
    for (const double xp : v->lastpunkte()) {
        for (; i < p.x.size() && p.x[i] <= xp + 1e-12 * v->laenge(); ++i) {
            r.x.push_back(p.x[i]);
            r.v.push_back(p.v[i]);
        }
        for (const int seite : {-1, 1}) {
            r.x.push_back(xp);
            r.v.push_back(v->an(xp, seite)[static_cast<std::size_t>(index(q))] * faktor);
        }
    }
    for (; i < p.x.size(); ++i) {
        r.x.push_back(p.x[i]);
        r.v.push_back(p.v[i]);
    }
    return r;
}

// The range is widened and not reset, so the caller's start values stay inside it: 0 keeps the
// zero line in view, -1 and 1 keep the limit lines.
void nimmAuf(const Verlauf& p, double& zmin, double& zmax) {
    for (double v : p.v) {
        zmin = std::min(zmin, v);
        zmax = std::max(zmax, v);
    }
}

// Zero gives 0 and not 1, so the label of a zero value stays on the axis instead of being shifted
// to one side.
double vorzeichen(double v) {
    return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
}

// Grid, title, axis labels, positive values downwards; the view fits the content.
Szene rahmen(std::string titel, std::string zBeschriftung, int nzg) {
    // The aspect ratio is left open here because it depends on the values; seitenverhaeltnis sets
    // it once zmin and zmax are known.
    Szene s;
    s.titel = std::move(titel);
    s.titelabstand = 20.0;
    s.xBeschriftung = "lokale x-Achse (polygonale Darstellung: n = " + std::to_string(nzg) + ")";
    s.zBeschriftung = std::move(zBeschriftung);
    s.zNachUnten = true;
    s.gitter = true;
    return s;
}

// The range of values drawn 0.4 times as tall as the bar is long; a range of
// (almost) nothing gets a tiny green marker so that the view has a height.
void seitenverhaeltnis(Szene& s, double L, double zmin, double zmax) {
    // With L = 5 and values from -10 to 30 the ratio is 0.4 * 5 / 40 = 0.05, so the 40 units of
    // value stand as tall as 2 units of bar length.
    s.seitenverhaeltnis = Seitenverhaeltnis::fest;
    const double bereich = std::abs(zmax - zmin);
    if (bereich <= kKleinsterBereich) {
        s.verhaeltnis = 0.4 * L / kKleinsterBereich;
        s.linie(strecke(0.0, -kKleinsterBereich / 2.0, 0.0, kKleinsterBereich / 2.0, "green", 1.0,
                        Linienstil::durchgezogen, 0.8));
    } else {
        s.verhaeltnis = 0.4 * L / (zmax - zmin);
    }
}

Linie polylinie(const Verlauf& p, const std::string& farbe, double breite, Linienstil stil) {
    Linie l;
    l.x = p.x;
    l.z = p.v;
    l.farbe = farbe;
    l.breite = breite;
    l.stil = stil;
    l.deckkraft = 0.8;
    return l;
}

// The area between the zero line and the polyline: blue where the value is ≥ 0,
// red where it is < 0, cut at the zero crossings.
void flaechen(Szene& s, const Verlauf& p) {
    // An empty course has no first value to take the colour from, and p.v[0] and p.x.back() below
    // need at least one point.
    if (p.x.empty()) return;
    Flaeche f;
    bool negativ = p.v[0] < 0.0;
    // Starts a new polygon on the zero line at x. The colour comes from negativ at the moment of
    // the call, so negativ must be updated first.
    const auto beginne = [&](double x) {
        f = Flaeche{};
        f.farbe = negativ ? "red" : "blue";
        f.deckkraft = 0.2;
        f.x.push_back(x);
        f.z.push_back(0.0);
    };
    // Leads the current polygon back to the zero line and hands it to the scene. Both lambdas work
    // on the same f, so they must be called in alternation.
    const auto schliesse = [&](double x) {
        f.x.push_back(x);
        f.z.push_back(0.0);
        s.flaeche(f);
    };
    beginne(p.x[0]);
    for (std::size_t n = 0; n < p.x.size(); ++n) {
        const bool neg = p.v[n] < 0.0;
        if (n > 0 && neg != negativ) {
            const double v0 = p.v[n - 1], v1 = p.v[n];
            // Linear interpolation of the zero crossing: from value 3 at x = 1 to value -1 at x =
            // 2 it gives 1 + 1 * 3 / 4 = 1.75. The divisor cannot be zero, since one value is
            // negative and the other is not.
            const double xc = p.x[n - 1] + (p.x[n] - p.x[n - 1]) * v0 / (v0 - v1);
            // The old area is closed before the sign flips and the next one begins at the same xc,
            // so the two colours meet without gap or overlap.
            schliesse(xc);
            negativ = neg;
            beginne(xc);
        }
        f.x.push_back(p.x[n]);
        f.z.push_back(p.v[n]);
    }
    // The area still open after the last point is closed here; without this call a course of one
    // sign would get no area at all.
    schliesse(p.x.back());
}

Beschriftung wertbeschriftung(double x, double z, std::string text) {
    return Beschriftung{x, z, std::move(text), "yellow", 0.8, 1.0, true};
}

// Used for the first-order partner values, in a fainter white so that they stand back behind the
// yellow labels of the selected situation.
Beschriftung partnerbeschriftung(double x, double z, std::string text) {
    return Beschriftung{x, z, std::move(text), "white", 0.4, 1.0, true};
}

// Labels at every second point; richtung +1 puts them outside the diagram
// (away from the axis), -1 inside. wert(n) is the number written; a residue
// below 1e-9 of the drawing's largest value is written as zero.
template <class Wert>
void beschrifte(Szene& s, const Verlauf& p, double d, double richtung, bool partner, const char* format,
                const Nullschwelle& null, Wert wert) {
    // Points 0, 2, 4 and so on are labelled; for 13 points that includes both bar ends. With d =
    // 1.3 a value of 30 gets its label at 31.3 outside or at 28.7 inside, and a value of -10 at
    // -11.3 or -8.7.
    for (std::size_t n = 0; n < p.x.size(); n += 2) {
        const double z = p.v[n] + richtung * d * vorzeichen(p.v[n]);
        std::string text = zahltext(null(wert(n)) + 0.0, format); // + 0.0: a stored -0 reads as 0
        s.beschriftung(partner ? partnerbeschriftung(p.x[n], z, std::move(text))
                               : wertbeschriftung(p.x[n], z, std::move(text)));
    }
}

// The field extremes of the points of a diagram (an imperfect axis): a small dot
// in the colour of its line, and where no label of every second point stands
// there, the value beside it.
void beschrifteExtreme(Szene& s, const Verlauf& p, double d, const std::string& farbe, const char* format,
                       const Nullschwelle& null, double groesster) {
    // The threshold passed to the search grows with the largest value of the drawing, so it works
    // alike for tiny deformations and large forces.
    for (std::size_t n : feldextreme(p.v, 1e-6 * groesster)) {
        s.marker(Marker{p.x[n], p.v[n], Markerart::extrem, farbe, 1.0, 1.0});
        // Even points already carry a label from beschrifte, so here they get the dot alone. The
        // two step patterns have to stay matched.
        if (n % 2 == 0) continue;
        s.beschriftung(mitRang(
            wertbeschriftung(p.x[n], p.v[n] + d * vorzeichen(p.v[n]), zahltext(null(p.v[n]) + 0.0, format)),
            Rang::extrem));
    }
}

// The field extremes of quantity q of bar nr in load situation ls, found on the
// exact solution of the bar (the one of the cursor values), not among its 13
// points; none where there is no solution to search.
std::optional<Extremwerte> genaueExtreme(const Datensatz& d, const Ergebnis& e, int nr, Lastsituation ls,
                                         Zg q, double faktor, double groesster) {
    const Zg groessen[] = {q};
    const double f = std::abs(faktor) > 0.0 ? std::abs(faktor) : 1.0;
    auto x = stabextreme(e, d, nr, spalte(e.syst, ls), groessen, 1e-6 * groesster / f);
    if (!x) return std::nullopt;
    return x->front();
}

// The field extremes (drawn times faktor) go into the range of values.
void nimmAuf(const std::optional<Extremwerte>& x, double faktor, double& zmin, double& zmax) {
    if (!x) return;
    for (const auto& [imFeld, stelle] : {std::pair{x->maxImFeld, x->max}, std::pair{x->minImFeld, x->min}})
        if (imFeld) {
            zmin = std::min(zmin, stelle.wert * faktor);
            zmax = std::max(zmax, stelle.wert * faktor);
        }
}

// The field extremes of a diagram: a small dot in the colour of its line, and
// the value with its place inside the diagram, unless a label of every second
// point stands there already (the bar of nzg fields of length l).
void beschrifteExtreme(Szene& s, const std::optional<Extremwerte>& x, double faktor, double l, int nzg,
                       double dz, const std::string& farbe, const char* format, const Nullschwelle& null) {
    if (!x) return;
    const double teil = l / std::max(nzg, 1);
    for (const auto& [imFeld, stelle] : {std::pair{x->maxImFeld, x->max}, std::pair{x->minImFeld, x->min}}) {
        if (!imFeld) continue;
        const double v = stelle.wert * faktor;
        s.marker(Marker{stelle.x, v, Markerart::extrem, farbe, 1.0, 1.0});
        const double n = stelle.x / teil;
        if (std::abs(n - std::round(n)) <= 1e-6 && std::lround(n) % 2 == 0) continue;
        // inside the diagram, towards the axis: outside stand the labels of the points
        s.beschriftung(mitRang(wertbeschriftung(stelle.x, v - dz * vorzeichen(v),
                                                zahltext(null(v) + 0.0, format) +
                                                    " (x = " + zahltext(stelle.x, "%4.3F") + " m)"),
                               Rang::extrem));
    }
}

// An empty course gives 0, which lets callers take the maximum with a partner that was not read.
double groessterBetrag(const Verlauf& p) {
    double m = 0.0;
    for (double v : p.v)
        m = std::max(m, std::abs(v));
    return m;
}

// What sets the callers of zustandsgroesse apart: two title parts, the quantity to read and the
// factor from the stored to the displayed unit. A factor of 1000 turns 0.004 m into 4 mm.
struct Groesse {
    const char* titelanfang;
    const char* text;
    Zg m;
    double faktor;
};

// Common part of "VES", "SES" and "BES".
Zeichnung zustandsgroesse(const Datensatz& d, const Ergebnis* e, const Anzeige& an, const Groesse& g) {
    Zeichnung z;
    if (!e) return z;
    const int i = an.stab + 1;
    const Lastsituation ls = an.last;
    const Stab2D* st = stab(*e, i);
    if (!st) return z;
    const Systemdaten& sy = d.syst;
    // a second-order state is drawn with the first-order one of its combination
    const bool zweiteOrdnung = ls.istZweiteOrdnung();
    if (!vorhanden(*e, i, ls)) return z;
    if (zweiteOrdnung && !vorhanden(*e, i, ls.ersteOrdnung())) return z;

    std::string zusatz;
    if (zweiteOrdnung) {
        zusatz = ", EWKO " + std::to_string(ls.nr) +
                 (sy.anzImperfektionen > 0 && index(g.m) < index(Zg::N)
                      ? " (Th. II. Ord. ohne Verformungsanteil aus Imperfektionen)"
                      : " (Th. II. Ord.)");
    } else {
        zusatz = titelzusatz(sy, ls);
    }
    zusatz += ergebnis::zweiteOrdnungVermerk(e, ls);
    Szene s = rahmen(std::string(g.titelanfang) + g.text + ", Stab " + std::to_string(i) + zusatz,
                     "Skala für lokale Zustandsgröße", st->nzg);

    const Verlauf p = verlauf(*e, i, ls, g.m, g.faktor);
    // the labels in the unit of the title and the curve (deformations in mm and
    // rad/1000, not in m and rad)
    const Verlauf w = zweiteOrdnung ? verlauf(*e, i, ls.ersteOrdnung(), g.m, g.faktor) : Verlauf{};
    const double groesster = std::max(groessterBetrag(p), groessterBetrag(w));
    const Nullschwelle null(groesster);
    const std::optional<Extremwerte> extreme = genaueExtreme(d, *e, i, ls, g.m, g.faktor, groesster);
    double zmin = 0.0, zmax = 0.0;
    nimmAuf(p, zmin, zmax);
    nimmAuf(extreme, g.faktor, zmin, zmax);
    const double L = st->laenge();
    const double dz = (zmax - zmin) / 30.0;

    seitenverhaeltnis(s, L, zmin, zmax);
    s.linie(strecke(0.0, 0.0, L, 0.0, "red", 2.0, Linienstil::durchgezogen, 0.8));
    s.bereichstreffer(i, 0.0, L, L);
    const Verlauf pl = mitLastpunkten(d, *e, i, ls, g.m, g.faktor, p);
    s.linie(polylinie(pl, "black", 1.0, Linienstil::durchgezogen));
    flaechen(s, pl);
    beschrifte(s, p, dz, 1.0, false, " %4.3E", null, [&](std::size_t n) { return p.v[n]; });
    beschrifteExtreme(s, extreme, g.faktor, L, st->nzg, dz, "black", " %4.3E", null);

    if (zweiteOrdnung) {
        s.linie(polylinie(mitLastpunkten(d, *e, i, ls.ersteOrdnung(), g.m, g.faktor, w), "black", 1.0,
                          Linienstil::gestrichelt));
        beschrifte(s, w, dz, -1.0, true, " %4.3E", null, [&](std::size_t n) { return w.v[n]; });
    }
    z.szene = std::move(s);
    return z;
}

} // namespace

Zeichnung zeichneVerformungES(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    static const char* const texte[] = {"u(x) [mm]", "w(x) [mm]", "phi(x) [rad/1000]"};
    // The index is checked before it reaches the text table. The order of the texts must match
    // verformungsgroesse, since the same index picks title and quantity.
    if (a.vg < 0 || a.vg > 2) return {};
    return zustandsgroesse(d, e, a,
                           {"lokale Verformungsgröße ", texte[a.vg], verformungsgroesse(a.vg), 1000.0});
}

Zeichnung zeichneSchnittgroesseES(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    static const char* const texte[] = {"N-I (H) [kN]", "Vz-I (T) [kN]", "My [kNm]", "N-II [kN]",
                                        "Vz-II [kN]"};
    if (a.kg < 0 || a.kg > 4) return {};
    return zustandsgroesse(d, e, a, {"lokale Schnittgröße ", texte[a.kg], schnittgroesse(a.kg), 1.0});
}

Zeichnung zeichneBettungES(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    static const char* const texte[] = {"bett(u) * u(x) [kN/m]", "bett(w) * w(x) [kN/m]",
                                        "bett(phi) * phi(x) [kNm/m]"};
    if (a.vg < 0 || a.vg > 2) return {};
    return zustandsgroesse(d, e, a, {"lokale Bettungskräfte ", texte[a.vg], bettungskraft(a.vg), 1.0});
}

Zeichnung zeichneAusnutzungES(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    Zeichnung z;
    if (!e) return z;
    const int i = an.stab + 1;
    const Lastsituation ls = an.last;
    const Stab2D* st = stab(*e, i);
    if (!st) return z;
    const Systemdaten& sy = d.syst;
    const bool zweiteOrdnung = ls.istZweiteOrdnung();
    if (!vorhanden(*e, i, ls)) return z;
    if (zweiteOrdnung && !vorhanden(*e, i, ls.ersteOrdnung())) return z;

    Szene s = rahmen("Ausnutzungsgrad an Querschnittsrändern (oben/unten = rote/blaue Linie), Stab " +
                         std::to_string(i) + titelzusatz(sy, ls) + ergebnis::zweiteOrdnungVermerk(e, ls),
                     "Skala für Ausnutzungsgrade", st->nzg);
    const Verlauf o = verlauf(*e, i, ls, Zg::SigmaOben, 1.0);
    const Verlauf u = verlauf(*e, i, ls, Zg::SigmaUnten, 1.0);
    const double groesster = std::max(groessterBetrag(o), groessterBetrag(u));
    const Nullschwelle null(groesster);
    const std::optional<Extremwerte> extremO = genaueExtreme(d, *e, i, ls, Zg::SigmaOben, 1.0, groesster);
    const std::optional<Extremwerte> extremU = genaueExtreme(d, *e, i, ls, Zg::SigmaUnten, 1.0, groesster);
    double zmin = -1.0, zmax = 1.0;
    nimmAuf(o, zmin, zmax);
    nimmAuf(u, zmin, zmax);
    nimmAuf(extremO, 1.0, zmin, zmax);
    nimmAuf(extremU, 1.0, zmin, zmax);
    const double L = st->laenge();
    const double dz = (zmax - zmin) / 30.0;

    s.linie(strecke(0.0, 0.0, L, 0.0, "black", 2.0, Linienstil::durchgezogen, 0.8));
    s.bereichstreffer(i, 0.0, L, L);
    seitenverhaeltnis(s, L, zmin, zmax);
    s.linie(strecke(0.0, -1.0, L, -1.0, "red", 1.0, Linienstil::gestrichelt, 0.8));
    s.linie(strecke(0.0, 1.0, L, 1.0, "blue", 1.0, Linienstil::gestrichelt, 0.8));
    const Verlauf ol = mitLastpunkten(d, *e, i, ls, Zg::SigmaOben, 1.0, o);
    const Verlauf ul = mitLastpunkten(d, *e, i, ls, Zg::SigmaUnten, 1.0, u);
    s.linie(polylinie(ol, "red", 1.0, Linienstil::durchgezogen));
    s.linie(polylinie(ul, "blue", 1.0, Linienstil::durchgezogen));
    flaechen(s, ol);
    flaechen(s, ul);
    beschrifte(s, o, dz, 1.0, false, " %4.3E", null, [&](std::size_t n) { return o.v[n]; });
    beschrifte(s, u, dz, 1.0, false, " %4.3E", null, [&](std::size_t n) { return u.v[n]; });
    beschrifteExtreme(s, extremO, 1.0, L, st->nzg, dz, "red", " %4.3E", null);
    beschrifteExtreme(s, extremU, 1.0, L, st->nzg, dz, "blue", " %4.3E", null);

    if (zweiteOrdnung) {
        const Verlauf oI = verlauf(*e, i, ls.ersteOrdnung(), Zg::SigmaOben, 1.0);
        const Verlauf uI = verlauf(*e, i, ls.ersteOrdnung(), Zg::SigmaUnten, 1.0);
        s.linie(polylinie(mitLastpunkten(d, *e, i, ls.ersteOrdnung(), Zg::SigmaOben, 1.0, oI), "black", 1.0,
                          Linienstil::gestrichelt));
        s.linie(polylinie(mitLastpunkten(d, *e, i, ls.ersteOrdnung(), Zg::SigmaUnten, 1.0, uI), "black", 1.0,
                          Linienstil::gestrichelt));
        beschrifte(s, oI, dz, -1.0, true, " %4.3E", null, [&](std::size_t n) { return oI.v[n]; });
        beschrifte(s, uI, dz, -1.0, true, " %4.3E", null, [&](std::size_t n) { return uI.v[n]; });
    }
    z.szene = std::move(s);
    return z;
}

Zeichnung zeichneImperfektionES(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    Zeichnung z;
    if (!e) return z;
    const Systemdaten& sy = d.syst;
    const int i = an.stab + 1, j = lastfallnummer(sy, an.last);
    if (sy.anzImperfektionen <= 0) {
        z.warnung = Zeichenwarnung{
            " Imperfektionen können nur dann angezeigt werden, \nwenn eine Imperfektion "
            "auch eingegeben worden ist.",
            "Die Anzahl der Imperfektionen beträgt aktuell " + std::to_string(sy.anzImperfektionen) + "."};
        return z;
    }
    if (j == 0) {
        z.warnung =
            Zeichenwarnung{"Imperfektionen werden nur für einen einzelnen Lastfall, \nnicht aber für Last- "
                           "oder Einwirkungskombinationen angezeigt.",
                           "Wählen Sie einen der " + std::to_string(sy.anzLastfaelle) + " Lastfälle aus."};
        return z;
    }
    static const char* const texte[] = {"u_imp(x) [mm]", "w_imp(x) [mm]", "phi_imp(x) [rad/1000]"};
    static const double faktoren[] = {1000.0, 1000.0, -1000.0};
    if (an.vg < 0 || an.vg > 2) return z;
    const int m = an.vg + 1;
    const Stab2D* st = stab(*e, i);
    Szene s = rahmen("lokale Verformungsgröße " + std::string(texte[an.vg]) + ", Stab " + std::to_string(i) +
                         ", Lastfall " + std::to_string(j),
                     "lokale z-Achse", st ? st->nzg : 12);

    // every record of this bar and load case: its own shape
    std::vector<Verlauf> formen;
    double zmin = 0.0, zmax = 0.0;
    const int anz = std::min<int>(sy.anzImperfektionen, static_cast<int>(d.imp.size()) - 1);
    for (int k = 1; k <= anz; ++k) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(k)];
        if (im.stNr != i || im.lastfall != j) continue;
        Verlauf p;
        for (int n = 0; n < im.zgi.rows(); ++n) {
            p.x.push_back(im.zgi(n, 0));
            p.v.push_back(im.zgi(n, m) * faktoren[an.vg]);
        }
        nimmAuf(p, zmin, zmax);
        formen.push_back(std::move(p));
    }
    if (st && !formen.empty()) {
        const double L = st->laenge();
        const double dz = (zmax - zmin) / 30.0;
        seitenverhaeltnis(s, L, zmin, zmax);
        s.linie(strecke(0.0, 0.0, L, 0.0, "red", 1.0, Linienstil::gestrichelt, 0.8));
        s.bereichstreffer(i, 0.0, L, L);
        const Nullschwelle null(std::max(std::abs(zmin), std::abs(zmax)));
        for (const Verlauf& p : formen) {
            s.linie(polylinie(p, "red", 2.0, Linienstil::durchgezogen));
            flaechen(s, p);
            beschrifte(s, p, dz, 1.0, false, " %4.1F", null, [&](std::size_t n) { return p.v[n]; });
            beschrifteExtreme(s, p, dz, "red", " %4.1F", null, std::max(std::abs(zmin), std::abs(zmax)));
        }
    }
    if (formen.empty())
        s.hinweis =
            "Keine Imperfektion für Stab " + std::to_string(i) + " in Lastfall " + std::to_string(j) + ".";
    z.szene = std::move(s);
    return z;
}

} // namespace fravo
