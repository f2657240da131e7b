// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message boxes of the window: "Fehlermeldung", "Warnmeldung" and "Hinweis".

#include <QMessageBox>
#include <functional>
#include <string>
#include <vector>

#include "app/Dialoge.h"
#include "app/Rechenlauf.h"
#include "input/Meldungen.h"

namespace fravo::gui {

// Builds the box for a message with its icon, title, texts and fixed detailed text.
// abbruch = true: input error, false: warning.
void baueEingabefehlerBox(QMessageBox& box, const QString& tx1, const QString& tx2, bool abbruch);
void baueInfoBox(QMessageBox& box, const QString& tx1, const QString& tx2);
// A file or browser problem: "Warnmeldung" with what failed, the path and the reason.
void baueDateifehlerBox(QMessageBox& box, const QString& tx1, const QString& pfad, const QString& grund);
// The text of the button that shows the drawing of a message: "Mechanismus
// zeigen" for "KIN".
QString darstellungsknopfText(const std::string& code);
// Shows that box modally.
void zeigeDateifehler(QWidget* parent, const QString& tx1, const QString& pfad, const QString& grund);

class GuiMeldungen : public Meldungsempfaenger {
  public:
    // vorBox runs before every box is shown (the window flushes its protocol, so the
    // user sees everything written up to the message).
    GuiMeldungen(QWidget* parent, const Dialoge& dialoge, std::function<void()> vorBox = {})
        : parent_(parent), dialoge_(dialoge), vorBox_(std::move(vorBox)) {}

    // The box of the message; for an input error or a warning about a line of
    // the data set, then the jump to that line.
    void melde(const Meldung& x) override;
    void dateifehler(const QString& tx1, const QString& pfad, const QString& grund);
    // A drawing refused for the choice in the controls: "Warnmeldung" whose detail
    // speaks of the drawing, not of the data set.
    void zeichenwarnung(const std::string& tx1, const std::string& tx2);
    // The check could not run (no folder takes its temporary file): "Fehlermeldung"
    // whose detail asks for no correction of the input.
    void umgebungsfehler(const std::string& tx1, const std::string& tx2);
    // The messages of a run on the worker, when it has ended: one box for one
    // message (as if it had come directly); one box listing several in order,
    // with the icon, title and detail of the most serious among them.
    void zeigeMeldungen(const std::vector<Meldung>& liste);

    // Called with the line (field zeile) of an input error or warning once its
    // box has closed, so the user sees the faulty line right away.
    void setzeZeilensprung(std::function<void(int zeile)> sprung) { zeilensprung_ = std::move(sprung); }
    // Called with the selection code of a message's drawing (field darstellung,
    // "KIN") when the user chose its button in the box ("Mechanismus zeigen"),
    // after the line jump. Without it the boxes have no such button.
    void setzeDarstellungsaufruf(std::function<void(const std::string& code)> aufruf) {
        darstellungsaufruf_ = std::move(aufruf);
    }

  private:
    void zeige(QMessageBox& box);
    // The button for the drawing of the message in the box; nullptr without one.
    QAbstractButton* darstellungsknopf(QMessageBox& box, const std::string& code) const;
    QWidget* parent_;
    const Dialoge& dialoge_;
    std::function<void()> vorBox_;
    std::function<void(int)> zeilensprung_;
    std::function<void(const std::string&)> darstellungsaufruf_;
};

} // namespace fravo::gui
