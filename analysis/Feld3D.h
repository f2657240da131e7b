// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dense three-dimensional array of doubles, row-major, filled with 0.
// Used for the state array zg of a bar (point × load situation × quantity) and
// for the load vectors at the field boundaries (entry × column × point).
//
// An array owns its block or a part of a block shared with others (the state
// arrays of all bars of a result lie in one block).
// Copies are deep: a copy owns a block of its own.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "base/Speicher.h"

namespace fravo {

class Feld3D {
  public:
    Feld3D() = default;
    Feld3D(int n0, int n1, int n2)
        : n0_(n0), n1_(n1), n2_(n2), block_(nullspeicher(groesse())), w_(block_.get()) {}
    // n0 × n1 × n2 entries of block, starting at versatz; the block must hold
    // them and be zero there
    Feld3D(int n0, int n1, int n2, std::shared_ptr<double[]> block, std::size_t versatz)
        : n0_(n0), n1_(n1), n2_(n2), block_(std::move(block)), w_(block_.get() + versatz) {}

    Feld3D(const Feld3D& o) : n0_(o.n0_), n1_(o.n1_), n2_(o.n2_) {
        if (!o.block_) return;
        block_ = nullspeicher(groesse());
        w_ = block_.get();
        std::copy(o.w_, o.w_ + groesse(), w_);
    }
    Feld3D(Feld3D&& o) noexcept
        : n0_(std::exchange(o.n0_, 0)), n1_(std::exchange(o.n1_, 0)), n2_(std::exchange(o.n2_, 0)),
          block_(std::move(o.block_)), w_(std::exchange(o.w_, nullptr)) {}
    Feld3D& operator=(const Feld3D& o) {
        if (this != &o) *this = Feld3D(o);
        return *this;
    }
    Feld3D& operator=(Feld3D&& o) noexcept {
        n0_ = std::exchange(o.n0_, 0);
        n1_ = std::exchange(o.n1_, 0);
        n2_ = std::exchange(o.n2_, 0);
        block_ = std::move(o.block_);
        w_ = std::exchange(o.w_, nullptr);
        return *this;
    }

    double& operator()(int i, int j, int k) { return w_[index(i, j, k)]; }
    double operator()(int i, int j, int k) const { return w_[index(i, j, k)]; }

    int dim0() const { return n0_; }
    int dim1() const { return n1_; }
    int dim2() const { return n2_; }
    std::size_t groesse() const {
        return static_cast<std::size_t>(n0_) * static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_);
    }
    void nullsetzen() { std::fill(w_, w_ + groesse(), 0.0); }

  private:
    std::size_t index(int i, int j, int k) const {
        return (static_cast<std::size_t>(i) * static_cast<std::size_t>(n1_) + static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(n2_) +
               static_cast<std::size_t>(k);
    }
    int n0_ = 0, n1_ = 0, n2_ = 0;
    std::shared_ptr<double[]> block_;
    double* w_ = nullptr;
};

} // namespace fravo
