// SPDX-License-Identifier: GPL-3.0-or-later
// The values under the cursor on the canvas: a mouse move over a bar sends the
// drawing's text of it, leaving it sends an empty one, a click selects the bar.

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdio>

#include "app/PlotCanvas.h"

namespace fravo::test {
namespace {

void sende(QWidget& w, QEvent::Type typ, const QPointF& p, Qt::MouseButton knopf) {
    QMouseEvent e(typ, p, w.mapToGlobal(p), knopf, typ == QEvent::MouseButtonRelease ? Qt::NoButton : knopf,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

TEST(Cursorwerte, MausbewegungUndKlickAufDerZeichenflaeche) {
    gui::PlotCanvas c;
    c.resize(800, 480);
    // a beam (0, 0)–(10, 0) with its start node, as a system drawing has it
    Szene s;
    s.ansicht = Ansicht{-2, -7, 12, 7};
    s.zNachUnten = true;
    s.seitenverhaeltnis = Seitenverhaeltnis::gleich;
    s.linie(strecke(0, 0, 10, 0, "black", 2.0));
    s.stabtreffer(4, 0, 0, 10, 0, 10);
    s.knotentreffer(1, 0, 0);
    s.auskunft = [](const Treffer& t) {
        char b[64];
        std::snprintf(b, sizeof b, "%s %d, x = %.1f m", t.art == Treffer::Art::stab ? "Stab" : "Knoten", t.nr,
                      t.x);
        return std::string(b);
    };
    c.zeigeSzene(s);
    c.replot();
    const auto pixel = [&](double x, double z) {
        return QPointF(c.xAxis->coordToPixel(x), c.yAxis->coordToPixel(z));
    };

    QSignalSpy werte(&c, &gui::PlotCanvas::cursorwert);
    QSignalSpy klicks(&c, &gui::PlotCanvas::stabAngeklickt);
    // three pixels beside the bar at x = 3 m
    sende(c, QEvent::MouseMove, pixel(3.0, 0.0) + QPointF(0, 3), Qt::NoButton);
    ASSERT_EQ(werte.count(), 1);
    EXPECT_EQ(werte.at(0).at(0).toString(), "Stab 4, x = 3.0 m");
    EXPECT_EQ(werte.at(0).at(1).toInt(), 4);
    // the same text again is not sent again
    sende(c, QEvent::MouseMove, pixel(3.0, 0.0), Qt::NoButton);
    EXPECT_EQ(werte.count(), 1);
    // the node wins at the bar's end; far beside the bar there is nothing
    sende(c, QEvent::MouseMove, pixel(0.0, 0.0) + QPointF(2, 0), Qt::NoButton);
    EXPECT_EQ(werte.last().at(0).toString(), "Knoten 1, x = 0.0 m");
    EXPECT_EQ(werte.last().at(1).toInt(), 0);
    sende(c, QEvent::MouseMove, pixel(3.0, 2.0), Qt::NoButton);
    EXPECT_TRUE(werte.last().at(0).toString().isEmpty());

    sende(c, QEvent::MouseButtonPress, pixel(7.0, 0.0), Qt::LeftButton);
    sende(c, QEvent::MouseButtonRelease, pixel(7.0, 0.0), Qt::LeftButton);
    ASSERT_EQ(klicks.count(), 1);
    EXPECT_EQ(klicks.at(0).at(0).toInt(), 4);
    // a drag is no click
    sende(c, QEvent::MouseButtonPress, pixel(7.0, 0.0), Qt::LeftButton);
    sende(c, QEvent::MouseButtonRelease, pixel(8.0, 0.0), Qt::LeftButton);
    EXPECT_EQ(klicks.count(), 1);
}

} // namespace
} // namespace fravo::test
