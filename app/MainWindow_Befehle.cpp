// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation, output and help commands of the main window.

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>
#include <exception>

#include "analysis/Berechnung.h"
#include "app/Lastauswahl.h"
#include "app/MainWindow.h"

#include "app/Darstellungsmenue.h"
#include "app/Hilfe.h"
#include "app/Hilfefenster.h"
#include "app/Laufsteuerung.h"
#include "app/Meldungsleiste.h"
#include "app/Rechenwegansicht.h"
#include "app/Steuerleiste.h"
#include "app/SubWindow.h"
#include "app/Textdateien.h"
#include "app/UeberFravo.h"
#include "app/Uebungsansicht.h"
#include "base/Speicher.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include <QDir>
#include <QFileInfo>

namespace fravo::gui {

bool MainWindow::clickCheck(bool bPrint) {
    Laufauftrag auftrag;
    auftrag.art = Laufart::Pruefen;
    auftrag.echo = bPrint;
    auftrag.text = txtDaten->toPlainText().toStdString();
    if (!starteLauf(std::move(auftrag), false)) return false;
    if (!abwarten) return true;
    warteAufLauf();
    return laufErfolg_;
}

void MainWindow::clickListElementData() {
    // The listing always starts from the text in the pane.
    Laufauftrag auftrag;
    auftrag.art = Laufart::Elementdaten;
    auftrag.text = txtDaten->toPlainText().toStdString();
    if (starteLauf(std::move(auftrag), false) && abwarten) warteAufLauf();
}

void MainWindow::clickCalc() {
    // F5 calculates the text on screen: a text changed since the last check is
    // checked again first (without echo), in the same run.
    Laufauftrag auftrag;
    auftrag.art = Laufart::Berechnen;
    auftrag.pruefen = !daten || textRevision_ != pruefRevision_;
    auftrag.text = txtDaten->toPlainText().toStdString();
    auftrag.daten = daten;
    if (starteLauf(std::move(auftrag), false) && abwarten) warteAufLauf();
}

bool MainWindow::starteLauf(Laufauftrag auftrag, bool live) {
    // before a run (which may take the memory a crash would lose the text with)
    sichereWiederherstellung();
    const std::uint64_t revision = auftrag.pruefen ? textRevision_ : pruefRevision_;
    if (!lauf->starte(std::move(auftrag), live, revision)) return false;
    laufErfolg_ = false;
    return true;
}

void MainWindow::uebernimmLauf(Laufergebnis r) {
    const bool live = lauf->live();
    const Laufart art = lauf->art();
    if (r.abgebrochen) {
        if (!live) protokoll.anhaengen("\n  Berechnung abgebrochen.");
        statusBar()->showMessage("Berechnung abgebrochen.", 5000);
    } else {
        // a new data set replaces the old one, and with it its results
        if (r.daten) {
            daten = r.daten;
            ergebnis.reset();
            mechanismus.reset();
            fenster4->neuerDatensatz(daten, aktuelleDatei);
            pruefRevision_ = lauf->revision();
            // every check: a data set with other bars or load situations than
            // the boxes list gets boxes of its own, so that each item draws what it names
            steuerleiste->fuelle(daten->syst);
        }
        // a calculation that stopped at a mechanism: the drawing "KIN" shows it
        if (art == Laufart::Berechnen) mechanismus = r.mechanismus;
        const bool fehler =
            r.eingabefehler || r.umgebungsfehler || r.speichermangel || !r.internerFehler.empty();
        if (art == Laufart::Pruefen && !fehler) {
            laufErfolg_ = true;
            statusBar()->showMessage("Plausibilitätsprüfung abgeschlossen.", 5000);
        } else if (art == Laufart::Elementdaten && !fehler) {
            laufErfolg_ = true;
            statusBar()->showMessage("Elementdaten ausgegeben.", 5000);
        } else if (art == Laufart::Berechnen && r.ergebnis) {
            laufErfolg_ = true;
            ergebnis = r.ergebnis;
            ergebnisRevision_ = pruefRevision_;
            uebung->setzeErgebnis(daten, ergebnis);
            // an open Rechenweg follows the new results
            if (rechenweg && rechenweg->isVisible()) rechenweg->zeige(daten, ergebnis);
            paintMenu->setEnabled(true);
            outMenu->setEnabled(true);
            statusBar()->showMessage("Berechnung abgeschlossen.", 5000);
        } else if (art == Laufart::Berechnen && r.mechanismus) {
            // the system drawings and "System / Mechanismus" need no results
            paintMenu->setEnabled(true);
            statusBar()->showMessage("Das System ist kinematisch verschieblich: Darstellung → System → "
                                     "Mechanismus zeigt, wie es sich bewegt.");
        } else if (r.umgebungsfehler) {
            statusBar()->showMessage(
                "Prüfung nicht möglich: kein Ordner für temporäre Dateien (siehe Meldung).");
        } else if (r.eingabefehler) {
            statusBar()->showMessage("Eingabefehler: Korrektur im Eingabefenster erforderlich.");
        }
        if (live) {
            // No box while the student types: the first error (else the first
            // warning) stands in full in the panel under the input pane, its line
            // marked as after F5, without moving the cursor.
            const Laufmeldung* erste = nullptr;
            for (const Laufmeldung& l : r.meldungen)
                if (l.art == Laufmeldung::Art::Fehler) {
                    erste = &l;
                    break;
                }
            for (const Laufmeldung& l : r.meldungen)
                if (!erste && l.art != Laufmeldung::Art::Hinweis) erste = &l;
            // else a note (data under a block counted 0), without marking a line
            const bool hinweis = !erste && !r.meldungen.empty();
            if (hinweis) erste = &r.meldungen.front();
            if (erste) {
                meldungsleiste->zeige(*erste);
                if (!hinweis) txtDaten->markiereZeile(int(erste->zeile));
                // the panel takes room from the input pane: the line typed in stays in sight
                QTimer::singleShot(0, txtDaten, [this] { txtDaten->ensureCursorVisible(); });
                statusBar()->showMessage(
                    r.umgebungsfehler ? "Prüfung nicht möglich: siehe Meldung unter dem Eingabefenster."
                    : erste->art == Laufmeldung::Art::Fehler
                        ? "Eingabefehler: siehe Meldung unter dem Eingabefenster."
                    : erste->art == Laufmeldung::Art::Warnung
                        ? "Warnung: siehe Meldung unter dem Eingabefenster."
                        : "Hinweis: siehe Meldung unter dem Eingabefenster.",
                    hinweis ? 5000 : 0);
            } else if (r.speichermangel) {
                meldungsleiste->zeige(Meldungsleiste::Art::Fehler,
                                      "Für diesen Datensatz reicht der Arbeitsspeicher nicht.", 0);
            } else {
                meldungsleiste->verberge();
            }
        } else {
            meldungsleiste->verberge();
            if (r.umgebungsfehler && r.meldungen.size() == 1)
                meldungen.umgebungsfehler(r.meldungen.front().tx1, r.meldungen.front().tx2);
            else
                zeigeLaufmeldungen(r.meldungen);
            if (r.speichermangel) meldeSpeichermangel(meldungen);
            if (!r.internerFehler.empty())
                meldungen.eingabefehler("Der Befehl wurde abgebrochen.",
                                        "Interner Fehler: " + r.internerFehler, true);
        }
        if (laufErfolg_ && art == Laufart::Pruefen && lauf->echo()) {
            // the system drawing needs no calculation: show it after a check
            paintMenu->setEnabled(true);
            zeichneNachCode("SYO", true);
        } else if (laufErfolg_ && art == Laufart::Berechnen && zeichnungGezeigt_ && auswahl != "NEW") {
            // the drawing on the canvas shows the new results
            zeichneNachCode(auswahl, false);
        }
    }
    // what the worker held for the run, and the results the new ones replaced, go
    // back to the system
    gibFreienSpeicherZurueck();
    aktualisiereVeraltet();
    aktualisiereUebersicht();
    emit laufFertig();
}

void MainWindow::zeigeLaufmeldungen(const std::vector<Laufmeldung>& liste) {
    meldungen.zeigeMeldungen(liste);
}

bool MainWindow::laufAktiv() const {
    return lauf->aktiv();
}

void MainWindow::warteAufLauf() {
    if (!laufAktiv()) return;
    QEventLoop schleife;
    connect(this, &MainWindow::laufFertig, &schleife, &QEventLoop::quit);
    if (laufAktiv()) schleife.exec();
}

void MainWindow::clickAbbrechen() {
    lauf->brichAb();
}

void MainWindow::clickAutomatisch(bool an) {
    QSettings().setValue("automatischBerechnen", an);
    lauf->automatikGeschaltet(an);
}

void MainWindow::aktualisiereVeraltet() {
    const bool veraltet = ergebnis && textRevision_ != ergebnisRevision_;
    lblVeraltet->setVisible(veraltet);
    // the exercise marks only a calculation of the text on screen: "Prüfen" calculates again
    if (veraltet) uebung->setzeErgebnis(daten, nullptr);
}

void MainWindow::oeffneEditor(const QString& titel, const QString& text) {
    // One editor window at a time: the one opened before closes.
    if (subWin) subWin->close();
    auto* w = new SubWindow(titel, "Lucida Console", 1);
    w->speicherziel = dialoge.speicherziel;
    w->druckdialog = dialoge.drucken;
    w->vorschaudialog = dialoge.druckvorschau;
    w->druckumfang = dialoge.druckumfang;
    w->dateifehler = [this](const QString& tx1, const QString& pfad, const QString& grund) {
        meldungen.dateifehler(tx1, pfad, grund);
    };
    w->editor->setPlainText(text);
    subWin = w;
    w->show();
}

void MainWindow::clickOutEingabedaten() {
    oeffneEditor("Editor - Eingabedaten", txtDaten->toPlainText());
}

void MainWindow::clickOutProtokoll() {
    protokoll.flush();
    // The editor copies the whole text into an editable document: for a protocol
    // of hundreds of megabytes that blocks the window for minutes. Such a protocol
    // goes straight into a file instead; the output pane reads, finds and copies it.
    if (txtAusgabe->groesse() > editorGrenze) {
        speichereProtokoll();
        return;
    }
    oeffneEditor("Editor - Ausgabeprotokoll", txtAusgabe->toPlainText());
}

void MainWindow::speichereProtokoll() {
    const qint64 mb = (txtAusgabe->groesse() + 999999) / 1000000;
    meldungen.infos("Das Ausgabeprotokoll ist mit " + std::to_string(mb) +
                        " MB zu groß für das Editorfenster.",
                    "Nach „OK“ wählen Sie eine Datei, in die es gespeichert wird; öffnen Sie sie mit "
                    "einem Texteditor. Lesen, suchen und kopieren können Sie es auch im Ausgabefenster.");
    const Speicherziel ziel =
        dialoge.speicherziel(this, "Wählen Sie eine Datei, in der Sie speichern möchten", QDir::currentPath(),
                             "Text Datei (*.txt)");
    if (ziel.pfad.isEmpty()) return;
    const QString pfad = mitEndung(ziel.pfad, ziel.filter);
    QSaveFile datei(pfad);
    QString grund;
    if (!datei.open(QIODevice::WriteOnly))
        grund = datei.errorString();
    else if (!txtAusgabe->schreibe(datei)) {
        grund = datei.errorString();
        datei.cancelWriting();
    } else if (!datei.commit())
        grund = datei.errorString();
    if (!grund.isEmpty()) {
        meldungen.dateifehler("Die Datei konnte nicht gespeichert werden.", pfad, grund);
        return;
    }
    statusBar()->showMessage("Ausgabeprotokoll gespeichert: " + pfad);
}

void MainWindow::oeffneHilfe(const char* seite) {
    // One help window, kept with its history while the program runs.
    if (!hilfeWin) {
        hilfeWin = new Hilfefenster(appPath + "/" + kHilfeOrdner, kHilfeOberflaeche, this);
        hilfeWin->oeffneUrl = dialoge.oeffneUrl;
        hilfeWin->dateifehler = [this](const QString& tx1, const QString& pfad, const QString& grund) {
            meldungen.dateifehler(tx1, pfad, grund);
        };
    }
    if (!hilfeWin->zeigeSeite(seite)) return;
    hilfeWin->show();
    hilfeWin->raise();
    hilfeWin->activateWindow();
}

void MainWindow::clickHelpGUI() {
    oeffneHilfe(kHilfeOberflaeche);
}
void MainWindow::clickHelpEingabe() {
    oeffneHilfe(kHilfeEingabe);
}
void MainWindow::clickHelpBerechnung() {
    oeffneHilfe(kHilfeBerechnung);
}
void MainWindow::clickHelpDarstellung() {
    oeffneHilfe(kHilfeDarstellung);
}
void MainWindow::clickHelpAusgabe() {
    oeffneHilfe(kHilfeAusgabe);
}
void MainWindow::clickHelpHinweise() {
    oeffneHilfe(kHilfeHinweise);
}

void MainWindow::clickUeber() {
    QMessageBox box(this);
    baueUeberBox(box, appPath);
    dialoge.zeigeBox(box);
}

} // namespace fravo::gui
