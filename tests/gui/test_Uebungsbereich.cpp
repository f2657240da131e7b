// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise pane of the window (app/Uebungsbereich.h): what a checked data
// set brings to it, and where a revealed value stands in the system drawing.

#include <gtest/gtest.h>

#include <QDir>
#include <QMainWindow>
#include <cmath>

#include "Fenster.h"
#include "app/Uebungsbereich.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

std::shared_ptr<const Datensatz> pruefe(const std::string& text) {
    Meldungsliste m;
    return pruefeEingabedaten(text, m);
}

// bar 1 rises from (0, 0) to (3, -4): 5 m long
std::string schraegerTraeger() {
    std::string t = kAchtLastsituationen;
    const std::string alt = "2 4.0 0.0";
    return t.replace(t.find(alt), alt.size(), "2 3.0 -4.0");
}

} // namespace

TEST(Uebungsbereich, StelleImSystem) {
    const auto d = pruefe(schraegerTraeger());
    const struct {
        int stab;
        double x;
        int knoten;
        bool gibt;
        double xs, zs;
    } faelle[] = {
        {1, 2.5, 0, true, 1.5, -2.0}, // half way up the inclined bar
        {1, 0.0, 0, true, 0.0, 0.0},  // its start node
        {1, 5.0, 0, true, 3.0, -4.0}, // its end node
        {0, 0.0, 3, true, 8.0, 0.0},  // a node
        {7, 1.0, 2, true, 3.0, -4.0}, // a bar the data set does not have: the node given
        {0, 0.0, 0, false, 0, 0},     // neither
        {0, 0.0, 4, false, 0, 0},     // a node the data set does not have
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE("Stab " + std::to_string(f.stab) + ", Knoten " + std::to_string(f.knoten));
        const auto p = gui::stelleImSystem(*d, f.stab, f.x, f.knoten);
        ASSERT_EQ(p.has_value(), f.gibt);
        if (!p) continue;
        EXPECT_NEAR(p->first, f.xs, 1e-12);
        EXPECT_NEAR(p->second, f.zs, 1e-12);
    }
}

// A data set with questions opens the closed pane and keeps its answers beside
// its file; one without questions leaves the pane closed and has no answer file.
TEST(Uebungsbereich, NeuerDatensatz) {
    QMainWindow fenster;
    auto* bereich = new gui::Uebungsbereich(&fenster);
    fenster.addDockWidget(Qt::LeftDockWidgetArea, bereich);
    fenster.show();
    bereich->hide();

    const QString datei = QDir::temp().filePath("traeger.txt");
    bereich->neuerDatensatz(pruefe(kAchtLastsituationen), datei);
    EXPECT_TRUE(bereich->isHidden());
    EXPECT_TRUE(bereich->ansicht->antwortdatei().isEmpty());
    EXPECT_EQ(bereich->ansicht->anzahlFragen(), 0);

    const auto mitFrage = pruefe("FRAGE: LF1 My Stab 2 x=0\n" + std::string(kAchtLastsituationen));
    bereich->neuerDatensatz(mitFrage, "leer");
    EXPECT_FALSE(bereich->isHidden());
    EXPECT_EQ(bereich->ansicht->anzahlFragen(), 1);
    EXPECT_TRUE(bereich->ansicht->antwortdatei().isEmpty()); // no file of its own

    bereich->neuerDatensatz(mitFrage, datei);
    EXPECT_EQ(bereich->ansicht->antwortdatei(), QDir::temp().filePath("traeger.antworten.txt"));
}
