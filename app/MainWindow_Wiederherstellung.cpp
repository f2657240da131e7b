// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies of the input text: written while the text is unsaved, offered
// again after a crash, secured when the program is ended by a signal.

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "app/Dateiwaechter.h"
#include "app/MainWindow.h"
#include "app/Meldungsleiste.h"
#include "app/Textdateien.h"
#include "app/Wiederherstellung.h"

namespace fravo::gui {

void MainWindow::aktiviereWiederherstellung(const QString& ordner) {
    wiederherstellung = std::make_unique<Wiederherstellung>(ordner);
    auto* t = new QTimer(this);
    t->setInterval(30000);
    connect(t, &QTimer::timeout, this, &MainWindow::sichereWiederherstellung);
    t->start();
}

void MainWindow::sichereWiederherstellung() {
    if (!wiederherstellung) return;
    if (!txtDaten->document()->isModified()) {
        wiederherstellung->entferne();
        return;
    }
    const bool eigeneDatei =
        aktuelleDatei != "leer" && dateiwaechter && dateiwaechter->pfad() == aktuelleDatei;
    const bool gesichert = wiederherstellung->sichere(
        txtDaten->toPlainText(), aktuelleDatei == "leer" ? QString() : aktuelleDatei,
        eigeneDatei ? dateiwaechter->stand().alsText() : QString());
    // A folder that cannot be written (read-only, full) is said with its name:
    // the student then knows that a crash would take the text along. The status
    // bar keeps a short note while it lasts; the full message comes once.
    auto* hinweis = statusBar()->findChild<QLabel*>("lblOhneSicherung");
    if (gesichert) {
        if (hinweis) hinweis->hide();
        return;
    }
    const QString ordner = QDir::toNativeSeparators(wiederherstellung->ordner());
    const QString text = "Die Sicherung des ungespeicherten Textes für die Wiederherstellung kann nicht "
                         "geschrieben werden in " +
                         ordner + " (" + wiederherstellung->fehler() +
                         "). Speichern Sie den Datensatz selbst, bis der Ordner wieder beschreibbar ist.";
    if (!hinweis) {
        hinweis = new QLabel(statusBar());
        hinweis->setObjectName("lblOhneSicherung");
        hinweis->setStyleSheet("color: rgb(160, 0, 0)");
        statusBar()->addPermanentWidget(hinweis);
    }
    hinweis->setText("Keine Sicherung möglich: " + ordner);
    hinweis->setToolTip(text);
    hinweis->show();
    if (wiederherstellung->neuerFehler().isEmpty()) return;
    meldungsleiste->zeige(Meldungsleiste::Art::Warnung, text, 0);
    statusBar()->showMessage(text, 30000);
}

void MainWindow::sichereVorDemEnde() {
    sichereWiederherstellung();
    sichereFensterlage();
}

namespace {

QString beschreibung(const Wiederherstellung::Kopie& k, const Prozesskennung& hier, int nr, int anz) {
    const QString was = k.datei.isEmpty() ? QString("eines neuen Datensatzes")
                                          : "des Datensatzes " + QFileInfo(k.datei).fileName();
    QString s = "FRAVO wurde beendet, ohne dass die Änderungen gespeichert waren. Es gibt eine Sicherung " +
                was + " vom " + k.zeit.toString("dd.MM.yyyy 'um' HH:mm:ss");
    if (!k.rechner.isEmpty() && k.rechner != hier.rechner) s += " vom Rechner „" + k.rechner + "“";
    s += ".";
    if (anz > 1) s += QString(" (Sicherung %1 von %2)").arg(nr).arg(anz);
    if (!k.datei.isEmpty()) s += "\n\nDatei: " + QDir::toNativeSeparators(k.datei);
    return s;
}

} // namespace

void MainWindow::bieteWiederherstellungAn() {
    if (!wiederherstellung) return;
    const auto kopien = wiederherstellung->verwaist();
    // The first copy taken over goes into this window (unless it holds unsaved
    // text already); each further one can be saved to a file of its own.
    bool frei = !txtDaten->document()->isModified();
    int nr = 0, behalten = 0;
    for (const Wiederherstellung::Kopie& k : kopien) {
        ++nr;
        Wiederherstellungsfrage f;
        f.text = k.text;
        f.inDiesesFenster = frei;
        f.frage = beschreibung(k, wiederherstellung->kennung(), nr, int(kopien.size())) +
                  (frei ? "\n\nSoll der gesicherte Text wiederhergestellt werden?"
                        : "\n\nDieses Fenster enthält schon einen Text, der noch nicht gespeichert ist. Soll "
                          "der gesicherte Text in einer eigenen Datei gespeichert werden?") +
                  "\n\n„Später“ behält die Sicherung für den nächsten Start; „Verwerfen“ löscht sie.";
        const Antwort a = dialoge.wiederherstellen(this, f);
        if (a == Antwort::Abbrechen) {
            ++behalten;
            continue;
        }
        if (a == Antwort::Nein) {
            Wiederherstellung::loesche(k);
            continue;
        }
        if (frei) {
            const bool mitDatei = !k.datei.isEmpty() && QFileInfo::exists(k.datei);
            ladeText(mitDatei ? k.datei : QString("leer"), k.text);
            // the text began from the file as the crashed window knew it: a change
            // made to the file since is noticed before "Speichern" writes over it
            if (mitDatei && dateiwaechter) {
                const Dateistand stand = Dateistand::ausText(k.stand);
                if (stand.vorhanden) dateiwaechter->merke(k.datei, stand);
            }
            txtDaten->document()->setModified(true); // still unsaved
            sichereWiederherstellung();
            // the copy goes once the text is secured under this window's name
            if (wiederherstellung->fehler().isEmpty()) Wiederherstellung::loesche(k);
            frei = false;
            statusBar()->showMessage("Gesicherter Text wiederhergestellt – bitte speichern.", 10000);
            continue;
        }
        // into a file of its own, beside the data set it belongs to
        QString vorschlag = QDir::homePath() + "/wiederhergestellt.txt";
        if (!k.datei.isEmpty()) {
            const QFileInfo d(k.datei);
            vorschlag = d.absolutePath() + "/" + d.completeBaseName() + "-wiederhergestellt." +
                        (d.suffix().isEmpty() ? QString("txt") : d.suffix());
        }
        const Speicherziel ziel = dialoge.speicherziel(
            this, "Wählen Sie eine Datei, in der Sie den gesicherten Text speichern möchten", vorschlag,
            "Text-Datei (*.txt);;fravo-Datei (*.fravo)");
        if (ziel.pfad.size() <= 4) {
            ++behalten;
            continue;
        }
        const QString pfad = mitEndung(ziel.pfad, ziel.filter);
        const QString grund = schreibeTextdatei(pfad, k.text);
        if (!grund.isEmpty()) {
            meldungen.dateifehler("Der gesicherte Text konnte nicht gespeichert werden.", pfad, grund);
            ++behalten;
            continue;
        }
        Wiederherstellung::loesche(k);
        statusBar()->showMessage("Gesicherter Text gespeichert: " + pfad, 10000);
    }
    if (behalten > 0)
        statusBar()->showMessage(
            QString(behalten == 1 ? "Eine Sicherung bleibt" : "%1 Sicherungen bleiben").arg(behalten) +
                " für den nächsten Start erhalten.",
            10000);
}

} // namespace fravo::gui
