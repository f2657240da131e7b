/*
 * Keeps a combo box whose rows mix load situations with group headings, and converts between row
 * and situation index. Headings carry a mark in their item data, and the conversions count only
 * rows without it. Adding entries reads the old list back, clears the box and builds all rows
 * again.
 */
#include "app/Lastauswahl.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

namespace fravo::gui {

namespace {

// Marks a heading row.
constexpr int kUeberschrift = Qt::UserRole + 41;

bool istUeberschrift(const QComboBox* box, int zeile) {
    return box->itemData(zeile, kUeberschrift).toBool();
}

} // namespace

// The prefix decides, for EK also the ending: "EK 2-II" belongs to second order, "EK 2" to first.
// An unknown prefix gives an empty name.
QString gruppeDerLastsituation(const QString& eintrag) {
    const QString t = eintrag.trimmed();
    if (t.startsWith("LF")) return "Lastfälle";
    if (t.startsWith("LK")) return "Lastkombinationen";
    if (t.startsWith("EL")) return "Einflusslinien";
    if (t.startsWith("EK"))
        return t.endsWith("-II") ? "Einwirkungskomb. II. Ordnung" : "Einwirkungskomb. I. Ordnung";
    return {};
}

// Counts the situations above the row. With the rows heading, LF 1, LF 2, heading, LK 1, row 4
// gives 2 and row 3 gives -1.
int lastsituationDerZeile(const QComboBox* box, int zeile) {
    if (zeile < 0 || zeile >= box->count() || istUeberschrift(box, zeile)) return -1;
    int index = 0;
    for (int z = 0; z < zeile; ++z)
        if (!istUeberschrift(box, z)) ++index;
    return index;
}

int zeileDerLastsituation(const QComboBox* box, int index) {
    if (index < 0) return -1;
    int n = 0;
    for (int z = 0; z < box->count(); ++z) {
        if (istUeberschrift(box, z)) continue;
        if (n == index) return z;
        ++n;
    }
    return -1;
}

int lastsituationIndex(const QComboBox* box) {
    return lastsituationDerZeile(box, box->currentIndex());
}

void setzeLastsituationIndex(QComboBox* box, int index) {
    const int zeile = zeileDerLastsituation(box, index);
    if (zeile >= 0) box->setCurrentIndex(zeile);
}

QStringList lastsituationen(const QComboBox* box) {
    QStringList liste;
    for (int z = 0; z < box->count(); ++z)
        if (!istUeberschrift(box, z)) liste << box->itemText(z);
    return liste;
}

void ergaenzeLastsituationen(QComboBox* box, const QStringList& eintraege) {
    // clear and addItem change the current row, which would otherwise signal half-built states.
    const QSignalBlocker sperre(box);
    // An empty box gives -1, raised to 0 so that the first entry becomes the choice. Choice and
    // old texts must be read before clear.
    const int gewaehlt = std::max(0, lastsituationIndex(box));
    const QStringList alle = lastsituationen(box) + eintraege;
    QStringList gruppen;
    // Only neighbours are compared, so a group that returns after another one gets a second
    // heading.
    for (const QString& e : alle)
        if (gruppen.isEmpty() || gruppen.back() != gruppeDerLastsituation(e))
            gruppen << gruppeDerLastsituation(e);

    box->clear();
    auto* modell = qobject_cast<QStandardItemModel*>(box->model());
    // A single group needs no heading.
    const bool mitUeberschriften = gruppen.size() > 1 && modell;
    QString gruppe;
    bool erste = true;
    for (const QString& e : alle) {
        const QString g = gruppeDerLastsituation(e);
        // erste is needed because gruppe starts empty and would equal the empty name of an unknown
        // first group.
        if (mitUeberschriften && (erste || g != gruppe)) {
            auto* kopf = new QStandardItem(g);
            // Neither selectable nor enabled: clicks, arrow keys and the mouse wheel
            // pass over it.
            kopf->setFlags(Qt::NoItemFlags);
            kopf->setData(true, kUeberschrift);
            QFont f = box->font();
            f.setBold(true);
            kopf->setFont(f);
            kopf->setForeground(QColor(60, 60, 16));
            kopf->setBackground(QColor(228, 228, 200));
            // The model takes ownership of the heading item.
            modell->appendRow(kopf);
        }
        gruppe = g;
        erste = false;
        box->addItem(e);
    }
    // The index is kept, not the row: situation 0 sits in row 1 once a heading stands above it.
    // With no entries at all the index is -1 and nothing is chosen.
    box->setCurrentIndex(zeileDerLastsituation(box, std::min<int>(gewaehlt, int(alle.size()) - 1)));
}

} // namespace fravo::gui
