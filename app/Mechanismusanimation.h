// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mechanism swinging on the canvas: a timer that redraws the drawing "KIN"
// with the factor cos(2πt / T) of its mode (a sine that starts at the full
// mode), from the moment it is started until another drawing is chosen.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace fravo::gui {

class Mechanismusanimation : public QObject {
    Q_OBJECT
  public:
    // One swing back and forth (ms) and the time between two pictures (ms).
    static constexpr int kPeriode = 2000;
    static constexpr int kTakt = 50;

    // zeichne(faktor) draws the mode at the swing faktor (−1 … 1).
    Mechanismusanimation(QObject* parent, std::function<void(double faktor)> zeichne);
    // Starts again at the full mode (faktor 1).
    void starte();
    void stoppe();
    bool laeuft() const { return timer_.isActive(); }
    // The factor at t ms after the start: the mode at full size first.
    static double faktor(qint64 t);

  private:
    void takt();
    std::function<void(double)> zeichne_;
    QTimer timer_;
    QElapsedTimer uhr_;
};

} // namespace fravo::gui
