// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu "Darstellung": one submenu per group of the drawing catalogue
// (graphics/Darstellungen.h), its entries in the catalogue's order, and
// "Maßstab beim Wechsel anpassen". Drawings of results are offered once there
// are results; the window decides what a chosen code draws.

#include <QMenu>
#include <functional>

namespace fravo::gui {

// The colours of the window's menus and submenus.
inline constexpr const char* kMenuStil = "background-color: rgb(180, 180, 90); color: black";

class Darstellungsmenue : public QMenu {
    Q_OBJECT
  public:
    Darstellungsmenue(const QString& titel, QWidget* eltern);

    // Asked each time the menu opens: whether there are results to draw.
    std::function<bool()> mitErgebnissen;
    // "Maßstab beim Wechsel anpassen" (remembered in the settings, off at first):
    // every change of load situation or quantity fits the scale to the new values.
    bool massstabBeimWechsel() const;

  signals:
    // An entry was chosen: the selection code of its drawing ("SGS").
    void gewaehlt(const QString& code);

  private:
    void gebeFrei();
    QAction* massstabBeimWechsel_;
};

} // namespace fravo::gui
