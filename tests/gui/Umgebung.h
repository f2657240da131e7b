// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the GUI tests: a working folder with the runtime files and a set of
// dialogs that answer at once and record what they were asked.

#include <QDir>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <vector>

#include "app/Dialoge.h"

namespace fravo::test {

// What a message box showed.
struct Box {
    QMessageBox::Icon icon;
    QString titel, text, info, details;
};

struct Attrappen {
    std::deque<QString> oeffnen;     // answers of the open dialog (empty = cancel)
    std::deque<QString> speichern;   // answers of the save dialog
    std::deque<QString> speicherTyp; // file type chosen there; none: the first of the list
    std::deque<int> zeilen;          // answers of "Gehe zu Zeile" (0 = cancel)
    std::vector<QString> speicherFilter;
    std::deque<gui::Antwort> frage;            // answers of the save question
    std::deque<gui::Antwort> wiederherstellen; // answers of the recovery question (none: Nein)
    std::vector<gui::Wiederherstellungsfrage> wiederherstellFragen;
    // answers of the question about a file changed on disk (none: Nein, the text
    // of the window is kept or saved over it)
    std::deque<gui::Antwort> dateiGeaendert;
    std::vector<QString> dateiGeaendertFragen;
    std::vector<Box> boxen;
    std::vector<QString> speicherCaptions;
    std::vector<QUrl> urls;
    int fragen = 0;
    int oeffnenAufrufe = 0;
    bool browserOk = true;

    gui::Dialoge dialoge() {
        gui::Dialoge d;
        d.wiederherstellen = [this](QWidget*, const gui::Wiederherstellungsfrage& f) {
            wiederherstellFragen.push_back(f);
            if (wiederherstellen.empty()) return gui::Antwort::Nein;
            const gui::Antwort x = wiederherstellen.front();
            wiederherstellen.pop_front();
            return x;
        };
        d.dateiGeaendert = [this](QWidget*, const QString& frage, bool) {
            dateiGeaendertFragen.push_back(frage);
            if (dateiGeaendert.empty()) return gui::Antwort::Nein;
            const gui::Antwort x = dateiGeaendert.front();
            dateiGeaendert.pop_front();
            return x;
        };
        d.dateiOeffnen = [this](QWidget*) {
            ++oeffnenAufrufe;
            if (oeffnen.empty()) return QString();
            QString s = oeffnen.front();
            oeffnen.pop_front();
            return s;
        };
        d.dateiSpeichern = [this](QWidget*, const QString& caption, const QString&, const QString&) {
            speicherCaptions.push_back(caption);
            if (speichern.empty()) return QString();
            QString s = speichern.front();
            speichern.pop_front();
            return s;
        };
        d.speicherziel = [this](QWidget*, const QString& caption, const QString&, const QString& filter) {
            speicherCaptions.push_back(caption);
            speicherFilter.push_back(filter);
            if (speichern.empty()) return gui::Speicherziel{};
            gui::Speicherziel z{speichern.front(), filter.section(";;", 0, 0)};
            speichern.pop_front();
            if (!speicherTyp.empty()) {
                z.filter = speicherTyp.front();
                speicherTyp.pop_front();
            }
            return z;
        };
        d.zeileWaehlen = [this](QWidget*, int, int) {
            if (zeilen.empty()) return 0;
            const int z = zeilen.front();
            zeilen.pop_front();
            return z;
        };
        d.aenderungenSpeichern = [this](QWidget*) {
            ++fragen;
            if (frage.empty()) return gui::Antwort::Abbrechen;
            auto a = frage.front();
            frage.pop_front();
            return a;
        };
        d.zeigeBox = [this](QMessageBox& b) {
            boxen.push_back({b.icon(), b.windowTitle(), b.text(), b.informativeText(), b.detailedText()});
        };
        d.oeffneUrl = [this](const QUrl& u) {
            urls.push_back(u);
            return browserOk;
        };
        return d;
    }
};

// A fresh copy of the runtime folder (examples, help pages, icons).
class Arbeitsordner {
  public:
    Arbeitsordner() { kopiere(FRAVO_RUNTIME, dir.path()); }
    QString pfad() const { return dir.path(); }
    QString datei(const QString& rel) const { return dir.path() + "/" + rel; }

  private:
    static void kopiere(const QString& von, const QString& nach) {
        QDir q(von);
        QDir().mkpath(nach);
        for (const QString& f : q.entryList(QDir::Files))
            QFile::copy(q.filePath(f), nach + "/" + f);
        for (const QString& d : q.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            kopiere(q.filePath(d), nach + "/" + d);
    }
    QTemporaryDir dir;
};

QString lese(const QString& pfad);
void schreibe(const QString& pfad, const QString& text);

} // namespace fravo::test

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
