// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Imperfektion.h"

#include "input/Datensatz.h"

namespace fravo {

// Puts the parabola through three offsets: r0 at the start, r1 at the end and r2 at mid-length.
// With l = 4, startwert 0 and both divisors 200 they are 0, −0.02 and 0.01, which gives c0 =
// −0.005 and c1 = 0.015. The caller must rule out l = 0.
Imperfektion::Parabel Imperfektion::parabel(double l) const {
    const double r0 = startwert;
    const double r1 = schiefstell != 0.0 ? r0 - l / schiefstell : r0;
    const double r2 = vorkruemm != 0.0 ? (r0 + r1) / 2.0 + l / vorkruemm : (r0 + r1) / 2.0;
    // through (0, r0), (l, r1) and (l/2, r2)
    Parabel p;
    p.c2 = r0;
    p.c0 = 2.0 * (r0 + r1 - 2.0 * r2) / (l * l);
    p.c1 = (r1 - r0) / l - p.c0 * l;
    return p;
}

void Imperfektion::berechneImperfektion(const Datensatz& d) {
    zgi.setZero();
    if (stNr < 1 || stNr >= static_cast<int>(d.s.size())) return;
    const Stabdaten& st = d.s[static_cast<std::size_t>(stNr)];
    const double l = st.laenge();
    // The negated test also turns away a NaN length.
    if (!(l > 0.0)) return;
    const Parabel p = parabel(l);
    for (int i = 0; i <= 12; ++i) {
        const double x = i / 12.0 * l;
        zgi(i, 0) = x;
        zgi(i, 1) = 0.0;
        zgi(i, 2) = p.w(x);
        zgi(i, 3) = p.neigung(x);
        zgi(i, 4) = 2.0 * p.c0;
    }
}

} // namespace fravo
