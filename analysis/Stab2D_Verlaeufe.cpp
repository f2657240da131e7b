// SPDX-License-Identifier: GPL-3.0-or-later
// State-variable distributions along a bar at the nzg + 1 = 13 points x = i·L/12,
// for all first-order load columns: the bar's boundary-value problem between its
// end displacements (connected DOFs) and end forces (released DOFs), the same
// solution as for the action combinations (Feldkette).

#include <optional>

#include "analysis/Einzellastkette.h"
#include "analysis/Feldkette.h"
#include "analysis/Stab2D.h"
#include "analysis/Stabergebnis.h"
#include "input/Meldungen.h"

namespace fravo {

// Writes the bending part of a string (bar without bending stiffness) into zg:
// columns spalte0 … spalte0 + anzSpalten − 1 from the end states za, ze (one
// column each, chord rotation in row 2) and the axial force h.
void schreibeSehne(const Stab2D& st, Stabergebnis& r, const Eigen::MatrixXd& za, const Eigen::MatrixXd& ze,
                   double h, int spalte0, int anzSpalten);

void Stab2D::berechneVerlaeufeZustandsgroessen(Stabergebnis& r, Meldungen& m) {
    const int nLV = anzLastvekt;
    const double l = laenge();
    const double delta = l / nzg;
    // A bar without bending stiffness carries no V and M; it rotates with its chord.
    const bool seil = ohneBiegesteifigkeit();

    // the chain of this bar, the same for all columns: without axial force, with
    // the bar's releases (a string: w and φ along its chord)
    std::string gelenke = stabendgelenke;
    if (seil)
        for (int i : {1, 2, 4, 5})
            gelenke[static_cast<std::size_t>(i)] = '0';
    const auto zerlegung = Feldkette::zerlege(*this, 0.0, gelenke);

    for (int c = 0; c < nLV; ++c) {
        Vektor6 pa, pe;
        transferlasten(last.col(c), temp(0, c), temp(1, c), impe(0, c), pa, pe);
        // (for an influence line vv is already the bar's own end, the node less
        // the imposed jump)
        Endbedingungen rb{gelenke, r.vv.col(c), r.sev.col(c)};
        if (seil) {
            const double sehne = (r.vv(1, c) - r.vv(4, c)) / l;
            rb.v(2) = sehne;
            rb.v(5) = sehne;
        }
        // with point loads inside the bar: the bar cut at the load points
        std::optional<Feldkette> kette;
        std::optional<Einzellastkette> punkte;
        if (hatEinzellasten(c))
            punkte.emplace(feldparameter(), l, 0.0, pa, pe, einzel[static_cast<std::size_t>(c)], rb);
        else
            kette.emplace(zerlegung, pa, pe, rb);
        if (punkte ? !punkte->ok() : !kette->ok())
            meldeEingabefehler(m, "Das Gleichungssystem A * x = p ist singulär (--> Übertragungsverfahren). ",
                               "Die Berechnung der Verläufe der Zustandsgrößen wird abgebrochen und beendet.",
                               true);
        for (int i = 0; i <= nzg; ++i) {
            const double x = i * delta;
            // (at a load point the state just before it)
            const Vektor6 z = punkte ? punkte->zustand(x, i == 0 ? 1 : -1) : kette->zustand(x);
            r.zg(i, c, 0) = x;
            for (int q = 0; q < 6; ++q)
                r.zg(i, c, q + 1) = z(q);
            r.zg(i, c, 7) = z(3);
            r.zg(i, c, 8) = z(4);
            r.zg(i, c, 9) = -z(0) * bettX;
            r.zg(i, c, 10) = -z(1) * bettZ;
            r.zg(i, c, 11) = -z(2) * bettPhi;
        }
        if (seil) {
            Eigen::MatrixXd za(6, 1), ze(6, 1);
            za.col(0) << r.vv(0, c), r.vv(1, c), rb.v(2), 0.0, 0.0, 0.0;
            ze.col(0) << r.vv(3, c), r.vv(4, c), rb.v(2), 0.0, 0.0, 0.0;
            schreibeSehne(*this, r, za, ze, 0.0, c, 1);
        }
    }
}

void schreibeSehne(const Stab2D& st, Stabergebnis& r, const Eigen::MatrixXd& za, const Eigen::MatrixXd& ze,
                   double h, int spalte0, int anzSpalten) {
    // w along the chord, φ the chord rotation, no moment, and across the
    // undeformed axis the share V = −h·φ of the string force (w' = −φ)
    for (int c = 0; c < anzSpalten; ++c)
        for (int i = 0; i <= st.nzg; ++i) {
            const double t = static_cast<double>(i) / st.nzg;
            const int sp = spalte0 + c;
            const double phi = za(2, c);
            r.zg(i, sp, 2) = (1.0 - t) * za(1, c) + t * ze(1, c);
            r.zg(i, sp, 3) = phi;
            r.zg(i, sp, 5) = h == 0.0 ? 0.0 : -h * phi;
            r.zg(i, sp, 6) = 0.0;
            r.zg(i, sp, 8) = r.zg(i, sp, 5);
            r.zg(i, sp, 10) = -r.zg(i, sp, 2) * st.bettZ;
            r.zg(i, sp, 11) = -phi * st.bettPhi;
        }
}

} // namespace fravo
