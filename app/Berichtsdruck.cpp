// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Berichtsdruck.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <qcustomplot.h>
#include <vector>

#include "app/SzeneRenderer.h"

namespace fravo::gui {

namespace {

// Page and type, in millimetres and points.
constexpr double kBreiteMm = 210.0, kHoeheMm = 297.0;
// These leave a text area 175 mm wide (210 − 20 − 15) and 255 mm high (297 − 22 − 20). The header
// and footer lines lie outside it, within the top and bottom margins.
constexpr double kLinksMm = 20.0, kRechtsMm = 15.0, kObenMm = 22.0, kUntenMm = 20.0;
constexpr double kTextPunkte = 10.0, kKapitelPunkte = 15.0, kAbschnittPunkte = 12.0, kKopfPunkte = 8.5;
constexpr double kTabellePunkte = 8.5, kTabelleMindestens = 7.0;
// the drawings: a figure 690 pixels wide (460 high at 3 : 2), where the fonts
// of the canvas come out at about 8 pt on the page
constexpr int kZeichnungBreite = 690;

// Asks QFontInfo for the font the system really delivers, and falls back to the first public
// fixed-pitch family if that one is proportional. setzeFesttext depends on this: it derives line
// widths from a character count times the width of one 'M'.
QFont festschrift(double punkte) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(f).fixedPitch()) {
        for (const QString& fam : QFontDatabase::families())
            if (QFontDatabase::isFixedPitch(fam) && !QFontDatabase::isPrivateFamily(fam)) {
                f = QFont(fam);
                break;
            }
    }
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(punkte);
    return f;
}

QFont textschrift(double punkte, bool fett = false) {
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

// What goes onto a page at a height, drawn in the second pass.
struct Stueck {
    // Counted from 0; only the footer adds 1.
    int seite = 0;
    double y = 0.0, hoehe = 0.0;
    // Runs after the function that created it has returned, so the closures hold fonts, texts and
    // measures by value. The y passed in is in device pixels from the top of the page.
    std::function<void(QCPPainter&, double y)> male;
};

// The first pass: a cursor moves down the text area and records each piece with its page and
// height, without drawing. The cursor never goes back a page, so the pieces are stored in
// ascending page order, which the drawing loop in maleBericht relies on. All lengths are device
// pixels.
class Satz {
  public:
    explicit Satz(QPagedPaintDevice& g) : g_(g) {
        // Device pixels per millimetre: at 300 dpi 300 / 25.4 ≈ 11.81, so the 175 mm text width is
        // about 2067 pixels. The horizontal resolution also serves for heights, so the device
        // needs the same one in both directions.
        mm_ = g.logicalDpiX() / 25.4;
        links_ = kLinksMm * mm_;
        breite_ = (kBreiteMm - kLinksMm - kRechtsMm) * mm_;
        oben_ = kObenMm * mm_;
        unten_ = (kHoeheMm - kUntenMm) * mm_;
        y_ = oben_;
    }

    double mm(double v) const { return v * mm_; }
    double links() const { return links_; }
    double breite() const { return breite_; }
    int seiten() const { return seite_ + 1; }
    const std::vector<Stueck>& stuecke() const { return stuecke_; }
    QPagedPaintDevice& geraet() { return g_; }

    bool amSeitenanfang() const { return y_ <= oben_ + 1e-6; }
    double rest() const { return unten_ - y_; }
    double seitenhoehe() const { return unten_ - oben_; }
    void neueSeite() {
        // Makes repeated calls harmless: a page on which nothing has been placed is not left
        // behind empty.
        if (amSeitenanfang()) return;
        ++seite_;
        y_ = oben_;
    }
    // a piece of the height h: on this page where it fits, else on the next
    void setze(double h, std::function<void(QCPPainter&, double)> male, double abstandDanach = 0.0) {
        // Pieces are not split. One that is taller than the whole text area is placed at the top
        // of a page anyway; without the second condition it would leave an empty page before it.
        if (h > rest() && !amSeitenanfang()) {
            ++seite_;
            y_ = oben_;
        }
        stuecke_.push_back({seite_, y_, h, std::move(male)});
        // The gap may carry the cursor past the lower margin; rest() is then negative and the next
        // piece moves to a new page.
        y_ += h + abstandDanach;
    }
    void abstand(double h) {
        // A gap at the top of a page is dropped, so text begins at the same height on each page.
        if (!amSeitenanfang()) y_ = std::min(y_ + h, unten_);
    }

  private:
    QPagedPaintDevice& g_;
    double mm_ = 1.0, links_ = 0.0, breite_ = 0.0, oben_ = 0.0, unten_ = 0.0, y_ = 0.0;
    int seite_ = 0;
    std::vector<Stueck> stuecke_;
};

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

void setzeUeberschrift(Satz& s, const std::string& text, double punkte, bool kapitel) {
    const QFont f = textschrift(punkte, true);
    const QFontMetricsF fm(f, &s.geraet());
    // The wrapped height is measured with the metrics of the output device and the same width and
    // flags as in drawText below, so the reserved height matches what is drawn. The 1e6 merely
    // leaves the height open.
    const QRectF r = fm.boundingRect(QRectF(0, 0, s.breite(), 1e6), Qt::TextWordWrap, q(text));
    if (kapitel)
        s.neueSeite();
    else if (s.rest() < r.height() + s.mm(45)) // a heading stays with what follows
        s.neueSeite();
    // Has no effect if a new page was just begun, as abstand ignores gaps there.
    s.abstand(s.mm(kapitel ? 0 : 3));
    const double links = s.links(), breite = s.breite();
    s.setze(
        r.height(),
        [=](QCPPainter& p, double y) {
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRectF(links, y, breite, r.height()), Qt::TextWordWrap, q(text));
        },
        s.mm(kapitel ? 4 : 2));
}

void setzeAbsatz(Satz& s, const std::string& text) {
    const QFont f = textschrift(kTextPunkte);
    const QFontMetricsF fm(f, &s.geraet());
    const QRectF r = fm.boundingRect(QRectF(0, 0, s.breite(), 1e6), Qt::TextWordWrap, q(text));
    const double links = s.links(), breite = s.breite();
    s.setze(
        r.height(),
        [=](QCPPainter& p, double y) {
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRectF(links, y, breite, r.height()), Qt::TextWordWrap, q(text));
        },
        s.mm(2.5));
}

// Fixed-pitch lines: as large as fits up to 8.5 pt, never below 7 pt; a line that
// is wider still goes on in the next line, indented.
void setzeFesttext(Satz& s, const std::vector<std::string>& zeilen,
                   const std::vector<Berichtsteil::Block>& bloecke = {}) {
    double punkte = kTabellePunkte;
    qsizetype laengste = 0;
    // Counts QString characters, not the bytes of the UTF-8 string: an "ü" is two bytes but one
    // column.
    for (const std::string& z : zeilen)
        laengste = std::max(laengste, q(z).size());
    QFont f = festschrift(punkte);
    // Goes down in steps of 0.25 pt until the longest line fits, at most six steps from 8.5 to 7
    // pt. All lines share the resulting size, so columns stay aligned.
    while (punkte > kTabelleMindestens &&
           QFontMetricsF(f, &s.geraet()).horizontalAdvance(QString(laengste, 'M')) > s.breite()) {
        punkte = std::max(kTabelleMindestens, punkte - 0.25);
        f.setPointSizeF(punkte);
    }
    const QFontMetricsF fm(f, &s.geraet());
    const double zeichen = fm.horizontalAdvance('M');
    // The minimum of 20 keeps proZeile − 4 positive, so each pass of the loop below shortens the
    // rest and the loop ends.
    const auto proZeile = std::max<qsizetype>(20, static_cast<qsizetype>(s.breite() / zeichen));
    const double h = fm.lineSpacing();
    const double links = s.links();
    // every line as the pieces it is printed in
    std::vector<std::vector<QString>> stuecke;
    for (const std::string& z : zeilen) {
        std::vector<QString> teile;
        QString rest = q(z);
        bool erste = true;
        // With proZeile = 100 a line of 250 characters gives pieces of 100, 96 and 54, the last
        // two behind four blanks. The body runs at least once, so an empty line still takes up one
        // line, and stuecke keeps one entry per input line, as the block indices require.
        do {
            teile.push_back(erste ? rest.left(proZeile) : "    " + rest.left(proZeile - 4));
            rest = rest.mid(erste ? proZeile : proZeile - 4);
            erste = false;
        } while (!rest.isEmpty());
        stuecke.push_back(std::move(teile));
    }
    // Height of the lines von up to but not including bis, counting the continuation pieces; a bis
    // past the end is cut off.
    const auto hoehe = [&](std::size_t von, std::size_t bis) {
        double summe = 0.0;
        for (std::size_t i = von; i < bis && i < stuecke.size(); ++i)
            summe += h * static_cast<double>(stuecke[i].size());
        return summe;
    };
    const auto setzeZeile = [&](std::size_t i) {
        for (const QString& teil : stuecke[i])
            s.setze(h, [=](QCPPainter& p, double y) {
                p.setFont(f);
                p.setPen(Qt::black);
                // This overload of drawText takes the baseline, not the top edge, hence the
                // ascent.
                p.drawText(QPointF(links, y + fm.ascent()), teil);
            });
    };
    const Berichtsteil::Block* block = nullptr; // the block the line is in
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        if (block && i >= block->ende) block = nullptr;
        // Example with room for 20 lines on this page and 60 on a full one: a block of 30 lines
        // moves to the next page as a whole, a block of 80 begins here and is divided. With 2 head
        // lines, the longer block moves too if fewer than 3 lines are left.
        for (const Berichtsteil::Block& b : bloecke)
            if (b.anfang == i && b.ende > b.anfang) {
                block = &b;
                // a block that fits on a page begins on the next one rather than be split
                const double ganz = hoehe(b.anfang, b.ende);
                // (a longer one where not even its heads and a row fit)
                if ((ganz > s.rest() && ganz <= s.seitenhoehe()) ||
                    hoehe(b.anfang, b.anfang + b.kopf + 1) > s.rest())
                    s.neueSeite();
                break;
            }
        // Breaks the page before setze would do so by itself, because setze knows nothing of the
        // heads. Head lines are excluded, so they do not trigger their own repetition; the 1e-6
        // absorbs rounding in the summed heights.
        if (block && i >= block->anfang + block->kopf && hoehe(i, i + 1) > s.rest() + 1e-6) {
            // the rest goes on on the next page, under its heads again
            s.neueSeite();
            for (std::size_t k = block->anfang; k < block->anfang + block->kopf; ++k)
                setzeZeile(k);
        }
        setzeZeile(i);
    }
    s.abstand(s.mm(3));
}

void setzeZeichnung(Satz& s, const Berichtsteil& t) {
    const double breite = s.breite();
    // Limits the height to between 175 mm (1 : 1) and about 58 mm (3 : 1), so a drawing always
    // fits on one page.
    const double verhaeltnis = std::clamp(t.seitenverhaeltnis, 1.0, 3.0);
    const double hoehe = breite / verhaeltnis;
    // The same ratio in canvas pixels: at 2 : 1 the figure is 690 × 345 pixels on 87.5 mm of
    // height.
    const int pixelHoch = static_cast<int>(std::lround(kZeichnungBreite / verhaeltnis));
    const double links = s.links();
    // Only the pointer is captured, so the report must outlive the pieces. The caller has checked
    // that there is a scene.
    const Szene* szene = &*t.szene;
    s.setze(
        hoehe,
        [=](QCPPainter& p, double y) {
            maleSzene(p, *szene, QRectF(links, y, breite, hoehe), kZeichnungBreite, pixelHoch);
            p.setPen(QPen(QColor(160, 160, 160), 0));
            // Without this, a brush left set by the scene would fill the frame and cover the
            // drawing.
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(links, y, breite, hoehe));
        },
        s.mm(5));
    if (!t.text.empty()) setzeAbsatz(s, t.text);
}

void maleKopfUndFuss(QCPPainter& p, const Satz& s, const Bericht& b, int seite, int seiten) {
    const QFont f = textschrift(kKopfPunkte);
    p.setFont(f);
    p.setPen(QColor(60, 60, 60));
    const double links = s.links(), breite = s.breite();
    const QFontMetricsF fm(f, p.device());
    // The footer text starts at 285 mm, below the end of the text area at 277 mm.
    const double yKopf = s.mm(12), yFuss = s.mm(kHoeheMm - 12);
    p.drawText(QRectF(links, yKopf, breite, fm.height()), Qt::AlignLeft, q(b.titel));
    p.drawText(QRectF(links, yKopf, breite, fm.height()), Qt::AlignRight, q(b.datum));
    p.setPen(QPen(QColor(120, 120, 120), s.mm(0.2)));
    p.drawLine(QPointF(links, yKopf + fm.height() + s.mm(1)),
               QPointF(links + breite, yKopf + fm.height() + s.mm(1)));
    p.drawLine(QPointF(links, yFuss - s.mm(1)), QPointF(links + breite, yFuss - s.mm(1)));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(links, yFuss, breite, fm.height()), Qt::AlignLeft, "FRAVO – " + q(b.datensatz));
    p.drawText(QRectF(links, yFuss, breite, fm.height()), Qt::AlignRight,
               QString("Seite %1 von %2").arg(seite + 1).arg(seiten));
}

} // namespace

// Works in two passes because each footer names the total number of pages, which is known only
// once everything is placed. Returns that number, or 0 if the device refuses to start or to add a
// page. Satz adds the margins itself, so the device should be A4 with its origin at the corner of
// the sheet.
int maleBericht(const Bericht& b, QPagedPaintDevice& geraet) {
    Satz s(geraet);
    // the title on the first page
    {
        const QFont f = textschrift(18.0, true);
        const QFontMetricsF fm(f, &geraet);
        const QString titel = q(b.titel);
        const double links = s.links(), breite = s.breite();
        const QRectF r = fm.boundingRect(QRectF(0, 0, breite, 1e6), Qt::TextWordWrap, titel);
        s.setze(
            r.height(),
            [=](QCPPainter& p, double y) {
                p.setFont(f);
                p.setPen(Qt::black);
                p.drawText(QRectF(links, y, breite, r.height()), Qt::TextWordWrap, titel);
            },
            s.mm(2));
        setzeAbsatz(s, "Datensatz " + b.datensatz + ", berechnet am " + b.datum + " mit FRAVO.");
    }
    bool erstesKapitel = true;
    for (const Berichtsteil& t : b.teile) {
        switch (t.art) {
        case Berichtsteil::Art::Kapitel:
            // the first chapter follows the title on its page
            if (erstesKapitel)
                setzeUeberschrift(s, t.text, kKapitelPunkte, false);
            else
                setzeUeberschrift(s, t.text, kKapitelPunkte, true);
            erstesKapitel = false;
            break;
        case Berichtsteil::Art::Abschnitt:
            setzeUeberschrift(s, t.text, kAbschnittPunkte, false);
            break;
        case Berichtsteil::Art::Absatz:
            setzeAbsatz(s, t.text);
            break;
        case Berichtsteil::Art::Festtext:
            setzeFesttext(s, t.zeilen, t.bloecke);
            break;
        case Berichtsteil::Art::Zeichnung:
            // Without a scene the whole part is skipped, its text included.
            if (t.szene) setzeZeichnung(s, t);
            break;
        }
    }

    QCPPainter p;
    if (!p.begin(&geraet)) return 0;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int seiten = s.seiten();
    // Runs on across the pages: each page draws its pieces and stops at the first one that belongs
    // to a later page.
    std::size_t i = 0;
    for (int seite = 0; seite < seiten; ++seite) {
        // begin() has already opened the first page.
        if (seite > 0 && !geraet.newPage()) {
            p.end();
            return 0;
        }
        maleKopfUndFuss(p, s, b, seite, seiten);
        for (; i < s.stuecke().size() && s.stuecke()[i].seite == seite; ++i)
            s.stuecke()[i].male(p, s.stuecke()[i].y);
    }
    p.end();
    return seiten;
}

// Builds the PDF in memory first and opens the target only when drawing has succeeded. QSaveFile
// writes to a temporary file and replaces the target on commit, so a failure at an earlier step
// leaves an existing report as it was. fehler may be null.
bool speichereBericht(const Bericht& b, const std::string& pfad, std::string* fehler) {
    const auto fehlschlag = [&](const std::string& t) {
        if (fehler) *fehler = t;
        return false;
    };
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before the buffer is read.
        QPdfWriter pdf(&puffer);
        // Resolution, page size and margins must be set before maleBericht, since Satz reads the
        // resolution in its constructor.
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // Zero margins put the painter's origin at the corner of the sheet, from which Satz
        // measures.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(q(b.titel));
        pdf.setCreator("FRAVO");
        if (maleBericht(b, pdf) == 0) return fehlschlag("Der Bericht konnte nicht gezeichnet werden.");
    }
    QSaveFile datei(q(pfad));
    if (!datei.open(QIODevice::WriteOnly))
        return fehlschlag("Die Datei " + pfad + " kann nicht geschrieben werden (" +
                          datei.errorString().toStdString() + ").");
    if (datei.write(puffer.data()) != puffer.data().size()) {
        datei.cancelWriting();
        return fehlschlag("Die Datei " + pfad + " konnte nicht vollständig geschrieben werden (" +
                          datei.errorString().toStdString() + ").");
    }
    if (!datei.commit())
        return fehlschlag("Die Datei " + pfad + " konnte nicht geschrieben werden (" +
                          datei.errorString().toStdString() + ").");
    return true;
}

} // namespace fravo::gui
