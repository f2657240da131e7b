// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The protocol pane: a read-only text view for protocols of hundreds of megabytes.
//
// A QPlainTextEdit lays out every paragraph it holds and keeps the text as
// UTF-16 plus a block per line; a protocol of 500 MB then freezes the window for
// minutes and takes gigabytes. This view keeps the text as UTF-8 in pages of
// 1 MiB (no reallocation, no copy of the whole text while it grows) plus the byte
// offset of every line start, and paints only the lines in sight, decoded on the
// fly, on a grid of the fixed-pitch font: column = character, not byte.
//
// Appending copies the block and finds its line starts. A block of more than a
// few megabytes is indexed in slices from the event loop, so the window stays
// responsive; until then the pane shows the lines found so far. Everything that
// needs the whole index (line count, search) completes it first. Scroll bars,
// the scrolling to the end and the painting follow in the next turn of the
// event loop.
//
// Block semantics as in Protokoll: each block starts on a new line (in an empty
// view on the first one), line breaks inside a block start new lines.
//
// The text beyond the memory limit lies in a temporary file, and the view keeps
// it within a bound (protokollgrenze: 2 GB or a tenth of the free space there,
// whichever is less): beyond it the oldest runs go, in front of the text a line
// says which, and the rest stays as it was. A folder that is full (or none at
// all) shows a notice under the text; the bound then shrinks to what the file
// holds already. Positions (ende, the selection, the outline) count bytes from
// the start of the text as it was first written, so they stay valid when the
// oldest runs go; the text then begins at anfang().

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Gliederung.h"
#include "app/Seitenspeicher.h"

class QIODevice;
class QLabel;

namespace fravo::gui {

class ProtokollAnsicht : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit ProtokollAnsicht(QWidget* parent = nullptr);
    ~ProtokollAnsicht() override;

    // Appends a block on a new line and scrolls to the end.
    void anhaengen(const std::string& block);
    // Clears the text and gives the freed memory back to the system.
    void leeren();
    // Takes the text back to the position n (a value ende() had before); the
    // lines after go, the rest stays as it was.
    void kuerzeAuf(qint64 n);

    QString text() const;
    std::string utf8Text() const;
    // Writes the text as UTF-8 without a copy of the whole; false on a write error.
    bool schreibe(QIODevice& ziel) const;
    qint64 groesse() const { return groesse_ - anfang_; } // bytes of UTF-8
    qint64 anfang() const { return anfang_; }             // position of the first byte
    qint64 ende() const { return groesse_; }              // position after the last byte
    qint64 zeilenanzahl();                                // an empty view has no lines

    // The font should be fixed-pitch; setFont works the same.
    void setSchrift(const QFont& f) { setFont(f); }

    // Finds the text after the selection (backwards: before it), wrapping around
    // the end once; selects the hit and scrolls to it. Case-sensitive.
    bool suche(const QString& text, bool rueckwaerts = false);

    QString markierterText() const;
    bool hatMarkierung() const { return anker_ != cursor_; }
    qint64 markierungAnfang() const { return std::min(anker_, cursor_); } // bytes of UTF-8
    qint64 markierungEnde() const { return std::max(anker_, cursor_); }
    // Selects the bytes [von, bis) of the UTF-8 text (clamped to character starts).
    void markiere(qint64 von, qint64 bis);
    void copy() const;
    void selectAll();

    // The names of QPlainTextEdit, so the window and its tests read the same.
    QString toPlainText() const { return text(); }
    void setPlainText(const QString& t);
    void appendPlainText(const QString& t) { anhaengen(t.toStdString()); }
    void clear() { leeren(); }

    // The cell of a character (line and column from 0) in viewport coordinates.
    QRectF zelle(qint64 zeile, qint64 spalte) const;

    // For the tests and the measurement tool: nothing waits for the event loop.
    bool bereit() const { return !indexTimer_.isActive() && !aktualisierungsTimer_.isActive(); }
    // The line index has caught up (a repaint may still be due).
    bool indexFertig() const { return !indexTimer_.isActive(); }
    // Bytes held in memory for text and index (pages, cache and line table).
    qint64 speicherbedarf() const;
    // Text beyond this size goes to a temporary file (see Seitenspeicher).
    void setzeSpeichergrenze(qint64 bytes) { speicher_.setzeGrenze(bytes); }
    qint64 aufDatei() const { return speicher_.aufDatei(); }
    // The bytes of text beyond which the oldest runs go; bytes <= 0: the automatic
    // bound (automatischeGrenze of the file's folder).
    void setzeProtokollgrenze(qint64 bytes) { festeGrenze_ = bytes; }
    qint64 protokollgrenze();
    // 2 GB or a tenth of the space in the file's folder (free plus what the file
    // takes), whichever is less, but never below the text held in memory; 2 GB
    // while the free space is not known (frei < 0).
    static qint64 automatischeGrenze(qint64 frei, qint64 datei, qint64 imSpeicher);
    static constexpr qint64 kHoechstgrenze = qint64(2) << 30;
    // The notice under the text (empty when none is shown).
    QString hinweis() const;
    // Bytes the temporary file takes in its folder.
    qint64 dateigroesse() const { return speicher_.dateigroesse(); }
    // For tests: the file takes at most this many pages (Seitenspeicher).
    void setzeDateikapazitaet(qint64 seiten) { speicher_.setzeDateikapazitaet(seiten); }

    // The headings found so far (see Gliederung).
    const Gliederung& gliederung() const { return gliederung_; }
    // Shows the line of the position at the top of the pane and marks it.
    void springeZu(qint64 byte);

  signals:
    // New headings, or fewer after the text was cleared or cut back (at most every
    // 100 ms while text comes in).
    void gliederungGeaendert();
    // A long search goes on in slices, with the event loop running in between:
    // how far it has come (0 to 100).
    void suchfortschritt(int prozent);

  public:
  protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    static constexpr qint64 kSeite = Seitenspeicher::kSeite;
    // Every kStuetz-th line start is kept; the lines between are found by their
    // line breaks (a few kilobytes), so the index of a protocol of gigabytes stays small.
    static constexpr qint64 kStuetz = 16;

    // Text storage.
    void schreibeBytes(const char* p, qint64 n);
    // The bytes [a, b); a view into a page where possible, else copied to puffer.
    std::string_view bytes(qint64 a, qint64 b, std::string& puffer) const;
    unsigned char byteAn(qint64 o) const { return static_cast<unsigned char>(speicher_.byteAn(o)); }
    // The first line break at or after byte a, or the size when none follows.
    qint64 umbruchAb(qint64 a) const;

    // Line index.
    void indexiere(qint64 bis); // finds line starts up to byte bis
    void indexiereSchritt();    // one slice from the event loop
    void indexiereAlles();
    void neueZeile(qint64 anfang);
    bool allesIndiziert() const { return indiziertBis_ == groesse_; }
    qint64 sichtbareZeilen() const; // complete lines found so far
    // Lines are numbered from the first one ever written: the first line in sight
    // is ersteZeile_ (the line of anfang_), the scroll bar counts from it.
    qint64 zeilenAnfang(qint64 z) const;
    qint64 zeilenEnde(qint64 z) const; // before the line break
    qint64 zeileVon(qint64 byte) const;
    void pruefeBreite(qint64 anfang, qint64 ende);
    // Scroll bars, scrolling to the end and painting, at most every 100 ms while
    // text comes in.
    void planeAktualisierung();
    void aktualisiere();

    // Positions.
    qint64 spalteVon(qint64 zeile, qint64 byte) const; // characters from line start
    qint64 byteVon(qint64 zeile, qint64 spalte) const; // clamped to the line end
    qint64 positionBei(const QPoint& p) const;         // byte under a viewport point
    void zeigePosition(qint64 byte);                   // scrolls it into sight

    // weiter(bytes searched) after every page; false stops the search (no hit).
    using Weiter = std::function<bool(qint64)>;
    qint64 findeVor(const std::string& m, qint64 von, qint64 bis, const Weiter& weiter) const;
    qint64 findeZurueck(const std::string& m, qint64 von, qint64 bis, const Weiter& weiter) const;

    // The bound: the oldest runs go when the text exceeds it; a full folder is shown.
    void halteGrenzeEin();
    void entferneLaeufe(qint64 bis);
    void zeigeHinweis(const QString& text);
    void ordneHinweisAn();

    void zieheWeiter(); // selection by dragging, also beyond the pane's edge
    void aktualisiereLeisten();
    void folgeEnde();
    int sichtbareZeilenImFenster() const;
    int sichtbareSpaltenImFenster() const;
    void misseSchrift();

    Seitenspeicher speicher_;
    Gliederung gliederung_;
    std::size_t gemeldeteEintraege_ = 0;
    qint64 groesse_ = 0; // position after the last byte
    qint64 anfang_ = 0;  // position of the first byte
    bool leer_ = true;

    // Where runs begin (a check, the output after a calculation's time stamp), in order.
    std::vector<qint64> laeufe_;
    std::size_t gesehen_ = 0; // outline entries looked through for them
    qint64 festeGrenze_ = 0;  // <= 0: automatic
    qint64 entfernteLaeufe_ = 0;
    qint64 entfernteBytes_ = 0;
    // room kept for the line that names the runs gone
    static constexpr qint64 kPlatzFuerHinweis = 400;
    std::string gemeldeterFehler_;
    QLabel* hinweis_ = nullptr;

    // start byte of the lines stuetzBasis_ kStuetz, (stuetzBasis_ + 1) kStuetz, ...;
    // the first entry is anfang_ once the oldest runs have gone
    std::vector<qint64> stuetz_;
    qint64 stuetzBasis_ = 0;
    qint64 ersteZeile_ = 0;
    qint64 anzZeilen_ = 0;     // line starts found (numbered from the first line written)
    qint64 letzterAnfang_ = 0; // start of the last line found
    qint64 indiziertBis_ = 0;
    qint64 breitesteZeile_ = 0; // characters

    qint64 anker_ = 0, cursor_ = 0;
    bool ziehen_ = false;
    QPoint letzterPunkt_;
    QTimer ziehTimer_;
    bool folgen_ = false; // keep the end in sight while indexing goes on

    qreal zeichenbreite_ = 8, oberlaenge_ = 12;
    int zeilenhoehe_ = 16;
    QTimer indexTimer_;
    QTimer aktualisierungsTimer_;
    QElapsedTimer letzteAktualisierung_;
    quint64 aenderung_ = 0; // counts the changes other than appending (a search stops)
    bool suchtGerade_ = false;
};

} // namespace fravo::gui
