// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies: what one window writes, a later start finds only once that
// window is gone — every copy of every window, none removed unseen — and a save
// or discard removes it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "Fenster.h"
#include "app/Dateiwaechter.h"
#include "app/Meldungsleiste.h"
#include "app/Signalwaechter.h"
#include "app/Wiederherstellung.h"

using namespace fravo;
using namespace fravo::gui;
using fravo::test::lese;
using fravo::test::schreibe;

namespace {

// A window process that can be killed: a child that only waits.
struct Kindprozess {
    QProcess p;
    Kindprozess() {
        p.start("sleep", {"60"});
        p.waitForStarted();
    }
    ~Kindprozess() { toete(); }
    qint64 pid() const { return p.processId(); }
    void toete() {
        if (p.state() == QProcess::NotRunning) return;
        p.kill(); // SIGKILL: the process has no chance to clean up
        p.waitForFinished();
    }
};

// A process of this computer that is gone, although its id is in use: the id of
// this test, given to it after the window that wrote the copy had died (a
// process that started before the boot cannot be running).
Prozesskennung mitWiedervergebenerId() {
    Prozesskennung k = Prozesskennung::diese();
    k.start = "0";
    return k;
}

QStringList texte(const QList<Wiederherstellung::Kopie>& kopien) {
    QStringList r;
    for (const auto& k : kopien)
        r << k.text;
    return r;
}

} // namespace

TEST(Wiederherstellung, ZweiGetoeteteFensterWerdenBeideAngebotenUndNichtsVerschwindetUngesehen) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ordner = tmp.filePath("wiederherstellung");
    Kindprozess a, b;
    ASSERT_EQ(a.p.state(), QProcess::Running);
    ASSERT_EQ(b.p.state(), QProcess::Running);
    const Prozesskennung ka = Prozesskennung::laufende(a.pid()), kb = Prozesskennung::laufende(b.pid());
    ASSERT_EQ(ka.pid, a.pid());
    ASSERT_FALSE(ka.start.isEmpty());

    Wiederherstellung fensterA(ordner, ka), fensterB(ordner, kb);
    const QString textA = QString::fromUtf8("SYST:\nTräger A\n"), textB = "SYST:\nRahmen B\n";
    ASSERT_TRUE(fensterA.sichere(textA, "/home/student/a.txt"));
    QTest::qWait(5); // B writes later: its copy is the newer one
    ASSERT_TRUE(fensterB.sichere(textB, ""));
    EXPECT_NE(fensterA.eigenerPfad(), fensterB.eigenerPfad());

    // both windows still run: a third one offers nothing
    Wiederherstellung dritte(ordner);
    EXPECT_TRUE(dritte.verwaist().isEmpty());

    a.toete();
    b.toete();
    const auto kopien = dritte.verwaist();
    EXPECT_EQ(texte(kopien), QStringList({textB, textA})); // newest first
    ASSERT_EQ(kopien.size(), 2);
    EXPECT_EQ(kopien[1].datei, "/home/student/a.txt");
    EXPECT_TRUE(kopien[0].datei.isEmpty());
    EXPECT_EQ(kopien[0].rechner, Prozesskennung::diese().rechner);
    // looking removes nothing: a second start offers the same two
    EXPECT_EQ(texte(dritte.verwaist()), QStringList({textB, textA}));
    EXPECT_TRUE(QFile::exists(fensterA.eigenerPfad()));
    EXPECT_TRUE(QFile::exists(fensterB.eigenerPfad()));
}

// Which copies count as left behind: the process that wrote it is asked by its
// id and its start time, so an id given anew does not hide a dead window's copy.
TEST(Wiederherstellung, LaufendeFensterNachKennungNichtNachProzessnummer) {
    const Prozesskennung hier = Prozesskennung::diese();
    ASSERT_FALSE(hier.start.isEmpty());
    struct Fall {
        const char* was;
        Prozesskennung kennung;
        bool verwaist;
    };
    Prozesskennung frueherBoot = hier;
    frueherBoot.boot = "ein-frueherer-boot";
    Prozesskennung elternprozess = Prozesskennung::laufende(::getppid());
    const Fall faelle[] = {
        {"Id jetzt von einem anderen Prozess belegt", mitWiedervergebenerId(), true},
        {"Kopie aus einem früheren Boot", frueherBoot, true},
        {"der Prozess, der sie schrieb, läuft", elternprozess, false},
    };
    for (const Fall& f : faelle) {
        QTemporaryDir tmp;
        Wiederherstellung fremd(tmp.path(), f.kennung);
        ASSERT_TRUE(fremd.sichere("SYST:\n", "")) << f.was;
        Wiederherstellung eigene(tmp.path());
        EXPECT_EQ(eigene.verwaist().size(), f.verwaist ? 1 : 0) << f.was;
    }
}

// A killed process stays a zombie until its parent collects it (a terminal, a
// file manager that started FRAVO): its window is gone, its copy is offered.
TEST(Wiederherstellung, GetoetetesFensterVorDemAbholenDurchDenElternprozess) {
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::pause();
        ::_exit(0);
    }
    const Prozesskennung k = Prozesskennung::laufende(kind);
    ASSERT_EQ(k.pid, kind);
    QTemporaryDir tmp;
    Wiederherstellung fremd(tmp.path(), k);
    ASSERT_TRUE(fremd.sichere("SYST:\n", ""));
    Wiederherstellung hier(tmp.path());
    EXPECT_TRUE(hier.verwaist().isEmpty());
    ::kill(kind, SIGKILL);
    // dead, not yet collected
    QTRY_COMPARE_WITH_TIMEOUT(Prozesskennung::laufende(kind).pid, 0, 2000);
    EXPECT_TRUE(QFileInfo::exists(QString("/proc/%1").arg(kind)));
    EXPECT_EQ(hier.verwaist().size(), 1);
    ::waitpid(kind, nullptr, 0);
}

// A home folder shared by two computers: a copy of the other one is that
// window's live copy as long as it keeps writing it (every 30 s); only one left
// alone longer than kFremdVeraltet counts as left behind.
TEST(Wiederherstellung, LebendeKopieEinesAnderenRechnersBleibtUnberuehrt) {
    QTemporaryDir tmp;
    Prozesskennung dort = Prozesskennung::diese();
    dort.rechner = "labor-pc-17";
    dort.maschine = "0123456789abcdef";
    Wiederherstellung fremd(tmp.path(), dort);
    ASSERT_TRUE(fremd.sichere("SYST:\nvom Laborrechner\n", "/home/student/l.txt"));
    Wiederherstellung hier(tmp.path());
    EXPECT_TRUE(hier.verwaist().isEmpty());
    EXPECT_TRUE(QFile::exists(fremd.eigenerPfad()));

    const auto setzeAlter = [&](std::chrono::minutes m) {
        QFile f(fremd.eigenerPfad());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * m.count()),
                                  QFileDevice::FileModificationTime));
    };
    setzeAlter(Wiederherstellung::kFremdVeraltet - std::chrono::minutes(1));
    EXPECT_TRUE(hier.verwaist().isEmpty());
    setzeAlter(Wiederherstellung::kFremdVeraltet + std::chrono::minutes(1));
    const auto kopien = hier.verwaist();
    ASSERT_EQ(kopien.size(), 1);
    EXPECT_EQ(kopien[0].rechner, "labor-pc-17");

    // meanwhile the window over there wrote its copy again: it lives after
    // all, and discarding what was read here leaves its new copy alone
    QTest::qWait(20);
    ASSERT_TRUE(fremd.sichere("SYST:\nneuer Stand\n", "/home/student/l.txt"));
    EXPECT_FALSE(Wiederherstellung::loesche(kopien[0]));
    EXPECT_TRUE(QFile::exists(fremd.eigenerPfad()));
}

TEST(Wiederherstellung, KopieDerErstenFassungWirdGelesen) {
    QTemporaryDir tmp;
    schreibe(
        tmp.filePath("wiederherstellung-999999999.fravo"),
        QString::fromUtf8("FRAVO-Wiederherstellung 1\nDatei: /home/s/alt.txt\nZeit: 2024-05-06T07:08:09\n"
                          "SYST:\nÜbung\n"));
    Wiederherstellung hier(tmp.path());
    const auto kopien = hier.verwaist();
    ASSERT_EQ(kopien.size(), 1);
    EXPECT_EQ(kopien[0].text, QString::fromUtf8("SYST:\nÜbung\n"));
    EXPECT_EQ(kopien[0].datei, "/home/s/alt.txt");
    EXPECT_EQ(kopien[0].zeit, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
}

TEST(Wiederherstellung, EinOrdnerDerNichtBeschriebenWerdenKannWirdEinmalGemeldet) {
    QTemporaryDir tmp;
    // below a plain file no folder can be made (whatever the rights of the user)
    schreibe(tmp.filePath("datei"), "x");
    Wiederherstellung w(tmp.filePath("datei/wiederherstellung"));
    EXPECT_FALSE(w.sichere("SYST:\n", ""));
    EXPECT_FALSE(w.fehler().isEmpty());
    EXPECT_FALSE(w.neuerFehler().isEmpty());
    EXPECT_FALSE(w.sichere("SYST:\n", ""));
    EXPECT_TRUE(w.neuerFehler().isEmpty()); // said once
}

TEST(Wiederherstellung, EinSignalKommtAlsEreignisAnUndDieHandlerKehrenZurueck) {
    struct sigaction vorher {};
    ::sigaction(SIGHUP, nullptr, &vorher);
    {
        Signalwaechter w({SIGHUP});
        ASSERT_TRUE(w.aktiv());
        QSignalSpy spy(&w, &Signalwaechter::empfangen);
        ::raise(SIGHUP);
        ASSERT_TRUE(spy.wait(2000) || spy.count() == 1);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toInt(), SIGHUP);
    }
    struct sigaction nachher {};
    ::sigaction(SIGHUP, nullptr, &nachher);
    EXPECT_EQ(nachher.sa_handler, vorher.sa_handler);
}

// The window: text typed and not saved survives a crash; the next start offers
// every copy, and taking one over leaves it unsaved; saving removes the copy.
namespace {

class FensterWiederherstellung : public fravo::test::FensterTest {
  protected:
    // A window that dies (its process is gone) with unsaved text.
    void stuerztAbMit(const QString& text, const QString& datei = {}) {
        Wiederherstellung tot(tmp.path(), mitWiedervergebenerId());
        ASSERT_TRUE(tot.sichere(text, datei));
        // one after another, each with a copy of its own
        ++absturz;
        QFile::rename(tot.eigenerPfad(), tmp.path() + QString("/wiederherstellung-tot%1.fravo").arg(absturz));
        QTest::qWait(5);
    }
    int kopienImOrdner() const { return QDir(tmp.path()).entryList({"wiederherstellung-*.fravo"}).size(); }
    QTemporaryDir tmp;
    int absturz = 0;
};

} // namespace

TEST_F(FensterWiederherstellung, UngespeicherterTextKommtNachDemAbsturzZurueck) {
    ASSERT_TRUE(tmp.isValid());
    // this window's process will have died: its copies carry a process gone since
    w->aktiviereWiederherstellung(tmp.path());
    w->wiederherstellung = std::make_unique<Wiederherstellung>(tmp.path(), mitWiedervergebenerId());
    tippe("Hausaufgabe\nSYST:\n");
    w->clickCalc(); // every run writes the copy first
    ASSERT_TRUE(QFile::exists(w->wiederherstellung->eigenerPfad()));

    auto neu = std::make_unique<gui::MainWindow>(ordner.pfad(), a.dialoge());
    neu->abwarten = true;
    neu->aktiviereWiederherstellung(tmp.path());
    a.wiederherstellen.push_back(gui::Antwort::Ja);
    neu->bieteWiederherstellungAn();
    ASSERT_EQ(a.wiederherstellFragen.size(), 1u);
    EXPECT_TRUE(a.wiederherstellFragen[0].inDiesesFenster);
    EXPECT_EQ(a.wiederherstellFragen[0].text, "Hausaufgabe\nSYST:\n");
    EXPECT_EQ(neu->txtDaten->toPlainText(), "Hausaufgabe\nSYST:\n");
    EXPECT_TRUE(neu->txtDaten->document()->isModified());
    // the dead window's copy is gone, the text is secured under the new window
    EXPECT_FALSE(QFile::exists(w->wiederherstellung->eigenerPfad()));
    EXPECT_TRUE(QFile::exists(neu->wiederherstellung->eigenerPfad()));
    // saved: nothing is left to recover
    a.speichern.push_back(ordner.datei("gerettet.txt"));
    neu->clickSaveAs();
    EXPECT_FALSE(QFile::exists(neu->wiederherstellung->eigenerPfad()));
    EXPECT_EQ(kopienImOrdner(), 0);
    neu->txtDaten->document()->setModified(false);
    neu.reset();
}

TEST_F(FensterWiederherstellung, ZweiSicherungenEineInsFensterDieAndereInEineDatei) {
    stuerztAbMit("SYST:\nalt\n", ordner.datei("inputs/Beispiel1.txt"));
    stuerztAbMit("SYST:\nneu\n");
    w->aktiviereWiederherstellung(tmp.path());
    a.wiederherstellen = {gui::Antwort::Ja, gui::Antwort::Ja};
    const QString ziel = ordner.datei("zweite.txt");
    a.speichern.push_back(ziel);
    w->bieteWiederherstellungAn();

    ASSERT_EQ(a.wiederherstellFragen.size(), 2u);
    EXPECT_TRUE(a.wiederherstellFragen[0].frage.contains("Sicherung 1 von 2"));
    EXPECT_TRUE(a.wiederherstellFragen[0].inDiesesFenster);
    EXPECT_EQ(a.wiederherstellFragen[0].text, "SYST:\nneu\n"); // the newest first
    EXPECT_TRUE(a.wiederherstellFragen[1].frage.contains("Sicherung 2 von 2"));
    EXPECT_TRUE(a.wiederherstellFragen[1].frage.contains("Beispiel1.txt"));
    EXPECT_FALSE(a.wiederherstellFragen[1].inDiesesFenster);
    EXPECT_EQ(w->txtDaten->toPlainText(), "SYST:\nneu\n");
    EXPECT_EQ(fravo::test::lese(ziel), "SYST:\nalt\n");
    // the save dialog proposed a name beside the data set, not the data set itself
    ASSERT_EQ(a.speicherFilter.size(), 1u);
    EXPECT_EQ(a.speicherFilter[0], "Text-Datei (*.txt);;fravo-Datei (*.fravo)");
    // left: the copy of the text in this window only
    EXPECT_EQ(kopienImOrdner(), 1);
    EXPECT_TRUE(QFile::exists(w->wiederherstellung->eigenerPfad()));
}

TEST_F(FensterWiederherstellung, SpaeterBehaeltDieSicherungVerwerfenLoeschtNurDiese) {
    stuerztAbMit("SYST:\nB\n");
    stuerztAbMit("SYST:\nA\n");
    w->aktiviereWiederherstellung(tmp.path());
    a.wiederherstellen = {gui::Antwort::Abbrechen, gui::Antwort::Nein};
    w->bieteWiederherstellungAn();
    EXPECT_EQ(a.wiederherstellFragen.size(), 2u);
    EXPECT_TRUE(w->txtDaten->toPlainText().isEmpty());
    EXPECT_FALSE(w->txtDaten->document()->isModified());
    EXPECT_EQ(kopienImOrdner(), 1);

    // the next start offers the one kept
    auto neu = std::make_unique<gui::MainWindow>(ordner.pfad(), a.dialoge());
    neu->aktiviereWiederherstellung(tmp.path());
    a.wiederherstellFragen.clear();
    a.wiederherstellen = {gui::Antwort::Ja};
    neu->bieteWiederherstellungAn();
    ASSERT_EQ(a.wiederherstellFragen.size(), 1u);
    EXPECT_EQ(neu->txtDaten->toPlainText(), "SYST:\nA\n");
    neu->txtDaten->document()->setModified(false);
}

TEST_F(FensterWiederherstellung, EinSignalSichertDenTextVorDemEnde) {
    w->aktiviereWiederherstellung(tmp.path());
    tippe("SYST:\nkurz vor dem Abmelden getippt\n");
    ASSERT_FALSE(QFile::exists(w->wiederherstellung->eigenerPfad())); // the 30 s have not passed
    Signalwaechter signale({SIGTERM});
    QObject::connect(&signale, &Signalwaechter::empfangen, w.get(), [this] { w->sichereVorDemEnde(); });
    ::raise(SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(w->wiederherstellung->eigenerPfad()), 2000);
    EXPECT_TRUE(fravo::test::lese(w->wiederherstellung->eigenerPfad())
                    .endsWith("\nSYST:\nkurz vor dem Abmelden getippt\n"));
}

TEST_F(FensterWiederherstellung, EinOrdnerOhneSchreibrechtWirdSichtbarGemeldet) {
    schreibe(tmp.filePath("datei"), "x");
    const QString ordnerName = tmp.filePath("datei/wiederherstellung");
    w->aktiviereWiederherstellung(ordnerName);
    tippe("SYST:\n");
    w->sichereWiederherstellung();
    ASSERT_TRUE(w->meldungsleiste->isVisibleTo(w.get()));
    EXPECT_TRUE(w->meldungsleiste->text().contains(QDir::toNativeSeparators(ordnerName)))
        << w->meldungsleiste->text().toStdString();
    EXPECT_EQ(w->meldungsleiste->art(), Meldungsleiste::Art::Warnung);
    // the status bar keeps it in short while it lasts (a run hides the panel)
    auto* kurz = w->statusBar()->findChild<QLabel*>("lblOhneSicherung");
    ASSERT_NE(kurz, nullptr);
    EXPECT_TRUE(kurz->isVisibleTo(w.get()));
    EXPECT_TRUE(kurz->text().contains(QDir::toNativeSeparators(ordnerName)));
    // the message once, not every 30 s
    w->meldungsleiste->verberge();
    w->sichereWiederherstellung();
    EXPECT_FALSE(w->meldungsleiste->isVisibleTo(w.get()));
    EXPECT_TRUE(kurz->isVisibleTo(w.get()));
    // the folder can be written again: the note goes
    w->wiederherstellung = std::make_unique<Wiederherstellung>(tmp.filePath("frei"));
    w->sichereWiederherstellung();
    EXPECT_FALSE(kurz->isVisibleTo(w.get()));
}
