// SPDX-License-Identifier: GPL-3.0-or-later
// The load train in the window: the drawing LZE with its dock, the slider that
// moves the train with Σ P·η in the title, and back to the governing positions.
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <qcustomplot.h>

#include "Fenster.h"
#include "app/Lastauswahl.h"
#include "app/PlotCanvas.h"

using namespace fravo;
using namespace fravo::test;

namespace {

class Lastzugfenster : public FensterTest {
  protected:
    QAction* eintrag(const QString& menue, const QString& text) {
        for (QAction* m : w->paintMenu->actions())
            if (m->menu() && m->menu()->title() == menue)
                for (QAction* e : m->menu()->actions())
                    if (e->text() == text) return e;
        return nullptr;
    }
    QString titel() {
        if (w->canvas->plotLayout()->rowCount() < 2) return {};
        auto* t = qobject_cast<QCPTextElement*>(w->canvas->plotLayout()->element(0, 0));
        return t ? t->text().replace('\n', ' ') : QString();
    }
};

// A simply supported beam l = 8 m split at midspan with the influence line of
// the midspan moment and one load of 100 kN: max My = P·l/4 = 200 with the load
// at s = 4; with the load at s = 2 the moment is P·2/2 = 100.
const char* const kTraeger = "LASTZUG: 100\nWEG: 1 2\nSYST:\nT 3 1 1 2 1 0 1 0 3 0 0 1 0\n"
                             "KNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n"
                             "MATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 72.7 16270 36\n"
                             "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 Leer\nKLAS:\n1 1 2 1 0.0\n"
                             "RBED:\n1 1 1\n2 1 2\n3 3 2\nEFLI:\n1 1 000001\nENDE:\n";

} // namespace

TEST_F(Lastzugfenster, ReglerVerschiebtDenZug) {
    tippe(kTraeger);
    w->clickCalc();
    ASSERT_TRUE(w->paintMenu->isEnabled());
    ASSERT_TRUE(gui::waehleLastsituation(w->cboLast, Lastsituation::el(1)));
    QAction* lze = eintrag("Zustandsgrößen am Gesamtsystem", "Lastzug auf Einflusslinie");
    ASSERT_NE(lze, nullptr);
    lze->trigger();
    EXPECT_EQ(w->auswahl, "LZE");
    EXPECT_TRUE(a.boxen.empty());
    EXPECT_FALSE(w->lastzugregler->isHidden());
    // a row under the protocol pane, not a column that squeezes the panes beside it
    w->layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->dockWidgetArea(w->lastzugregler), Qt::BottomDockWidgetArea);
    EXPECT_GE(w->lastzugregler->geometry().top(), w->fenster2->geometry().bottom());
    EXPECT_GE(w->lastzugregler->width(), w->fenster2->width());
    EXPECT_TRUE(w->lastzugregler->regler->isEnabled());
    EXPECT_TRUE(titel().contains("max 200.000 kNm (s = 4.000 m)")) << titel().toStdString();

    // the path is 8 m, a single load: positions 0 … 8
    w->lastzugregler->setzeStellung(2.0);
    EXPECT_NEAR(w->lastzugregler->stellung(), 2.0, 1e-9);
    EXPECT_TRUE(titel().contains("Stellung s = 2.000 m, Summe P·η = 100.000 kNm")) << titel().toStdString();

    w->lastzugregler->massgebend->click();
    EXPECT_TRUE(std::isnan(w->lastzugregler->stellung()));
    EXPECT_TRUE(titel().contains("max 200.000")) << titel().toStdString();

    // the internal forces under the train follow the same slider: M(4) = 100·2/2 = 100
    eintrag("Zustandsgrößen am Gesamtsystem", "Schnittgrößen unter dem Lastzug")->trigger();
    EXPECT_EQ(w->auswahl, "LZS");
    EXPECT_TRUE(titel().contains("Lastzug in Stellung s = 4.000 m")) << titel().toStdString();
    w->lastzugregler->setzeStellung(2.0);
    EXPECT_TRUE(titel().contains("Lastzug in Stellung s = 2.000 m")) << titel().toStdString();
    EXPECT_TRUE(a.boxen.empty());
}

// Without a train the drawing says how to write one and the slider stays off.
TEST_F(Lastzugfenster, OhneLastzug) {
    std::string ohne = kTraeger;
    ohne.erase(0, ohne.find("SYST:"));
    tippe(QString::fromStdString(ohne));
    w->clickCalc();
    ASSERT_TRUE(gui::waehleLastsituation(w->cboLast, Lastsituation::el(1)));
    eintrag("Zustandsgrößen am Gesamtsystem", "Lastzug auf Einflusslinie")->trigger();
    ASSERT_FALSE(a.boxen.empty());
    EXPECT_EQ(a.boxen.back().text, "Der Datensatz hat keinen Lastzug.");
    EXPECT_FALSE(w->lastzugregler->regler->isEnabled());
}
