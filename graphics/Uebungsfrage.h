// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A teacher makes an exercise by pointing: the question (FRAGE: line) that asks
// for the value under the cursor of a drawing of the whole system.

#include <optional>
#include <string>

#include "graphics/Anzeige.h"
#include "graphics/Szene.h"

namespace fravo {

struct Datensatz;

// The question for the hit t in the drawing a (internal forces along a bar in
// the quantity of the Schnittgrößen box, the deflection of a bar or node, a
// support reaction at a node), in the load situation of the drawing; none where
// the drawing shows nothing a question can ask for.
std::optional<std::string> uebungsfrageAusCursor(const Datensatz& d, const Anzeige& a, const Treffer& t);

// The same for each drawing that has questions (the uebungsfrage of its row in
// graphics/Darstellungen.h): the internal force of the box along a bar, the
// deflection w of a bar or a node, the support reaction of a node.
std::optional<std::string> frageSchnittgroesse(const Datensatz& d, const Anzeige& a, const Treffer& t);
std::optional<std::string> frageBiegelinie(const Datensatz& d, const Anzeige& a, const Treffer& t);
std::optional<std::string> frageAuflagerreaktion(const Datensatz& d, const Anzeige& a, const Treffer& t);

} // namespace fravo
