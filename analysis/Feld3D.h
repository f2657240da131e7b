#pragma once
// A dense three-dimensional array of doubles, row-major, filled with 0.
// Used for the state array zg of a bar (point × load situation × quantity) and
// for the load vectors at the field boundaries (entry × column × point).

#include <algorithm>
#include <cstddef>
#include <vector>

namespace fravo {

class Feld3D {
  public:
    Feld3D() = default;
    Feld3D(int n0, int n1, int n2)
        : n0_(n0), n1_(n1), n2_(n2),
          w_(static_cast<std::size_t>(n0) * static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2),
             0.0) {}

    double& operator()(int i, int j, int k) { return w_[index(i, j, k)]; }
    double operator()(int i, int j, int k) const { return w_[index(i, j, k)]; }

    int dim0() const { return n0_; }
    int dim1() const { return n1_; }
    int dim2() const { return n2_; }
    void nullsetzen() { std::fill(w_.begin(), w_.end(), 0.0); }

  private:
    std::size_t index(int i, int j, int k) const {
        return (static_cast<std::size_t>(i) * static_cast<std::size_t>(n1_) + static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(n2_) +
               static_cast<std::size_t>(k);
    }
    int n0_ = 0, n1_ = 0, n2_ = 0;
    std::vector<double> w_;
};

} // namespace fravo
