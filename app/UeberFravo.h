// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Hilfe → Über FRAVO": version, licence and authors of the program.

#include <QString>

class QMessageBox;

namespace fravo::gui {

// The version of this build ("6.2024").
QString fravoVersion();
// Fills box with the window title "Über FRAVO", the program's icon from
// appPath/images/autor.png, version, authors and the licence statement.
void baueUeberBox(QMessageBox& box, const QString& appPath);

} // namespace fravo::gui
