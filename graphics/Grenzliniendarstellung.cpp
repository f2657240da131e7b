// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Grenzliniendarstellung.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/Ergebnis.h"
#include "analysis/Grenzlinien.h"
#include "analysis/Lastzugauswertung.h"
#include "analysis/Lastzugumhuellende.h"
#include "graphics/Cursorwerte.h"
#include "graphics/Einzelstab.h"
#include "graphics/Ergebnisdarstellung.h"
#include "graphics/Grundlagen.h"
#include "graphics/Massstabwahl.h"
#include "graphics/Systemdarstellung.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// Draws the envelopes (max red, min blue) of internal forces, deformations and support reactions,
// and the pictures of a load train. The envelope entry points hand over to the ordinary drawing
// when the chosen load situation is not an envelope; otherwise they compute the envelopes and pass
// them to a drawing for the whole system or for one bar. A drawing comes with a function that sets
// its cursor text and, for pictures drawn to the scale, one that gives the largest unscaled
// ordinate. These compute their data afresh, so they must choose the same quantity as the drawing.
// Cursor texts are closures that share ownership of the data and so outlive the call.
constexpr int kPunkte = 13;
constexpr const char* kMax = "red";
constexpr const char* kMin = "blue";

const char* const kSchnittNamen[] = {"N", "Vz", "My", "N-II", "Vz-II"};
const char* const kSchnittEinheit[] = {"kN", "kN", "kNm", "kN", "kN"};
const char* const kVerformungNamen[] = {"u", "w", "phi"};

// Gives null without a result, for a situation that is not an envelope, for one the system does
// not have, and for an empty envelope. Callers take null as nothing to show. The test of e comes
// first because the calculation dereferences it.
std::shared_ptr<const Grenzlinien> grenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!e || !a.last.istGrenzlinie() || !hatGrenzlinie(d.syst, a.last)) return nullptr;
    auto g = std::make_shared<Grenzlinien>(berechneGrenzlinien(d, *e, a.last));
    return g->leer() ? nullptr : g;
}

// Bar numbers count from 1, and the smaller of the declared count and the array limits them. The
// pointer refers into e and is valid only as long as e is unchanged.
const Stab2D* ergebnisstab(const Ergebnis& e, int nr) {
    const int anz = std::min<int>(e.syst.anzStaebe, static_cast<int>(e.s.size()) - 1);
    return nr >= 1 && nr <= anz ? &e.s[static_cast<std::size_t>(nr)] : nullptr;
}

// Null for node 0 and for numbers beyond the array, so a bar with a bad end node can be skipped by
// its caller.
const Knoten* knoten(const Datensatz& d, int nr) {
    return nr >= 1 && nr < static_cast<int>(d.k.size()) ? &d.k[static_cast<std::size_t>(nr)] : nullptr;
}

Beschriftung gelb(double x, double z, std::string text, Rang r = Rang::wert) {
    return mitRang(Beschriftung{x, z, std::move(text), "yellow", 0.8, 1.0, true}, r);
}

// The envelope value of quantity q of bar st at x, linear between the points.
Grenzpaar zwischen(const Grenzlinienstab& st, Zg q, double x) {
    int i = 0;
    // Stops at the interval that holds x. The bound keeps i at 11 or less, so i + 1 stays within
    // the 13 points even when x lies beyond the bar end.
    while (i + 1 < kPunkte - 1 && st.x[static_cast<std::size_t>(i + 1)] < x)
        ++i;
    const double x0 = st.x[static_cast<std::size_t>(i)], x1 = st.x[static_cast<std::size_t>(i + 1)];
    // Clamping holds x outside the bar to the end values, and points that coincide give 0 instead
    // of a division by zero.
    const double t = x1 > x0 ? std::clamp((x - x0) / (x1 - x0), 0.0, 1.0) : 0.0;
    // the nearer point names the governing combination
    Grenzpaar p = st.an(q, t < 0.5 ? i : i + 1);
    // Only the value is interpolated: 40 and 20 at t = 0.25 give 35. The combination and the
    // accompanying N, Vz and My stay those of the nearer point, because forces of two different
    // combinations cannot be blended.
    p.max.wert = (1.0 - t) * st.an(q, i).max.wert + t * st.an(q, i + 1).max.wert;
    p.min.wert = (1.0 - t) * st.an(q, i).min.wert + t * st.an(q, i + 1).min.wert;
    return p;
}

// "max My = 40.000 (LK 2; N = 0.000, Vz = 10.000), min My = -10.000 (LK 3; …)"
std::string paartext(const Grenzpaar& p, const char* name, double faktor, const char* einheit) {
    // The factor applies to the named quantity alone; the accompanying forces are printed
    // unscaled.
    const auto teil = [&](const char* art, const Grenzwert& w) {
        return std::string(art) + " " + name + " = " + cursorzahl(w.wert * faktor) + " " + einheit + " (" +
               w.massgebend.kurzname() + "; N = " + cursorzahl(w.n) + ", Vz = " + cursorzahl(w.vz) +
               ", My = " + cursorzahl(w.my) + ")";
    };
    return teil("max", p.max) + ", " + teil("min", p.min);
}

// The cursor text of an envelope drawing of quantity q.
void setzeGrenzauskunft(Szene& s, std::shared_ptr<const Grenzlinien> g, Zg q, const char* name, double faktor,
                        const char* einheit) {
    // The closure keeps the envelope alive through g, but name and einheit are held as bare
    // pointers. Callers must pass strings that outlive the scene, as literals do.
    s.auskunft = [g, q, name, faktor, einheit](const Treffer& t) -> std::string {
        if (t.art != Treffer::Art::stab) return {};
        // A bar without an envelope gives an empty text, like a hit on something other than a bar.
        const Grenzlinienstab* st = g->stab(t.nr);
        if (!st) return {};
        return "Stab " + std::to_string(t.nr) + ", x = " + cursorzahl(t.x) +
               " m: " + paartext(zwischen(*st, q, t.x), name, faktor, einheit);
    };
}

std::string wertMitKombination(double v, const Lastsituation& ls, const char* format) {
    return zahltext(v, format) + " (" + ls.kurzname() + ")";
}

// ---- the whole system -------------------------------------------------------------

// The envelope of quantity q over the whole system: its ordinates along the
// local z axis of every bar (× the scale), the labels in the unit of the
// quantity (its value × faktor).
Zeichnung grenzGesamtsystem(const Datensatz& d, const Ergebnis& e, const Anzeige& a,
                            std::shared_ptr<const Grenzlinien> g, Zg q, const char* leittext,
                            const char* name, double faktor, const char* einheit) {
    const double ms = a.massstab();
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    Szene s = beginneZeichnung(ab, ergebnistitel(leittext, ms, a.last.titelzusatz() + ", max rot, min blau"),
                               "globale x-Achse", "globale z-Achse");
    zeichneSystem(s, d, ab, true, true);
    const double groesster = groessterGrenzwert(*g, q);
    // Built from the raw values, so the labels below apply it before multiplying by the factor.
    // The single bar drawing does it the other way round because its values are already scaled.
    const Nullschwelle null(groesster);
    // The index is the bar number, so entry 0 is left out.
    for (std::size_t nr = 1; nr < g->staebe.size(); ++nr) {
        const Grenzlinienstab& gs = g->staebe[nr];
        const Stab2D* st = ergebnisstab(e, static_cast<int>(nr));
        if (!gs.vorhanden || !st) continue;
        const Knoten* ka = knoten(d, st->ak);
        const Knoten* ke = knoten(d, st->ek);
        if (!ka || !ke) continue;
        const double beta = st->stabneigung();
        for (const bool oben : {true, false}) {
            Linie l;
            l.farbe = oben ? kMax : kMin;
            l.breite = 2.0;
            l.deckkraft = 0.75;
            for (int p = 0; p < kPunkte; ++p) {
                const Grenzpaar& w = gs.an(q, p);
                double X = 0.0, Z = 0.0;
                // The ordinate uses the raw value times the scale and not the label factor. A
                // deflection of 0.004 m at ms = 500 is drawn 2 m from the bar, while its label
                // reads 4.000 with the factor 1000.
                lokalNachGlobal(ka->x, ka->z, beta, gs.x[static_cast<std::size_t>(p)],
                                (oben ? w.max.wert : w.min.wert) * ms, X, Z);
                l.x.push_back(X);
                l.z.push_back(Z);
            }
            // Two thin lines join the ends of the curve to the nodes, so the envelope closes
            // against the bar even where its end values are not zero.
            s.linie(strecke(ka->x, ka->z, l.x.front(), l.z.front(), l.farbe, 1.0, Linienstil::durchgezogen,
                            0.75));
            s.linie(
                strecke(ke->x, ke->z, l.x.back(), l.z.back(), l.farbe, 1.0, Linienstil::durchgezogen, 0.75));
            // The hit line pairs the drawn points with their local x, so both need the same number
            // of entries, here 13.
            s.linientreffer(static_cast<int>(nr), l, gs.x);
            // the governing extreme of the bar (on the exact solutions), with its combination
            const Grenzextrem& ex = gs.extremwert(q);
            const Grenzwert& w = oben ? ex.max : ex.min;
            double X = 0.0, Z = 0.0;
            lokalNachGlobal(ka->x, ka->z, beta, oben ? ex.xMax : ex.xMin, w.wert * ms, X, Z);
            // nothing to name where the force is zero in every combination
            if (groesster > 0.0) {
                s.marker(Marker{X, Z, Markerart::extrem, l.farbe, 1.0, 1.0});
                s.beschriftung(gelb(X + 0.05, Z - 0.05,
                                    wertMitKombination(null(w.wert) * faktor, w.massgebend, " %4.3F"),
                                    Rang::extrem));
            }
            // The move has to stay last in the pass: the hit line, the marker and the connecting
            // lines still read l above.
            s.linie(std::move(l));
        }
    }
    setzeGrenzauskunft(s, g, q, name, faktor, einheit);
    // Combinations left out of the envelope are named in the scene, so the reader knows that the
    // extremes do not cover them.
    if (!g->ausgelassen.empty()) {
        std::string t = "Ohne gültige Ergebnisse nach Th. II. Ord. und daher nicht berücksichtigt:";
        for (const Lastsituation& ls : g->ausgelassen)
            t += " " + ls.kurzname();
        s.hinweis = t;
    }
    Zeichnung z;
    z.szene = std::move(s);
    return z;
}

Zeichnung grenzSchnittgroessen(const Datensatz& d, const Ergebnis& e, const Anzeige& a,
                               std::shared_ptr<const Grenzlinien> g) {
    static const char* texte[] = {"Grenzlinien N(I) [kN] (", "Grenzlinien Vz(I) [kN] (",
                                  "Grenzlinien My [kNm] (", "Grenzlinien N(II) [kN] (",
                                  "Grenzlinien Vz(II) [kN] ("};
    // The tables have five entries, so the selection is brought into 0 to 4 before it indexes
    // them: -1 becomes 0 and 7 becomes 4.
    const int i = std::clamp(a.kg, 0, 4);
    return grenzGesamtsystem(d, e, a, g, schnittgroesse(i), texte[i], kSchnittNamen[i], 1.0,
                             kSchnittEinheit[i]);
}

// ---- one bar ---------------------------------------------------------------------

Zeichnung grenzEinzelstab(const Datensatz& d, const Ergebnis& e, const Anzeige& a,
                          std::shared_ptr<const Grenzlinien> g, Zg q, const std::string& groesse,
                          const char* name, double faktor, const char* einheit) {
    // The selection counts from 0 and the bars from 1, so selection 0 is bar 1.
    const int nr = a.stab + 1;
    const Grenzlinienstab* gs = g->stab(nr);
    const Stab2D* st = ergebnisstab(e, nr);
    if (!gs || !st) return {};
    (void)d;
    Szene s;
    s.titel = "Grenzlinien " + groesse + ", Stab " + std::to_string(nr) + a.last.titelzusatz() +
              " (max rot, min blau)";
    s.titelabstand = 20.0;
    s.xBeschriftung = "lokale x-Achse (polygonale Darstellung: n = 12)";
    s.zBeschriftung = groesse;
    s.zNachUnten = true;
    s.gitter = true;
    const double L = st->laenge();
    // Starting from zero keeps the bar axis inside the range: values between 5 and 8 give 0 to 8.
    double zmin = 0.0, zmax = 0.0;
    for (int p = 0; p < kPunkte; ++p) {
        zmin = std::min(zmin, gs->an(q, p).min.wert * faktor);
        zmax = std::max(zmax, gs->an(q, p).max.wert * faktor);
    }
    // The exact extremes may exceed the values at the 13 points, so they widen the range too.
    zmin = std::min(zmin, gs->extremwert(q).min.wert * faktor);
    zmax = std::max(zmax, gs->extremwert(q).max.wert * faktor);
    const Nullschwelle null(std::max(std::abs(zmin), std::abs(zmax)));
    s.linie(strecke(0.0, 0.0, L, 0.0, "black", 2.0, Linienstil::durchgezogen, 0.8));
    s.bereichstreffer(nr, 0.0, L, L);
    s.seitenverhaeltnis = Seitenverhaeltnis::fest;
    // The lower limit keeps the ratio finite when the quantity is zero along the bar.
    const double bereich = std::max(zmax - zmin, 1e-5);
    // The range times this ratio is 0.4 L. For L = 5 and a range of 20 the ratio is 0.1, which
    // turns 20 units into 2.
    s.verhaeltnis = 0.4 * L / bereich;
    // For a flat curve a short stroke at x = 0 spans the same 1e-5 that was taken as the smallest
    // range, giving the picture some height.
    if (zmax - zmin < 1e-5)
        s.linie(strecke(0.0, -0.5e-5, 0.0, 0.5e-5, "green", 1.0, Linienstil::durchgezogen, 0.8));
    // Distance of the labels from the curve: a range of 60 gives 2. With z pointing down, the max
    // labels go below their curve and the min labels above theirs.
    const double dz = bereich / 30.0;
    for (const bool oben : {true, false}) {
        Linie l;
        l.farbe = oben ? kMax : kMin;
        l.breite = 1.5;
        l.deckkraft = 0.8;
        for (int p = 0; p < kPunkte; ++p) {
            l.x.push_back(gs->x[static_cast<std::size_t>(p)]);
            // The factor is applied to the ordinates here, unlike on the whole system, because the
            // vertical axis carries the unit of the quantity.
            l.z.push_back((oben ? gs->an(q, p).max.wert : gs->an(q, p).min.wert) * faktor);
        }
        // the values at both ends and the governing extreme with its combination
        // the values at both ends, and the extreme of the bar (on the exact
        // solutions) where it lies inside
        for (const int p : {0, kPunkte - 1}) {
            const Grenzwert& w = oben ? gs->an(q, p).max : gs->an(q, p).min;
            const std::size_t k = static_cast<std::size_t>(p);
            s.beschriftung(gelb(l.x[k], l.z[k] + (oben ? dz : -dz),
                                wertMitKombination(null(w.wert * faktor), w.massgebend, " %4.3F")));
        }
        const Grenzextrem& ex = gs->extremwert(q);
        const Grenzwert& w = oben ? ex.max : ex.min;
        const double xe = oben ? ex.xMax : ex.xMin;
        // An extreme at a bar end is already labelled by the end values, so it is skipped within a
        // millionth of the length. For L = 5 it must lie between 0.000005 and 4.999995.
        if (xe > 1e-6 * L && xe < L * (1.0 - 1e-6)) {
            s.marker(Marker{xe, w.wert * faktor, Markerart::extrem, l.farbe, 1.0, 1.0});
            s.beschriftung(gelb(xe, w.wert * faktor + (oben ? dz : -dz),
                                wertMitKombination(null(w.wert * faktor), w.massgebend, " %4.3F") +
                                    " (x = " + zahltext(xe, "%4.3F") + " m)",
                                Rang::extrem));
        }
        s.linie(std::move(l));
    }
    setzeGrenzauskunft(s, g, q, name, faktor, einheit);
    Zeichnung z;
    z.szene = std::move(s);
    return z;
}

// The cursor text at a supported node: max and min of its reactions.
void setzeReaktionsauskunft(Szene& s, std::shared_ptr<const Grenzlinien> g) {
    // Collects the reactions of the node under the cursor into one text: the first brings the node
    // number, later ones follow after a semicolon. A node without reactions leaves the text empty.
    s.auskunft = [g](const Treffer& t) -> std::string {
        if (t.art != Treffer::Art::knoten) return {};
        static const char* const n[] = {"", "Ax", "Az", "Mphi"};
        std::string text;
        for (const Grenzreaktion& r : g->reaktionen) {
            // The kind indexes the table of names, whose entry 0 is a blank filler, so values
            // outside 1 to 3 must be dropped first.
            if (r.knoten != t.nr || r.art < 1 || r.art > 3) continue;
            text += std::string(text.empty() ? "Knoten " + std::to_string(t.nr) + ": " : "; ") + n[r.art] +
                    ": max " + cursorzahl(r.max) + " (" + r.massgebendMax.kurzname() + "), min " +
                    cursorzahl(r.min) + " (" + r.massgebendMin.kurzname() + ")";
        }
        return text;
    };
}

} // namespace

// The warning for drawings that have no envelope form; it tells the user which ones do.
Zeichenwarnung keineGrenzlinien() {
    return {"Diese Darstellung zeigt keine Grenzlinien.",
            "Grenzlinien zeigen die Biegelinie, die Schnittgrößen und die Auflagerreaktionen am Gesamtsystem "
            "und die Schnittgrößen und Verformungen am Einzelstab; wählen Sie für diese Darstellung eine "
            "einzelne "
            "Lastsituation."};
}

// Without an envelope the result is an empty drawing, with neither scene nor warning set here.
Zeichnung zeichneSchnittgroessenMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!a.last.istGrenzlinie()) return zeichneSchnittgroessen(d, e, a);
    const auto g = grenzlinien(d, e, a);
    if (!g) return {};
    return grenzSchnittgroessen(d, *e, a, g);
}

// The largest envelope value before the scale is applied, or 0 when there is no envelope. It
// clamps the selection like the drawing does, so value and picture belong to the same quantity.
double ordinateSchnittgroessenMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!a.last.istGrenzlinie()) return ordinateSchnittgroessen(d, e, a);
    const auto g = grenzlinien(d, e, a);
    return g ? groessterGrenzwert(*g, schnittgroesse(std::clamp(a.kg, 0, 4))) : 0.0;
}

void auskunftSchnittgroessenMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e,
                                           const Anzeige& a) {
    if (!a.last.istGrenzlinie()) {
        auskunftSchnittgroessen(s, d, e, a);
        return;
    }
    // the envelope drawing sets its own cursor text; a scene drawn otherwise gets it here
    if (const auto g = grenzlinien(d, e, a)) {
        // The same clamping as in the drawing, so that the text names the force the curves show.
        const int i = std::clamp(a.kg, 0, 4);
        setzeGrenzauskunft(s, g, schnittgroesse(i), kSchnittNamen[i], 1.0, kSchnittEinheit[i]);
    }
}

Zeichnung zeichneSchnittgroesseESMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!a.last.istGrenzlinie()) return zeichneSchnittgroesseES(d, e, a);
    const auto g = grenzlinien(d, e, a);
    // The selection indexes the tables directly here, so one outside 0 to 4 ends in an empty
    // drawing instead of being clamped.
    if (!g || a.kg < 0 || a.kg > 4) return {};
    static const char* const texte[] = {"N-I (H) [kN]", "Vz-I (T) [kN]", "My [kNm]", "N-II [kN]",
                                        "Vz-II [kN]"};
    return grenzEinzelstab(d, *e, a, g, schnittgroesse(a.kg),
                           std::string("lokale Schnittgröße ") + texte[a.kg], kSchnittNamen[a.kg], 1.0,
                           kSchnittEinheit[a.kg]);
}

void auskunftSchnittgroesseESMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e,
                                            const Anzeige& a) {
    if (!a.last.istGrenzlinie()) {
        auskunftSchnittgroesseES(s, d, e, a);
        return;
    }
    if (const auto g = grenzlinien(d, e, a)) {
        // Changes only how the text is chosen; the scene itself is left as drawn.
        const int i = std::clamp(a.kg, 0, 4);
        setzeGrenzauskunft(s, g, schnittgroesse(i), kSchnittNamen[i], 1.0, kSchnittEinheit[i]);
    }
}

Zeichnung zeichneVerformungESMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!a.last.istGrenzlinie()) return zeichneVerformungES(d, e, a);
    const auto g = grenzlinien(d, e, a);
    if (!g || a.vg < 0 || a.vg > 2) return {};
    static const char* const texte[] = {"u(x) [mm]", "w(x) [mm]", "phi(x) [rad/1000]"};
    static const char* const einheiten[] = {"mm", "mm", "mrad"};
    // The factor 1000 turns metres into millimetres and radians into thousandths: 0.0025 becomes
    // 2.5. It must match the one in the cursor text function below.
    return grenzEinzelstab(d, *e, a, g, verformungsgroesse(a.vg),
                           std::string("lokale Verformung ") + texte[a.vg], kVerformungNamen[a.vg], 1000.0,
                           einheiten[a.vg]);
}

void auskunftVerformungESMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!a.last.istGrenzlinie()) {
        auskunftVerformungES(s, d, e, a);
        return;
    }
    static const char* const einheiten[] = {"mm", "mm", "mrad"};
    if (const auto g = grenzlinien(d, e, a)) {
        // Three deformations, so the limit is 2 here and not 4 as for the forces.
        const int i = std::clamp(a.vg, 0, 2);
        setzeGrenzauskunft(s, g, verformungsgroesse(i), kVerformungNamen[i], 1000.0, einheiten[i]);
    }
}

Zeichnung zeichneAuflagerreaktionenMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!a.last.istGrenzlinie()) return zeichneAuflagerreaktionen(d, e, a);
    const auto g = grenzlinien(d, e, a);
    if (!g) return {};
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    Szene s = beginneZeichnung(ab, "Grenzwerte der Auflagerreaktionen [kN, kNm]" + a.last.titelzusatz(),
                               "globale x-Achse", "globale z-Achse");
    zeichneSystem(s, d, ab, true, true);
    // every label in a row of its own, alternately below and above the system,
    // so that the long texts of neighbouring nodes do not cover each other
    const double h = 0.05 * std::max(ab.maxZ - ab.minZ, ab.maxX - ab.minX);
    static const char* const namen[] = {"", "Ax", "Az", "Mphi"};
    int reihe = 0;
    for (const Grenzreaktion& r : g->reaktionen) {
        const Knoten* k = knoten(d, r.knoten);
        if (!k || r.art < 1 || r.art > 3) continue;
        // Integer division pairs the rows: 0 and 1 lie at +h and -h, 2 and 3 at +2h and -2h.
        const double dz = h * (1 + reihe / 2) * (reihe % 2 == 0 ? 1.0 : -1.0);
        // Counted after the checks, so a skipped reaction leaves no gap between the rows.
        ++reihe;
        s.linie(strecke(k->x, k->z, k->x, k->z + dz, "black", 0.5, Linienstil::gestrichelt, 0.6));
        s.beschriftung(gelb(k->x + 0.05, k->z + dz,
                            std::string(namen[r.art]) + " (Knoten " + std::to_string(r.knoten) + "): max " +
                                wertMitKombination(r.max, r.massgebendMax, "%.1F") + ", min " +
                                wertMitKombination(r.min, r.massgebendMin, "%.1F"),
                            Rang::hinweis));
        s.knotentreffer(r.knoten, k->x, k->z);
    }
    setzeReaktionsauskunft(s, g);
    Zeichnung z;
    z.szene = std::move(s);
    return z;
}

void auskunftAuflagerreaktionenMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e,
                                              const Anzeige& a) {
    if (!a.last.istGrenzlinie()) {
        auskunftAuflagerreaktionen(s, d, e, a);
        return;
    }
    // Without an envelope the scene keeps the cursor text it has.
    if (const auto g = grenzlinien(d, e, a)) setzeReaktionsauskunft(s, g);
}

// ---- the load train on an influence line ---------------------------------------------

namespace {

// The influence line along the path of the train. If f is empty there is nothing to draw, and the
// largest ordinate stays 0.
struct Zugbild {
    std::optional<Einflussordinate> f;
    double groesstes = 0.0; // largest |η| along the path
};

// The unit of what influence line nr gives (N and Vz in kN, My in kNm), " kNm" with its space.
std::string einheitDerEinflusslinie(const Datensatz& d, int nr) {
    if (nr < 1 || nr >= static_cast<int>(d.efli.size())) return {};
    // The position of the first 1 among six places decides, with three places for N, Vz and My
    // repeated twice. "001000" gives p = 2 and so kNm, "000010" gives p = 4 and so kN. No 1 in the
    // first six places leaves the unit empty.
    const std::size_t p = d.efli[static_cast<std::size_t>(nr)].kennung.find('1');
    if (p == std::string::npos || p >= 6) return {};
    return p % 3 == 2 ? " kNm" : " kN";
}

Zugbild zugbild(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    Zugbild b;
    // The order matters: the result and the train are checked before they are dereferenced below.
    if (!e || !d.lastzug || a.last.art != Lastsituation::Art::EL || spalte(d.syst, a.last) < 0) return b;
    const Lastweg w = baueLastweg(d, *e, d.lastzug->weg);
    b.f = Einflussordinate::aus(d, *e, w, a.last.nr);
    if (!b.f) return b;
    // Samples 241 points including both ends; a path of 24 m is read every 0.1 m. The value
    // therefore has the accuracy of this spacing.
    for (int i = 0; i <= 240; ++i)
        b.groesstes = std::max(b.groesstes, std::abs(b.f->eta(w.laenge * i / 240.0)));
    return b;
}

// The loads of the train at position p as arrows above the path, pointing down
// onto the influence line (ordinate η·ms below the path).
void zeichneZug(Szene& s, const Lastweg& w, const Lastzug& z, double p, double pfeil,
                const std::string& farbe, const Abmessungen& ab) {
    // The positions come in the order of the loads, which lets the label below use the same index.
    const std::vector<double> orte = lastorte(z, p);
    for (std::size_t i = 0; i < orte.size(); ++i) {
        // Loads that have not reached the path or have left it are not drawn, so a train may stand
        // partly on it.
        if (orte[i] < 0.0 || orte[i] > w.laenge) continue;
        double x = 0.0, zz = 0.0;
        w.ort(orte[i], x, zz);
        // The arrow ends on the path itself. As z points down, subtracting its length puts the
        // tail above.
        const Pfeil pf = berechnePfeil(x, x, zz - pfeil, zz, ab);
        Linie l;
        l.x = pf.x;
        l.z = pf.z;
        l.farbe = farbe;
        l.breite = 1.5;
        s.linie(std::move(l));
        s.beschriftung(gelb(x + 0.02, zz - pfeil, zahltext(z.lasten[i], "%4.1F")));
    }
    if (z.hatGleichlast()) {
        // The uniform load trails the first load and is cut to the path. With p = 12, qAnfang = 2,
        // qLaenge = 20 and a path of 30 it covers 0 to 10. At p = 1 the end would be -1, so
        // nothing is drawn.
        const double a = std::max(0.0, p - z.qAnfang - z.qLaenge), b = std::min(w.laenge, p - z.qAnfang);
        if (b > a) {
            Flaeche fl;
            fl.farbe = farbe;
            fl.deckkraft = 0.25;
            double x = 0.0, zz = 0.0;
            w.ort(a, x, zz);
            fl.x = {x, x};
            fl.z = {zz, zz - 0.5 * pfeil};
            w.ort(b, x, zz);
            // The corners run round the patch: up at the start, across, and down at the end.
            // Another order would make the outline cross itself.
            fl.x.insert(fl.x.end(), {x, x});
            fl.z.insert(fl.z.end(), {zz - 0.5 * pfeil, zz});
            s.flaeche(std::move(fl));
        }
    }
}

} // namespace

Zeichnung zeichneLastzug(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    Zeichnung z;
    if (!e) return z;
    if (!d.lastzug) {
        z.warnung = Zeichenwarnung{"Der Datensatz hat keinen Lastzug.",
                                   "Ein Lastzug steht im Freitext vor SYST: als Zeilen LASTZUG: und WEG: "
                                   "(siehe Hilfe, Lastzug)."};
        return z;
    }
    // A negative column means that the system does not have the chosen influence line, which is
    // treated like no influence line at all.
    if (a.last.art != Lastsituation::Art::EL || spalte(d.syst, a.last) < 0) {
        z.warnung = Zeichenwarnung{"Der Lastzug wird auf einer Einflusslinie gezeigt.",
                                   "Wählen Sie im Lastfall-Feld eine Einflusslinie (EL)."};
        return z;
    }
    const Zugbild b = zugbild(d, e, a);
    if (!b.f) return z;
    const Lastzug& zug = *d.lastzug;
    const Lastweg& w = b.f->weg();
    const double ms = a.massstab();
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    const Einflusslinienwirkung m = massgebendeStellungen(*b.f, zug);
    std::string titel = ergebnistitel("Lastzug auf der Einflusslinie (", ms, a.last.titelzusatz());
    // A position that is not finite stands for none set. The title and the trains then show the
    // two governing positions instead of one.
    const bool gestellt = std::isfinite(a.zugstellung);
    const std::string einheit = einheitDerEinflusslinie(d, a.last.nr);
    if (gestellt)
        titel += ": Stellung s = " + zahltext(a.zugstellung, "%4.3F") +
                 " m, Summe P·η = " + zahltext(zugwirkung(*b.f, zug, a.zugstellung), "%4.3F") + einheit;
    else
        titel += ": max " + zahltext(m.max.wert, "%4.3F") + einheit +
                 " (s = " + zahltext(m.max.position, "%4.3F") + " m), min " + zahltext(m.min.wert, "%4.3F") +
                 einheit + " (s = " + zahltext(m.min.position, "%4.3F") + " m)";
    Szene s = beginneZeichnung(ab, titel, "globale x-Achse", "globale z-Achse");
    zeichneSystem(s, d, ab, false, true);
    // the influence line below the path: η·ms in the direction of the loads
    Linie l;
    l.farbe = "black";
    l.breite = 2.0;
    for (const Wegstueck& st : w.stuecke)
        for (int i = 0; i <= 24; ++i) {
            // A piece gets 25 points including both ends: from 4 to 10 they lie 0.25 apart.
            const double sp = st.s0 + (st.s1 - st.s0) * i / 24.0;
            double x = 0.0, zz = 0.0;
            w.ort(sp, x, zz);
            l.x.push_back(x);
            // The first point of a piece takes the value on the side of the piece, +1, and the
            // others take -1. Where two pieces meet, both values enter the line, and a jump
            // appears as a step.
            l.z.push_back(zz + b.f->eta(sp, i == 0 ? 1 : -1) * ms);
        }
    s.linie(std::move(l));
    const double pfeil = 4.0 * symbolgroesse(ab);
    if (gestellt) {
        zeichneZug(s, b.f->weg(), zug, a.zugstellung, pfeil, "green", ab);
    } else {
        zeichneZug(s, b.f->weg(), zug, m.max.position, pfeil, kMax, ab);
        // Longer arrows lift the labels of the min train above those of the max train where both
        // stand at the same place.
        zeichneZug(s, b.f->weg(), zug, m.min.position, 1.5 * pfeil, kMin, ab);
    }
    z.szene = std::move(s);
    return z;
}

void auskunftLastzug(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    Zugbild b = zugbild(d, e, a);
    if (!b.f || !d.lastzug) return;
    // The ordinate is moved and the train copied into shared objects, so the closure does not
    // depend on the local b or on the data set.
    const auto f = std::make_shared<const Einflussordinate>(std::move(*b.f));
    const auto zug = std::make_shared<const Lastzug>(*d.lastzug);
    s.auskunft = [f, zug, einheit = einheitDerEinflusslinie(d, a.last.nr)](const Treffer& t) -> std::string {
        if (t.art != Treffer::Art::stab) return {};
        for (const Wegstueck& st : f->weg().stuecke) {
            // The first piece on the bar is taken, so a bar the path uses twice is reported with
            // its earlier passage.
            if (st.stab != t.nr) continue;
            const double l = st.s1 - st.s0;
            // The cursor gives x along the bar, which runs against the path on a reversed piece.
            // With s0 = 4, s1 = 10 and x = 1 the path position is 5, or 9 when reversed.
            const double sp = st.s0 + (st.umgekehrt ? l - t.x : t.x);
            return "Stab " + std::to_string(t.nr) + ", x = " + cursorzahl(t.x) +
                   " m (Weg s = " + cursorzahl(sp) + " m): η = " + cursorzahl(f->eta(sp)) +
                   ", erste Last hier: Summe P·η = " + cursorzahl(zugwirkung(*f, *zug, sp)) + einheit;
        }
        return "Stab " + std::to_string(t.nr) + ": nicht auf dem Weg des Lastzugs";
    };
}

// Gives 0 when there is no train or no usable influence line, since the sampling is then not
// reached.
double ordinateLastzug(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    return zugbild(d, e, a).groesstes;
}

// ---- the moving train: its envelopes and the state at one position ------------------

namespace {

// The internal force the envelope drawing shows: Vz for cboKG "Vz", else My.
bool zeigtQuerkraft(const Anzeige& a) {
    // Selections 1 and 4 are the two shear forces; the others, including both normal forces, show
    // My.
    return a.kg == 1 || a.kg == 4;
}

std::optional<Zeichenwarnung> ohneZug(const Datensatz& d) {
    if (d.lastzug) return std::nullopt;
    return Zeichenwarnung{"Der Datensatz hat keinen Lastzug.",
                          "Ein Lastzug steht im Freitext vor SYST: als Zeilen LASTZUG: und WEG: "
                          "(siehe Hilfe, Lastzug)."};
}

// The cursor text of the envelopes of the moving train: max and min at the
// nearest of the 13 points with the positions that give them.
void setzeZugauskunft(Szene& s, std::shared_ptr<const Zugumhuellende> kopie, bool vz) {
    s.auskunft = [kopie, vz](const Treffer& t) -> std::string {
        if (t.art != Treffer::Art::stab) return {};
        const Zuggrenzstab* g = kopie->stab(t.nr);
        if (!g) return {};
        // the nearest of the 13 points
        std::size_t p = 0;
        // The strict comparison keeps the earlier point on a tie. Nothing is interpolated here,
        // because a train position belongs to one point; the text therefore prints the x of that
        // point and not of the cursor.
        for (std::size_t i = 1; i < g->x.size(); ++i)
            if (std::abs(g->x[i] - t.x) < std::abs(g->x[p] - t.x)) p = i;
        const Zuggrenzwert& mx = vz ? g->vzMax[p] : g->myMax[p];
        const Zuggrenzwert& mn = vz ? g->vzMin[p] : g->myMin[p];
        const char* n = vz ? "Vz" : "My";
        return "Stab " + std::to_string(t.nr) + ", x = " + cursorzahl(g->x[p]) + " m: max " + n + " = " +
               cursorzahl(mx.wert) + " (Stellung s = " + cursorzahl(mx.stellung) + " m), min " + n + " = " +
               cursorzahl(mn.wert) + " (Stellung s = " + cursorzahl(mn.stellung) + " m)";
    };
}

} // namespace

Zeichnung zeichneZugumhuellende(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    Zeichnung z;
    if (!e) return z;
    // The assignment is intended: it stores the warning, if there is one, and ends the drawing in
    // the same step.
    if ((z.warnung = ohneZug(d))) return z;
    // The envelope comes from the data set alone; the result e serves below for the end nodes and
    // inclination of the bars.
    const auto u = berechneZugumhuellende(d);
    if (!u) return z;
    const bool vz = zeigtQuerkraft(a);
    const double ms = a.massstab();
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    Szene s = beginneZeichnung(ab,
                               ergebnistitel(vz ? "Grenzlinien Vz [kN] unter dem Lastzug ("
                                                : "Grenzlinien My [kNm] unter dem Lastzug (",
                                             ms, ", max rot, min blau (Stellung s der ersten Last)"),
                               "globale x-Achse", "globale z-Achse");
    zeichneSystem(s, d, ab, true, true);
    double groesst = 0.0;
    for (const Zuggrenzstab& g : u->staebe)
        for (std::size_t p = 0; p < g.x.size(); ++p)
            groesst = std::max({groesst, std::abs((vz ? g.vzMax : g.myMax)[p].wert),
                                std::abs((vz ? g.vzMin : g.myMin)[p].wert)});
    const Nullschwelle null(groesst);
    for (const Zuggrenzstab& g : u->staebe) {
        const Stab2D* st = ergebnisstab(*e, g.nr);
        if (!st) continue;
        const Knoten* ka = knoten(d, st->ak);
        const Knoten* ke = knoten(d, st->ek);
        if (!ka || !ke) continue;
        for (const bool oben : {true, false}) {
            const std::vector<Zuggrenzwert>& v = vz ? (oben ? g.vzMax : g.vzMin) : (oben ? g.myMax : g.myMin);
            Linie l;
            l.farbe = oben ? kMax : kMin;
            l.breite = 2.0;
            l.deckkraft = 0.75;
            std::size_t b = 0;
            for (std::size_t p = 0; p < v.size(); ++p) {
                double X = 0.0, Z = 0.0;
                lokalNachGlobal(ka->x, ka->z, st->stabneigung(), g.x[p], v[p].wert * ms, X, Z);
                l.x.push_back(X);
                l.z.push_back(Z);
                // Remembers the index of the extreme, the first one on a tie. It is one of the
                // drawn points, so the marker sits exactly on a corner of the line.
                if (oben ? v[p].wert > v[b].wert : v[p].wert < v[b].wert) b = p;
            }
            s.linie(strecke(ka->x, ka->z, l.x.front(), l.z.front(), l.farbe, 1.0, Linienstil::durchgezogen,
                            0.75));
            s.linie(
                strecke(ke->x, ke->z, l.x.back(), l.z.back(), l.farbe, 1.0, Linienstil::durchgezogen, 0.75));
            // Hit line, marker and label need l and b, so they come before the line is moved into
            // the scene.
            s.linientreffer(g.nr, l, g.x);
            s.marker(Marker{l.x[b], l.z[b], Markerart::extrem, l.farbe, 1.0, 1.0});
            s.beschriftung(gelb(l.x[b] + 0.05, l.z[b] - 0.05,
                                zahltext(null(v[b].wert), " %4.3F") +
                                    " (s = " + zahltext(v[b].stellung, "%4.3F") + " m)",
                                Rang::extrem));
            s.linie(std::move(l));
        }
    }
    // The closure gets a shared copy, because u ends with this call.
    setzeZugauskunft(s, std::make_shared<const Zugumhuellende>(*u), vz);
    z.szene = std::move(s);
    return z;
}

double ordinateZugumhuellende(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!e) return 0.0;
    const auto u = berechneZugumhuellende(d);
    if (!u) return 0.0;
    double m = 0.0;
    const bool vz = zeigtQuerkraft(a);
    // Runs over the same values as the drawing does for its largest one, without the scale, for
    // the force that the selection picks.
    for (const Zuggrenzstab& g : u->staebe)
        for (std::size_t p = 0; p < g.x.size(); ++p)
            m = std::max(
                {m, std::abs((vz ? g.vzMax : g.myMax)[p].wert), std::abs((vz ? g.vzMin : g.myMin)[p].wert)});
    return m;
}

// Without a result or an envelope the scene is left untouched.
void auskunftZugumhuellende(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!e) return;
    if (auto u = berechneZugumhuellende(d))
        setzeZugauskunft(s, std::make_shared<const Zugumhuellende>(*u), zeigtQuerkraft(a));
}

namespace {

// The position the state drawing shows: the one set by the slider, else the one
// of the largest |My| the train leaves anywhere on its path.
double gezeigteStellung(const Datensatz& d, const Anzeige& a) {
    if (std::isfinite(a.zugstellung)) return a.zugstellung;
    const auto u = berechneZugumhuellende(d);
    // Starting at -1 lets the first value count even if it is 0. Without an envelope the position
    // stays 0.
    double best = 0.0, wert = -1.0;
    if (u)
        for (const Zuggrenzstab& g : u->staebe)
            for (std::size_t p = 0; p < g.x.size(); ++p)
                for (const Zuggrenzwert& w : {g.myMax[p], g.myMin[p]})
                    if (std::abs(w.wert) > wert) {
                        wert = std::abs(w.wert);
                        best = w.stellung;
                    }
    return best;
}

} // namespace

Zeichnung zeichneZugzustand(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    Zeichnung z;
    if (!e) return z;
    if ((z.warnung = ohneZug(d))) return z;
    const double stellung = gezeigteStellung(d, a);
    const auto zd = zugdatensatz(d, {stellung});
    // Data set and result are built from the same single position, so load case 1 means the same
    // train in both.
    const auto ze = berechneZugstellungen(d, {stellung});
    if (!zd || !ze) return z;
    Anzeige b = a;
    // Works on a copy of the settings: the train stands in load case 1, whatever situation the
    // user has chosen.
    b.last = Lastsituation::lf(1);
    z = zeichneSchnittgroessen(*zd, &*ze, b);
    if (!z.szene) return z;
    Szene& s = *z.szene;
    // the title names the position instead of the load case the train stands in
    const std::string lf = ", Lastfall 1";
    // If the title does not contain the load case it stays as it is; replacing at npos would
    // throw.
    if (const std::size_t i = s.titel.rfind(lf); i != std::string::npos)
        s.titel.replace(i, lf.size(),
                        ", Lastzug in Stellung s = " + zahltext(stellung, "%4.3F") + " m" +
                            (std::isfinite(a.zugstellung) ? "" : " (größtes |My|)"));
    // the train above its path
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    // Path and size come from the original data set, so the train keeps its place over the system.
    // The test for a train at the top makes the dereference valid.
    zeichneZug(s, baueLastweg(d, d.lastzug->weg), *d.lastzug, stellung, 4.0 * symbolgroesse(ab), "green", ab);
    return z;
}

double ordinateZugzustand(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!e || !d.lastzug) return 0.0;
    // Follows the same steps as the drawing, position included, so that the ordinate belongs to
    // the state that is shown.
    const double stellung = gezeigteStellung(d, a);
    const auto zd = zugdatensatz(d, {stellung});
    const auto ze = berechneZugstellungen(d, {stellung});
    if (!zd || !ze) return 0.0;
    Anzeige b = a;
    b.last = Lastsituation::lf(1);
    return ordinateSchnittgroessen(*zd, &*ze, b);
}

void auskunftZugzustand(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    // Builds the whole drawing and keeps just its cursor text. That costs a full calculation, but
    // text and picture cannot differ in position or load case.
    if (auto z = zeichneZugzustand(d, e, a); z.szene) s.auskunft = z.szene->auskunft;
}

// ---- the deflection of the whole system ---------------------------------------------

Zeichnung zeichneBiegelinieMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!a.last.istGrenzlinie()) return zeichneBiegelinie(d, e, a);
    const auto g = grenzlinien(d, e, a);
    if (!g) return {};
    // the transverse displacement w of every bar, across it as in a diagram
    return grenzGesamtsystem(d, *e, a, g, Zg::W, "Grenzlinien der Durchbiegung w [mm] (quer zum Stab,", "w",
                             1000.0, "mm");
}

double ordinateBiegelinieMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!a.last.istGrenzlinie()) return ordinateBiegelinie(d, e, a);
    const auto g = grenzlinien(d, e, a);
    // In metres, without the label factor, since the drawing multiplies the same raw values by the
    // scale.
    return g ? groessterGrenzwert(*g, Zg::W) : 0.0;
}

void auskunftBiegelinieMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!a.last.istGrenzlinie()) {
        auskunftBiegelinie(s, d, e, a);
        return;
    }
    // Name, factor and unit must be the ones the drawing passes, or the text would disagree with
    // the labels.
    if (const auto g = grenzlinien(d, e, a)) setzeGrenzauskunft(s, g, Zg::W, "w", 1000.0, "mm");
}

} // namespace fravo
