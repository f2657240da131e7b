// SPDX-License-Identifier: GPL-3.0-or-later
// The FRAVO window. Examples, help pages and icons are found beside the program
// (see Programmordner.h), whatever the working directory. A file named on the
// command line (as the applications menu and the file manager pass it) is opened.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include "Version.h"
#include "app/MainWindow.h"
#include "app/Programmordner.h"
#include "app/Signalwaechter.h"

namespace {

const char* const kAufruf = "Aufruf: fravo [DATEI]\n"
                            "       fravo --help | --version\n";

void hilfe() {
    std::fputs("FRAVO, Statiklehrprogramm für ebene Stabwerke: öffnet das Programmfenster.\n\n", stdout);
    std::fputs(kAufruf, stdout);
    std::fputs("\n  DATEI      ein Datensatz (*.txt, *.fravo), der im Eingabefenster geöffnet wird\n"
               "  --help     diese Übersicht\n"
               "  --version  Version und Lizenz\n\n"
               "Ohne Fenster prüft und berechnet fravo-batch einen Datensatz (fravo-batch --help).\n",
               stdout);
}

// Every event goes through notify: an allocation that fails in a handler of the
// window (painting a huge protocol, laying out a drawing) ends that handler,
// not the program and the student's text.
class Anwendung : public QApplication {
  public:
    using QApplication::QApplication;
    std::function<void()> beiSpeichermangel;
    bool notify(QObject* empfaenger, QEvent* ereignis) override {
        try {
            return QApplication::notify(empfaenger, ereignis);
        } catch (const std::bad_alloc&) {
            if (!imMangel_ && beiSpeichermangel) {
                imMangel_ = true;
                try {
                    beiSpeichermangel();
                } catch (...) {
                }
                imMangel_ = false;
            }
            return false;
        }
    }

  private:
    bool imMangel_ = false;
};

// Without a window system Qt ends the program with an abort (and a core dump);
// the student gets a sentence and the way to a protocol without a window.
const char* const kOhneFenster = "Für Protokolle ohne Fenster: fravo-batch DATEI\n";

// The platform is the environment's choice unless -platform or QT_QPA_PLATFORM names one.
bool plattformGenannt(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "-platform") || !std::strcmp(argv[i], "--platform")) return true;
    return false;
}

bool ohneBildschirm() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

// While the application object connects to the window system: a fatal message
// (DISPLAY names no running X server, no platform plugin works) ends the program
// with status 1 and a German sentence instead of an abort.
QtMessageHandler vorigeAusgabe = nullptr;
void ausgabeBeimStart(QtMsgType typ, const QMessageLogContext& kontext, const QString& text) {
    if (typ != QtFatalMsg) {
        if (vorigeAusgabe) vorigeAusgabe(typ, kontext, text);
        return;
    }
    // Qt's reason stays readable for whoever sets up the machine
    if (vorigeAusgabe) vorigeAusgabe(QtCriticalMsg, kontext, text);
    QString wo;
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(v))
            wo += (wo.isEmpty() ? "" : ", ") + QString::fromLatin1(v) + "=" + qEnvironmentVariable(v);
    std::fprintf(stderr,
                 "fravo: Das Programmfenster kann nicht geöffnet werden (kein Bildschirm erreichbar%s). %s",
                 wo.isEmpty() ? "" : (": " + wo).toLocal8Bit().constData(), kOhneFenster);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before the window system is contacted: works without a display.
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h") ||
            !std::strcmp(argv[i], "--hilfe")) {
            hilfe();
            return 0;
        } else if (!std::strcmp(argv[i], "--version"))
            return fravo::gebeVersionAus("fravo");

    if (ohneBildschirm() && !plattformGenannt(argc, argv)) {
        std::fprintf(stderr, "fravo: Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt). %s", kOhneFenster);
        return 1;
    }
    vorigeAusgabe = qInstallMessageHandler(ausgabeBeimStart);
    Anwendung app(argc, argv);
    qInstallMessageHandler(vorigeAusgabe);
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
    app.beiSpeichermangel = [&mainWin] { mainWin.meldeSpeichermangelImFenster(); };
    // recovery copies of unsaved text live in the user's data folder
    mainWin.aktiviereWiederherstellung(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                       "/wiederherstellung");
    // size, position and docks as the last window left them
    mainWin.merkeFensterlage();
    mainWin.show();
    if (!dateien.isEmpty()) {
        // After the window is on screen, so a message about the file has a parent to sit on.
        const QString datei = QFileInfo(dateien.front()).absoluteFilePath();
        QTimer::singleShot(0, &mainWin, [&mainWin, datei] { mainWin.oeffneDatei(datei); });
    }
    // then the texts crashed windows left unsaved (after the file, which would
    // otherwise replace a recovered text)
    QTimer::singleShot(0, &mainWin, [&mainWin] { mainWin.bieteWiederherstellungAn(); });
    // Ended by logout, shutdown or a signal: the text goes into its recovery copy
    // (offered at the next start) and the program ends without a question.
    fravo::gui::Signalwaechter signale({SIGTERM, SIGHUP, SIGINT});
    QObject::connect(&signale, &fravo::gui::Signalwaechter::empfangen, &mainWin, [&mainWin](int signal) {
        mainWin.sichereVorDemEnde();
        QCoreApplication::exit(128 + signal);
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &mainWin,
                     [&mainWin](QSessionManager&) { mainWin.sichereVorDemEnde(); });
    return app.exec();
}
