// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report (graphics/Bericht.h) on A4 pages: a header with the title and the
// date, a footer with the data set and "Seite i von n", headings, running text
// at 10 pt, tables in a fixed-pitch font of at least 7 pt, and the drawings as
// vectors from the same display lists as the canvas. Used by the window
// ("Bericht als PDF …") and by the picture export of fravo-batch (--bericht).

#include <string>

#include "graphics/Bericht.h"

class QPagedPaintDevice;

namespace fravo::gui {

// Paints the report on the pages of the device (a PDF writer or a printer with
// an A4 page and no margins of its own); returns the number of pages, 0 when the
// device cannot be painted on. Needs a QGuiApplication.
int maleBericht(const Bericht& b, QPagedPaintDevice& geraet);

// Writes the report as a PDF file, through a temporary file beside it (a failed
// write leaves an earlier file of the name as it was). On failure false with the
// reason in German in *fehler.
bool speichereBericht(const Bericht& b, const std::string& pfad, std::string* fehler = nullptr);

} // namespace fravo::gui
