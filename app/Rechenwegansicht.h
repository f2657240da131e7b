// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Rechenweg" (menu Berechnung): the steps of the displacement method
// for the calculated data set (protocol/Rechenweg.h) with their text and
// matrices, the system matrix with the cells coloured by the bars that fill
// them, and the drawing of the DOF numbering. A click on a cell lights up its
// bars and its two DOFs in the drawing.

#include <QWidget>
#include <memory>

#include "graphics/Freiheitsgrade.h"
#include "protocol/Rechenweg.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

namespace fravo {
struct Datensatz;
struct Ergebnis;
} // namespace fravo

namespace fravo::gui {

class PlotCanvas;

class Rechenwegansicht : public QWidget {
    Q_OBJECT
  public:
    explicit Rechenwegansicht(QWidget* parent = nullptr);

    // The Rechenweg of the data set and its calculation; without a completed
    // first-order solution the window says what to do first.
    void zeige(std::shared_ptr<const Datensatz> d, std::shared_ptr<const Ergebnis> e);

    // The cell (row, column; 0-based DOF rows) chosen in the system matrix: its
    // bars and DOFs light up in the drawing.
    void waehleZelle(int zeile, int spalte);
    const Freiheitsgradauswahl& hervorgehoben() const { return hervor_; }
    const Rechenweg& rechenweg() const { return rw_; }

    // The colour of bar i (1-based) in the matrix; a cell of several bars mixes them.
    static QColor stabfarbe(int stab);

    // Widgets, for the tests
    QListWidget* schritte;
    QPlainTextEdit* text;
    QTableWidget* matrix;
    QLabel* legende; // the colour of every bar
    QLabel* zelleninfo;
    PlotCanvas* zeichnung;

  private:
    void zeigeSchritt(int i);
    void fuelleMatrix();
    void zeichne();

    std::shared_ptr<const Datensatz> d_;
    std::shared_ptr<const Ergebnis> e_;
    Rechenweg rw_;
    Freiheitsgradauswahl hervor_;
};

} // namespace fravo::gui
