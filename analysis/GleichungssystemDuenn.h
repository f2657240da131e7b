// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stiffness matrices of a second-order pass kept sparse.
//
// A system matrix couples only the DOFs of the two nodes of each bar: of the
// 297 × 297 entries of a system of 99 nodes about four thousand can be other
// than zero. Every pass of every action combination assembles, copies, supports
// and solves its matrices again; dense, each of these steps would touch all
// entries. Here they live as values at fixed places: the entries of every bar
// at its DOFs and the diagonal, in the compressed column order (rows ascending
// in each column). No entry outside them can change: the bars write only
// there, supports and springs only in their own row, column and diagonal.
//
// Every place receives the same sums in the same order as the entry of the
// dense assembly (starting from +0.0, bar after bar), and the supports write
// the same values: the matrices listed and solved are, bit for bit, those a
// dense assembly gives. Without inclined nodes the node transformation is the
// identity, so ksmt, the matrix before the supports, is sm itself.

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <array>
#include <vector>

namespace fravo {

class Duennpass {
  public:
    // The places for n DOFs and the DOF rows of the bars (positionen[i] of bar
    // i; index 0 is not used). The values are zero afterwards.
    void richteEin(int n, const std::vector<std::array<int, 6>>& positionen);
    // true when set up for exactly these DOFs and bars
    bool eingerichtetFuer(int n, const std::vector<std::array<int, 6>>& positionen) const {
        return n_ == n && positionen_ == positionen;
    }
    int anzFreiheitsgrade() const { return n_; }

    // sm = 0, ready for the bars
    void beginne();
    // adds bar i's global stiffness at its DOFs: sm(position[a], position[b]) += k(a, b)
    void addiereStab(int i, const Eigen::Matrix<double, 6, 6>& k);

    // smt = sm (the matrix before the supports)
    void smtAusSm() { smt_ = sm_; }
    // column j of smt, dense
    Eigen::VectorXd smtSpalte(int j) const;
    // smt(z, z) += k (a spring)
    void addiereDiagonale(int z, double k) { smt_[diagonale(z)] += k; }
    // smt(z, z) = w
    void setzeDiagonale(int z, double w) { smt_[diagonale(z)] = w; }
    // row and column z of smt zero and smt(z, z) = 1 (a rigid support)
    void einheitszeile(int z);

    // The compressed form of sm or smt: the entries that are not zero, with
    // mitMinusNull also those that are −0.0 (the listing keeps them).
    Eigen::SparseMatrix<double> sm(bool mitMinusNull) const { return kompakt(sm_, mitMinusNull); }
    Eigen::SparseMatrix<double> smt(bool mitMinusNull) const { return kompakt(smt_, mitMinusNull); }
    bool smtEndlich() const;
    // smt dense
    Eigen::MatrixXd smtDicht() const;
    // sm dense, in a matrix kept from call to call (only the places change)
    const Eigen::MatrixXd& smDicht();

  private:
    int diagonale(int z) const { return diagonale_[static_cast<std::size_t>(z)]; }
    Eigen::SparseMatrix<double> kompakt(const std::vector<double>& w, bool mitMinusNull) const;
    void schreibeDicht(const std::vector<double>& w, Eigen::MatrixXd& ziel) const;

    int n_ = 0;
    std::vector<std::array<int, 6>> positionen_;
    std::vector<int> aussen_;                      // n + 1: first place of every column
    std::vector<int> zeile_, spalte_;              // row and column of every place
    std::vector<int> zeilenAnfang_, zeilenPlatz_;  // the places of every row, row after row
    std::vector<int> diagonale_;                   // the place of (z, z)
    std::vector<std::array<int, 36>> stabplaetze_; // bar i: the place of (position[a], position[b]) at 6a + b
    std::vector<double> sm_, smt_;
    Eigen::MatrixXd smDicht_;
};

} // namespace fravo
