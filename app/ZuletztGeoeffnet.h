// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list "Zuletzt geöffnet" of the file menu: the data-set files opened or saved
// last, newest first, kept in the user's settings so that every FRAVO window and
// the next start see them.

#include <QString>
#include <QStringList>

namespace fravo::gui {

class ZuletztGeoeffnet {
  public:
    static constexpr int kAnzahl = 8;
    static constexpr const char* kSchluessel = "zuletztGeoeffnet";

    // The list as stored, newest first, at most kAnzahl absolute paths.
    static QStringList liste();
    // Puts pfad at the top (once; an older entry of the same file goes).
    static void merke(const QString& pfad);
    static void entferne(const QString& pfad);
    static void leere();
    // The menu text of entry nummer (1-based): accelerator, path with "~" for the
    // home folder; an "&" in the name stays visible.
    static QString menuetext(int nummer, const QString& pfad);
};

} // namespace fravo::gui
