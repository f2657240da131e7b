// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Uebungsbereich.h"

#include <QDir>
#include <QFileInfo>

#include "input/Datensatz.h"

namespace fravo::gui {

// Docks the exercise pane, hands it each checked data set with its answer file, and turns the
// place of a revealed value into system coordinates.
Uebungsbereich::Uebungsbereich(QWidget* eltern) : QDockWidget(" ÜBUNG", eltern) {
    ansicht = new Uebungsansicht(eltern);
    setObjectName("fenster4");
    setWidget(ansicht);
    setStyleSheet("background-color: rgb(220, 220, 220)");
}

void Uebungsbereich::neuerDatensatz(const std::shared_ptr<const Datensatz>& d, const QString& datei) {
    // Must come first: the answer file is matched against these questions.
    ansicht->setzeFragen(d->fragen);
    if (!d->fragen.empty() && datei != "leer") {
        const QFileInfo fi(datei);
        // A file "rahmen.v2.txt" gives "rahmen.v2.antworten.txt", as only the last suffix is
        // dropped.
        ansicht->setzeAntwortdatei(fi.dir().filePath(fi.completeBaseName() + ".antworten.txt"));
    } else {
        ansicht->setzeAntwortdatei({});
    }
    ansicht->setzeErgebnis(d, nullptr);
    if (!d->fragen.empty() && isHidden()) zeige();
}

void Uebungsbereich::zeige() {
    show();
    raise();
}

std::optional<std::pair<double, double>> stelleImSystem(const Datensatz& d, int stab, double x, int knoten) {
    const auto punkt = [&](int k) { return d.k[size_t(k)]; };
    if (stab >= 1 && stab < int(d.s.size())) {
        const auto& st = d.s[size_t(stab)];
        const double l = st.laenge();
        // Also rejects a length that is not a number, before the division.
        if (!(l > 0.0)) return std::nullopt;
        // Linear along the bar: x = 1.5 on a length of 6 gives t = 0.25, a quarter of the way from
        // ak to ek.
        const double t = x / l;
        return std::pair{punkt(st.ak).x + t * (punkt(st.ek).x - punkt(st.ak).x),
                         punkt(st.ak).z + t * (punkt(st.ek).z - punkt(st.ak).z)};
    }
    if (knoten >= 1 && knoten < int(d.k.size())) return std::pair{punkt(knoten).x, punkt(knoten).z};
    return std::nullopt;
}

} // namespace fravo::gui
