// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input pane of a data set: a plain-text editor with line numbers in a left
// margin, the line of the cursor highlighted, the block keywords coloured and the
// free text before "SYST:" set apart. Messages about a data-set line bring that
// line into view with zeigeZeile.

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace fravo::gui {

// Colours the keyword lines of a data set. A block state carries "SYST: seen" from
// line to line: everything before the first "SYST:" line is the free description.
class EingabeHervorhebung : public QSyntaxHighlighter {
  public:
    explicit EingabeHervorhebung(QTextDocument* dokument);

    // The block keywords that start a keyword line from the first column.
    static const QStringList& schluesselwoerter();
    // The keyword a line starts with, or an empty text.
    static QString schluesselwortAm(const QString& zeile);

    QTextCharFormat formatSchluesselwort;
    QTextCharFormat formatEnde;
    QTextCharFormat formatFreitext;

  protected:
    void highlightBlock(const QString& text) override;
};

class Eingabefeld : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit Eingabefeld(QWidget* parent = nullptr);

    // Width of the line-number margin in pixels.
    int randbreite() const;
    // Puts the cursor at the start of line zeile (1-based) and scrolls it into view;
    // markieren: the line stays marked until the text is edited (a reported line).
    // False (and nothing happens) when the text has no such line.
    bool zeigeZeile(int zeile, bool markieren = true);
    // Marks line zeile as zeigeZeile does, but leaves cursor and view where they are
    // (a message while the user types); 0 takes the mark away.
    void markiereZeile(int zeile);
    // The line (1-based) of record nr of the block with this keyword ("STAB:"), as
    // the reader takes it: the nr-th line after the keyword line; 0 when the text
    // has no such line.
    int zeileDesSatzes(const QString& schluesselwort, int nr) const;
    // The marked line of the last zeigeZeile, 0 when none is marked.
    int markierteZeile() const { return markiert_; }
    // The line of the cursor (1-based).
    int aktuelleZeile() const { return textCursor().blockNumber() + 1; }

    EingabeHervorhebung* hervorhebung() const { return hervorhebung_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    friend class Zeilenrand;
    void zeichneRand(QPaintEvent* e);
    void aktualisiereRandbreite();
    void aktualisiereRand(const QRect& bereich, int dy);
    void aktualisiereMarkierungen();

    QWidget* rand_;
    EingabeHervorhebung* hervorhebung_;
    int markiert_ = 0;
};

} // namespace fravo::gui
