// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dock "Lastzug": a slider that moves the load train of the data set along
// its path while the drawing "Lastzug auf Einflusslinie" (LZE) follows, and a
// button back to the governing positions. The window asks it for the position
// to draw (Anzeige::zugstellung); the drawing computes Σ P·η there.

#include <QDockWidget>
#include <limits>

class QLabel;
class QPushButton;
class QSlider;

namespace fravo {
struct Datensatz;
struct Ergebnis;
} // namespace fravo

namespace fravo::gui {

class Lastzugregler : public QDockWidget {
    Q_OBJECT
  public:
    explicit Lastzugregler(QWidget* eltern);

    // The range of the train's positions for the data set and its results: from
    // where its front enters the path to where its rear leaves it. Without a
    // train (or results) the slider is disabled.
    void passeAn(const Datensatz* d, const Ergebnis* e);
    // The position set with the slider (m along the path), NaN for the governing
    // positions (before the slider was moved, and after "Maßgebende Stellungen").
    double stellung() const { return stellung_; }
    bool hatLastzug() const { return bis_ > von_; }

    // Puts the slider to a position (for the tests and the keyboard), as a move does.
    void setzeStellung(double s);

    QSlider* regler;
    QLabel* anzeige;
    QPushButton* massgebend;

  signals:
    // The position changed (a move of the slider or back to the governing ones).
    void stellungGeaendert();

  private:
    void zeigeText();

    double von_ = 0.0, bis_ = 0.0;
    double stellung_ = std::numeric_limits<double>::quiet_NaN();
};

} // namespace fravo::gui
