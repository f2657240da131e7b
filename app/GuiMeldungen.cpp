// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GuiMeldungen.h"

#include <QPushButton>

namespace fravo::gui {

// Fills message boxes, shows them modally and runs the follow-up actions after a box has closed.
// The free baue functions only fill a box that the caller owns; the members create it on the
// stack, and zeige runs vorBox_ before handing it to dialoge_.zeigeBox. melde and zeigeMeldungen
// also offer the drawing button, note whether it was clicked while the box still exists, and then
// call zeilensprung_ before darstellungsaufruf_. zeigeDateifehler works without a GuiMeldungen and
// runs the box itself.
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

// The callers read clickedButton() and destroy the box right after this returns, so zeigeBox has
// to be finished with the box by then. With no zeigeBox set nothing is shown, no button counts as
// clicked and the callers go on as after OK.
void GuiMeldungen::zeige(QMessageBox& box) {
    if (vorBox_) vorBox_();
    if (dialoge_.zeigeBox) dialoge_.zeigeBox(box);
}

QString darstellungsknopfText(const std::string& code) {
    return code == "KIN" ? "Mechanismus zeigen" : "Darstellung zeigen";
}

QAbstractButton* GuiMeldungen::darstellungsknopf(QMessageBox& box, const std::string& code) const {
    // A non-null result implies that darstellungsaufruf_ is set. melde and zeigeMeldungen rely on
    // this when they call it without a check of their own.
    if (code.empty() || !darstellungsaufruf_) return nullptr;
    // The box owns the button, so the pointer is good only as long as the box lives.
    QPushButton* knopf = box.addButton(darstellungsknopfText(code), QMessageBox::ActionRole);
    knopf->setObjectName("btnDarstellung");
    return knopf;
}

void GuiMeldungen::melde(const Meldung& x) {
    const QString t1 = QString::fromStdString(x.tx1), t2 = QString::fromStdString(x.tx2);
    // Declared outside the inner block because the box is destroyed at its end: the callbacks
    // below run when the box and its button are gone, and only this flag survives.
    bool zeigen = false;
    {
        QMessageBox box(parent_);
        if (x.art == Meldung::Art::Hinweis)
            baueInfoBox(box, t1, t2);
        else
            baueEingabefehlerBox(box, t1, t2, x.art == Meldung::Art::Fehler);
        const QAbstractButton* knopf = darstellungsknopf(box, x.darstellung);
        zeige(box);
        zeigen = knopf && box.clickedButton() == knopf;
    }
    // A line of 0 means there is nowhere to jump to, and a Hinweis does not jump even if it
    // carries a line.
    if (x.art != Meldung::Art::Hinweis && x.zeile > 0 && zeilensprung_) zeilensprung_(int(x.zeile));
    if (zeigen) darstellungsaufruf_(x.darstellung);
}

void GuiMeldungen::dateifehler(const QString& tx1, const QString& pfad, const QString& grund) {
    QMessageBox box(parent_);
    baueDateifehlerBox(box, tx1, pfad, grund);
    zeige(box);
}

void GuiMeldungen::zeichenwarnung(const std::string& tx1, const std::string& tx2) {
    QMessageBox box(parent_);
    baueEingabefehlerBox(box, QString::fromStdString(tx1), QString::fromStdString(tx2), false);
    // Replaces the detail that baueEingabefehlerBox has just set, so it must come after that call.
    box.setDetailedText("Die Zeichnung ist mit der gewählten Einstellung nicht möglich.\n"
                        "Datensatz, Ergebnisse und Zeichenfläche bleiben unverändert.");
    zeige(box);
}

void GuiMeldungen::umgebungsfehler(const std::string& tx1, const std::string& tx2) {
    QMessageBox box(parent_);
    baueEingabefehlerBox(box, QString::fromStdString(tx1), QString::fromStdString(tx2), true);
    // Overrides the input-error detail in the same way; icon and title stay those of an error.
    box.setDetailedText("Die Prüfung konnte nicht laufen; der Datensatz ist dadurch nicht fehlerhaft.\n"
                        "Der Text im Eingabefenster bleibt unverändert.");
    zeige(box);
}

void GuiMeldungen::zeigeMeldungen(const std::vector<Meldung>& liste) {
    using Art = Meldung::Art;
    if (liste.empty()) return;
    // A single message goes through melde and so gets its own texts without numbering or the count
    // line.
    if (liste.size() == 1) {
        melde(liste.front());
        return;
    }
    // The most serious kind decides the look of the whole box. A Hinweis followed by a Warnung
    // gives the title "Warnmeldung" with kDetailWarnung, while one Fehler anywhere turns it into
    // "Fehlermeldung" with the critical icon.
    bool fehler = false, warnung = false;
    for (const Meldung& l : liste) {
        fehler = fehler || l.art == Art::Fehler;
        warnung = warnung || l.art == Art::Warnung;
    }
    QString info;
    std::size_t zeile = 0;   // of the first error or warning about a line
    std::string darstellung; // the first drawing a message offers
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Meldung& l = liste[i];
        if (darstellung.empty()) darstellung = l.darstellung;
        const QString t1 = QString::fromStdString(l.tx1).trimmed();
        const QString t2 = QString::fromStdString(l.tx2).trimmed();
        const char* art = l.art == Art::Fehler    ? "Fehlermeldung"
                          : l.art == Art::Warnung ? "Warnmeldung"
                                                  : "Hinweis";
        // art and t1 are filled in by one call, so a "%1" inside a message text is not taken for a
        // placeholder. The first message, a warning with text "abc", becomes "1. Warnmeldung:
        // abc".
        info += QString("%1. %2: %3").arg(i + 1).arg(art, t1);
        // Each line of the second text is indented by four spaces, so that it stands below its
        // numbered heading. The copy is needed because replace changes the string in place.
        if (!t2.isEmpty()) info += "\n    " + QString(t2).replace("\n", "\n    ");
        info += "\n";
        if (zeile == 0 && l.art != Art::Hinweis) zeile = l.zeile;
    }
    bool zeigen = false;
    {
        QMessageBox box(parent_);
        box.setIcon(fehler ? QMessageBox::Critical : QMessageBox::Information);
        box.setWindowTitle(fehler ? "Fehlermeldung" : warnung ? "Warnmeldung" : "Hinweis");
        box.setText(QString("Die Prüfung bzw. Berechnung hat %1 Meldungen ergeben:").arg(liste.size()));
        box.setInformativeText(info.trimmed());
        box.setDetailedText(QString::fromUtf8(fehler    ? kDetailFehler
                                              : warnung ? kDetailWarnung
                                                        : kDetailHinweis));
        box.setStandardButtons(QMessageBox::Ok);
        const QAbstractButton* knopf = darstellungsknopf(box, darstellung);
        zeige(box);
        zeigen = knopf && box.clickedButton() == knopf;
    }
    if (zeilensprung_ && zeile > 0) zeilensprung_(int(zeile));
    if (zeigen) darstellungsaufruf_(darstellung);
}

void zeigeDateifehler(QWidget* parent, const QString& tx1, const QString& pfad, const QString& grund) {
    QMessageBox box(parent);
    baueDateifehlerBox(box, tx1, pfad, grund);
    box.exec();
}

} // namespace fravo::gui
