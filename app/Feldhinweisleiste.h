// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line above the input pane that names the fields of the record line under
// the cursor, the current field in bold ("KNOT: Nummer · x [m] · z [m] · …");
// on the SYST: line the 13 counts with their blocks, a count that does not
// match its block in red. With "Automatisch berechnen" a count that does not
// match shows here at once while the student types, with a link to the line of
// the counts and one that sets the counts from the lines; the message panel
// under the pane stays for the automatic run.

#include <QLabel>
#include <functional>

class QPlainTextEdit;
class QTimer;

namespace fravo::gui {

class Feldhinweisleiste : public QLabel {
    Q_OBJECT
  public:
    explicit Feldhinweisleiste(QPlainTextEdit* eingabe, QWidget* parent = nullptr);

    // Whether "Automatisch berechnen" is on: only then counts are checked while typing.
    std::function<bool()> automatik;

    // The hint as plain text, the current field between ** (empty: no hint).
    QString hinweis() const { return hinweis_; }
    // The count that does not match, as shown (empty: none or not checked).
    QString anzahlfehler() const { return anzahlfehler_; }

    // Reads cursor and text now (the signals of the pane do so a moment later,
    // once per burst of keystrokes).
    void aktualisiere();

    // The quick fix of a count message: the counts of the SYST: line set from
    // the lines the blocks hold (one step of Rückgängig).
    void setzeAnzahlen();

  signals:
    // the link of a count message: the line of the SYST: counts
    void zeileGewaehlt(int zeile);

  private:
    QPlainTextEdit* eingabe_;
    QTimer* timer_;
    QString hinweis_;
    QString anzahlfehler_;
    QString ablehnung_; // why the counts could not be set, until the next try
};

} // namespace fravo::gui
