// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Matrixdarstellung.h"

#include <algorithm>

#include "input/Datensatz.h"

namespace fravo {

namespace {

constexpr double a = kBlockHalbe;
constexpr double kEintrag = 2.0 * a / 3.0; // 0.32
constexpr double kSpalt = 0.03;            // gap between the support marks of one node

void block(Szene& s, int spalte, int zeile) {
    s.rechteck({spalte - a, zeile - a, 2.0 * a, 2.0 * a, true, "", "", 0.5});
}

void eintrag(Szene& s, double x, double z) {
    s.rechteck({x, z, kEintrag, kEintrag, false, "", "black", 0.8});
}

// What the colours mean, to the right of the matrix, one under the other.
void legende(Szene& s, int n, bool mitRB) {
    // a row is about 1/16 of the matrix on the standard canvas
    double z = 0.5 + 0.05 * n;
    const auto eintrag = [&](const char* text, const char* farbe, double deckkraft) {
        s.beschriftung(mitRang({n + 0.8, z, text, farbe, deckkraft, 2.0, false}, Rang::hinweis));
        z += 0.065 * n;
    };
    eintrag("Knotenblock (dunkler: mehrere Stäbe)", "", 0.5);
    eintrag("Einträge des gewählten Stabs (umrandet)", "white", 0.8);
    if (mitRB) {
        eintrag("starre Lagerung: Zeile und Spalte", "red", 0.3);
        eintrag("Feder: Diagonalglied", "yellow", 0.5);
    }
}

} // namespace

Szene zeichneMatrixdarstellung(const Datensatz& d, bool bMitRB, int stabIndex) {
    const int n = std::max(std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1), 0);
    const int anzStaebe = std::min<int>(d.syst.anzStaebe, static_cast<int>(d.s.size()) - 1);
    const auto knotenOk = [n](int k) { return k >= 1 && k <= n; };

    Szene s;
    s.titel = "Belegung der Systemmatrix";
    s.titelabstand = 20.0;
    s.xBeschriftung = "Einfluss durch Verformungen am Knoten [i]";
    s.zBeschriftung = "Gleichgewichtsbedingungen am Knoten [i]";
    s.ansicht = Ansicht{0.5, 0.5, n + 0.5, n + 0.5};
    s.gitter = false;
    s.teilstrichBreite = 1.0;
    s.teilstrichLaenge = 5.0;
    s.teilstrichSchrift = 12.0;
    s.xTeilung = s.zTeilung = Achsenteilung{1.0, 1.0, "[%d]", 1.0, static_cast<double>(n)};
    s.zNachUnten = true;
    s.seitenverhaeltnis = Seitenverhaeltnis::gleich;

    // Every bar adds its four node blocks; blocks shared by several bars are drawn
    // once per bar and so look darker.
    for (int i = 1; i <= anzStaebe; ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        const int p = st.ak, q = st.ek;
        if (!knotenOk(p) || !knotenOk(q)) continue;
        block(s, p, p);
        block(s, q, p);
        block(s, p, q);
        block(s, q, q);
    }

    const int gewaehlt = stabIndex + 1;
    if (gewaehlt >= 1 && gewaehlt <= anzStaebe) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(gewaehlt)];
        const int p = st.ak, q = st.ek;
        if (knotenOk(p) && knotenOk(q)) {
            for (int i1 = 0; i1 < 3; ++i1)
                for (int i2 = 0; i2 < 3; ++i2)
                    eintrag(s, p - a + i1 * kEintrag, p - a + i2 * kEintrag);
            // The coupling blocks are transposes of each other: each entry with its mirror.
            for (int i1 = 0; i1 < 3; ++i1)
                for (int i2 = 0; i2 < 3; ++i2) {
                    eintrag(s, q - a + i1 * kEintrag, p - a + i2 * kEintrag);
                    eintrag(s, p - a + i2 * kEintrag, q - a + i1 * kEintrag);
                }
            for (int i1 = 0; i1 < 3; ++i1)
                for (int i2 = 0; i2 < 3; ++i2)
                    eintrag(s, q - a + i1 * kEintrag, q - a + i2 * kEintrag);
        }
    }

    if (bMitRB) {
        const double seite = (2.0 * a - 2.0 * kSpalt) / 3.0; // 0.3
        const double laenge = n - 1 + 2.0 * a;
        const int anzRb = std::min<int>(d.syst.anzRandbed, static_cast<int>(d.rb.size()) - 1);
        for (int i = 1; i <= anzRb; ++i) {
            const Auflager& rb = d.rb[static_cast<std::size_t>(i)];
            if (!knotenOk(rb.knNr) || rb.art < 1 || rb.art > 3) continue;
            const double g = rb.knNr - a + (rb.art - 1) * (seite + kSpalt);
            const double f = rb.federsteifigkeit;
            if (f > 0.0) {
                // the diagonal entry the spring is added to
                s.rechteck({g, g, seite, seite, true, "yellow", "", 0.25});
            } else if (f < 0.0) { // rigid, as in the analysis
                // a suppressed DOF takes out its whole row and column
                s.rechteck({1.0 - a, g, laenge, seite, true, "red", "", 0.15});
                s.rechteck({g, 1.0 - a, seite, laenge, true, "red", "", 0.15});
            }
        }
    }
    legende(s, n, bMitRB);
    return s;
}

} // namespace fravo
