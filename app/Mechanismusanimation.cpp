// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Mechanismusanimation.h"

#include <cmath>
#include <numbers>

namespace fravo::gui {

Mechanismusanimation::Mechanismusanimation(QObject* parent, std::function<void(double)> zeichne)
    : QObject(parent), zeichne_(std::move(zeichne)) {
    timer_.setInterval(kTakt);
    connect(&timer_, &QTimer::timeout, this, &Mechanismusanimation::takt);
}

double Mechanismusanimation::faktor(qint64 t) {
    // a cosine, so that the swing starts from the picture the drawing showed
    return std::cos(2.0 * std::numbers::pi * static_cast<double>(t % kPeriode) / kPeriode);
}

void Mechanismusanimation::starte() {
    uhr_.start();
    timer_.start();
}

void Mechanismusanimation::stoppe() {
    timer_.stop();
}

void Mechanismusanimation::takt() {
    if (zeichne_) zeichne_(faktor(uhr_.elapsed()));
}

} // namespace fravo::gui
