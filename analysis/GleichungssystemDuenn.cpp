// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/GleichungssystemDuenn.h"

#include <algorithm>
#include <cmath>

namespace fravo {

// Lays down once which entries of the system matrix can be other than zero, then refills just
// their values. richteEin has to come first, because the other methods index through its tables. A
// pass then runs beginne, addiereStab for the bars, smtAusSm, and the springs and supports on smt.
// As smt is a copy, sm stays as assembled, and the next smtAusSm wipes the supports of the pass
// before. kompakt and schreibeDicht turn the values into Eigen matrices.
void Duennpass::richteEin(int n, const std::vector<std::array<int, 6>>& positionen) {
    n_ = n;
    positionen_ = positionen;
    const auto un = static_cast<std::size_t>(n);
    // the rows of every column: the diagonal and the bars' DOFs
    std::vector<std::vector<int>> spalten(un);
    // A DOF that no bar touches still gets a diagonal place, which springs, supports and
    // diagonale_ rely on.
    for (int z = 0; z < n; ++z)
        spalten[static_cast<std::size_t>(z)].push_back(z);
    for (std::size_t i = 1; i < positionen.size(); ++i)
        for (int c : positionen[i])
            for (int r : positionen[i])
                spalten[static_cast<std::size_t>(c)].push_back(r);
    aussen_.assign(un + 1, 0);
    zeile_.clear();
    spalte_.clear();
    for (int c = 0; c < n; ++c) {
        auto& s = spalten[static_cast<std::size_t>(c)];
        // Bars sharing a node enter the same rows repeatedly. With bars at DOFs 0–5 and 3–8,
        // column 3 collects 13 entries, of which rows 0 to 8 remain once each.
        std::sort(s.begin(), s.end());
        s.erase(std::unique(s.begin(), s.end()), s.end());
        aussen_[static_cast<std::size_t>(c)] = static_cast<int>(zeile_.size());
        zeile_.insert(zeile_.end(), s.begin(), s.end());
        spalte_.insert(spalte_.end(), s.size(), c);
    }
    aussen_[un] = static_cast<int>(zeile_.size());
    // The binary search needs the sorted rows and yields the right place only for a pair that is
    // in the pattern; the calls below ask just for pairs entered above.
    auto platz = [&](int r, int c) {
        const auto anf = zeile_.begin() + aussen_[static_cast<std::size_t>(c)];
        const auto end = zeile_.begin() + aussen_[static_cast<std::size_t>(c) + 1];
        return static_cast<int>(std::lower_bound(anf, end, r) - zeile_.begin());
    };
    diagonale_.resize(un);
    for (int z = 0; z < n; ++z)
        diagonale_[static_cast<std::size_t>(z)] = platz(z, z);
    stabplaetze_.assign(positionen.size(), {});
    for (std::size_t i = 1; i < positionen.size(); ++i)
        for (std::size_t a = 0; a < 6; ++a)
            for (std::size_t b = 0; b < 6; ++b)
                stabplaetze_[i][6 * a + b] = platz(positionen[i][a], positionen[i][b]);
    // the places of every row (counting sort by row keeps the columns ascending)
    zeilenAnfang_.assign(un + 1, 0);
    // Counting one index further on makes the running sum below give the start of each row: six
    // places in row 0 put 6 into entry 1, where row 1 begins.
    for (int r : zeile_)
        ++zeilenAnfang_[static_cast<std::size_t>(r) + 1];
    for (std::size_t r = 0; r < un; ++r)
        zeilenAnfang_[r + 1] += zeilenAnfang_[r];
    zeilenPlatz_.resize(zeile_.size());
    // A moving copy of the row starts, so that zeilenAnfang_ itself stays unchanged.
    std::vector<int> naechster(zeilenAnfang_.begin(), zeilenAnfang_.end() - 1);
    for (std::size_t q = 0; q < zeile_.size(); ++q)
        zeilenPlatz_[static_cast<std::size_t>(naechster[static_cast<std::size_t>(zeile_[q])]++)] =
            static_cast<int>(q);
    sm_.assign(zeile_.size(), 0.0);
    smt_.assign(zeile_.size(), 0.0);
    // Forces smDicht to begin from zeros again; with an equal n, values at places of the former
    // pattern would otherwise stay behind.
    smDicht_.resize(0, 0);
}

void Duennpass::beginne() {
    std::fill(sm_.begin(), sm_.end(), 0.0);
}

void Duennpass::addiereStab(int i, const Eigen::Matrix<double, 6, 6>& k) {
    const auto& p = stabplaetze_[static_cast<std::size_t>(i)];
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            sm_[static_cast<std::size_t>(p[static_cast<std::size_t>(6 * a + b)])] += k(a, b);
}

Eigen::VectorXd Duennpass::smtSpalte(int j) const {
    Eigen::VectorXd v = Eigen::VectorXd::Zero(n_);
    for (int q = aussen_[static_cast<std::size_t>(j)]; q < aussen_[static_cast<std::size_t>(j) + 1]; ++q)
        v(zeile_[static_cast<std::size_t>(q)]) = smt_[static_cast<std::size_t>(q)];
    return v;
}

void Duennpass::einheitszeile(int z) {
    const auto uz = static_cast<std::size_t>(z);
    // The entries of a row are scattered over the columns and need the row index; those of a
    // column lie side by side. Both loops clear the diagonal, so the 1 has to be written last.
    for (int q = zeilenAnfang_[uz]; q < zeilenAnfang_[uz + 1]; ++q)
        smt_[static_cast<std::size_t>(zeilenPlatz_[static_cast<std::size_t>(q)])] = 0.0;
    for (int q = aussen_[uz]; q < aussen_[uz + 1]; ++q)
        smt_[static_cast<std::size_t>(q)] = 0.0;
    smt_[static_cast<std::size_t>(diagonale(z))] = 1.0;
}

Eigen::SparseMatrix<double> Duennpass::kompakt(const std::vector<double>& w, bool mitMinusNull) const {
    // −0.0 compares equal to zero, hence the look at the sign bit. NaN differs from zero and is
    // kept.
    auto behalten = [mitMinusNull](double v) { return v != 0.0 || (mitMinusNull && std::signbit(v)); };
    Eigen::Index nnz = 0;
    for (double v : w)
        nnz += behalten(v) ? 1 : 0;
    // Counting first allows a single allocation. The arrays are filled directly, in the ascending
    // row order that the pattern already has.
    Eigen::SparseMatrix<double> s(n_, n_);
    s.resizeNonZeros(nnz);
    int* aussen = s.outerIndexPtr();
    int* innen = s.innerIndexPtr();
    double* werte = s.valuePtr();
    int k = 0;
    for (std::size_t c = 0; c < static_cast<std::size_t>(n_); ++c) {
        aussen[c] = k;
        for (int q = aussen_[c]; q < aussen_[c + 1]; ++q) {
            const double v = w[static_cast<std::size_t>(q)];
            if (!behalten(v)) continue;
            innen[k] = zeile_[static_cast<std::size_t>(q)];
            werte[k] = v;
            ++k;
        }
    }
    aussen[n_] = k;
    return s;
}

bool Duennpass::smtEndlich() const {
    return std::all_of(smt_.begin(), smt_.end(), [](double v) { return std::isfinite(v); });
}

void Duennpass::schreibeDicht(const std::vector<double>& w, Eigen::MatrixXd& ziel) const {
    for (std::size_t q = 0; q < w.size(); ++q)
        ziel(zeile_[q], spalte_[q]) = w[q];
}

Eigen::MatrixXd Duennpass::smtDicht() const {
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n_, n_);
    schreibeDicht(smt_, a);
    return a;
}

const Eigen::MatrixXd& Duennpass::smDicht() {
    // The returned reference is to the member, so the next call overwrites what the caller sees.
    if (smDicht_.rows() != n_) smDicht_ = Eigen::MatrixXd::Zero(n_, n_);
    schreibeDicht(sm_, smDicht_);
    return smDicht_;
}

} // namespace fravo
