// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names for the state quantities of the bars' distributions; the load
// situations they belong to are in input/Lastsituation.h. The distributions are
// kept per bar as 13 points × load columns × 14 quantities; these names say which
// column and which quantity a reader means, so that drawings, listings and tests
// read as the mechanics.

#include "input/Lastsituation.h"

namespace fravo {

// The 14 quantities at a point, in this order: x (m from the start node), the
// local displacements u, w (m) and the rotation φ (rad), the internal forces N,
// Vz (kN) and My (kNm), the second-order N-II and Vz-II (kN), the bedding forces
// Bx·u, Bz·w (kN/m) and Bφ·φ (kNm/m), the edge stresses over the yield strength
// at the upper and the lower edge.
enum class Zg { X, U, W, Phi, N, Vz, My, NII, VzII, BxU, BzW, BphiPhi, SigmaOben, SigmaUnten };

inline constexpr int index(Zg q) {
    return static_cast<int>(q);
}

} // namespace fravo
