// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing as data: the plain display list the renderers turn into pixels.
//
// Coordinates are data units (metres in the system drawings, node numbers in the
// matrix drawing). Colours are names ("black", "blue", "red", "green", "yellow",
// "white"); the empty name is the default fill colour of the plot style. Widths
// and margins are typographic points. Primitives are drawn in list order, later
// ones on top.

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fravo {

enum class Linienstil { durchgezogen, gestrichelt };

// An open polyline through the points (x[i], z[i]).
struct Linie {
    std::vector<double> x, z;
    std::string farbe = "black";
    double breite = 1.0;
    Linienstil stil = Linienstil::durchgezogen;
    double deckkraft = 1.0;
};

// punkt: one pixel; kreis: a small open circle (a member end hinge); extrem: a
// small filled dot on the extreme value of a diagram
enum class Markerart { plus, kreuz, punkt, kreis, extrem };

struct Marker {
    double x = 0.0, z = 0.0;
    Markerart art = Markerart::plus;
    std::string farbe = "black";
    double breite = 1.0;
    double deckkraft = 1.0;
};

// How much a label matters when the layout finds no free place for it: the less
// important one is left out first (extreme values, then the other values, then
// node numbers and support codes); a note is always shown.
enum class Rang { extrem = 0, wert = 1, knoten = 2, hinweis = 3 };

// Text in a box. The text starts at (x, z): left-aligned, its baseline on the point.
struct Beschriftung {
    double x = 0.0, z = 0.0;
    std::string text;
    std::string flaechenfarbe = "white";
    double deckkraft = 1.0; // of the box
    double rand = 1.0;      // inner margin of the box
    bool kursiv = false;
    double schriftgroesse = 0.0; // 0: the default text size of the style
    // Set by the label layout (Beschriftungslayout.h): where the text really
    // starts, moved off other labels and into the plot area, and its box
    // (left, top, right, bottom in data units). (x, z) stays the anchor.
    bool platziert = false;
    double px = 0.0, pz = 0.0;
    double box[4] = {0.0, 0.0, 0.0, 0.0};
    // The layout moved the label away from its place: a thin line ties it to (x, z).
    bool fuehrungslinie = false;
    Rang rang = Rang::wert;
};

// The label b with the rank r.
inline Beschriftung mitRang(Beschriftung b, Rang r) {
    b.rang = r;
    return b;
}

// Axis-parallel rectangle from (x, z) with the extents breite and hoehe.
struct Rechteck {
    double x = 0.0, z = 0.0, breite = 0.0, hoehe = 0.0;
    bool gefuellt = true;
    std::string flaechenfarbe; // empty: default fill colour of the style
    std::string randfarbe;     // empty: no edge
    double deckkraft = 1.0;
};

// A closed, filled polygon.
struct Flaeche {
    std::vector<double> x, z;
    std::string farbe;
    double deckkraft = 1.0;
};

using Primitiv = std::variant<Linie, Marker, Beschriftung, Rechteck, Flaeche>;

struct Ansicht {
    double minX = 0.0, minZ = 0.0, maxX = 1.0, maxZ = 1.0;
};

enum class Seitenverhaeltnis {
    frei,   // the view fills the plot area
    gleich, // a data unit in x is as long on the screen as one in z
    fest,   // a data unit in z is `verhaeltnis` times as long as one in x
};

struct Achsenteilung {
    double abstand = 0.0;      // major ticks; 0: automatic
    double nebenabstand = 0.0; // minor ticks; 0: none
    std::string format;        // printf format of the tick labels ("[%d]"); empty: automatic
    // Ticks are labelled only from von to bis (the node numbers of the matrix
    // drawing), and with a fixed spacing the renderer thins them to fit.
    double von = -1e300, bis = 1e300;
};

// What lies under a point of the drawing, for the values under the cursor: a bar
// with the position x along it (m from its start node), or a node.
struct Treffer {
    enum class Art { keiner, stab, knoten };
    Art art = Art::keiner;
    int nr = 0;
    double x = 0.0;
    double abstand = 0.0; // from the point, in drawing units
    explicit operator bool() const { return art != Art::keiner; }
};

// Hit information a drawing leaves beside its primitives (not drawn).
//   stab:    a polyline of the bar (its axis, or a diagram over it) in drawing
//            coordinates, with the bar abscissa s of every vertex
//   bereich: a single-bar diagram: every point whose drawing x lies between the
//            first and the last vertex is on the bar, whatever its height
//   knoten:  one point
struct Trefferobjekt {
    enum class Art { stab, bereich, knoten };
    Art art = Art::stab;
    int nr = 0;
    std::vector<double> x, z, s;
};

struct Szene {
    std::string titel;
    double titelabstand = 20.0; // points between the title and the plot area
    std::string xBeschriftung, zBeschriftung;
    std::optional<Ansicht> ansicht; // none: fit to the content
    bool zNachUnten = false;        // inverted vertical axis (z grows downwards)
    Seitenverhaeltnis seitenverhaeltnis = Seitenverhaeltnis::frei;
    double verhaeltnis = 1.0; // for Seitenverhaeltnis::fest
    bool gitter = true;
    Achsenteilung xTeilung, zTeilung;
    double teilstrichBreite = 0.0;  // 0: style default
    double teilstrichLaenge = 0.0;  // 0: style default
    double teilstrichSchrift = 0.0; // 0: style default
    std::vector<Primitiv> elemente;
    // A sentence at the top of the plot area when the drawing has nothing to show
    // for the selection ("Keine Stablasten in Lastfall 2."); empty otherwise.
    std::string hinweis;
    std::vector<Trefferobjekt> trefferobjekte;
    // The text of what lies under the cursor (bar, x and the drawn quantity
    // there); empty when the drawing has nothing to say about it. The drawing
    // copies what it needs into it, so it does not outlive its data.
    std::function<std::string(const Treffer&)> auskunft;

    void linie(Linie l) { elemente.emplace_back(std::move(l)); }
    void marker(Marker m) { elemente.emplace_back(std::move(m)); }
    void beschriftung(Beschriftung b) { elemente.emplace_back(std::move(b)); }
    void rechteck(Rechteck r) { elemente.emplace_back(std::move(r)); }
    void flaeche(Flaeche f) { elemente.emplace_back(std::move(f)); }

    // The primitives of one kind, in drawing order.
    template <class T> std::vector<T> alle() const {
        std::vector<T> r;
        for (const auto& e : elemente)
            if (const T* p = std::get_if<T>(&e)) r.push_back(*p);
        return r;
    }
    bool leer() const { return elemente.empty(); }

    // Hit objects: the axis of bar nr from its start (x1, z1) to its end (x2, z2)
    // of length L; a polyline over bar nr with the abscissa s of every vertex; a
    // single-bar diagram from drawing x x0 (bar start) to x1 (bar end); a node.
    void stabtreffer(int nr, double x1, double z1, double x2, double z2, double L) {
        trefferobjekte.push_back({Trefferobjekt::Art::stab, nr, {x1, x2}, {z1, z2}, {0.0, L}});
    }
    void linientreffer(int nr, const Linie& l, std::vector<double> s) {
        trefferobjekte.push_back({Trefferobjekt::Art::stab, nr, l.x, l.z, std::move(s)});
    }
    void bereichstreffer(int nr, double x0, double x1, double L) {
        trefferobjekte.push_back({Trefferobjekt::Art::bereich, nr, {x0, x1}, {0.0, 0.0}, {0.0, L}});
    }
    void knotentreffer(int nr, double x, double z) {
        trefferobjekte.push_back({Trefferobjekt::Art::knoten, nr, {x}, {z}, {}});
    }
};

// A straight line from (x1, z1) to (x2, z2).
Linie strecke(double x1, double z1, double x2, double z2, std::string farbe, double breite,
              Linienstil stil = Linienstil::durchgezogen, double deckkraft = 1.0);

} // namespace fravo
