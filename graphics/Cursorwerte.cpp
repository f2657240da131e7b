// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Cursorwerte.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "analysis/Ergebnis.h"
#include "analysis/Zustand.h"
#include "graphics/Darstellungen.h"
#include "graphics/Ergebniszugriff.h"
#include "input/Datensatz.h"

namespace fravo {

// Turns a hit on a bar or node of a drawing into one line of text with the values there. Each
// drawing has a function that stores a callable in the scene's auskunft; setzeAuskunft finds it
// through the drawing's code. Values are gathered while the scene is set up and held through
// shared pointers, so copies of the callable share one table. A hit then selects by bar or node
// number and, on bars, by the position x. Numbers go through cursorzahl and wert, so all drawings
// format alike. Where a drawing has no suitable result, auskunft stays as it was.
std::string cursorzahl(double v) {
    char b[48];
    // NaN is the one value unequal to itself, which tells it apart from the two infinities.
    if (!std::isfinite(v)) return v != v ? "nan" : (v > 0.0 ? "inf" : "-inf");
    // below 1e-9 a value is rounding noise of the solution (a reaction that is 0)
    if (std::abs(v) < 1e-9) v = 0.0;
    // Three decimals would turn such a value into 0.000, so it gets an exponent instead: 0.0004
    // gives 4.000E-04, while 0.0123 stays 0.012.
    if (v != 0.0 && std::abs(v) < 0.0005)
        std::snprintf(b, sizeof b, "%.3E", v);
    else
        std::snprintf(b, sizeof b, "%.3f", v);
    std::string t = b;
    if (t == "-0.000") t = "0.000";
    return t;
}

namespace {

using Stabverlaeufe = std::vector<std::optional<Stabverlauf>>; // index: bar number

// Highest index a loop from 1 may use. The tables count from 1 with slot 0 left over, so a table
// of size 4 ends at 3 even if 5 entries are reported. An empty table gives -1 and the loop does
// not run.
int anzahl(int gemeldet, std::size_t tabellengroesse) {
    return std::min<int>(gemeldet, static_cast<int>(tabellengroesse) - 1);
}

// For example N = 12.500 kN. An empty unit adds no trailing blank, which the stress ratios rely
// on; the unit must not be null because its first character is read.
std::string wert(const char* name, double v, const char* einheit) {
    std::string t = std::string(name) + " = " + cursorzahl(v);
    if (*einheit) t += std::string(" ") + einheit;
    return t;
}

std::string stabkopf(int nr, double x) {
    return "Stab " + std::to_string(nr) + ", x = " + cursorzahl(x) + " m";
}

std::string knotenkopf(int nr) {
    return "Knoten " + std::to_string(nr);
}

// The text of a bar hit from the values at x; the head alone when there are none.
template <class F> std::string stabtext(const Treffer& t, const Stabverlaeufe& v, F werte) {
    std::string kopf = stabkopf(t.nr, t.x);
    // The range is tested before the slot is read. In a single-bar diagram the slots of the other
    // bars are empty, so a hit on one of them yields its head alone.
    if (t.nr < 1 || t.nr >= static_cast<int>(v.size()) || !v[static_cast<std::size_t>(t.nr)]) return kopf;
    return kopf + ": " + werte(v[static_cast<std::size_t>(t.nr)]->an(t.x));
}

// The quantity of a result drawing at x.
struct Groesse {
    const char* name;
    // Index into the Zustandswerte of a bar at x, not a position in the tables below.
    int q;
    // Applied to the stored value before printing; einheit names the unit after this scaling.
    double faktor;
    const char* einheit;
};

// The order is part of the interface: Anzeige::kg picks an entry by position, and the
// support-reaction drawing takes the first three.
const Groesse kSchnitt[] = {{"N", 4, 1.0, "kN"},
                            {"Vz", 5, 1.0, "kN"},
                            {"My", 6, 1.0, "kNm"},
                            {"N-II", 7, 1.0, "kN"},
                            {"Vz-II", 8, 1.0, "kN"}};
// The factor 1000 turns metres into millimetres and radians into thousandths, so 0.0025 m reads
// 2.500 mm. Anzeige::vg picks by position here and in kBettung.
const Groesse kVerformung[] = {{"u", 1, 1000.0, "mm"}, {"w", 2, 1000.0, "mm"}, {"φ", 3, 1000.0, "rad/1000"}};
const Groesse kBettung[] = {{"Bx*u", 9, 1.0, "kN/m"}, {"Bz*w", 10, 1.0, "kN/m"}, {"Bφ*φ", 11, 1.0, "kNm/m"}};
const Groesse kAusnutzung[] = {{"σo/fy", 12, 1.0, ""}, {"σu/fy", 13, 1.0, ""}};

// The node texts of a result drawing: displacements and support reactions.
std::vector<std::string> knotentexte(const Datensatz& d, const Ergebnis& e, Lastsituation ls) {
    const int nk = anzahl(d.syst.anzKnoten, d.k.size());
    // Slot 0 stays empty so that a node number is its own index. The max keeps the size at 1 when
    // the node table is empty and nk is -1.
    std::vector<std::string> t(static_cast<std::size_t>(std::max(nk, 0) + 1));
    for (int kn = 1; kn <= nk; ++kn) {
        // The column is used unchecked here; the callers turn away a situation whose column is
        // negative before they ask for node texts.
        const Knotenverschiebung v = knotenverschiebung(e, d, kn, spalte(d.syst, ls));
        std::string s = knotenkopf(kn) + ": ";
        // A displacement that is not known shows a dash, so that it cannot be mistaken for a
        // computed zero.
        s += (v.uBekannt ? wert("u", v.u * 1000.0, "mm") : "u = –") + ", ";
        s += (v.wBekannt ? wert("w", v.w * 1000.0, "mm") : "w = –") + ", ";
        s += v.phiBekannt ? wert("φ", v.phi * 1000.0, "rad/1000") : "φ = –";
        std::string r;
        for (int i = 1; i <= anzahl(d.syst.anzRandbed, d.rb.size()); ++i) {
            const Auflager& a = d.rb[static_cast<std::size_t>(i)];
            // art also indexes the name and unit arrays below, so values outside 1 to 3 must be
            // dropped first.
            if (a.knNr != kn || a.art < 1 || a.art > 3) continue;
            double R = 0.0;
            // Three degrees of freedom per node, counted from 0: node 2 with art 3 gives 3 * 1 + 3
            // - 1 = 5. A support without a reaction value is left out of the text.
            if (!ergebnis::reaktion(&e, ls, 3 * (kn - 1) + a.art - 1, R)) continue;
            static const char* const namen[] = {"Rx", "Rz", "My"};
            static const char* const einheiten[] = {"kN", "kN", "kNm"};
            if (!r.empty()) r += ", ";
            r += wert(namen[a.art - 1], R, einheiten[a.art - 1]);
        }
        if (!r.empty()) {
            s += "; Auflagerreaktionen: " + r;
            // At a node with a rotation of its own, the reader is told that the components follow
            // the node's axes.
            if (d.k[static_cast<std::size_t>(kn)].phi != 0.0) s += " (in Knotenachsen)";
        }
        t[static_cast<std::size_t>(kn)] = std::move(s);
    }
    return t;
}

// Falls back to the head when the node has no prepared text, as in single-bar diagrams, where the
// list is empty.
std::string knotentext(const Treffer& t, const std::vector<std::string>& texte) {
    if (t.nr >= 1 && t.nr < static_cast<int>(texte.size()) && !texte[static_cast<std::size_t>(t.nr)].empty())
        return texte[static_cast<std::size_t>(t.nr)];
    return knotenkopf(t.nr);
}

// A load case without an entry gets the neutral factor 1, so its loads show unscaled.
double lastfaktor(const Datensatz& d, int j) {
    if (j < 1 || j >= static_cast<int>(d.lafa.size())) return 1.0;
    return d.lafa[static_cast<std::size_t>(j)].lfmult;
}

// Returns 0 for a bar number outside the table. Callers test for a length above 0 before they
// divide by it.
double stablaenge(const Datensatz& d, int nr) {
    if (nr < 1 || nr > anzahl(d.syst.anzStaebe, d.s.size())) return 0.0;
    return d.s[static_cast<std::size_t>(nr)].laenge();
}

// ---- action drawings ----------------------------------------------------------

struct Stablastwert {
    int stab;
    std::string art;
    double a, e; // values at the start and the end, with the load-case multiplier
    // Length of the bar; 0 if the bar number is not in the table.
    double L;
    // The negative default marks a load spread along the bar. A point load at the very start has
    // 0, so the test must be >= 0.
    double abstand = -1.0; // a point load inside the bar: its place (m from the start)
};

// Case matters: M is a moment in kNm, m a moment per length in kNm/m. A kind not listed counts as
// a line load in kN/m.
const char* lasteinheit(const std::string& art) {
    if (art == "P" || art == "N") return "kN";
    if (art == "M") return "kNm";
    if (art == "m") return "kNm/m";
    if (art == "T" || art == "t") return "K";
    return "kN/m";
}

void auskunftStablasten(Szene& s, const Datensatz& d, int j) {
    // The values are copied with the factor already applied, so the callable needs no access to
    // the data set.
    auto lasten = std::make_shared<std::vector<Stablastwert>>();
    const double f = lastfaktor(d, j);
    if (j == 1) // the dead load of the cross-sections belongs to load case 1
        for (int i = 1; i <= anzahl(d.syst.anzStaebe, d.s.size()); ++i) {
            const int q = d.s[static_cast<std::size_t>(i)].qsNr;
            // A bar whose cross-section number is outside the table contributes no dead load
            // instead of reading past the end.
            if (q < 1 || q >= static_cast<int>(d.qs.size())) continue;
            const double g = d.qs[static_cast<std::size_t>(q)].eigengewicht * f;
            if (g > 0.0) lasten->push_back({i, "g", g, g, stablaenge(d, i)});
        }
    for (int i = 1; i <= anzahl(d.syst.anzStablasten, d.slast.size()); ++i) {
        const Stablasten& sl = d.slast[static_cast<std::size_t>(i)];
        if (sl.lastfall != j) continue;
        lasten->push_back({sl.stNr, sl.art, sl.a_wert * f, sl.e_wert * f, stablaenge(d, sl.stNr),
                           sl.istEinzellast() ? sl.abstand : -1.0});
    }
    s.auskunft = [lasten](const Treffer& t) -> std::string {
        if (t.art == Treffer::Art::knoten) return knotenkopf(t.nr);
        std::string w;
        for (const Stablastwert& l : *lasten) {
            if (l.stab != t.nr) continue;
            // Share of the bar length at the cursor, used to interpolate between start and end
            // value: a = 2, e = 6, L = 4, x = 1 gives r = 0.25 and 3. With length 0 the start
            // value is shown.
            const double r = l.L > 0.0 ? t.x / l.L : 0.0;
            if (!w.empty()) w += ", ";
            if (l.abstand >= 0.0) // a point load: its value and its place, wherever the cursor is on the bar
                w +=
                    wert(l.art.c_str(), l.a, lasteinheit(l.art)) + " bei a = " + cursorzahl(l.abstand) + " m";
            else
                w += wert(l.art.c_str(), l.a + r * (l.e - l.a), lasteinheit(l.art));
        }
        return stabkopf(t.nr, t.x) + ": " + (w.empty() ? "keine Stablast" : w);
    };
}

struct Knotenwert {
    int knoten, art;
    double wert;
};

// Shared by the nodal loads and the imposed displacements, which differ in names, units and the
// text for a node without entries. A bar hit gives just its head.
void auskunftKnotenwerte(Szene& s, std::vector<Knotenwert> werte, const char* const namen[3],
                         const char* const einheiten[3], const char* keiner) {
    auto w = std::make_shared<std::vector<Knotenwert>>(std::move(werte));
    // Copied into strings because the callable outlives this call.
    std::array<std::string, 3> n{namen[0], namen[1], namen[2]}, e{einheiten[0], einheiten[1], einheiten[2]};
    const std::string leer = keiner;
    s.auskunft = [w, n, e, leer](const Treffer& t) -> std::string {
        if (t.art == Treffer::Art::stab) return stabkopf(t.nr, t.x);
        std::string text;
        for (const Knotenwert& k : *w) {
            // Entries with an art outside 1 to 3 are skipped here, as the callers pass them on
            // unchecked and art indexes the names.
            if (k.knoten != t.nr || k.art < 1 || k.art > 3) continue;
            if (!text.empty()) text += ", ";
            text += wert(n[static_cast<std::size_t>(k.art - 1)].c_str(), k.wert,
                         e[static_cast<std::size_t>(k.art - 1)].c_str());
        }
        return knotenkopf(t.nr) + ": " + (text.empty() ? leer : text);
    };
}

void auskunftKnotenlasten(Szene& s, const Datensatz& d, int j) {
    std::vector<Knotenwert> w;
    const double f = lastfaktor(d, j);
    for (int i = 1; i <= anzahl(d.syst.anzKnotenlasten, d.klast.size()); ++i) {
        const Knotenlasten& k = d.klast[static_cast<std::size_t>(i)];
        if (k.lastfall == j) w.push_back({k.knNr, k.art, k.lastgroesse * f});
    }
    static const char* const namen[] = {"Fx", "Fz", "My"};
    static const char* const einheiten[] = {"kN", "kN", "kNm"};
    auskunftKnotenwerte(s, std::move(w), namen, einheiten, "keine Knotenlast");
}

void auskunftVerschiebungen(Szene& s, const Datensatz& d, int j) {
    std::vector<Knotenwert> w;
    const double f = lastfaktor(d, j);
    for (int i = 1; i <= anzahl(d.syst.anzVerfbed, d.eav.size()); ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        if (v.lastfall == j) w.push_back({v.knNr, v.art, v.verformungswert * f});
    }
    static const char* const namen[] = {"u", "w", "φ"};
    // Shown in metres as entered, times the load-case factor, unlike the computed displacements in
    // millimetres.
    static const char* const einheiten[] = {"m", "m", "rad"};
    auskunftKnotenwerte(s, std::move(w), namen, einheiten, "keine eingeprägte Verschiebung");
}

void auskunftErsatzlasten(Szene& s, const Datensatz& d, int j) {
    // the equivalent line load of the bow for the nominal H = −100 kN of the drawing
    auto q = std::make_shared<std::vector<std::pair<int, double>>>();
    // Negative for compression; the minus sign in the formula below makes the load positive for a
    // positive vorkruemm.
    const double H = -100.0 * lastfaktor(d, j);
    for (int i = 1; i <= anzahl(d.syst.anzImperfektionen, d.imp.size()); ++i) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
        const double L = stablaenge(d, im.stNr);
        if (im.lastfall != j || !(L > 0.0)) continue;
        // Equals 8 |H| f / L² for a bow of rise f = L / vorkruemm. With H = -100, vorkruemm = 200
        // and L = 5 this is 800 / 1000 = 0.8 kN/m. A vorkruemm of 0 means no bow and is listed
        // with 0, which also avoids the division.
        q->push_back({im.stNr, im.vorkruemm == 0.0 ? 0.0 : -8.0 * H / (im.vorkruemm * L)});
    }
    s.auskunft = [q](const Treffer& t) -> std::string {
        if (t.art == Treffer::Art::knoten) return knotenkopf(t.nr);
        std::string w;
        for (const auto& [stab, qs] : *q)
            if (stab == t.nr) w += (w.empty() ? "" : ", ") + wert("q*", qs, "kN/m");
        return stabkopf(t.nr, t.x) + ": " + (w.empty() ? "keine Ersatzlast" : w);
    };
}

// ---- result drawings ------------------------------------------------------------

std::shared_ptr<Stabverlaeufe> verlaeufe(const Datensatz& d, const Ergebnis& e, int spalte, int nurStab = 0) {
    auto v = std::make_shared<Stabverlaeufe>(
        static_cast<std::size_t>(std::max<int>(0, static_cast<int>(e.s.size()))));
    // Bar numbers start at 1, so slot 0 remains empty. nurStab = 0 fills all bars; another number
    // fills that bar's slot and leaves the rest empty.
    for (int nr = 1; nr < static_cast<int>(e.s.size()); ++nr)
        if (nurStab == 0 || nr == nurStab)
            (*v)[static_cast<std::size_t>(nr)] = Stabverlauf::aus(e, d, nr, spalte);
    return v;
}

// The imperfect axis of the records of load case j, by bar: w0 and its slope.
void auskunftImperfektion(Szene& s, const Datensatz& d, const Ergebnis& e, int j, int nurGroesse) {
    auto formen = std::make_shared<std::vector<std::pair<int, Imperfektion::Parabel>>>();
    for (int i = 1; i <= anzahl(d.syst.anzImperfektionen, d.imp.size()); ++i) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
        const double L = stablaenge(d, im.stNr);
        // Bars of length 0 are left out, since the parabola is built over the length.
        if (im.lastfall == j && L > 0.0) formen->push_back({im.stNr, im.parabel(L)});
    }
    auto knoten = std::make_shared<std::vector<std::string>>(knotentexte(d, e, Lastsituation::lf(j)));
    s.auskunft = [formen, knoten, nurGroesse](const Treffer& t) -> std::string {
        if (t.art == Treffer::Art::knoten) return knotentext(t, *knoten);
        std::string w;
        for (const auto& [stab, p] : *formen) {
            if (stab != t.nr) continue;
            if (!w.empty()) w += "; ";
            // The rotation is the negative slope: a slope of 0.004 reads φ0 = -4.000 rad/1000.
            const double w0 = p.w(t.x) * 1000.0, phi0 = -p.neigung(t.x) * 1000.0;
            // 0 shows w0 and φ0 together, 1 to 3 one quantity. The axial part is a fixed 0 because
            // the bow is described by w and its slope alone.
            if (nurGroesse == 1)
                w += wert("u_imp", 0.0, "mm");
            else if (nurGroesse == 2)
                w += wert("w_imp", w0, "mm");
            else if (nurGroesse == 3)
                w += wert("φ_imp", phi0, "rad/1000");
            else
                w += wert("w0", w0, "mm") + ", " + wert("φ0", phi0, "rad/1000");
        }
        return stabkopf(t.nr, t.x) + ": " + (w.empty() ? "keine Imperfektion" : w);
    };
}

void auskunftKnickfigur(Szene& s, const Datensatz& d, const Ergebnis& e, int iEK) {
    auto v = std::make_shared<Stabverlaeufe>(e.s.size());
    for (int nr = 1; nr < static_cast<int>(e.s.size()); ++nr)
        (*v)[static_cast<std::size_t>(nr)] = Stabverlauf::knickform(e, d, nr, iEK);
    auto knoten = std::make_shared<std::vector<std::string>>();
    const Eigen::VectorXd* form = ergebnis::knickform(&e, iEK);
    const int nk = anzahl(d.syst.anzKnoten, d.k.size());
    knoten->resize(static_cast<std::size_t>(std::max(nk, 0) + 1));
    // Without a mode shape no text is made, and knotentext then answers with the node's head.
    for (int kn = 1; kn <= nk && form; ++kn) {
        const Eigen::Index g = 3 * (kn - 1);
        // Stops before reading past a vector that has fewer than three entries for this node;
        // later nodes would lie further out still.
        if (g + 2 >= form->size()) break;
        (*knoten)[static_cast<std::size_t>(kn)] =
            knotenkopf(kn) + ": Knickfigur (normiert) u = " + cursorzahl((*form)(g)) +
            ", w = " + cursorzahl((*form)(g + 1)) + ", φ = " + cursorzahl((*form)(g + 2));
    }
    s.auskunft = [v, knoten](const Treffer& t) -> std::string {
        if (t.art == Treffer::Art::knoten) return knotentext(t, *knoten);
        // Indices 1 and 2 are u and w as in kVerformung, but unscaled and without a unit because
        // the shape is normalised.
        return stabtext(t, *v, [](const Zustandswerte& w) {
            return "Knickfigur (normiert) u = " + cursorzahl(w[1]) + ", w = " + cursorzahl(w[2]);
        });
    };
}

// The values of the result drawing at x for the quantities g: of every bar and
// with the texts of the nodes, or of the one bar of a single-bar diagram.
void auskunftErgebnis(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a,
                      std::vector<Groesse> g, bool einzelstab) {
    const int c = spalte(d.syst, a.last);
    // Without a result or a column for the situation the scene's auskunft is left untouched.
    if (!e || c < 0) return;
    // a.stab counts from 0 and bar numbers from 1, so selection 0 means bar 1. Passing it without
    // the + 1 would request all bars, as 0 does.
    auto v = verlaeufe(d, *e, c, einzelstab ? a.stab + 1 : 0);
    auto knoten = std::make_shared<std::vector<std::string>>();
    if (!einzelstab) *knoten = knotentexte(d, *e, a.last);
    s.auskunft = [v, knoten, g = std::move(g)](const Treffer& t) -> std::string {
        if (t.art == Treffer::Art::knoten) return knotentext(t, *knoten);
        return stabtext(t, *v, [&](const Zustandswerte& w) {
            std::string text;
            for (const Groesse& x : g) {
                if (!text.empty()) text += ", ";
                text += wert(x.name, w[static_cast<std::size_t>(x.q)] * x.faktor, x.einheit);
            }
            return text;
        });
    };
}

} // namespace

void auskunftSystem(Szene& s, const Datensatz&, const Ergebnis*, const Anzeige&) {
    s.auskunft = [](const Treffer& t) -> std::string {
        return t.art == Treffer::Art::stab ? stabkopf(t.nr, t.x) : knotenkopf(t.nr);
    };
}

// Public form with the parameter list that setzeAuskunft calls. It reduces the chosen situation to
// a load-case number and hands over to the overload taking an int; the ones below do the same.
void auskunftStablasten(Szene& s, const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    auskunftStablasten(s, d, lastfallnummer(d.syst, a.last));
}
void auskunftKnotenlasten(Szene& s, const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    auskunftKnotenlasten(s, d, lastfallnummer(d.syst, a.last));
}
void auskunftVerschiebungen(Szene& s, const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    auskunftVerschiebungen(s, d, lastfallnummer(d.syst, a.last));
}
void auskunftErsatzlasten(Szene& s, const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    auskunftErsatzlasten(s, d, lastfallnummer(d.syst, a.last));
}

void auskunftBiegelinie(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    auskunftErgebnis(s, d, e, a, {kVerformung[0], kVerformung[1], kVerformung[2]}, false);
}
void auskunftSchnittgroessen(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    // The clamp keeps a selection outside the table on its first or last entry, so kg = 7 shows
    // Vz-II.
    auskunftErgebnis(s, d, e, a, {kSchnitt[std::clamp(a.kg, 0, 4)]}, false);
}
void auskunftAuflagerreaktionen(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    // The bars show N, Vz and My; the reactions themselves come with the node texts.
    auskunftErgebnis(s, d, e, a, {kSchnitt[0], kSchnitt[1], kSchnitt[2]}, false);
}
void auskunftBettungen(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    auskunftErgebnis(s, d, e, a, {kBettung[std::clamp(a.vg, 0, 2)]}, false);
}
void auskunftAusnutzung(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    auskunftErgebnis(s, d, e, a, {kAusnutzung[0], kAusnutzung[1]}, false);
}
void auskunftImperfektionen(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    // The bow belongs to a single load case, so other situations get no text from here.
    if (!e || spalte(d.syst, a.last) < 0 || !a.last.istLastfall()) return;
    auskunftImperfektion(s, d, *e, a.last.nr, 0);
}

void auskunftVerformungES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    auskunftErgebnis(s, d, e, a, {kVerformung[std::clamp(a.vg, 0, 2)]}, true);
}
void auskunftSchnittgroesseES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    auskunftErgebnis(s, d, e, a, {kSchnitt[std::clamp(a.kg, 0, 4)]}, true);
}
void auskunftBettungES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    auskunftErgebnis(s, d, e, a, {kBettung[std::clamp(a.vg, 0, 2)]}, true);
}
void auskunftAusnutzungES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    auskunftErgebnis(s, d, e, a, {kAusnutzung[0], kAusnutzung[1]}, true);
}
void auskunftImperfektionES(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    if (!e || spalte(d.syst, a.last) < 0 || !a.last.istLastfall()) return;
    // The + 1 shifts the selection 0 to 2 onto 1 to 3, since 0 would ask for w0 and φ0 together.
    auskunftImperfektion(s, d, *e, a.last.nr, std::clamp(a.vg, 0, 2) + 1);
}

void auskunftKnickfigur(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    // Mode shapes are read for second-order situations; their number counts from 1, the index iEK
    // from 0.
    if (!e || spalte(d.syst, a.last) < 0 || !a.last.istZweiteOrdnung()) return;
    auskunftKnickfigur(s, d, *e, a.last.nr - 1);
}

void setzeAuskunft(Szene& s, const std::string& code, const Datensatz& d, const Ergebnis* e,
                   const Anzeige& a) {
    const Darstellung* z = sucheDarstellung(code);
    // An unknown code or a drawing without such a function leaves the scene as it is.
    if (z && z->auskunft) z->auskunft(s, d, e, a);
}

} // namespace fravo
