// SPDX-License-Identifier: GPL-3.0-or-later
// Buckling load factor of every action combination: K(λ) = ksmtI + λ·G with
// G = aksmtII − ksmtI, the change of the system matrix by the axial forces.
// K(1) is the second-order matrix of the combination; the factor is the
// smallest λ ≥ 1 at which K(λ) becomes singular. The scan steps λ = 1, 2, … 99
// and stops where K(λ) loses definiteness; the root in the last step is then
// refined by false position. The table and λ* go to the combination's
// Knickergebnis.

#include <Eigen/SparseCholesky>
#include <Eigen/SparseLU>
#include <cfloat>
#include <cmath>
#include <limits>

#include "analysis/System.h"
#include "base/Zahlformat.h"

namespace fravo {

namespace {

// A determinant as sign and natural logarithm of its magnitude, with the number
// of negative pivots of a symmetric factorisation (the number of negative
// eigenvalues, by Sylvester's law of inertia), or −1 when that is unknown.
struct Determinante {
    int vorzeichen = 0;
    double logBetrag = -std::numeric_limits<double>::infinity();
    int negativ = -1;
};

class Determinantenrechner {
  public:
    Determinantenrechner(const Eigen::SparseMatrix<double>& k1, const Eigen::SparseMatrix<double>& g)
        : k1_(k1), g_(g) {
        // ksmtI + λ·G has the union of both patterns for every λ: analysed once
        const Eigen::SparseMatrix<double> k = k1_ + g_;
        ldlt_.analyzePattern(k);
        lu_.analyzePattern(k);
    }

    Determinante operator()(double lambda) {
        const Eigen::SparseMatrix<double> k = k1_ + lambda * g_;
        Determinante d;
        // The system matrix is symmetric: LDLᵀ gives the determinant as the
        // product of D and the inertia as the count of its negative entries.
        ldlt_.factorize(k);
        if (ldlt_.info() == Eigen::Success) {
            const Eigen::VectorXd diag = ldlt_.vectorD();
            int neg = 0;
            double summe = 0.0;
            bool null = false;
            for (Eigen::Index i = 0; i < diag.size(); ++i) {
                const double w = diag(i);
                if (w == 0.0 || !std::isfinite(w)) null = true;
                if (w < 0.0) ++neg;
                summe += std::log(std::abs(w));
            }
            if (!null) {
                d.vorzeichen = neg % 2 ? -1 : 1;
                d.logBetrag = summe;
                d.negativ = neg;
                return d;
            }
        }
        // LDLᵀ without pivoting met a zero pivot: the LU with pivoting decides
        lu_.factorize(k);
        if (lu_.info() != Eigen::Success) return d; // singular: determinant 0
        d.vorzeichen = static_cast<int>(lu_.signDeterminant());
        d.logBetrag = lu_.logAbsDeterminant();
        if (!std::isfinite(d.logBetrag)) d = Determinante{};
        return d;
    }

  private:
    const Eigen::SparseMatrix<double>& k1_;
    const Eigen::SparseMatrix<double>& g_;
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt_;
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu_;
};

// sign · exp(log) as a finite double: beyond the range it saturates.
double alsZahl(int vorzeichen, double logBetrag) {
    if (vorzeichen == 0) return 0.0;
    const double w = std::exp(logBetrag);
    return vorzeichen * (std::isfinite(w) ? w : DBL_MAX);
}

} // namespace

void System::berechneKnicken() {
    const int n = anzFreiheitsgrade();
    const double ln10 = std::log(10.0);
    const Eigen::SparseMatrix<double> k1 = ksmtI.sparseView();
    knickergebnisse.resize(static_cast<std::size_t>(anzEinwKomb));

    for (int k = 0; k < anzEinwKomb; ++k) {
        Knickergebnis& r = knickergebnisse[static_cast<std::size_t>(k)];
        r.dm.clear();
        r.stern = Determinantenwert{};
        r.verfeinerungen = 0;
        r.dmExponent = 0;
        // a diverged combination has no second-order matrix
        if (r.divergiert()) continue;
        Eigen::SparseMatrix<double> g = aksmtII[static_cast<std::size_t>(k)];
        if (g.rows() != n) g.resize(n, n);
        g -= k1;
        Determinantenrechner det(k1, g);

        const Determinante d1 = det(1.0);
        if (d1.vorzeichen == 0) {
            // K(1) itself is singular: the combination sits on its buckling load
            r.dm.push_back({1.0, 0.0, 0.0});
            r.stern.lambda = 1.0;
            continue;
        }
        // one power of ten for all determinants of this combination
        const double log10D1 = d1.logBetrag / ln10;
        const int e = std::abs(log10D1) > 250.0 ? static_cast<int>(std::floor(log10D1)) : 0;
        r.dmExponent = e;
        const double logSkala = e * ln10;
        auto wert = [&](const Determinante& d, double lambda) {
            return Determinantenwert{lambda, alsZahl(d.vorzeichen, d.logBetrag - logSkala),
                                     alsZahl(d.vorzeichen * d1.vorzeichen, d.logBetrag - d1.logBetrag)};
        };
        r.dm.push_back(wert(d1, 1.0));
        // |det| < 1e-07·|D1| ends the refinement
        const double logToleranz = std::log(1e-07) + d1.logBetrag;

        if (d1.negativ > 0) {
            // K(1) is indefinite: the combination lies beyond its first buckling
            // load. K(0) = ksmtI is positive definite, so the first loss of
            // definiteness lies in (0, 1): bisection on the number of negative
            // pivots finds it.
            double lu = 0.0, lo = 1.0, lx = 1.0;
            Determinante dx = d1;
            int j = 0;
            for (j = 0; j < 100; ++j) {
                lx = 0.5 * (lu + lo);
                dx = det(lx);
                if (dx.vorzeichen == 0) break;
                if (dx.negativ == 0)
                    lu = lx;
                else
                    lo = lx;
                if (lo - lu <= 1e-12 * lo) break;
            }
            if (j == 100) j = 99;
            r.stern = wert(dx, lx);
            r.verfeinerungen = j;
            r.oberhalbKnicklast = true;
            continue;
        }

        Determinante vorher = d1, jetzt;
        int lambda = 1;
        bool wechsel = false;
        for (lambda = 2; lambda <= 99; ++lambda) {
            jetzt = det(lambda);
            r.dm.push_back(wert(jetzt, lambda));
            // K(λ) loses definiteness where an eigenvalue passes zero. Two parts
            // that buckle at the same load (two equal columns) pass zero together:
            // the determinant touches zero without a change of sign, but the
            // number of negative pivots still grows.
            const bool traegheit =
                vorher.negativ >= 0 && jetzt.negativ >= 0 && jetzt.negativ != vorher.negativ;
            if (jetzt.vorzeichen != vorher.vorzeichen || traegheit) {
                wechsel = true;
                break;
            }
            vorher = jetzt;
        }
        if (!wechsel) continue; // no buckling factor up to λ = 99: λ* stays 0

        double l1 = lambda - 1.0, l2 = lambda;
        Determinante a = vorher, b = jetzt;
        Determinante dx;
        double lx = l2;
        int j = 0;
        const bool einfacheWurzel = vorher.negativ < 0 || jetzt.negativ < 0 ||
                                    std::abs(jetzt.negativ - vorher.negativ) == 1 || jetzt.vorzeichen == 0;
        if (einfacheWurzel) {
            // false position on the determinant, in the common scale of both ends
            for (j = 0; j < 100; ++j) {
                const double ref = std::max(a.logBetrag, b.logBetrag);
                const double v1 = alsZahl(a.vorzeichen, a.logBetrag - ref);
                const double v2 = alsZahl(b.vorzeichen, b.logBetrag - ref);
                if (v2 == v1) break; // no slope left: keep the last point
                lx = l1 - v1 * (l2 - l1) / (v2 - v1);
                dx = det(lx);
                if (dx.vorzeichen == 0 || dx.logBetrag < logToleranz) break;
                if (dx.vorzeichen == a.vorzeichen) {
                    a = dx;
                    l1 = lx;
                } else {
                    b = dx;
                    l2 = lx;
                }
            }
            if (j == 100) j = 99;
        } else {
            // several eigenvalues pass zero in this step: bisection on the number
            // of negative pivots finds the first of them
            const int negA = vorher.negativ;
            for (j = 0; j < 100; ++j) {
                lx = 0.5 * (l1 + l2);
                dx = det(lx);
                // near a double root |det| grows only with (λ − λ*)²: the
                // determinant tolerance would stop far from it, the interval decides
                if (dx.vorzeichen == 0) break;
                if (dx.negativ > negA || dx.negativ < 0)
                    l2 = lx;
                else
                    l1 = lx;
                if (l2 - l1 <= 1e-12 * l2) break;
            }
            if (j == 100) j = 99;
        }
        r.stern = wert(dx, lx);
        r.verfeinerungen = j;
    }
}

namespace {

// λ with two decimals and at least three significant digits (0.0123).
std::string lastfaktorText(double lambda) {
    int stellen = 2;
    if (lambda > 0.0 && lambda < 1.0)
        stellen = std::max(2, 2 - static_cast<int>(std::floor(std::log10(lambda))));
    return formatiere(lambda, "%." + std::to_string(std::min(stellen, 12)) + "f");
}

} // namespace

std::string Knickergebnis::knickhinweis() const {
    if (divergiert()) return {};
    const double exakt = lambdaExakt;
    const bool linear = knickfaktorGefunden();
    // λ* scales the change of the system matrix at λ = 1 linearly and sees each
    // bar as one element: where a bar buckles between its held ends, or the
    // stiffness falls steeply beyond λ = 1, it lies above the true factor, up to
    // many times, or finds none at all.
    if (exakt > 0.0 && linear && exakt < 0.95 * knickfaktor())
        return "Hinweis: Die lineare Schätzung λ* liegt hier über dem exakten Knicklastfaktor λ = " +
               lastfaktorText(exakt) + "; maßgebend ist der exakte Wert.";
    if (exakt > 0.0 && !linear)
        return "Hinweis: Die lineare Schätzung λ* ist hier zu hoch (kein Wert unter 99 gefunden); der exakte "
               "Knicklastfaktor ist λ = " +
               lastfaktorText(exakt) + ", maßgebend ist der exakte Wert.";
    if (!(exakt > 0.0) && !linear) return "Kein Knicklastfaktor unter 99 gefunden; die Suche endet bei 99.";
    return {};
}

} // namespace fravo
