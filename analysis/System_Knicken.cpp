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
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/Sparsemuster.h"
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

// det K(λ) of K(λ) = k1 + λ·g for many λ. Every K(λ) has the union of both
// patterns; its lower triangle, permuted by the fill-reducing ordering into the
// upper triangle the symmetric factorisation works on, is built once per
// pattern, with the place of every entry in the union. A λ then only writes
// k1 + λ·g into those places (the same sums and the same permuted matrix as
// forming k1 + λ·g and handing it to the factorisation, without forming it).
class Determinantenrechner {
  public:
    // k1 and g for the following calls (both n × n); they must outlive them
    void setze(const Eigen::SparseMatrix<double>& k1, const Eigen::SparseMatrix<double>& g) {
        k1_ = &k1;
        g_ = &g;
        vereinige(k1, g);
        if (muster_.gleichOderMerke(stellen_)) return;
        // the ordering SimplicialLDLT chooses for this pattern, and the permuted
        // upper triangle it would factorise, with places instead of values
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> amd;
        amd.analyzePattern(stellen_);
        geordnet_.resize(stellen_.rows(), stellen_.cols());
        geordnet_.selfadjointView<Eigen::Upper>() =
            stellen_.selfadjointView<Eigen::Lower>().twistedBy(amd.permutationP());
        herkunft_.resize(static_cast<std::size_t>(geordnet_.nonZeros()));
        for (std::size_t q = 0; q < herkunft_.size(); ++q)
            herkunft_[q] = static_cast<int>(geordnet_.valuePtr()[q]);
        ldlt_.analyzePattern(geordnet_);
        luAnalysiert_ = false;
    }

    Determinante operator()(double lambda) {
        double* w = geordnet_.valuePtr();
        for (std::size_t q = 0; q < herkunft_.size(); ++q) {
            const auto e = static_cast<std::size_t>(herkunft_[q]);
            w[q] = w1_[e] + lambda * wg_[e];
        }
        Determinante d;
        // The system matrix is symmetric: LDLᵀ gives the determinant as the
        // product of D and the inertia as the count of its negative entries.
        ldlt_.factorize(geordnet_);
        if (ldlt_.info() == Eigen::Success) {
            const Eigen::VectorXd diag = ldlt_.vectorD();
            int neg = 0;
            double summe = 0.0;
            bool null = false;
            for (Eigen::Index i = 0; i < diag.size(); ++i) {
                const double v = diag(i);
                if (v == 0.0 || !std::isfinite(v)) null = true;
                if (v < 0.0) ++neg;
                summe += std::log(std::abs(v));
            }
            if (!null) {
                d.vorzeichen = neg % 2 ? -1 : 1;
                d.logBetrag = summe;
                d.negativ = neg;
                return d;
            }
        }
        // LDLᵀ without pivoting met a zero pivot: the LU with pivoting decides
        const Eigen::SparseMatrix<double> k = *k1_ + lambda * *g_;
        if (!luAnalysiert_) {
            lu_.analyzePattern(k);
            luAnalysiert_ = true;
        }
        lu_.factorize(k);
        if (lu_.info() != Eigen::Success) return d; // singular: determinant 0
        d.vorzeichen = static_cast<int>(lu_.signDeterminant());
        d.logBetrag = lu_.logAbsDeterminant();
        if (!std::isfinite(d.logBetrag)) d = Determinante{};
        return d;
    }

  private:
    // the union pattern of a and b with its places as values (0, 1, 2, … in
    // column order), and the values of a and b at every place (0 where one of
    // them has no entry)
    void vereinige(const Eigen::SparseMatrix<double>& a, const Eigen::SparseMatrix<double>& b) {
        using It = Eigen::SparseMatrix<double>::InnerIterator;
        const Eigen::Index n = a.cols();
        std::vector<int> aussen(static_cast<std::size_t>(n) + 1), innen;
        innen.reserve(static_cast<std::size_t>(a.nonZeros() + b.nonZeros()));
        w1_.clear();
        wg_.clear();
        for (Eigen::Index j = 0; j < n; ++j) {
            aussen[static_cast<std::size_t>(j)] = static_cast<int>(innen.size());
            It ia(a, j), ib(b, j);
            while (ia || ib) {
                const bool nimmA = ia && (!ib || ia.index() <= ib.index());
                const bool nimmB = ib && (!ia || ib.index() <= ia.index());
                innen.push_back(static_cast<int>(nimmA ? ia.index() : ib.index()));
                w1_.push_back(nimmA ? ia.value() : 0.0);
                wg_.push_back(nimmB ? ib.value() : 0.0);
                if (nimmA) ++ia;
                if (nimmB) ++ib;
            }
        }
        aussen[static_cast<std::size_t>(n)] = static_cast<int>(innen.size());
        stellen_.resize(a.rows(), n);
        stellen_.resizeNonZeros(static_cast<Eigen::Index>(innen.size()));
        std::copy(aussen.begin(), aussen.end(), stellen_.outerIndexPtr());
        std::copy(innen.begin(), innen.end(), stellen_.innerIndexPtr());
        for (std::size_t q = 0; q < innen.size(); ++q)
            stellen_.valuePtr()[q] = static_cast<double>(q);
    }

    const Eigen::SparseMatrix<double>* k1_ = nullptr;
    const Eigen::SparseMatrix<double>* g_ = nullptr;
    Eigen::SparseMatrix<double> stellen_;
    std::vector<double> w1_, wg_;
    Sparsemuster muster_;
    Eigen::SparseMatrix<double> geordnet_;
    std::vector<int> herkunft_;
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Upper, Eigen::NaturalOrdering<int>> ldlt_;
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu_;
    bool luAnalysiert_ = false;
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
    const Eigen::SparseMatrix<double> k1 = alsKompaktDuenn(ksmtI);
    knickergebnisse.resize(static_cast<std::size_t>(anzEinwKomb));
    Determinantenrechner det;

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
        det.setze(k1, g);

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
