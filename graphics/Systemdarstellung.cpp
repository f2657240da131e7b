// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Systemdarstellung.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/Grundlagen.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// Turns a structural data set into drawing primitives and hit objects of a Szene, in data
// coordinates. Two entry points share the helpers: zeichneSystem adds the system to a scene the
// caller already has, while zeichneSystemdarstellung builds a scene of its own with title,
// detailed labels and an optional highlighted bar. Node, bar and support tables are read from
// index 1, with the counts clamped to the table sizes. Later primitives cover earlier ones, so the
// order of the drawing blocks decides what stays visible.
const char* kSystemtitel = "Systemdarstellung (";

// Start and end of a bar, read from the node table; false when a node number is
// out of range (a checked data set has none).
bool stabenden(const Datensatz& d, const Stabdaten& st, double& xa, double& za, double& xe, double& ze) {
    // The table size less one is the highest usable index, because entry 0 is not a node. An empty
    // table gives −1, so the test below then rejects any bar. On false the four outputs stay
    // unset, and callers must skip the bar.
    const int n = std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
    if (st.ak < 1 || st.ak > n || st.ek < 1 || st.ek > n) return false;
    const Knoten& a = d.k[static_cast<std::size_t>(st.ak)];
    const Knoten& e = d.k[static_cast<std::size_t>(st.ek)];
    xa = a.x;
    za = a.z;
    xe = e.x;
    ze = e.z;
    return true;
}

// Takes the smaller of announced count and table content: 12 announced bars with a table of 11
// entries give 10. An empty table gives −1, and loops that start at 1 then do nothing.
int anzStaebe(const Datensatz& d) {
    return std::min<int>(d.syst.anzStaebe, static_cast<int>(d.s.size()) - 1);
}
int anzKnoten(const Datensatz& d) {
    return std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
}

// The dashed line that marks the bar's positive fibre: from 15 % to 85 % of the
// bar, one offset unit to its local +z side.
Linie faserlinie(double xa, double za, double xe, double ze, double d, const std::string& farbe,
                 double deckkraft) {
    const double L = std::hypot(xe - xa, ze - za);
    // The local z axis points along (sin β, cos β) with β the inclination.
    const double cb = (xe - xa) / L, sb = -(ze - za) / L;
    // Goes t·L along the bar direction (cb, −sb) and then d along the local z axis (sb, cb). A bar
    // from (0, 0) to (10, 0) with d = 0.1 gets its dashed line from (1.5, 0.1) to (8.5, 0.1).
    const auto punkt = [&](double t, double& x, double& z) {
        x = xa + t * L * cb + d * sb;
        z = za - t * L * sb + d * cb;
    };
    double x1, z1, x2, z2;
    punkt(0.15, x1, z1);
    punkt(0.85, x2, z2);
    return strecke(x1, z1, x2, z2, farbe, 1.0, Linienstil::gestrichelt, deckkraft);
}

// In each direction a negative value is rigid, a positive one a spring stiffness and zero free.
// vorhanden tells a node whose support entries are all zero from a node without any entry.
struct Lagerung {
    bool vorhanden = false;
    std::array<double, 3> wert{0.0, 0.0, 0.0}; // u, w, φ
};

// One entry per node (index 0 unused): the later of two conditions of the same
// kind counts.
std::vector<Lagerung> lagerungen(const Datensatz& d) {
    const int nk = anzKnoten(d);
    // Holds at least one element, so that a node count of −1 still gives a valid vector. Its size
    // follows anzKnoten, which lets callers index it with the same loop bound.
    std::vector<Lagerung> t(static_cast<std::size_t>(std::max(nk, 0) + 1));
    const int nr = std::min<int>(d.syst.anzRandbed, static_cast<int>(d.rb.size()) - 1);
    for (int i = 1; i <= nr; ++i) {
        const Auflager& a = d.rb[static_cast<std::size_t>(i)];
        // Entries with an unknown node or kind are dropped, which keeps both index operations
        // below in range. An entry with knNr 5, art 2 and stiffness −1 sets t[5].wert[1] to −1, a
        // rigid w.
        if (a.knNr < 1 || a.knNr > nk || a.art < 1 || a.art > 3) continue;
        Lagerung& l = t[static_cast<std::size_t>(a.knNr)];
        l.vorhanden = true;
        l.wert[static_cast<std::size_t>(a.art - 1)] = a.federsteifigkeit;
    }
    return t;
}

// ---- textbook symbols of supports and hinges --------------------------------

struct V2 {
    double x, z;
};
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.z + b.z};
}
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.z - b.z};
}
V2 operator*(double f, V2 a) {
    return {f * a.x, f * a.z};
}

constexpr const char* kSymbolfarbe = "green";

void zug(Szene& s, std::initializer_list<V2> p, double breite = 1.5) {
    Linie l;
    for (const V2& q : p) {
        l.x.push_back(q.x);
        l.z.push_back(q.z);
    }
    l.farbe = kSymbolfarbe;
    l.breite = breite;
    l.deckkraft = 0.9;
    s.linie(std::move(l));
}

// A ground line across the direction d at c, hatched on its far side.
void boden(Szene& s, V2 c, V2 d, double g, double halbeLaenge, double breite = 1.5) {
    // n is d turned by 90 degrees. d has to be a unit vector, since the lengths along d and n are
    // given in drawing units.
    const V2 n{-d.z, d.x};
    zug(s, {c - halbeLaenge * n, c + halbeLaenge * n}, breite);
    const int striche = 5;
    for (int i = 0; i < striche; ++i) {
        // Midpoints of five equal sections: with halbeLaenge 1 the strokes start at −0.8, −0.4, 0,
        // 0.4 and 0.8. Each then runs equally far along d and against n, which slants it by 45
        // degrees.
        const double t = -halbeLaenge + (i + 0.5) * 2.0 * halbeLaenge / striche;
        const V2 a = c + t * n;
        zug(s, {a, a + 0.3 * g * d - 0.3 * g * n}, 0.8);
    }
}

// A triangle with its apex at p, its base g further along d.
void dreieck(Szene& s, V2 p, V2 d, double g) {
    const V2 n{-d.z, d.x};
    const V2 b = p + g * d;
    // The apex is repeated as the last point because a Linie is an open polyline and would leave
    // one side out.
    zug(s, {p, b + 0.6 * g * n, b - 0.6 * g * n, p});
}

// A spring from p along d, grounded at its end.
void feder(Szene& s, V2 p, V2 d, double g) {
    const V2 n{-d.z, d.x};
    const double L = 1.4 * g;
    Linie l;
    const auto nimm = [&](V2 q) {
        l.x.push_back(q.x);
        l.z.push_back(q.z);
    };
    nimm(p);
    nimm(p + 0.2 * L * d);
    // Six corners between 20 % and 80 % of the length, alternately 0.3 g to either side of the
    // axis. The straight pieces before and after them keep the zigzag clear of the node and of the
    // ground line.
    for (int i = 1; i <= 6; ++i)
        nimm(p + (0.2 + 0.6 * i / 7.0) * L * d + ((i % 2) ? 0.3 : -0.3) * g * n);
    nimm(p + 0.8 * L * d);
    nimm(p + L * d);
    l.farbe = kSymbolfarbe;
    l.breite = 1.5;
    l.deckkraft = 0.9;
    s.linie(std::move(l));
    boden(s, p + L * d, d, g, 0.5 * g);
}

// A rotational spring: a spiral around p, grounded at its outer end.
void drehfeder(Szene& s, V2 p, V2 d, double g) {
    Linie l;
    const double pi = std::numbers::pi;
    // Starting one and a half turns back makes the last angle equal to the direction of d. The
    // spiral, whose radius grows from 0.25 g to 0.75 g, therefore ends at p + 0.75 g·d, and the
    // straight piece and the ground continue from there along d.
    const double start = std::atan2(d.z, d.x) - 3.0 * pi;
    for (int i = 0; i <= 36; ++i) {
        const double t = i / 36.0;
        const double r = (0.25 + 0.5 * t) * g, th = start + 3.0 * pi * t;
        l.x.push_back(p.x + r * std::cos(th));
        l.z.push_back(p.z + r * std::sin(th));
    }
    const V2 ende{l.x.back(), l.z.back()};
    l.farbe = kSymbolfarbe;
    l.breite = 1.5;
    l.deckkraft = 0.9;
    s.linie(std::move(l));
    zug(s, {ende, ende + 0.4 * g * d});
    boden(s, ende + 0.4 * g * d, d, g, 0.4 * g);
}

// The support symbols of every node, turned with the node's inclination: the
// node's x axis is (cos φ, −sin φ), its z axis (sin φ, cos φ).
void zeichneAuflagersymbole(Szene& s, const Datensatz& d, const Abmessungen& a) {
    const double g = symbolgroesse(a);
    const std::vector<Lagerung> lager = lagerungen(d);
    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Lagerung& l = lager[static_cast<std::size_t>(i)];
        if (!l.vorhanden) continue;
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        const double phi = k.phi * std::numbers::pi / 180.0;
        // ex and ez are the node's own axes. With phi = 0 they are (1, 0) and (0, 1), so the
        // symbols stand upright.
        const V2 p{k.x, k.z}, ex{std::cos(phi), -std::sin(phi)}, ez{std::sin(phi), std::cos(phi)};
        const auto starr = [&](int q) { return l.wert[static_cast<std::size_t>(q)] < 0.0; };
        const auto federnd = [&](int q) { return l.wert[static_cast<std::size_t>(q)] > 0.0; };
        const V2 links = -1.0 * ex;
        // Two rigid displacements share one symbol, fixed or pinned. Only when at least one of
        // them is not rigid does the other branch draw a roller for the remaining one, and a rigid
        // rotation then adds its own short ground line.
        if (starr(0) && starr(1)) {
            if (starr(2)) {
                boden(s, p, ez, g, 0.9 * g, 2.5); // fixed support
            } else {
                dreieck(s, p, ez, g); // pin
                boden(s, p + g * ez, ez, g, 0.9 * g);
            }
        } else {
            // a roller: the triangle stands on a line, the ground a little further
            const auto rolle = [&](V2 richtung) {
                dreieck(s, p, richtung, g);
                boden(s, p + 1.3 * g * richtung, richtung, g, 0.8 * g);
            };
            if (starr(1)) rolle(ez);
            if (starr(0)) rolle(links);
            if (starr(2)) boden(s, p, ez, g, 0.6 * g, 2.5);
        }
        // Springs are drawn in addition to the rigid symbols, so a node with rigid w and a spring
        // in u shows a roller and a spring. The u spring goes to the negative x side, away from
        // the symbols along ez.
        if (federnd(0)) feder(s, p, links, g);
        if (federnd(1)) feder(s, p, ez, g);
        if (federnd(2)) drehfeder(s, p, ez, g);
    }
}

// Elastic bedding of a bar: a comb under it, on its local +z side — a line
// parallel to the bar with short strokes to it, as the springs of the ground.
void zeichneBettungssymbole(Szene& s, const Datensatz& d, const Abmessungen& a) {
    const double h = 0.5 * symbolgroesse(a);
    for (int i = 1; i <= anzStaebe(d); ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        if (st.bettX == 0.0 && st.bettZ == 0.0 && st.bettPhi == 0.0) continue;
        double xa, za, xe, ze;
        if (!stabenden(d, st, xa, za, xe, ze)) continue;
        const double L = std::hypot(xe - xa, ze - za);
        // Written as a negation so that a NaN length is skipped too; the division below needs a
        // positive L.
        if (!(L > 0.0)) continue;
        // the local z axis (sin β, cos β) with β the inclination
        const double cb = (xe - xa) / L, sb = -(ze - za) / L;
        const V2 a0{xa, za}, e{cb, -sb}, n{sb, cb};
        zug(s, {a0 + h * n, a0 + L * e + h * n}, 1.0);
        // Aims at one stroke per 0.6 h, with at least 4 and at most 40 sections. L = 6 and h = 0.5
        // give 6 / 0.3 = 20 sections and thus 21 strokes, since both ends get one.
        const int striche = std::max(4, static_cast<int>(std::lround(L / (0.6 * h))));
        for (int k = 0; k <= std::min(striche, 40); ++k) {
            const V2 p = a0 + (L * k / std::min(striche, 40)) * e;
            // The stroke stops 0.25 h short of the bar axis, so the comb does not touch the bar.
            zug(s, {p + 0.25 * h * n, p + h * n}, 0.8);
        }
    }
}

// A released member-end moment is a hinge: a small open circle at the bar end.
void zeichneGelenksymbole(Szene& s, const Datensatz& d, const Abmessungen& a) {
    const double r = 0.3 * symbolgroesse(a);
    for (int i = 1; i <= anzStaebe(d); ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        double xa, za, xe, ze;
        // Characters 2 and 5 of the six-character string are the moment releases at the start and
        // the end. The length test has to come before they are indexed.
        if (!stabenden(d, st, xa, za, xe, ze) || st.stabendgelenke.size() != 6) continue;
        const double L = std::hypot(xe - xa, ze - za);
        if (!(L > 0.0)) continue;
        // Moves the circle inwards by r, but by no more than a quarter of the bar, so that the two
        // circles of a short bar stay apart. With r = 0.15 a 3 m bar gives t = 0.05, a 0.4 m bar
        // the limit 0.25.
        const double t = std::min(r / L, 0.25);
        if (st.stabendgelenke[2] == '1')
            s.marker({xa + t * (xe - xa), za + t * (ze - za), Markerart::kreis, "black", 1.5, 1.0});
        if (st.stabendgelenke[5] == '1')
            s.marker({xe - t * (xe - xa), ze - t * (ze - za), Markerart::kreis, "black", 1.5, 1.0});
    }
}

} // namespace

Stabstil stabstil(const Stabdaten& s) {
    // The limit treats tiny stiffnesses as zero. EA is tested first, so a bar lacking both
    // stiffnesses is dashed.
    if (std::abs(s.ea) < 1e-5) return {"green", Linienstil::gestrichelt};
    if (std::abs(s.ei) < 1e-5) return {"green", Linienstil::durchgezogen};
    return {"black", Linienstil::durchgezogen};
}

void zeichneSystem(Szene& s, const Datensatz& d, const Abmessungen& a, bool bPosFaser, bool bKnoten) {
    const double du = 0.01 * a.diagonale();
    for (int i = 1; i <= anzStaebe(d); ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        double xa, za, xe, ze;
        if (!stabenden(d, st, xa, za, xe, ze)) continue;
        const Stabstil stil = stabstil(st);
        s.linie(strecke(xa, za, xe, ze, stil.farbe, 2.0, stil.stil, 0.8));
        if (bPosFaser) s.linie(faserlinie(xa, za, xe, ze, du, stil.farbe, 0.8));
        // The hit object carries the table index i and the length from the node coordinates, so a
        // position found on the bar is measured in metres from its start node. Skipped bars leave
        // no hit object.
        s.stabtreffer(i, xa, za, xe, ze, std::hypot(xe - xa, ze - za));
    }
    zeichneAuflagersymbole(s, d, a);
    // Without bKnoten the hinge circles and the node hit objects are missing as well as labels and
    // markers; supports are drawn in both cases.
    if (!bKnoten) return;
    zeichneGelenksymbole(s, d, a);
    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        std::string text = "[";
        text += std::to_string(k.nr);
        text += ']';
        s.beschriftung(mitRang({k.x, k.z + du, text, "white", 0.8, 1.0, false}, Rang::knoten));
    }
    // A second pass over the nodes puts the markers on top of every label box from the first.
    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        s.marker({k.x, k.z, Markerart::plus, "black", 2.0, 1.0});
        s.knotentreffer(i, k.x, k.z);
    }
}

std::string auflagertext(double u, double w, double phi) {
    // The pieces carry their own separators, and letzter closes the bracket. (−1, 0, −1) becomes
    // "RBED (X ,  - ,X )".
    const auto teil = [](double v, bool letzter) -> std::string {
        if (v < 0.0) return letzter ? "X )" : "X , "; // every negative value is a rigid support
        if (v > 0.0) return zahltext(v, " %4.1F") + (letzter ? ")" : ", ");
        return letzter ? " - )" : " - ,";
    };
    return "RBED (" + teil(u, false) + teil(w, false) + teil(phi, true);
}

Szene zeichneSystemdarstellung(const Datensatz& d, double grafikFormat, bool bMitInfo, int stabIndex,
                               std::string* info) {
    const Abmessungen a = berechneSystemabmessungen(d, grafikFormat);
    const double du = 0.005 * a.diagonale();
    Szene s = beginneZeichnung(a, kSystemtitel + d.syst.systemname + ")", "globale x-Achse [m]",
                               "globale z-Achse [m]");

    for (int i = 1; i <= anzStaebe(d); ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        double xa, za, xe, ze;
        if (!stabenden(d, st, xa, za, xe, ze)) continue;
        const Stabstil stil = stabstil(st);
        s.linie(strecke(xa, za, xe, ze, stil.farbe, 3.0, stil.stil, 0.5));
        s.linie(faserlinie(xa, za, xe, ze, du, stil.farbe, 0.5));
        s.stabtreffer(i, xa, za, xe, ze, std::hypot(xe - xa, ze - za));

        const std::string& seg = st.stabendgelenke;
        // Only a six-character string with at least one release goes on, which the substr calls
        // below rely on. "001000" gives one label, " SEG: 001", near the start of the bar.
        if (seg == "000000" || seg.size() != 6) continue;
        const auto gelenk = [&](double t, const std::string& drei) {
            // t is the fraction of the bar length from the start node, so 0.05 and 0.95 place the
            // crosses just inside the two ends.
            const double px = xa + t * (xe - xa), pz = za + t * (ze - za);
            s.marker({px, pz, Markerart::kreuz, "red", 2.0, 0.75});
            s.beschriftung(
                mitRang({px + du, pz + 3.0 * du, " SEG: " + drei, "red", 0.8, 1.0, true}, Rang::knoten));
        };
        if (seg.substr(0, 3) != "000") gelenk(0.05, seg.substr(0, 3));
        if (seg.substr(3, 3) != "000") gelenk(0.95, seg.substr(3, 3));
    }

    zeichneAuflagersymbole(s, d, a);
    zeichneBettungssymbole(s, d, a);
    zeichneGelenksymbole(s, d, a);

    // stabIndex counts from 0 and the table from 1. A stabIndex of −1 becomes 0 and fails the
    // range test, which means no selection; *info then keeps its former content.
    const int gewaehlt = stabIndex + 1;
    if (bMitInfo && gewaehlt >= 1 && gewaehlt <= anzStaebe(d)) {
        double xa, za, xe, ze;
        // The blue line is added after the bars and support symbols, so its half opacity tints
        // them instead of being hidden.
        if (stabenden(d, d.s[static_cast<std::size_t>(gewaehlt)], xa, za, xe, ze))
            s.linie(strecke(xa, za, xe, ze, "blue", 3.0, Linienstil::durchgezogen, 0.5));
        if (info) *info = stabinformation(d, gewaehlt);
    }

    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        const std::string text = std::to_string(k.nr) + " (" + zahltext(k.x, " %4.2F") + " /" +
                                 zahltext(k.z, " %4.2F") + " /" + zahltext(k.phi, " %4.2F") + "°)";
        s.beschriftung(mitRang({k.x + du, k.z - 2.0 * du, text, "yellow", 1.0, 1.0, true}, Rang::knoten));
    }
    // Points follow in a pass of their own, after the coordinate labels, so that no label box
    // covers them.
    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        s.marker({k.x, k.z, Markerart::punkt, "red", 1.0, 1.0});
    }

    const std::vector<Lagerung> lager = lagerungen(d);
    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Lagerung& l = lager[static_cast<std::size_t>(i)];
        if (!l.vorhanden) continue;
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        // beside the support symbol, not on it
        s.beschriftung(mitRang({k.x + 0.8 * symbolgroesse(a), k.z + 3.0 * du,
                                auflagertext(l.wert[0], l.wert[1], l.wert[2]), "green", 0.8, 2.0, true},
                               Rang::knoten));
    }
    // Must come after the red points: the green point lies exactly on the red one of a supported
    // node and replaces it on screen.
    for (int i = 1; i <= anzKnoten(d); ++i) {
        if (!lager[static_cast<std::size_t>(i)].vorhanden) continue;
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        s.marker({k.x, k.z, Markerart::punkt, "green", 1.0, 1.0});
    }
    return s;
}

std::string stabinformation(const Datensatz& d, int i) {
    // Checked against the table alone, not against anzStaebe. Index 0 and numbers past the end
    // give an empty string.
    if (i < 1 || i >= static_cast<int>(d.s.size())) return {};
    const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
    const auto f = [](double v) { return zahltext(v, " %4.2F"); };
    std::string t;
    t += " Stab " + std::to_string(i) + " :\n";
    t += " --------\n";
    t += " Anfangsknoten: [a] = [" + std::to_string(st.ak) + "] \n";
    t += " Endknoten: [e] = [" + std::to_string(st.ek) + "] \n";
    t += " Laenge: L = " + f(st.laenge()) + " [m] \n";
    t += " Stabneigung:  b = " + f(st.stabneigung()) + " [Grad] \n";
    t += " Dehnsteifigkeit: EA = " + f(st.ea) + " [kN] \n";
    t += " Biegesteifigkeit: EI = " + f(st.ei) + " [kNm^2] \n";
    t += " Stabendgelenke: SEG = " + st.stabendgelenke + "\n";
    t += " Bettung in x: kBx = " + f(st.bettX) + " [kN/m^2] \n";
    t += " Bettung in z: kBz = " + f(st.bettZ) + " [kN/m^2] \n";
    t += " Drehbettung: kBphi = " + f(st.bettPhi) + " [kN/rad] \n";
    return t;
}

} // namespace fravo
