// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise pane of the window: the dock " ÜBUNG" with the questions of the
// data set (Uebungsansicht.h). A checked data set brings its questions and the
// answer file beside its file; a data set with questions opens the pane.

#include <QDockWidget>
#include <memory>
#include <optional>
#include <utility>

#include "app/Uebungsansicht.h"

namespace fravo {
struct Datensatz;
}

namespace fravo::gui {

class Uebungsbereich : public QDockWidget {
    Q_OBJECT
  public:
    explicit Uebungsbereich(QWidget* eltern);

    // A new checked data set d from the file datei ("leer": none): its questions,
    // the answers saved as DATEI.antworten.txt beside it, no result yet; the pane
    // comes to the front when there are questions and it was closed.
    void neuerDatensatz(const std::shared_ptr<const Datensatz>& d, const QString& datei);
    // "Berechnung / Übung": the pane in front.
    void zeige();

    Uebungsansicht* ansicht;
};

// The place of a revealed value in the system's coordinates (x, z in metres):
// at x along bar stab, or at node knoten when stab is 0; none for a bar or node
// the data set does not have, or a bar without length.
std::optional<std::pair<double, double>> stelleImSystem(const Datensatz& d, int stab, double x, int knoten);

} // namespace fravo::gui
