// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Wiederherstellung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace fravo::gui {

namespace {

// Copies of the first version named their process by the id only (in the file
// name); they are still read, so nothing a crash left behind before an update
// is lost.
const char* const kKopf1 = "FRAVO-Wiederherstellung 1";
const char* const kKopf2 = "FRAVO-Wiederherstellung 2";
const char* const kMuster = "wiederherstellung-*.fravo";

QString oderStrich(const QString& s) {
    return s.isEmpty() ? QString("-") : s;
}
QString ohneStrich(const QString& s) {
    return s == "-" ? QString() : s;
}

// A file name on one line of the header.
QByteArray kodiere(const QString& s) {
    return s.toUtf8().replace("%", "%25").replace("\n", "%0A").replace("\r", "%0D");
}
QString dekodiere(const QByteArray& b) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(b));
}

// The start time of a process in clock ticks since the boot: field 22 of
// /proc/<pid>/stat, counted after the command name in parentheses (which may
// itself hold blanks and parentheses). Empty when the process does not exist or
// has ended: a killed process stays a zombie (state Z) until its parent has
// collected it, and its window is gone all the same.
QString startzeit(qint64 pid) {
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray s = f.readAll();
    const auto ende = s.lastIndexOf(')');
    if (ende < 0) return {};
    const QList<QByteArray> felder = s.mid(ende + 2).split(' ');
    if (felder.size() <= 19 || felder[0] == "Z" || felder[0] == "X") return {};
    return QString::fromLatin1(felder[19]);
}

bool procVorhanden() {
    return QFileInfo::exists("/proc/self/stat");
}

bool prozessDa(qint64 pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The file name of a copy: unique per process; what it says is read from the header.
QString dateiname(const Prozesskennung& k) {
    static const QRegularExpression fremd("[^A-Za-z0-9._]");
    QString rechner = k.rechner;
    rechner.replace(fremd, "_");
    QString boot = k.boot.left(8);
    boot.replace(fremd, "_");
    return QString("wiederherstellung-%1-%2-%3-%4.fravo")
        .arg(rechner.left(64), oderStrich(boot), QString::number(k.pid), oderStrich(k.start));
}

} // namespace

Prozesskennung Prozesskennung::diese() {
    Prozesskennung k;
    k.rechner = QSysInfo::machineHostName();
    k.maschine = QString::fromLatin1(QSysInfo::machineUniqueId());
    k.boot = QString::fromLatin1(QSysInfo::bootUniqueId());
    k.pid = ::getpid();
    k.start = startzeit(k.pid);
    return k;
}

Prozesskennung Prozesskennung::laufende(qint64 pid) {
    Prozesskennung k = diese();
    k.start = startzeit(pid);
    // without /proc the id alone says whether the process exists
    const bool da = k.start.isEmpty() && !procVorhanden() ? prozessDa(pid) : !k.start.isEmpty();
    k.pid = da ? pid : 0;
    return k;
}

Wiederherstellung::Wiederherstellung(QString ordner, Prozesskennung eigene)
    : ordner_(std::move(ordner)), kennung_(std::move(eigene)) {
    eigene_ = QDir(ordner_).filePath(dateiname(kennung_));
}

bool Wiederherstellung::sichere(const QString& text, const QString& datei, const QString& stand) {
    fehler_.clear();
    if (!QDir().mkpath(ordner_)) {
        fehler_ = "Der Ordner kann nicht angelegt werden.";
        return false;
    }
    QSaveFile f(eigene_);
    if (!f.open(QIODevice::WriteOnly)) {
        fehler_ = f.errorString();
        return false;
    }
    // header lines, then the text exactly as it stands in the input pane
    const Prozesskennung& k = kennung_;
    const QByteArray kopf = QByteArray(kKopf2) + "\nRechner: " + oderStrich(k.rechner).toUtf8() + " " +
                            oderStrich(k.maschine).toUtf8() + "\nProzess: " + QByteArray::number(k.pid) +
                            " " + oderStrich(k.boot).toUtf8() + " " + oderStrich(k.start).toUtf8() +
                            "\nDatei: " + kodiere(datei) + "\nStand: " + kodiere(stand) +
                            "\nZeit: " + QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() +
                            "\n";
    f.write(kopf);
    f.write(text.toUtf8());
    if (!f.commit()) {
        fehler_ = f.errorString();
        return false;
    }
    gemeldet_ = false;
    return true;
}

QString Wiederherstellung::neuerFehler() {
    if (fehler_.isEmpty() || gemeldet_) return {};
    gemeldet_ = true;
    return fehler_;
}

void Wiederherstellung::entferne() {
    QFile::remove(eigene_);
}

bool Wiederherstellung::laeuftNoch(const Prozesskennung& k, const QDateTime& geschrieben) const {
    if (!k.gleicherRechner(kennung_)) {
        // A running window writes its copy every 30 s; one not written for a long
        // time is left behind. A time ahead of this computer's clock counts as fresh.
        const qint64 alter = geschrieben.msecsTo(QDateTime::currentDateTime());
        return alter < std::chrono::milliseconds(kFremdVeraltet).count();
    }
    // a copy of an earlier boot: every process of that boot has ended
    if (!k.boot.isEmpty() && k.boot != kennung_.boot) return false;
    const Prozesskennung jetzt = Prozesskennung::laufende(k.pid);
    if (jetzt.pid == 0) return false;
    // the same id, but a process started later: the system has given it anew
    return k.start.isEmpty() || jetzt.start.isEmpty() || jetzt.start == k.start;
}

QList<Wiederherstellung::Kopie> Wiederherstellung::verwaist() const {
    QList<Kopie> r;
    const QDir dir(ordner_);
    for (const QString& name : dir.entryList({kMuster}, QDir::Files)) {
        const QString pfad = dir.filePath(name);
        if (pfad == eigene_) continue;
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QDateTime geschrieben = QFileInfo(f).lastModified();
        const QByteArray inhalt = f.readAll();
        // the header lines, then the text
        const qsizetype z1 = inhalt.indexOf('\n');
        if (z1 < 0) continue;
        const QByteArray version = inhalt.left(z1);
        const int anzZeilen = version == kKopf2 ? 5 : version == kKopf1 ? 2 : -1;
        if (anzZeilen < 0) continue;
        QList<QByteArray> zeilen;
        qsizetype pos = z1 + 1;
        for (int i = 0; i < anzZeilen && pos >= 0; ++i) {
            const qsizetype z = inhalt.indexOf('\n', pos);
            if (z < 0) {
                pos = -1;
                break;
            }
            zeilen.push_back(inhalt.mid(pos, z - pos));
            pos = z + 1;
        }
        if (pos < 0) continue;
        const auto wert = [&](int i, const char* schluessel) -> QByteArray {
            const QByteArray s = QByteArray(schluessel) + ": ";
            return zeilen[i].startsWith(s) ? zeilen[i].mid(s.size()) : QByteArray();
        };

        Kopie k;
        k.pfad = pfad;
        k.geschrieben = geschrieben;
        k.text = QString::fromUtf8(inhalt.mid(pos));
        Prozesskennung von;
        if (version == kKopf2) {
            const QStringList rechner = QString::fromUtf8(wert(0, "Rechner")).split(' ');
            const QStringList prozess = QString::fromUtf8(wert(1, "Prozess")).split(' ');
            if (rechner.size() != 2 || prozess.size() != 3) continue;
            von.rechner = ohneStrich(rechner[0]);
            von.maschine = ohneStrich(rechner[1]);
            von.pid = prozess[0].toLongLong();
            von.boot = ohneStrich(prozess[1]);
            von.start = ohneStrich(prozess[2]);
            k.datei = dekodiere(wert(2, "Datei"));
            k.stand = dekodiere(wert(3, "Stand"));
            k.zeit = QDateTime::fromString(QString::fromUtf8(wert(4, "Zeit")), Qt::ISODateWithMs);
        } else {
            // the first version: this computer, the process id in the file name
            von = kennung_;
            von.pid = name.section('-', 1).section('.', 0, 0).toLongLong();
            von.start.clear();
            k.datei = QString::fromUtf8(wert(0, "Datei"));
            k.zeit = QDateTime::fromString(QString::fromUtf8(wert(1, "Zeit")), Qt::ISODate);
        }
        if (von == kennung_) continue;              // this process (a second window of it)
        if (laeuftNoch(von, geschrieben)) continue; // another window is still working on it
        k.rechner = von.rechner;
        if (!k.zeit.isValid()) k.zeit = geschrieben;
        r.push_back(k);
    }
    std::sort(r.begin(), r.end(), [](const Kopie& a, const Kopie& b) { return a.zeit > b.zeit; });
    return r;
}

bool Wiederherstellung::loesche(const Kopie& k) {
    const QFileInfo jetzt(k.pfad);
    if (!jetzt.exists()) return true;
    if (k.geschrieben.isValid() && jetzt.lastModified() != k.geschrieben) return false;
    return QFile::remove(k.pfad);
}

} // namespace fravo::gui
