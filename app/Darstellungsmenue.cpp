// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Darstellungsmenue.h"

#include <QSettings>

#include "graphics/Darstellungen.h"

namespace fravo::gui {

// Turns the drawing catalogue into submenus and stores each drawing's selection code as the data
// of its action, so a click can emit that code through gewaehlt. Before every opening gebeFrei
// reads the codes back, looks the drawings up again and enables them by whether there are results.
// The scale option keeps its state in QSettings and is read through its checkable action.
Darstellungsmenue::Darstellungsmenue(const QString& titel, QWidget* eltern) : QMenu(titel, eltern) {
    // Drawings of results need a calculation; the system, matrix and action
    // drawings only a checked data set.
    connect(this, &QMenu::aboutToShow, this, &Darstellungsmenue::gebeFrei);
    // one submenu per group of the catalogue, its entries in the catalogue's order
    QMenu* m = nullptr;
    for (const Darstellung& z : darstellungen()) {
        const QString titel = QString::fromUtf8(z.untermenue);
        // Only neighbours are compared: entries of one group must stand together in the catalogue,
        // or a second submenu of the same title appears.
        if (!m || m->title() != titel) {
            m = addMenu(titel);
            m->setStyleSheet(kMenuStil);
        }
        QAction* a = m->addAction(QString::fromUtf8(z.eintrag));
        const QString code = z.code;
        a->setData(code);
        connect(a, &QAction::triggered, this, [this, code] { emit gewaehlt(code); });
    }
    addSeparator();
    massstabBeimWechsel_ = addAction("Maßstab beim Wechsel anpassen");
    massstabBeimWechsel_->setObjectName("actMassstabBeimWechsel");
    massstabBeimWechsel_->setCheckable(true);
    massstabBeimWechsel_->setChecked(QSettings().value("massstabBeimWechsel", false).toBool());
    // Connected after setChecked, so restoring the stored value does not write it back.
    connect(massstabBeimWechsel_, &QAction::toggled, this,
            [](bool an) { QSettings().setValue("massstabBeimWechsel", an); });
}

bool Darstellungsmenue::massstabBeimWechsel() const {
    return massstabBeimWechsel_->isChecked();
}

void Darstellungsmenue::gebeFrei() {
    // Without a callback there count as no results.
    const bool ergebnisse = mitErgebnissen && mitErgebnissen();
    for (QAction* um : actions()) {
        if (!um->menu()) continue;
        bool eines = false;
        for (QAction* a : um->menu()->actions()) {
            const Darstellung* c = sucheDarstellung(a->data().toString().toStdString());
            // An entry whose code is not in the catalogue stays enabled.
            a->setEnabled(!c || !c->brauchtErgebnisse || ergebnisse);
            eines = eines || a->isEnabled();
        }
        um->setEnabled(eines);
    }
}

} // namespace fravo::gui
