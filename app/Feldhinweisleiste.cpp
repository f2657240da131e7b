// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Feldhinweisleiste.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>

#include "input/Feldhinweise.h"
#include "input/Textbearbeitung.h"

namespace fravo::gui {

namespace {

QString html(const std::string& t) {
    return QString::fromStdString(t).toHtmlEscaped();
}

// The hint as rich text: the current field bold, counts that do not match
// their block red, those that match green.
QString alsHtml(const Feldhinweis& h) {
    QString t = "<span style=\"color: rgb(0, 0, 140)\">" + html(h.satz) + "</span>";
    for (std::size_t i = 0; i < h.felder.size(); ++i) {
        const Hinweisfeld& f = h.felder[i];
        QString feld = html(f.name);
        if (!f.zusatz.empty()) {
            const char* farbe = f.anzahl == Hinweisfeld::Anzahl::PasstNicht ? "rgb(190, 0, 0)"
                                : f.anzahl == Hinweisfeld::Anzahl::Passt    ? "rgb(0, 110, 0)"
                                                                            : "rgb(90, 90, 90)";
            feld += " <span style=\"color: " + QString(farbe) + "\">(" + html(f.zusatz) + ")</span>";
        }
        if (static_cast<int>(i) == h.aktuell) feld = "<b><u>" + feld + "</u></b>";
        t += (i == 0 ? " " : " · ") + feld;
    }
    if (h.ueberzaehligesFeld())
        t += " · <b style=\"color: rgb(190, 0, 0)\">Feld " + QString::number(h.aktuell + 1) + " zu viel</b>";
    if (!h.bemerkung.empty()) t += " <i style=\"color: rgb(90, 90, 90)\">– " + html(h.bemerkung) + "</i>";
    return t;
}

constexpr int kGroessterText = 4'000'000; // characters

const QString kAnzahlenSetzen = "<a href=\"anzahlen\">Anzahlen aus den Zeilen setzen</a>";

} // namespace

Feldhinweisleiste::Feldhinweisleiste(QPlainTextEdit* eingabe, QWidget* parent)
    : QLabel(parent), eingabe_(eingabe) {
    setObjectName("feldhinweise");
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setStyleSheet("#feldhinweise { background-color: rgb(250, 250, 240); color: black; padding: 2px 4px;"
                  " border-bottom: 1px solid rgb(190, 190, 190) }");
    setToolTip("Die Angaben der Datenzeile, in der der Cursor steht; die aktuelle ist fett");
    // two lines high also without a hint, as most hints wrap to two lines in a
    // pane of usual width: the text below does not jump when the cursor moves
    // between record lines and free text (only the long SYST: hint grows it)
    setMinimumHeight(2 * fontMetrics().lineSpacing() + 6);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(30);
    connect(timer_, &QTimer::timeout, this, &Feldhinweisleiste::aktualisiere);
    connect(eingabe_, &QPlainTextEdit::cursorPositionChanged, timer_, qOverload<>(&QTimer::start));
    connect(eingabe_, &QPlainTextEdit::textChanged, this, [this] {
        ablehnung_.clear();
        timer_->start();
    });
    connect(this, &QLabel::linkActivated, this, [this](const QString& ziel) {
        if (ziel.startsWith("zeile:")) emit zeileGewaehlt(ziel.mid(6).toInt());
        if (ziel == "anzahlen") setzeAnzahlen();
    });
}

void Feldhinweisleiste::aktualisiere() {
    timer_->stop();
    // A text of many megabytes (a generated data set) would be read in full at
    // every keystroke: such a text gets no hints, so typing stays fluent.
    if (eingabe_->document()->characterCount() > kGroessterText) {
        hinweis_.clear();
        anzahlfehler_.clear();
        setText("<i style=\"color: rgb(90, 90, 90)\">Feldhinweise sind bei so großen Datensätzen "
                "ausgeschaltet.</i>");
        return;
    }
    const std::string text = eingabe_->toPlainText().toStdString();
    const QTextCursor c = eingabe_->textCursor();
    // the column in bytes of the text the core reads (UTF-8)
    const QString links = c.block().text().left(c.positionInBlock());
    const auto h = feldhinweis(text, static_cast<std::size_t>(c.blockNumber() + 1),
                               static_cast<std::size_t>(links.toUtf8().size()));
    hinweis_ = h ? QString::fromStdString(h->text()) : QString();
    QString inhalt = h ? alsHtml(*h) : QString();
    // a count that does not match: at once, and whatever line the cursor is in
    const auto m = automatik && automatik() ? fravo::anzahlfehler(text) : std::nullopt;
    anzahlfehler_ = m ? QString::fromStdString(m->tx2) : QString();
    if (m) {
        const QString z = QString::number(m->zeile);
        if (!inhalt.isEmpty()) inhalt += "<br>";
        inhalt += "<span style=\"color: rgb(190, 0, 0)\">Anzahl unter SYST: (<a href=\"zeile:" + z +
                  "\">Zeile " + z + "</a>) passt nicht: " + anzahlfehler_.toHtmlEscaped() + "</span> " +
                  kAnzahlenSetzen;
    } else if (h && h->satz == "SYST:" && h->aktuell >= 0 &&
               std::any_of(h->felder.begin(), h->felder.end(), [](const Hinweisfeld& f) {
                   return f.anzahl == Hinweisfeld::Anzahl::PasstNicht;
               })) {
        inhalt += " " + kAnzahlenSetzen; // the same fix on the SYST: line itself
    }
    if (!ablehnung_.isEmpty())
        inhalt += "<br><span style=\"color: rgb(190, 0, 0)\">" + ablehnung_.toHtmlEscaped() + "</span>";
    setText(inhalt);
}

void Feldhinweisleiste::setzeAnzahlen() {
    const std::string alt = eingabe_->toPlainText().toStdString();
    const bearbeitung::Zaehlerergebnis r = bearbeitung::setzeZaehler(alt);
    ablehnung_ = r.ok ? QString() : QString::fromStdString(r.meldung);
    if (r.ok && r.text != alt && r.zeile >= 1) {
        // only the line of the counts changes: it alone is replaced, as one
        // step of Rückgängig, and the cursor stays where it was
        QTextBlock b = eingabe_->document()->findBlockByNumber(static_cast<int>(r.zeile) - 1);
        const QStringList zeilen = QString::fromStdString(r.text).split('\n');
        if (b.isValid() && static_cast<int>(r.zeile) <= zeilen.size()) {
            QString neu = zeilen[static_cast<int>(r.zeile) - 1];
            if (neu.endsWith('\r')) neu.chop(1);
            // the cursor of a student on that line keeps its column (it would
            // otherwise follow the replaced text to the end of the line)
            const QTextCursor vorher = eingabe_->textCursor();
            const bool dieseZeile = vorher.blockNumber() == b.blockNumber() && !vorher.hasSelection();
            const int spalte = vorher.positionInBlock();
            QTextCursor c(b);
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            c.insertText(neu);
            if (dieseZeile) {
                const QTextBlock z = eingabe_->document()->findBlockByNumber(static_cast<int>(r.zeile) - 1);
                QTextCursor k(z);
                k.setPosition(z.position() + std::min(spalte, z.length() - 1));
                eingabe_->setTextCursor(k);
            }
        }
    }
    aktualisiere();
}

} // namespace fravo::gui
