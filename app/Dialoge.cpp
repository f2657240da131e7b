/*
 * Builds the set of dialog functions on Qt's modal dialogs. The entries capture nothing, so the
 * returned struct can be copied and used long after standardDialoge has ended. What a dialog needs
 * lives on the stack of the call that shows it, and a cancelled dialog comes back as an ordinary
 * value: an empty name, 0 or an Antwort.
 */
#include "app/Dialoge.h"

#include "app/Textdateien.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace fravo::gui {

Dialoge standardDialoge() {
    Dialoge d;
    d.dateiOeffnen = [](QWidget* parent) {
        QFileDialog dlg(parent);
        // An accepted dialog without a file counts as cancelled too; first() must not be called on
        // an empty list.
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
        // filterSelected reports only later changes, so the type preselected at the start has to
        // set its suffix here.
        folgeFilter(dlg.selectedNameFilter());
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return Speicherziel{};
        return Speicherziel{dlg.selectedFiles().first(), dlg.selectedNameFilter()};
    };
    d.zeileWaehlen = [](QWidget* parent, int aktuell, int letzte) {
        bool ok = false;
        // std::max keeps the upper limit from falling below the lower one: with letzte = 0 the
        // range is 1 to 1.
        const int zeile =
            QInputDialog::getInt(parent, "Gehe zu Zeile", QString("Zeile (1 bis %1):").arg(letzte), aktuell,
                                 1, std::max(1, letzte), 1, &ok);
        // 0 lies outside the permitted range, so it cannot be confused with a chosen line.
        return ok ? zeile : 0;
    };
    d.aenderungenSpeichern = [](QWidget* parent) {
        QMessageBox box(QMessageBox::Question, "FRAVO", QString::fromUtf8(kFrageAenderungen),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText("Ja");
        box.button(QMessageBox::No)->setText("Nein");
        box.button(QMessageBox::Cancel)->setText("Abbrechen");
        // Escape or closing the window acts as the Cancel button, so a dismissed question never
        // counts as Nein.
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Antwort::Ja;
        case QMessageBox::No:
            return Antwort::Nein;
        default:
            return Antwort::Abbrechen;
        }
    };
    d.wiederherstellen = [](QWidget* parent, const QString& frage) {
        QMessageBox box(QMessageBox::Question, "FRAVO – Wiederherstellung", frage,
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText("Wiederherstellen");
        box.button(QMessageBox::No)->setText("Verwerfen");
        // Closing the box without choosing gives Nein as well.
        return box.exec() == QMessageBox::Yes ? Antwort::Ja : Antwort::Nein;
    };
    d.zeigeBox = [](QMessageBox& box) { box.exec(); };
    d.oeffneUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return d;
}

} // namespace fravo::gui
