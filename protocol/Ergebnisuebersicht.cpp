// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Ergebnisuebersicht.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "analysis/Ergebnis.h"
#include "analysis/Extremwerte.h"
#include "analysis/Gleichgewicht.h"
#include "analysis/Grenzlinien.h"
#include "analysis/Lastzugauswertung.h"
#include "analysis/Lastzugumhuellende.h"
#include "analysis/Zustand.h"
#include "base/Zahlformat.h"
#include "input/Datensatz.h"

namespace fravo {

// Joins the lines with a line break after each one, the last included. An overview without lines
// therefore gives an empty string and not a single line break.
std::string Ergebnisuebersicht::text() const {
    std::string t;
    for (const std::string& z : zeilen)
        t += z + '\n';
    return t;
}

// Formats a value with fewer decimals the larger it is: one from 9.995 on, two from 0.9995 on,
// three below. The limits sit where rounding would reach the next power of ten, so 9.996 becomes
// "10.0" and not "10.00", and 0.9996 becomes "1.00". Amounts below nullschwelle, and an exact
// zero, become the plain "0.0" that callers compare against.
std::string ingenieurzahl(double v, double nullschwelle) {
    // NaN and infinity must leave here, since NaN fails the comparisons below and would run on
    // into the rounding.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0.0 ? "inf" : "-inf";
    // Rounding works on the amount, and the sign is put back when the text is written. That makes
    // positive and negative values round alike: 26.25 gives "26.3" and -26.25 gives "-26.3".
    const double a = std::abs(v);
    if (a < nullschwelle || a == 0.0) return "0.0";
    const int stellen = a >= 9.995 ? 1 : a >= 0.9995 ? 2 : 3;
    // halves away from zero, as written by hand (26.25 → 26.3)
    const double f = std::pow(10.0, stellen);
    // a value that lies on a half but for the last digits of its arithmetic
    // (26.2499999999 for the 26.25 of another bar end) rounds as the half does
    const double r = std::round(a * f * (1.0 + 1e-11)) / f;
    // A value above the threshold can still round to nothing, such as -0.0004 with three decimals.
    // It gets the same "0.0" as a residue, so no "-0.000" appears.
    if (r == 0.0) return "0.0";
    char b[64];
    std::snprintf(b, sizeof b, "%s%.*f", v < 0.0 ? "-" : "", stellen, r);
    return b;
}

namespace {

constexpr double kNull = 1e-9; // a value below this share of the largest of its kind is a residue
constexpr double kGrad = std::numbers::pi / 180.0;

bool zweiteOrdnung(Lastsituation ls) {
    return ls.art == Lastsituation::Art::EKII;
}
// True for both orders of an action combination, because one section of the overview shows them
// together.
bool einwirkungskombination(Lastsituation ls) {
    return ls.art == Lastsituation::Art::EK || ls.art == Lastsituation::Art::EKII;
}

// Writes a position in m with three decimals. Amounts below 5e-7 are replaced by 0.0 first, so a
// tiny negative x left by the arithmetic is not printed as "-0.000".
std::string stelle(double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", std::abs(x) < 5e-7 ? 0.0 : x);
    return b;
}

// A table row: cells right-aligned in positive widths, left-aligned in negative ones.
std::string reihe(std::initializer_list<std::pair<std::string, int>> zellen) {
    std::string t;
    for (const auto& [text, breite] : zellen)
        t += breite >= 0 ? rechtsbuendig(text, static_cast<std::size_t>(breite))
                         : linksbuendig(text, static_cast<std::size_t>(-breite));
    // Padding of a left-aligned last cell and blank cells at the end would leave trailing spaces.
    // They are cut here, so a row can be shorter than the sum of its widths.
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// Appends lines to an overview and keeps its two lists in step: zeilen[i] is the text and ziele[i]
// the place it points at. Lines have to be added through zeile() for the indices to stay matched.
// The writer holds a reference, so the overview must outlive it.
class Schreiber {
  public:
    explicit Schreiber(Ergebnisuebersicht& u) : u_(u) {}
    void zeile(std::string t, Uebersichtsziel z = {}) {
        u_.zeilen.push_back(std::move(t));
        u_.ziele.push_back(z);
    }
    void leer() { zeile(""); }
    // The underline takes its length from zeichenlaenge and not from size(), because a UTF-8 title
    // with "ö" or "ß" has more bytes than visible characters. Both lines carry the same target.
    void titel(const std::string& t, Uebersichtsziel z) {
        zeile(t, z);
        zeile(std::string(zeichenlaenge(t), '='), z);
    }

  private:
    Ergebnisuebersicht& u_;
};

// Builds a target that counts as set, unlike the default-constructed one that Schreiber::zeile
// uses for lines without a place. The defaults stand for "not given": bar 0 and node 0 do not
// exist in the 1-based numbering, and x = -1 lies outside a bar.
Uebersichtsziel ziel(Lastsituation ls, int stab = 0, double x = -1.0, int knoten = 0, Zg g = Zg::X) {
    return {true, ls, stab, x, knoten, g};
}

// ---- what one order of one load situation yields -------------------------------

struct Reaktion {
    int knoten = 0, art = 0; // art 1 Ax, 2 Az, 3 Mφ (node axes)
    double feder = -1.0;     // < 0 rigid
    double wert = 0.0;
    // Stays false when the result matrix has no entry for this support. The row is still written,
    // with a dash in place of the value.
    bool vorhanden = false;
};

// The extremes of one bar in one order.
struct Stabwerte {
    // False when no course of the bar could be built. The extremes below are then unset and must
    // not be read.
    bool vorhanden = false;
    double laenge = 0.0;
    Extremwerte n, vz, my, w, phi, weg; // weg: |(u, w)| in m
    Zustandswerte amWeg{};              // the state where |(u, w)| is largest
};

// All that the writers need from one load situation in one order. erfasse() fills it once, and the
// tables and deformation texts then read from it without touching the results again. With
// vorhanden false both lists are empty.
struct Zustand1 {
    bool vorhanden = false; // the order has results
    std::vector<Reaktion> reaktionen;
    std::vector<Stabwerte> staebe; // 1-based
    // Thresholds below which a value prints as 0.0, one for each kind of quantity, in the units of
    // the stored values (displacements in m). They are relative to the largest amount in the
    // system: with 250 kN as the largest force, amounts below 2.5e-7 kN count as zero.
    double kraftNull = 0.0, momentNull = 0.0, wegNull = 0.0, drehNull = 0.0;
};

// Picks the matrix and the column in which the reactions of a load situation stand. Action
// combinations have a matrix for each order with column nr - 1, so combination 3 reads column 2;
// the other situations share one matrix and use their general result column. The column is not
// checked here, so callers must test it against the matrix. The pointer refers into e and is valid
// as long as e is.
const Eigen::MatrixXd* reaktionsmatrix(const Ergebnis& e, Lastsituation ls, int& spalteR) {
    const System& sy = e.syst;
    switch (ls.art) {
    case Lastsituation::Art::EK:
        spalteR = ls.nr - 1;
        return &sy.aartI;
    case Lastsituation::Art::EKII:
        spalteR = ls.nr - 1;
        return &sy.aartII;
    default:
        spalteR = spalte(sy, ls);
        return &sy.art;
    }
}

// Collects reactions, bar extremes and zero thresholds of one load situation in one order. The
// reactions come straight from the result matrix, the extremes from a search along the solution of
// each bar, and the thresholds follow last because they need the largest values of both.
Zustand1 erfasse(const Datensatz& d, const Ergebnis& e, Lastsituation ls) {
    Zustand1 z;
    const int c = spalte(e.syst, ls);
    if (c < 0) return z;
    // A diverged second order is treated like missing results even though it has a column, so its
    // numbers do not reach the tables.
    if (zweiteOrdnung(ls) && e.syst.knickergebnis(ls.nr - 1).divergiert()) return z;
    z.vorhanden = true;

    int sr = 0;
    const Eigen::MatrixXd* r = reaktionsmatrix(e, ls, sr);
    // Supports are stored from index 1, hence the size less one. The smaller of the declared count
    // and the stored entries keeps the loop inside the vector; with an empty vector it does not
    // run.
    const int nRb = std::min<int>(d.syst.anzRandbed, static_cast<int>(d.rb.size()) - 1);
    for (int i = 1; i <= nRb; ++i) {
        const Auflager& a = d.rb[static_cast<std::size_t>(i)];
        Reaktion x{a.knNr, a.art, a.federsteifigkeit, 0.0, false};
        // Each node takes three consecutive rows, one for each art. Node 4 with art 2 lies in row
        // 3 * 3 + 2 - 1 = 10.
        const int g = 3 * (a.knNr - 1) + a.art - 1;
        // An art outside 1 to 3, or a row or column outside the matrix, leaves vorhanden false.
        // The entry is kept all the same, so the list has one reaction for each support whatever
        // the matrix holds.
        if (a.art >= 1 && a.art <= 3 && g >= 0 && g < r->rows() && sr >= 0 && sr < r->cols()) {
            x.wert = (*r)(g, sr);
            x.vorhanden = true;
        }
        z.reaktionen.push_back(x);
    }
    // Sorted by node, then by art. The sort is stable and its keys come from the input data alone,
    // so two orders of the same combination arrive at the same sequence and can be set side by
    // side by index.
    std::stable_sort(z.reaktionen.begin(), z.reaktionen.end(), [](const Reaktion& a, const Reaktion& b) {
        return a.knoten != b.knoten ? a.knoten < b.knoten : a.art < b.art;
    });

    const int nSt = std::min<int>(d.syst.anzStaebe, static_cast<int>(e.s.size()) - 1);
    // Slot 0 stays empty so that the bar number is the index. The max() covers a negative count,
    // leaving just that empty slot.
    z.staebe.resize(static_cast<std::size_t>(std::max(nSt, 0) + 1));
    // Turns a quantity into a function that reads its component from a state. The index is
    // captured by value, as the returned function outlives this call.
    const auto g = [](Zg q) {
        const auto k = static_cast<std::size_t>(index(q));
        return [k](const Zustandswerte& w) { return w[k]; };
    };
    // The order of these functions fixes the meaning of x[0] to x[5] below. A quantity added or
    // moved here has to be moved there as well.
    const Zustandsfunktion f[] = {g(Zg::N), g(Zg::Vz), g(Zg::My), g(Zg::W), g(Zg::Phi), verschiebungsbetrag};
    double kraft = 0.0, moment = 0.0, weg = 0.0, dreh = 0.0;
    // Support reactions enter the scales too, with moments (art 3) kept apart from forces. A
    // reaction larger than the internal forces thus raises the threshold for its kind.
    for (const Reaktion& x : z.reaktionen)
        if (x.vorhanden)
            (x.art == 3 ? moment : kraft) = std::max(x.art == 3 ? moment : kraft, std::abs(x.wert));
    for (int nr = 1; nr <= nSt; ++nr) {
        const std::optional<Stabverlauf> v = Stabverlauf::aus(e, d, nr, c);
        if (!v) continue;
        Stabwerte& s = z.staebe[static_cast<std::size_t>(nr)];
        const std::vector<Extremwerte> x = sucheExtremwerte(*v, f, stuetzfelder(e, nr, c));
        s.vorhanden = true;
        s.laenge = v->laenge();
        s.n = x[0];
        s.vz = x[1];
        s.my = x[2];
        s.w = x[3];
        s.phi = x[4];
        s.weg = x[5];
        // The state is read at the place of the largest displacement, so that the u and w printed
        // beside the amount belong to the same point and not to their own separate maxima.
        s.amWeg = v->an(s.weg.max.x);
        const auto gross = [](const Extremwerte& w) {
            return std::max(std::abs(w.max.wert), std::abs(w.min.wert));
        };
        kraft = std::max({kraft, gross(s.n), gross(s.vz)});
        moment = std::max(moment, gross(s.my));
        // The displacement amount is a length and cannot be negative, so its maximum alone is
        // enough here, while the signed quantities need both extremes.
        weg = std::max({weg, gross(s.w), s.weg.max.wert});
        dreh = std::max(dreh, gross(s.phi));
    }
    // Computed after the loop, when the largest values of all bars are known. If everything of a
    // kind is zero, the threshold is zero as well and ingenieurzahl catches the exact zero by its
    // own test.
    z.kraftNull = kNull * kraft;
    z.momentNull = kNull * moment;
    z.wegNull = kNull * weg;
    z.drehNull = kNull * dreh;
    return z;
}

// ---- texts --------------------------------------------------------------------

const char* reaktionsname(int art) {
    return art == 1 ? "Ax" : art == 2 ? "Az" : "Mφ";
}
const char* einheit(int art) {
    return art == 3 ? "kNm" : "kN";
}

std::string lagertext(const Reaktion& r) {
    if (r.feder < 0.0) return "starr";
    return "Feder " + klartext(r.feder) + (r.art == 3 ? " kNm/rad" : " kN/m");
}

// Names and influence line details are added when the number lies inside the 1-based list,
// otherwise the heading stays with the bare number. Both orders of an action combination share one
// heading because they share one section.
std::string ueberschrift(const Datensatz& d, Lastsituation ls) {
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
    case Lastsituation::Art::EL: {
        std::string t = "Einflusslinie " + n;
        if (ls.nr >= 1 && ls.nr < static_cast<int>(d.efli.size())) {
            const Einflusslinie& el = d.efli[static_cast<std::size_t>(ls.nr)];
            t += " (Stab " + std::to_string(el.stab) + ", Kennung " + el.kennung + ")";
        }
        return t;
    }
    case Lastsituation::Art::EK:
    case Lastsituation::Art::EKII:
        return "Einwirkungskombination " + n + " (Theorie I. und II. Ordnung)";
    case Lastsituation::Art::GLK:
        return "Grenzlinien der Lastkombinationen";
    case Lastsituation::Art::GEKII:
        return "Grenzlinien der Einwirkungskombinationen (Theorie II. Ordnung)";
    }
    return {};
}

// The node at the end of bar nr where x lies, else 0.
int endknoten(const Datensatz& d, int nr, double x, double l) {
    if (nr < 1 || nr >= static_cast<int>(d.s.size())) return 0;
    const Stabdaten& st = d.s[static_cast<std::size_t>(nr)];
    // The tolerance is relative to the bar length, 6e-9 m for a bar of 6 m. A position found by
    // the extreme value search may miss the bar end by rounding and should still name the node.
    if (x <= 1e-9 * l) return st.ak;
    if (x >= l * (1.0 - 1e-9)) return st.ek;
    return 0;
}

// Where a value lies: a node at a bar end (when the quantity is the node's
// there, i.e. the bar is not released in it), else the bar and x.
std::string ort(const Datensatz& d, int nr, double x, double l, std::size_t gelenk) {
    // gelenk is a bit mask of the components the value depends on: bits 0 and 1 for the two
    // displacements, bit 2 for the rotation. A release in one of them lets the bar end move apart
    // from the node, so the value is then given by bar and x.
    const int k = endknoten(d, nr, x, l);
    if (k > 0 && nr >= 1 && nr < static_cast<int>(d.s.size())) {
        const std::string& g = d.s[static_cast<std::size_t>(nr)].stabendgelenke;
        // The release text holds three characters for the start of the bar and three for its end.
        // For a rotation (mask 0b100) at the bar end, i = 2 reads character 3 + 2 = 5. A character
        // other than '0' is a release; a text too short counts as not released.
        const std::size_t o = x <= 1e-9 * l ? 0 : 3;
        bool frei = false;
        for (std::size_t i = 0; i < 3; ++i)
            if (gelenk & (1u << i)) frei = frei || (g.size() > o + i && g[o + i] != '0');
        if (!frei) return "Knoten " + std::to_string(k);
    }
    return "Stab " + std::to_string(nr) + ", x = " + stelle(x) + " m";
}

// global components of a local (u, w) of bar nr
std::array<double, 2> global(const Datensatz& d, int nr, double u, double w) {
    // The inclination is in degrees. For a bar at 90° the local (1, 0) becomes the global (0, -1).
    // The bar number is not checked and must be valid.
    const double b = d.s[static_cast<std::size_t>(nr)].stabneigung() * kGrad;
    return {u * std::cos(b) + w * std::sin(b), -u * std::sin(b) + w * std::cos(b)};
}

// An extreme together with its bar. Bar 0 means that no bar had values, and callers test for that
// before using it.
struct Groesstwert {
    int stab = 0;
    Extremstelle s;
};

Groesstwert groessteVerschiebung(const Zustand1& z) {
    Groesstwert g;
    for (std::size_t nr = 1; nr < z.staebe.size(); ++nr) {
        const Stabwerte& s = z.staebe[nr];
        // The first bar with values is taken unconditionally, later ones just when strictly
        // larger. Equal values at a common node are therefore reported for the bar with the lowest
        // number.
        if (s.vorhanden && (g.stab == 0 || s.weg.max.wert > g.s.wert)) g = {static_cast<int>(nr), s.weg.max};
    }
    return g;
}

Groesstwert groessteVerdrehung(const Zustand1& z) {
    Groesstwert g;
    for (std::size_t nr = 1; nr < z.staebe.size(); ++nr) {
        const Stabwerte& s = z.staebe[nr];
        if (!s.vorhanden) continue;
        // A rotation has a sign, so the maximum and the minimum both compete by amount. The winner
        // keeps its sign in the text; with equal amounts the maximum stays, as it is looked at
        // first.
        for (const Extremstelle& e : {s.phi.max, s.phi.min})
            if (g.stab == 0 || std::abs(e.wert) > std::abs(g.s.wert)) g = {static_cast<int>(nr), e};
    }
    return g;
}

// ---- the parts of a load situation ------------------------------------------------

void schreibeReaktionen(Schreiber& w, const Datensatz& d, Lastsituation ls, const Zustand1& z,
                        const Zustand1* zII) {
    if (z.reaktionen.empty()) return;
    // The second state decides the layout: without it the table has one value column, with it one
    // for each order.
    const bool zwei = zII != nullptr;
    w.zeile("Auflagerreaktionen [kN, kNm]", ziel(ls));
    w.zeile(zwei ? reihe({{"  Knoten", -10},
                          {"Größe", -8},
                          {"Lager", -20},
                          {"Th. I. Ord.", 12},
                          {"Th. II. Ord.", 14}})
                 : reihe({{"  Knoten", -10}, {"Größe", -8}, {"Lager", -20}, {"Wert", 12}}),
            ziel(ls));
    for (std::size_t i = 0; i < z.reaktionen.size(); ++i) {
        const Reaktion& r = z.reaktionen[i];
        const double null = r.art == 3 ? z.momentNull : z.kraftNull;
        const std::string wert = r.vorhanden ? ingenieurzahl(r.wert, null) + " " + einheit(r.art) : "–";
        // In the table of both orders a line points at the second order, in the simple table at
        // the situation itself.
        const Lastsituation zls = zwei ? Lastsituation::ekII(ls.nr) : ls;
        if (zwei) {
            const Reaktion& r2 = zII->reaktionen[i];
            const double null2 = r.art == 3 ? zII->momentNull : zII->kraftNull;
            const std::string wert2 =
                zII->vorhanden && r2.vorhanden ? ingenieurzahl(r2.wert, null2) + " " + einheit(r.art) : "–";
            w.zeile(reihe({{"  " + std::to_string(r.knoten), -10},
                           {reaktionsname(r.art), -8},
                           {lagertext(r), -20},
                           {wert, 12},
                           {wert2, 14}}),
                    ziel(zls, 0, -1.0, r.knoten));
        } else {
            w.zeile(reihe({{"  " + std::to_string(r.knoten), -10},
                           {reaktionsname(r.art), -8},
                           {lagertext(r), -20},
                           {wert, 12}}),
                    ziel(zls, 0, -1.0, r.knoten));
        }
    }
    // nodes whose axes are turned: their reactions are in those axes
    std::vector<int> geneigt;
    // A node can carry up to three kinds of reaction but should be mentioned once, hence the
    // search before adding it. Angles up to 0.0001° count as not turned, the same limit that
    // gleichgewichtEK uses.
    for (const Reaktion& r : z.reaktionen)
        if (r.knoten >= 1 && r.knoten < static_cast<int>(d.k.size()) &&
            std::abs(d.k[static_cast<std::size_t>(r.knoten)].phi) > 0.0001 &&
            std::find(geneigt.begin(), geneigt.end(), r.knoten) == geneigt.end())
            geneigt.push_back(r.knoten);
    for (int k : geneigt)
        w.zeile("  Knoten " + std::to_string(k) + ": Reaktionen in den um " +
                    ingenieurzahl(d.k[static_cast<std::size_t>(k)].phi) + "° geneigten Knotenachsen",
                ziel(ls, 0, -1.0, k));
}

// The scales are the sizes of the forces and moments that enter the sum, not the sum itself. A
// balanced system leaves a small residue, and measured against 500 kN of forces anything below
// 5e-7 kN prints as 0.0. With mitMoment false the moment scale is not used.
std::string summentext(const Kraftsumme& s, double kraftskala, double momentskala, bool mitMoment) {
    std::string t = "ΣFx = " + ingenieurzahl(s.fx, kNull * kraftskala) +
                    " kN, ΣFz = " + ingenieurzahl(s.fz, kNull * kraftskala) + " kN";
    if (mitMoment) t += ", ΣMy = " + ingenieurzahl(s.my, kNull * momentskala) + " kNm";
    return t;
}

// The bedding forces of bar nr in load situation spalte, integrated along the
// exact solution (Gauss–Legendre, 5 points on each of 24 fields): global Fx, Fz.
std::array<double, 2> bettungskraft(const Datensatz& d, const Ergebnis& e, int nr, int spalte) {
    const Stabdaten& st = d.s[static_cast<std::size_t>(nr)];
    // Bars without bedding leave early, which spares them the evaluation of the solution at 120
    // points.
    if (st.bettX == 0.0 && st.bettZ == 0.0) return {0.0, 0.0};
    const std::optional<Stabverlauf> v = Stabverlauf::aus(e, d, nr, spalte);
    if (!v) return {0.0, 0.0};
    // Points and weights refer to the interval from -1 to 1, where the weights add up to 2. The
    // factor 0.5 * h in the sums below scales them to the length of one field.
    static const double t[] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                               0.9061798459386640};
    static const double g[] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                               0.2369268850561891};
    const double l = v->laenge();
    constexpr int felder = 24;
    const double h = l / felder;
    double px = 0.0, pz = 0.0;
    for (int f = 0; f < felder; ++f)
        for (int i = 0; i < 5; ++i) {
            // Maps a point of the rule into field f. For a bar of 6 m, h is 0.25 m, and the middle
            // point (t = 0) of the first field lies at 0.5 * 0.25 = 0.125 m.
            const Zustandswerte z = v->an((f + 0.5 + 0.5 * t[i]) * h);
            px += 0.5 * h * g[i] * z[static_cast<std::size_t>(index(Zg::BxU))];
            pz += 0.5 * h * g[i] * z[static_cast<std::size_t>(index(Zg::BzW))];
        }
    // The sums are still along the local axes of the bar and are turned once at the end. That is
    // enough because the inclination is the same along the whole bar.
    return global(d, nr, px, pz);
}

// The equilibrium of an action combination (force sums: the moments of the
// second order act on the deformed system): loads of its load cases with its
// factors, reactions in global axes, bedding along the exact solution.
Kraftsumme gleichgewichtEK(const Datensatz& d, const Ergebnis& e, const std::vector<Gleichgewicht>& lf,
                           Lastsituation ls, double& skala, Kraftsumme* lasten = nullptr) {
    Kraftsumme s;
    skala = 0.0;
    // Combination numbers start at 1, the columns of the factor matrix at 0.
    const int k = ls.nr - 1;
    for (int j = 0; j < d.syst.anzLastfaelle && j < static_cast<int>(lf.size()); ++j) {
        // Row j holds the factor of load case j + 1, column k the combination. A factor outside
        // the matrix counts as 0, so that load case adds nothing. The entries of lf must stand in
        // the same order as the rows.
        const double f = k < d.syst.kombEK.cols() && j < d.syst.kombEK.rows() ? d.syst.kombEK(j, k) : 0.0;
        s.fx += f * lf[static_cast<std::size_t>(j)].lasten.fx;
        s.fz += f * lf[static_cast<std::size_t>(j)].lasten.fz;
        // The scale adds up amounts, not signed values. It stays large when loads cancel, and so
        // remains a fair measure for the residue of the sum.
        skala += std::abs(f) * lf[static_cast<std::size_t>(j)].kraftskala;
    }
    // The copy has to be taken here, while s contains nothing but the loads. Reactions and bedding
    // are added to the same sum afterwards.
    if (lasten) *lasten = s;
    int sr = 0;
    const Eigen::MatrixXd* r = reaktionsmatrix(e, ls, sr);
    for (int i = 1; i <= d.syst.anzKnoten && i < static_cast<int>(d.k.size()); ++i) {
        const Eigen::Index z = 3 * (i - 1);
        if (z + 1 >= r->rows() || sr < 0 || sr >= r->cols()) break;
        // Reactions are given in the axes of their node. A node turned by phi has to be brought
        // back to global axes before its forces can be added to the others.
        const double b = std::abs(d.k[static_cast<std::size_t>(i)].phi) > 0.0001
                             ? d.k[static_cast<std::size_t>(i)].phi * kGrad
                             : 0.0;
        // Just the first two of the three rows of a node are read; the third is the moment, which
        // this force sum leaves out.
        const double ut = (*r)(z, sr), wt = (*r)(z + 1, sr);
        s.fx += std::cos(b) * ut + std::sin(b) * wt;
        s.fz += -std::sin(b) * ut + std::cos(b) * wt;
        skala += std::hypot(ut, wt);
    }
    // The course of a bar uses the general result column of the situation, which need not be the
    // column sr of the reaction matrix.
    const int c = spalte(e.syst, ls);
    for (int nr = 1; nr <= d.syst.anzStaebe && nr < static_cast<int>(d.s.size()); ++nr) {
        const auto b = bettungskraft(d, e, nr, c);
        s.fx += b[0];
        s.fz += b[1];
        skala += std::hypot(b[0], b[1]);
    }
    return s;
}

// Describes one printed quantity: where Stabwerte keeps its extremes, the factor from the stored
// to the printed unit, and which zero threshold applies. The member pointer lets one loop serve
// all quantities.
struct Groesse {
    const char* name;
    Extremwerte Stabwerte::*feld;
    double faktor;
    Zg zg;
    int art; // 0 force, 1 moment, 2 displacement
};

// Both bar tables run through this list, so its order is the order of their rows. Displacements
// are stored in m, and the factor 1000 prints them in mm.
const Groesse kGroessen[] = {{"N [kN]", &Stabwerte::n, 1.0, Zg::N, 0},
                             {"Vz [kN]", &Stabwerte::vz, 1.0, Zg::Vz, 0},
                             {"My [kNm]", &Stabwerte::my, 1.0, Zg::My, 1},
                             {"w [mm]", &Stabwerte::w, 1000.0, Zg::W, 2}};

// The threshold comes in the stored unit. Callers multiply it by the same factor as the value
// before formatting.
double nullFuer(const Zustand1& z, const Groesse& g) {
    return g.art == 0 ? z.kraftNull : g.art == 1 ? z.momentNull : z.wegNull;
}

void schreibeStaebe(Schreiber& w, Lastsituation ls, const Zustand1& z) {
    w.zeile("Schnittgrößen und Durchbiegung je Stab: Größt- und Kleinstwert mit Stelle x [m]", ziel(ls));
    w.zeile(reihe({{"  Stab", -8}, {"Größe", -10}, {"max", 10}, {"x", 9}, {"min", 12}, {"x", 9}}), ziel(ls));
    for (std::size_t nr = 1; nr < z.staebe.size(); ++nr) {
        const Stabwerte& s = z.staebe[nr];
        const int n = static_cast<int>(nr);
        // A bar without values still gets its line, so the bar numbers in the table run on without
        // a gap.
        if (!s.vorhanden) {
            w.zeile("  " + std::to_string(n) + "       keine Werte", ziel(ls, n));
            continue;
        }
        bool erste = true;
        for (const Groesse& g : kGroessen) {
            const Extremwerte& x = s.*g.feld;
            const double null = nullFuer(z, g);
            const std::string mx = ingenieurzahl(x.max.wert * g.faktor, null * g.faktor);
            const std::string mn = ingenieurzahl(x.min.wert * g.faktor, null * g.faktor);
            const std::string kopf = erste ? "  " + std::to_string(n) : "";
            erste = false;
            // The formatted texts are compared, not the numbers: 10.01 and 10.04 both read "10.0"
            // and count as constant. Two equal numbers with different positions would tell the
            // reader nothing, so one line points at the middle of the bar instead.
            if (mx == mn) {
                w.zeile(reihe({{kopf, -8}, {g.name, -10}, {mx, 10}, {"  konstant", -11}}),
                        ziel(ls, n, s.laenge / 2.0, 0, g.zg));
            } else {
                // the line points at the larger of the two
                const Extremstelle& gross = std::abs(x.max.wert) >= std::abs(x.min.wert) ? x.max : x.min;
                w.zeile(reihe({{kopf, -8},
                               {g.name, -10},
                               {mx, 10},
                               {stelle(x.max.x), 9},
                               {mn, 12},
                               {stelle(x.min.x), 9}}),
                        ziel(ls, n, gross.x, 0, g.zg));
            }
        }
    }
}

// "größte Verschiebung …" and "größte Verdrehung …" of one order.
std::vector<std::pair<std::string, Uebersichtsziel>> verformungstexte(const Datensatz& d, Lastsituation ls,
                                                                      const Zustand1& z) {
    std::vector<std::pair<std::string, Uebersichtsziel>> r;
    const Groesstwert v = groessteVerschiebung(z);
    // If no bar has values, the list simply stays without this entry, and the callers print
    // nothing for it.
    if (v.stab > 0) {
        const Stabwerte& s = z.staebe[static_cast<std::size_t>(v.stab)];
        // Local components of different bars cannot be compared by the reader, so they are turned
        // into global ones. amWeg belongs to the place named in the same line.
        const auto g = global(d, v.stab, s.amWeg[static_cast<std::size_t>(index(Zg::U))],
                              s.amWeg[static_cast<std::size_t>(index(Zg::W))]);
        const double null = z.wegNull * 1000.0;
        // Testing the text for "0.0" covers values below the threshold as well as those that
        // vanish in the rounding.
        const std::string betrag = ingenieurzahl(v.s.wert * 1000.0, null);
        // nothing moves: no place to name
        if (betrag == "0.0")
            r.push_back({"größte Verschiebung 0.0 mm", ziel(ls)});
        else
            r.push_back({"größte Verschiebung " + betrag + " mm, " + ort(d, v.stab, v.s.x, s.laenge, 0b011) +
                             " (global u = " + ingenieurzahl(g[0] * 1000.0, null) +
                             " mm, w = " + ingenieurzahl(g[1] * 1000.0, null) + " mm)",
                         ziel(ls, v.stab, v.s.x, endknoten(d, v.stab, v.s.x, s.laenge), Zg::U)});
    }
    const Groesstwert p = groessteVerdrehung(z);
    if (p.stab > 0) {
        const Stabwerte& s = z.staebe[static_cast<std::size_t>(p.stab)];
        // Stored in rad and printed in mrad, so value and threshold take the same factor 1000.
        const std::string wert = ingenieurzahl(p.s.wert * 1000.0, z.drehNull * 1000.0);
        if (wert == "0.0")
            r.push_back({"größte Verdrehung 0.0 mrad", ziel(ls)});
        else
            r.push_back({"größte Verdrehung " + wert + " mrad, " + ort(d, p.stab, p.s.x, s.laenge, 0b100),
                         ziel(ls, p.stab, p.s.x, endknoten(d, p.stab, p.s.x, s.laenge), Zg::Phi)});
    }
    return r;
}

// ---- load cases, load combinations, influence lines ----------------------------------

void schreibeEinfach(Schreiber& w, const Datensatz& d, const Ergebnis& e, Lastsituation ls,
                     const std::vector<Gleichgewicht>& gg) {
    w.titel(ueberschrift(d, ls), ziel(ls));
    const Zustand1 z = erfasse(d, e, ls);
    // The title is already written at this point, so the section stays in the overview with a note
    // and does not vanish silently.
    if (!z.vorhanden) {
        w.zeile("Für diese Lastsituation liegen keine Ergebnisse vor.", ziel(ls));
        return;
    }
    w.leer();
    schreibeReaktionen(w, d, ls, z, nullptr);
    const int c = spalte(e.syst, ls);
    // The equilibrium list is indexed by result column. Influence lines and action combinations
    // are left out, and a column past its end, as with an empty list, drops the two lines.
    if (!einwirkungskombination(ls) && ls.art != Lastsituation::Art::EL && c >= 0 &&
        c < static_cast<int>(gg.size())) {
        const Gleichgewicht& g = gg[static_cast<std::size_t>(c)];
        w.zeile("  Lasten:        " + summentext(g.lasten, g.kraftskala, g.momentskala, true), ziel(ls));
        w.zeile("  Gleichgewicht: " + summentext(g.summe(), g.kraftskala, g.momentskala, true) +
                    " (Lasten + Auflager + Bettung)",
                ziel(ls));
    }
    w.leer();
    schreibeStaebe(w, ls, z);
    w.leer();
    for (const auto& [t, zi] : verformungstexte(d, ls, z))
        w.zeile(t, zi);
}

// ---- action combinations: both orders side by side ------------------------------------

std::string faktortext(double wI, double wII, double null) {
    // A first-order value at residue level gives no meaningful ratio and would blow up the
    // quotient, so a dash is written. Otherwise 100 against 118 gives "1.18".
    if (std::abs(wI) <= std::max(null, 0.0) || std::abs(wI) == 0.0) return "–";
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", wII / wI);
    return b;
}

void schreibeStaebeEK(Schreiber& w, Lastsituation ls, const Zustand1& z1, const Zustand1& z2) {
    const Lastsituation lsII = Lastsituation::ekII(ls.nr);
    w.zeile("Schnittgrößen und Durchbiegung je Stab: Größt- und Kleinstwert mit Stelle x [m]", ziel(lsII));
    // the group of each order over its two columns
    w.zeile(reihe({{"", -23}, {"Th. I. Ord.", 19}, {"Th. II. Ord.", 21}}), ziel(lsII));
    w.zeile(reihe({{"  Stab", -8},
                   {"Größe", -10},
                   {"", -5},
                   {"Wert", 10},
                   {"x", 9},
                   {"Wert", 12},
                   {"x", 9},
                   {"II/I", 8}}),
            ziel(lsII));
    for (std::size_t nr = 1; nr < z1.staebe.size(); ++nr) {
        const Stabwerte& s1 = z1.staebe[nr];
        // Null when the second order has no values for this bar, as after divergence, where the
        // list of bars is empty. The first order is then shown alone, with dashes beside it.
        const Stabwerte* s2 = nr < z2.staebe.size() && z2.staebe[nr].vorhanden ? &z2.staebe[nr] : nullptr;
        const int n = static_cast<int>(nr);
        if (!s1.vorhanden) {
            w.zeile("  " + std::to_string(n) + "       keine Werte", ziel(ls, n));
            continue;
        }
        bool erste = true;
        for (const Groesse& g : kGroessen) {
            const Extremwerte& x1 = s1.*g.feld;
            const double null1 = nullFuer(z1, g) * g.faktor, null2 = nullFuer(z2, g) * g.faktor;
            const std::string kopf = erste ? "  " + std::to_string(n) : "";
            erste = false;
            const bool konst1 =
                ingenieurzahl(x1.max.wert * g.faktor, null1) == ingenieurzahl(x1.min.wert * g.faktor, null1);
            // A missing second order counts as constant, which leaves the choice of layout to the
            // first order.
            const bool konst2 = !s2 || ingenieurzahl((s2->*g.feld).max.wert * g.faktor, null2) ==
                                           ingenieurzahl((s2->*g.feld).min.wert * g.faktor, null2);
            // One line is enough just when both orders are constant. If one varies, both extremes
            // are written for both orders, so that the rows stay comparable.
            const bool konstant = konst1 && konst2;
            for (const bool oben : {true, false}) {
                if (konstant && !oben) break;
                // Maximum is set against maximum and minimum against minimum. The two may lie at
                // different x, so the ratio compares extremes and not values at one point.
                const Extremstelle& e1 = oben ? x1.max : x1.min;
                std::string w2 = "–", xs2, f = "–";
                double zx = e1.x;
                Lastsituation zls = ls;
                if (s2) {
                    const Extremstelle& e2 = oben ? (s2->*g.feld).max : (s2->*g.feld).min;
                    w2 = ingenieurzahl(e2.wert * g.faktor, null2);
                    xs2 = konstant ? "konst." : stelle(e2.x);
                    // The values go in unscaled, so the threshold has to be brought back to the
                    // stored unit by dividing by the factor. The larger of the two thresholds
                    // applies.
                    f = faktortext(e1.wert, e2.wert, std::max(null1, null2) / g.faktor);
                    // When the second order exists, the line points at its extreme and its place;
                    // otherwise at the first order.
                    zx = e2.x;
                    zls = lsII;
                }
                w.zeile(reihe({{oben ? kopf : "", -8},
                               {oben ? g.name : "", -10},
                               {konstant ? ""
                                : oben   ? "max"
                                         : "min",
                                -5},
                               {ingenieurzahl(e1.wert * g.faktor, null1), 10},
                               {konstant ? "konst." : stelle(e1.x), 9},
                               {w2, 12},
                               {xs2, 9},
                               {f, 8}}),
                        ziel(zls, n, konstant ? s1.laenge / 2.0 : zx, 0, g.zg));
            }
        }
    }
}

void schreibeEK(Schreiber& w, const Datensatz& d, const Ergebnis& e, int nr,
                const std::vector<Gleichgewicht>& gg) {
    const Lastsituation ls = Lastsituation::ek(nr), lsII = Lastsituation::ekII(nr);
    w.titel(ueberschrift(d, ls), ziel(lsII));
    // The buckling results are stored from 0, the combinations are numbered from 1. The reference
    // is used below even when the second order brought no values, because it also tells how the
    // iteration ended.
    const Knickergebnis& k = e.syst.knickergebnis(nr - 1);
    const Zustand1 z1 = erfasse(d, e, ls), z2 = erfasse(d, e, lsII);

    // how the second-order iteration ended, λ*, λcr and the amplification
    std::string it;
    switch (k.status) {
    case IterationsStatus::Konvergiert:
        it = "konvergiert";
        break;
    case IterationsStatus::NichtKonvergiert:
        it = "nicht konvergiert – Ergebnisse kritisch prüfen";
        break;
    case IterationsStatus::Divergiert:
        it = "divergiert – keine Ergebnisse nach Theorie II. Ordnung";
        break;
    }
    // The count of iterations is added unless the iteration diverged; the ending follows the
    // number, "1 Iteration" but "4 Iterationen".
    if (!k.divergiert()) it += " (" + std::to_string(k.nite) + " Iteration" + (k.nite == 1 ? "" : "en") + ")";
    w.zeile("Iteration nach Theorie II. Ordnung: " + it, ziel(lsII));
    if (k.oberhalbKnicklast)
        w.zeile("Der Zustand liegt oberhalb der Knicklast: die Ergebnisse nach Theorie II. Ordnung sind "
                "ungültig.",
                ziel(lsII));
    if (!k.divergiert()) {
        const auto faktor = [](double v) {
            char b[32];
            std::snprintf(b, sizeof b, "%.3f", v);
            return std::string(b);
        };
        w.zeile("Knicklastfaktor λ* (Determinantenverfahren): " +
                    (k.knickfaktorGefunden() ? faktor(k.knickfaktor()) : std::string("keiner bis 99")),
                ziel(lsII));
        w.zeile("kritischer Lastfaktor λcr (exakt): " +
                    (k.lambdaExakt > 0.0 ? faktor(k.lambdaExakt) : std::string("keiner bis 99")),
                ziel(lsII));
        // The formula holds above 1 alone: at λcr = 1 the denominator is zero, below it the factor
        // turns negative. For λcr = 5 the result is 1 / (1 - 0.2) = 1.250.
        if (k.lambdaExakt > 1.0)
            w.zeile("Vergrößerungsfaktor 1 / (1 − 1/λcr) = " + faktor(1.0 / (1.0 - 1.0 / k.lambdaExakt)),
                    ziel(lsII));
        // the largest moment of both orders and their ratio
        double mI = 0.0, mII = 0.0;
        // The unused slot 0 is skipped like a bar without values, since its vorhanden is false.
        for (const Stabwerte& s : z1.staebe)
            if (s.vorhanden) mI = std::max({mI, std::abs(s.my.max.wert), std::abs(s.my.min.wert)});
        for (const Stabwerte& s : z2.staebe)
            if (s.vorhanden) mII = std::max({mII, std::abs(s.my.max.wert), std::abs(s.my.min.wert)});
        // The ratio needs a first-order moment above zero. The two maxima may come from different
        // bars, so it is not the factor of one particular place.
        if (z2.vorhanden && mI > 0.0)
            w.zeile("größtes |My|: Th. I. Ord. " + ingenieurzahl(mI) + " kNm, Th. II. Ord. " +
                        ingenieurzahl(mII) + " kNm (Faktor " + faktortext(mI, mII, 0.0) + ")",
                    ziel(lsII));
        const std::string hinweis = k.knickhinweis();
        if (!hinweis.empty()) w.zeile(hinweis, ziel(lsII));
    }
    w.leer();
    // Tested after the lines on the iteration, so these are written even when the tables cannot
    // follow.
    if (!z1.vorhanden) {
        w.zeile("Für diese Einwirkungskombination liegen keine Ergebnisse vor.", ziel(ls));
        return;
    }
    schreibeReaktionen(w, d, ls, z1, &z2);
    double skala1 = 0.0, skala2 = 0.0;
    Kraftsumme lasten;
    // The loads are taken from this first call and printed once, as they depend on the load cases
    // and factors and not on the order. The moment scale is passed as 0.0 because the moment is
    // not printed.
    const Kraftsumme g1 = gleichgewichtEK(d, e, gg, ls, skala1, &lasten);
    w.zeile("  Lasten:                     " + summentext(lasten, skala1, 0.0, false), ziel(ls));
    w.zeile("  Gleichgewicht Th. I. Ord.:  " + summentext(g1, skala1, 0.0, false) +
                " (Lasten + Auflager + Bettung)",
            ziel(ls));
    if (z2.vorhanden) {
        const Kraftsumme g2 = gleichgewichtEK(d, e, gg, lsII, skala2);
        w.zeile("  Gleichgewicht Th. II. Ord.: " + summentext(g2, skala2, 0.0, false), ziel(lsII));
    }
    w.leer();
    schreibeStaebeEK(w, ls, z1, z2);
    w.leer();
    for (const auto& [t, zi] : verformungstexte(d, ls, z1))
        w.zeile("Th. I. Ord.:  " + t, zi);
    if (z2.vorhanden) {
        // The note on imperfections appears when the data set has some; without them it would have
        // nothing to refer to.
        const bool imperfekt = d.syst.anzImperfektionen > 0;
        for (const auto& [t, zi] : verformungstexte(d, lsII, z2))
            w.zeile("Th. II. Ord.: " + t, zi);
        if (imperfekt)
            w.zeile("(Verformungen nach Th. II. Ord. ohne Verformungsanteil aus Imperfektionen)", ziel(lsII));
    }
}

// ---- envelopes and the load train ---------------------------------------------------

// "40.0 kNm bei x = 2.000 aus LK 2 (N = 0.0 kN, Vz = 10.0 kN)"
std::string grenzwerttext(const Grenzwert& w, double x, Zg q, double faktor, const char* einheit,
                          double null) {
    std::string t = ingenieurzahl(w.wert * faktor, null * faktor) + " " + einheit + " bei x = " + stelle(x) +
                    " aus " + w.massgebend.kurzname() + " (";
    if (q != Zg::N) t += "N = " + ingenieurzahl(w.n, null) + " kN, ";
    if (q != Zg::Vz) t += "Vz = " + ingenieurzahl(w.vz, null) + " kN";
    // This comma is for N and w, where Vz and My both follow. With q = Vz the comma after N
    // already separates it from My, and with q = My the text ends after Vz.
    if (q != Zg::Vz && q != Zg::My) t += ", ";
    if (q != Zg::My) t += "My = " + ingenieurzahl(w.my, null) + " kNm";
    return t + ")";
}

void schreibeGrenzlinien(Schreiber& w, const Datensatz& d, const Ergebnis& e, Lastsituation g) {
    // Runs the whole evaluation over the combinations; what follows just formats it.
    const Grenzlinien gl = berechneGrenzlinien(d, e, g);
    // a line of the envelope as such shows the envelope of My over the system
    const Uebersichtsziel zielG = ziel(g, 0, -1.0, 0, Zg::My);
    w.titel(ueberschrift(d, g), zielG);
    if (gl.leer()) {
        w.zeile("Keine Kombination mit gültigen Ergebnissen.", zielG);
        return;
    }
    std::string ueber = "über";
    for (const Lastsituation& ls : gl.situationen)
        ueber += " " + ls.kurzname();
    w.zeile(ueber, zielG);
    // Combinations left out are named, so that the reader does not take the envelope for one over
    // all of them.
    if (!gl.ausgelassen.empty()) {
        std::string t = "nicht berücksichtigt (keine gültigen Ergebnisse nach Th. II. Ord.):";
        for (const Lastsituation& ls : gl.ausgelassen)
            t += " " + ls.kurzname();
        w.zeile(t, zielG);
    }
    w.zeile("Größt- und Kleinstwerte je Stab (genaue Lösung) mit der maßgebenden Kombination und den", zielG);
    w.zeile("mitwirkenden Schnittgrößen dieser Kombination an derselben Stelle", zielG);
    w.leer();
    // One threshold for N and Vz together, taken over all bars. The tiny 1e-300 keeps it above
    // zero when every value is zero.
    const double kraftNull =
        kNull * std::max({groessterGrenzwert(gl, Zg::N), groessterGrenzwert(gl, Zg::Vz), 1e-300});
    const double momentNull = kNull * std::max(groessterGrenzwert(gl, Zg::My), 1e-300);
    const double wegNull = kNull * std::max(groessterGrenzwert(gl, Zg::W), 1e-300);
    // The names are padded to two characters so that the equals signs stand below each other. The
    // factor is applied to the threshold together with the value.
    const struct {
        const char* name;
        Zg q;
        double faktor;
        const char* einheit;
        double null;
    } groessen[] = {{"N ", Zg::N, 1.0, "kN", kraftNull},
                    {"Vz", Zg::Vz, 1.0, "kN", kraftNull},
                    {"My", Zg::My, 1.0, "kNm", momentNull},
                    {"w ", Zg::W, 1000.0, "mm", wegNull}};
    for (std::size_t nr = 1; nr < gl.staebe.size(); ++nr) {
        const Grenzlinienstab& st = gl.staebe[nr];
        const int n = static_cast<int>(nr);
        if (!st.vorhanden) {
            w.zeile("  Stab " + std::to_string(n) + ": keine Werte", ziel(g, n, -1.0, 0, Zg::My));
            continue;
        }
        w.zeile("  Stab " + std::to_string(n), ziel(g, n, -1.0, 0, Zg::My));
        for (const auto& q : groessen) {
            // Holds the maximum and the minimum with their positions and governing combinations.
            const Grenzextrem& x = st.extremwert(q.q);
            // w only with its own value: the internal forces act with it as written above
            if (q.q == Zg::W) {
                w.zeile("    max " + std::string(q.name) + " = " +
                            ingenieurzahl(x.max.wert * q.faktor, q.null * q.faktor) +
                            " mm bei x = " + stelle(x.xMax) + " aus " + x.max.massgebend.kurzname(),
                        ziel(x.max.massgebend, n, x.xMax, 0, q.q));
                w.zeile("    min " + std::string(q.name) + " = " +
                            ingenieurzahl(x.min.wert * q.faktor, q.null * q.faktor) +
                            " mm bei x = " + stelle(x.xMin) + " aus " + x.min.massgebend.kurzname(),
                        ziel(x.min.massgebend, n, x.xMin, 0, q.q));
                continue;
            }
            // The target is the governing combination at the place of the extreme, not the
            // envelope g, so the line leads to the state that produced the value.
            w.zeile("    max " + std::string(q.name) + " = " +
                        grenzwerttext(x.max, x.xMax, q.q, q.faktor, q.einheit, q.null),
                    ziel(x.max.massgebend, n, x.xMax, 0, q.q));
            w.zeile("    min " + std::string(q.name) + " = " +
                        grenzwerttext(x.min, x.xMin, q.q, q.faktor, q.einheit, q.null),
                    ziel(x.min.massgebend, n, x.xMin, 0, q.q));
        }
    }
    if (!gl.reaktionen.empty()) {
        w.leer();
        w.zeile("Auflagerreaktionen (Knotenachsen): Größt- und Kleinstwert mit maßgebender Kombination",
                zielG);
        // Maximum and minimum may come from different combinations, so the line points at the node
        // within the envelope and not at one of them.
        for (const Grenzreaktion& r : gl.reaktionen)
            w.zeile("  Knoten " + std::to_string(r.knoten) + " " + reaktionsname(r.art) + ": max " +
                        ingenieurzahl(r.max, r.art == 3 ? momentNull : kraftNull) + " " + einheit(r.art) +
                        " aus " + r.massgebendMax.kurzname() + ", min " +
                        ingenieurzahl(r.min, r.art == 3 ? momentNull : kraftNull) + " " + einheit(r.art) +
                        " aus " + r.massgebendMin.kurzname(),
                    ziel(g, 0, -1.0, r.knoten));
    }
}

void schreibeLastzug(Schreiber& w, const Datensatz& d, const Ergebnis& e) {
    // Without a load train or without first-order results the section is left out entirely,
    // heading included.
    if (!d.lastzug || !e.ersteOrdnungGeloest) return;
    const Lastweg lw = baueLastweg(d, e, d.lastzug->weg);
    // A path without pieces ends here as well, before anything has been written.
    if (lw.stuecke.empty()) return;
    const auto a = werteLastzugAus(d, e);
    w.leer();
    w.leer();
    w.titel("Lastzug", {});
    w.zeile("Lastzug: " + d.lastzug->beschreibung());
    std::string weg = "Weg: Stab";
    for (int s : d.lastzug->weg)
        weg += " " + std::to_string(s);
    w.zeile(weg + " (Länge " + stelle(lw.laenge) + " m); Stellung s: Ort der ersten Last auf dem Weg [m]");
    w.zeile("Lasten abwärts (globale z-Richtung); Lasten neben dem Weg wirken nicht.");
    w.leer();
    if (a && !a->linien.empty()) w.zeile("Maßgebende Stellungen auf den Einflusslinien:");
    // The conditional produces a copy, which lives until the loop ends. Without an evaluation the
    // loop runs over an empty list.
    for (const Einflusslinienwirkung& l : a ? a->linien : std::vector<Einflusslinienwirkung>{}) {
        const Lastsituation ls = Lastsituation::el(l.el);
        const Einflusslinie& el = d.efli[static_cast<std::size_t>(l.el)];
        // The place of the '1' in the text selects the quantity: 0 to 2 are N, Vz and My at the
        // start of the bar, 3 to 5 the same at its end. "000010" gives p = 4, hence "Vz am Ende".
        // The test p < 6 below keeps the index inside the two arrays.
        const std::size_t p = el.kennung.find('1');
        static const char* const namen[] = {"N", "Vz", "My", "N", "Vz", "My"};
        static const char* const einheiten[] = {"kN", "kN", "kNm", "kN", "kN", "kNm"};
        const std::size_t i = p < 6 ? p : 0;
        const std::string groesse = std::string(namen[i]) + (p < 3 ? " am Anfang" : " am Ende") +
                                    " von Stab " + std::to_string(el.stab);
        // Each influence line has its own scale, taken from its two extremes, because the lines
        // differ in quantity and unit.
        const double null = kNull * std::max({std::abs(l.max.wert), std::abs(l.min.wert), 1e-300});
        w.zeile("  EL " + std::to_string(l.el) + " (" + groesse + "): max " +
                    ingenieurzahl(l.max.wert, null) + " " + einheiten[i] +
                    " bei s = " + stelle(l.max.position) + ", min " + ingenieurzahl(l.min.wert, null) + " " +
                    einheiten[i] + " bei s = " + stelle(l.min.position),
                ziel(ls));
    }
    // the envelopes the moving train leaves along the bars of its path
    const auto u = berechneZugumhuellende(d);
    if (!u) return;
    w.leer();
    w.zeile("Grenzwerte unter dem fahrenden Lastzug (" + std::to_string(u->anzStellungen) +
            " Stellungen, an den 13 Punkten der Stäbe des Weges, Theorie I. Ordnung, ohne andere Lasten):");
    for (const Zuggrenzstab& st : u->staebe) {
        // My and Vz of a bar share one scale here, the largest amount among both at the points of
        // that bar. The four lists must be as long as st.x.
        double groesst = 0.0;
        for (std::size_t p = 0; p < st.x.size(); ++p)
            groesst = std::max({groesst, std::abs(st.myMax[p].wert), std::abs(st.myMin[p].wert),
                                std::abs(st.vzMax[p].wert), std::abs(st.vzMin[p].wert)});
        const double null = kNull * std::max(groesst, 1e-300);
        // no load situation of the data set stands for them: the lines point at nothing
        const auto zeile = [&](const char* was, const std::vector<Zuggrenzwert>& v, bool groesstes,
                               const char* e) {
            // Finds the index of the extreme, which also selects the position in st.x. The
            // comparison is strict, so the first of several equal points is named. The list must
            // not be empty, since v[b] is read in any case.
            std::size_t b = 0;
            for (std::size_t p = 1; p < v.size(); ++p)
                if (groesstes ? v[p].wert > v[b].wert : v[p].wert < v[b].wert) b = p;
            w.zeile("    " + std::string(was) + " = " + ingenieurzahl(v[b].wert, null) + " " + e +
                    " bei x = " + stelle(st.x[b]) + ", Stellung s = " + stelle(v[b].stellung));
        };
        w.zeile("  Stab " + std::to_string(st.nr));
        zeile("max My", st.myMax, true, "kNm");
        zeile("min My", st.myMin, false, "kNm");
        zeile("max Vz", st.vzMax, true, "kN");
        zeile("min Vz", st.vzMin, false, "kN");
    }
}

// Envelopes are sorted out first, then action combinations. Either order of a combination leads to
// the same section with both orders, so asking for the second order alone also shows the first.
void schreibeLastsituation(Schreiber& w, const Datensatz& d, const Ergebnis& e, Lastsituation ls,
                           const std::vector<Gleichgewicht>& gg) {
    if (ls.istGrenzlinie())
        schreibeGrenzlinien(w, d, e, ls);
    else if (einwirkungskombination(ls))
        schreibeEK(w, d, e, ls.nr, gg);
    else
        schreibeEinfach(w, d, e, ls, gg);
}

std::vector<Gleichgewicht> gleichgewichte(const Datensatz& d, const Ergebnis& e) {
    // Equilibrium needs first-order results. The empty list makes schreibeEinfach leave out its
    // two lines on loads and equilibrium.
    if (!e.ersteOrdnungGeloest) return {};
    return berechneGleichgewicht(d, e);
}

} // namespace

Ergebnisuebersicht schreibeErgebnisuebersicht(const Datensatz& d, const Ergebnis& e, Lastsituation ls) {
    Ergebnisuebersicht u;
    Schreiber w(u);
    // Envelopes are no single result column, so a negative column is accepted when an envelope
    // exists for the situation. Otherwise the overview is returned without lines, which is how a
    // caller recognises that there is nothing to show.
    if (!e.vollstaendig || (spalte(e.syst, ls) < 0 && !hatGrenzlinie(e.syst, ls))) return u;
    schreibeLastsituation(w, d, e, ls, gleichgewichte(d, e));
    return u;
}

Ergebnisuebersicht schreibeErgebnisuebersicht(const Datensatz& d, const Ergebnis& e) {
    Ergebnisuebersicht u;
    Schreiber w(u);
    w.zeile("ERGEBNISÜBERSICHT " + d.syst.systemname);
    w.zeile("Einheiten kN, kNm, mm, mrad; Stellen x in m vom Stabanfang. Vorzeichen wie im Protokoll:");
    w.zeile("Auflagerreaktionen positiv in Richtung der Knotenachsen, My positiv mit Zug auf der Seite");
    w.zeile("der lokalen z-Achse, w positiv in Richtung der lokalen z-Achse. Größt- und Kleinstwerte");
    w.zeile("aus der genauen Lösung der Stabdifferentialgleichung, nicht nur an den 13 Punkten.");
    // The header lines are already in the overview, so an incomplete calculation yields them and
    // this note, unlike the overload for one situation, which returns no lines.
    if (!e.vollstaendig) {
        w.leer();
        w.zeile("Die Berechnung wurde nicht vollständig ausgeführt: keine Übersicht.");
        return u;
    }
    // Computed once and passed to every situation. The combinations need it too, as they build
    // their loads from those of the load cases.
    const std::vector<Gleichgewicht> gg = gleichgewichte(d, e);
    // in the order of the load-situation box; an action combination once, with
    // both orders
    for (const Lastsituation& ls : alleLastsituationen(e.syst)) {
        // Skipped because schreibeEK writes the second order along with the first; without this
        // test the section would appear twice.
        if (ls.istZweiteOrdnung()) continue;
        w.leer();
        w.leer();
        schreibeLastsituation(w, d, e, ls, gg);
    }
    // after every situation the envelopes over the combinations, then the train
    for (const Lastsituation& g : grenzliniensituationen(e.syst)) {
        w.leer();
        w.leer();
        schreibeGrenzlinien(w, d, e, g);
    }
    schreibeLastzug(w, d, e);
    return u;
}

} // namespace fravo
