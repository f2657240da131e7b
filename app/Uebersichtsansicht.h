#pragma once
// The pane "Ergebnisübersicht" beside the protocol: the result overview of the
// last calculation (protocol/Ergebnisuebersicht.h) in a fixed-pitch font. A
// click on a line (or Enter on it) says what the line points at — a load
// situation, a bar and its place x, a node — so the window can show it in the
// drawing.

#include <QPlainTextEdit>
#include <QWidget>

#include "protocol/Ergebnisuebersicht.h"

Q_DECLARE_METATYPE(fravo::Uebersichtsziel)

namespace fravo::gui {

class Uebersichtsansicht : public QWidget {
    Q_OBJECT
  public:
    explicit Uebersichtsansicht(QWidget* parent = nullptr);

    // Shows the overview; the line in sight stays in sight where it can.
    void setzeUebersicht(Ergebnisuebersicht u);
    // No overview: a sentence instead (before a calculation, after a new check).
    void zeigeHinweis(const QString& text);
    const Ergebnisuebersicht& uebersicht() const { return u_; }
    // What line zeile (from 0) points at; none for a line of its own.
    Uebersichtsziel zielDerZeile(int zeile) const;
    // Chooses line zeile as a click does.
    void waehleZeile(int zeile);

    QPlainTextEdit* text;

  signals:
    void zielGewaehlt(const fravo::Uebersichtsziel& ziel);

  protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

  private:
    Ergebnisuebersicht u_;
};

} // namespace fravo::gui
