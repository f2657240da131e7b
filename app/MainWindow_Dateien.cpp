// SPDX-License-Identifier: GPL-3.0-or-later
// The data-set file commands of the main window.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include "app/Dateiwaechter.h"
#include "app/MainWindow.h"
#include "app/Textdateien.h"
#include "app/Wiederherstellung.h"
#include "app/ZuletztGeoeffnet.h"

namespace fravo::gui {

void MainWindow::clickExamOpen(int fileNr) {
    clickNew("Beispiel" + QString::number(fileNr) + ".txt");
}

bool MainWindow::aenderungenVerwerfenErlaubt() {
    if (!txtDaten->document()->isModified()) return true;
    switch (dialoge.aenderungenSpeichern(this)) {
    case Antwort::Ja:
        return speichere();
    case Antwort::Nein:
        // the changes are discarded: so is their recovery copy
        if (wiederherstellung) wiederherstellung->entferne();
        return true;
    case Antwort::Abbrechen:
        break;
    }
    return false;
}

void MainWindow::ladeText(const QString& datei, const QString& text) {
    reset();
    aktuelleDatei = datei;
    txtDaten->setPlainText(text);
    txtDaten->document()->setModified(false);
    if (wiederherstellung) wiederherstellung->entferne();
    if (dateiwaechter) {
        if (datei == "leer")
            dateiwaechter->vergiss();
        else
            dateiwaechter->merke(datei);
    }
    setWindowTitle(titelFuer(aktuelleDatei));
    statusBar()->showMessage("Datensatz geladen: " + aktuelleDatei, 5000);
}

// An example as "Neu" and "Beispieldateien" load it: every line that ended in a
// line break keeps a blank in its place; the reader ignores it.
static QString alsBeispieltext(const QString& text) {
    QStringList zeilen = text.split('\n');
    const bool letzteOhneUmbruch = !text.endsWith('\n');
    if (!letzteOhneUmbruch) zeilen.removeLast();
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (i + 1 < zeilen.size() || !letzteOhneUmbruch) zeilen[i] += ' ';
    return zeilen.join('\n');
}

void MainWindow::clickNew(const QString& fn) {
    if (!aenderungenVerwerfenErlaubt()) return;
    const QString pfad = appPath + "/inputs/" + fn;
    const Textdatei datei = leseTextdatei(pfad);
    if (!datei.ok()) {
        meldungen.dateifehler("Der Datensatz konnte nicht geladen werden.", pfad, datei.fehler);
        return;
    }
    ladeText(pfad, alsBeispieltext(datei.text));
}

void MainWindow::clickOpen() {
    if (!aenderungenVerwerfenErlaubt()) return;
    const QString pfad = dialoge.dateiOeffnen(this);
    // A cancelled dialog leaves the panes and the title as they were.
    if (pfad.isEmpty()) return;
    oeffneDatei(pfad);
}

bool MainWindow::oeffneDatei(const QString& pfad) {
    const Textdatei datei = leseTextdatei(pfad);
    if (!datei.ok()) {
        meldungen.dateifehler("Der Datensatz konnte nicht geöffnet werden.", pfad, datei.fehler);
        return false;
    }
    ladeText(pfad, datei.text);
    ZuletztGeoeffnet::merke(pfad);
    aktualisiereZuletztMenue();
    if (!datei.hinweis.isEmpty()) statusBar()->showMessage("Hinweis: " + datei.hinweis, 15000);
    return true;
}

bool MainWindow::istVorlage(const QString& datei) const {
    const QFileInfo a(datei), b(appPath + "/inputs/Beispiel0.txt");
    if (a.exists() && b.exists()) return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

// A file the text can be saved to: its folder takes new files (the save goes
// through a temporary file beside it) and an existing file may be replaced.
static bool beschreibbar(const QString& pfad) {
    const QFileInfo datei(pfad);
    const QFileInfo ordner(datei.absolutePath());
    if (!ordner.isDir() || !ordner.isWritable()) return false;
    return !datei.exists() || datei.isWritable();
}

bool MainWindow::speichere() {
    // Without a file of its own (or with the template of a new data set, which must
    // stay as it is) the text needs a name first.
    if (aktuelleDatei == "leer" || istVorlage(aktuelleDatei)) return speichereUnter();
    // An installed example, a file on a read-only medium: a new name instead of a
    // failure, starting in the home folder under the same name.
    const QString name = QFileInfo(aktuelleDatei).fileName();
    if (!beschreibbar(aktuelleDatei))
        return speichereUnter("„" + name +
                                  "“ kann nicht überschrieben werden: Wählen Sie eine Datei, in der "
                                  "Sie speichern möchten",
                              QDir::homePath() + "/" + name);
    // Another window (or program) has written the file since it was opened or
    // saved here: its work is not overwritten without a question.
    if (dateiwaechter && !dateiwaechter->fragt && dateiwaechter->geaendert()) {
        dateiwaechter->fragt = true;
        const Antwort a = dialoge.dateiGeaendert(this, frageDateiGeaendert(true), true);
        dateiwaechter->fragt = false;
        if (a == Antwort::Abbrechen) {
            dateiwaechter->gesehen(); // asked again before the next save, not when the window comes back
            return false;
        }
        if (a == Antwort::Ja) {
            ladeNeu();
            return false; // the text of this window was not saved
        }
    }
    const QString grund = schreibeTextdatei(aktuelleDatei, txtDaten->toPlainText());
    if (!grund.isEmpty()) {
        // the reason first, then the chance to save the text elsewhere
        meldungen.dateifehler("Der Datensatz konnte nicht gespeichert werden.", aktuelleDatei, grund);
        return speichereUnter({}, QDir::homePath() + "/" + name);
    }
    if (dateiwaechter) dateiwaechter->merke(aktuelleDatei);
    txtDaten->document()->setModified(false);
    if (wiederherstellung) wiederherstellung->entferne();
    statusBar()->showMessage("Gespeichert: " + aktuelleDatei, 5000);
    return true;
}

bool MainWindow::speichereUnter(const QString& titel, const QString& start) {
    const Speicherziel ziel = dialoge.speicherziel(
        this, titel.isEmpty() ? QString("Wählen Sie eine Datei, in der Sie speichern möchten") : titel, start,
        "Text-Datei (*.txt);;fravo-Datei (*.fravo)");
    if (ziel.pfad.size() <= 4) return false;
    // A name typed without suffix gets the one of the chosen file type.
    const QString pfad = mitEndung(ziel.pfad, ziel.filter);
    const QString grund = schreibeTextdatei(pfad, txtDaten->toPlainText());
    if (!grund.isEmpty()) {
        meldungen.dateifehler("Der Datensatz konnte nicht gespeichert werden.", pfad, grund);
        return false;
    }
    // The new file is the current one from now on: "Speichern" writes there.
    aktuelleDatei = pfad;
    if (dateiwaechter) dateiwaechter->merke(pfad);
    setWindowTitle(titelFuer(aktuelleDatei));
    txtDaten->document()->setModified(false);
    ZuletztGeoeffnet::merke(pfad);
    aktualisiereZuletztMenue();
    if (wiederherstellung) wiederherstellung->entferne();
    statusBar()->showMessage("Gespeichert: " + aktuelleDatei, 5000);
    return true;
}

QString MainWindow::frageDateiGeaendert(bool vorDemSpeichern) const {
    QString s = "Die Datei „" + QFileInfo(aktuelleDatei).fileName() +
                "“ wurde außerhalb dieses Fensters geändert (etwa in einem zweiten FRAVO-Fenster), seit sie "
                "hier geöffnet oder gespeichert wurde.\n\nDatei: " +
                QDir::toNativeSeparators(aktuelleDatei) + "\n\n";
    if (vorDemSpeichern)
        return s + "„Überschreiben“ speichert den Text dieses Fensters und ersetzt damit diese Änderungen. "
                   "„Neu laden“ zeigt den Text der Datei; die Änderungen in diesem Fenster gehen dabei "
                   "verloren. „Abbrechen“ speichert nichts.";
    s += "„Neu laden“ zeigt den Text der Datei";
    if (txtDaten->document()->isModified())
        s += "; die ungespeicherten Änderungen in diesem Fenster gehen dabei verloren";
    return s + ". „Behalten“ lässt den Text dieses Fensters stehen; „Speichern“ ersetzt dann die Datei.";
}

bool MainWindow::ladeNeu() {
    const Textdatei datei = leseTextdatei(aktuelleDatei);
    if (!datei.ok()) {
        meldungen.dateifehler("Der Datensatz konnte nicht neu geladen werden.", aktuelleDatei, datei.fehler);
        return false;
    }
    const bool beispiel =
        QFileInfo(aktuelleDatei).absolutePath() == QFileInfo(appPath + "/inputs").absoluteFilePath();
    ladeText(aktuelleDatei, beispiel ? alsBeispieltext(datei.text) : datei.text);
    statusBar()->showMessage("Neu geladen: " + aktuelleDatei, 5000);
    return true;
}

void MainWindow::pruefeDateiAufAenderung() {
    if (!dateiwaechter || dateiwaechter->fragt || aktuelleDatei == "leer") return;
    if (!dateiwaechter->neuGeaendert()) return;
    dateiwaechter->fragt = true;
    const Antwort a = dialoge.dateiGeaendert(this, frageDateiGeaendert(false), false);
    dateiwaechter->fragt = false;
    if (a == Antwort::Ja)
        ladeNeu();
    else
        dateiwaechter->behalte(); // the same change is not asked about again
}

void MainWindow::clickSave() {
    speichere();
}

void MainWindow::clickSaveAs() {
    speichereUnter();
}

void MainWindow::clickExit() {
    if (close()) QCoreApplication::quit();
}

} // namespace fravo::gui
