// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window keeps between sessions: the files opened last and the
// window's size and dock layout (both in QSettings).

#include <QApplication>
#include <QFileInfo>
#include <QSettings>

#include "app/MainWindow.h"
#include "app/ZuletztGeoeffnet.h"

namespace fravo::gui {

namespace {

constexpr const char* kGeometrie = "fenster/geometrie";
constexpr const char* kDocks = "fenster/docks";
// Raised when the docks change, so that an old layout is not applied to new docks.
constexpr int kDockVersion = 1;

} // namespace

void MainWindow::aktualisiereZuletztMenue() {
    if (!zuletztMenu) return;
    zuletztMenu->clear();
    const QStringList liste = ZuletztGeoeffnet::liste();
    for (int i = 0; i < liste.size(); ++i) {
        const QString pfad = liste[i];
        QAction* a = zuletztMenu->addAction(ZuletztGeoeffnet::menuetext(i + 1, pfad));
        a->setStatusTip(pfad);
        a->setData(pfad);
        connect(a, &QAction::triggered, this, [this, pfad] { clickZuletzt(pfad); });
    }
    if (!liste.isEmpty()) {
        zuletztMenu->addSeparator();
        QAction* leeren = zuletztMenu->addAction("Liste leeren");
        leeren->setStatusTip("Die Liste der zuletzt geöffneten Dateien leeren");
        connect(leeren, &QAction::triggered, this, [this] {
            ZuletztGeoeffnet::leere();
            aktualisiereZuletztMenue();
        });
    }
    zuletztMenu->setEnabled(!liste.isEmpty());
}

void MainWindow::clickZuletzt(const QString& pfad) {
    if (!QFileInfo(pfad).isFile()) {
        ZuletztGeoeffnet::entferne(pfad);
        aktualisiereZuletztMenue();
        meldungen.dateifehler("Die Datei gibt es nicht mehr. Sie wird aus der Liste „Zuletzt geöffnet“ "
                              "entfernt.",
                              pfad, "nicht gefunden (verschoben, umbenannt oder gelöscht)");
        return;
    }
    if (!aenderungenVerwerfenErlaubt()) return;
    oeffneDatei(pfad);
}

void MainWindow::merkeFensterlage() {
    fensterlageMerken_ = true;
    // also when the program ends without the window being closed (logout)
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::sichereFensterlage,
            Qt::UniqueConnection);
    const QSettings s;
    // restoreGeometry keeps the window on a screen that exists now
    if (const QByteArray g = s.value(kGeometrie).toByteArray(); !g.isEmpty()) restoreGeometry(g);
    if (const QByteArray d = s.value(kDocks).toByteArray(); !d.isEmpty()) {
        restoreState(d, kDockVersion);
        // a pane the saved layout does not know yet stays a tab beside the protocol
        if (fenster5 && !restoreDockWidget(fenster5)) tabifyDockWidget(fenster2, fenster5);
    }
    // the load train's slider opens with its drawing, not with the window
    if (lastzugregler) lastzugregler->hide();
}

void MainWindow::sichereFensterlage() {
    if (!fensterlageMerken_) return;
    QSettings s;
    s.setValue(kGeometrie, saveGeometry());
    s.setValue(kDocks, saveState(kDockVersion));
}

} // namespace fravo::gui
