// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pane "Ergebnisübersicht" beside the protocol: the result overview of the
// last calculation (protocol/Ergebnisuebersicht.h) in a fixed-pitch font. A
// click on a line (or Enter on it) says what the line points at — a load
// situation, a bar and its place x, a node — so the window can show it in the
// drawing.

#include <QPlainTextEdit>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "protocol/Ergebnisuebersicht.h"

namespace fravo {
struct Datensatz;
struct Ergebnis;
} // namespace fravo

Q_DECLARE_METATYPE(fravo::Uebersichtsziel)

namespace fravo::gui {

class Uebersichtsansicht : public QWidget {
    Q_OBJECT
  public:
    explicit Uebersichtsansicht(QWidget* parent = nullptr);
    // waits for a writing in progress
    ~Uebersichtsansicht() override;

    // Writes the overview of the results on a worker thread and shows it when it
    // is done: the extremes of a large system take seconds, the window stays
    // responsive meanwhile. A later call (or a hint) supersedes an earlier one.
    void schreibe(std::shared_ptr<const Datensatz> d, std::shared_ptr<const Ergebnis> e);
    bool schreibtNoch() const { return thread_.joinable(); }
    // Waits, with the event loop running, until the writing in progress is shown.
    void warte();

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
    // a writing has ended (its overview is shown, or superseded)
    void geschrieben();

  protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

  private:
    struct Auftrag {
        std::shared_ptr<const Datensatz> d;
        std::shared_ptr<const Ergebnis> e;
    };
    // what the worker shares with the pane: whether the pane still lives
    struct Verbindung;
    void starte(Auftrag a);
    void fertig(std::uint64_t nummer, Ergebnisuebersicht u, QString fehler);

    Ergebnisuebersicht u_;
    std::uint64_t nummer_ = 0; // of the writing whose overview is to be shown
    std::thread thread_;
    std::shared_ptr<Verbindung> verbindung_;
    std::optional<Auftrag> ausstehend_;
};

} // namespace fravo::gui
