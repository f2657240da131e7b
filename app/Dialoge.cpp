#include "app/Dialoge.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace fravo::gui {

Dialoge standardDialoge() {
    Dialoge d;
    d.dateiOeffnen = [](QWidget* parent) {
        QFileDialog dlg(parent);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        return dlg.selectedFiles().first();
    };
    d.dateiSpeichern = [](QWidget* parent, const QString& caption, const QString& verzeichnis,
                          const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, verzeichnis, filter);
    };
    d.aenderungenSpeichern = [](QWidget* parent) {
        QMessageBox box(QMessageBox::Question, "FRAVO", QString::fromUtf8(kFrageAenderungen),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText("Ja");
        box.button(QMessageBox::No)->setText("Nein");
        box.button(QMessageBox::Cancel)->setText("Abbrechen");
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Antwort::Ja;
        case QMessageBox::No:
            return Antwort::Nein;
        default:
            return Antwort::Abbrechen;
        }
    };
    d.zeigeBox = [](QMessageBox& box) { box.exec(); };
    d.oeffneUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return d;
}

} // namespace fravo::gui
