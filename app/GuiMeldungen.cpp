#include "app/GuiMeldungen.h"

#include <QRegularExpression>

namespace fravo::gui {

void baueEingabefehlerBox(QMessageBox& box, const QString& tx1, const QString& tx2, bool abbruch) {
    box.setIcon(abbruch ? QMessageBox::Critical : QMessageBox::Information);
    box.setWindowTitle(abbruch ? "Fehlermeldung" : "Warnmeldung");
    box.setText(tx1);
    box.setInformativeText(tx2);
    box.setDetailedText(QString::fromUtf8(abbruch ? kDetailFehler : kDetailWarnung));
    box.setStandardButtons(QMessageBox::Ok);
}

void baueInfoBox(QMessageBox& box, const QString& tx1, const QString& tx2) {
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle("Hinweis");
    box.setText(tx1);
    box.setInformativeText(tx2);
    box.setDetailedText(QString::fromUtf8(kDetailHinweis));
    box.setStandardButtons(QMessageBox::Ok);
}

void baueDateifehlerBox(QMessageBox& box, const QString& tx1, const QString& pfad, const QString& grund) {
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle("Warnmeldung");
    box.setText(tx1);
    box.setInformativeText("Datei: " + pfad + "\nGrund: " + grund);
    box.setStandardButtons(QMessageBox::Ok);
}

void GuiMeldungen::zeige(QMessageBox& box) {
    if (vorBox_) vorBox_();
    if (dialoge_.zeigeBox) dialoge_.zeigeBox(box);
}

int zeileDerMeldung(const QString& tx1, const QString& tx2) {
    static const QRegularExpression muster("Zeile (\\d+)");
    for (const QString* t : {&tx1, &tx2}) {
        const QRegularExpressionMatch m = muster.match(*t);
        if (m.hasMatch()) return m.captured(1).toInt();
    }
    return 0;
}

void GuiMeldungen::eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) {
    const QString t1 = QString::fromStdString(tx1), t2 = QString::fromStdString(tx2);
    {
        QMessageBox box(parent_);
        baueEingabefehlerBox(box, t1, t2, abbruch);
        zeige(box);
    }
    if (zeilensprung_)
        if (const int zeile = zeileDerMeldung(t1, t2); zeile > 0) zeilensprung_(zeile);
}

void GuiMeldungen::infos(const std::string& tx1, const std::string& tx2) {
    QMessageBox box(parent_);
    baueInfoBox(box, QString::fromStdString(tx1), QString::fromStdString(tx2));
    zeige(box);
}

void GuiMeldungen::dateifehler(const QString& tx1, const QString& pfad, const QString& grund) {
    QMessageBox box(parent_);
    baueDateifehlerBox(box, tx1, pfad, grund);
    zeige(box);
}

void zeigeDateifehler(QWidget* parent, const QString& tx1, const QString& pfad, const QString& grund) {
    QMessageBox box(parent);
    baueDateifehlerBox(box, tx1, pfad, grund);
    box.exec();
}

} // namespace fravo::gui
