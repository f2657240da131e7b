// Recovery copies: what one window writes, a later start finds only once that
// window is gone, and a save or discard removes it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Fenster.h"
#include "app/Wiederherstellung.h"

using namespace fravo;
using namespace fravo::gui;

TEST(Wiederherstellung, KopieUeberlebtDenAbsturzUndVerschwindetBeimSpeichern) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ordner = tmp.filePath("wiederherstellung");
    Wiederherstellung eigene(ordner);
    const QString text = QString::fromUtf8("SYST:\nTräger 2 1 1 1 1 0 1 0 3 0 0 0 0\n");
    ASSERT_TRUE(eigene.sichere(text, "/home/student/balken.txt"));
    // a running window's copy is not offered, not even to itself
    EXPECT_TRUE(eigene.verwaist().isEmpty());

    // the copy of a window that crashed: its process no longer exists
    const QString fremd = QDir(ordner).filePath("wiederherstellung-999999999.fravo");
    ASSERT_TRUE(QFile::copy(eigene.eigenerPfad(), fremd));
    const auto kopien = eigene.verwaist();
    ASSERT_EQ(kopien.size(), 1);
    EXPECT_EQ(kopien[0].text, text);
    EXPECT_EQ(kopien[0].datei, "/home/student/balken.txt");
    EXPECT_TRUE(kopien[0].zeit.isValid());
    Wiederherstellung::loesche(kopien[0]);
    EXPECT_TRUE(eigene.verwaist().isEmpty());

    // a new data set without a file, then saved: the copy is gone
    ASSERT_TRUE(eigene.sichere("SYST:\n", ""));
    EXPECT_TRUE(QFile::exists(eigene.eigenerPfad()));
    eigene.entferne();
    EXPECT_FALSE(QFile::exists(eigene.eigenerPfad()));
}

// The window: text typed and not saved survives a crash; the next start offers
// it, and taking it over leaves it unsaved; saving removes the copy.
namespace {
using FensterWiederherstellung = fravo::test::FensterTest;
}

TEST_F(FensterWiederherstellung, UngespeicherterTextKommtNachDemAbsturzZurueck) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    w->aktiviereWiederherstellung(tmp.path());
    tippe("Hausaufgabe\nSYST:\n");
    w->clickCalc(); // every run writes the copy first
    ASSERT_TRUE(QFile::exists(w->wiederherstellung->eigenerPfad()));
    // the process dies: its copy stays behind under its (now gone) process
    ASSERT_TRUE(
        QFile::copy(w->wiederherstellung->eigenerPfad(), tmp.path() + "/wiederherstellung-999999999.fravo"));

    auto neu = std::make_unique<gui::MainWindow>(ordner.pfad(), a.dialoge());
    neu->abwarten = true;
    neu->aktiviereWiederherstellung(tmp.path());
    a.wiederherstellen.push_back(gui::Antwort::Ja);
    neu->bieteWiederherstellungAn();
    EXPECT_EQ(neu->txtDaten->toPlainText(), "Hausaufgabe\nSYST:\n");
    EXPECT_TRUE(neu->txtDaten->document()->isModified());
    EXPECT_FALSE(QFile::exists(tmp.path() + "/wiederherstellung-999999999.fravo"));
    // saved: nothing is left to recover
    a.speichern.push_back(ordner.datei("gerettet.txt"));
    neu->clickSaveAs();
    EXPECT_FALSE(QFile::exists(neu->wiederherstellung->eigenerPfad()));
    neu->txtDaten->document()->setModified(false);
    neu.reset();
}
