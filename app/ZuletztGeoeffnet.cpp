// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ZuletztGeoeffnet.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace fravo::gui {

namespace {

// Relative paths are resolved against the current directory and "." and ".." are removed
// textually. Symbolic links are not followed, so a link and its target stay two entries.
QString normiert(const QString& pfad) {
    return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
}

// Replaces the whole stored list; an empty one removes the key instead of storing an empty value.
void schreibe(const QStringList& liste) {
    QSettings s;
    if (liste.isEmpty())
        s.remove(ZuletztGeoeffnet::kSchluessel);
    else
        s.setValue(ZuletztGeoeffnet::kSchluessel, liste);
}

} // namespace

QStringList ZuletztGeoeffnet::liste() {
    // Read fresh each time: another FRAVO window may have added a file meanwhile.
    QSettings s;
    s.sync();
    QStringList ergebnis;
    for (const QString& p : s.value(kSchluessel).toStringList()) {
        if (p.isEmpty()) continue;
        const QString n = normiert(p);
        if (!ergebnis.contains(n)) ergebnis << n;
        if (ergebnis.size() == kAnzahl) break;
    }
    return ergebnis;
}

void ZuletztGeoeffnet::merke(const QString& pfad) {
    if (pfad.isEmpty()) return;
    const QString n = normiert(pfad);
    // The entries come back normalised, so comparing strings with n is enough to find an older
    // one.
    QStringList l = liste();
    l.removeAll(n);
    l.prepend(n);
    // With 8 entries stored, a new path makes 9 and the oldest goes; a known path leaves 8.
    while (l.size() > kAnzahl)
        l.removeLast();
    schreibe(l);
}

void ZuletztGeoeffnet::entferne(const QString& pfad) {
    QStringList l = liste();
    if (l.removeAll(normiert(pfad)) > 0) schreibe(l);
}

void ZuletztGeoeffnet::leere() {
    schreibe({});
}

QString ZuletztGeoeffnet::menuetext(int nummer, const QString& pfad) {
    QString gezeigt = QDir::toNativeSeparators(pfad);
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    // The separator keeps /home/ab from matching /home/abc; the size check leaves out a home of
    // "/".
    if (home.size() > 1 && gezeigt.startsWith(home + QDir::separator()))
        gezeigt = "~" + gezeigt.mid(home.size());
    // Must precede adding the accelerator, whose single "&" may not be doubled.
    gezeigt.replace('&', "&&");
    // 1 to 9 get their digit as accelerator
    const QString nr = nummer < 10 ? "&" + QString::number(nummer) : QString::number(nummer);
    return nr + "  " + gezeigt;
}

} // namespace fravo::gui
