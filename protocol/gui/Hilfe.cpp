/*
 * Checks a help page on disk before handing it to the caller's URL opener, so that a missing page
 * is reported differently from a browser that fails to start.
 */
#include "protocol/gui/Hilfe.h"

#include <QFileInfo>
#include <QUrl>

namespace fravo::gui {

void oeffneHilfeseite(const QString& appPath, const QString& seite,
                      const std::function<bool(const QUrl&)>& oeffneUrl,
                      const std::function<void(const QString&, const QString&, const QString&)>& fehler) {
    const QString pfad = appPath + "/helpfiles/" + seite;
    // isFile also turns down a folder of that name.
    if (!QFileInfo(pfad).isFile()) {
        fehler("Die Hilfeseite wurde nicht gefunden.", pfad, "Die Datei existiert nicht.");
        return;
    }
    if (!oeffneUrl(QUrl::fromLocalFile(pfad)))
        fehler("Die Hilfeseite konnte nicht geöffnet werden.", pfad,
               "Es wurde kein Webbrowser gefunden, der die Seite anzeigen kann.");
}

} // namespace fravo::gui
