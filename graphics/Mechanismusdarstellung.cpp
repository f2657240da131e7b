// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Mechanismusdarstellung.h"

#include <algorithm>
#include <cmath>

#include "analysis/Ergebnis.h"
#include "analysis/Mechanismus.h"
#include "graphics/Grundlagen.h"
#include "graphics/Systemdarstellung.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// Draws the first mode of a mechanism over the system picture, or the system with a note when
// there is none. zeichneMechanismus takes the mechanism from mechanismusFuer, turns an error in it
// into a warning, and otherwise lets zeichneMechanismusbild build the scene at full swing. The
// mode vector holds three values per node, two translations and a rotation, from which the bars,
// arrows and marks are placed. The swing factor moves the bars and marks but leaves the arrows as
// they are.
int anzKnotenIn(const Datensatz& d) {
    return std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
}

std::string titel(const Datensatz& d, const Mechanismus& m) {
    std::string t = "Mechanismus des Systems (" + d.syst.systemname + ")";
    // The number is fixed at 1 because only the front of formen is drawn.
    if (m.formen.size() > 1) t += ", Bewegungsmöglichkeit 1 von " + std::to_string(m.formen.size());
    return t;
}

} // namespace

double mechanismusBezug(const Datensatz& d) {
    return 0.1 * knotenausdehnung(d);
}

Szene zeichneMechanismusbild(const Datensatz& d, const Mechanismus& m, const Anzeige& a, double faktor) {
    const Abmessungen ab = berechneSystemabmessungen(d, a.grafikFormat());
    Szene sz = beginneZeichnung(ab, titel(d, m), "globale x-Achse [m]", "globale z-Achse [m]");
    zeichneSystem(sz, d, ab, true, true);
    // This branch returns before formen.front() is reached, which needs at least one mode.
    if (!m.vorhanden()) {
        sz.hinweis = "Das System ist unverschieblich gelagert: Es hat keinen Mechanismus.";
        if (!m.freieDrehungen.empty())
            sz.hinweis += " Frei und unbelastet, daher wie ein Gelenk gehalten: " +
                          std::string(m.freieDrehungen.size() == 1 ? "die Verdrehung φ an Knoten "
                                                                   : "die Verdrehungen φ an den Knoten ");
        // Joins the node numbers as a German list: 2, 5 and 7 become "2, 5 und 7".
        for (std::size_t i = 0; i < m.freieDrehungen.size(); ++i)
            sz.hinweis += (i == 0                             ? ""
                           : i + 1 == m.freieDrehungen.size() ? " und "
                                                              : ", ") +
                          std::to_string(m.freieDrehungen[i]);
        if (!m.freieDrehungen.empty()) sz.hinweis += ".";
        return sz;
    }

    const Mechanismusform& f = m.formen.front();
    // Limited by the node table and by the complete triples in the vector, so that u, w and phi
    // stay within both for any number up to nk.
    const int nk = std::min<int>(anzKnotenIn(d), static_cast<int>(f.v.size() / 3));
    const double bezug = mechanismusBezug(d);
    // Carries the sign of the swing: a negative faktor moves the structure to the other side.
    const double s = faktor * bezug;
    // Node numbers start at 1 and vector places at 0: node 4 has its values at 9, 10 and 11.
    const auto u = [&](int kn) { return f.v(3 * (kn - 1)); };
    const auto w = [&](int kn) { return f.v(3 * (kn - 1) + 1); };
    const auto phi = [&](int kn) { return f.v(3 * (kn - 1) + 2); };
    const auto gueltig = [&](int kn) { return kn >= 1 && kn <= nk; };

    // the structure moved: every bar moves as a rigid body in a mode, so its
    // displaced chord is the bar
    std::vector<char> anStab(static_cast<std::size_t>(nk) + 1, 0);
    const int ns = std::min<int>(d.syst.anzStaebe, static_cast<int>(d.s.size()) - 1);
    for (int i = 1; i <= ns; ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        // A bar with an end outside the range is not drawn, and its nodes are not marked as
        // belonging to a bar by it.
        if (!gueltig(st.ak) || !gueltig(st.ek)) continue;
        anStab[static_cast<std::size_t>(st.ak)] = anStab[static_cast<std::size_t>(st.ek)] = 1;
        const Knoten &ka = d.k[static_cast<std::size_t>(st.ak)], &ke = d.k[static_cast<std::size_t>(st.ek)];
        sz.linie(strecke(ka.x + s * u(st.ak), ka.z + s * w(st.ak), ke.x + s * u(st.ek), ke.z + s * w(st.ek),
                         "red", 2.5, Linienstil::durchgezogen, 0.9));
    }
    // arrows at the free DOFs, at the full size of the mode whatever the swing:
    // where a node moves, and where it only turns
    const double r = symbolgroesse(ab);
    for (int kn = 1; kn <= nk; ++kn) {
        const Knoten& k = d.k[static_cast<std::size_t>(kn)];
        // The comparison with 0 is exact: any translation, however small, gives a straight arrow
        // and rules out the turning arrow.
        if (u(kn) != 0.0 || w(kn) != 0.0) {
            const Pfeil p = berechnePfeil(k.x, k.x + bezug * u(kn), k.z, k.z + bezug * w(kn), ab);
            sz.linie(Linie{p.x, p.z, "red", 1.5, Linienstil::durchgezogen, 0.8});
            // A node without a drawn bar has no red line to show its moved position, so it gets a
            // mark of its own.
            if (!anStab[static_cast<std::size_t>(kn)])
                sz.marker({k.x + s * u(kn), k.z + s * w(kn), Markerart::plus, "red", 2.0, 1.0});
        } else if (phi(kn) != 0.0) {
            // counterclockwise on the screen for a positive φ (dw/dx = −φ lifts the far end)
            const Pfeil p = berechneDrehpfeil(k.x, k.z, phi(kn) > 0.0 ? r : -r, 0.0, phi(kn) > 0.0 ? 1 : -1);
            sz.linie(Linie{p.x, p.z, "red", 1.5, Linienstil::durchgezogen, 0.8});
        }
    }
    // the hinges the mode turns about, where they are in the swing
    for (int kn : f.gelenkknoten) {
        if (!gueltig(kn)) continue;
        const Knoten& k = d.k[static_cast<std::size_t>(kn)];
        sz.marker({k.x + s * u(kn), k.z + s * w(kn), Markerart::kreis, "red", 2.5, 1.0});
    }
    return sz;
}

Mechanismus mechanismusFuer(const Datensatz& d, const Ergebnis* e) {
    // A result counts once its first-order analysis is solved or it holds a mechanism; otherwise
    // the data set is examined anew on each call.
    if (e && (e->ersteOrdnungGeloest || e->mechanismus.vorhanden())) {
        Mechanismus m = e->mechanismus;
        // The free rotations are kept with the system of the result, so they are put into the
        // copy; the result itself stays unchanged.
        m.freieDrehungen = e->syst.freieDrehungen;
        return m;
    }
    return untersucheMechanismus(d);
}

Zeichnung zeichneMechanismus(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    Zeichnung z;
    const Mechanismus m = mechanismusFuer(d, e);
    if (!m.fehler.empty()) {
        // With an error the drawing carries only the warning, and no scene is set.
        z.warnung = Zeichenwarnung{"Der Mechanismus des Systems kann nicht bestimmt werden.", m.fehler};
        return z;
    }
    z.szene = zeichneMechanismusbild(d, m, a, 1.0);
    return z;
}

} // namespace fravo
