// SPDX-License-Identifier: GPL-3.0-or-later
// Two windows on one file: a window notices that the file was written by someone
// else since it was opened or saved there, before it saves over it and when it
// comes to the front, and offers to reload it or keep its own text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "Fenster.h"
#include "app/Dateiwaechter.h"
#include "app/Wiederherstellung.h"

using namespace fravo;
using namespace fravo::gui;
using fravo::test::lese;

namespace {

// Another program writes the file: new content, and a time of change that
// differs for certain (file systems keep it in coarse steps).
void schreibeVonAussen(const QString& pfad, const QString& text, int sekundenSpaeter = 5) {
    const QDateTime vorher = QFileInfo(pfad).lastModified();
    fravo::test::schreibe(pfad, text);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(vorher.addSecs(sekundenSpaeter), QFileDevice::FileModificationTime));
}

} // namespace

TEST(Dateiwaechter, NurEinAndererInhaltIstEineAenderung) {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("rahmen.txt");
    fravo::test::schreibe(pfad, "SYST:\n1\n");
    QWidget fenster;
    Dateiwaechter w(&fenster);
    w.merke(pfad);
    EXPECT_FALSE(w.geaendert());
    // written again with the same content (another window saved without changes)
    schreibeVonAussen(pfad, "SYST:\n1\n");
    EXPECT_FALSE(w.geaendert());
    // another content of the same size
    schreibeVonAussen(pfad, "SYST:\n2\n", 10);
    EXPECT_TRUE(w.geaendert());
    EXPECT_TRUE(w.neuGeaendert());
    // asked and kept for later: still changed, but no new question for it
    w.gesehen();
    EXPECT_TRUE(w.geaendert());
    EXPECT_FALSE(w.neuGeaendert());
    schreibeVonAussen(pfad, "SYST:\n3\n", 15);
    EXPECT_TRUE(w.neuGeaendert());
    // kept: the file as it is now is known
    w.behalte();
    EXPECT_FALSE(w.geaendert());
    // gone: saving writes it anew, nothing of anyone is lost
    QFile::remove(pfad);
    EXPECT_FALSE(w.geaendert());
    // the state as the recovery copy keeps it
    fravo::test::schreibe(pfad, "SYST:\n4\n");
    const Dateistand s = Dateistand::von(pfad);
    const Dateistand t = Dateistand::ausText(s.alsText());
    EXPECT_TRUE(t.vorhanden);
    EXPECT_EQ(t.groesse, 8);
    EXPECT_EQ(t.zeit, s.zeit);
    EXPECT_EQ(t.pruefsumme, s.pruefsumme);
    EXPECT_FALSE(Dateistand::ausText("").vorhanden);
    EXPECT_FALSE(Dateistand::ausText("x y").vorhanden);
}

namespace {

class ZweiFenster : public fravo::test::FensterTest {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        pfad = ordner.datei("gemeinsam.txt");
        fravo::test::schreibe(pfad, "SYST:\nvon beiden geöffnet\n");
        ASSERT_TRUE(w->oeffneDatei(pfad));
    }
    QString pfad;
};

} // namespace

TEST_F(ZweiFenster, VorDemSpeichernWirdGefragtUndAbbrechenSchreibtNichts) {
    tippe("SYST:\nText dieses Fensters\n");
    schreibeVonAussen(pfad, "SYST:\nText des anderen Fensters\n");

    a.dateiGeaendert.push_back(Antwort::Abbrechen);
    w->clickSave();
    ASSERT_EQ(a.dateiGeaendertFragen.size(), 1u);
    EXPECT_TRUE(a.dateiGeaendertFragen[0].contains("gemeinsam.txt"));
    EXPECT_EQ(lese(pfad), "SYST:\nText des anderen Fensters\n");
    EXPECT_TRUE(w->txtDaten->document()->isModified());
    // the window comes to the front: this change was asked about already
    w->pruefeDateiAufAenderung();
    EXPECT_EQ(a.dateiGeaendertFragen.size(), 1u);

    // asked again before the next save; overwriting is the user's choice
    a.dateiGeaendert.push_back(Antwort::Nein);
    w->clickSave();
    ASSERT_EQ(a.dateiGeaendertFragen.size(), 2u);
    EXPECT_EQ(lese(pfad), "SYST:\nText dieses Fensters\n");
    EXPECT_FALSE(w->txtDaten->document()->isModified());
    // the file is this window's again: saving asks nothing
    tippe("SYST:\nweiter\n");
    w->clickSave();
    EXPECT_EQ(a.dateiGeaendertFragen.size(), 2u);
    EXPECT_EQ(lese(pfad), "SYST:\nweiter\n");
}

TEST_F(ZweiFenster, NeuLadenVorDemSpeichernZeigtDieDatei) {
    tippe("SYST:\nText dieses Fensters\n");
    schreibeVonAussen(pfad, "SYST:\nText des anderen Fensters\n");
    a.dateiGeaendert.push_back(Antwort::Ja);
    w->clickSave();
    EXPECT_EQ(lese(pfad), "SYST:\nText des anderen Fensters\n");
    EXPECT_EQ(w->txtDaten->toPlainText(), "SYST:\nText des anderen Fensters\n");
    EXPECT_FALSE(w->txtDaten->document()->isModified());
}

TEST_F(ZweiFenster, ZweitesFensterSpeichertDasErsteLaedtNeuOderBehaelt) {
    auto zweites = std::make_unique<MainWindow>(ordner.pfad(), a.dialoge());
    ASSERT_TRUE(zweites->oeffneDatei(pfad));
    zweites->txtDaten->setPlainText("SYST:\nim zweiten Fenster\n");
    zweites->clickSave();
    ASSERT_EQ(lese(pfad), "SYST:\nim zweiten Fenster\n");
    EXPECT_TRUE(a.dateiGeaendertFragen.empty()); // the second window saved over nothing new

    // the first window comes to the front (the event as the window system sends it)
    a.dateiGeaendert.push_back(Antwort::Ja);
    QEvent aktiv(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w.get(), &aktiv);
    QCoreApplication::processEvents();
    ASSERT_EQ(a.dateiGeaendertFragen.size(), 1u);
    EXPECT_TRUE(a.dateiGeaendertFragen[0].contains("Neu laden"));
    EXPECT_EQ(w->txtDaten->toPlainText(), "SYST:\nim zweiten Fenster\n");

    // again, and this time the first window keeps its text
    tippe("SYST:\nim ersten Fenster\n");
    zweites->txtDaten->setPlainText("SYST:\nnoch einmal im zweiten\n");
    zweites->clickSave();
    a.dateiGeaendert.push_back(Antwort::Nein);
    w->pruefeDateiAufAenderung();
    ASSERT_EQ(a.dateiGeaendertFragen.size(), 2u);
    EXPECT_TRUE(a.dateiGeaendertFragen[1].contains("ungespeicherten Änderungen"));
    EXPECT_EQ(w->txtDaten->toPlainText(), "SYST:\nim ersten Fenster\n");
    // kept: the same change is not asked about again, and saving writes
    w->pruefeDateiAufAenderung();
    w->clickSave();
    EXPECT_EQ(a.dateiGeaendertFragen.size(), 2u);
    EXPECT_EQ(lese(pfad), "SYST:\nim ersten Fenster\n");

    // and now the second window is the one that is asked before it saves
    a.dateiGeaendert.push_back(Antwort::Abbrechen);
    zweites->txtDaten->setPlainText("SYST:\ndrittes Mal im zweiten\n");
    zweites->clickSave();
    EXPECT_EQ(a.dateiGeaendertFragen.size(), 3u);
    EXPECT_EQ(lese(pfad), "SYST:\nim ersten Fenster\n");
    zweites->txtDaten->document()->setModified(false);
}

// A text recovered after a crash began from the file as the crashed window knew
// it: a change made to the file since is noticed before it is overwritten.
TEST_F(ZweiFenster, WiederhergestellterTextKenntDenStandDerDatei) {
    QTemporaryDir tmp;
    Prozesskennung tot = Prozesskennung::diese();
    tot.start = "0"; // a process gone since
    Wiederherstellung abgestuerzt(tmp.path(), tot);
    ASSERT_TRUE(abgestuerzt.sichere("SYST:\nungespeichert\n", pfad, Dateistand::von(pfad).alsText()));
    // meanwhile another window saved the file
    schreibeVonAussen(pfad, "SYST:\ngespeichert vom anderen Fenster\n");

    auto neu = std::make_unique<MainWindow>(ordner.pfad(), a.dialoge());
    neu->aktiviereWiederherstellung(tmp.path());
    a.wiederherstellen.push_back(Antwort::Ja);
    neu->bieteWiederherstellungAn();
    ASSERT_EQ(neu->txtDaten->toPlainText(), "SYST:\nungespeichert\n");
    EXPECT_EQ(neu->aktuelleDatei, pfad);
    a.dateiGeaendert.push_back(Antwort::Abbrechen);
    neu->clickSave();
    EXPECT_EQ(a.dateiGeaendertFragen.size(), 1u);
    EXPECT_EQ(lese(pfad), "SYST:\ngespeichert vom anderen Fenster\n");
    neu->txtDaten->document()->setModified(false);
}

// The save dialog of a data set says what the .fravo type is for; the file types
// stay those the program has always offered.
TEST(Speicherdialog, DatensatzDialogNenntDenDoppelklickAufFravoDateien) {
    const Dialoge d = standardDialoge();
    struct Fall {
        QString filter;
        bool hinweis;
    };
    for (const Fall& f : {Fall{"Text-Datei (*.txt);;fravo-Datei (*.fravo)", true},
                          Fall{"PNG-Bild (*.png);;SVG-Grafik (*.svg)", false}}) {
        bool gesehen = false, mitHinweis = false;
        QStringList filter;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            gesehen = true;
            filter = dlg->nameFilters();
            auto* l = dlg->findChild<QLabel*>("hinweisFravoDatei");
            mitHinweis = l && l->text().contains(".fravo") && l->text().contains("Doppelklick");
            dlg->reject();
        });
        const Speicherziel z = d.speicherziel(nullptr, "Wählen Sie eine Datei, in der Sie speichern möchten",
                                              QString(), f.filter);
        EXPECT_TRUE(z.pfad.isEmpty());
        ASSERT_TRUE(gesehen) << f.filter.toStdString();
        EXPECT_EQ(filter.join(";;"), f.filter);
        EXPECT_EQ(mitHinweis, f.hinweis) << f.filter.toStdString();
    }
}
