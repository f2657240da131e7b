// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Dateiwaechter.h"

#include <QCryptographicHash>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

namespace fravo::gui {

namespace {

// Detects that a file was rewritten by comparing it with a remembered state: size and time first,
// the SHA-256 of the content only when those differ. merke sets that state, geaendert compares the
// disk with it, gesehen notes a change already asked about so that neuGeaendert stays quiet on it,
// and behalte takes the disk as the new state. The signal pruefen comes from the activation of the
// window and from the file watcher, the latter delayed by a timer.
struct Kennzahlen {
    bool vorhanden = false;
    qint64 groesse = -1;
    qint64 zeit = 0;
};

Kennzahlen kennzahlen(const QString& pfad) {
    const QFileInfo i(pfad);
    if (!i.isFile()) return {};
    return {true, i.size(), i.lastModified().toMSecsSinceEpoch()};
}

// Empty when the file cannot be opened.
QByteArray pruefsummeVon(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

} // namespace

Dateistand Dateistand::von(const QString& pfad) {
    const Kennzahlen k = kennzahlen(pfad);
    Dateistand s;
    if (!k.vorhanden) return s;
    s.vorhanden = true;
    s.groesse = k.groesse;
    s.zeit = k.zeit;
    s.pruefsumme = pruefsummeVon(pfad);
    return s;
}

QString Dateistand::alsText() const {
    if (!vorhanden) return {};
    return QString("%1 %2 %3").arg(groesse).arg(zeit).arg(QString::fromLatin1(pruefsumme));
}

Dateistand Dateistand::ausText(const QString& text) {
    const QStringList t = text.split(' ');
    Dateistand s;
    // Anything but three parts is not known. A state without checksum is written as "12 345 ",
    // which splits into three parts with the last one empty, and vorhanden then stays false.
    if (t.size() != 3) return s;
    bool ok1 = false, ok2 = false;
    s.groesse = t[0].toLongLong(&ok1);
    s.zeit = t[1].toLongLong(&ok2);
    s.pruefsumme = t[2].toLatin1();
    s.vorhanden = ok1 && ok2 && !s.pruefsumme.isEmpty();
    return s.vorhanden ? s : Dateistand{};
}

Dateiwaechter::Dateiwaechter(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
    fenster_->installEventFilter(this);
    verzoegerung_.setSingleShot(true);
    verzoegerung_.setInterval(300);
    // Each notice restarts the 300 ms, so a file written in several steps leads to one check after
    // the last step. A window in the background is not asked now; its activation does that later.
    connect(&verzoegerung_, &QTimer::timeout, this, [this] {
        beobachte();
        if (fenster_->isActiveWindow()) emit pruefen();
    });
    connect(&beobachter_, &QFileSystemWatcher::fileChanged, this, [this] { verzoegerung_.start(); });
}

void Dateiwaechter::merke(const QString& pfad) {
    merke(pfad, Dateistand::von(pfad));
}

void Dateiwaechter::merke(const QString& pfad, const Dateistand& stand) {
    pfad_ = pfad;
    stand_ = stand;
    // No existing file has size -1, so the first change after merke counts as new.
    gesehenGroesse_ = -1;
    gesehenZeit_ = 0;
    beobachte();
}

void Dateiwaechter::vergiss() {
    pfad_.clear();
    stand_ = {};
    beobachte();
}

// A file replaced by another (a save through a temporary file) is no longer
// watched under its name: the name is watched anew after every change.
void Dateiwaechter::beobachte() {
    // Qt warns when removePaths gets an empty list.
    if (!beobachter_.files().isEmpty()) beobachter_.removePaths(beobachter_.files());
    if (!pfad_.isEmpty() && QFileInfo(pfad_).isFile()) beobachter_.addPath(pfad_);
}

bool Dateiwaechter::geaendert() {
    if (pfad_.isEmpty() || !stand_.vorhanden) return false;
    const Kennzahlen k = kennzahlen(pfad_);
    if (!k.vorhanden) return false;
    if (k.groesse == stand_.groesse && k.zeit == stand_.zeit) return false;
    // written again, perhaps with the same content
    const QByteArray summe = pruefsummeVon(pfad_);
    if (summe == stand_.pruefsumme) {
        // Same content under a new time: with the new numbers adopted, the next check ends at the
        // comparison above without reading the file.
        stand_.groesse = k.groesse;
        stand_.zeit = k.zeit;
        return false;
    }
    return true;
}

bool Dateiwaechter::neuGeaendert() {
    if (!geaendert()) return false;
    const Kennzahlen k = kennzahlen(pfad_);
    // Asked about at size 500 and time 1000, the file stays quiet until one of the two differs,
    // say time 2000.
    return k.groesse != gesehenGroesse_ || k.zeit != gesehenZeit_;
}

void Dateiwaechter::gesehen() {
    const Kennzahlen k = kennzahlen(pfad_);
    gesehenGroesse_ = k.groesse;
    gesehenZeit_ = k.zeit;
}

void Dateiwaechter::behalte() {
    if (!pfad_.isEmpty()) stand_ = Dateistand::von(pfad_);
}

// Only watches the events of the window; they are passed on and still reach it.
bool Dateiwaechter::eventFilter(QObject* objekt, QEvent* e) {
    // after the activation has been handled, so a question sits on an active window
    if (objekt == fenster_ && e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] { emit pruefen(); });
    return QObject::eventFilter(objekt, e);
}

} // namespace fravo::gui
