// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The occupation of the global stiffness matrix by node blocks: a teaching
// picture of the assembly. Column c, row r of the picture is the block that
// couples the displacements of node c with the equilibrium of node r.

#include "graphics/Szene.h"

namespace fravo {

struct Datensatz;

// Half the side of a node block; 2a / 3 is the side of one entry.
inline constexpr double kBlockHalbe = 0.48;

// The matrix drawing "MRB" (bMitRB, with the support conditions) or "MAT". The
// entries of the bar selected by stabIndex (0-based) are outlined.
Szene zeichneMatrixdarstellung(const Datensatz& d, bool bMitRB, int stabIndex);

} // namespace fravo
