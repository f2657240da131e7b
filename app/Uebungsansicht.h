#pragma once
// The "Übung" pane: the questions of the open data set, a field for the
// student's answer under each, "Prüfen" marks them (✓, or ✗ with the slip it
// shows, never the right value), "Lösung zeigen" reveals the value of one
// question. The answers are saved beside the data set as ANTWORT: lines.

#include <QWidget>
#include <memory>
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
    // current one.
    void setzeErgebnis(std::shared_ptr<const Datensatz> d, std::shared_ptr<const Ergebnis> e);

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

  public slots:
    void pruefe();
    void zeigeLoesung();

  signals:
    // "Prüfen" needs a calculation of the current text
    void berechnungNoetig();
    // the place of a revealed value: a bar and x, or a node (bar 0)
    void stelleZeigen(int stab, double x, int knoten, const QString& text);

  private:
    void zeigeTabelle();
    std::vector<Uebungsfrage> fragen_;
    QString antwortdatei_;
    std::shared_ptr<const Datensatz> daten_;
    std::shared_ptr<const Ergebnis> ergebnis_;
    QLabel* kopf_;
    QTableWidget* tabelle_;
    QPushButton* pruefen_;
    QPushButton* loesung_;
};

} // namespace fravo::gui
