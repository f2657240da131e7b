#pragma once
// Turns a Szene into QCustomPlot primitives, on the canvas or offscreen into an
// image file.

#include <string>

#include "graphics/Szene.h"

class QCustomPlot;

namespace fravo::gui {

// The default figure: 10 × 6 inches at 80 dots per inch.
inline constexpr int kBildBreite = 800;
inline constexpr int kBildHoehe = 480;

// Clears the plot (primitives, title, labels, limits, ticks) and draws the scene
// into its one axis rect, in the light grid style. Replots once.
void rendereSzene(QCustomPlot& plot, const Szene& s);

// Sets the axis ranges to the view (minX … maxX, minZ … maxZ) and keeps the
// aspect: for an equal or fixed aspect the plot area shrinks in one direction
// and is centred in the space it had. Call it again after a resize (or with a
// zoomed view) to keep the aspect; rendereSzene calls it once.
void setzeBereich(QCustomPlot& plot, const Ansicht& bereich, Seitenverhaeltnis art, double verhaeltnis = 1.0);

// Renders the scene offscreen at the default figure size and writes it; the kind
// follows the file suffix (png, pdf, jpg; svg when built with Qt SVG). Needs a
// QGuiApplication. On failure returns false with the reason in *fehler.
bool speichereSzene(const Szene& s, const std::string& pfad, std::string* fehler = nullptr,
                    int breite = kBildBreite, int hoehe = kBildHoehe);

} // namespace fravo::gui
