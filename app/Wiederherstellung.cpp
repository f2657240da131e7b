/*
 * Keeps one copy of unsaved text per process, under a file name that carries the process number.
 * sichere writes three header lines and then the text; verwaist reads the same layout back and
 * skips copies whose process still runs, so both must change together.
 */
#include "app/Wiederherstellung.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace fravo::gui {

namespace {

const char* const kKopf = "FRAVO-Wiederherstellung 1";
const char* const kMuster = "wiederherstellung-*.fravo";

// Signal 0 sends nothing and only tests whether the process exists; EPERM means it does but may
// not be signalled. Numbers up to 0 are refused because kill takes them as groups of processes.
bool laeuft(qint64 pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

Wiederherstellung::Wiederherstellung(QString ordner) : ordner_(std::move(ordner)) {
    eigene_ = QDir(ordner_).filePath(QString("wiederherstellung-%1.fravo").arg(::getpid()));
}

bool Wiederherstellung::sichere(const QString& text, const QString& datei) {
    if (!QDir().mkpath(ordner_)) return false;
    QSaveFile f(eigene_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // header lines, then the text exactly as it stands in the input pane
    const QByteArray kopf = QByteArray(kKopf) + "\nDatei: " + datei.toUtf8() +
                            "\nZeit: " + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + "\n";
    // The results of write go unchecked because commit returns false after a failed write.
    f.write(kopf);
    f.write(text.toUtf8());
    return f.commit();
}

void Wiederherstellung::entferne() {
    QFile::remove(eigene_);
}

QList<Wiederherstellung::Kopie> Wiederherstellung::verwaist() const {
    QList<Kopie> r;
    const QDir dir(ordner_);
    for (const QString& name : dir.entryList({kMuster}, QDir::Files)) {
        const QString pfad = dir.filePath(name);
        if (pfad == eigene_) continue;
        // "wiederherstellung-4711.fravo" gives "4711.fravo", then 4711; a part that is no number
        // gives 0, which laeuft reports as not running.
        const qint64 pid = name.section('-', 1).section('.', 0, 0).toLongLong();
        if (laeuft(pid)) continue; // another window is still working on it
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray inhalt = f.readAll();
        const auto z1 = inhalt.indexOf('\n'), z2 = inhalt.indexOf('\n', z1 + 1),
                   z3 = inhalt.indexOf('\n', z2 + 1);
        // Each position is tested because the search after a miss starts at 0 again: with a single
        // line break at 5, z1 is 5, z2 is -1 and z3 is 5.
        if (z1 < 0 || z2 < 0 || z3 < 0 || inhalt.left(z1) != kKopf) continue;
        Kopie k;
        k.pfad = pfad;
        k.datei = QString::fromUtf8(inhalt.mid(z1 + 1, z2 - z1 - 1)).mid(QString("Datei: ").size());
        k.zeit =
            QDateTime::fromString(QString::fromUtf8(inhalt.mid(z2 + 1, z3 - z2 - 1)).mid(6), Qt::ISODate);
        k.text = QString::fromUtf8(inhalt.mid(z3 + 1));
        r.push_back(k);
    }
    std::sort(r.begin(), r.end(), [](const Kopie& a, const Kopie& b) { return a.zeit > b.zeit; });
    return r;
}

void Wiederherstellung::loesche(const Kopie& k) {
    QFile::remove(k.pfad);
}

} // namespace fravo::gui
