// SPDX-License-Identifier: GPL-3.0-or-later
// Measurement: a protocol file shown in the protocol pane, offscreen. Prints the
// longest gap of the event loop (a zero timer that notes how long it waited),
// the time of each step and the peak RSS.
//
// Usage: fravo-protokollansicht DATEI [--rechnen] [--textfeld] [--ein-block] [--bis MB]
//   default      the protocol view, DATEI a protocol, fed with blocks of about
//                64 KiB of whole lines, one per turn of the event loop
//   --rechnen    DATEI is a data set: check with echo and calculation run in one
//                turn of the event loop and write to the pane through the protocol
//                sink, as the window's commands do (blocks of up to some KiB)
//   --ein-block  the view, the whole file appended as one block
//   --textfeld   a QPlainTextEdit through the protocol sink: the blocks are
//                collected and appended in one go, as for one command
//   --bis MB     only the first MB megabytes (whole lines)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "analysis/Ergebnis.h"
#include "app/GuiProtokoll.h"
#include "app/ProtokollAnsicht.h"
#include "app/SubWindow.h"
#include "input/Meldungen.h"
#include "protocol/Durchlauf.h"

namespace {

long statusKiB(const char* feld) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith(feld)) return z.mid(qsizetype(std::strlen(feld))).trimmed().split(' ')[0].toLong();
    return -1;
}

double mib(long kib) {
    return kib / 1024.0;
}

// Reads whole lines of about 64 KiB at a time, the last line break of each left out:
// appended as blocks they give the file's text again.
class Blockleser {
  public:
    Blockleser(const char* pfad, qint64 grenze) : ein_(pfad, std::ios::binary), grenze_(grenze) {}
    bool offen() const { return bool(ein_); }
    bool naechster(std::string& block) {
        block.clear();
        std::string zeile;
        bool etwas = false;
        while (block.size() < 65536 && gelesen_ < grenze_ && std::getline(ein_, zeile)) {
            if (etwas) block += '\n';
            block += zeile;
            gelesen_ += qint64(zeile.size()) + 1;
            etwas = true;
        }
        return etwas;
    }

  private:
    std::ifstream ein_;
    qint64 grenze_;
    qint64 gelesen_ = 0;
};

class StilleMeldungen : public fravo::Meldungen {
  public:
    void eingabefehler(const std::string&, const std::string&, bool) override {}
    void infos(const std::string&, const std::string&) override {}
};

// Passes the blocks on and notes the time spent in the pane's sink.
class Zeitprotokoll : public fravo::Protokoll {
  public:
    explicit Zeitprotokoll(fravo::Protokoll& ziel) : ziel_(ziel) {}
    void anhaengen(const std::string& block) override {
        QElapsedTimer t;
        t.start();
        ziel_.anhaengen(block);
        const qint64 ns = t.nsecsElapsed();
        summeNs += ns;
        laengsterNs = std::max(laengsterNs, ns);
        ++bloecke;
        bytes += qint64(block.size()) + (bloecke > 1 ? 1 : 0);
    }
    qint64 summeNs = 0, laengsterNs = 0, bloecke = 0, bytes = 0;

  private:
    fravo::Protokoll& ziel_;
};

void taste(QWidget* w, int key, Qt::KeyboardModifiers mod = {}) {
    QKeyEvent e(QEvent::KeyPress, key, mod);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::cout << "Aufruf: fravo-protokollansicht PROTOKOLL [--textfeld] [--ein-block] [--bis MB] "
                         "[--rechnen]\n\n"
                         "Lädt eine Protokolldatei ohne Bildschirm in das Ausgabefenster und gibt die\n"
                         "längste Pause der Ereignisschleife und den größten Speicherbedarf aus.\n";
            return 0;
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::cerr << "Aufruf: fravo-protokollansicht PROTOKOLL [--textfeld] [--ein-block] [--bis MB]\n";
        return 2;
    }
    const bool textfeld = args.contains("--textfeld");
    const bool einBlock = args.contains("--ein-block");
    const bool rechnen = args.contains("--rechnen");
    qint64 grenze = std::numeric_limits<qint64>::max();
    if (int i = int(args.indexOf("--bis")); i > 0 && i + 1 < args.size())
        grenze = args[i + 1].toLongLong() << 20;

    Blockleser leser(argv[1], grenze);
    if (!leser.offen()) {
        std::cerr << "Datei nicht lesbar: " << argv[1] << "\n";
        return 1;
    }
    const QFont schrift = fravo::gui::editorSchrift("Courier New", 10);
    fravo::gui::ProtokollAnsicht ansicht;
    QPlainTextEdit pane;
    QAbstractScrollArea* w = textfeld ? static_cast<QAbstractScrollArea*>(&pane) : &ansicht;
    if (textfeld) {
        pane.setLineWrapMode(QPlainTextEdit::NoWrap);
        pane.setUndoRedoEnabled(false);
        pane.setFont(schrift);
    } else {
        ansicht.setSchrift(schrift);
    }
    w->resize(1000, 700);
    w->show();
    fravo::gui::GuiProtokoll senke(nullptr);
    if (textfeld)
        senke.setzePane(&pane);
    else
        senke.setzePane(&ansicht);

    // The heartbeat: the longest wait between two turns of the event loop.
    QElapsedTimer uhr, gesamt;
    qint64 laengsteLuecke = 0;
    QTimer herz;
    herz.setInterval(0);
    QObject::connect(&herz, &QTimer::timeout, [&] {
        laengsteLuecke = std::max(laengsteLuecke, uhr.nsecsElapsed() / 1000000);
        uhr.restart();
    });

    const long rssStart = statusKiB("VmRSS:");
    std::string einzelblock;
    if (einBlock) { // read before the clock runs; its memory is the caller's
        std::string b;
        while (leser.naechster(b))
            einzelblock += (einzelblock.empty() ? "" : "\n") + b;
    }
    const long rssVorher = statusKiB("VmRSS:");

    // Steps, one per turn of the event loop; each waits until the view has no
    // index work left.
    std::vector<std::pair<std::string, std::function<bool()>>> schritte; // true: step done
    std::string block;
    qint64 bytes = 0;
    Zeitprotokoll zeitprotokoll(senke);
    if (rechnen) {
        schritte.push_back({"Pruefung mit Echo und Berechnung", [&] {
                                std::ifstream ein(argv[1], std::ios::binary);
                                const std::string daten((std::istreambuf_iterator<char>(ein)), {});
                                StilleMeldungen m;
                                fravo::Durchlauf lauf(&zeitprotokoll, m);
                                lauf.fuehreAus(daten);
                                if (!lauf.ergebnis()->vollstaendig)
                                    std::printf("Berechnung nicht erfolgreich\n");
                                bytes = zeitprotokoll.bytes;
                                std::printf(
                                    "  davon im Protokoll: %.1f ms fuer %lld Bloecke (laengster %.1f ms)\n",
                                    zeitprotokoll.summeNs / 1e6, (long long)zeitprotokoll.bloecke,
                                    zeitprotokoll.laengsterNs / 1e6);
                                return true;
                            }});
    } else if (einBlock) {
        schritte.push_back({"anhaengen (ein Block)", [&] {
                                senke.anhaengen(einzelblock);
                                bytes = qint64(einzelblock.size());
                                return true;
                            }});
    } else {
        schritte.push_back({"anhaengen (Bloecke, je Runde einer)", [&] {
                                if (!leser.naechster(block)) return true;
                                bytes += qint64(block.size()) + (bytes ? 1 : 0);
                                senke.anhaengen(block);
                                return false;
                            }});
    }
    schritte.push_back({"flush", [&] {
                            senke.flush();
                            return true;
                        }});
    // a repaint that the view holds back (at most every 100 ms) does not hold up the next block
    auto fertig = [&] { return textfeld || ansicht.indexFertig(); };
    schritte.push_back({"Ctrl+Home", [&] {
                            taste(w, Qt::Key_Home, Qt::ControlModifier);
                            return true;
                        }});
    schritte.push_back({"10 x Bild ab", [&] {
                            for (int i = 0; i < 10; ++i)
                                taste(w, Qt::Key_PageDown);
                            return true;
                        }});
    schritte.push_back({"Ctrl+End", [&] {
                            taste(w, Qt::Key_End, Qt::ControlModifier);
                            return true;
                        }});
    schritte.push_back({"Suche rueckwaerts \"Berechnung erfolgte\"", [&] {
                            if (textfeld)
                                pane.find("Berechnung erfolgte", QTextDocument::FindBackward);
                            else
                                ansicht.suche("Berechnung erfolgte", true);
                            return true;
                        }});
    schritte.push_back({"Suche vorwaerts (fehlt)", [&] {
                            if (textfeld)
                                pane.find("gibt es nicht");
                            else
                                ansicht.suche("gibt es nicht", false);
                            return true;
                        }});

    size_t schritt = 0;
    qint64 schrittNs = 0, laengsterAufruf = 0;
    QTimer treiber;
    treiber.setInterval(0);
    QObject::connect(&treiber, &QTimer::timeout, [&] {
        if (!fertig()) return; // index slices run in between
        if (schritt == schritte.size()) {
            // Let pending paints happen, then stop.
            treiber.stop();
            QTimer::singleShot(200, &app, &QApplication::quit);
            return;
        }
        QElapsedTimer t;
        t.start();
        const bool erledigt = schritte[schritt].second();
        const qint64 ns = t.nsecsElapsed();
        laengsterAufruf = std::max(laengsterAufruf, ns);
        schrittNs += ns;
        if (erledigt) {
            // The time of the calls; the view's index slices and paints run in the turns between.
            std::printf("%-40s %9.1f ms in den Aufrufen (laengster %7.1f ms), seit Beginn %6.1f s\n",
                        schritte[schritt].first.c_str(), schrittNs / 1e6, laengsterAufruf / 1e6,
                        gesamt.elapsed() / 1000.0);
            std::fflush(stdout);
            ++schritt;
            schrittNs = laengsterAufruf = 0;
        }
    });

    gesamt.start();
    uhr.start();
    herz.start();
    treiber.start();
    app.exec();

    const qint64 zeilen = textfeld ? pane.document()->blockCount() : ansicht.zeilenanzahl();
    std::printf("\n%s: %.1f MB, %lld Zeilen, %.1f s gesamt\n",
                textfeld ? "QPlainTextEdit" : "ProtokollAnsicht", bytes / 1e6, (long long)zeilen,
                gesamt.elapsed() / 1000.0);
    std::printf("laengste Luecke der Ereignisschleife: %lld ms\n", (long long)laengsteLuecke);
    std::printf("RSS: Start %.0f MiB, vor dem Laden %.0f MiB, danach %.0f MiB, Spitze %.0f MiB\n",
                mib(rssStart), mib(rssVorher), mib(statusKiB("VmRSS:")), mib(statusKiB("VmHWM:")));
    if (!textfeld)
        std::printf("Text und Zeilenindex der Ansicht: %.0f MiB\n", ansicht.speicherbedarf() / 1048576.0);
    return 0;
}
