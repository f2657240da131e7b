/*
 * Keeps a growing text in fixed pages and moves full ones to an unnamed temporary file once the
 * text exceeds a limit. Appending fills the last page, which stays in memory until it is full, and
 * each full page triggers the check whether to write out. Reading returns a view of the page in
 * memory or of a cache slot filled from the file. A null pointer in seiten_ is what marks a page
 * as being in the file, so memory is released only after a complete write.
 */
#include "app/Seitenspeicher.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace fravo::gui {

Seitenspeicher::Seitenspeicher(qint64 imSpeicher) : imSpeicher_(imSpeicher) {}

Seitenspeicher::~Seitenspeicher() {
    schliesseDatei();
}

void Seitenspeicher::anhaengen(const char* p, qint64 n) {
    while (n > 0) {
        const qint64 versatz = groesse_ % kSeite;
        // True for an empty store and when the last page is exactly full, also after cutting back
        // to a page boundary.
        if (versatz == 0 && qint64(seiten_.size()) * kSeite == groesse_)
            seiten_.push_back(std::make_unique_for_overwrite<char[]>(kSeite));
        const qint64 k = std::min(n, kSeite - versatz);
        std::memcpy(seiten_.back().get() + versatz, p, size_t(k));
        groesse_ += k;
        p += k;
        n -= k;
        if (groesse_ % kSeite == 0) seiteVoll(groesse_ / kSeite - 1);
    }
}

void Seitenspeicher::seiteVoll(qint64 p) {
    // With a limit of 32 MiB, pages 0 to 31 fill up without being written. When page 32 is full,
    // 33 MiB exceed the limit and the loop writes pages 0 to 32 in one go. After a failure
    // dateiDefekt_ stops further attempts, and ausgelagertBis_ stays at the page that failed.
    if ((p + 1) * kSeite <= imSpeicher_ || dateiDefekt_) return;
    for (; ausgelagertBis_ <= p; ++ausgelagertBis_)
        if (seiten_[size_t(ausgelagertBis_)] && !lagereAus(ausgelagertBis_)) return;
}

bool Seitenspeicher::oeffneDatei() {
    if (datei_ >= 0) return true;
    QByteArray muster = QFile::encodeName(QDir::tempPath() + "/fravo_protokoll_XXXXXX");
    datei_ = ::mkstemp(muster.data());
    if (datei_ < 0) return false;
    // Without a name the file goes with the last descriptor, however the program ends.
    ::unlink(muster.constData());
    return true;
}

void Seitenspeicher::schliesseDatei() {
    if (datei_ >= 0) ::close(datei_);
    datei_ = -1;
}

bool Seitenspeicher::lagereAus(qint64 p) {
    if (!oeffneDatei()) {
        dateiDefekt_ = true;
        return false;
    }
    const char* d = seiten_[size_t(p)].get();
    qint64 geschrieben = 0;
    // pwrite may write less than asked or be interrupted by a signal, hence the loop. Page p lies
    // at offset p * kSeite, which is where seite() reads it.
    while (geschrieben < kSeite) {
        const ssize_t r =
            ::pwrite(datei_, d + geschrieben, size_t(kSeite - geschrieben), p * kSeite + geschrieben);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            // disk full or the like: the rest of the text stays in memory
            dateiDefekt_ = true;
            return false;
        }
        geschrieben += r;
    }
    seiten_[size_t(p)].reset();
    return true;
}

std::string_view Seitenspeicher::seite(qint64 p) const {
    const qint64 laenge = std::min(kSeite, groesse_ - p * kSeite);
    if (const auto& s = seiten_[size_t(p)]) return {s.get(), size_t(laenge)};
    ++uhr_;
    for (Platz& pl : cache_)
        if (pl.seite == p) {
            pl.benutzt = uhr_;
            return {pl.daten.get(), size_t(laenge)};
        }
    // A new slot has benutzt 0 while uhr_ is at least 1, so the search below picks it before any
    // slot in use. Growing the vector moves the slots but not their buffers, so views handed out
    // earlier stay valid.
    if (cache_.size() < size_t(kCacheSeiten)) {
        cache_.push_back({-1, 0, std::make_unique_for_overwrite<char[]>(kSeite)});
    }
    Platz& pl = *std::min_element(cache_.begin(), cache_.end(),
                                  [](const Platz& a, const Platz& b) { return a.benutzt < b.benutzt; });
    pl.seite = -1;
    qint64 gelesen = 0;
    while (gelesen < laenge) {
        const ssize_t r =
            ::pread(datei_, pl.daten.get() + gelesen, size_t(laenge - gelesen), p * kSeite + gelesen);
        if (r < 0 && errno == EINTR) continue;
        // The file was written by this process and is held open: a failure here is
        // a broken disk. The page reads as blanks rather than as stale bytes.
        if (r <= 0) {
            std::memset(pl.daten.get() + gelesen, ' ', size_t(laenge - gelesen));
            break;
        }
        gelesen += r;
    }
    pl.seite = p;
    pl.benutzt = uhr_;
    return {pl.daten.get(), size_t(laenge)};
}

void Seitenspeicher::kuerzeAuf(qint64 n) {
    if (n <= 0) return leeren();
    if (n >= groesse_) return;
    // n - 1 keeps a cut at a page boundary on the page before it: for n = 2 MiB the last page is
    // 1, not 2.
    const qint64 letzte = (n - 1) / kSeite; // the page of the last byte kept
    // The last page kept comes back into memory: appending goes on there.
    if (!seiten_[size_t(letzte)] && n % kSeite != 0) {
        auto neu = std::make_unique_for_overwrite<char[]>(kSeite);
        const std::string_view alt = seite(letzte);
        std::memcpy(neu.get(), alt.data(), size_t(n - letzte * kSeite));
        seiten_[size_t(letzte)] = std::move(neu);
    }
    seiten_.resize(size_t(letzte + 1));
    groesse_ = n;
    // A partly filled last page is in memory and must be written again when full: n = 2.5 MiB
    // gives at most 2. At n = 3 MiB page 2 is still full and may stay in the file, so up to 3 is
    // right.
    ausgelagertBis_ = std::min(ausgelagertBis_, n % kSeite != 0 ? letzte : letzte + 1);
    // The last page kept may be refilled with other text and written out again, so its cached copy
    // must go along with those behind it.
    for (Platz& pl : cache_)
        if (pl.seite >= letzte) pl.seite = -1;
    // the disk space of the pages dropped
    if (datei_ >= 0 && ::ftruncate(datei_, ausgelagertBis_ * kSeite) != 0) dateiDefekt_ = true;
}

// Closing the descriptor frees the disk space, since the file has no name. Resetting dateiDefekt_
// lets the next text try a new file.
void Seitenspeicher::leeren() {
    seiten_.clear();
    seiten_.shrink_to_fit();
    cache_.clear();
    cache_.shrink_to_fit();
    groesse_ = 0;
    ausgelagertBis_ = 0;
    dateiDefekt_ = false;
    schliesseDatei();
}

qint64 Seitenspeicher::speicherbedarf() const {
    qint64 n = 0;
    for (const auto& s : seiten_)
        n += s ? kSeite : 0;
    return n + qint64(cache_.size()) * kSeite;
}

qint64 Seitenspeicher::aufDatei() const {
    qint64 n = 0;
    for (const auto& s : seiten_)
        n += s ? 0 : kSeite;
    return n;
}

} // namespace fravo::gui
