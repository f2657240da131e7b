// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two selection boxes that follow the data set: the bar box (cboStab) and
// the load-situation box (cboLast).
//
// The load-situation box lists its situations in groups — load cases, load
// combinations, influence lines, action combinations by first and by second
// order, and last the envelopes — each under a heading that cannot be chosen, so a list of two hundred
// entries can be scanned. Every row of a situation carries its Lastsituation as
// item data: the window reads the choice from there, never from the text. The
// headings are rows of the box but no situations; whoever counts situations by
// their place in the list goes through these helpers, never the row.
//
// After every check the boxes are filled again when the data set's bars or load
// situations differ from their rows, so that every row names what it draws.

#include <QComboBox>
#include <QMetaType>
#include <QStringList>
#include <vector>

#include "input/Lastsituation.h"

Q_DECLARE_METATYPE(fravo::Lastsituation)

namespace fravo::gui {

// The load situation chosen; load case 1 when the box has none.
Lastsituation gewaehlteLastsituation(const QComboBox* box);
// Chooses the row of load situation s; the box reports the change once, as any
// choice does. False, and nothing changes, when the box has no such row.
bool waehleLastsituation(QComboBox* box, Lastsituation s);
// The load situations of the rows, without the headings, in their order.
std::vector<Lastsituation> lastsituationenDerBox(const QComboBox* box);

// Fills the box with the load situations alle (the order of auswahlsituationen)
// under their group headings, when its rows differ from them; one group needs
// no heading, and without any situation the box keeps one row "LF 1". A row
// that stays keeps its text. The situation chosen stays chosen where it is still
// there, else the last one of its kind (EK 2-II for a vanished EK 3-II), else
// the first. The box sends no change signal: the drawing that follows reads it.
void fuelleLastsituationen(QComboBox* box, const std::vector<Lastsituation>& alle);

// Fills the bar box with "Stab 1" … "Stab n" (at least "Stab 1") when its rows
// differ in number; rows that stay keep their text. The bar chosen stays chosen
// where it still exists, else the last one. No change signal.
void fuelleStabauswahl(QComboBox* box, int anzStaebe);

// Place of the chosen load situation among the situations (j − 1), -1 when the
// box is empty.
int lastsituationIndex(const QComboBox* box);
// Chooses the situation at that place (ignored when out of range).
void setzeLastsituationIndex(QComboBox* box, int index);
// Row of the situation at that place, -1 when there is none.
int zeileDerLastsituation(const QComboBox* box, int index);
// Place of the situation of a row, -1 for a heading.
int lastsituationDerZeile(const QComboBox* box, int zeile);
// The item texts of the load situations, without the headings.
QStringList lastsituationen(const QComboBox* box);

} // namespace fravo::gui
