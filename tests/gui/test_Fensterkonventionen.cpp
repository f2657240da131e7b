// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop window is expected to do besides the statics: the "*" of unsaved
// changes in the title, "Zuletzt geöffnet", the window's size and docks kept
// between sessions, "Über FRAVO", tick labels with a decimal point under any
// language, and a sentence instead of an abort where there is no screen.

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <QWindow>
#include <gtest/gtest.h>

#include "Fenster.h"
#include "app/PlotCanvas.h"
#include "app/ZuletztGeoeffnet.h"

namespace fravo::test {
namespace {

using gui::Antwort;

// A window whose settings (recent files, window layout) are its own: a settings
// organisation of this test only, emptied before and after.
class Fensterkonventionen : public FensterTest {
  protected:
    void SetUp() override {
        organisation_ = QCoreApplication::organizationName();
        QCoreApplication::setOrganizationName("FRAVO-Tests-Fensterkonventionen");
        QSettings().clear();
        FensterTest::SetUp();
    }
    void TearDown() override {
        FensterTest::TearDown();
        QSettings().clear();
        QSettings().sync();
        QCoreApplication::setOrganizationName(organisation_);
    }
    // The title as the desktop shows it (Qt puts the "*" in place of "[*]").
    QString angezeigterTitel(QWidget& fenster) {
        fenster.winId();
        return fenster.windowHandle() ? fenster.windowHandle()->title() : QString("<kein Fenster>");
    }
    QString datei(const QString& name, const QString& text = "SYST:\n") {
        const QString p = ordner.datei(name);
        schreibe(p, text);
        return p;
    }
    void oeffne(const QString& pfad) {
        a.oeffnen.push_back(pfad);
        w->clickOpen();
    }
    // The file entries of "Zuletzt geöffnet", in order.
    QStringList eintraege(gui::MainWindow& fenster) {
        emit fenster.fileMenu->aboutToShow();
        QStringList l;
        for (QAction* x : fenster.zuletztMenu->actions())
            if (!x->data().toString().isEmpty()) l << x->data().toString();
        return l;
    }
    QAction* eintrag(const QString& pfad) {
        emit w->fileMenu->aboutToShow();
        for (QAction* x : w->zuletztMenu->actions())
            if (x->data().toString() == pfad) return x;
        return nullptr;
    }

    QString organisation_;
};

TEST_F(Fensterkonventionen, TitelZeigtUngespeicherteAenderungen) {
    const QString start = "FRAVO-Statiklehrprogramm (V6.2024)";
    EXPECT_EQ(angezeigterTitel(*w), start);
    tippe("Ein neuer Text\n");
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_EQ(angezeigterTitel(*w), start + "*");

    // saved: the new file in the title, the star gone
    const QString pfad = ordner.datei("rahmen.txt");
    a.speichern.push_back(pfad);
    w->clickSave();
    EXPECT_EQ(angezeigterTitel(*w), "FRAVO-Statiklehrprogramm (" + pfad + ")");

    // a change and its undo: the text is the saved one again
    w->txtDaten->appendPlainText("noch eine Zeile");
    EXPECT_EQ(angezeigterTitel(*w), "FRAVO-Statiklehrprogramm (" + pfad + ")*");
    w->txtDaten->undo();
    EXPECT_EQ(angezeigterTitel(*w), "FRAVO-Statiklehrprogramm (" + pfad + ")");

    // changed, then another file opened with the changes discarded: no star
    tippe("verworfen");
    a.frage.push_back(Antwort::Nein);
    const QString anderer = datei("anderer[*]name.txt");
    oeffne(anderer);
    EXPECT_EQ(w->aktuelleDatei, anderer);
    EXPECT_FALSE(w->isWindowModified());
    // a "[*]" of the file name itself stays as it is
    EXPECT_EQ(angezeigterTitel(*w), "FRAVO-Statiklehrprogramm (" + anderer + ")");
    tippe("x");
    EXPECT_EQ(angezeigterTitel(*w), "FRAVO-Statiklehrprogramm (" + anderer + ")*");
}

TEST_F(Fensterkonventionen, ZuletztGeoeffnetNeuesteZuerstHoechstensAcht) {
    // at first the submenu is there, without entries and disabled
    EXPECT_TRUE(eintraege(*w).isEmpty());
    EXPECT_FALSE(w->zuletztMenu->isEnabled());

    QStringList pfade;
    for (int i = 1; i <= 10; ++i) {
        pfade << datei("datei" + QString::number(i) + ".txt");
        oeffne(pfade.back());
    }
    // the last eight, newest first
    QStringList erwartet;
    for (int i = 9; i >= 2; --i)
        erwartet << pfade[i];
    EXPECT_EQ(eintraege(*w), erwartet);
    EXPECT_TRUE(w->zuletztMenu->isEnabled());
    EXPECT_TRUE(w->zuletztMenu->actions().front()->text().startsWith("&1"));

    // opened again: to the top, not twice
    oeffne(pfade[4]);
    erwartet.removeAll(pfade[4]);
    erwartet.prepend(pfade[4]);
    EXPECT_EQ(eintraege(*w), erwartet);

    // a file saved under a new name is one the student will want again
    const QString neu = ordner.datei("neu.fravo");
    a.speichern.push_back(neu);
    w->clickSaveAs();
    EXPECT_EQ(eintraege(*w).front(), neu);
    EXPECT_EQ(eintraege(*w).size(), 8);

    // the examples have their own menu and do not push the files out
    a.frage.push_back(Antwort::Nein);
    w->clickExamOpen(1);
    EXPECT_EQ(eintraege(*w).front(), neu);

    // the next start (and any other window) has the same list
    gui::MainWindow zweites(ordner.pfad(), a.dialoge());
    EXPECT_EQ(eintraege(zweites), eintraege(*w));

    // "Liste leeren"
    QAction* leeren = w->zuletztMenu->actions().back();
    ASSERT_EQ(leeren->text(), "Liste leeren");
    leeren->trigger();
    EXPECT_TRUE(eintraege(*w).isEmpty());
    EXPECT_FALSE(w->zuletztMenu->isEnabled());
    EXPECT_TRUE(a.boxen.empty());
}

TEST_F(Fensterkonventionen, ZuletztGeoeffnetOeffnetUndMeldetVerschwundeneDatei) {
    const QString eins = datei("eins.txt", "SYST:\neins\n");
    const QString zwei = datei("zwei.txt", "SYST:\nzwei\n");
    oeffne(eins);
    oeffne(zwei);

    // an entry opens its file
    ASSERT_NE(eintrag(eins), nullptr);
    eintrag(eins)->trigger();
    EXPECT_EQ(w->aktuelleDatei, eins);
    EXPECT_EQ(w->txtDaten->toPlainText(), "SYST:\neins\n");
    EXPECT_EQ(eintraege(*w), (QStringList{eins, zwei}));

    // unsaved changes are asked about first; "Abbrechen" keeps them
    tippe("ungespeichert");
    a.frage.push_back(Antwort::Abbrechen);
    eintrag(zwei)->trigger();
    EXPECT_EQ(a.fragen, 1);
    EXPECT_EQ(w->txtDaten->toPlainText(), "ungespeichert");
    EXPECT_EQ(w->aktuelleDatei, eins);

    // a file that is gone: said so, with its path, and out of the list; the
    // text in the pane stays
    ASSERT_TRUE(QFile::remove(zwei));
    eintrag(zwei)->trigger();
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].titel, "Warnmeldung");
    EXPECT_TRUE(a.boxen[0].text.contains("„Zuletzt geöffnet“")) << a.boxen[0].text.toStdString();
    EXPECT_TRUE(a.boxen[0].info.contains(zwei));
    EXPECT_EQ(a.fragen, 1);
    EXPECT_EQ(w->txtDaten->toPlainText(), "ungespeichert");
    EXPECT_EQ(eintraege(*w), QStringList{eins});
}

TEST(ZuletztGeoeffnetText, MenuetextMitNummerUndSichtbaremKaufmannsUnd) {
    EXPECT_EQ(gui::ZuletztGeoeffnet::menuetext(1, "/daten/a&b.txt"), "&1  /daten/a&&b.txt");
    EXPECT_EQ(gui::ZuletztGeoeffnet::menuetext(8, QDir::homePath() + "/statik/rahmen.txt"),
              "&8  ~/statik/rahmen.txt");
}

TEST_F(Fensterkonventionen, FenstergroesseUndDocksBleibenErhalten) {
    // the first window: nothing saved yet, so the window keeps its start layout
    w->merkeFensterlage();
    w->show();
    w->resize(700, 500);
    w->fenster2->hide();
    w->fenster4->show(); // the exercise pane, hidden at first
    w->resizeDocks({w->fenster1}, {300}, Qt::Horizontal);
    QCoreApplication::processEvents();
    const QSize groesse = w->size();
    const int eingabebreite = w->fenster1->width();
    ASSERT_TRUE(w->close());

    // the next start
    gui::MainWindow zweites(ordner.pfad(), a.dialoge());
    EXPECT_NE(zweites.size(), groesse);
    zweites.merkeFensterlage();
    zweites.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(zweites.size(), groesse);
    EXPECT_TRUE(zweites.fenster2->isHidden());
    EXPECT_FALSE(zweites.fenster4->isHidden());
    EXPECT_FALSE(zweites.fenster1->isHidden());
    EXPECT_NEAR(zweites.fenster1->width(), eingabebreite, 2);

    // a window that does not keep its layout (as in every other test) leaves
    // the saved one alone when it closes
    {
        gui::MainWindow drittes(ordner.pfad(), a.dialoge());
        drittes.show();
        drittes.resize(620, 430);
        drittes.close();
    }
    gui::MainWindow viertes(ordner.pfad(), a.dialoge());
    viertes.merkeFensterlage();
    viertes.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(viertes.size(), groesse);
    EXPECT_TRUE(viertes.fenster2->isHidden());
}

TEST_F(Fensterkonventionen, UeberFravoNenntVersionLizenzUndAutoren) {
    QAction* ueber = nullptr;
    for (QAction* x : w->helpMenu->actions())
        if (x->text() == "Über FRAVO ...") ueber = x;
    ASSERT_NE(ueber, nullptr);
    ueber->trigger();
    ASSERT_EQ(a.boxen.size(), 1u);
    const Box& b = a.boxen[0];
    EXPECT_EQ(b.titel, "Über FRAVO");
    EXPECT_TRUE(b.text.contains("Version 6.2024")) << b.text.toStdString();
    EXPECT_TRUE(b.text.contains("Autoren: FRAVO-Projekt"));
    EXPECT_TRUE(b.info.contains("Lizenz: GPL-3.0-or-later"));
    EXPECT_TRUE(b.info.contains("GNU General Public License"));
    EXPECT_TRUE(b.info.contains("OHNE JEDE GEWÄHRLEISTUNG"));
}

// The tick labels of an axis after a replot.
QStringList teilung(QCPAxis* achse) {
    const QVector<QString> t = achse->tickVectorLabels();
    return QStringList(t.begin(), t.end());
}

TEST_F(Fensterkonventionen, AchsenMitDezimalpunktAuchUnterDeutscherSprache) {
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        gui::PlotCanvas canvas;
        canvas.resize(600, 400);
        canvas.xAxis->setRange(0.0, 1.0);
        canvas.yAxis->setRange(2.5, 3.5);
        canvas.toPixmap(600, 400); // lays the axes out and writes their labels
        for (QCPAxis* achse : {canvas.xAxis, canvas.yAxis}) {
            const QStringList t = teilung(achse);
            ASSERT_FALSE(t.isEmpty());
            EXPECT_TRUE(t.join(' ').contains('.')) << t.join(' ').toStdString();
            EXPECT_FALSE(t.join(' ').contains(',')) << t.join(' ').toStdString();
        }
        EXPECT_TRUE(teilung(canvas.xAxis).contains("0.8")) << teilung(canvas.xAxis).join(' ').toStdString();

        // a drawing of a data set in the window: the same point
        gui::MainWindow fenster(ordner.pfad(), a.dialoge());
        fenster.abwarten = true;
        fenster.show();
        // a beam 0.8 m long: ticks at tenths of a metre
        fenster.txtDaten->setPlainText(QString(kAchtLastsituationen)
                                           .replace("2 4.0 0.0", "2 0.4 0.0")
                                           .replace("3 8.0 0.0", "3 0.8 0.0"));
        ASSERT_TRUE(fenster.clickCheck(true));
        ASSERT_EQ(fenster.auswahl, "SYO");
        QCoreApplication::processEvents();
        fenster.canvas->replot();
        const QString alle = (teilung(fenster.canvas->xAxis) + teilung(fenster.canvas->yAxis)).join(' ');
        EXPECT_TRUE(alle.contains('.')) << alle.toStdString();
        EXPECT_FALSE(alle.contains(',')) << alle.toStdString();
        // the rest of the window (dialogs, spin boxes) keeps the desktop's language
        EXPECT_EQ(fenster.txtDaten->locale().language(), QLocale::German);
        fenster.txtDaten->document()->setModified(false);
    }
    QLocale::setDefault(vorher);
}

// ---- no screen -----------------------------------------------------------

struct Start {
    int status = -1;
    bool normalBeendet = false;
    QString fehlerausgabe;
};

// Starts fravo with the environment given (DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM removed first) and waits for it.
Start starteFravo(const QStringList& setzen) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(v);
    for (const QString& s : setzen)
        env.insert(s.section('=', 0, 0), s.section('=', 1));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(FRAVO_PROGRAMM, {});
    Start s;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    s.normalBeendet = p.exitStatus() == QProcess::NormalExit;
    s.status = p.exitCode();
    s.fehlerausgabe = QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}

TEST(OhneBildschirm, KlareMeldungStattAbbruch) {
    const Start ohne = starteFravo({});
    EXPECT_TRUE(ohne.normalBeendet);
    EXPECT_EQ(ohne.status, 1);
    EXPECT_TRUE(
        ohne.fehlerausgabe.contains("fravo: Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt). Für "
                                    "Protokolle ohne Fenster: fravo-batch DATEI"))
        << ohne.fehlerausgabe.toStdString();

    // DISPLAY names a screen that does not run
    int n = 917;
    while (n < 990 && (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) ||
                       QFile::exists(QString("/tmp/.X%1-lock").arg(n))))
        ++n;
    const QString display = ":" + QString::number(n);
    const Start falsch = starteFravo({"DISPLAY=" + display});
    EXPECT_TRUE(falsch.normalBeendet) << falsch.fehlerausgabe.toStdString();
    EXPECT_EQ(falsch.status, 1);
    EXPECT_TRUE(falsch.fehlerausgabe.contains("fravo: Das Programmfenster kann nicht geöffnet werden"))
        << falsch.fehlerausgabe.toStdString();
    EXPECT_TRUE(falsch.fehlerausgabe.contains("DISPLAY=" + display));
    EXPECT_TRUE(falsch.fehlerausgabe.contains("fravo-batch DATEI"));
}

} // namespace
} // namespace fravo::test
