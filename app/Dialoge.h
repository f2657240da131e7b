// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every modal dialog of the window goes through one of these functions. The
// window uses the real dialogs; the tests put in functions that answer at once,
// so no test ever waits on a modal window.

#include <QString>
#include <QUrl>
#include <functional>

class QMessageBox;
class QPrinter;
class QWidget;

namespace fravo::gui {

enum class Antwort { Ja, Nein, Abbrechen };

// What of a protocol of several runs goes to the printer.
enum class Druckumfang { LetzterLauf, Alles, Abbrechen };

// The answer of a save dialog: the file name and the filter (file type) chosen in it.
struct Speicherziel {
    QString pfad;   // empty when the user cancelled
    QString filter; // e.g. "Text-Datei (*.txt)"
};

// The question about one recovery copy.
struct Wiederherstellungsfrage {
    QString frage;               // what the copy is and what the answers do
    QString text;                // the saved text, to look at before deciding
    bool inDiesesFenster = true; // Ja restores into this window; false: Ja saves it to a file
};

struct Dialoge {
    // A file to open; an empty name means the user cancelled.
    std::function<QString(QWidget* parent)> dateiOeffnen;
    // A file to save to; an empty name means the user cancelled.
    std::function<QString(QWidget* parent, const QString& caption, const QString& verzeichnis,
                          const QString& filter)>
        dateiSpeichern;
    // A file to save a text to, with the file type chosen in the dialog.
    std::function<Speicherziel(QWidget* parent, const QString& caption, const QString& verzeichnis,
                               const QString& filter)>
        speicherziel;
    // "Gehe zu Zeile": a line number between 1 and letzte, starting at aktuell;
    // 0 when the user cancelled.
    std::function<int(QWidget* parent, int aktuell, int letzte)> zeileWaehlen;
    // "Sollen die Änderungen am Datensatz gespeichert werden?"
    std::function<Antwort(QWidget* parent)> aenderungenSpeichern;
    // A recovery copy another window left behind, one question per copy:
    // Ja restores it (into this window, or to a file when this window holds a
    // recovered text already), Nein discards the copy, Abbrechen keeps it for
    // the next start.
    std::function<Antwort(QWidget* parent, const Wiederherstellungsfrage& f)> wiederherstellen;
    // The file of the input text was written by someone else since it was opened
    // or saved here. Before "Speichern" (vorDemSpeichern): Ja reloads it, Nein
    // overwrites it, Abbrechen saves nothing. When the window comes to the front:
    // Ja reloads it, Nein keeps the text of the window.
    std::function<Antwort(QWidget* parent, const QString& frage, bool vorDemSpeichern)> dateiGeaendert;
    // Shows a prepared message box modally.
    std::function<void(QMessageBox& box)> zeigeBox;
    // Opens a local page in the user's browser; false when that failed.
    std::function<bool(const QUrl& url)> oeffneUrl;
    // The print dialog ("Drucken") for the printer; true when the user accepted
    // it (the printer then holds the choice: device, pages, a PDF file).
    std::function<bool(QWidget* parent, QPrinter& printer)> drucken;
    // The print preview ("Druckvorschau") of the pages malen draws; modal until closed.
    std::function<void(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& malen)>
        druckvorschau;
    // A protocol of laeufe runs: print the last one or all of them.
    std::function<Druckumfang(QWidget* parent, int laeufe)> druckumfang;
};

// The real dialogs of the desktop.
Dialoge standardDialoge();

inline constexpr const char* kFrageAenderungen = "Sollen die Änderungen am Datensatz gespeichert werden?";
// Under the file types of the save dialog for data sets.
inline constexpr const char* kHinweisFravoDatei =
    "Ein Doppelklick auf eine .fravo-Datei im Dateimanager öffnet sie in FRAVO; eine .txt-Datei öffnet dort "
    "der Texteditor. Beide enthalten denselben Datensatztext.";

} // namespace fravo::gui
