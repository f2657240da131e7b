// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Bericht.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/Ergebnis.h"
#include "analysis/Uebung.h"
#include "base/Zahlformat.h"
#include "graphics/Anzeige.h"
#include "graphics/Freiheitsgrade.h"
#include "graphics/Massstabwahl.h"
#include "graphics/Zeichnungen.h"
#include "input/Datensatz.h"
#include "protocol/Ergebnisuebersicht.h"
#include "protocol/Rechenweg.h"

namespace fravo {

namespace {

// The drawings of the report are laid out for a plot of 3 : 2, those of a flat
// system (a beam) for one of 2 : 1; the drawing extent of the same shape leaves
// the least room unused.
constexpr int kFormatDreiZuZwei = 4, kFormatZweiZuEins = 5;

// Whether the system is more than three times as wide as it is high. A beam from x = 0 to 6 at z =
// 0 is flat (6 > 0); a frame 6 m wide and 2 m high is not (6 > 6 fails). Entry 0 of the node table
// is skipped, as nodes are numbered from 1.
bool flach(const Datensatz& d) {
    double minX = 0.0, maxX = 0.0, minZ = 0.0, maxZ = 0.0;
    for (std::size_t i = 1; i < d.k.size(); ++i) {
        minX = std::min(minX, d.k[i].x);
        maxX = std::max(maxX, d.k[i].x);
        minZ = std::min(minZ, d.k[i].z);
        maxZ = std::max(maxZ, d.k[i].z);
    }
    return maxX - minX > 3.0 * (maxZ - minZ);
}

// Appends parts to the report in the order of the calls, which is the order they are read in. It
// keeps only a reference, so the Bericht must outlive it; the flat flag is set once and gives all
// drawings the same shape.
class Schreiber {
  public:
    Schreiber(Bericht& b, bool flach) : b_(b), flach_(flach) {}
    void kapitel(std::string t) { teil(Berichtsteil::Art::Kapitel, std::move(t)); }
    void abschnitt(std::string t) { teil(Berichtsteil::Art::Abschnitt, std::move(t)); }
    void absatz(std::string t) { teil(Berichtsteil::Art::Absatz, std::move(t)); }
    // Fixed-pitch lines; an empty list adds no part, so callers may pass what they have gathered
    // without asking. The blocks refer to lines by their index in z and must be made after its
    // last change.
    void festtext(std::vector<std::string> z, std::vector<Berichtsteil::Block> bloecke = {}) {
        if (z.empty()) return;
        Berichtsteil t;
        t.art = Berichtsteil::Art::Festtext;
        t.zeilen = std::move(z);
        t.bloecke = std::move(bloecke);
        b_.teile.push_back(std::move(t));
    }
    void zeichnung(Szene s) {
        Berichtsteil t;
        t.art = Berichtsteil::Art::Zeichnung;
        t.szene = std::move(s);
        // These ratios belong to formats 5 (2/1) and 4 (3/2), which the function zeichnung sets
        // from the same test flach(d). Changing one side alone would leave part of the plot
        // unused.
        t.seitenverhaeltnis = flach_ ? 2.0 : 1.5;
        b_.teile.push_back(std::move(t));
    }

  private:
    void teil(Berichtsteil::Art a, std::string t) {
        Berichtsteil x;
        x.art = a;
        x.text = std::move(t);
        b_.teile.push_back(std::move(x));
    }
    Bericht& b_;
    bool flach_ = false;
};

std::string zahl(double v) {
    return ingenieurzahl(v);
}

std::string zweiStellen(double v) {
    char b[32];
    // Magnitudes below half a hundredth are printed as plain zero, so that a rounding residue does
    // not appear as "-0.00": -0.004 gives "0.00", while -0.006 gives "-0.01".
    std::snprintf(b, sizeof b, "%.2f", std::abs(v) < 5e-3 ? 0.0 : v);
    return b;
}

// The last usable index of a table that counts from 1 and leaves entry 0 unused. If 5 are reported
// but the table has 4 entries, the result is 3; an empty table gives -1 at most, and a loop from 1
// does not start.
int anzahl(int gemeldet, std::size_t tabelle) {
    return std::min<int>(gemeldet, static_cast<int>(tabelle) - 1);
}

// A table of fixed-pitch lines: columns of the widths given (negative: left-aligned).
std::string reihe(const std::vector<std::pair<std::string, int>>& zellen) {
    std::string t;
    for (const auto& [text, breite] : zellen)
        t += breite >= 0 ? rechtsbuendig(text, static_cast<std::size_t>(breite))
                         : linksbuendig(text, static_cast<std::size_t>(-breite));
    // A left-aligned last column is padded to its full width; the blanks behind its text are
    // dropped again here.
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// The drawing of code for load situation ls, its scale fitted as from the menu;
// none when it refuses or has nothing to show.
std::optional<Szene> zeichnung(const std::string& code, const Datensatz& d, const Ergebnis& e,
                               Lastsituation ls, int kg = 0) {
    Anzeige a;
    a.auswahl = code;
    a.formatIndex = flach(d) ? kFormatZweiZuEins : kFormatDreiZuZwei;
    a.last = ls;
    a.kg = kg;
    const int v = passenderSliderwert(code, d, &e, a);
    // A negative value means no fitting scale was found for the drawing; the slider then keeps its
    // start value 30, which is a scale of 1.
    if (v >= 0) a.slider = v;
    Zeichnung z = zeichneAuswahl(code, &d, &e, a);
    // A scene that carries a hinweis counts as having nothing to show, just like a warning or no
    // scene at all.
    if (z.warnung || !z.szene || !z.szene->hinweis.empty()) return std::nullopt;
    return std::move(z.szene);
}

// Adds the drawing if there is one and otherwise leaves it out silently, so that callers can ask
// for a code without knowing whether this data set has anything to draw for it.
void zeichne(Schreiber& w, const std::string& code, const Datensatz& d, const Ergebnis& e, Lastsituation ls,
             int kg = 0) {
    if (std::optional<Szene> s = zeichnung(code, d, e, ls, kg)) w.zeichnung(std::move(*s));
}

// ---- the system -------------------------------------------------------------------

std::string lagerung(const Datensatz& d, int kn) {
    static const char* const namen[] = {"u", "w", "φ"};
    std::string t;
    for (int i = 1; i <= anzahl(d.syst.anzRandbed, d.rb.size()); ++i) {
        const Auflager& a = d.rb[static_cast<std::size_t>(i)];
        // The bounds on art also protect the access to namen below, which has three entries for
        // art 1 to 3.
        if (a.knNr != kn || a.art < 1 || a.art > 3) continue;
        if (!t.empty()) t += ", ";
        t += namen[a.art - 1];
        // A negative stiffness marks a rigid support, zero or more a spring: with art 2, a value
        // of -1 gives "w fest". Only the rotation (art 3) has the unit kNm/rad.
        t += a.federsteifigkeit < 0.0
                 ? " fest"
                 : " Feder " + klartext(a.federsteifigkeit) + (a.art == 3 ? " kNm/rad" : " kN/m");
    }
    return t.empty() ? "–" : t;
}

// The string has three digits for the start of the bar and three for its end, each in the order N,
// Vz, My; a '1' is a hinge. "000110" becomes "Ende Vz, My = 0" and "001001" becomes "Anfang My =
// 0; Ende My = 0". Any other length is shown as no hinge.
std::string gelenke(const std::string& seg) {
    if (seg.size() != 6 || seg == "000000") return "–";
    static const char* const namen[] = {"N", "Vz", "My"};
    std::string t;
    for (int ende = 0; ende < 2; ++ende) {
        std::string g;
        for (int i = 0; i < 3; ++i)
            if (seg[static_cast<std::size_t>(3 * ende + i)] == '1')
                g += std::string(g.empty() ? "" : ", ") + namen[i];
        if (!g.empty())
            t += std::string(t.empty() ? "" : "; ") + (ende == 0 ? "Anfang " : "Ende ") + g + " = 0";
    }
    return t;
}

// Chapter 1: a summary sentence, the drawing of the system with the bar numbers added, and the
// tables of nodes and bars. The nodes come from the data set, the bar table from the result, whose
// bars supply the length and the stiffnesses EA and EI. If there is no drawing, the tables still
// follow.
void schreibeSystem(Schreiber& w, const Datensatz& d, const Ergebnis& e) {
    const Systemdaten& sy = d.syst;
    w.kapitel("1 System");
    w.absatz("System „" + sy.systemname + "“: " + std::to_string(sy.anzKnoten) + " Knoten, " +
             std::to_string(sy.anzStaebe) + (sy.anzStaebe == 1 ? " Stab, " : " Stäbe, ") +
             std::to_string(sy.anzRandbed) + " Lagerbedingungen, " + std::to_string(sy.anzLastfaelle) +
             (sy.anzLastfaelle == 1 ? " Lastfall" : " Lastfälle") +
             (sy.anzLastkomb > 0 ? ", " + std::to_string(sy.anzLastkomb) + " Lastkombination(en)" : "") +
             (sy.anzEinwKomb > 0 ? ", " + std::to_string(sy.anzEinwKomb) +
                                       " Einwirkungskombination(en) nach Theorie I. und II. Ordnung"
                                 : "") +
             ". Knoten mit Nummer und Koordinaten (x / z / Neigung), Stäbe mit ihrer Nummer, Lager und "
             "Gelenke im Bild.");
    if (std::optional<Szene> s = zeichnung("SYO", d, e, Lastsituation::lf(1))) {
        // the bar numbers at the middle of every bar
        for (int i = 1; i <= anzahl(sy.anzStaebe, d.s.size()); ++i) {
            const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
            // Both node numbers index d.k below, so a bar that points outside the table gets no
            // label.
            if (st.ak < 1 || st.ek < 1 || st.ak >= static_cast<int>(d.k.size()) ||
                st.ek >= static_cast<int>(d.k.size()))
                continue;
            const Knoten& a = d.k[static_cast<std::size_t>(st.ak)];
            const Knoten& b = d.k[static_cast<std::size_t>(st.ek)];
            // The label sits at the mean of the end coordinates: for nodes at (0, 0) and (6, 2)
            // that is (3, 1).
            s->beschriftung(mitRang(Beschriftung{(a.x + b.x) / 2.0, (a.z + b.z) / 2.0,
                                                 "Stab " + std::to_string(i), "white", 0.9, 1.0, false},
                                    Rang::knoten));
        }
        w.zeichnung(std::move(*s));
    }

    // The head and the rows below repeat the same column widths and must be changed together. The
    // three blanks before the last column part its left-aligned text from the right-aligned number
    // in front of it.
    std::vector<std::string> knoten{
        reihe({{"Knoten", -8}, {"x [m]", 9}, {"z [m]", 9}, {"Neigung [°]", 13}, {"   Lagerung", -40}})};
    for (int i = 1; i <= anzahl(sy.anzKnoten, d.k.size()); ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        knoten.push_back(reihe({{std::to_string(i), -8},
                                {zweiStellen(k.x), 9},
                                {zweiStellen(k.z), 9},
                                {zweiStellen(k.phi), 13},
                                {"   " + lagerung(d, i), -40}}));
    }
    w.festtext(std::move(knoten));

    std::vector<std::string> staebe{reihe({{"Stab", -6},
                                           {"von", 5},
                                           {"bis", 5},
                                           {"Länge [m]", 11},
                                           {"EA [kN]", 12},
                                           {"EI [kNm²]", 12},
                                           {"   Gelenke", -30}})};
    for (int i = 1; i <= anzahl(sy.anzStaebe, e.s.size()); ++i) {
        const Stab2D& st = e.stab(i);
        staebe.push_back(reihe({{std::to_string(i), -6},
                                {std::to_string(st.ak), 5},
                                {std::to_string(st.ek), 5},
                                {zweiStellen(st.laenge()), 11},
                                {zahl(st.ea), 12},
                                {zahl(st.ei), 12},
                                {"   " + gelenke(st.stabendgelenke), -30}}));
    }
    w.festtext(std::move(staebe));
}

// ---- the loads ----------------------------------------------------------------------

std::string lastart(const std::string& art) {
    // Upper and lower case are different loads: "m" is a moment along the bar, "M" a single one.
    // An unknown letter is shown as it stands.
    if (art == "n") return "Längslast n";
    if (art == "q") return "Querlast q";
    if (art == "x") return "Last in globaler x-Richtung";
    if (art == "z") return "Last in globaler z-Richtung";
    if (art == "X") return "x-Last je m Höhe";
    if (art == "Z") return "z-Last je m Grundriss";
    if (art == "m") return "Streckenmoment m";
    if (art == "T") return "Erwärmung T";
    if (art == "t") return "Temperaturunterschied Δt";
    if (art == "P") return "Einzelkraft quer P";
    if (art == "N") return "Einzelkraft längs N";
    if (art == "M") return "Einzelmoment M";
    return art;
}

// The unit that goes with a load letter; the last line serves the distributed forces n, q, x, z, X
// and Z.
std::string lasteinheit(const std::string& art) {
    if (art == "P" || art == "N") return "kN";
    if (art == "M") return "kNm";
    if (art == "m") return "kNm/m";
    if (art == "T" || art == "t") return "K";
    return "kN/m";
}

// The loads of load case j, one line each: self-weight, bar loads, nodal loads, imposed support
// deformations and imperfections. Load values are printed already multiplied by the factor f of
// the load case, which is 1 when j is outside the table.
std::vector<std::string> lastliste(const Datensatz& d, int j) {
    const Systemdaten& sy = d.syst;
    const double f =
        j >= 1 && j < static_cast<int>(d.lafa.size()) ? d.lafa[static_cast<std::size_t>(j)].lfmult : 1.0;
    std::vector<std::string> z;
    // Self-weight is listed with load case 1 only. A bar whose cross-section number is outside the
    // table, or whose section has no weight, gets no line.
    if (j == 1)
        for (int i = 1; i <= anzahl(sy.anzStaebe, d.s.size()); ++i) {
            const int q = d.s[static_cast<std::size_t>(i)].qsNr;
            if (q < 1 || q >= static_cast<int>(d.qs.size())) continue;
            const double g = d.qs[static_cast<std::size_t>(q)].eigengewicht;
            if (g > 0.0)
                z.push_back("Stab " + std::to_string(i) + ": Eigengewicht g = " + zahl(g * f) + " kN/m");
        }
    for (int i = 1; i <= anzahl(sy.anzStablasten, d.slast.size()); ++i) {
        const Stablasten& l = d.slast[static_cast<std::size_t>(i)];
        if (l.lastfall != j) continue;
        std::string t = "Stab " + std::to_string(l.stNr) + ": " + lastart(l.art) + " = " + zahl(l.a_wert * f);
        if (l.istEinzellast()) {
            z.push_back(t + " " + lasteinheit(l.art) + " bei a = " + zahl(l.abstand) + " m");
            continue;
        }
        // The end value is added only where it differs from the start: 4 and 6 are shown as a
        // range, 4 and 4 as one value.
        if (l.e_wert != l.a_wert) t += " … " + zahl(l.e_wert * f);
        z.push_back(t + " " + lasteinheit(l.art));
    }
    static const char* const kraft[] = {"Fx", "Fz", "My"};
    for (int i = 1; i <= anzahl(sy.anzKnotenlasten, d.klast.size()); ++i) {
        const Knotenlasten& l = d.klast[static_cast<std::size_t>(i)];
        // As with the supports, art 1 to 3 selects the name in the array, so other values must not
        // get past this line.
        if (l.lastfall != j || l.art < 1 || l.art > 3) continue;
        z.push_back("Knoten " + std::to_string(l.knNr) + ": " + kraft[l.art - 1] + " = " +
                    zahl(l.lastgroesse * f) + (l.art == 3 ? " kNm" : " kN"));
    }
    static const char* const weg[] = {"u", "w", "φ"};
    for (int i = 1; i <= anzahl(sy.anzVerfbed, d.eav.size()); ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        if (v.lastfall != j || v.art < 1 || v.art > 3) continue;
        // The stored values are in m and rad; times 1000 they are shown in mm and mrad, so 0.005
        // becomes 5.
        z.push_back("Knoten " + std::to_string(v.knNr) + ": eingeprägt " + weg[v.art - 1] + " = " +
                    (v.art == 3 ? zahl(v.verformungswert * f * 1000.0) + " mrad"
                                : zahl(v.verformungswert * f * 1000.0) + " mm"));
    }
    for (int i = 1; i <= anzahl(sy.anzImperfektionen, d.imp.size()); ++i) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
        if (im.lastfall != j) continue;
        std::string t = "Stab " + std::to_string(im.stNr) + ": Imperfektion";
        // The inclination and the bow are stored as the denominator n of 1/n, with 0 for none: 200
        // is shown as 1/200. They are not multiplied by f; only the estimated axial force is.
        if (im.schiefstell != 0.0) t += ", Schiefstellung 1/" + klartext(im.schiefstell);
        if (im.vorkruemm != 0.0) t += ", Vorkrümmung 1/" + klartext(im.vorkruemm);
        z.push_back(t + ", N-Schätzwert " + zahl(im.hKraft * f) + " kN");
    }
    if (f != 1.0) z.push_back("(Werte mit dem Lastfallmultiplikator " + klartext(f) + ")");
    return z;
}

// Writes the factors as a sum and leaves out those that are zero. The sign becomes the operator
// between terms and stands alone before the first: the factors 1.35, 0 and -1.5 of load cases 1 to
// 3 give "1.35 · LF 1 − 1.50 · LF 3". If all are zero the text is "0".
std::string kombinationstext(const Datensatz& d, const std::vector<double>& faktoren) {
    std::string t;
    for (int j = 1; j <= d.syst.anzLastfaelle && j < static_cast<int>(faktoren.size()); ++j) {
        const double f = faktoren[static_cast<std::size_t>(j)];
        if (f == 0.0) continue;
        t += (t.empty() ? (f < 0.0 ? "−" : "") : (f < 0.0 ? " − " : " + ")) + zweiStellen(std::abs(f)) +
             " · LF " + std::to_string(j);
    }
    return t.empty() ? "0" : t;
}

// Chapter 2: each load case with its list of loads and its drawings, then the combinations as sums
// of load cases, if the data set has any.
void schreibeLasten(Schreiber& w, const Datensatz& d, const Ergebnis& e) {
    const Systemdaten& sy = d.syst;
    w.kapitel("2 Belastung");
    for (int j = 1; j <= anzahl(sy.anzLastfaelle, d.lafa.size()); ++j) {
        const std::string& name = d.lafa[static_cast<std::size_t>(j)].lfname;
        w.abschnitt("Lastfall " + std::to_string(j) + (name.empty() ? "" : ": " + name));
        std::vector<std::string> liste = lastliste(d, j);
        if (liste.empty()) liste.push_back("keine Lasten");
        w.festtext(std::move(liste));
        // All four load drawings are asked for in each load case; zeichne drops those that have
        // nothing to show.
        for (const char* code : {"STL", "KNL", "EAV", "ELI"})
            zeichne(w, code, d, e, Lastsituation::lf(j));
    }
    std::vector<std::string> kombi;
    for (int i = 1; i <= anzahl(sy.anzLastkomb, d.lako.size()); ++i)
        kombi.push_back("LK " + std::to_string(i) + " = " +
                        kombinationstext(d, d.lako[static_cast<std::size_t>(i)].faktoren));
    for (int i = 1; i <= anzahl(sy.anzEinwKomb, d.ewko.size()); ++i)
        kombi.push_back("EK " + std::to_string(i) + " = " +
                        kombinationstext(d, d.ewko[static_cast<std::size_t>(i)].faktoren) +
                        "  (Theorie I. und II. Ordnung)");
    if (!kombi.empty()) {
        w.abschnitt("Kombinationen");
        w.festtext(std::move(kombi));
    }
}

// ---- the results ----------------------------------------------------------------------

// Whether the axial force is a residue in every bar (a beam under transverse loads).
bool ohneNormalkraft(const Ergebnis& e, Lastsituation ls) {
    double n = 0.0, rest = 0.0;
    for (int nr = 1; nr < static_cast<int>(e.stabergebnis.size()); ++nr)
        for (int i = 0; i <= 12; ++i) {
            // The 13 stations of a bar are read only as far as the result holds them, so the test
            // must come before zustand.
            if (!e.hatZustand(ls, nr, i)) break;
            n = std::max(n, std::abs(e.zustand(ls, Zg::N, nr, i)));
            rest = std::max(
                {rest, std::abs(e.zustand(ls, Zg::Vz, nr, i)), std::abs(e.zustand(ls, Zg::My, nr, i))});
        }
    // The limit is relative to the largest shear force or moment: at 100, an N up to 1e-7 counts
    // as zero. With no forces at all the answer is true (0 <= 0), while a system with axial force
    // alone has rest = 0 and is false for any N above zero.
    return n <= 1e-9 * rest;
}

// The heading of a situation. The last case serves EK and EKII alike, so an action combination has
// the same name in both orders.
std::string name(const Datensatz& d, Lastsituation ls) {
    const std::string n = std::to_string(ls.nr);
    switch (ls.art) {
    case Lastsituation::Art::LF: {
        std::string t = "Lastfall " + n;
        if (ls.nr >= 1 && ls.nr < static_cast<int>(d.lafa.size()) &&
            !d.lafa[static_cast<std::size_t>(ls.nr)].lfname.empty())
            t += ": " + d.lafa[static_cast<std::size_t>(ls.nr)].lfname;
        return t;
    }
    case Lastsituation::Art::LK:
        return "Lastkombination " + n;
    case Lastsituation::Art::EL:
        return "Einflusslinie " + n;
    default:
        return "Einwirkungskombination " + n;
    }
}

// Chapter 3: a section per load situation with its drawings and its part of the result overview.
// It is called for a complete result only.
void schreibeErgebnisse(Schreiber& w, const Datensatz& d, const Ergebnis& e) {
    const System& sy = e.syst;
    w.kapitel("3 Ergebnisse");
    w.absatz(
        "Je Lastsituation die Biegelinie, die Schnittgrößen N, Vz und My und die Auflagerreaktionen, für "
        "Einwirkungskombinationen nach Theorie II. Ordnung (Theorie I. Ordnung gestrichelt) mit der "
        "Knickfigur; danach die Ergebnisübersicht mit den Größt- und Kleinstwerten. Vorzeichen wie im "
        "Protokoll: My positiv mit Zug auf der Seite der lokalen z-Achse (gestrichelte Faser).");
    // an action combination once, shown by second order beside its first
    for (Lastsituation ls : alleLastsituationen(sy)) {
        // Second-order situations are not visited on their own: the loop changes its copy of ls
        // from EK to EKII below. Without this line each of them would have a second section.
        if (ls.istZweiteOrdnung()) continue;
        const bool ek = ls.art == Lastsituation::Art::EK;
        w.abschnitt(name(d, ls));
        if (ek) {
            // Situations count from 1, the buckling results from 0.
            const Knickergebnis& k = sy.knickergebnis(ls.nr - 1);
            // A diverged iteration leaves ls at first order, so the drawings and the overview
            // below show that state and the buckling figure is left out.
            if (k.divergiert())
                w.absatz("Die Iteration nach Theorie II. Ordnung divergiert: gezeigt ist der Zustand nach "
                         "Theorie I. Ordnung.");
            else
                ls = Lastsituation::ekII(ls.nr);
        }
        zeichne(w, "VGS", d, e, ls);
        // An influence line has only its deflection drawing and the overview; internal forces,
        // reactions and the buckling figure are for the other situations.
        if (ls.art != Lastsituation::Art::EL) {
            // A drawing of N would only show rounding residues here, so a sentence takes its
            // place.
            if (ohneNormalkraft(e, ls))
                w.absatz("Die Normalkraft N ist in allen Stäben null.");
            else
                zeichne(w, "SGS", d, e, ls, 0);
            zeichne(w, "SGS", d, e, ls, 1);
            zeichne(w, "SGS", d, e, ls, 2);
            zeichne(w, "AGS", d, e, ls);
            if (ls.art == Lastsituation::Art::EKII) zeichne(w, "KFG", d, e, ls);
        }
        // the overview of the situation without its own heading (the section's)
        std::vector<std::string> z = schreibeErgebnisuebersicht(d, e, ls).zeilen;
        // The first two lines are taken to be the heading; the size is tested first because
        // erasing past the end is undefined. Blank lines left at the top then go too.
        if (z.size() >= 2) z.erase(z.begin(), z.begin() + 2);
        while (!z.empty() && z.front().empty())
            z.erase(z.begin());
        w.festtext(std::move(z));
    }
}

// ---- the exercise ------------------------------------------------------------------------

void schreibeUebung(Schreiber& w, const Datensatz& d, const Ergebnis& e, const std::string* antworten) {
    // Without questions there is no chapter 4. With answers the marks are shown, with a null
    // pointer just the questions.
    if (d.fragen.empty()) return;
    w.kapitel("4 Übung");
    if (antworten) {
        const Uebungsauswertung a = werteUebungAus(d, e, leseAntwortdatei(*antworten));
        w.absatz(std::to_string(a.richtig) + " von " + std::to_string(a.gesamt) + " Antworten sind richtig.");
        std::vector<std::string> z;
        std::size_t von = 0;
        // With <= a final line break yields one more, empty line; it is removed below together
        // with other blank lines at the end. An empty table thus leaves no lines, and festtext
        // adds nothing.
        while (von <= a.tabelle.size()) {
            const std::size_t bis = a.tabelle.find('\n', von);
            z.push_back(a.tabelle.substr(von, bis == std::string::npos ? std::string::npos : bis - von));
            if (bis == std::string::npos) break;
            von = bis + 1;
        }
        while (!z.empty() && z.back().empty())
            z.pop_back();
        w.festtext(std::move(z));
        return;
    }
    w.absatz("Die Fragen des Datensatzes; Antworten wurden nicht angegeben, daher keine Bewertung.");
    std::vector<std::string> z;
    // Numbers the questions from 1. The unit is a C string whose first character is tested, so an
    // empty unit gets no brackets.
    for (std::size_t i = 0; i < d.fragen.size(); ++i)
        z.push_back(
            std::to_string(i + 1) + ". " + d.fragen[i].normalform() +
            (*d.fragen[i].einheit() ? std::string(" [") + d.fragen[i].einheit() + "]" : std::string()));
    w.festtext(std::move(z));
}

// ---- the Rechenweg -------------------------------------------------------------------------

std::vector<std::string> alsZeilen(const std::string& t) {
    // Splits at the line breaks and drops blank lines at the end only: "a\n\nb\n\n" gives "a", ""
    // and "b". Blank lines inside must stay, because the blocks of schreibeRechenweg count on
    // their line numbers.
    std::vector<std::string> z;
    std::size_t von = 0;
    while (von < t.size()) {
        const std::size_t bis = t.find('\n', von);
        z.push_back(t.substr(von, bis == std::string::npos ? std::string::npos : bis - von));
        if (bis == std::string::npos) break;
        von = bis + 1;
    }
    while (!z.empty() && z.back().empty())
        z.pop_back();
    return z;
}

// The method step by step, with the DOF numbering drawn on the system. A big
// system gives its DOFs and the note where the whole Rechenweg is: its matrices
// row by row would fill dozens of pages.
void schreibeRechenweg(Schreiber& w, const Datensatz& d, const Ergebnis& e) {
    // The steps need the solved first-order system; without it there is no appendix.
    if (!e.ersteOrdnungGeloest) return;
    const Rechenweg r = erstelleRechenweg(d, e);
    w.kapitel("Anhang: Rechenweg des Weggrößenverfahrens");
    Anzeige a;
    a.auswahl = "FHG";
    a.formatIndex = flach(d) ? kFormatZweiZuEins : kFormatDreiZuZwei;
    // This drawing is made directly and not through the function zeichnung, so no scale is fitted
    // and the slider stays at 30.
    w.zeichnung(zeichneFreiheitsgrade(d, &e, a));
    for (std::size_t i = 0; i < r.schritte.size(); ++i) {
        // For a big system only step 0 is written; the second turn of the loop adds the note and
        // ends it.
        if (!r.vollstaendig && i > 0) {
            w.absatz("Das System hat " + std::to_string(r.freie.size()) + " freie Freiheitsgrade (mehr als " +
                     std::to_string(kRechenwegVoll) +
                     "): die weiteren Schritte stehen vollständig in der Ansicht Berechnung → Rechenweg und "
                     "in der Ausgabe von fravo-batch --rechenweg.");
            break;
        }
        const Rechenschritt& s = r.schritte[i];
        w.abschnitt(s.titel);
        // every matrix (its title, column heads and rows) is one block, kept on a page
        std::string t;
        std::vector<Berichtsteil::Block> bloecke;
        std::size_t zeile = 0; // the line t's end is in
        for (const Rechenschritt::Teil& p : s.teile) {
            const std::string stueck =
                p.matrix >= 0 ? matrixtext(s.matrizen[static_cast<std::size_t>(p.matrix)]) : p.text;
            // Counting the breaks of each piece keeps zeile in step with the lines that alsZeilen
            // makes later, so a matrix block can be recorded before the text is split.
            const std::size_t umbrueche =
                static_cast<std::size_t>(std::count(stueck.begin(), stueck.end(), '\n'));
            if (p.matrix >= 0 && umbrueche > 0) bloecke.push_back({zeile, zeile + umbrueche, 2});
            t += stueck;
            zeile += umbrueche;
        }
        std::vector<std::string> zeilen = alsZeilen(t);
        for (Berichtsteil::Block& b : bloecke) {
            // Blank lines dropped at the end of the text can leave a block reaching past it. With
            // 6 lines left, {5, 9, 2} becomes {5, 6, 1}: the head must not be longer than the
            // block. The inner min keeps the unsigned difference from wrapping when anfang lies
            // behind the new end.
            b.ende = std::min(b.ende, zeilen.size());
            b.kopf = std::min(b.kopf, b.ende - std::min(b.anfang, b.ende));
        }
        // a matrix written out as text: "k (…) =" over its rows in brackets
        const auto inKlammern = [](const std::string& z) {
            // One test against npos is enough: a line with a first character that is not blank
            // also has a last one.
            const std::size_t a = z.find_first_not_of(' '), e = z.find_last_not_of(' ');
            return a != std::string::npos && z[a] == '[' && z[e] == ']';
        };
        // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty
        // list.
        for (std::size_t i = 0; i + 1 < zeilen.size(); ++i) {
            if (!zeilen[i].ends_with("=") || !inKlammern(zeilen[i + 1])) continue;
            std::size_t ende = i + 1;
            while (ende < zeilen.size() && inKlammern(zeilen[ende]))
                ++ende;
            // Two half-open ranges overlap when each starts before the other ends. A written-out
            // matrix that touches a block already recorded adds none, so the blocks stay disjoint
            // from it.
            const bool frei = std::none_of(bloecke.begin(), bloecke.end(), [&](const Berichtsteil::Block& b) {
                return b.anfang < ende && i < b.ende;
            });
            if (frei) bloecke.push_back({i, ende, 1});
            // The loop's own increment then goes on at ende, behind the rows. As the first row is
            // already known to be in brackets, ende is at least i + 2 and the scan moves forward.
            i = ende - 1;
        }
        // The written-out matrices were appended after the others, so the list is put back into
        // the order of the lines.
        std::sort(
            bloecke.begin(), bloecke.end(),
            [](const Berichtsteil::Block& a, const Berichtsteil::Block& b) { return a.anfang < b.anfang; });
        // A block of one line or none has nothing to keep together. This must follow the cut to
        // the number of lines, which can shorten a block that far.
        std::erase_if(bloecke, [](const Berichtsteil::Block& b) { return b.ende <= b.anfang + 1; });
        w.festtext(std::move(zeilen), std::move(bloecke));
    }
}

std::string datumstext(const std::tm& t) {
    char b[64];
    // std::tm counts months from 0 and years from 1900, so tm_mon 2 is printed as 03.
    std::snprintf(b, sizeof b, "%02d.%02d.%04d, %02d:%02d Uhr", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                  t.tm_hour, t.tm_min);
    return b;
}

} // namespace

// Builds the whole report in memory: title data first, then the chapters through one Schreiber.
// The chapter numbers are fixed in the headings, so the order of these calls must match them.
// System and loads are written for any result; answers may be null.
Bericht baueBericht(const Datensatz& d, const Ergebnis& e, const std::string& datensatzname,
                    const std::string* antworten) {
    Bericht b;
    b.titel = "Statische Berechnung: " + d.syst.systemname;
    b.datensatz = datensatzname;
    // The time is that of the calculation as stored in the result, not of the moment the report is
    // made.
    b.datum = datumstext(e.zeitpunkt);
    Schreiber w(b, flach(d));
    schreibeSystem(w, d, e);
    schreibeLasten(w, d, e);
    if (e.vollstaendig)
        schreibeErgebnisse(w, d, e);
    else {
        // An incomplete result keeps chapter 3 with a sentence in place of values; exercise and
        // appendix are then left out.
        w.kapitel("3 Ergebnisse");
        w.absatz("Die Berechnung wurde nicht vollständig ausgeführt: keine Ergebnisse.");
    }
    if (e.vollstaendig) schreibeUebung(w, d, e, antworten);
    if (e.vollstaendig) schreibeRechenweg(w, d, e);
    return b;
}

} // namespace fravo
