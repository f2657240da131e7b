// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recovery copies of unsaved input text, as editors keep them: written in the
// background while the student works (and before every run), offered again on
// the next start when the program ended without saving (a crash, a killed
// process), removed when the text is saved or its changes are discarded.
//
// Several windows may share the folder, also windows on other computers that
// share the home folder. A copy therefore names the process that writes it by
// computer, boot, process id and the start time of that process: a process id
// that the system has given to a new process since does not keep a dead
// window's copy hidden. A copy of another computer counts as left behind only
// when its window has not written it for kFremdVeraltet (a running window
// writes its copy every 30 s), since the processes there cannot be asked.

#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>

namespace fravo::gui {

// The process that writes a copy.
struct Prozesskennung {
    QString rechner;  // host name
    QString maschine; // machine id, empty where the system has none
    QString boot;     // id of the running boot, empty where the system has none
    qint64 pid = 0;
    QString start; // start time of the process within its boot, empty where unknown

    // This process.
    static Prozesskennung diese();
    // The process pid of this computer as it runs now; pid 0 when there is none.
    static Prozesskennung laufende(qint64 pid);
    bool gleicherRechner(const Prozesskennung& o) const {
        return rechner == o.rechner && maschine == o.maschine;
    }
    bool operator==(const Prozesskennung& o) const = default;
};

class Wiederherstellung {
  public:
    // ordner: where the copies live (created when needed); every running window
    // keeps its own copy there, named by its process.
    explicit Wiederherstellung(QString ordner, Prozesskennung eigene = Prozesskennung::diese());

    // Writes this window's copy of text, which belongs to the file datei (empty
    // for a new data set); stand: what the window knew of that file on disk
    // (Dateistand::alsText). The old copy stays intact if the write fails;
    // fehler() then says why.
    bool sichere(const QString& text, const QString& datei, const QString& stand = {});
    // Removes this window's copy (the text was saved or its changes discarded).
    void entferne();

    struct Kopie {
        QString pfad;    // the copy itself
        QString datei;   // the data-set file the text belongs to, empty for a new one
        QString stand;   // the state of that file the text started from, empty when unknown
        QString rechner; // the computer of the window that wrote it
        QDateTime zeit;
        QDateTime geschrieben; // the copy file's time when it was read
        QString text;
    };
    // Copies left behind by windows that are no longer running, newest first.
    // Nothing is removed here.
    QList<Kopie> verwaist() const;
    // Removes a copy the user has seen; a copy written again since it was read
    // (its window lives after all) stays. False when it could not be removed.
    static bool loesche(const Kopie& k);

    QString eigenerPfad() const { return eigene_; }
    QString ordner() const { return ordner_; }
    const Prozesskennung& kennung() const { return kennung_; }
    // Why the last write failed; empty after a successful one.
    QString fehler() const { return fehler_; }
    // The failure of the last write, once: empty when it was reported already
    // (or the write succeeded), so the window tells it once and not every 30 s.
    QString neuerFehler();

    static constexpr std::chrono::minutes kFremdVeraltet{10};

  private:
    bool laeuftNoch(const Prozesskennung& k, const QDateTime& geschrieben) const;
    QString ordner_, eigene_;
    Prozesskennung kennung_;
    QString fehler_;
    bool gemeldet_ = false;
};

} // namespace fravo::gui
