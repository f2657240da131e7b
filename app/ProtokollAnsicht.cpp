// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProtokollAnsicht.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QIODevice>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <algorithm>
#include <climits>
#include <cstring>

#include "base/Speicher.h"

namespace fravo::gui {

namespace {

// Up to this many unindexed bytes an append indexes at once (a few milliseconds);
// more is left to the event loop.
constexpr qint64 kSofortIndexieren = qint64(4) << 20;
// Longest slice of index work per event-loop turn.
constexpr int kScheibeMs = 15;
// Scroll bars and picture follow the incoming text at most this often.
constexpr qint64 kAktualisierungMs = 100;
// Longest stretch of a search without a turn of the event loop.
constexpr qint64 kSuchscheibeMs = 50;
// Gap between the pane's edge and the text, as in the text widgets.
constexpr qreal kRand = 4;

// In UTF-8 the second and later bytes of a character have the form 10xxxxxx; ASCII and leading
// bytes do not, so skipping these bytes counts characters.
bool folgebyte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Counts code points by counting the bytes that begin one. A combining mark therefore counts as a
// column of its own.
qint64 zaehleZeichen(std::string_view s) {
    qint64 n = 0;
    for (unsigned char c : s)
        n += !folgebyte(c);
    return n;
}

// Byte offset of character number spalte in s (s.size() past the end).
qint64 byteDerSpalte(std::string_view s, qint64 spalte) {
    // For the bytes of "aäb" (1 + 2 + 1), column 2 gives offset 3 and column 9 gives 4, the size.
    // A column of zero or less gives 0.
    qint64 i = 0;
    const qint64 n = qint64(s.size());
    while (spalte > 0 && i < n) {
        // Step over the leading byte, then over its continuation bytes, so that i stands on a
        // character start or at the end.
        ++i;
        while (i < n && folgebyte(static_cast<unsigned char>(s[i])))
            ++i;
        --spalte;
    }
    return i;
}

// Scroll bars take int while lines and columns are counted in 64 bits. Negative values become 0,
// which also covers text smaller than the pane.
int begrenzt(qint64 v) {
    return int(std::clamp<qint64>(v, 0, INT_MAX));
}

std::string megabytes(qint64 bytes) {
    return std::to_string((bytes + 999999) / 1000000);
}

} // namespace

ProtokollAnsicht::ProtokollAnsicht(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    indexTimer_.setSingleShot(true);
    indexTimer_.setInterval(0);
    connect(&indexTimer_, &QTimer::timeout, this, &ProtokollAnsicht::indexiereSchritt);
    aktualisierungsTimer_.setSingleShot(true);
    connect(&aktualisierungsTimer_, &QTimer::timeout, this, &ProtokollAnsicht::aktualisiere);
    ziehTimer_.setInterval(50);
    connect(&ziehTimer_, &QTimer::timeout, this, [this] { zieheWeiter(); });
    // Whoever moves the scroll bar takes over from the automatic scrolling.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { folgen_ = false; });
    misseSchrift();
    aktualisiereLeisten();
    hinweis_ = new QLabel(this);
    hinweis_->setObjectName("protokollHinweis");
    hinweis_->setWordWrap(true);
    hinweis_->setMargin(4);
    hinweis_->setStyleSheet("color: black; background-color: #fff3c4; border-top: 1px solid #c8a000");
    hinweis_->hide();
}

ProtokollAnsicht::~ProtokollAnsicht() = default;

// ---- text storage ------------------------------------------------------------

void ProtokollAnsicht::schreibeBytes(const char* p, qint64 n) {
    // groesse_ mirrors the size of the storage and bounds the page loops below, so it must be
    // refreshed after each write.
    speicher_.anhaengen(p, n);
    groesse_ = speicher_.groesse();
}

// Returns the bytes [a, b), as a view straight into the page if they lie on one, else copied
// together in puffer. The view may thus point into puffer: it must not outlive it, nor be used
// after puffer is filled again. An empty or reversed range gives an empty view.
std::string_view ProtokollAnsicht::bytes(qint64 a, qint64 b, std::string& puffer) const {
    if (b <= a) return {};
    if (a / kSeite == (b - 1) / kSeite)
        return speicher_.seite(a / kSeite).substr(size_t(a % kSeite), size_t(b - a));
    // Copies page by page. Were kSeite 100, the range 90 to 230 would come in pieces of 10, 100
    // and 30 bytes.
    puffer.resize(size_t(b - a));
    for (qint64 o = a; o < b;) {
        const qint64 k = std::min(b - o, kSeite - o % kSeite);
        std::memcpy(puffer.data() + (o - a), speicher_.seite(o / kSeite).data() + o % kSeite, size_t(k));
        o += k;
    }
    return puffer;
}

// Offset of the first line break at or after a, or groesse_ if none follows. The page is searched
// from a to its end, then the next ones from their start.
qint64 ProtokollAnsicht::umbruchAb(qint64 a) const {
    while (a < groesse_) {
        const std::string_view s = speicher_.seite(a / kSeite).substr(size_t(a % kSeite));
        if (const void* nl = std::memchr(s.data(), '\n', s.size()))
            return a + (static_cast<const char*>(nl) - s.data());
        a += qint64(s.size());
    }
    return groesse_;
}

void ProtokollAnsicht::anhaengen(const std::string& block) {
    gliederung_.block(leer_ ? 0 : groesse_ + 1, block);
    if (leer_) {
        neueZeile(0);
        leer_ = false;
    } else {
        schreibeBytes("\n", 1);
    }
    schreibeBytes(block.data(), qint64(block.size()));
    folgen_ = true;
    halteGrenzeEin();
    if (indexTimer_.isActive()) return; // the coming slices take the new bytes along
    // A small block is indexed at once; scroll bars, scrolling and painting wait
    // for the event loop, so that a run of many small blocks costs little more
    // than their copy.
    if (groesse_ - indiziertBis_ <= kSofortIndexieren) indexiere(groesse_);
    indexTimer_.start();
}

// ---- the bound ---------------------------------------------------------------

qint64 ProtokollAnsicht::automatischeGrenze(qint64 frei, qint64 datei, qint64 imSpeicher) {
    if (frei < 0) return kHoechstgrenze;
    return std::max(imSpeicher, std::min(kHoechstgrenze, (frei + datei) / 10));
}

qint64 ProtokollAnsicht::protokollgrenze() {
    qint64 g = festeGrenze_ > 0 ? festeGrenze_
                                : automatischeGrenze(speicher_.freierPlatz(), speicher_.dateigroesse(),
                                                     speicher_.grenze());
    // a folder that took no more: what the file held then, and the text in memory
    if (speicher_.vollBei() >= 0) g = std::min(g, speicher_.vollBei() + speicher_.grenze());
    return g;
}

void ProtokollAnsicht::halteGrenzeEin() {
    // Where runs begin: a check (its banner, a run of the outline) and whatever
    // follows the time stamp of a calculation.
    const auto& e = gliederung_.eintraege();
    for (; gesehen_ < e.size(); ++gesehen_) {
        const Gliederungseintrag& x = e[gesehen_];
        qint64 b = -1;
        if (x.ebene == 0)
            b = x.byte;
        else if (x.ebene == 1 && x.text.starts_with("Berechnet am "))
            b = umbruchAb(x.byte) + 1;
        if (b >= 0 && (laeufe_.empty() || b > laeufe_.back())) laeufe_.push_back(b);
    }
    const std::string& fehler = speicher_.schreibfehler();
    if (fehler != gemeldeterFehler_) {
        gemeldeterFehler_ = fehler;
        if (!fehler.empty())
            zeigeHinweis(QString::fromStdString(fehler) +
                         (speicher_.vollBei() > 0
                              ? " Das Ausgabeprotokoll behält darum nur so viel, wie schon in seiner Datei "
                                "Platz hat: Ältere Läufe werden entfernt, ein Lauf ohne Platz dort bleibt im "
                                "Arbeitsspeicher."
                              : " Das Ausgabeprotokoll bleibt darum im Arbeitsspeicher und behält nur den "
                                "jüngsten Lauf: Ältere Läufe werden entfernt.") +
                         " Löschen Sie das Ausgabeprotokoll (Umschalt+L) oder schaffen Sie Platz.");
    }
    if (groesse() <= protokollgrenze()) return;
    // As few of the oldest runs as bring the text within the bound; the last run
    // (from the last beginning in the text) stays.
    const qint64 grenze = protokollgrenze();
    const auto vorhanden = std::lower_bound(laeufe_.begin(), laeufe_.end(), groesse_);
    auto c = std::upper_bound(laeufe_.begin(), vorhanden, anfang_ + kPlatzFuerHinweis);
    if (c == vorhanden) return;
    while (c + 1 != vorhanden && groesse_ - *c > grenze)
        ++c;
    entferneLaeufe(*c);
}

// The text before position c (the beginning of a run) goes; the line in front of
// the text says so. It takes the place of the bytes just before c, so every
// position from c on stays; the pages wholly before it are given up.
void ProtokollAnsicht::entferneLaeufe(qint64 c) {
    const auto bis = std::lower_bound(laeufe_.begin(), laeufe_.end(), c);
    const auto ab = std::lower_bound(laeufe_.begin(), bis, anfang_);
    // runs that go: those beginning before c, and the text before the first
    // beginning (while nothing has gone yet)
    const qint64 anzahl =
        entfernteLaeufe_ + (bis - ab) + (entfernteBytes_ == 0 && (ab == bis || *ab > anfang_) ? 1 : 0);
    // the bytes of text that went, without the line of an earlier removal
    const qint64 bytes = entfernteBytes_ + (c - (entfernteBytes_ > 0 && ab != bis ? *ab : anfang_));
    const std::string ordner = speicher_.ordner();
    const std::string zeile =
        (anzahl == 1
             ? std::string("*** Der älteste Lauf (") + megabytes(bytes) + " MB) wurde"
             : "*** Die ältesten " + std::to_string(anzahl) + " Läufe (" + megabytes(bytes) + " MB) wurden") +
        " aus dem Ausgabeprotokoll entfernt; es behält ältere Läufe bis zu " + megabytes(protokollgrenze()) +
        " MB" + (ordner.empty() ? std::string() : " (Ordner " + ordner + ")") + ". ***";
    const qint64 neuerAnfang = c - qint64(zeile.size()) - 1;
    if (neuerAnfang < anfang_) return;
    indexiere(c);
    const qint64 neueErste = zeileVon(c) - 1;
    speicher_.ueberschreibe(neuerAnfang, zeile); // the line break before c stays
    speicher_.entferneBis(neuerAnfang);
    entfernteLaeufe_ = anzahl;
    entfernteBytes_ = bytes;
    ++aenderung_;

    // the line index from the line of the note on
    const qint64 gruppe = neueErste / kStuetz;
    stuetz_.erase(stuetz_.begin(), stuetz_.begin() + (gruppe - stuetzBasis_));
    stuetzBasis_ = gruppe;
    stuetz_[0] = neuerAnfang;
    const qint64 weg = neueErste - ersteZeile_; // lines gone from the top
    ersteZeile_ = neueErste;
    anfang_ = neuerAnfang;
    letzterAnfang_ = std::max(letzterAnfang_, anfang_);
    anker_ = std::max(anker_, anfang_);
    cursor_ = std::max(cursor_, anfang_);

    laeufe_.erase(laeufe_.begin(), bis);
    gliederung_.entferneBis(c);
    gesehen_ = gemeldeteEintraege_ = gliederung_.eintraege().size();
    emit gliederungGeaendert();

    // the lines in sight stay in sight
    const int wert = verticalScrollBar()->value();
    aktualisiereLeisten();
    verticalScrollBar()->setValue(begrenzt(wert - weg));
    viewport()->update();
}

void ProtokollAnsicht::zeigeHinweis(const QString& text) {
    hinweis_->setText(text);
    hinweis_->show();
    ordneHinweisAn();
}

QString ProtokollAnsicht::hinweis() const {
    return hinweis_->isHidden() ? QString() : hinweis_->text();
}

// The notice takes a strip below the text and above the horizontal scroll bar.
void ProtokollAnsicht::ordneHinweisAn() {
    if (hinweis_->isHidden()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const int breite =
        width() - 2 * frameWidth() - (verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0);
    const int hoehe = hinweis_->heightForWidth(breite);
    setViewportMargins(0, 0, 0, hoehe);
    const QRect v = viewport()->geometry();
    hinweis_->setGeometry(v.left(), v.bottom() + 1, v.width(), hoehe);
    hinweis_->raise();
}

void ProtokollAnsicht::leeren() {
    indexTimer_.stop();
    aktualisierungsTimer_.stop();
    letzteAktualisierung_.invalidate();
    ++aenderung_;
    speicher_.leeren();
    gliederung_.leeren();
    gemeldeteEintraege_ = 0;
    emit gliederungGeaendert();
    groesse_ = 0;
    anfang_ = 0;
    leer_ = true;
    std::vector<qint64>().swap(stuetz_);
    stuetzBasis_ = 0;
    ersteZeile_ = 0;
    std::vector<qint64>().swap(laeufe_);
    gesehen_ = 0;
    entfernteLaeufe_ = 0;
    entfernteBytes_ = 0;
    gemeldeterFehler_.clear();
    hinweis_->hide();
    ordneHinweisAn();
    anzZeilen_ = 0;
    letzterAnfang_ = 0;
    indiziertBis_ = 0;
    breitesteZeile_ = 0;
    anker_ = cursor_ = 0;
    folgen_ = false;
    aktualisiereLeisten();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    // the pages, the line index and (through the signal) the outline of a large
    // protocol are freed now: the process gives that memory back
    gibFreienSpeicherZurueck();
}

void ProtokollAnsicht::kuerzeAuf(qint64 n) {
    if (n <= anfang_) return leeren();
    if (n >= groesse_) return;
    indexiereAlles();
    ++aenderung_;
    speicher_.kuerzeAuf(n);
    groesse_ = n;
    gliederung_.kuerzeAuf(n);
    gemeldeteEintraege_ = gliederung_.eintraege().size();
    emit gliederungGeaendert();
    laeufe_.erase(std::lower_bound(laeufe_.begin(), laeufe_.end(), n), laeufe_.end());
    gesehen_ = gliederung_.eintraege().size();
    // the line starts up to n stay; the lines of the last stored start are counted again
    while (stuetz_.size() > 1 && stuetz_.back() > n)
        stuetz_.pop_back();
    anzZeilen_ =
        (stuetz_.size() == 1 ? ersteZeile_ : (stuetzBasis_ + qint64(stuetz_.size()) - 1) * kStuetz) + 1;
    letzterAnfang_ = stuetz_.back();
    for (qint64 e = umbruchAb(letzterAnfang_); e < n; e = umbruchAb(e + 1)) {
        ++anzZeilen_;
        letzterAnfang_ = e + 1;
    }
    indiziertBis_ = n;
    anker_ = std::min(anker_, n);
    cursor_ = std::min(cursor_, n);
    aktualisiereLeisten();
    viewport()->update();
    // places of the file came free: pages waiting in memory may go there
    halteGrenzeEin();
}

// Replaces the whole text. An empty string leaves the pane without a line, whereas appending an
// empty block would make one.
void ProtokollAnsicht::setPlainText(const QString& t) {
    leeren();
    if (!t.isEmpty()) anhaengen(t.toStdString());
}

QString ProtokollAnsicht::text() const {
    QString s;
    s.reserve(begrenzt(groesse())); // UTF-16 never needs more units than UTF-8 bytes
    QStringDecoder dekoder(QStringDecoder::Utf8);
    for (qint64 p = anfang_ / kSeite; p * kSeite < groesse_; ++p) {
        const std::string_view seite =
            speicher_.seite(p).substr(p == anfang_ / kSeite ? size_t(anfang_ % kSeite) : 0);
        s += dekoder.decode(QByteArrayView(seite.data(), qsizetype(seite.size())));
    }
    return s;
}

std::string ProtokollAnsicht::utf8Text() const {
    std::string s;
    s.reserve(size_t(groesse()));
    for (qint64 p = anfang_ / kSeite; p * kSeite < groesse_; ++p)
        s += speicher_.seite(p).substr(p == anfang_ / kSeite ? size_t(anfang_ % kSeite) : 0);
    return s;
}

bool ProtokollAnsicht::schreibe(QIODevice& ziel) const {
    for (qint64 p = anfang_ / kSeite; p * kSeite < groesse_; ++p) {
        const std::string_view seite =
            speicher_.seite(p).substr(p == anfang_ / kSeite ? size_t(anfang_ % kSeite) : 0);
        if (ziel.write(seite.data(), qint64(seite.size())) != qint64(seite.size())) return false;
    }
    return true;
}

qint64 ProtokollAnsicht::speicherbedarf() const {
    // Counts the capacity of the index, not its size, since that is what is allocated.
    return speicher_.speicherbedarf() + qint64(stuetz_.capacity()) * qint64(sizeof(qint64));
}

// ---- line index ----------------------------------------------------------------

void ProtokollAnsicht::neueZeile(qint64 anfang) {
    if (anzZeilen_ % kStuetz == 0) stuetz_.push_back(anfang);
    ++anzZeilen_;
    letzterAnfang_ = anfang;
}

// Takes the index from indiziertBis_ up to bis, page by page. letzterAnfang_ carries the start of
// the open line from page to page and call to call, so a line may span any number of them.
void ProtokollAnsicht::indexiere(qint64 bis) {
    while (indiziertBis_ < bis) {
        const qint64 seite = indiziertBis_ / kSeite;
        const std::string_view daten = speicher_.seite(seite);
        const char* basis = daten.data();
        const qint64 ende = std::min(bis, (seite + 1) * kSeite);
        const char* p = basis + indiziertBis_ % kSeite;
        const char* const e = basis + (ende - seite * kSeite);
        while (p < e) {
            const void* nl = std::memchr(p, '\n', size_t(e - p));
            if (!nl) break;
            // Turns the place within the page into an offset of the whole text. The line ends at
            // this break and the next one starts right behind it.
            const qint64 o = seite * kSeite + (static_cast<const char*>(nl) - basis);
            // (the width reads this page and at most the ones before: the page in
            // hand, the one used last, stays in the cache)
            pruefeBreite(letzterAnfang_, o);
            neueZeile(o + 1);
            p = static_cast<const char*>(nl) + 1;
        }
        // Moved on once the page part is done, also when it had no break, so the loop always
        // advances.
        indiziertBis_ = ende;
    }
    // The last line has no break to close it, so its width is checked once the index has reached
    // the end.
    if (allesIndiziert() && !leer_) pruefeBreite(letzterAnfang_, groesse_);
}

// Keeps the widest line for the horizontal scroll bar. Only a line with more
// bytes than the widest has characters is counted: a character is at least a byte.
void ProtokollAnsicht::pruefeBreite(qint64 anfang, qint64 ende) {
    // A line of 80 bytes cannot have more than 80 characters, so with a widest line of 100 it
    // needs no counting and no reading.
    if (ende - anfang <= breitesteZeile_) return;
    // a line of megabytes: its bytes bound its characters, close enough for a scroll bar
    if (ende - anfang > 4 * kSeite) {
        breitesteZeile_ = ende - anfang;
        return;
    }
    std::string puffer;
    breitesteZeile_ = std::max(breitesteZeile_, zaehleZeichen(bytes(anfang, ende, puffer)));
}

// One slice: whole pages until the time is up, with the clock read between pages. The timer is
// started again only while bytes are left.
void ProtokollAnsicht::indexiereSchritt() {
    QElapsedTimer uhr;
    uhr.start();
    while (indiziertBis_ < groesse_ && uhr.elapsed() < kScheibeMs)
        indexiere(std::min(groesse_, indiziertBis_ + kSeite));
    planeAktualisierung();
    if (!allesIndiziert()) indexTimer_.start();
}

// Keeps at most one update pending. If the last one was 30 ms ago, the timer gets the remaining 70
// ms; further calls until then do nothing.
void ProtokollAnsicht::planeAktualisierung() {
    if (aktualisierungsTimer_.isActive()) return;
    // the first update after a quiet spell comes at once
    const qint64 vergangen =
        letzteAktualisierung_.isValid() ? letzteAktualisierung_.elapsed() : kAktualisierungMs;
    if (vergangen >= kAktualisierungMs)
        aktualisiere();
    else
        aktualisierungsTimer_.start(int(kAktualisierungMs - vergangen));
}

void ProtokollAnsicht::aktualisiere() {
    // indexiereAlles calls this directly, so an update still waiting is dropped as done.
    aktualisierungsTimer_.stop();
    letzteAktualisierung_.start();
    // The scroll range comes first: folgeEnde goes to the maximum, which would otherwise be that
    // of the older text.
    aktualisiereLeisten();
    if (folgen_) folgeEnde();
    viewport()->update();
    // Listeners are told only when the number of outline entries has changed, not at each update.
    if (gliederung_.eintraege().size() != gemeldeteEintraege_) {
        gemeldeteEintraege_ = gliederung_.eintraege().size();
        emit gliederungGeaendert();
    }
}

void ProtokollAnsicht::springeZu(qint64 byte) {
    if (byte < anfang_ || byte > groesse_) return;
    folgen_ = false;
    indexiereAlles();
    const qint64 z = zeileVon(byte);
    verticalScrollBar()->setValue(begrenzt(z - ersteZeile_));
    horizontalScrollBar()->setValue(0);
    markiere(zeilenAnfang(z), zeilenEnde(z));
}

// Does now what the event loop would do next: the rest of the index, the scroll
// bars and the scrolling to the end.
void ProtokollAnsicht::indexiereAlles() {
    // With neither timer running, index and scroll bars are up to date, so repeated calls cost
    // next to nothing.
    if (!indexTimer_.isActive() && !aktualisierungsTimer_.isActive()) return;
    indexTimer_.stop();
    indexiere(groesse_);
    aktualisiere();
}

qint64 ProtokollAnsicht::zeilenanzahl() {
    indexiereAlles();
    return anzZeilen_ - ersteZeile_;
}

qint64 ProtokollAnsicht::sichtbareZeilen() const {
    if (leer_) return 0;
    return anzZeilen_ - ersteZeile_ - (allesIndiziert() ? 0 : 1);
}

qint64 ProtokollAnsicht::zeilenAnfang(qint64 z) const {
    const qint64 i = z / kStuetz;
    // the first group starts with the first line in sight
    qint64 a = i <= stuetzBasis_ ? anfang_ : stuetz_[size_t(i - stuetzBasis_)];
    for (qint64 k = z - (i <= stuetzBasis_ ? ersteZeile_ : i * kStuetz); k > 0; --k)
        a = umbruchAb(a) + 1;
    return a;
}

qint64 ProtokollAnsicht::zeilenEnde(qint64 z) const {
    // The last known line has no indexed successor, so it runs to the end of the text; the others
    // end before their break.
    return z + 1 < anzZeilen_ ? umbruchAb(zeilenAnfang(z)) : groesse_;
}

qint64 ProtokollAnsicht::zeileVon(qint64 byte) const {
    if (stuetz_.empty()) return ersteZeile_;
    auto it = std::upper_bound(stuetz_.begin(), stuetz_.end(), byte);
    const qint64 i = std::max<qint64>(0, (it - stuetz_.begin()) - 1);
    qint64 z = i == 0 ? ersteZeile_ : (stuetzBasis_ + i) * kStuetz;
    qint64 a = i == 0 ? anfang_ : stuetz_[size_t(i)];
    while (z + 1 < anzZeilen_) {
        const qint64 e = umbruchAb(a);
        if (byte <= e) break;
        a = e + 1;
        ++z;
    }
    return z;
}

// ---- positions -----------------------------------------------------------------

qint64 ProtokollAnsicht::spalteVon(qint64 zeile, qint64 byte) const {
    std::string puffer;
    return zaehleZeichen(bytes(zeilenAnfang(zeile), byte, puffer));
}

qint64 ProtokollAnsicht::byteVon(qint64 zeile, qint64 spalte) const {
    const qint64 a = zeilenAnfang(zeile);
    // Searched from the start already known; zeilenEnde would work out the line start a second
    // time. A column beyond the line lands at its end, before the break.
    const qint64 e = zeile + 1 < anzZeilen_ ? umbruchAb(a) : groesse_;
    std::string puffer;
    return a + byteDerSpalte(bytes(a, e, puffer), spalte);
}

qint64 ProtokollAnsicht::positionBei(const QPoint& p) const {
    const qint64 n = ersteZeile_ + sichtbareZeilen();
    if (n == ersteZeile_) return anfang_;
    const qint64 zeile =
        ersteZeile_ + verticalScrollBar()->value() + qint64(std::floor(qreal(p.y()) / zeilenhoehe_));
    if (zeile < ersteZeile_) return anfang_;
    if (zeile >= n) return zeilenEnde(n - 1);
    const qreal x = (p.x() - kRand) / zeichenbreite_ + 0.5; // nearest gap between characters
    const qint64 spalte = horizontalScrollBar()->value() + qint64(std::floor(x));
    return byteVon(zeile, std::max<qint64>(0, spalte));
}

// Rectangle of one character cell in viewport coordinates. It lies outside the viewport, possibly
// at negative coordinates, when the cell is scrolled out of sight.
QRectF ProtokollAnsicht::zelle(qint64 zeile, qint64 spalte) const {
    return QRectF(kRand + qreal(spalte - horizontalScrollBar()->value()) * zeichenbreite_,
                  qreal(zeile - verticalScrollBar()->value()) * zeilenhoehe_, zeichenbreite_, zeilenhoehe_);
}

void ProtokollAnsicht::zeigePosition(qint64 byte) {
    const qint64 z = zeileVon(byte);
    const qint64 spalte = spalteVon(z, byte);
    const qint64 zeile = z - ersteZeile_; // as the scroll bar counts
    QScrollBar* v = verticalScrollBar();
    const int reihen = std::max(1, sichtbareZeilenImFenster());
    if (zeile < v->value())
        v->setValue(begrenzt(zeile));
    else if (zeile >= v->value() + reihen)
        v->setValue(begrenzt(zeile - reihen + 1));
    QScrollBar* h = horizontalScrollBar();
    const int spalten = std::max(1, sichtbareSpaltenImFenster());
    if (spalte < h->value())
        h->setValue(begrenzt(spalte));
    else if (spalte >= h->value() + spalten)
        h->setValue(begrenzt(spalte - spalten + 1));
}

// ---- selection and search ------------------------------------------------------

void ProtokollAnsicht::markiere(qint64 von, qint64 bis) {
    auto zeichenanfang = [this](qint64 o) {
        o = std::clamp<qint64>(o, anfang_, groesse_);
        while (o > anfang_ && o < groesse_ && folgebyte(byteAn(o)))
            --o;
        return o;
    };
    anker_ = zeichenanfang(von);
    cursor_ = zeichenanfang(bis);
    viewport()->update();
}

QString ProtokollAnsicht::markierterText() const {
    std::string puffer;
    // The cursor may lie before the anchor, so the ends are put in order first.
    const std::string_view s = bytes(std::min(anker_, cursor_), std::max(anker_, cursor_), puffer);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void ProtokollAnsicht::copy() const {
    if (hatMarkierung()) QGuiApplication::clipboard()->setText(markierterText());
}

void ProtokollAnsicht::selectAll() {
    markiere(anfang_, groesse_);
}

// First hit lying wholly in [von, bis), or -1. Works page by page and calls weiter after each page
// without a hit; -1 also comes when weiter says stop. That call may run the event loop and change
// the text, so the page is fetched anew each round.
qint64 ProtokollAnsicht::findeVor(const std::string& m, qint64 von, qint64 bis, const Weiter& weiter) const {
    const qint64 n = qint64(m.size());
    bis = std::min(bis, groesse_);
    if (n == 0 || bis - von < n) return -1;
    std::string puffer;
    for (qint64 ps = von / kSeite * kSeite; ps < bis; ps += kSeite) {
        const qint64 pe = std::min(ps + kSeite, groesse_);
        const qint64 a = std::max(von, ps), e = std::min(bis, pe);
        const std::string_view seite = bytes(a, e, puffer);
        if (auto i = seite.find(m); i != std::string_view::npos) return a + qint64(i);
        // A hit that starts on this page and ends on the next.
        if (pe < bis && n > 1) {
            // With a pattern of 3 bytes and a page end at 100, the stretch 98 to 102 holds just
            // the hits starting at 98 or 99. They lie behind any hit within the page, so they are
            // tried second.
            const qint64 sa = std::max(a, pe - (n - 1)), se = std::min(bis, pe + (n - 1));
            const auto i = bytes(sa, se, puffer).find(m);
            if (i != std::string_view::npos && sa + qint64(i) < pe) return sa + qint64(i);
        }
        if (!weiter(e - a)) return -1;
    }
    return -1;
}

// Last hit lying wholly in [von, bis), or -1: the mirror image of findeVor, going from the last
// page to the first.
qint64 ProtokollAnsicht::findeZurueck(const std::string& m, qint64 von, qint64 bis,
                                      const Weiter& weiter) const {
    const qint64 n = qint64(m.size());
    bis = std::min(bis, groesse_);
    if (n == 0 || bis - von < n) return -1;
    std::string puffer;
    for (qint64 ps = (bis - 1) / kSeite * kSeite; ps >= 0 && ps + kSeite > von; ps -= kSeite) {
        const qint64 pe = std::min(ps + kSeite, groesse_);
        const qint64 a = std::max(von, ps), e = std::min(bis, pe);
        // Hits across the page end lie behind every hit within the page.
        if (pe < bis && n > 1) {
            const qint64 sa = std::max(a, pe - (n - 1)), se = std::min(bis, pe + (n - 1));
            const std::string_view s = bytes(sa, se, puffer);
            // The start of the hit is limited to the last byte of this page; the test below
            // further asks that it reach beyond the page end.
            auto i = s.rfind(m, size_t(std::max<qint64>(0, pe - 1 - sa)));
            if (i != std::string_view::npos && sa + qint64(i) < pe && sa + qint64(i) + n > pe)
                return sa + qint64(i);
        }
        if (auto i = bytes(a, e, puffer).rfind(m); i != std::string_view::npos) return a + qint64(i);
        if (!weiter(e - a)) return -1;
    }
    return -1;
}

// A search through hundreds of megabytes takes its time: every 50 ms the event
// loop runs (the window repaints and takes input, the find bar shows the
// progress). A change of the text other than appending ends the search.
bool ProtokollAnsicht::suche(const QString& text, bool rueckwaerts) {
    const std::string m = text.toStdString();
    if (m.empty() || suchtGerade_) return false;
    suchtGerade_ = true;
    const quint64 stand = aenderung_;
    const qint64 gesamt = std::max<qint64>(1, groesse());
    qint64 erledigt = 0;
    QElapsedTimer uhr;
    uhr.start();
    const Weiter weiter = [&](qint64 n) {
        erledigt += n;
        if (uhr.elapsed() < kSuchscheibeMs) return true;
        emit suchfortschritt(int(std::min<qint64>(99, erledigt * 100 / gesamt)));
        QCoreApplication::processEvents();
        uhr.restart();
        return aenderung_ == stand;
    };
    const qint64 a = std::min(anker_, cursor_), b = std::max(anker_, cursor_);
    qint64 treffer = rueckwaerts ? findeZurueck(m, anfang_, a, weiter) : findeVor(m, b, groesse_, weiter);
    // Once around the end, up to the hits already passed (the selection itself
    // may be the only one).
    const qint64 n = qint64(m.size());
    if (treffer < 0 && aenderung_ == stand)
        treffer = rueckwaerts ? findeZurueck(m, std::max<qint64>(anfang_, a - n + 1), groesse_, weiter)
                              : findeVor(m, anfang_, b + n - 1, weiter);
    suchtGerade_ = false;
    if (erledigt > 0) emit suchfortschritt(100);
    if (treffer < 0 || aenderung_ != stand) return false;
    indexiereAlles();
    folgen_ = false;
    markiere(treffer, treffer + qint64(m.size()));
    zeigePosition(cursor_);
    zeigePosition(anker_);
    return true;
}

// ---- geometry ------------------------------------------------------------------

void ProtokollAnsicht::misseSchrift() {
    const QFontMetricsF fm(font());
    // One width serves for all characters, so the columns fit a fixed-pitch font. The minimum of 1
    // here and for the height prevents a division by zero.
    zeichenbreite_ = std::max<qreal>(1, fm.horizontalAdvance(QLatin1Char('M')));
    zeilenhoehe_ = std::max(1, qCeil(fm.lineSpacing()));
    oberlaenge_ = fm.ascent();
}

int ProtokollAnsicht::sichtbareZeilenImFenster() const {
    return viewport()->height() / zeilenhoehe_;
}

int ProtokollAnsicht::sichtbareSpaltenImFenster() const {
    return int((viewport()->width() - kRand) / zeichenbreite_);
}

// Must run after any change of line count, widest line, pane size or font. The maximum is the
// first line shown when the end is in view: 100 lines in 20 rows give 80.
void ProtokollAnsicht::aktualisiereLeisten() {
    const int reihen = std::max(1, sichtbareZeilenImFenster());
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, begrenzt(sichtbareZeilen() - reihen));
    v->setPageStep(reihen);
    v->setSingleStep(1);
    const int spalten = std::max(1, sichtbareSpaltenImFenster());
    QScrollBar* h = horizontalScrollBar();
    // One column more than the widest line, so that some room is left behind it.
    h->setRange(0, begrenzt(breitesteZeile_ + 1 - spalten));
    h->setPageStep(spalten);
    h->setSingleStep(1);
}

void ProtokollAnsicht::folgeEnde() {
    // setValue does not emit actionTriggered, so this scrolling does not switch folgen_ off the
    // way the user's does.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ProtokollAnsicht::scrollContentsBy(int, int) {
    // The picture depends only on the scroll bar values, so it is drawn anew instead of shifted.
    viewport()->update();
}

void ProtokollAnsicht::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    ordneHinweisAn();
    aktualisiereLeisten();
}

void ProtokollAnsicht::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        misseSchrift();
        aktualisiereLeisten();
        viewport()->update();
    }
}

// ---- painting ------------------------------------------------------------------

void ProtokollAnsicht::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.setFont(font());
    const QPalette& pal = palette();
    const qint64 n = ersteZeile_ + sichtbareZeilen(); // lines numbered as in the index
    const qint64 oben = ersteZeile_ + verticalScrollBar()->value();
    const qint64 links = horizontalScrollBar()->value();
    const qint64 spalten = sichtbareSpaltenImFenster() + 2;
    const qint64 selA = std::min(anker_, cursor_), selB = std::max(anker_, cursor_);
    std::string puffer;

    auto zeichne = [&](std::string_view s, qint64 spalte, qreal y, bool markiert) {
        if (s.empty()) return;
        const qreal x = kRand + (spalte - links) * zeichenbreite_;
        const QString t = QString::fromUtf8(s.data(), qsizetype(s.size()));
        if (markiert) {
            p.fillRect(QRectF(x, y, zaehleZeichen(s) * zeichenbreite_, zeilenhoehe_),
                       pal.color(QPalette::Highlight));
            p.setPen(pal.color(QPalette::HighlightedText));
        } else {
            p.setPen(pal.color(QPalette::Text));
        }
        p.drawText(QPointF(x, y + oberlaenge_), t);
    };

    qint64 a = oben < n ? zeilenAnfang(oben) : anfang_;
    for (qint64 z = oben, reihe = 0; z < n && reihe * zeilenhoehe_ < viewport()->height(); ++z, ++reihe) {
        const qreal y = qreal(reihe * zeilenhoehe_);
        const qint64 e = z + 1 < anzZeilen_ ? umbruchAb(a) : groesse_;
        const std::string_view zeile = bytes(a, e, puffer);
        // The part in sight: columns [links, links + spalten).
        const qint64 va = byteDerSpalte(zeile, links);
        const qint64 ve = va + byteDerSpalte(zeile.substr(size_t(va)), spalten);
        // Split at the selection, which counts in bytes of the whole text.
        const qint64 ma = std::clamp(selA - a, va, ve), mb = std::clamp(selB - a, va, ve);
        const qint64 spalteMa = links + zaehleZeichen(zeile.substr(size_t(va), size_t(ma - va)));
        const qint64 spalteMb = spalteMa + zaehleZeichen(zeile.substr(size_t(ma), size_t(mb - ma)));
        zeichne(zeile.substr(size_t(va), size_t(ma - va)), links, y, false);
        zeichne(zeile.substr(size_t(ma), size_t(mb - ma)), spalteMa, y, true);
        zeichne(zeile.substr(size_t(mb), size_t(ve - mb)), spalteMb, y, false);
        // A selected line break shows as one marked cell behind the line.
        if (selA <= e && selB > e && ve == qint64(zeile.size())) {
            const qint64 spalteEnde = spalteMb + zaehleZeichen(zeile.substr(size_t(mb)));
            p.fillRect(QRectF(kRand + (spalteEnde - links) * zeichenbreite_, y, zeichenbreite_, zeilenhoehe_),
                       pal.color(QPalette::Highlight));
        }
        a = e + 1;
    }
}

// ---- input ---------------------------------------------------------------------

// With the focus here, copying, selecting all and the jumps to start and end
// belong to the pane, even where the window has a shortcut of the same keys
// (Ctrl+A); all other shortcuts stay with the window.
bool ProtokollAnsicht::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::SelectAll) ||
            k->matches(QKeySequence::MoveToStartOfDocument) ||
            k->matches(QKeySequence::MoveToEndOfDocument)) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, which
            // keyPressEvent then handles.
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void ProtokollAnsicht::keyPressEvent(QKeyEvent* e) {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (e->matches(QKeySequence::Copy)) {
        copy();
    } else if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (e->matches(QKeySequence::MoveToStartOfDocument)) {
        // setValue alone would not end the following, so the next update would jump back to the
        // end.
        folgen_ = false;
        v->setValue(0);
        h->setValue(0);
    } else if (e->matches(QKeySequence::MoveToEndOfDocument)) {
        // Without the full index the maximum would be that of the part indexed so far.
        indexiereAlles();
        v->setValue(v->maximum());
        h->setValue(0);
    } else {
        switch (e->key()) {
        case Qt::Key_PageUp:
            // triggerAction acts like a click on the bar: on the vertical one it also ends the
            // automatic scrolling.
            v->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            v->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Up:
            v->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_Left:
            h->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_Home:
            h->setValue(0);
            break;
        case Qt::Key_End:
            h->setValue(h->maximum());
            break;
        default:
            QAbstractScrollArea::keyPressEvent(e);
            // Returns before accept(), leaving the base class to decide whether the key goes on to
            // the parent.
            return;
        }
    }
    e->accept();
}

void ProtokollAnsicht::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
    const qint64 pos = positionBei(e->position().toPoint());
    cursor_ = pos;
    // With Shift the anchor stays, so the click extends the selection to the new place.
    if (!(e->modifiers() & Qt::ShiftModifier)) anker_ = pos;
    ziehen_ = true;
    letzterPunkt_ = e->position().toPoint();
    viewport()->update();
}

void ProtokollAnsicht::mouseMoveEvent(QMouseEvent* e) {
    if (!ziehen_) return;
    // Kept for ziehTimer_: a mouse held still outside the pane sends no events.
    letzterPunkt_ = e->position().toPoint();
    zieheWeiter();
    // Outside the pane the selection goes on by itself, like in the text widgets.
    if (viewport()->rect().contains(letzterPunkt_))
        ziehTimer_.stop();
    else if (!ziehTimer_.isActive())
        ziehTimer_.start();
}

// One step of a drag, from a mouse move or the timer. It scrolls first, so that the position is
// then worked out with the new scroll values.
void ProtokollAnsicht::zieheWeiter() {
    const QRect r = viewport()->rect();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (letzterPunkt_.y() < r.top()) v->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (letzterPunkt_.y() > r.bottom()) v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (letzterPunkt_.x() < r.left()) h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (letzterPunkt_.x() > r.right()) h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The point is brought back into the pane, so the cursor stays in the outermost visible row or
    // column however far away the mouse is.
    const QPoint innen(std::clamp(letzterPunkt_.x(), r.left(), r.right()),
                       std::clamp(letzterPunkt_.y(), r.top(), r.bottom()));
    cursor_ = positionBei(innen);
    viewport()->update();
}

void ProtokollAnsicht::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !ziehen_) return QAbstractScrollArea::mouseReleaseEvent(e);
    ziehen_ = false;
    ziehTimer_.stop();
    // The selection of X11 desktops (middle-button paste).
    QClipboard* cb = QGuiApplication::clipboard();
    if (hatMarkierung() && cb->supportsSelection()) cb->setText(markierterText(), QClipboard::Selection);
}

// A double click selects the word under the mouse: everything between blanks,
// so that a number like -1.234E+02 comes whole.
void ProtokollAnsicht::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || sichtbareZeilen() == 0) return;
    const qint64 pos = positionBei(e->position().toPoint());
    const qint64 z = zeileVon(pos);
    const qint64 a = zeilenAnfang(z), ende = zeilenEnde(z);
    // Comparing single bytes is enough: in UTF-8 no byte of a longer character equals a blank or a
    // tab.
    auto leer = [this](qint64 o) { return byteAn(o) == ' ' || byteAn(o) == '\t'; };
    qint64 von = pos, bis = pos;
    // In "ab cd" position 2, just before the blank, runs back to 0 and not forward, so "ab" is
    // selected. The line bounds keep the word from crossing a break.
    while (von > a && !leer(von - 1))
        --von;
    while (bis < ende && !leer(bis))
        ++bis;
    markiere(von, bis);
    // Movements before the button is released leave the selected word as it is.
    ziehen_ = false;
}

void ProtokollAnsicht::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menue(this);
    QAction* kopieren = menue.addAction("&Kopieren", this, [this] { copy(); });
    kopieren->setShortcut(QKeySequence::Copy);
    kopieren->setEnabled(hatMarkierung());
    QAction* alles = menue.addAction("Alles &markieren", this, [this] { selectAll(); });
    alles->setShortcut(QKeySequence::SelectAll);
    alles->setEnabled(groesse() > 0);
    menue.exec(e->globalPos());
}

} // namespace fravo::gui
