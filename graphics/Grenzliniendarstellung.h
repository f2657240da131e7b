// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The envelopes (Grenzlinien) in the result drawings, and the load train on an
// influence line.
//
// With "Grenzlinien LK" or "Grenzlinien EK-II" chosen in the load-situation
// box, the internal forces and the deflection w of the whole system ("SGS",
// "VGS"), the internal forces and the deformations of the single bar ("SES",
// "VES") and the support reactions ("AGS") show the largest value (red) and the smallest (blue) over the
// combinations, each extreme labelled with the combination that governs it;
// the cursor names both with their combinations. Every other situation draws
// as before: the functions here hand it on to the drawing of the situation.
//
// "LZE" draws the influence line chosen (EL n) along the path of the load
// train, with the train at its governing positions for max and min of Σ P·η;
// with a position set in the display state (Anzeige::zugstellung) the train
// stands there and the title gives Σ P·η of that position.

#include "graphics/Anzeige.h"
#include "graphics/Szene.h"
#include "graphics/Zeichnung.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// "VGS" with an envelope: the envelope of the transverse displacement w of the
// bars, drawn across them like a diagram.
Zeichnung zeichneBiegelinieMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateBiegelinieMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftBiegelinieMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

Zeichnung zeichneSchnittgroessenMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateSchnittgroessenMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftSchnittgroessenMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

Zeichnung zeichneSchnittgroesseESMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftSchnittgroesseESMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e,
                                            const Anzeige& a);

Zeichnung zeichneVerformungESMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftVerformungESMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

Zeichnung zeichneAuflagerreaktionenMitGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftAuflagerreaktionenMitGrenzlinien(Szene& s, const Datensatz& d, const Ergebnis* e,
                                              const Anzeige& a);

// A drawing that has no envelope form, chosen with an envelope: its warning.
Zeichenwarnung keineGrenzlinien();

// "LZE": the load train on the influence line of the situation chosen.
Zeichnung zeichneLastzug(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateLastzug(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
// Under the cursor on a bar of the path: η there and Σ P·η with the first load there.
void auskunftLastzug(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

// "LZG": the envelopes of My (or Vz, chosen by cboKG) the moving train leaves
// along the bars of its path, each extreme with the position of the train.
Zeichnung zeichneZugumhuellende(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateZugumhuellende(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftZugumhuellende(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

// "LZS": the internal force chosen by cboKG of the whole system with the train
// alone at the position set by the slider (Anzeige::zugstellung), else at the
// position of the largest |My| it leaves on its path; the train drawn above it.
Zeichnung zeichneZugzustand(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
double ordinateZugzustand(const Datensatz& d, const Ergebnis* e, const Anzeige& a);
void auskunftZugzustand(Szene& s, const Datensatz& d, const Ergebnis* e, const Anzeige& a);

} // namespace fravo
