// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Szene.h"

namespace fravo {

// Builds a two-point Linie, grouping the x values and z values as its separate coordinate vectors.
Linie strecke(double x1, double z1, double x2, double z2, std::string farbe, double breite, Linienstil stil,
              double deckkraft) {
    return Linie{{x1, x2}, {z1, z2}, std::move(farbe), breite, stil, deckkraft};
}

} // namespace fravo
