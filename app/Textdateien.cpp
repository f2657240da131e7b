#include "app/Textdateien.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include "input/Textkodierung.h"

namespace fravo::gui {

Textdatei leseTextdatei(const QString& pfad) {
    Textdatei erg;
    QFile f(pfad);
    if (!f.exists()) {
        erg.fehler = "Die Datei existiert nicht.";
        return erg;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        erg.fehler = f.errorString();
        return erg;
    }
    const QByteArray daten = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        erg.fehler = f.errorString();
        return erg;
    }
    // decoded as the batch tool decodes it: UTF-8, else UTF-16 or Windows-1252
    const GelesenerText g =
        dekodiereDatensatz(std::string_view(daten.constData(), std::size_t(daten.size())));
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
