// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Zeichnungsdruck.h"

#include <QPrinter>
#include <algorithm>
#include <qcustomplot.h>

namespace fravo::gui {

bool druckeZeichnung(QCustomPlot& plot, QPrinter& printer, const QString& fusszeile) {
    QCPPainter p;
    if (!p.begin(&printer)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    const double mm = printer.logicalDpiX() / 25.4;
    const QRectF seite(0, 0, printer.width(), printer.height());
    // the foot line, 8 pt, 5 mm above the lower edge of the printable area
    QFont f;
    f.setPointSizeF(8.0);
    p.setFont(f);
    p.setPen(QColor(60, 60, 60));
    const double fuss = 8.0 * mm;
    p.drawText(QRectF(seite.left(), seite.bottom() - fuss, seite.width(), fuss),
               Qt::AlignLeft | Qt::AlignVCenter, fusszeile);

    // the plot at its size on the screen, scaled to the rest of the page
    const int w = std::max(1, plot.width()), h = std::max(1, plot.height());
    const QRectF platz(seite.left(), seite.top(), seite.width(), seite.height() - fuss - 2.0 * mm);
    const double s = std::min(platz.width() / w, platz.height() / h);
    p.translate(platz.left() + (platz.width() - w * s) / 2.0, platz.top());
    p.scale(s, s);
    p.setMode(QCPPainter::pmVectorized);
    plot.toPainter(&p, w, h);
    p.end();
    return true;
}

} // namespace fravo::gui
