// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Rechenweg" offscreen: the steps of Beispiel 18, the system matrix
// with its cells coloured by bar, and a click on a cell that lights up its bars
// and DOFs in the DOF drawing; opened from the menu Berechnung.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "analysis/Berechnung.h"
#include "app/Rechenwegansicht.h"
#include "input/Einlesen.h"

#include "../Hilfen.h"
#include "Fenster.h"

using namespace fravo;
using namespace fravo::gui;

namespace {

struct Beispiel18 {
    std::shared_ptr<const Datensatz> d;
    std::shared_ptr<const Ergebnis> e;
};

Beispiel18 rechne18() {
    const std::string text = fravo::test::leseDatei(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel18.txt");
    fravo::test::AufzeichnendeMeldungen m;
    Beispiel18 b;
    b.d = pruefeEingabedaten(text, m);
    b.e = std::make_shared<const Ergebnis>(berechne(*b.d, m));
    return b;
}

} // namespace

TEST(Rechenwegansicht, SchritteMatrixUndHervorhebung) {
    const Beispiel18 b = rechne18();
    ASSERT_TRUE(b.e->vollstaendig);
    Rechenwegansicht v;
    v.zeige(b.d, b.e);
    ASSERT_EQ(v.schritte->count(), 6); // no action combinations: no second-order step
    EXPECT_TRUE(v.text->toPlainText().contains("Schritt 1: Freiheitsgrade"));
    EXPECT_TRUE(v.text->toPlainText().contains("Frei (3 von 9): 4 (u2), 5 (w2), 6 (φ2)"));
    v.schritte->setCurrentRow(1);
    EXPECT_TRUE(v.text->toPlainText().contains("12EI/l³"));

    // 3 nodes: a 9 × 9 matrix; the column (bar 1 from node 1 to 2) fills rows 1 … 6,
    // the beam (node 2 to 3) rows 4 … 9; they share node 2
    ASSERT_EQ(v.matrix->rowCount(), 9);
    ASSERT_EQ(v.matrix->columnCount(), 9);
    EXPECT_EQ(v.matrix->item(0, 0)->background().color(), Rechenwegansicht::stabfarbe(1));
    EXPECT_EQ(v.matrix->item(8, 8)->background().color(), Rechenwegansicht::stabfarbe(2));
    EXPECT_NE(v.matrix->item(5, 5)->background().color(), Rechenwegansicht::stabfarbe(1));
    EXPECT_EQ(v.matrix->item(0, 8)->background().style(), Qt::NoBrush); // no bar joins node 1 and 3
    EXPECT_EQ(v.matrix->item(5, 5)->toolTip(), "Stäbe 1, 2");
    EXPECT_EQ(v.matrix->item(5, 5)->text(), "29246"); // 4EI/h + 4EI/l
    EXPECT_NE(v.stabfarbe(1), v.stabfarbe(2));

    // a click on K[6,6]: both bars and φ2 light up
    v.waehleZelle(5, 5);
    EXPECT_EQ(v.hervorgehoben().freiheitsgrade, (std::vector<int>{5}));
    EXPECT_EQ(v.hervorgehoben().staebe, (std::vector<int>{1, 2}));
    EXPECT_TRUE(v.zelleninfo->text().contains("aus den Stäben 1, 2")) << v.zelleninfo->text().toStdString();
    // K[1,6]: the column alone, between a held and a free DOF
    v.waehleZelle(0, 5);
    EXPECT_EQ(v.hervorgehoben().freiheitsgrade, (std::vector<int>{0, 5}));
    EXPECT_EQ(v.hervorgehoben().staebe, (std::vector<int>{1}));
    EXPECT_TRUE(v.zelleninfo->text().contains("gestrichen"));
    v.waehleZelle(99, 0); // outside: nothing changes
    EXPECT_EQ(v.hervorgehoben().staebe, (std::vector<int>{1}));
}

TEST(Rechenwegansicht, OhneErgebnisEinHinweis) {
    Rechenwegansicht v;
    v.zeige(nullptr, nullptr);
    EXPECT_EQ(v.schritte->count(), 0);
    EXPECT_TRUE(v.text->toPlainText().contains("erst prüfen und berechnen"));
    v.waehleZelle(0, 0); // no matrix: no crash, nothing lit
    EXPECT_TRUE(v.hervorgehoben().staebe.empty());
}

using FensterRechenweg = fravo::test::FensterTest;

TEST_F(FensterRechenweg, AusDemMenueBerechnung) {
    tippe(QString::fromStdString(
        fravo::test::leseDatei(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel18.txt")));
    w->clickCalc();
    ASSERT_TRUE(w->ergebnis);
    w->clickRechenweg();
    ASSERT_NE(w->rechenweg, nullptr);
    EXPECT_TRUE(w->rechenweg->isVisible());
    EXPECT_EQ(w->rechenweg->schritte->count(), 6);
    // a new calculation with another load updates the open window
    tippe(QString::fromStdString(
        fravo::test::ersetze(fravo::test::leseDatei(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel18.txt"),
                             "1 2 q 1 10.0", "1 2 q 1 20.0")));
    w->clickCalc();
    w->rechenweg->schritte->setCurrentRow(3);
    EXPECT_TRUE(w->rechenweg->text->toPlainText().contains("a = 20.0, e = 20.0"))
        << w->rechenweg->text->toPlainText().toStdString();
}
