// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Textdateien.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include "input/Datensatzdatei.h"
#include "input/Textkodierung.h"

namespace fravo::gui {

Textdatei leseTextdatei(const QString& pfad) {
    Textdatei erg;
    // a regular file of a data set's size only, as the batch tool reads it: a
    // device or a named pipe would fill the memory or freeze the window
    const Dateiinhalt daten = leseDatensatzdatei(QFile::encodeName(pfad).toStdString());
    if (!daten.ok()) {
        erg.fehler = QString::fromStdString(daten.fehler);
        return erg;
    }
    // decoded as the batch tool decodes it: UTF-8, else UTF-16 or Windows-1252
    const GelesenerText g = dekodiereDatensatz(daten.bytes);
    QString text = QString::fromUtf8(g.text.data(), qsizetype(g.text.size()));
    erg.hinweis = QString::fromStdString(g.hinweis);
    // Windows line ends read as plain line breaks.
    text.replace("\r\n", "\n");
    erg.text = text;
    return erg;
}

QString schreibeTextdatei(const QString& pfad, const QString& text) {
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) return f.errorString();
    const QByteArray daten = mitSchlussumbruch(text).toUtf8();
    if (f.write(daten) != daten.size()) {
        const QString grund = f.errorString();
        f.cancelWriting();
        return grund;
    }
    if (!f.commit()) return f.errorString();
    return {};
}

QString mitSchlussumbruch(const QString& text) {
    if (text.isEmpty() || text.endsWith('\n')) return text;
    return text + '\n';
}

QString endungDesFilters(const QString& filter) {
    // The first pattern "*.xyz" in the parentheses; "*" or "*.*" name no suffix.
    static const QRegularExpression muster("\\(\\s*\\*\\.([A-Za-z0-9_]+)[\\s)]");
    const QRegularExpressionMatch m = muster.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString mitEndung(const QString& pfad, const QString& filter) {
    const QString endung = endungDesFilters(filter);
    if (pfad.isEmpty() || endung.isEmpty()) return pfad;
    const QString name = QFileInfo(pfad).fileName();
    // A name that ends in a dot or a slash is no file name to complete.
    if (name.isEmpty() || name.contains('.')) return pfad;
    return pfad + '.' + endung;
}

} // namespace fravo::gui
