// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing's display list as JSON: title, view, polylines, markers, labels (with
// anchor, placed position and box), rectangles and filled areas. The format is
// described in README.md ("Die Anzeigeliste als JSON").

#include <string>

#include "graphics/Szene.h"

namespace fravo {

// The scene as one JSON object (UTF-8, numbers in the shortest round-trip form).
// Lay out the labels first (ordneBeschriftungenAn) for their boxes.
std::string szeneAlsJson(const Szene& s);

// Writes the JSON to a file, through a temporary file beside it: a failed write
// leaves an earlier file of the name as it was. False with the reason in *fehler
// when it fails.
bool schreibeSzeneJson(const Szene& s, const std::string& pfad, std::string* fehler = nullptr);

} // namespace fravo
