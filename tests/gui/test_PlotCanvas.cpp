// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing canvas: equal scaling with z downwards, full view, image files.

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/PlotCanvas.h"

namespace fravo::test {
namespace {

TEST(Zeichenflaeche, GleicheSkalierungZNachUntenUndGesamtansicht) {
    gui::PlotCanvas c;
    EXPECT_EQ(c.sizeHint(), QSize(800, 480)); // 10 x 6 inches at 80 dpi
    c.resize(800, 480);
    c.replot();
    // A beam of 10 m with its margins: wider than the plot area is high.
    c.setzeAnsicht(-2, -7, 12, 7);
    c.replot();
    const QRect r = c.axisRect()->rect();
    const double mx = c.xAxis->range().size() / r.width();
    const double mz = c.yAxis->range().size() / r.height();
    EXPECT_NEAR(mx, mz, 1e-9 * mx);
    EXPECT_TRUE(c.yAxis->rangeReversed());
    // The whole extent is visible and centred.
    EXPECT_LE(c.xAxis->range().lower, -2.0 + 1e-9);
    EXPECT_GE(c.xAxis->range().upper, 12.0 - 1e-9);
    EXPECT_LE(c.yAxis->range().lower, -7.0 + 1e-9);
    EXPECT_GE(c.yAxis->range().upper, 7.0 - 1e-9);
    EXPECT_NEAR(c.xAxis->range().center(), 5.0, 1e-9);
    EXPECT_NEAR(c.yAxis->range().center(), 0.0, 1e-9);

    const QCPRange x0 = c.xAxis->range(), z0 = c.yAxis->range();
    c.xAxis->setRange(100, 101);
    c.yAxis->setRange(-50, -49);
    c.volleAnsicht();
    EXPECT_NEAR(c.xAxis->range().lower, x0.lower, 1e-9);
    EXPECT_NEAR(c.yAxis->range().upper, z0.upper, 1e-9);

    c.leeren();
    EXPECT_FALSE(c.yAxis->rangeReversed());
    EXPECT_EQ(c.plottableCount(), 0);
}

TEST(Zeichenflaeche, BildSpeichern) {
    QTemporaryDir dir;
    gui::PlotCanvas c;
    c.resize(400, 240);
    c.setzeTitel("Titel");
    for (const char* name : {"bild.png", "bild.pdf", "bild.jpg"}) {
        const QString pfad = dir.filePath(name);
        EXPECT_TRUE(c.speichereBild(pfad).isEmpty()) << name;
        EXPECT_GT(QFileInfo(pfad).size(), 0) << name;
    }
    EXPECT_FALSE(c.speichereBild(dir.filePath("bild.xyz")).isEmpty());
    EXPECT_FALSE(c.speichereBild(dir.filePath("fehlt/bild.png")).isEmpty());
}

} // namespace
} // namespace fravo::test
