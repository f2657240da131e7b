// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a Szene into QCustomPlot primitives, on the canvas or offscreen into an
// image file.

#include <string>

#include "graphics/Beschriftungslayout.h"
#include "graphics/Szene.h"

class QCustomPlot;
class QCPPainter;
class QRectF;

namespace fravo::gui {

// The default figure: 10 × 6 inches at 80 dots per inch.
inline constexpr int kBildBreite = 800;
inline constexpr int kBildHoehe = 480;
// Sizes a picture may have (pixels): up to 4K UHD.
inline constexpr int kMinBildBreite = 200, kMinBildHoehe = 120;
inline constexpr int kMaxBildBreite = 3840, kMaxBildHoehe = 2160;

// Text widths measured with the fonts the renderer draws labels with (needs a
// QGuiApplication): the label layout made with them describes the picture.
Textbreite gemesseneBreite();

// Clears the plot (primitives, title, labels, limits, ticks) and draws the scene
// into its one axis rect, in the light grid style, with its labels laid out for
// the plot's viewport (Beschriftungslayout.h). Replots once.
void rendereSzene(QCustomPlot& plot, const Szene& s);

// Sets the axis ranges to the view (minX … maxX, minZ … maxZ) and keeps the
// aspect: at equal scaling the view widens to the shape of the plot area; for a
// fixed ratio the plot area shrinks in one direction, centred in its space. Call it again after a resize (or
// with a zoomed view) to keep the aspect; rendereSzene calls it once.
void setzeBereich(QCustomPlot& plot, const Ansicht& bereich, Seitenverhaeltnis art, double verhaeltnis = 1.0);

// The scale of a picture of breite × hoehe over the standard figure (at least 1).
double bildfaktor(int breite, int hoehe);

// Paints the scene into the rectangle ziel of the painter (a page of a report,
// a sheet of paper): laid out as a figure of breite × hoehe pixels, so fonts and
// lines keep their sizes relative to the drawing, and scaled to fill ziel. On a
// PDF writer or a printer it is drawn as vectors. Needs a QGuiApplication.
void maleSzene(QCPPainter& painter, const Szene& s, const QRectF& ziel, int breite = kBildBreite,
               int hoehe = kBildHoehe);

// Renders the scene offscreen and writes it at breite × hoehe pixels; the kind
// follows the file suffix (png, jpg; pdf and svg as vectors where available).
// Pictures larger than the standard figure are laid out at its size and scaled,
// so fonts and lines grow with them. Every kind is encoded in memory and written
// through a temporary file beside the target: a failed write (a full disk)
// leaves an earlier file of the name as it was. Needs a QGuiApplication. On
// failure returns false with the reason in *fehler.
bool speichereSzene(const Szene& s, const std::string& pfad, std::string* fehler = nullptr,
                    int breite = kBildBreite, int hoehe = kBildHoehe);

} // namespace fravo::gui
