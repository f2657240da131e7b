/*
 * Finds a slider setting at which the values of a drawing fill a sensible part of the picture, and
 * reports when the present setting does not. Both public functions for this rest on
 * groessteOrdinate, which searches the input or the results for the largest value belonging to a
 * drawing code. That value times the scale factor is compared with the larger side of the system's
 * extent. The search has to follow the same conventions as the drawing it stands for, such as load
 * factors, half-scale forces and the reference length of the buckled shape, or the fitted scale
 * will be off.
 */
#include "graphics/Massstabwahl.h"

#include <algorithm>
#include <cmath>

#include "graphics/Ergebniszugriff.h"
#include "graphics/Grundlagen.h"
#include "graphics/Knickdarstellung.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

constexpr double kAnteil = 0.12; // of the larger side of the extent

// Last valid index of a table used from 1. An empty table gives -1, so a loop starting at 1 does
// not run.
int anzahl(int gemeldet, std::size_t tabellengroesse) {
    return std::min<int>(gemeldet, static_cast<int>(tabellengroesse) - 1);
}

// Load cases outside the table count with the neutral factor 1.
double lastfaktor(const Datensatz& d, int j) {
    if (j < 1 || j >= static_cast<int>(d.lafa.size())) return 1.0;
    return d.lafa[static_cast<std::size_t>(j)].lfmult;
}

// The largest |q| over all bars and points, for the given columns.
double groessterZustand(const Datensatz& d, const Ergebnis* e, std::initializer_list<int> spalten,
                        std::initializer_list<Zg> groessen) {
    // Stays 0 when there are no results or no points. Negative columns are skipped, and the points
    // of a bar end at the first one without a stored state.
    double m = 0.0;
    if (!e) return m;
    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr)
        for (int c : spalten) {
            if (c < 0) continue;
            const Lastsituation ls = lastsituation(e->syst, c);
            for (int i = 0; i < 13 && e->hatZustand(ls, nr, i); ++i)
                for (Zg q : groessen)
                    m = std::max(m, std::abs(e->zustand(ls, q, nr, i)));
        }
    return m;
}

double groessteVerschiebung(const Datensatz& d, const Ergebnis* e, std::initializer_list<int> spalten) {
    double m = 0.0;
    if (!e) return m;
    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr)
        for (int c : spalten) {
            if (c < 0) continue;
            const Lastsituation ls = lastsituation(e->syst, c);
            // Takes the length of the displacement vector at each point, not the larger component:
            // U = 3 and W = 4 count as 5.
            for (int i = 0; i < 13 && e->hatZustand(ls, nr, i); ++i)
                m = std::max(m, std::hypot(e->zustand(ls, Zg::U, nr, i), e->zustand(ls, Zg::W, nr, i)));
        }
    return m;
}

} // namespace

double groessteOrdinate(const std::string& code, const Datensatz& d, const Ergebnis* e, const Anzeige& an) {
    const Systemdaten& sy = d.syst;
    const int j = an.last + 1;
    const int c = j - 1;
    const int nLV = sy.anzLastfaelle + sy.anzLastkomb + sy.anzELinien;
    const int m = nLV + sy.anzEinwKomb;
    const bool zweite = j > m;
    // Column of the first-order run of the same combination. With nLV = 3 and two combinations, m
    // is 5; situation j = 6 has column 5 and partner 3, which belongs to j = 4. Deflections and
    // internal forces take both columns into account, so the larger of the two curves sets the
    // scale.
    const int partner = c - sy.anzEinwKomb;
    double w = 0.0;

    // The codes up to ELI read only input data and therefore come before the test for results.
    // They apply to load cases alone, hence 0 for any later situation.
    if (code == "STL") {
        if (j > sy.anzLastfaelle) return 0.0;
        const double f = lastfaktor(d, j);
        for (int i = 1; i <= anzahl(sy.anzStablasten, d.slast.size()); ++i) {
            const Stablasten& sl = d.slast[static_cast<std::size_t>(i)];
            if (sl.lastfall != j || sl.art == "T" || sl.art == "t") continue;
            w = std::max({w, std::abs(sl.a_wert * f), std::abs(sl.e_wert * f)});
        }
    } else if (code == "KNL" || code == "EAV") {
        if (j > sy.anzLastfaelle) return 0.0;
        const double f = lastfaktor(d, j);
        // moments are arcs of a fixed size: only forces and shifts scale
        if (code == "KNL") {
            for (int i = 1; i <= anzahl(sy.anzKnotenlasten, d.klast.size()); ++i) {
                const Knotenlasten& k = d.klast[static_cast<std::size_t>(i)];
                if (k.lastfall == j && k.art != 3) w = std::max(w, std::abs(k.lastgroesse * f));
            }
        } else {
            for (int i = 1; i <= anzahl(sy.anzVerfbed, d.eav.size()); ++i) {
                const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
                if (v.lastfall == j && v.art != 3) w = std::max(w, std::abs(v.verformungswert * f));
            }
        }
    } else if (code == "ELI") {
        if (j > sy.anzLastfaelle) return 0.0;
        const double H = -100.0 * lastfaktor(d, j);
        for (int i = 1; i <= anzahl(sy.anzImperfektionen, d.imp.size()); ++i) {
            const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
            if (im.lastfall != j || im.stNr < 1 || im.stNr >= static_cast<int>(d.s.size())) continue;
            const double L = d.s[static_cast<std::size_t>(im.stNr)].laenge();
            if (!(L > 0.0)) continue;
            // Equivalent uniform load of an initial bow of L / vorkruemm under the axial force H.
            // With factor 1, vorkruemm = 200 and L = 4, H is -100 and q = 800 / 800 = 1. Its end
            // force is 2, a sway of 1 / 200 adds 0.5, and half of 2.5 makes 1.25 the largest
            // ordinate. A zero in either field means that this imperfection is absent, which also
            // avoids the division.
            const double q = im.vorkruemm == 0.0 ? 0.0 : -8.0 * H / (im.vorkruemm * L);
            double F = std::abs(q * L / 2.0);
            if (im.schiefstell != 0.0) F += std::abs(H / im.schiefstell);
            // the nodal forces are drawn at half the scale
            w = std::max({w, std::abs(q), 0.5 * F});
        }
    } else if (!ergebnis::vorhanden(e)) {
        return 0.0;
    } else if (code == "VGS") {
        w = zweite ? groessteVerschiebung(d, e, {c, partner}) : groessteVerschiebung(d, e, {c});
    } else if (code == "SGS") {
        // The clamp keeps the selection within the five internal forces.
        const Zg k = schnittgroesse(std::clamp(an.kg, 0, 4));
        w = zweite ? groessterZustand(d, e, {c, partner}, {k}) : groessterZustand(d, e, {c}, {k});
    } else if (code == "BGS") {
        w = groessterZustand(d, e, {c}, {bettungskraft(std::clamp(an.vg, 0, 2))});
    } else if (code == "NGS") {
        // The lower limit of 1 means that this code reports a value to scale even when the
        // stresses are tiny or zero.
        w = std::max(1.0, groessterZustand(d, e, {c}, {Zg::SigmaOben, Zg::SigmaUnten}));
    } else if (code == "IGS") {
        if (j > sy.anzLastfaelle) return 0.0;
        for (int i = 1; i <= anzahl(sy.anzImperfektionen, d.imp.size()); ++i) {
            const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
            if (im.lastfall != j) continue;
            for (int p = 0; p < im.zgi.rows(); ++p)
                w = std::max(w, 1000.0 * std::hypot(im.zgi(p, 1), im.zgi(p, 2)));
        }
    } else if (code == "AGS") {
        for (int i = 1; i <= anzahl(sy.anzRandbed, d.rb.size()); ++i) {
            const Auflager& rb = d.rb[static_cast<std::size_t>(i)];
            double R = 0.0;
            // Reactions are numbered with three per node from 0: node 3 with art 2 has index 7.
            // Moments (art 3) do not count towards the scale.
            if (rb.art == 3 || !ergebnis::reaktion(e, j, (rb.knNr - 1) * 3 + rb.art - 1, R)) continue;
            w = std::max(w, std::abs(R));
        }
    } else if (code == "KFG") {
        // Index of the combination from 0, equal to k - 1 in zeichneKnickfigur.
        const int iEK = j - m - 1;
        const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
        for (int nr = 1; nr < static_cast<int>(d.s.size()); ++nr)
            if (const auto* v = ergebnis::knickverlauf(e, nr, iEK))
                for (int p = 0; p < 13; ++p)
                    w = std::max(w, std::hypot((*v)(p, 1), (*v)(p, 2)));
        // With node values alone the largest mode value is taken as 1.
        if (w == 0.0 && ergebnis::knickform(e, iEK)) w = 1.0; // normalised
        // Includes the reference length, so that multiplying by knickfigurFaktor alone gives the
        // drawn size.
        w *= knickfigurBezug(ab);
    }
    return w;
}

int passenderSliderwert(const std::string& code, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    const Auswahlcode* c = sucheAuswahlcode(code);
    if (!c || c->sliderVorgabe < 0) return -1;
    const double w = groessteOrdinate(code, d, e, a);
    // Zero, NaN and infinite values have no usable logarithm, so the preset applies.
    if (!(w > 1e-12) || !std::isfinite(w)) return c->sliderVorgabe;
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    // The slider is the inverse of factor = 10^((v - 30) / 10). For a side of 20 the target is
    // 2.4: a largest value of 24 needs the factor 0.1 and so slider 20, while 2.4 itself gives 30.
    // Results beyond the ends of the slider are clamped.
    const double faktor = kAnteil * std::max(ab.breite(), ab.hoehe()) / w;
    const int v = static_cast<int>(std::lround(30.0 + 10.0 * std::log10(faktor)));
    // the buckled shape is mirrored below 30 and vanishes at 30
    return std::clamp(v, code == "KFG" ? 31 : kSliderMin, kSliderMax);
}

std::string massstabHinweis(const std::string& code, const Datensatz& d, const Ergebnis* e,
                            const Anzeige& a) {
    const Auswahlcode* c = sucheAuswahlcode(code);
    if (!c || c->sliderVorgabe < 0 || !c->steuerung.skala) return {};
    const double w = groessteOrdinate(code, d, e, a);
    if (!(w > 1e-12) || !std::isfinite(w)) return {};
    // The buckled shape has a negative factor below 30, and only its size matters here. At 30 the
    // factor is 0, which leads to the hint that the drawing is too small.
    const double faktor = code == "KFG" ? std::abs(knickfigurFaktor(a.slider)) : massstab(a.slider);
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    const double seite = std::max(ab.breite(), ab.hoehe());
    // For a side of 20 the limits below are 9 and 0.1.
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
