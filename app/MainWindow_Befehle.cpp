// The calculation, output and help commands of the main window.

#include <QStatusBar>
#include <exception>

#include "analysis/Berechnung.h"
#include "app/Lastauswahl.h"
#include "app/MainWindow.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/gui/Hilfe.h"
#include "protocol/gui/Hilfefenster.h"
#include "protocol/gui/SubWindow.h"

namespace fravo::gui {

bool MainWindow::clickCheck(bool bPrint) {
    bool ok = false;
    fuehreAus("Plausibilitätsprüfung", [&] {
        // The new data set is built aside: an input error keeps the old one.
        auto neu = pruefeEingabedaten(txtDaten->toPlainText().toStdString(), meldungen,
                                      bPrint ? &protokoll : nullptr, (appPath + "/ZEMRA.tmp").toStdString());
        daten = std::move(neu);
        ergebnis.reset();
        datenCheck = 1;
        if (auswahlAktualisiert == 0) {
            for (const std::string& e : zusatzeintraegeStab(daten->syst))
                cboStab->addItem(QString::fromStdString(e));
            QStringList lasten;
            for (const std::string& e : zusatzeintraegeLast(daten->syst))
                lasten << QString::fromStdString(e);
            ergaenzeLastsituationen(cboLast, lasten);
            auswahlAktualisiert = 1;
        }
        ok = true;
        statusBar()->showMessage("Plausibilitätsprüfung abgeschlossen.", 5000);
    });
    return ok;
}

void MainWindow::clickListElementData() {
    // The listing always starts from the text in the pane.
    if (!clickCheck(false)) return;
    fuehreAus("Elementdaten", [&] { gebeElementdatenAus(*daten, protokoll, meldungen); });
}

void MainWindow::clickCalc() {
    // A check that has run is not repeated, even when the text changed since.
    if (datenCheck == 0 && !clickCheck(false)) return;
    if (!daten) return;
    fuehreAus("Berechnung des Systems", [&] {
        Ergebnis e = berechne(*daten, protokoll, meldungen);
        if (e.vollstaendig) {
            ergebnis = std::make_shared<const Ergebnis>(std::move(e));
            paintMenu->setEnabled(true);
            outMenu->setEnabled(true);
            statusBar()->showMessage("Berechnung abgeschlossen.", 5000);
        }
    });
}

void MainWindow::oeffneEditor(const QString& titel, const QString& text) {
    // One editor window at a time: the one opened before closes.
    if (subWin) subWin->close();
    auto* w = new SubWindow(titel, "Lucida Console", 1);
    w->speicherziel = dialoge.speicherziel;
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
    oeffneEditor("Editor - Ausgabeprotokoll", txtAusgabe->toPlainText());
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

} // namespace fravo::gui
