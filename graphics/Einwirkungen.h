// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four drawings of the menu "Einwirkungen": member loads with the dead load,
// nodal loads, prescribed support displacements and the equivalent loads of the
// imperfections of one load case, each over the system picture. They read only
// the input records; every value is multiplied by its load case's multiplier.

#include "graphics/Anzeige.h"
#include "graphics/Zeichnung.h"

namespace fravo {

struct Datensatz;

// "STL": member loads of the selected load case; load case 1 also shows the dead load.
Zeichnung zeichneStablasten(const Datensatz& d, const Anzeige& a);
// "KNL": nodal loads of the selected load case along the node axes.
Zeichnung zeichneKnotenlasten(const Datensatz& d, const Anzeige& a);
// "EAV": prescribed support displacements of the selected load case.
Zeichnung zeichneAuflagerverschiebungen(const Datensatz& d, const Anzeige& a);
// "ELI": equivalent loads of the imperfections of the selected load case,
// for an axial force of -100 kN.
Zeichnung zeichneErsatzlastenImperfektion(const Datensatz& d, const Anzeige& a);

} // namespace fravo
