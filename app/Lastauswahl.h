#pragma once
// The load-situation box (cboLast) lists its situations in groups — load cases,
// load combinations, influence lines, action combinations by first and by second
// order — each under a heading that cannot be chosen, so a list of two hundred
// entries can be scanned. The headings are rows of the box but no situations:
// whoever reads or sets the box's choice goes through these helpers and gets the
// index of the load situation (j - 1), never the row.

#include <QComboBox>
#include <QStringList>

namespace fravo::gui {

// Index of the chosen load situation, -1 when the box is empty.
int lastsituationIndex(const QComboBox* box);
// Chooses load situation index (ignored when out of range); the box reports the
// change once, as any choice does.
void setzeLastsituationIndex(QComboBox* box, int index);
// Row of load situation index, -1 when there is none.
int zeileDerLastsituation(const QComboBox* box, int index);
// Load situation of a row, -1 for a heading.
int lastsituationDerZeile(const QComboBox* box, int zeile);
// The item texts of the load situations, without the headings.
QStringList lastsituationen(const QComboBox* box);
// Appends load situations and rebuilds the headings. The chosen load situation
// stays chosen and the box sends no change signal, as nothing changed for a reader.
void ergaenzeLastsituationen(QComboBox* box, const QStringList& eintraege);
// The heading of the group an item belongs to ("LF 3" → "Lastfälle").
QString gruppeDerLastsituation(const QString& eintrag);

} // namespace fravo::gui
