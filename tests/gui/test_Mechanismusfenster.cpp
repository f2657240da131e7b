// SPDX-License-Identifier: GPL-3.0-or-later
// A system that cannot stand, in the window: the error box offers
// "Mechanismus zeigen", which draws "KIN" and swings it; another drawing stops
// the swing; the menu reaches the drawing although the run did not complete.

#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "Umgebung.h"
#include "app/MainWindow.h"
#include "app/Mechanismusanimation.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// Pins at nodes 1 and 3 and a moment hinge at node 2, all on a line: node 2 can drop.
const char* const kDreiGelenke =
    "SYST:\nDrei 3 1 1 2 1 0 1 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n"
    "3 8.0 0.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
    "STAB:\n1 1 2 1 000001\n2 2 3 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 10.0\n"
    "RBED:\n1 1 1\n2 1 2\n3 3 1\n4 3 2\nENDE:\n";

QAction* menueeintrag(QMenu* menue, const QString& code) {
    for (QAction* um : menue->actions())
        if (um->menu())
            for (QAction* a : um->menu()->actions())
                if (a->data().toString() == code) return a;
    return nullptr;
}

} // namespace

TEST(Mechanismusfenster, KnopfZeigtDenMechanismusUndSchwingtIhn) {
    Arbeitsordner ordner;
    Attrappen a;
    gui::Dialoge d = a.dialoge();
    QStringList knoepfe;
    bool klicken = true;
    d.zeigeBox = [&](QMessageBox& b) {
        a.boxen.push_back({b.icon(), b.windowTitle(), b.text(), b.informativeText(), b.detailedText()});
        for (QAbstractButton* k : b.buttons()) {
            knoepfe << k->text();
            if (klicken && k->text() == "Mechanismus zeigen") k->click();
        }
    };
    gui::MainWindow w(ordner.pfad(), d);
    w.abwarten = true;
    w.txtDaten->setPlainText(QString::fromUtf8(kDreiGelenke));
    w.clickCalc();

    // one error box with the diagnosis and the extra button
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].titel, "Fehlermeldung");
    EXPECT_EQ(a.boxen[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(a.boxen[0].info.contains(QString::fromUtf8("Gelenkkette: Stab 1 dreht um Knoten 1")));
    EXPECT_TRUE(knoepfe.contains("Mechanismus zeigen"));
    // the line of the first record to look at (bar 1 with its hinge, line 12) is in view
    EXPECT_EQ(w.txtDaten->textCursor().blockNumber() + 1, 12);
    // the button drew the mechanism, which now swings
    EXPECT_EQ(w.auswahl, "KIN");
    auto* animation = w.findChild<gui::Mechanismusanimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->laeuft());
    QTest::qWait(3 * gui::Mechanismusanimation::kTakt);
    EXPECT_EQ(w.auswahl, "KIN");

    // the drawings that need no results are open, among them the mechanism
    EXPECT_TRUE(w.paintMenu->isEnabled());
    emit w.paintMenu->aboutToShow();
    QAction* kin = menueeintrag(w.paintMenu, "KIN");
    ASSERT_NE(kin, nullptr);
    EXPECT_EQ(kin->text(), "Mechanismus");
    EXPECT_TRUE(kin->isEnabled());
    EXPECT_FALSE(menueeintrag(w.paintMenu, "VGS")->isEnabled());

    // another drawing stops the swing, the menu entry starts it again
    menueeintrag(w.paintMenu, "SYO")->trigger();
    EXPECT_EQ(w.auswahl, "SYO");
    EXPECT_FALSE(animation->laeuft());
    kin->trigger();
    EXPECT_EQ(w.auswahl, "KIN");
    EXPECT_TRUE(animation->laeuft());

    // a box closed with OK draws nothing
    klicken = false;
    menueeintrag(w.paintMenu, "SYO")->trigger();
    w.clickCalc();
    EXPECT_EQ(w.auswahl, "SYO");
    EXPECT_FALSE(animation->laeuft());
}

// The swing: the full mode first, then through zero to the other side.
TEST(Mechanismusfenster, Schwingfaktor) {
    using gui::Mechanismusanimation;
    EXPECT_DOUBLE_EQ(Mechanismusanimation::faktor(0), 1.0);
    EXPECT_NEAR(Mechanismusanimation::faktor(Mechanismusanimation::kPeriode / 4), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(Mechanismusanimation::faktor(Mechanismusanimation::kPeriode / 2), -1.0);
    EXPECT_DOUBLE_EQ(Mechanismusanimation::faktor(Mechanismusanimation::kPeriode), 1.0);
}
