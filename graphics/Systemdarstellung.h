// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system picture under every action and result drawing, and the system
// drawing of the menu "System" with coordinates, hinges, supports and, on
// request, the data of one bar.

#include <string>

#include "graphics/Grundlagen.h"
#include "graphics/Szene.h"

namespace fravo {

struct Datensatz;
struct Stabdaten;
struct Anzeige;

// Colour and line style of a bar: green dashed without axial stiffness, green
// solid without bending stiffness, black solid otherwise.
struct Stabstil {
    std::string farbe;
    Linienstil stil;
};
Stabstil stabstil(const Stabdaten& s);

// The system picture: bars, fibre lines (bPosFaser) and node labels with markers
// (bKnoten). Leaves title, labels and view of the scene as they are.
void zeichneSystem(Szene& s, const Datensatz& d, const Abmessungen& a, bool bPosFaser, bool bKnoten);

// The system drawing "SYM" (bMitInfo) or "SYO". With information and a bar
// selected by stabIndex (0-based), the bar is drawn once more in blue and its
// information text is written to *stabinformation.
Szene zeichneSystemdarstellung(const Datensatz& d, double grafikFormat, bool bMitInfo, int stabIndex,
                               std::string* stabinformation = nullptr);

// The twelve lines of the "Stabinformation" box of bar i (1-based).
std::string stabinformation(const Datensatz& d, int i);

// The support label of a node from its three entries (u, w, φ): −1 rigid,
// greater than zero a spring, anything else free.
std::string auflagertext(double u, double w, double phi);

} // namespace fravo
