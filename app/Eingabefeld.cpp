// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Eingabefeld.h"

#include <QPainter>
#include <QTextBlock>

namespace fravo::gui {

// ---- keywords ---------------------------------------------------------------

EingabeHervorhebung::EingabeHervorhebung(QTextDocument* dokument) : QSyntaxHighlighter(dokument) {
    // These three formats are public members, and highlightBlock reads them anew for each line it
    // colours.
    formatSchluesselwort.setForeground(QColor(0, 0, 160));
    formatSchluesselwort.setFontWeight(QFont::Bold);
    formatEnde.setForeground(QColor(150, 0, 0));
    formatEnde.setFontWeight(QFont::Bold);
    formatFreitext.setForeground(QColor(0, 110, 0));
    formatFreitext.setFontItalic(true);
}

// The list is built once, on the first call. The comparison in schluesselwortAm is case-sensitive
// and includes the colon.
const QStringList& EingabeHervorhebung::schluesselwoerter() {
    static const QStringList liste{"SYST:", "KNOT:", "MATE:", "QUER:", "STAB:", "LAFA:", "SLAS:", "KLAS:",
                                   "IMPF:", "RBED:", "VBED:", "EFLI:", "LAKO:", "EWKO:", "ENDE:"};
    return liste;
}

// All keywords are distinct and five characters long, so at most one can match: "STAB: 3" gives
// "STAB:", while " STAB:" gives an empty text.
QString EingabeHervorhebung::schluesselwortAm(const QString& zeile) {
    // The reader takes a keyword only from the first column; an indented one is text.
    for (const QString& s : schluesselwoerter())
        if (zeile.startsWith(s)) return s;
    return {};
}

// Qt calls this line by line. The state before the first line is -1, so a text starts as free text
// until a line begins with "SYST:".
void EingabeHervorhebung::highlightBlock(const QString& text) {
    // State 1: a "SYST:" line stands above, the blocks have begun.
    const bool blockteil = previousBlockState() == 1;
    const QString wort = schluesselwortAm(text);
    if (!blockteil && wort != "SYST:") {
        // The state must be set on this path too: when the "SYST:" line is edited away, its state
        // goes from 1 to 0, and that change makes Qt recolour the lines below.
        setCurrentBlockState(0);
        setFormat(0, int(text.size()), formatFreitext);
        return;
    }
    setCurrentBlockState(1);
    // Only the keyword itself is coloured; the data after it on the same line keeps the normal
    // format.
    if (!wort.isEmpty()) setFormat(0, int(wort.size()), wort == "ENDE:" ? formatEnde : formatSchluesselwort);
}

// ---- line-number margin -----------------------------------------------------

class Zeilenrand : public QWidget {
  public:
    // The field is also the Qt parent and so deletes this widget. The margin keeps no state of its
    // own and hands size and painting back to the field.
    explicit Zeilenrand(Eingabefeld* feld) : QWidget(feld), feld_(feld) {}
    QSize sizeHint() const override { return {feld_->randbreite(), 0}; }

  protected:
    void paintEvent(QPaintEvent* e) override { feld_->zeichneRand(e); }

  private:
    Eingabefeld* feld_;
};

// The margin has to exist before the first aktualisiereMarkierungen, which repaints it. The
// highlighter belongs to the document, the margin to the field.
Eingabefeld::Eingabefeld(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    rand_ = new Zeilenrand(this);
    hervorhebung_ = new EingabeHervorhebung(document());

    connect(this, &QPlainTextEdit::blockCountChanged, this, &Eingabefeld::aktualisiereRandbreite);
    connect(this, &QPlainTextEdit::updateRequest, this, &Eingabefeld::aktualisiereRand);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &Eingabefeld::aktualisiereMarkierungen);
    // A setPlainText replaces the document's content, and every edit may move the
    // lines: the mark of a reported line holds only until the text changes.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int entfernt, int hinzu) {
        // The mark is cleared before the refresh, because aktualisiereMarkierungen reads
        // markiert_. Without a mark there is nothing to rebuild on a keystroke.
        if (markiert_ != 0 && entfernt + hinzu > 0) {
            markiert_ = 0;
            aktualisiereMarkierungen();
        }
    });
    aktualisiereRandbreite();
    aktualisiereMarkierungen();
}

int Eingabefeld::randbreite() const {
    int stellen = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++stellen;
    stellen = std::max(stellen, 3);
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * stellen;
}

void Eingabefeld::aktualisiereRandbreite() {
    setViewportMargins(randbreite(), 0, 0, 0);
}

void Eingabefeld::aktualisiereRand(const QRect& bereich, int dy) {
    // When the text scrolls, the margin's pixels move along by dy; otherwise only the rows that
    // changed are repainted.
    if (dy != 0)
        rand_->scroll(0, dy);
    else
        rand_->update(0, bereich.y(), rand_->width(), bereich.height());
    if (bereich.contains(viewport()->rect())) aktualisiereRandbreite();
}

void Eingabefeld::resizeEvent(QResizeEvent* e) {
    // The base class lays out the viewport first. The margin lies beside the viewport, where no
    // layout places it, so its geometry is set by hand.
    QPlainTextEdit::resizeEvent(e);
    const QRect cr = contentsRect();
    rand_->setGeometry(QRect(cr.left(), cr.top(), randbreite(), cr.height()));
    // The font may have changed with the size of the text: the margin follows it.
    aktualisiereRandbreite();
}

// Walks down from the first visible block, the bottom of one block being the top of the next, and
// stops below the area to repaint. Long texts therefore cost no more than short ones.
void Eingabefeld::zeichneRand(QPaintEvent* e) {
    QPainter p(rand_);
    p.fillRect(e->rect(), QColor(232, 232, 232));
    p.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int nummer = block.blockNumber();
    qreal oben = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int aktuell = textCursor().blockNumber();
    const int hoehe = fontMetrics().height();
    while (block.isValid() && oben <= e->rect().bottom()) {
        const qreal unten = oben + blockBoundingRect(block).height();
        if (block.isVisible() && unten >= e->rect().top()) {
            p.setPen(nummer == aktuell ? QColor(0, 0, 0) : QColor(120, 120, 120));
            // Block numbers start at 0, the printed ones at 1.
            p.drawText(0, int(oben), rand_->width() - 4, hoehe, Qt::AlignRight, QString::number(nummer + 1));
        }
        block = block.next();
        oben = unten;
        ++nummer;
    }
}

// setExtraSelections replaces the whole list, so the cursor line and the reported line are both
// rebuilt here each time.
void Eingabefeld::aktualisiereMarkierungen() {
    QList<QTextEdit::ExtraSelection> liste;
    QTextEdit::ExtraSelection zeile;
    zeile.format.setProperty(QTextFormat::FullWidthSelection, true);
    zeile.cursor = textCursor();
    // A full-width format colours the line of a cursor without selection; with the user's
    // selection kept, the colour would spread over it.
    zeile.cursor.clearSelection();
    // With the cursor on the reported line a single, deeper red replaces both colours, so the
    // yellow of the cursor line cannot hide the mark.
    const bool aufMarke = markiert_ != 0 && textCursor().blockNumber() + 1 == markiert_;
    if (markiert_ != 0 && !aufMarke) {
        QTextEdit::ExtraSelection marke;
        marke.format.setProperty(QTextFormat::FullWidthSelection, true);
        marke.format.setBackground(QColor(255, 205, 205));
        marke.cursor = QTextCursor(document()->findBlockByNumber(markiert_ - 1));
        liste << marke;
    }
    zeile.format.setBackground(aufMarke ? QColor(255, 180, 180) : QColor(255, 250, 205));
    liste << zeile;
    setExtraSelections(liste);
    // The number of the cursor line is drawn black, so the margin changes with the cursor too.
    rand_->update();
}

bool Eingabefeld::zeigeZeile(int zeile, bool markieren) {
    if (zeile < 1 || zeile > blockCount()) return false;
    QTextCursor c(document()->findBlockByNumber(zeile - 1));
    // Set before the cursor moves, since that move already triggers aktualisiereMarkierungen. The
    // explicit call below covers a cursor that stood there before and sends no signal.
    markiert_ = markieren ? zeile : 0;
    setTextCursor(c);
    centerCursor();
    aktualisiereMarkierungen();
    return true;
}

void Eingabefeld::markiereZeile(int zeile) {
    // A line outside the text clears the mark, whereas zeigeZeile leaves an earlier mark alone in
    // that case.
    markiert_ = zeile >= 1 && zeile <= blockCount() ? zeile : 0;
    aktualisiereMarkierungen();
}

int Eingabefeld::zeileDesSatzes(const QString& schluesselwort, int nr) const {
    if (nr < 1) return 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (EingabeHervorhebung::schluesselwortAm(b.text()) == schluesselwort) {
            const int zeile = b.blockNumber() + 1 + nr;
            return zeile <= blockCount() ? zeile : 0;
        }
    return 0;
}

} // namespace fravo::gui
