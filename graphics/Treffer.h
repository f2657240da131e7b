// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What lies under a point of a drawing: the nearest bar with the position along
// it, or a node, looked up in the hit objects of the display list.

#include "graphics/Szene.h"

namespace fravo {

// The hit at (x, z) in drawing coordinates within the tolerance: a node within
// it wins over a bar (its ends lie on the node); among bars the nearest polyline,
// x along the bar from the projection onto it, clamped to 0 … L; a single-bar
// diagram when nothing else is hit. With toleranzZ the vertical tolerance differs
// from the horizontal one (a diagram drawn with a vertical exaggeration); the
// distance is then measured in units of the tolerance.
Treffer sucheTreffer(const Szene& s, double x, double z, double toleranz);
Treffer sucheTreffer(const Szene& s, double x, double z, double toleranzX, double toleranzZ);

} // namespace fravo
