// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message panel under the input pane. With "Automatisch berechnen" no box
// interrupts the typing: the first error or warning of an automatic run stands
// here in full, with a button to its line; the next run without a message takes
// it away.

#include <QFrame>
#include <QString>

#include "input/Meldungen.h"

class QLabel;
class QPushButton;

namespace fravo::gui {

class Meldungsleiste : public QFrame {
    Q_OBJECT
  public:
    using Art = Meldung::Art;

    explicit Meldungsleiste(QWidget* parent = nullptr);

    // Shows the message: its kind, text and informative text; its line (field
    // zeile) offers the jump to that data-set line.
    void zeige(const Meldung& x);
    // Shows a text of the window; zeile > 0 offers the jump to that data-set line.
    void zeige(Art art, const QString& text, int zeile);
    void verberge();

    QString text() const;
    int zeile() const { return zeile_; }
    Art art() const { return art_; }

  signals:
    void zeileGewaehlt(int zeile);

  private:
    QLabel* symbol_;
    QLabel* text_;
    QPushButton* sprung_;
    int zeile_ = 0;
    Art art_ = Art::Hinweis;
};

} // namespace fravo::gui
