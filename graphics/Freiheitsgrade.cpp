// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Freiheitsgrade.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/Ergebnis.h"
#include "graphics/Anzeige.h"
#include "graphics/Grundlagen.h"
#include "graphics/Systemdarstellung.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// Draws the numbered degrees of freedom over the system. It first works out one state per DOF
// (free, spring or held) in a flat array of three entries per node, from the supports and then
// from the rotations held by the run. The drawing follows in layers: the system, the selected
// bars, the member end hinges, then the arrows, arcs and labels of the nodes. Colour, line style
// and number suffix all read that array, so the states must be complete before the node loop
// starts.
enum class Zustand { frei, gehalten, feder };

bool enthaelt(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

} // namespace

Szene zeichneFreiheitsgrade(const Datensatz& d, const Ergebnis* e, const Anzeige& a,
                            const Freiheitsgradauswahl& hervor) {
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    Szene sz = beginneZeichnung(ab,
                                "Freiheitsgrade des Systems (" + d.syst.systemname +
                                    "): blau frei, grün Feder, grau mit Anschlag gehalten (*)",
                                "globale x-Achse [m]", "globale z-Achse [m]");
    zeichneSystem(sz, d, ab, false, false);
    // Nodes and bars count from 1 and entry 0 is unused, hence the size minus one. An empty vector
    // gives -1, and the loops below then do not run.
    const int nk = std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
    const int ns = std::min<int>(d.syst.anzStaebe, static_cast<int>(d.s.size()) - 1);

    // the state of every DOF from the supports (and the rotations held by the run)
    std::vector<Zustand> z(static_cast<std::size_t>(3 * std::max(nk, 0)), Zustand::frei);
    for (int r = 1; r <= d.syst.anzRandbed && r < static_cast<int>(d.rb.size()); ++r) {
        const Auflager& l = d.rb[static_cast<std::size_t>(r)];
        // Row 0-based: node 2 with art 3 gives 3 * 1 + 3 - 1 = 5. The index is used only after the
        // range check that follows.
        const int i = 3 * (l.knNr - 1) + l.art - 1;
        if (l.knNr < 1 || l.knNr > nk || l.art < 1 || l.art > 3) continue;
        auto& zi = z[static_cast<std::size_t>(i)];
        // A negative stiffness marks a rigid support, a positive one a spring, and zero leaves the
        // DOF as it is. Held wins over spring whichever support comes first.
        if (l.federsteifigkeit < 0.0)
            zi = Zustand::gehalten;
        else if (l.federsteifigkeit > 0.0 && zi != Zustand::gehalten)
            zi = Zustand::feder;
    }
    // These rotations are set after the supports, so held replaces a spring found there.
    if (e)
        for (int kn : e->syst.freieDrehungen)
            if (kn >= 1 && kn <= nk) z[static_cast<std::size_t>(3 * (kn - 1) + 2)] = Zustand::gehalten;

    // the bars of the selection over the system
    for (int i : hervor.staebe) {
        if (i < 1 || i > ns) continue;
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        if (st.ak < 1 || st.ak > nk || st.ek < 1 || st.ek > nk) continue;
        const Knoten &ka = d.k[static_cast<std::size_t>(st.ak)], &ke = d.k[static_cast<std::size_t>(st.ek)];
        sz.linie(strecke(ka.x, ka.z, ke.x, ke.z, "red", 5.0, Linienstil::durchgezogen, 0.45));
    }

    const double g = symbolgroesse(ab);
    const double lang = 3.5 * g;
    // member end hinges: an open circle just inside the released end
    for (int i = 1; i <= ns; ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        // The six characters are the releases of the start (first three) and the end (last three).
        // The size check must precede the substr calls, which throw on a string that is too short.
        if (!st.hatGelenke() || st.stabendgelenke.size() != 6 || st.ak < 1 || st.ak > nk || st.ek < 1 ||
            st.ek > nk)
            continue;
        const Knoten &ka = d.k[static_cast<std::size_t>(st.ak)], &ke = d.k[static_cast<std::size_t>(st.ek)];
        const double l = std::hypot(ke.x - ka.x, ke.z - ka.z);
        if (!(l > 0.0)) continue;
        // The circle sits 0.6 g from the node, but at most a quarter of the bar inside. With g =
        // 0.2 a 4 m bar gives t = 0.03; a 0.4 m bar would give 0.3 and is cut to 0.25.
        const double t = std::min(0.25, 0.6 * g / l);
        if (st.stabendgelenke.substr(0, 3) != "000")
            sz.marker(
                {ka.x + t * (ke.x - ka.x), ka.z + t * (ke.z - ka.z), Markerart::kreis, "black", 2.0, 1.0});
        if (st.stabendgelenke.substr(3, 3) != "000")
            sz.marker(
                {ke.x - t * (ke.x - ka.x), ke.z - t * (ke.z - ka.z), Markerart::kreis, "black", 2.0, 1.0});
    }
    for (int kn = 1; kn <= nk; ++kn) {
        const Knoten& k = d.k[static_cast<std::size_t>(kn)];
        // The node rotation is in degrees; tiny angles count as zero so that the axes stay exactly
        // global.
        const double b = std::abs(k.phi) > 0.0001 ? k.phi * std::numbers::pi / 180.0 : 0.0;
        // node axes in global coordinates: x (cos φ, −sin φ), z (sin φ, cos φ)
        const double ex[2] = {std::cos(b), -std::sin(b)}, ez[2] = {std::sin(b), std::cos(b)};
        for (int r = 0; r < 3; ++r) {
            const int i = 3 * (kn - 1) + r;
            const Zustand zi = z[static_cast<std::size_t>(i)];
            const bool hell = enthaelt(hervor.freiheitsgrade, i);
            // The highlight replaces the colour of the state, which then still shows in the dashes
            // and the suffix.
            const std::string farbe = hell                      ? "red"
                                      : zi == Zustand::gehalten ? "black"
                                      : zi == Zustand::feder    ? "green"
                                                                : "blue";
            const Linienstil stil =
                zi == Zustand::gehalten ? Linienstil::gestrichelt : Linienstil::durchgezogen;
            const double breite = hell ? 3.0 : 1.5, deckkraft = zi == Zustand::gehalten && !hell ? 0.5 : 0.9;
            std::string text = " ";
            // The label shows the row 1-based: i = 5, held, reads "φ 6* ".
            text += std::to_string(i + 1);
            text += zi == Zustand::gehalten ? "*" : zi == Zustand::feder ? "F" : "";
            text += ' ';
            double lx = 0.0, lz = 0.0;
            if (r < 2) {
                const double* e2 = r == 0 ? ex : ez;
                const double x2 = k.x + lang * e2[0], z2 = k.z + lang * e2[1];
                const Pfeil p = berechnePfeil(k.x, x2, k.z, z2, ab);
                sz.linie(Linie{p.x, p.z, farbe, breite, stil, deckkraft});
                if (zi == Zustand::gehalten) {
                    // a stop across the head: the support holds it
                    const double q[2] = {-e2[1], e2[0]};
                    // The stop is 0.8 g long, centred on the tip and square to the arrow. It stays
                    // solid although the shaft is dashed.
                    sz.linie(strecke(x2 - 0.4 * g * q[0], z2 - 0.4 * g * q[1], x2 + 0.4 * g * q[0],
                                     z2 + 0.4 * g * q[1], farbe, breite, Linienstil::durchgezogen,
                                     deckkraft));
                }
                lx = x2 + 0.2 * g * e2[0];
                // The w label moves a further 0.6 g in z to clear the arrow head.
                lz = z2 + 0.2 * g * e2[1] + (r == 1 ? 0.6 * g : 0.0);
                umfasseAnsicht(sz, {x2}, {z2});
            } else {
                const double radius = 0.9 * g;
                const Pfeil p = berechneDrehpfeil(k.x, k.z, radius, 0.0, 1);
                sz.linie(Linie{p.x, p.z, farbe, breite, stil, deckkraft});
                lx = k.x - 2.2 * radius;
                lz = k.z - 0.9 * radius;
            }
            static const char* const namen[3] = {"u", "w", "φ"};
            sz.beschriftung(mitRang({lx, lz, namen[r] + text, hell ? "yellow" : "white", 0.85, 1.0, false},
                                    hell ? Rang::hinweis : Rang::knoten));
        }
        sz.knotentreffer(kn, k.x, k.z);
    }
    return sz;
}

} // namespace fravo
