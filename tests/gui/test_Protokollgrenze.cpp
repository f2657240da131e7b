// SPDX-License-Identifier: GPL-3.0-or-later
// The window when no folder takes the check's temporary file, and its protocol
// and outline when the oldest runs go.

#include <QCoreApplication>
#include <QStatusBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "Fenster.h"
#include "app/ProtokollAnsicht.h"
#include "base/Temporaerdatei.h"

namespace fravo::test {
namespace {

class TemporaererOrdnerTest : public FensterTest {
  protected:
    void TearDown() override {
        setzeSystemordnerFuerTemporaereDateien({});
        if (alt_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", alt_);
        FensterTest::TearDown();
    }
    QByteArray alt_ = qgetenv("TMPDIR");
};

// The check cannot run: the box names the folders and asks for no correction,
// the status bar does not speak of an input error. With TMPDIR pointing nowhere
// but the system's folder at hand, the check runs.
TEST_F(TemporaererOrdnerTest, PruefungOhneOrdnerIstKeinEingabefehler) {
    const QString datei = ordner.datei("keine_mappe");
    schreibe(datei, "x");
    qputenv("TMPDIR", QFile::encodeName(datei));
    setzeSystemordnerFuerTemporaereDateien({"/nicht/vorhanden"});
    tippe(kAchtLastsituationen);
    EXPECT_FALSE(w->clickCheck(true));
    ASSERT_EQ(a.boxen.size(), 1u);
    const Box& b = a.boxen[0];
    EXPECT_EQ(b.titel, "Fehlermeldung");
    EXPECT_EQ(b.text, "Die temporäre Datei der Prüfung kann in keinem der Ordner " + datei +
                          " und /nicht/vorhanden angelegt und beschrieben werden.\n");
    EXPECT_TRUE(b.info.contains(datei + " (TMPDIR): Die Datei kann nicht angelegt werden"))
        << b.info.toStdString();
    EXPECT_FALSE(b.details.contains("Korrektur")) << b.details.toStdString();
    EXPECT_EQ(w->statusBar()->currentMessage(),
              "Prüfung nicht möglich: kein Ordner für temporäre Dateien (siehe Meldung).");
    EXPECT_FALSE(w->datenGeprueft());
    EXPECT_TRUE(w->txtAusgabe->toPlainText().isEmpty());

    setzeSystemordnerFuerTemporaereDateien({});
    qputenv("TMPDIR", "/nicht/vorhanden");
    EXPECT_TRUE(w->clickCheck(true));
    EXPECT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(w->statusBar()->currentMessage(), "Plausibilitätsprüfung abgeschlossen.");
    EXPECT_TRUE(w->datenGeprueft());
}

// Five checks under a bound of two and a half echoes: the three oldest go, the
// outline shows the two runs kept (with their numbers) and jumps into them;
// clearing empties both.
TEST_F(TemporaererOrdnerTest, GliederungNachEntferntenLaeufen) {
    tippe(kAchtLastsituationen);
    ASSERT_TRUE(w->clickCheck(true));
    const qint64 echo = w->txtAusgabe->groesse();
    ASSERT_GT(echo, 1000);
    w->txtAusgabe->setzeProtokollgrenze(echo * 5 / 2);
    for (int i = 2; i <= 5; ++i)
        ASSERT_TRUE(w->clickCheck(true));
    QCoreApplication::processEvents();
    const QString text = w->txtAusgabe->toPlainText();
    EXPECT_TRUE(text.startsWith("*** Die ältesten 3 Läufe (")) << text.left(200).toStdString();
    EXPECT_EQ(w->txtAusgabe->ende(), 5 * echo + 4);
    QTreeWidget* baum = w->gliederungsbaum;
    ASSERT_EQ(baum->topLevelItemCount(), 2);
    EXPECT_EQ(baum->topLevelItem(0)->text(0), "Lauf 4");
    EXPECT_EQ(baum->topLevelItem(1)->text(0), "Lauf 5");
    EXPECT_EQ(baum->topLevelItem(0)->data(0, Qt::UserRole).toLongLong(), 3 * (echo + 1));
    w->txtAusgabe->springeZu(baum->topLevelItem(1)->data(0, Qt::UserRole).toLongLong());
    EXPECT_TRUE(w->txtAusgabe->markierterText().contains("NUR FÜR STUDIENZWECKE"));

    w->clickAusgabeClear();
    EXPECT_EQ(baum->topLevelItemCount(), 0);
    EXPECT_EQ(w->txtAusgabe->groesse(), 0);
    ASSERT_TRUE(w->clickCheck(true));
    EXPECT_EQ(w->txtAusgabe->groesse(), echo);
}

} // namespace
} // namespace fravo::test
