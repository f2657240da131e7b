// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern of a compressed sparse matrix. A fill-reducing ordering and a
// symbolic factorisation depend on the pattern alone: a solver that meets the
// same pattern again (the passes and trial factors of one system) keeps them,
// and its factors are those of a fresh factorisation.

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace fravo {

class Sparsemuster {
  public:
    // true when a is compressed and has the remembered pattern
    bool gleich(const Eigen::SparseMatrix<double>& a) const {
        return a.isCompressed() && static_cast<Eigen::Index>(aussen_.size()) == a.outerSize() + 1 &&
               static_cast<Eigen::Index>(innen_.size()) == a.nonZeros() &&
               std::equal(aussen_.begin(), aussen_.end(), a.outerIndexPtr()) &&
               std::equal(innen_.begin(), innen_.end(), a.innerIndexPtr());
    }
    // true when a has the remembered pattern; otherwise remembers the pattern of
    // a (when it is compressed) and returns false
    bool gleichOderMerke(const Eigen::SparseMatrix<double>& a) {
        if (gleich(a)) return true;
        aussen_.clear();
        innen_.clear();
        if (a.isCompressed()) {
            aussen_.assign(a.outerIndexPtr(), a.outerIndexPtr() + a.outerSize() + 1);
            innen_.assign(a.innerIndexPtr(), a.innerIndexPtr() + a.nonZeros());
        }
        return false;
    }

  private:
    std::vector<int> aussen_, innen_;
};

// A sparse solver (Eigen's SparseLU, SimplicialLDLT, …) that analyses a pattern
// only when it differs from those it factorised last. It keeps a few patterns,
// each with its own solver: the passes of one combination alternate between
// two (the first pass without axial forces lacks a few entries that are
// exactly zero there).
template <class Loeser, int Plaetze = 2> class MusterbewussteZerlegung {
  public:
    Loeser& zerlege(const Eigen::SparseMatrix<double>& a) {
        for (Platz& p : plaetze_)
            if (p.benutzt && p.muster.gleich(a)) {
                p.benutzt = ++uhr_;
                p.loeser.factorize(a);
                return p.loeser;
            }
        // the one used longest ago takes the new pattern
        Platz* frei = &plaetze_[0];
        for (Platz& p : plaetze_)
            if (p.benutzt < frei->benutzt) frei = &p;
        frei->muster.gleichOderMerke(a);
        frei->benutzt = ++uhr_;
        frei->loeser.analyzePattern(a);
        frei->loeser.factorize(a);
        return frei->loeser;
    }

  private:
    struct Platz {
        Loeser loeser;
        Sparsemuster muster;
        unsigned long benutzt = 0; // 0: never used
    };
    std::array<Platz, Plaetze> plaetze_;
    unsigned long uhr_ = 0;
};

// Eigen's SimplicialLDLT (lower triangle, AMD ordering) for many matrices of
// one pattern. It permutes every matrix by its ordering into the upper triangle
// it factorises; here that permuted triangle is laid out once per pattern,
// with the place in the matrix of each of its entries, and a matrix of the
// pattern only has its values copied there: the same matrix factorised, the
// same factors, without forming the permutation anew.
class GeordneteLDLT {
  public:
    using Zerlegung =
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Upper, Eigen::NaturalOrdering<int>>;
    // the factorisation of the symmetric a (compressed; its lower triangle is read)
    const Zerlegung& zerlege(const Eigen::SparseMatrix<double>& a) {
        if (!a.isCompressed()) {
            Eigen::SparseMatrix<double> c = a;
            c.makeCompressed();
            return zerlege(c);
        }
        if (!muster_.gleichOderMerke(a)) richteEin(a);
        double* w = geordnet_.valuePtr();
        const double* q = a.valuePtr();
        for (std::size_t k = 0; k < herkunft_.size(); ++k)
            w[k] = q[herkunft_[k]];
        ldlt_.factorize(geordnet_);
        return ldlt_;
    }

  private:
    void richteEin(const Eigen::SparseMatrix<double>& a) {
        Eigen::SparseMatrix<double> stellen = a;
        for (Eigen::Index k = 0; k < stellen.nonZeros(); ++k)
            stellen.valuePtr()[k] = static_cast<double>(k);
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> amd;
        amd.analyzePattern(stellen);
        geordnet_.resize(a.rows(), a.cols());
        geordnet_.selfadjointView<Eigen::Upper>() =
            stellen.selfadjointView<Eigen::Lower>().twistedBy(amd.permutationP());
        herkunft_.resize(static_cast<std::size_t>(geordnet_.nonZeros()));
        for (std::size_t k = 0; k < herkunft_.size(); ++k)
            herkunft_[k] = static_cast<std::size_t>(geordnet_.valuePtr()[k]);
        ldlt_.analyzePattern(geordnet_);
    }

    Sparsemuster muster_;
    Eigen::SparseMatrix<double> geordnet_;
    std::vector<std::size_t> herkunft_;
    Zerlegung ldlt_;
};

// The entries of a dense matrix as a compressed sparse one, column by column in
// row order (the form Eigen's sparseView and setFromTriplets give): the entries
// that are not zero, and with mitMinusNull also those that are −0.0 (a listing
// that prints every entry tells them apart). Two plain passes over the matrix,
// no triplets and no sorting.
inline Eigen::SparseMatrix<double> alsKompaktDuenn(const Eigen::MatrixXd& a, bool mitMinusNull = false) {
    auto behalten = [mitMinusNull](double v) { return v != 0.0 || (mitMinusNull && std::signbit(v)); };
    const double* w = a.data();
    const Eigen::Index anzahl = a.size();
    Eigen::Index nnz = 0;
    for (Eigen::Index k = 0; k < anzahl; ++k)
        nnz += behalten(w[k]) ? 1 : 0;
    Eigen::SparseMatrix<double> s(a.rows(), a.cols());
    s.resizeNonZeros(nnz);
    int* aussen = s.outerIndexPtr();
    int* innen = s.innerIndexPtr();
    double* werte = s.valuePtr();
    int q = 0;
    for (Eigen::Index j = 0; j < a.cols(); ++j) {
        aussen[j] = q;
        const double* spalte = w + j * a.rows();
        for (Eigen::Index i = 0; i < a.rows(); ++i)
            if (behalten(spalte[i])) {
                innen[q] = static_cast<int>(i);
                werte[q] = spalte[i];
                ++q;
            }
    }
    aussen[a.cols()] = q;
    return s;
}

} // namespace fravo
