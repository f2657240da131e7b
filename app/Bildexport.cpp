// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Bildexport.h"

#include <QApplication>
#include <algorithm>
#include <cctype>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "app/Berichtsdruck.h"
#include "app/SzeneRenderer.h"
#include "graphics/Beschriftungslayout.h"
#include "graphics/SzeneJson.h"

namespace {

bool istJson(const std::string& pfad) {
    if (pfad.size() < 5) return false;
    std::string endung = pfad.substr(pfad.size() - 5);
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return endung == ".json";
}

// Rendering and measuring text need a GUI application; without a display it
// draws offscreen. It lives for the call (none is made when one exists).
class Anwendung {
  public:
    Anwendung() {
        if (QApplication::instance()) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own notes (a missing runtime folder, fonts) are no messages of the tool.
        qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
            if (typ == QtCriticalMsg || typ == QtFatalMsg) std::cerr << text.toStdString() << '\n';
        });
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }

  private:
    // QApplication keeps references to both for its lifetime.
    static inline int argc_ = 1;
    static inline char name_[] = "fravo-batch";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

std::string exportiere(fravo::Szene& szene, const std::string& pfad, int breite, int hoehe) {
    const Anwendung app;

    std::string fehler;
    if (istJson(pfad)) {
        // the labels laid out for the picture's size, as the picture would show them
        const double f = fravo::gui::bildfaktor(breite, hoehe);
        fravo::ordneBeschriftungenAn(szene, breite / f, hoehe / f, fravo::gui::gemesseneBreite());
        if (fravo::schreibeSzeneJson(szene, pfad, &fehler)) return {};
    } else if (fravo::gui::speichereSzene(szene, pfad, &fehler, breite, hoehe))
        return {};
    return fehler.empty() ? "Die Datei " + pfad + " konnte nicht geschrieben werden." : fehler;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const char*
fravo_bildexport(int version, fravo::Szene* szene, const char* pfad, int breite, int hoehe) {
    static std::string fehler;
    // nothing may leave a C function: every failure becomes its text
    try {
        if (version != fravo::kBildexportVersion || !szene || !pfad)
            fehler = "Der Bildexport gehört zu einer anderen Version von fravo-batch.";
        else
            fehler = exportiere(*szene, pfad, breite, hoehe);
    } catch (const std::bad_alloc&) {
        fehler = "Für das Bild reicht der Speicher nicht.";
    } catch (const std::exception& e) {
        fehler = e.what();
    }
    return fehler.empty() ? nullptr : fehler.c_str();
}

extern "C" __attribute__((visibility("default"))) const char*
fravo_bericht(int version, const fravo::Bericht* bericht, const char* pfad) {
    static std::string fehler;
    try {
        fehler.clear();
        if (version != fravo::kBildexportVersion || !bericht || !pfad)
            fehler = "Der Bildexport gehört zu einer anderen Version von fravo-batch.";
        else {
            const Anwendung app;
            if (!fravo::gui::speichereBericht(*bericht, pfad, &fehler) && fehler.empty())
                fehler = std::string("Die Datei ") + pfad + " konnte nicht geschrieben werden.";
        }
    } catch (const std::bad_alloc&) {
        fehler = "Für den Bericht reicht der Speicher nicht.";
    } catch (const std::exception& e) {
        fehler = e.what();
    }
    return fehler.empty() ? nullptr : fehler.c_str();
}
