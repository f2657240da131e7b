// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing on the canvas on paper ("Darstellung → Drucken …"): as it is on
// the screen, zoom included, as vectors, as large as the page takes it with its
// shape kept, a line at the foot naming the data set and the date.

#include <QString>

class QCustomPlot;
class QPrinter;

namespace fravo::gui {

// Prints the plot on one page of the printer; false when the printer cannot be
// painted on.
bool druckeZeichnung(QCustomPlot& plot, QPrinter& printer, const QString& fusszeile);

} // namespace fravo::gui
