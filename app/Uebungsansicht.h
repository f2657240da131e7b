// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Übung" pane: the questions of the open data set, a field for the
// student's answer under each, "Prüfen" marks them (✓, or ✗ with the slip it
// shows, never the right value), "Lösung zeigen" reveals the value of one
// question (not for a homework, "UEBUNG: ohne Lösung"). The answers are saved
// beside the data set as ANTWORT: lines. Without a current calculation either
// button asks the window for one and does its work when the result arrives.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "input/Uebungsfragen.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace fravo {
struct Datensatz;
struct Ergebnis;
} // namespace fravo

namespace fravo::gui {

class Uebungsansicht : public QWidget {
    Q_OBJECT
  public:
    explicit Uebungsansicht(QWidget* parent = nullptr);

    // The questions of a checked data set (the answers typed so far stay with
    // the questions that are still asked).
    void setzeFragen(const std::vector<Uebungsfrage>& fragen);
    // The calculation the marks are taken from; none (null) while there is no
    // current one. A complete one does what a click was waiting for.
    void setzeErgebnis(std::shared_ptr<const Datensatz> d, std::shared_ptr<const Ergebnis> e);
    // whether a click waits for a calculation
    bool wartetAufBerechnung() const { return ausstehend_ != Ausstehend::nichts; }
    // The calculation the click asked for ended without a result (input error,
    // singular system, cancelled): the click is forgotten, the pane says why.
    void berechnungOhneErgebnis();

    // The answer file beside the data set (empty: none): its answers are taken
    // over now, and every "Prüfen" writes the answers there.
    void setzeAntwortdatei(const QString& pfad);
    QString antwortdatei() const { return antwortdatei_; }

    // the answers as the lines of an answer file, and back
    QString antwortenText() const;
    void uebernehmeAntworten(const QString& text);

    // for the window's tests and its status line
    void setzeAntwort(int zeile, const QString& antwort);
    QString bewertung(int zeile) const;
    int anzahlFragen() const { return static_cast<int>(fragen_.size()); }
    QString frageText(int zeile) const;
    // "Lösung zeigen" is offered (not for a homework: "UEBUNG: ohne Lösung")
    bool loesungFreigegeben() const;

  public slots:
    void pruefe();
    void zeigeLoesung();

  signals:
    // "Prüfen" or "Lösung zeigen" needs a calculation of the current text; the
    // pane marks (or shows) by itself when setzeErgebnis brings it
    void berechnungNoetig();
    // the place of a revealed value: a bar and x, or a node (bar 0)
    void stelleZeigen(int stab, double x, int knoten, const QString& text);

  private:
    enum class Ausstehend { nichts, pruefen, loesung };
    bool mitErgebnis() const;
    void zeigeTabelle();
    void markiere();
    void loese(const std::string& frage);
    // the full question and mark of the current row, below the table
    void zeigeDetail();
    bool geprueft_ = false; // questions were set (a data set was checked)
    Ausstehend ausstehend_ = Ausstehend::nichts;
    std::string ausstehendeFrage_; // "Lösung zeigen": the question (normal form) it was asked for
    std::vector<Uebungsfrage> fragen_;
    QString antwortdatei_;
    std::shared_ptr<const Datensatz> daten_;
    std::shared_ptr<const Ergebnis> ergebnis_;
    QLabel* kopf_;
    QTableWidget* tabelle_;
    QPushButton* pruefen_;
    QPushButton* loesung_;
    QLabel* detail_;
    QLabel* toleranz_;
};

} // namespace fravo::gui
