// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern of a compressed sparse matrix. A fill-reducing ordering and a
// symbolic factorisation depend on the pattern alone: a solver that meets the
// same pattern again (the passes and trial factors of one system) keeps them,
// and its factors are those of a fresh factorisation.

#include <Eigen/Sparse>
#include <algorithm>
#include <vector>

namespace fravo {

class Sparsemuster {
  public:
    // true when a has the remembered pattern; otherwise remembers the pattern of
    // a (when it is compressed) and returns false
    bool gleichOderMerke(const Eigen::SparseMatrix<double>& a) {
        const bool gleich = a.isCompressed() &&
                            static_cast<Eigen::Index>(aussen_.size()) == a.outerSize() + 1 &&
                            static_cast<Eigen::Index>(innen_.size()) == a.nonZeros() &&
                            std::equal(aussen_.begin(), aussen_.end(), a.outerIndexPtr()) &&
                            std::equal(innen_.begin(), innen_.end(), a.innerIndexPtr());
        if (gleich) return true;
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
// only when it differs from the last one it factorised.
template <class Loeser> class MusterbewussteZerlegung {
  public:
    Loeser& zerlege(const Eigen::SparseMatrix<double>& a) {
        if (!muster_.gleichOderMerke(a)) loeser_.analyzePattern(a);
        loeser_.factorize(a);
        return loeser_;
    }

  private:
    Loeser loeser_;
    Sparsemuster muster_;
};

} // namespace fravo
