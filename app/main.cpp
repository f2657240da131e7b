// The FRAVO window. The folders inputs/, helpfiles/ and images/ and the menu
// icons are found in the working directory.

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // where QSettings keeps the window's few settings ("Automatisch berechnen")
    QCoreApplication::setOrganizationName("FRAVO");
    QCoreApplication::setApplicationName("FRAVO");
    // Qt's own dialogs (file dialog, print dialog, the details button of the
    // message boxes) speak German like the rest of the program, where the
    // translations are installed.
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtDeutsch);
    fravo::gui::MainWindow mainWin(QDir::currentPath());
    mainWin.show();
    return app.exec();
}
