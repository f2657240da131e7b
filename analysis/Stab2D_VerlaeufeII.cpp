// SPDX-License-Identifier: GPL-3.0-or-later
// State-variable distributions of one action combination along a bar, first
// order (pass 0) and second order (last pass): the bar's boundary-value problem
// between its end displacements (connected DOFs) and end forces (released DOFs),
// solved stably for every slenderness (Feldkette).

#include <cmath>
#include <optional>

#include "analysis/Einzellastkette.h"
#include "analysis/Feldkette.h"
#include "analysis/Stab2D.h"
#include "analysis/Stabergebnis.h"
#include "input/Meldungen.h"

namespace fravo {

void schreibeSehne(const Stab2D& st, Stabergebnis& r, const Eigen::MatrixXd& za, const Eigen::MatrixXd& ze,
                   double h, int spalte0, int anzSpalten);

void Stab2D::berechneVerlaeufeZustandsgroessenII(int iEK, int theo, const StabpassII& p, Stabergebnis& r,
                                                 Meldungen& m) const {
    const int nLV = anzLastvekt, nEK = anzEinwKomb;
    const double l = laenge();
    const int spalte = theo == 1 ? nLV + iEK : nLV + nEK + iEK;
    const Vektor6& v = p.vv;
    const Vektor6& s = p.sev;
    const double h = theo == 1 ? 0.0 : (p.sev(3) - p.sev(0)) / 2.0;

    for (int i = 0; i <= nzg; ++i)
        for (int q = 0; q < 14; ++q)
            r.zg(i, spalte, q) = 0.0;

    // The first-order column belongs to the loads of pass 0 (the imperfection
    // loads with their nominal forces), the second-order one to those of the
    // last pass; both are what the end forces of their pass were formed with.
    Vektor6 pa, pe;
    transferlasten(p.last, p.temp(0), p.temp(1), p.impe, pa, pe);

    Endbedingungen rb{stabendgelenke, v, s};
    // A bar without bending stiffness is a string: it carries no M, turns with
    // its chord and its shear force is the transverse share of its axial force.
    // Its axial part is solved without H; the bending part is written afterwards.
    const bool seil = ohneBiegesteifigkeit();
    if (seil) {
        const double sehne = (v(1) - v(4)) / l;
        for (int i : {1, 2, 4, 5})
            rb.gelenke[static_cast<std::size_t>(i)] = '0';
        rb.v(2) = sehne;
        rb.v(5) = sehne;
    }
    // with point loads inside the bar: the bar cut at the load points
    std::optional<Feldkette> kette;
    std::optional<Einzellastkette> punkte;
    if (!p.einzel.empty())
        punkte.emplace(feldparameter(), l, seil ? 0.0 : h, pa, pe, p.einzel, rb);
    else
        kette.emplace(*this, seil ? 0.0 : h, pa, pe, rb);
    if (punkte ? !punkte->ok() : !kette->ok()) {
        meldeInfos(m, "Das Gleichungssystem A * x = p ist singulär (--> Übertragungsverfahren). ",
                   "Die Berechnung der Verläufe der Zustandsgrößen wird abgebrochen.");
        return;
    }
    const double delta = l / nzg;
    for (int i = 0; i <= nzg; ++i) {
        // (at a load point the state just before it)
        const Vektor6 z = punkte ? punkte->zustand(i * delta, i == 0 ? 1 : -1) : kette->zustand(i * delta);
        r.zg(i, spalte, 0) = i * delta;
        for (int q = 0; q < 6; ++q)
            r.zg(i, spalte, q + 1) = z(q);
    }
    if (seil) {
        Eigen::MatrixXd za(6, 1), ze(6, 1);
        za.col(0) << v.head<2>(), rb.v(2), 0.0, 0.0, 0.0;
        ze.col(0) << v.tail<3>().head<2>(), rb.v(2), 0.0, 0.0, 0.0;
        schreibeSehne(*this, r, za, ze, h, spalte, 1);
    }

    for (int i = 0; i <= nzg; ++i) {
        const double phi = r.zg(i, spalte, 3);
        const double n = r.zg(i, spalte, 4), vz = r.zg(i, spalte, 5);
        r.zg(i, spalte, 7) = n * std::cos(phi) - vz * std::sin(phi);
        r.zg(i, spalte, 8) = n * std::sin(phi) + vz * std::cos(phi);
        r.zg(i, spalte, 9) = -r.zg(i, spalte, 1) * bettX;
        r.zg(i, spalte, 10) = -r.zg(i, spalte, 2) * bettZ;
        r.zg(i, spalte, 11) = -r.zg(i, spalte, 3) * bettPhi;
    }
}

} // namespace fravo
