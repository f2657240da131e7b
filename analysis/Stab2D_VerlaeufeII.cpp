// State-variable distributions of one action combination along a bar, first
// order (pass 0) and second order (last pass).
//
// The transfer with an axial force amplifies rounding in the direction of the
// march, so the state is carried forward from the start and backward from the
// end, and the two are blended linearly: point i holds (1 − i/12)·forward +
// (i/12)·backward, each pass weighted most where it started.

#include <Eigen/QR>
#include <cmath>

#include "analysis/Stab2D.h"
#include "input/Meldungen.h"

namespace fravo {

void schreibeSehne(Stab2D& st, const Eigen::MatrixXd& za, const Eigen::MatrixXd& ze, double h, int spalte0,
                   int anzSpalten);

namespace {

// Least-squares solution of the hinge conditions: rows are the conditions at the
// positions that are not released at the far end, columns the released
// positions at the near end. false when the released positions are not fixed
// by the conditions.
bool loeseGelenkbedingungen(const Matrix6& u, const std::vector<int>& gelenke,
                            const std::vector<int>& bedingungen, const Vektor6& r, Eigen::VectorXd& x) {
    const int n = static_cast<int>(gelenke.size());
    const int nb = static_cast<int>(bedingungen.size());
    if (nb < n) return false;
    Eigen::MatrixXd a(nb, n);
    Eigen::VectorXd sr(nb);
    for (int k = 0; k < nb; ++k) {
        const int zeile = bedingungen[static_cast<std::size_t>(k)];
        for (int j = 0; j < n; ++j)
            a(k, j) = u(zeile, gelenke[static_cast<std::size_t>(j)]);
        sr(k) = r(zeile);
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
    if (qr.rank() < n) return false;
    x = qr.solve(sr);
    return x.allFinite();
}

} // namespace

void Stab2D::berechneVerlaeufeZustandsgroessenII(int iEK, int theo, Meldungen& m) {
    const int nLV = anzLastvekt, nEK = anzEinwKomb;
    const double l = laenge();
    const int spalte = theo == 1 ? nLV + iEK : nLV + nEK + iEK;
    const Vektor6& v = theo == 1 ? vvI : vvII;
    const Vektor6& s = theo == 1 ? sevI : sevII;
    double h = theo == 1 ? 0.0 : (sevII(3) - sevII(0)) / 2.0;

    for (int i = 0; i <= nzg; ++i)
        for (int q = 0; q < 14; ++q)
            zg(i, spalte, q) = 0.0;

    // The first-order column belongs to the loads of pass 0 (the imperfection
    // loads with their nominal forces), the second-order one to those of the
    // last pass; both are what the end forces of their pass were formed with.
    const Vektor6 lastLetzter = lastII;
    const Eigen::Vector2d tempLetzter = tempII;
    const double impeLetzter = impeII;
    if (theo == 1) {
        lastII = lastI;
        tempII = tempI;
        impeII = impeI;
    }
    struct Zurueck {
        Stab2D& st;
        Vektor6 last;
        Eigen::Vector2d temp;
        double impe;
        ~Zurueck() {
            st.lastII = last;
            st.tempII = temp;
            st.impeII = impe;
        }
    } zurueck{*this, lastLetzter, tempLetzter, impeLetzter};

    Vektor6 za, ze;
    za << v.head<3>(), -s.head<3>();
    ze << v.tail<3>(), s.tail<3>();

    // A bar without bending stiffness is a string: it carries no M, turns with
    // its chord and its shear force is the transverse share of its axial force.
    // Its axial part marches without H; the bending part is written afterwards.
    const bool seil = ohneBiegesteifigkeit(h);
    const double hSeil = h;
    if (seil) {
        h = 0.0;
        const double sehne = (v(1) - v(4)) / l;
        za(2) = sehne;
        ze(2) = sehne;
        za.tail<2>().setZero();
        ze.tail<2>().setZero();
    }

    std::vector<int> gelenkeA, gelenkeE, festA, festE;
    for (int i = 0; i < 3; ++i) {
        if (seil) break; // the chord fixes w and φ at both ends
        if (stabendgelenke[static_cast<std::size_t>(i)] == '1')
            gelenkeA.push_back(i);
        else
            festA.push_back(i);
        if (stabendgelenke[static_cast<std::size_t>(3 + i)] == '1')
            gelenkeE.push_back(i);
        else
            festE.push_back(i);
    }

    // Start hinges: the released start displacements follow from the end
    // displacements where the end is not released.
    Vektor6 zaKorr = za;
    if (!gelenkeA.empty()) {
        uebertragungsmatrizenII(1, h, m);
        for (int i : gelenkeA)
            zaKorr(i) = 0.0;
        const Vektor6 r = ze - umII * zaKorr - um0II * pmaII - um1II * ((pmeII - pmaII) / l);
        Eigen::VectorXd x;
        if (!loeseGelenkbedingungen(umII, gelenkeA, festE, r, x)) {
            meldeInfos(m, "Das 1. Gleichungssystem A * x = p ist singulär (--> Übertragungsverfahren). ",
                       "Die Berechnung der Verläufe der Zustandsgrößen wird abgebrochen.");
            return;
        }
        for (std::size_t j = 0; j < gelenkeA.size(); ++j)
            zaKorr(gelenkeA[j]) += x(static_cast<Eigen::Index>(j));
    }

    // End hinges, by the backward transfer: the released end displacements
    // follow from the start displacements where the start is not released.
    Vektor6 zeKorr = ze;
    if (!gelenkeE.empty()) {
        uebertragungsmatrizenII(1, h, m);
        for (int i : gelenkeE)
            zeKorr(i) = 0.0;
        const Vektor6 r = za - umiII * zeKorr + umi0II * pmaII + umi1II * ((pmeII - pmaII) / l);
        Eigen::VectorXd x;
        if (!loeseGelenkbedingungen(umiII, gelenkeE, festA, r, x)) {
            meldeInfos(m, "Das 2. Gleichungssystem A * x = p ist singulär (--> Übertragungsverfahren). ",
                       "Die Berechnung der Verläufe der Zustandsgrößen wird abgebrochen.");
            return;
        }
        for (std::size_t j = 0; j < gelenkeE.size(); ++j)
            zeKorr(gelenkeE[j]) += x(static_cast<Eigen::Index>(j));
    }

    uebertragungsmatrizenII(nzg, h, m);
    const double delta = l / nzg;
    auto last = [&](int i) {
        Vektor6 p;
        for (int r = 0; r < 6; ++r)
            p(r) = pmII(r, 0, i);
        return p;
    };
    auto addiere = [&](int i, const Vektor6& z, double gewicht) {
        for (int q = 0; q < 6; ++q)
            zg(i, spalte, q + 1) += gewicht * z(q);
    };

    // forward from the start
    Vektor6 z = zaKorr;
    addiere(0, z, 1.0);
    for (int i = 0; i < nzg; ++i) {
        const Vektor6 p0 = last(i);
        const Vektor6 p1 = (last(i + 1) - p0) / delta;
        z = umII * z + um0II * p0 + um1II * p1;
        zg(i + 1, spalte, 0) = (i + 1) * delta;
        addiere(i + 1, z, 1.0 - static_cast<double>(i + 1) / nzg);
    }
    // backward from the end
    z = zeKorr;
    addiere(nzg, z, 1.0);
    for (int i = nzg; i >= 1; --i) {
        const Vektor6 p0 = last(i - 1);
        const Vektor6 p1 = (last(i) - p0) / delta;
        z = umiII * z - umi0II * p0 - umi1II * p1;
        addiere(i - 1, z, static_cast<double>(i - 1) / nzg);
    }

    if (seil) schreibeSehne(*this, za, ze, hSeil, spalte, 1);

    for (int i = 0; i <= nzg; ++i) {
        const double phi = zg(i, spalte, 3);
        const double n = zg(i, spalte, 4), vz = zg(i, spalte, 5);
        zg(i, spalte, 7) = n * std::cos(phi) - vz * std::sin(phi);
        zg(i, spalte, 8) = n * std::sin(phi) + vz * std::cos(phi);
        zg(i, spalte, 9) = -zg(i, spalte, 1) * bettX;
        zg(i, spalte, 10) = -zg(i, spalte, 2) * bettZ;
        zg(i, spalte, 11) = -zg(i, spalte, 3) * bettPhi;
    }
}

} // namespace fravo
