// SPDX-License-Identifier: GPL-3.0-or-later
// The readable outputs of the window: the pane "Ergebnisübersicht" beside the
// protocol, the report as PDF ("Datei → Bericht als PDF …") and the drawing on
// paper ("Darstellung → Drucken …"). All are written from the data set and the
// results of the last calculation; none runs an analysis step again.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStatusBar>

#include "app/Berichtsdruck.h"
#include "app/Lastauswahl.h"
#include "app/MainWindow.h"
#include "app/PlotCanvas.h"
#include "app/SubWindow.h"
#include "app/Textdateien.h"
#include "app/Uebersichtsansicht.h"
#include "app/Uebungsansicht.h"
#include "app/Zeichnungsdruck.h"
#include "graphics/Bericht.h"
#include "graphics/Darstellungen.h"
#include "protocol/Ergebnisuebersicht.h"

namespace fravo::gui {

// Builds the pane empty and leaves the filling to aktualisiereUebersicht. fenster2 must already be
// docked, because the new dock is laid over it as a tab.
void MainWindow::baueErgebnisuebersicht() {
    uebersicht = new Uebersichtsansicht(this);
    uebersicht->text->setFont(editorSchrift(schriftart, schrift));
    fenster5 = new QDockWidget(" ERGEBNISÜBERSICHT", this);
    // QMainWindow recognises a dock by its object name when it saves and restores a layout; a
    // renamed dock would not get its stored place back.
    fenster5->setObjectName("fenster5");
    fenster5->setWidget(uebersicht);
    fenster5->setStyleSheet("background-color: rgb(220, 220, 220)");
    addDockWidget(Qt::BottomDockWidgetArea, fenster5);
    // a tab beside the protocol: the same room, one click away
    tabifyDockWidget(fenster2, fenster5);
    fenster2->raise();
    // written when it is looked at: a large system needs a moment for its extremes
    connect(fenster5, &QDockWidget::visibilityChanged, this, [this](bool sichtbar) {
        if (sichtbar) aktualisiereUebersicht();
    });
    connect(uebersicht, &Uebersichtsansicht::zielGewaehlt, this, &MainWindow::zeigeUebersichtsziel);
}

// Runs when the pane becomes visible and after each run, so it has to be cheap to call again: it
// writes only for results the pane does not show yet.
void MainWindow::aktualisiereUebersicht() {
    if (!uebersicht) return;
    if (!daten || !ergebnis) {
        uebersichtZu_.reset();
        uebersicht->zeigeHinweis("Die Ergebnisübersicht erscheint nach der Berechnung des Systems (F5).");
        return;
    }
    // ergebnis is set here, so a marker whose results are gone locks to null and never matches. A
    // hidden pane leaves the marker as it is; the next visibility signal then does the writing.
    if (uebersichtZu_.lock() == ergebnis || !uebersicht->isVisible()) return;
    uebersicht->schreibe(daten, ergebnis);
    uebersichtZu_ = ergebnis;
}

// Turns a chosen line into a drawing in three steps: pick the drawing code, set the boxes to the
// line's load situation and bar, draw. Only then is the place marked.
void MainWindow::zeigeUebersichtsziel(const Uebersichtsziel& z) {
    if (!z.gesetzt || !daten || !ergebnis) return;
    // the drawing of the line's quantity; a single-bar drawing of the same kind stays
    QString code = auswahl;
    int kg = cboKG->currentIndex(), vg = cboVG->currentIndex();
    switch (z.groesse) {
    case Zg::N:
    case Zg::Vz:
    case Zg::My:
        // The box index is the distance from Zg::N, so N gives 0. This holds only while the enum
        // and the entries of cboKG keep the same order.
        kg = index(z.groesse) - index(Zg::N);
        if (code != "SES") code = "SGS";
        break;
    case Zg::W:
    case Zg::U:
    case Zg::Phi:
        // The entries of cboVG are not in enum order, so the index is written out: U is 0, W is 1,
        // Phi is 2.
        if (code == "VES")
            vg = z.groesse == Zg::U ? 0 : z.groesse == Zg::W ? 1 : 2;
        else
            code = "VGS";
        break;
    // Other quantities: a node without a bar leads to AGS. Otherwise the current drawing stays if
    // it is known, needs results and is not limited to second order; failing that, VGS.
    default: {
        const Darstellung* c = sucheDarstellung(code.toStdString());
        if (z.knoten > 0 && z.stab == 0)
            code = "AGS";
        else if (!c || !c->brauchtErgebnisse || c->nurZweiteOrdnung)
            code = "VGS";
    }
    }
    const bool wechsel = code != auswahl;
    {
        // Each changed box would otherwise send its own signal. The blockers end with this block,
        // before the single drawing call.
        const QSignalBlocker s1(cboLast), s2(cboStab), s3(cboKG), s4(cboVG);
        waehleLastsituation(cboLast, z.ls);
        // Bars count from 1, box entries from 0: bar 3 selects index 2. A number outside the box
        // leaves the selection alone.
        if (z.stab >= 1 && z.stab <= cboStab->count()) cboStab->setCurrentIndex(z.stab - 1);
        cboKG->setCurrentIndex(kg);
        cboVG->setCurrentIndex(vg);
    }
    zeichneNachCode(code, wechsel);
    // the place in the drawing of the whole system
    const Darstellung* c = sucheDarstellung(auswahl.toStdString());
    if (!zeichnungGezeigt_ || !c || !c->imSystem) return;
    const auto punkt = [&](int k) { return daten->k[static_cast<std::size_t>(k)]; };
    const int nk = static_cast<int>(daten->k.size());
    // Entry 0 of the bar and node lists is not used, so the highest valid number is size minus 1.
    // A negative x falls through to the node.
    if (z.stab >= 1 && z.stab < static_cast<int>(daten->s.size()) && z.x >= 0.0) {
        const Stabdaten& st = daten->s[static_cast<std::size_t>(z.stab)];
        const double l = st.laenge();
        // Written as a negation so that a length that is not a number is turned away too, before
        // the division.
        if (!(l > 0.0) || st.ak < 1 || st.ek < 1 || st.ak >= nk || st.ek >= nk) return;
        // With x = 1.5 on a bar of length 6, t is 0.25; between nodes at x = 2 and x = 10 the mark
        // lands at 4. The clamp keeps it on the bar.
        const double t = std::clamp(z.x / l, 0.0, 1.0);
        markiere({punkt(st.ak).x + t * (punkt(st.ek).x - punkt(st.ak).x)},
                 {punkt(st.ak).z + t * (punkt(st.ek).z - punkt(st.ak).z)});
    } else if (z.knoten >= 1 && z.knoten < nk) {
        markiere({punkt(z.knoten).x}, {punkt(z.knoten).z});
    }
}

void MainWindow::clickBerichtPdf() {
    if (!daten || !ergebnis) {
        meldungen.infos(
            "Für den Bericht ist das System zuerst zu berechnen.",
            "Wählen Sie „Berechnung des Systems“ (F5); danach enthält der Bericht System, Lasten, "
            "Zeichnungen und Ergebnisübersicht.");
        return;
    }
    const QFileInfo datei(aktuelleDatei);
    const bool mitDatei = aktuelleDatei != "leer" && !aktuelleDatei.isEmpty();
    // Only the last suffix is replaced: "Rahmen.v2.txt" suggests "Rahmen.v2.pdf" in the same
    // folder.
    const QString vorschlag = (mitDatei ? datei.absolutePath() : QDir::currentPath()) + "/" +
                              (mitDatei ? datei.completeBaseName() : QString("Bericht")) + ".pdf";
    const Speicherziel ziel =
        dialoge.speicherziel(this, "Bericht als PDF speichern", vorschlag, "PDF-Datei (*.pdf)");
    if (ziel.pfad.isEmpty()) return;
    const QString pfad = mitEndung(ziel.pfad, ziel.filter.isEmpty() ? "PDF-Datei (*.pdf)" : ziel.filter);
    // never over the data set itself
    if (mitDatei && QFileInfo(pfad).canonicalFilePath() == datei.canonicalFilePath()) {
        meldungen.dateifehler("Der Bericht wurde nicht gespeichert.", pfad,
                              "Die Datei ist der Datensatz selbst; wählen Sie einen anderen Namen.");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string fehler;
    // Starts as false, so only a completed speichereBericht can lead to the success message.
    bool ok = false;
    fuehreAus("Bericht als PDF", [&] {
        // the student's answers to the exercise, where the data set asks questions
        const std::string antworten = uebung ? uebung->antwortenText().toStdString() : std::string();
        const bool mitAntworten = !daten->fragen.empty() && !antworten.empty();
        const Bericht b = baueBericht(
            *daten, *ergebnis, mitDatei ? datei.fileName().toStdString() : std::string("(ohne Dateiname)"),
            mitAntworten ? &antworten : nullptr);
        ok = speichereBericht(b, pfad.toStdString(), &fehler);
    });
    QApplication::restoreOverrideCursor();
    if (!ok) {
        if (!fehler.empty())
            meldungen.dateifehler("Der Bericht konnte nicht gespeichert werden.", pfad,
                                  QString::fromStdString(fehler));
        return;
    }
    statusBar()->showMessage("Bericht gespeichert: " + pfad, 8000);
}

void MainWindow::clickDruckeZeichnung() {
    if (!zeichnungGezeigt_) {
        statusBar()->showMessage("Es ist keine Zeichnung zu drucken: wählen Sie eine im Menü „Darstellung“.",
                                 8000);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so the dialog starts from landscape and the user's choice there
    // comes last.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!dialoge.drucken || !dialoge.drucken(this, printer)) return;
    const QString datensatz =
        aktuelleDatei != "leer" && !aktuelleDatei.isEmpty() ? QFileInfo(aktuelleDatei).fileName() : QString();
    const QString fuss = "FRAVO" + (datensatz.isEmpty() ? QString() : " – " + datensatz) + " – " +
                         QDateTime::currentDateTime().toString("dd.MM.yyyy, HH:mm") + " Uhr";
    if (!druckeZeichnung(*canvas, printer, fuss))
        meldungen.infos("Die Zeichnung konnte nicht gedruckt werden.",
                        "Der Drucker nimmt keine Seite an; prüfen Sie ihn im Druckdialog.");
}

} // namespace fravo::gui
