// The FRAVO window. Examples, help pages and icons are found beside the program
// (see Programmordner.h), whatever the working directory. A file named on the
// command line (as the applications menu and the file manager pass it) is opened.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstring>

#include "app/MainWindow.h"
#include "app/Programmordner.h"

namespace {

const char* const kAufruf = "Aufruf: fravo [DATEI]\n"
                            "       fravo --help\n";

void hilfe() {
    std::fputs("FRAVO, Statiklehrprogramm für ebene Stabwerke: öffnet das Programmfenster.\n\n", stdout);
    std::fputs(kAufruf, stdout);
    std::fputs("\n  DATEI    ein Datensatz (*.txt, *.fravo), der im Eingabefenster geöffnet wird\n"
               "  --help   diese Übersicht\n\n"
               "Ohne Fenster prüft und berechnet fravo-batch einen Datensatz (fravo-batch --help).\n",
               stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before the window system is contacted: works without a display.
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h") ||
            !std::strcmp(argv[i], "--hilfe")) {
            hilfe();
            return 0;
        }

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

    // QApplication has taken its own options (-style, -platform, ...) out.
    QStringList dateien = app.arguments().mid(1);
    for (const QString& a : dateien)
        if (a.startsWith('-') && a.size() > 1) {
            std::fprintf(stderr, "fravo: unbekannte Option %s\n%s", a.toLocal8Bit().constData(), kAufruf);
            return 2;
        }
    if (dateien.size() > 1) {
        std::fprintf(stderr, "fravo: nur eine Datei erwartet\n%s", kAufruf);
        return 2;
    }

    const QString programm = QCoreApplication::applicationDirPath();
    const QString daten = QFile::decodeName(
        fravo::datenordner(std::filesystem::path(QFile::encodeName(programm).toStdString())).c_str());
    fravo::gui::MainWindow mainWin(daten);
    mainWin.show();
    if (!dateien.isEmpty()) {
        // After the window is on screen, so a message about the file has a parent to sit on.
        const QString datei = QFileInfo(dateien.front()).absoluteFilePath();
        QTimer::singleShot(0, &mainWin, [&mainWin, datei] { mainWin.oeffneDatei(datei); });
    }
    return app.exec();
}
