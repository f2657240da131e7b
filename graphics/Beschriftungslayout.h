// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a drawing lands on a canvas of a given size, and the layout of its value
// labels there: every label box inside the plot area and none on another.
//
// The renderers and the batch tool use the same margins, so the layout made here
// for a canvas size is what is seen on it. Sizes are pixels at 80 dpi (a point is
// 80/72 pixels); text widths are estimated unless the caller measures them.

#include <functional>
#include <string>
#include <vector>

#include "graphics/Szene.h"

namespace fravo {

inline constexpr double kPixelJePunkt = 80.0 / 72.0;
inline constexpr double kSchriftPunkte = 10.0;        // default text size
inline constexpr double kTitelSchriftPunkte = 13.0;   // title
inline constexpr double kHinweisSchriftPunkte = 12.0; // the note of an empty drawing
inline constexpr double kHinweisRand = 8.0;           // its inner margin, pixels
// Its centre: the middle of the plot area across, an eighth of it down (the
// structure mostly lies lower, around the middle).
inline constexpr double kHinweisHoehe = 0.125;
// A label may move this many rows of its own height up or down to a free place.
inline constexpr int kNahReihen = 2;
// A label box farther than this from its anchor (pixels) is tied to it by a line.
inline constexpr double kNahAbstand = 12.0;
// A label keeps this far (pixels) off the points of the structure (markers)
// except those within kEigenePunkte of its anchor: the points it belongs to.
inline constexpr double kPunktRand = 3.0;
inline constexpr double kEigenePunkte = 30.0;
// Size of a marker symbol in points (an extreme-value dot is 0.7 of it), and the
// gap in pixels that every label keeps to every marker, its own ones included.
inline constexpr double kMarkerPunkte = 7.0;
inline constexpr double kMarkerLuecke = 1.0;

// Margins of the plot area inside the figure, in pixels.
struct Raender {
    double links = 64.0, oben = 40.0, rechts = 14.0, unten = 46.0;
};

// The plot area of a scene on a figure of breite × hoehe pixels and the view
// shown in it. At equal scaling the view is the scene's view widened to the
// shape of the plot area (centred), so the drawing fills the canvas.
struct Bildgeometrie {
    Raender raender;
    double breite = 800.0, hoehe = 480.0; // figure
    Ansicht ansicht;                      // data range of the plot area
    bool zNachUnten = false;
    double flaecheLinks() const { return raender.links; }
    double flaecheOben() const { return raender.oben; }
    double flaecheBreite() const { return breite - raender.links - raender.rechts; }
    double flaecheHoehe() const { return hoehe - raender.oben - raender.unten; }
    double nachPixelX(double x) const;
    double nachPixelZ(double z) const;
    double nachDatenX(double px) const;
    double nachDatenZ(double pz) const;
};

// Width of a text in pixels at the given size in points (an estimate from the
// character count; what a real font measures is passed where it is known).
using Textbreite = std::function<double(const std::string& text, double punkte, bool kursiv)>;
double geschaetzteTextbreite(const std::string& text, double punkte, bool kursiv);

// The title broken into lines that fit the width (pixels): at ", " or " (" near
// the middle, at most two lines (the second may still be long: it is never cut).
std::vector<std::string> titelzeilen(const std::string& titel, double breite, const Textbreite& mass = {});

// The range of the content of a scene without a view, with a margin of 5 %.
Ansicht inhaltsumgebung(const Szene& s);

// Margins and view of the scene on a figure of breite × hoehe pixels.
Bildgeometrie bildgeometrie(const Szene& s, double breite, double hoehe, const Textbreite& mass = {});

// The box of a label (left, top, right, bottom in pixels) when its text starts at
// the pixel point (px, pz).
struct Pixelbox {
    double l = 0, o = 0, r = 0, u = 0;
    double breite() const { return r - l; }
    double hoehe() const { return u - o; }
    bool schneidet(const Pixelbox& b) const { return l < b.r && b.l < r && o < b.u && b.o < u; }
};
Pixelbox beschriftungsbox(const Beschriftung& b, double px, double pz, const Textbreite& mass = {});
// The inner margin of a label box in pixels.
double beschriftungsrand(const Beschriftung& b);

// Radius of a marker symbol in pixels.
double markerradius(const Marker& m);

// The box of the scene's note, centred across the plot area at kHinweisHoehe (pixels).
Pixelbox hinweisbox(const Szene& s, const Bildgeometrie& g, const Textbreite& mass = {});
// Distance of a pixel point from a box (0 inside it).
double abstandZurBox(const Pixelbox& k, double px, double pz);

// Places every label of the scene for a figure of breite × hoehe pixels, the
// important ones (Rang) first: at the place the drawing gives it when that is
// free of other labels, of the note and of the structure's points away from its
// anchor; else at the nearest free place a few
// rows above or below or beside it; every box inside the plot area. A label far
// from its anchor gets a leader line (fuehrungslinie). A label with no free place
// near it is removed from the scene, except a note (Rang::hinweis), which keeps
// the place of least overlap. Sets platziert, px, pz and box of each label; x
// and z stay the anchor.
void ordneBeschriftungenAn(Szene& s, double breite, double hoehe, const Textbreite& mass = {});

} // namespace fravo
