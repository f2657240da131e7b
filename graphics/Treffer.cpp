// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Treffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fravo {

// Goes once through the scene's hit objects and keeps a candidate for each kind: the nearest node,
// the nearest bar polyline and the last matching diagram range. The ranking follows after the
// loop, so the order of the objects never decides between kinds. The overload with one tolerance
// applies it to both axes.
Treffer sucheTreffer(const Szene& s, double x, double z, double toleranz) {
    return sucheTreffer(s, x, z, toleranz, toleranz);
}

Treffer sucheTreffer(const Szene& s, double x, double z, double toleranzX, double toleranzZ) {
    // Written as a negation so that NaN is turned away too; the divisions by the tolerances below
    // rely on it.
    if (!(toleranzX > 0.0) || !(toleranzZ > 0.0)) return {};
    // distances in units of the tolerance: 1 is its edge
    const auto abstand = [&](double dx, double dz) { return std::hypot(dx / toleranzX, dz / toleranzZ); };
    Treffer knoten, stab, bereich;
    double dKnoten = std::numeric_limits<double>::infinity(), dStab = dKnoten;
    for (const Trefferobjekt& t : s.trefferobjekte) {
        const std::size_t n = std::min({t.x.size(), t.z.size()});
        if (n == 0) continue;
        if (t.art == Trefferobjekt::Art::knoten) {
            const double d = abstand(x - t.x[0], z - t.z[0]);
            if (d <= 1.0 && d < dKnoten) {
                dKnoten = d;
                // d counts tolerances, so it is scaled back to horizontal drawing units: 0.5 with
                // toleranzX 0.2 gives 0.1.
                knoten = {Treffer::Art::knoten, t.nr, 0.0, d * toleranzX};
            }
            continue;
        }
        if (n < 2 || t.s.size() < n) continue;
        const double sMin = std::min(t.s.front(), t.s.back()), sMax = std::max(t.s.front(), t.s.back());
        if (t.art == Trefferobjekt::Art::bereich) {
            const double x0 = t.x.front(), x1 = t.x.back();
            if (x0 == x1 || x < std::min(x0, x1) - toleranzX || x > std::max(x0, x1) + toleranzX) continue;
            // z plays no part here. With x0 = 2, x1 = 6 and s from 0 to 4, x = 3 gives r = 0.25
            // and the position 1. Within the tolerance r may leave 0 to 1, hence the clamp.
            const double r = (x - x0) / (x1 - x0);
            bereich = {Treffer::Art::stab, t.nr,
                       std::clamp(t.s.front() + r * (t.s.back() - t.s.front()), sMin, sMax), 0.0};
            continue;
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // projection onto the segment, in tolerance units so that a stretched
            // axis is measured the way it looks
            const double ax = t.x[i] / toleranzX, az = t.z[i] / toleranzZ;
            const double bx = t.x[i + 1] / toleranzX, bz = t.z[i + 1] / toleranzZ;
            const double px = x / toleranzX, pz = z / toleranzZ;
            const double dx = bx - ax, dz = bz - az;
            const double ll = dx * dx + dz * dz;
            // A segment of zero length is measured to its start point.
            double r = ll > 0.0 ? ((px - ax) * dx + (pz - az) * dz) / ll : 0.0;
            r = std::clamp(r, 0.0, 1.0);
            const double d = std::hypot(px - (ax + r * dx), pz - (az + r * dz));
            if (d <= 1.0 && d < dStab) {
                dStab = d;
                const double sx = t.s[i] + r * (t.s[i + 1] - t.s[i]);
                stab = {Treffer::Art::stab, t.nr, std::clamp(sx, sMin, sMax), d * toleranzX};
            }
        }
    }
    if (knoten) return knoten;
    if (stab) return stab;
    return bereich;
}

} // namespace fravo
