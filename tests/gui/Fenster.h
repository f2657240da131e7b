// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window of the GUI tests: in a fresh working folder, with dialogs that
// answer at once; every command returns when its run has ended.

#include <QString>
#include <gtest/gtest.h>
#include <memory>

#include "Umgebung.h"
#include "app/MainWindow.h"

namespace fravo::test {

class FensterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w = std::make_unique<gui::MainWindow>(ordner.pfad(), a.dialoge());
        w->abwarten = true;
    }
    void TearDown() override {
        // Nothing may ask or block while the window goes away.
        w->txtDaten->document()->setModified(false);
        w.reset();
    }
    // Replaces the input text as a user would (the pane counts it as changed).
    void tippe(const QString& text) {
        w->txtDaten->selectAll();
        w->txtDaten->insertPlainText(text);
    }

    Arbeitsordner ordner;
    Attrappen a;
    std::unique_ptr<gui::MainWindow> w;
};

// Two load cases, one load combination, one influence line, two action combinations.
inline const char* const kAchtLastsituationen = R"(Durchlauftraeger fuer die Auswahllisten
SYST:
Traeger 3 1 1 2 2 1 0 0 4 0 1 1 2
KNOT:
1 0.0 0.0
2 4.0 0.0
3 8.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1
2 2 3 1
LAFA:
1 Eigen
2 Verkehr
SLAS:
1 1 q 2 5.0
RBED:
1 1 1
2 1 2
3 2 2
4 3 2
EFLI:
1 1 000100
LAKO:
1 1.35 1.5
EWKO:
1 1.35 1.5
2 1.0 1.0
ENDE:
)";

} // namespace fravo::test
