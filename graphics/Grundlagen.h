// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every drawing of the system shares: the drawing extent, the global axes,
// the arrow builders and the frame of a drawing (title, labels, view).

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Szene.h"

namespace fravo {

struct Datensatz;

// The part of the x–z plane a drawing shows, in metres.
struct Abmessungen {
    double minX = 0.0, minZ = 0.0, maxX = 0.0, maxZ = 0.0;
    double breite() const { return maxX - minX; }
    double hoehe() const { return maxZ - minZ; }
    double diagonale() const;
    Ansicht ansicht() const { return {minX, minZ, maxX, maxZ}; }
};

// The extent around the origin and all nodes, with a margin of a fifth of the
// larger range on every side, widened in one direction so that width / height
// equals grafikFormat.
Abmessungen berechneSystemabmessungen(const Datensatz& d, double grafikFormat);

// The global axes: z green at x = 0, x red at z = 0, each with a small head at
// the positive end of the extent. Also fixes the view of the scene to the extent.
void zeichneGlobalesKOS(Szene& s, const Abmessungen& a);

// Points of an arrow, drawn as one polyline.
struct Pfeil {
    std::vector<double> x, z;
    bool verschwindend() const { return x.size() == 2; }
};

// Two-point arrow from (x1, z1) to (x2, z2); the head is a fifth of the arrow but
// never longer than 2 % of the extent's diagonal. Note the order: both x, then both z.
Pfeil berechnePfeil(double x1, double x2, double z1, double z2, const Abmessungen& a);
// Arrow of signed length vektor along the direction phi (radians, 0 = global +x,
// counterclockwise on the screen) pointing at (xa, za) and stopping delta short of it.
// The head is a fifth of the arrow and 0.06 of it wide (kopfMax infinite).
// With a finite kopfMax the head has a size of its own on the screen: kopfMax
// long (the whole arrow when that is shorter) and 0.6 of that wide, so the sense
// of a small value still shows.
Pfeil berechneVektorpfeil(double xa, double za, double vektor, double delta, double phi,
                          double kopfMax = std::numeric_limits<double>::infinity());
// Moment arrow of radius |wert| around (xa, za): 270° from below the point,
// counterclockwise on the screen for vz = 1, clockwise for vz = −1. phi is accepted
// and does not change the arrow.
Pfeil berechneDrehpfeil(double xa, double za, double wert, double phi, int vz);
// The arrow that draws nothing: two points at the origin.
Pfeil verschwindenderPfeil();

// The frame of a system, action or result drawing: grid on, title, axis labels,
// z downwards, equal aspect, and the global axes (which fix the view).
Szene beginneZeichnung(const Abmessungen& a, std::string titel, std::string xBeschriftung,
                       std::string zBeschriftung);

// Title of an action or result drawing: leading text (ending with " ("), scale
// factor in the given format, "-fach überhöht)" and the load-situation suffix.
std::string ergebnistitel(const std::string& leittext, double massstab, const std::string& zusatz,
                          const char* format = " %3.3F");

// Local to global: a point at local (x, z) of a bar starting at (xa, za) with the
// inclination beta (degrees).
void lokalNachGlobal(double xa, double za, double betaGrad, double x, double z, double& X, double& Z);

// A number written with a printf-style format whose leading text (a blank in
// " %4.2F") belongs to it: "%4.2F" of 1.0 is "1.00", " %4.2F" is " 1.00".
std::string zahltext(double wert, std::string_view format);

// Where a force arrow at node knNr along the direction phi (radians, as for
// berechneVektorpfeil) would lie on one of the node's bars: the shift (ox, oz)
// that puts it beside the bar, abstand to the side (downwards, or to the left of
// a vertical arrow); (0, 0) when its line is free.
void versatzNebenStab(const Datensatz& d, int knNr, double phi, double abstand, double& ox, double& oz);

// Size of arrow heads and moment arcs on the screen: a few per cent of the
// larger side of the extent, whatever the value.
double symbolgroesse(const Abmessungen& a);

// Widens the view of the scene so that it takes in the points (arrows must lie
// inside the view), with a small margin.
void umfasseAnsicht(Szene& s, const std::vector<double>& x, const std::vector<double>& z);

// A value beside an arrow: positive plainly, anything else as "(-)" and the magnitude.
std::string vorzeichentext(double wert, const char* format);

// Residues of the arithmetic: a value below 1e-9 of the largest value of its
// drawing is written as zero (1.1e-14 next to 45.0 is a zero moment).
class Nullschwelle {
  public:
    explicit Nullschwelle(double groesster = 0.0) : grenze_(1e-9 * std::abs(groesster)) {}
    double operator()(double v) const { return std::abs(v) < grenze_ || v == 0.0 ? 0.0 : v; }

  private:
    double grenze_;
};

// The field extremes of the values of one bar (its points from start to end):
// the index of the largest and of the smallest value where it lies inside the
// bar, not at an end, and beyond both end values by more than toleranz. Of a run
// of equal values the middle one counts. Largest first.
std::vector<std::size_t> feldextreme(const std::vector<double>& v, double toleranz);

} // namespace fravo
