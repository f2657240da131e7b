// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Lastauswahl.h"

#include <QSignalBlocker>
#include <QStandardItemModel>
#include <algorithm>
#include <optional>

namespace fravo::gui {

namespace {

// Marks a heading row.
constexpr int kUeberschrift = Qt::UserRole + 41;

// A row added without this role yields an invalid variant, which reads as false, so ordinary rows
// need no mark.
bool istUeberschrift(const QComboBox* box, int zeile) {
    return box->itemData(zeile, kUeberschrift).toBool();
}

// The load situation of a row, none for a heading or a row without one.
std::optional<Lastsituation> situationDerZeile(const QComboBox* box, int zeile) {
    // The range check lets callers pass currentIndex() as it is, which is -1 when nothing is
    // chosen.
    if (zeile < 0 || zeile >= box->count() || istUeberschrift(box, zeile)) return std::nullopt;
    const QVariant v = box->itemData(zeile);
    // A row that was added with a text alone carries no situation, although it is no heading
    // either.
    if (!v.canConvert<Lastsituation>()) return std::nullopt;
    return v.value<Lastsituation>();
}

void haengeUeberschriftAn(QComboBox* box, QStandardItemModel* modell, const QString& text) {
    auto* kopf = new QStandardItem(text);
    // Neither selectable nor enabled: clicks, arrow keys and the mouse wheel
    // pass over it.
    kopf->setFlags(Qt::NoItemFlags);
    kopf->setData(true, kUeberschrift);
    QFont f = box->font();
    f.setBold(true);
    kopf->setFont(f);
    kopf->setForeground(QColor(60, 60, 16));
    kopf->setBackground(QColor(228, 228, 200));
    modell->appendRow(kopf);
}

} // namespace

Lastsituation gewaehlteLastsituation(const QComboBox* box) {
    return situationDerZeile(box, box->currentIndex()).value_or(Lastsituation::lf(1));
}

// Headings and rows without a situation give an empty optional, which equals no s, so they need no
// separate test.
bool waehleLastsituation(QComboBox* box, Lastsituation s) {
    for (int z = 0; z < box->count(); ++z)
        if (situationDerZeile(box, z) == s) {
            box->setCurrentIndex(z);
            return true;
        }
    return false;
}

std::vector<Lastsituation> lastsituationenDerBox(const QComboBox* box) {
    std::vector<Lastsituation> liste;
    for (int z = 0; z < box->count(); ++z)
        if (const auto s = situationDerZeile(box, z)) liste.push_back(*s);
    return liste;
}

void fuelleLastsituationen(QComboBox* box, const std::vector<Lastsituation>& situationen) {
    std::vector<Lastsituation> alle = situationen;
    if (alle.empty()) alle.push_back(Lastsituation::lf(1));
    const std::vector<Lastsituation> bisher = lastsituationenDerBox(box);
    // The second test catches rows that are no headings but carry no situation. With one such row
    // beside a row for LF 1, bisher equals a list of LF 1 alone, but 1 differs from 2 texts and
    // the box is filled again.
    if (bisher == alle && static_cast<int>(bisher.size()) == lastsituationen(box).size()) return;

    // the choice by its name, else the last of its kind, else the first
    const Lastsituation gewaehlt = gewaehlteLastsituation(box);
    Lastsituation neu = alle.front();
    // An exact match ends the search and wins over earlier ones of its kind. Without one, each
    // situation of the same kind overwrites the last: for a vanished EK 3-II with EK 1-II and EK
    // 2-II left, neu ends as EK 2-II.
    for (const Lastsituation& s : alle)
        if (s == gewaehlt) {
            neu = s;
            break;
        } else if (s.art == gewaehlt.art) {
            neu = s;
        }
    // rows that stay keep their text ("LF 1    " as the window is built)
    std::vector<std::pair<Lastsituation, QString>> texte;
    // The texts have to be copied before clear() removes the rows.
    for (int z = 0; z < box->count(); ++z)
        if (const auto s = situationDerZeile(box, z)) texte.emplace_back(*s, box->itemText(z));
    const auto text = [&](const Lastsituation& s) {
        for (const auto& [t, txt] : texte)
            if (t == s) return txt;
        return QString::fromStdString(s.kurzname());
    };

    // Stays in force to the end of the function, so neither the clearing, the first added row nor
    // the final choice is reported.
    const QSignalBlocker sperre(box);
    box->clear();
    auto* modell = qobject_cast<QStandardItemModel*>(box->model());
    // A single group needs no heading.
    const bool mitUeberschriften =
        modell && std::any_of(alle.begin(), alle.end(),
                              [&](const Lastsituation& s) { return s.gruppe() != alle.front().gruppe(); });
    // both envelopes stand under one heading
    for (std::size_t i = 0; i < alle.size(); ++i) {
        // A heading is set wherever the group differs from that of the row before, so alle must
        // hold each group in one run; a group that came back later would get a second heading.
        // Groups A, A, B give the rows heading, A, A, heading, B.
        if (mitUeberschriften && (i == 0 || alle[i].gruppe() != alle[i - 1].gruppe()))
            haengeUeberschriftAn(box, modell, QString::fromStdString(alle[i].gruppe()));
        box->addItem(text(alle[i]), QVariant::fromValue(alle[i]));
    }
    // Chosen by situation and not by place, because the headings have shifted the rows.
    waehleLastsituation(box, neu);
}

void fuelleStabauswahl(QComboBox* box, int anzStaebe) {
    const int n = std::max(1, anzStaebe);
    if (box->count() == n) return;
    // Must be read before clear(). With n = 3, row 4 becomes row 2, and -1 from an empty box
    // becomes 0.
    const int gewaehlt = std::clamp(box->currentIndex(), 0, n - 1);
    QStringList texte;
    // Growing from 4 to 6 bars keeps the four texts and adds "Stab 5" and "Stab 6".
    for (int i = 1; i <= n; ++i)
        texte << (i <= box->count() ? box->itemText(i - 1) : "Stab " + QString::number(i));
    const QSignalBlocker sperre(box);
    box->clear();
    box->addItems(texte);
    box->setCurrentIndex(gewaehlt);
}

int lastsituationDerZeile(const QComboBox* box, int zeile) {
    if (zeile < 0 || zeile >= box->count() || istUeberschrift(box, zeile)) return -1;
    int index = 0;
    // Counts the rows before this one that are no headings. In heading, LF 1, LF 2, heading, LK 1
    // the row 4 has two of them before it besides the headings, so its place is 2.
    for (int z = 0; z < zeile; ++z)
        if (!istUeberschrift(box, z)) ++index;
    return index;
}

// The inverse of lastsituationDerZeile: in that same list, place 2 leads back to row 4. A place
// past the end gives -1.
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
    // Goes by the heading mark alone, so a row without a situation is listed here but not by
    // lastsituationenDerBox; fuelleLastsituationen uses that difference.
    for (int z = 0; z < box->count(); ++z)
        if (!istUeberschrift(box, z)) liste << box->itemText(z);
    return liste;
}

} // namespace fravo::gui
