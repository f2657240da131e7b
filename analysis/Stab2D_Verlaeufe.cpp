// State-variable distributions along a bar at the nzg + 1 = 13 points x = i·L/12,
// by field transfer from the start state, for all first-order load columns.

#include <Eigen/QR>

#include "analysis/Stab2D.h"
#include "input/Meldungen.h"

namespace fravo {

// Writes the bending part of a string (bar without bending stiffness) into zg:
// columns spalte0 … spalte0 + anzSpalten − 1 from the end states za, ze (one
// column each, chord rotation in row 2) and the axial force h.
void schreibeSehne(Stab2D& st, const Eigen::MatrixXd& za, const Eigen::MatrixXd& ze, double h, int spalte0,
                   int anzSpalten);

void Stab2D::berechneVerlaeufeZustandsgroessen(Meldungen& m) {
    const int nLV = anzLastvekt;
    const double l = laenge();

    // End states: displacements from vv, internal forces from the end forces
    // (at the start the force on the bar is the negated internal force).
    Eigen::MatrixXd za(6, nLV), ze(6, nLV);
    za.topRows(3) = vv.topRows(3);
    za.bottomRows(3) = -sev.topRows(3);
    ze.topRows(3) = vv.bottomRows(3);
    ze.bottomRows(3) = sev.bottomRows(3);

    // A bar without bending stiffness carries no V and M; it rotates with its chord.
    const bool seil = ohneBiegesteifigkeit(0.0);
    if (seil) {
        for (int c = 0; c < nLV; ++c) {
            const double sehne = (vv(1, c) - vv(4, c)) / l;
            za(2, c) = sehne;
            za(4, c) = 0.0;
            za(5, c) = 0.0;
            ze(2, c) = sehne;
            ze(4, c) = 0.0;
            ze(5, c) = 0.0;
        }
    }

    // Start hinges: the released start displacements are not those of the node.
    // They follow from the end displacements at the positions where the end is
    // not released, by transfer over the whole bar. (Each such end condition
    // gets its own row; the rows are solved together in the least-squares sense,
    // which is exact for the consistent end values of the solution.)
    std::vector<int> gelenkeA, bedingungenE;
    for (int i = 0; i < 3; ++i) {
        if (stabendgelenke[static_cast<std::size_t>(i)] == '1') gelenkeA.push_back(i);
        if (stabendgelenke[static_cast<std::size_t>(3 + i)] != '1') bedingungenE.push_back(i);
    }
    // (A string needs no correction: its chord fixes w and φ, and its axial
    // part has no released start DOF that the transfer could not carry.)
    const int n = seil ? 0 : static_cast<int>(gelenkeA.size());
    if (n > 0) {
        uebertragungsmatrizen(1, m);
        const Eigen::MatrixXd p1 = (pme - pma) / l;
        Eigen::MatrixXd za0 = za;
        for (int i : gelenkeA)
            za0.row(i).setZero();
        const Eigen::MatrixXd r = ze - um * za0 - um0 * pma - um1 * p1;
        const int nb = static_cast<int>(bedingungenE.size());
        Eigen::MatrixXd a(nb, n), sr(nb, nLV);
        for (int k = 0; k < nb; ++k) {
            const int zeile = bedingungenE[static_cast<std::size_t>(k)];
            for (int j = 0; j < n; ++j)
                a(k, j) = um(zeile, gelenkeA[static_cast<std::size_t>(j)]);
            sr.row(k) = r.row(zeile);
        }
        const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
        if (nb < n || qr.rank() < n)
            meldeEingabefehler(m, "Das Gleichungssystem A * x = p ist singulär (--> Übertragungsverfahren). ",
                               "Die Berechnung der Verläufe der Zustandsgrößen wird abgebrochen und beendet.",
                               true);
        const Eigen::MatrixXd x = qr.solve(sr);
        za = za0;
        for (int j = 0; j < n; ++j)
            za.row(gelenkeA[static_cast<std::size_t>(j)]) += x.row(j);
    }

    // March over the twelve fields.
    uebertragungsmatrizen(nzg, m);
    const double delta = l / nzg;
    auto schreibePunkt = [&](int i, double x, const Eigen::MatrixXd& z) {
        for (int c = 0; c < nLV; ++c) {
            zg(i, c, 0) = x;
            for (int q = 0; q < 6; ++q)
                zg(i, c, q + 1) = z(q, c);
            zg(i, c, 7) = z(3, c);
            zg(i, c, 8) = z(4, c);
            zg(i, c, 9) = -z(0, c) * bettX;
            zg(i, c, 10) = -z(1, c) * bettZ;
            zg(i, c, 11) = -z(2, c) * bettPhi;
        }
    };
    // load vectors at point i, as stored in pm
    auto lastAnPunkt = [&](int i) {
        const double t = static_cast<double>(i) / nzg;
        return Eigen::MatrixXd((1.0 - t) * pma + t * pme);
    };
    Eigen::MatrixXd z = za;
    schreibePunkt(0, 0.0, z);
    Eigen::MatrixXd p0 = lastAnPunkt(0);
    for (int i = 0; i < nzg; ++i) {
        const Eigen::MatrixXd pNaechst = lastAnPunkt(i + 1);
        const Eigen::MatrixXd steigung = (pNaechst - p0) / delta;
        z = um * z + um0 * p0 + um1 * steigung;
        schreibePunkt(i + 1, (i + 1) * delta, z);
        p0 = pNaechst;
    }
    if (seil) schreibeSehne(*this, za, ze, 0.0, 0, nLV);
}

void schreibeSehne(Stab2D& st, const Eigen::MatrixXd& za, const Eigen::MatrixXd& ze, double h, int spalte0,
                   int anzSpalten) {
    // w along the chord, φ the chord rotation, no moment, and across the
    // undeformed axis the share V = −h·φ of the string force (w' = −φ)
    for (int c = 0; c < anzSpalten; ++c)
        for (int i = 0; i <= st.nzg; ++i) {
            const double t = static_cast<double>(i) / st.nzg;
            const int sp = spalte0 + c;
            const double phi = za(2, c);
            st.zg(i, sp, 2) = (1.0 - t) * za(1, c) + t * ze(1, c);
            st.zg(i, sp, 3) = phi;
            st.zg(i, sp, 5) = h == 0.0 ? 0.0 : -h * phi;
            st.zg(i, sp, 6) = 0.0;
            st.zg(i, sp, 8) = st.zg(i, sp, 5);
            st.zg(i, sp, 10) = -st.zg(i, sp, 2) * st.bettZ;
            st.zg(i, sp, 11) = -phi * st.bettPhi;
        }
}

} // namespace fravo
