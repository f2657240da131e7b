// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Elementdaten.h"

#include <cmath>

#include "input/Datensatz.h"

namespace fravo {

// Runs the steps on its own copy of the bar, whose sm each stiffness call replaces; the bedding
// and axial force shares are therefore differences from k0, taken right after their call.
Elementdaten berechneElementdaten(const Datensatz& d, Stab2D st, Meldungen& m) {
    Elementdaten e;
    st.stabsteifigkeitsmatrix(0.0, 0.0, 0.0);
    e.k0 = st.sm;
    // The rotational bedding is part of the bedding share: it stiffens the bar
    // like a tension.
    if (std::abs(st.bettX) > 0.001 || std::abs(st.bettZ) > 0.001 || std::abs(st.bettPhi) > 0.001) {
        st.stabsteifigkeitsmatrix(0.0, st.bettX, st.bettZ, st.bettPhi);
        e.mitBettung = true;
        e.kBettung = st.sm - e.k0;
    }
    if (d.syst.anzEinwKomb > 0) {
        const double l = st.laenge();
        e.mitH = true;
        // ε = l·√(|H|/EI) = 1 as compression: EI = 1000 and l = 5 give h = −40.
        e.h = -st.ei / (l * l);
        st.stabsteifigkeitsmatrix(e.h, 0.0, 0.0);
        e.kH = st.sm - e.k0;
    }
    st.lastmatrix(d, m);
    if (d.syst.anzELinien > 0) st.lastmatrixEL(d, m);
    e.lv = st.lv;
    // With action combinations sm now holds the stiffness under e.h without bedding, otherwise the
    // bedded one or k0.
    if (st.hatGelenke()) st.modifiziereMatrizen(m);
    st.transformationsmatrix();
    st.uebertragungsmatrizen(1, m);
    e.stab = std::move(st);
    return e;
}

} // namespace fravo
