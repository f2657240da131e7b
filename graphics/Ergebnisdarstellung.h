// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six drawings of the menu "Zustandsgrößen am Gesamtsystem": deflected shape,
// internal-force diagrams, support reactions, bedding forces, utilisation of the
// section edges and the imperfection shapes of a load case, each over the system
// picture. They read the stored results of the last calculation and draw nothing
// while the data set has none.

#include "graphics/Anzeige.h"
#include "graphics/Zeichnung.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// "VGS": the displaced bars of the selected load situation.
Zeichnung zeichneBiegelinie(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "SGS": the diagram of the internal force chosen by cboKG (zg quantity kg + 4).
Zeichnung zeichneSchnittgroessen(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "AGS": the reaction of every support condition as a green arrow with its label.
Zeichnung zeichneAuflagerreaktionen(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "BGS": the bedding force chosen by cboVG (zg quantity vg + 9).
Zeichnung zeichneBettungen(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "NGS": the utilisation of the upper (red) and lower (blue) section edge.
Zeichnung zeichneAusnutzung(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// "IGS": the imperfect axes of the selected load case, in millimetres.
Zeichnung zeichneImperfektionen(const Datensatz& d, const Ergebnis* e, const Anzeige& a);

} // namespace fravo
