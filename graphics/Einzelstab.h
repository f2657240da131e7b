// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five diagrams of the menu "Zustandsgrößen am Einzelstab": one state
// quantity of one bar along its local axis (abscissa x from 0 to the bar length,
// ordinate the value, positive values below the axis) for the selected load
// situation. They draw nothing while no calculated results exist.

#include "graphics/Anzeige.h"
#include "graphics/Zeichnung.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// "VES": local deformation u, w or φ (cboVG) in mm or rad/1000.
Zeichnung zeichneVerformungES(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "SES": local internal force N, Vz, My, N-II or Vz-II (cboKG).
Zeichnung zeichneSchnittgroesseES(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "BES": local bedding force of u, w or φ (cboVG).
Zeichnung zeichneBettungES(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "NES": utilisation at the upper and lower section edge.
Zeichnung zeichneAusnutzungES(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "IES": imperfect axis of the bar in a load case (cboVG: u, w or φ); warns for
// a data set without imperfections and for any situation but a load case.
Zeichnung zeichneImperfektionES(const Datensatz& d, const Ergebnis* e, const Anzeige& a);

} // namespace fravo
