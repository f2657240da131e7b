// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Dialoge.h"

#include "app/Textdateien.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

namespace fravo::gui {

// Fills a struct of callbacks with the real Qt dialogs, so the callers deal in plain values
// instead of widgets. The questions run modally on a dialog living on the stack and turn the
// outcome into a path, a number or an enum value, with one value set aside for a cancelled dialog.
// The outer lambdas capture nothing, so the struct does not depend on this call; the inner ones
// hold references to locals or parameters that live until exec returns.
Dialoge standardDialoge() {
    Dialoge d;
    d.dateiOeffnen = [](QWidget* parent) {
        QFileDialog dlg(parent);
        // A cancelled dialog gives an empty string, which the caller must take as "no file".
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        return dlg.selectedFiles().first();
    };
    d.dateiSpeichern = [](QWidget* parent, const QString& caption, const QString& verzeichnis,
                          const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, verzeichnis, filter);
    };
    d.speicherziel = [](QWidget* parent, const QString& caption, const QString& verzeichnis,
                        const QString& filter) {
        QFileDialog dlg(parent, caption, verzeichnis, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog appends the suffix of the chosen type itself, so its question
        // before replacing a file asks about the file that will be written.
        auto folgeFilter = [&dlg](const QString& f) { dlg.setDefaultSuffix(endungDesFilters(f)); };
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, folgeFilter);
        // filterSelected comes only when the user picks another type, so the suffix of the type
        // shown at first is set here by hand.
        folgeFilter(dlg.selectedNameFilter());
        // The file manager opens FRAVO for a double click on a .fravo file, a text
        // editor for .txt: said where the type is chosen (Qt's own dialog; a dialog
        // of the desktop takes no widgets).
        if (filter.contains("*.fravo"))
            if (auto* gitter = qobject_cast<QGridLayout*>(dlg.layout())) {
                // Owned by the dialog, which deletes it. Without a grid layout the cast gives null
                // and the hint is left out.
                auto* hinweis = new QLabel(QString::fromUtf8(kHinweisFravoDatei), &dlg);
                hinweis->setObjectName("hinweisFravoDatei");
                hinweis->setWordWrap(true);
                // Goes into a new last row over the full width: in a grid of 4 rows and 3 columns
                // that is row index 4, spanning 3 columns.
                gitter->addWidget(hinweis, gitter->rowCount(), 0, 1, gitter->columnCount());
            }
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return Speicherziel{};
        // The chosen type goes back with the path, since the file name alone need not tell which
        // filter was selected.
        return Speicherziel{dlg.selectedFiles().first(), dlg.selectedNameFilter()};
    };
    d.zeileWaehlen = [](QWidget* parent, int aktuell, int letzte) {
        bool ok = false;
        // The input starts at 1, so 0 is free to mean "cancelled". With letzte = 0 the upper bound
        // is raised to 1, which keeps the range from being empty.
        const int zeile =
            QInputDialog::getInt(parent, "Gehe zu Zeile", QString("Zeile (1 bis %1):").arg(letzte), aktuell,
                                 1, std::max(1, letzte), 1, &ok);
        return ok ? zeile : 0;
    };
    d.aenderungenSpeichern = [](QWidget* parent) {
        QMessageBox box(QMessageBox::Question, "FRAVO", QString::fromUtf8(kFrageAenderungen),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Yes);
        // Only the labels are replaced; the buttons keep their standard codes, which the switch
        // below relies on.
        box.button(QMessageBox::Yes)->setText("Ja");
        box.button(QMessageBox::No)->setText("Nein");
        box.button(QMessageBox::Cancel)->setText("Abbrechen");
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Antwort::Ja;
        case QMessageBox::No:
            return Antwort::Nein;
        // Escape and closing the box land here too, so neither counts as "Nein".
        default:
            return Antwort::Abbrechen;
        }
    };
    // Ja stands for recovering into this window or saving elsewhere, depending on inDiesesFenster,
    // Nein for discarding, and Abbrechen for deciding later.
    d.wiederherstellen = [](QWidget* parent, const Wiederherstellungsfrage& f) {
        QMessageBox box(QMessageBox::Question, "FRAVO – Wiederherstellung", f.frage, QMessageBox::NoButton,
                        parent);
        QPushButton* ja = box.addButton(f.inDiesesFenster ? "Wiederherstellen" : "Speichern unter ...",
                                        QMessageBox::AcceptRole);
        QPushButton* spaeter = box.addButton("Später", QMessageBox::RejectRole);
        QPushButton* verwerfen = box.addButton("Verwerfen", QMessageBox::DestructiveRole);
        box.setDefaultButton(ja);
        box.setEscapeButton(spaeter);
        // what would be discarded can be seen first
        constexpr qsizetype kVorschau = 20000;
        // A text of 25000 characters is shown as its first 20000, followed by a line with "…";
        // f.text itself is not shortened.
        box.setDetailedText(f.text.size() > kVorschau ? f.text.left(kVorschau) + "\n…" : f.text);
        box.exec();
        // only the button itself discards: a box closed any other way keeps the copy
        if (box.clickedButton() == ja) return Antwort::Ja;
        if (box.clickedButton() == verwerfen) return Antwort::Nein;
        return Antwort::Abbrechen;
    };
    // Ja means reload, Nein means keep the window's text (before a save: overwrite the file).
    // Abbrechen is returned only before a save.
    d.dateiGeaendert = [](QWidget* parent, const QString& frage, bool vorDemSpeichern) {
        QMessageBox box(QMessageBox::Warning, "FRAVO – Datei geändert", frage, QMessageBox::NoButton, parent);
        QPushButton* neuLaden = box.addButton("Neu laden", QMessageBox::DestructiveRole);
        QPushButton* behalten =
            box.addButton(vorDemSpeichern ? "Überschreiben" : "Behalten",
                          vorDemSpeichern ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        // Null outside a save; the two lines below pick it only when vorDemSpeichern is set, so
        // both conditions must stay the same.
        QPushButton* abbrechen =
            vorDemSpeichern ? box.addButton("Abbrechen", QMessageBox::RejectRole) : nullptr;
        // Before a save Enter and Escape both cancel, so overwriting takes a deliberate click.
        box.setDefaultButton(vorDemSpeichern ? abbrechen : behalten);
        box.setEscapeButton(vorDemSpeichern ? abbrechen : behalten);
        box.exec();
        if (box.clickedButton() == neuLaden) return Antwort::Ja;
        if (box.clickedButton() == behalten) return Antwort::Nein;
        // closed otherwise: before a save nothing is written, else the text stays
        return vorDemSpeichern ? Antwort::Abbrechen : Antwort::Nein;
    };
    // The caller builds the box and can read the clicked button from it afterwards.
    d.zeigeBox = [](QMessageBox& box) { box.exec(); };
    d.oeffneUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    d.drucken = [](QWidget* parent, QPrinter& printer) {
        // The dialog writes the chosen settings into the caller's printer, which is then ready for
        // painting.
        QPrintDialog dlg(&printer, parent);
        dlg.setWindowTitle("Drucken");
        return dlg.exec() == QDialog::Accepted;
    };
    d.druckvorschau = [](QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& malen) {
        QPrintPreviewDialog dlg(&printer, parent);
        dlg.setWindowTitle("Druckvorschau");
        // The preview asks for the pages again when its settings change, so malen may run several
        // times and must paint the whole document each time.
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                         [&malen](QPrinter* p) { malen(p); });
        dlg.exec();
    };
    d.druckumfang = [](QWidget* parent, int laeufe) {
        QMessageBox box(QMessageBox::Question, "Drucken",
                        QString("Das Protokoll enthält %1 Läufe (Prüfung oder Berechnung). Was soll gedruckt "
                                "werden?")
                            .arg(laeufe),
                        QMessageBox::NoButton, parent);
        QPushButton* letzter = box.addButton("Nur der letzte Lauf", QMessageBox::AcceptRole);
        QPushButton* alle = box.addButton("Alle Läufe", QMessageBox::AcceptRole);
        box.addButton("Abbrechen", QMessageBox::RejectRole);
        box.setDefaultButton(letzter);
        box.exec();
        // Two buttons share AcceptRole, so the button itself is compared, not its role. Any other
        // way out, Escape included, ends as Abbrechen.
        if (box.clickedButton() == letzter) return Druckumfang::LetzterLauf;
        if (box.clickedButton() == alle) return Druckumfang::Alles;
        return Druckumfang::Abbrechen;
    };
    return d;
}

} // namespace fravo::gui
