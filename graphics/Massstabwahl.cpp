// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Massstabwahl.h"

#include <algorithm>
#include <cmath>

#include "graphics/Darstellungen.h"
#include "graphics/Ergebniszugriff.h"
#include "graphics/Grundlagen.h"
#include "graphics/Knickdarstellung.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// Measures how large a drawing would come out at scale factor 1 and turns that into a slider value
// that fits, or into a status text about the present one. groessteOrdinate looks up the row of a
// code and calls the ordinate function stored there; passenderSliderwert and massstabHinweis
// compare its result with the drawing extent. The ordinate functions take maxima of absolute
// values, and 0 tells the callers that nothing scales. The record tables of the data set are read
// from index 1, and nothing is kept between calls.
constexpr double kAnteil = 0.12; // of the larger side of the extent

// The last index that may be read: the reported count, cut to the table size less one because
// element 0 is not used. With 5 reported and 4 elements it gives 3; an empty table gives -1, so
// loops starting at 1 do not run.
int anzahl(int gemeldet, std::size_t tabellengroesse) {
    return std::min<int>(gemeldet, static_cast<int>(tabellengroesse) - 1);
}

// An index outside the table counts with factor 1, so the load values enter unscaled instead of
// vanishing.
double lastfaktor(const Datensatz& d, int j) {
    if (j < 1 || j >= static_cast<int>(d.lafa.size())) return 1.0;
    return d.lafa[static_cast<std::size_t>(j)].lfmult;
}

// The largest |q| over all bars and points, for the given load situations.
double groessterZustand(const Datensatz& d, const Ergebnis* e, std::initializer_list<Lastsituation> lagen,
                        std::initializer_list<Zg> groessen) {
    double m = 0.0;
    if (!e) return m;
    // hatZustand ends the point loop at the first point without values, so a bar that has none for
    // a situation adds nothing and zustand is not asked for it.
    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr)
        for (const Lastsituation& ls : lagen)
            for (int i = 0; i < 13 && e->hatZustand(ls, nr, i); ++i)
                for (Zg q : groessen)
                    m = std::max(m, std::abs(e->zustand(ls, q, nr, i)));
    return m;
}

// Takes the length of the displacement vector at a point, not its larger component: U = 3 and W =
// 4 count as 5.
double groessteVerschiebung(const Datensatz& d, const Ergebnis* e,
                            std::initializer_list<Lastsituation> lagen) {
    double m = 0.0;
    if (!e) return m;
    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr)
        for (const Lastsituation& ls : lagen)
            for (int i = 0; i < 13 && e->hatZustand(ls, nr, i); ++i)
                m = std::max(m, std::hypot(e->zustand(ls, Zg::U, nr, i), e->zustand(ls, Zg::W, nr, i)));
    return m;
}

// The largest force or shift of the nodal records of load case j (moments are
// arcs of a fixed size: only forces and shifts scale).
template <class Satz, class Wert>
double groessterKnotenwert(const std::vector<Satz>& saetze, int anz, int j, double f, Wert wert) {
    double w = 0.0;
    for (int i = 1; i <= anzahl(anz, saetze.size()); ++i) {
        const Satz& k = saetze[static_cast<std::size_t>(i)];
        // The load factor is inside the absolute value, so a negative factor still gives a
        // positive size.
        if (k.lastfall == j && k.art != 3) w = std::max(w, std::abs(wert(k) * f));
    }
    return w;
}

} // namespace

double ordinateStablasten(const Datensatz& d, const Ergebnis*, const Anzeige& an) {
    const int j = lastfallnummer(d.syst, an.last);
    if (j == 0) return 0.0;
    const double f = lastfaktor(d, j);
    double w = 0.0;
    for (int i = 1; i <= anzahl(d.syst.anzStablasten, d.slast.size()); ++i) {
        const Stablasten& sl = d.slast[static_cast<std::size_t>(i)];
        // Both spellings of the letter are left out here, so the values of such a record never
        // raise the maximum.
        if (sl.lastfall != j || sl.art == "T" || sl.art == "t") continue;
        // Both end values count: 2 and -5 with a load factor of 1.5 give 7.5.
        w = std::max({w, std::abs(sl.a_wert * f), std::abs(sl.e_wert * f)});
    }
    return w;
}

double ordinateKnotenlasten(const Datensatz& d, const Ergebnis*, const Anzeige& an) {
    const int j = lastfallnummer(d.syst, an.last);
    if (j == 0) return 0.0;
    return groessterKnotenwert(d.klast, d.syst.anzKnotenlasten, j, lastfaktor(d, j),
                               [](const Knotenlasten& k) { return k.lastgroesse; });
}

double ordinateVerschiebungen(const Datensatz& d, const Ergebnis*, const Anzeige& an) {
    const int j = lastfallnummer(d.syst, an.last);
    if (j == 0) return 0.0;
    return groessterKnotenwert(d.eav, d.syst.anzVerfbed, j, lastfaktor(d, j),
                               [](const Auflagerverformungen& v) { return v.verformungswert; });
}

double ordinateErsatzlasten(const Datensatz& d, const Ergebnis*, const Anzeige& an) {
    const int j = lastfallnummer(d.syst, an.last);
    if (j == 0) return 0.0;
    // A fixed reference force of 100 times the load factor; its sign drops out in the absolute
    // values below.
    const double H = -100.0 * lastfaktor(d, j);
    double w = 0.0;
    for (int i = 1; i <= anzahl(d.syst.anzImperfektionen, d.imp.size()); ++i) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
        // The bar number is checked before it is used as an index into d.s.
        if (im.lastfall != j || im.stNr < 1 || im.stNr >= static_cast<int>(d.s.size())) continue;
        const double L = d.s[static_cast<std::size_t>(im.stNr)].laenge();
        // Written as a negation so that a NaN length is skipped too; the next step divides by L.
        if (!(L > 0.0)) continue;
        // vorkruemm and schiefstell are divisors, and 0 means that the part is absent. With factor
        // 1, L = 6, vorkruemm 300 and schiefstell 200, q is 800 / 1800 = 0.44 and F is 1.33 + 0.5
        // = 1.83, so half of F, 0.92, decides.
        const double q = im.vorkruemm == 0.0 ? 0.0 : -8.0 * H / (im.vorkruemm * L);
        double F = std::abs(q * L / 2.0);
        if (im.schiefstell != 0.0) F += std::abs(H / im.schiefstell);
        // the nodal forces are drawn at half the scale
        w = std::max({w, std::abs(q), 0.5 * F});
    }
    return w;
}

// A second-order state is drawn over the first-order one of its combination:
// both fit.
double ordinateBiegelinie(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    const Lastsituation ls = an.last;
    return ls.istZweiteOrdnung() ? groessteVerschiebung(d, e, {ls, ls.ersteOrdnung()})
                                 : groessteVerschiebung(d, e, {ls});
}

double ordinateSchnittgroessen(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    const Lastsituation ls = an.last;
    const Zg k = schnittgroesse(std::clamp(an.kg, 0, 4));
    return ls.istZweiteOrdnung() ? groessterZustand(d, e, {ls, ls.ersteOrdnung()}, {k})
                                 : groessterZustand(d, e, {ls}, {k});
}

double ordinateBettungen(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    return groessterZustand(d, e, {an.last}, {bettungskraft(std::clamp(an.vg, 0, 2))});
}

double ordinateAusnutzung(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    if (!ergebnis::vorhanden(e)) return 0.0;
    // At least 1 once there is a result: a largest value of 0.4 still returns 1, so the scale is
    // fitted to 1 and small values are not blown up.
    return std::max(1.0, groessterZustand(d, e, {an.last}, {Zg::SigmaOben, Zg::SigmaUnten}));
}

double ordinateImperfektionen(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    const int j = lastfallnummer(d.syst, an.last);
    if (!ergebnis::vorhanden(e) || j == 0) return 0.0;
    double w = 0.0;
    for (int i = 1; i <= anzahl(d.syst.anzImperfektionen, d.imp.size()); ++i) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
        if (im.lastfall != j) continue;
        // Columns 1 and 2 form a vector whose length counts a thousandfold: 0.003 and 0.004 give
        // 5. A matrix without rows adds nothing.
        for (int p = 0; p < im.zgi.rows(); ++p)
            w = std::max(w, 1000.0 * std::hypot(im.zgi(p, 1), im.zgi(p, 2)));
    }
    return w;
}

double ordinateAuflagerreaktionen(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    if (!ergebnis::vorhanden(e)) return 0.0;
    double w = 0.0;
    for (int i = 1; i <= anzahl(d.syst.anzRandbed, d.rb.size()); ++i) {
        const Auflager& rb = d.rb[static_cast<std::size_t>(i)];
        double R = 0.0;
        // The reaction index counts three places per node from 0: node 4 with art 2 gives 10. R is
        // used only when reaktion reports success.
        if (rb.art == 3 || !ergebnis::reaktion(e, an.last, (rb.knNr - 1) * 3 + rb.art - 1, R)) continue;
        w = std::max(w, std::abs(R));
    }
    return w;
}

double ordinateKnickfigur(const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    if (!ergebnis::vorhanden(e) || !an.last.istZweiteOrdnung()) return 0.0;
    // The number of the situation starts at 1, the index of the buckling mode at 0.
    const int iEK = an.last.nr - 1;
    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    double w = 0.0;
    for (int nr = 1; nr < static_cast<int>(d.s.size()); ++nr)
        if (const auto* v = ergebnis::knickverlauf(e, nr, iEK))
            for (int p = 0; p < 13; ++p)
                w = std::max(w, std::hypot((*v)(p, 1), (*v)(p, 2)));
    // Where no bar gives a course but a mode exists, its largest value is taken as 1, so the
    // drawing still gets a fitted scale.
    if (w == 0.0 && ergebnis::knickform(e, iEK)) w = 1.0; // normalised
    return w * knickfigurBezug(ab);
}

double groessteOrdinate(const std::string& code, const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    const Darstellung* z = sucheDarstellung(code);
    // An unknown code and a row without an ordinate function both end in 0.
    return z && z->groessteOrdinate ? z->groessteOrdinate(d, e, an) : 0.0;
}

int passenderSliderwert(const std::string& code, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    const Darstellung* c = sucheDarstellung(code);
    // A negative preset marks a drawing without a slider.
    if (!c || c->sliderVorgabe < 0) return -1;
    const double w = groessteOrdinate(code, d, e, a);
    // The negated comparison also catches NaN. Such sizes would spoil the division and the
    // logarithm below, so the preset is used.
    if (!(w > 1e-12) || !std::isfinite(w)) return c->sliderVorgabe;
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    const double faktor = kAnteil * std::max(ab.breite(), ab.hoehe()) / w;
    // Solves factor = 10^((v − 30) / 10) for v. With a larger side of 10 and w = 60 the factor is
    // 1.2 / 60 = 0.02, its logarithm -1.70, and v becomes 13.
    const int v = static_cast<int>(std::lround(30.0 + 10.0 * std::log10(faktor)));
    // the buckled shape is mirrored below 30 and vanishes at 30
    return std::clamp(v, c->skalaMitVorzeichen ? kSliderStart + 1 : kSliderMin, kSliderMax);
}

std::string massstabHinweis(const std::string& code, const Datensatz& d, const Ergebnis* e,
                            const Anzeige& a) {
    const Darstellung* c = sucheDarstellung(code);
    if (!c || c->sliderVorgabe < 0 || !c->steuerung.skala) return {};
    const double w = groessteOrdinate(code, d, e, a);
    if (!(w > 1e-12) || !std::isfinite(w)) return {};
    // The sign only mirrors the shape, so the size is judged by the absolute factor.
    const double faktor = std::abs(skalenfaktor(*c, a.slider));
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    const double seite = std::max(ab.breite(), ab.hoehe());
    // For a larger side of 10, the first text appears above 4.5 and the second below 0.05.
    const double gezeichnet = w * faktor;
    // the margin of the extent is a fifth of the structure; beyond about half the
    // extent a diagram runs off the canvas; below half a per cent (3 to 4 pixels
    // on the standard canvas) it is a flat line
    if (gezeichnet > 0.45 * seite)
        return "Die Darstellung reicht über die Zeichenfläche hinaus – „Maßstab anpassen“ passt den Maßstab "
               "an die Werte an.";
    if (gezeichnet < 0.005 * seite)
        return "Die Darstellung ist nur wenige Pixel groß – „Maßstab anpassen“ passt den Maßstab an die "
               "Werte "
               "an.";
    return {};
}

} // namespace fravo
