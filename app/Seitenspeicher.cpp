// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Seitenspeicher.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/statvfs.h>
#include <unistd.h>

#include "base/Temporaerdatei.h"

namespace fravo::gui {

// Keeps a growing text in fixed pages and moves full ones from memory into numbered places of a
// temporary file. anhaengen reports each full page to seiteVoll, which passes it on through
// lagereAusBis to lagereAus; seite fetches it back through cache_. A page still held has either
// daten or a platz, and whatever moves, changes or cuts pages must keep freiePlaetze_, cache_ and
// ausgelagertBis_ in step. Even the const seite changes the cache, without a lock, so calls must
// not overlap between threads.
Seitenspeicher::Seitenspeicher(qint64 imSpeicher) : imSpeicher_(imSpeicher) {}

Seitenspeicher::~Seitenspeicher() {
    schliesseDatei();
}

// Splits the input at page borders: with 10 bytes left in the page, 30 bytes go in as 10 and then
// 20 on a new page. A partly filled last page is in memory, since only full pages are moved out
// and kuerzeAuf brings a cut one back.
void Seitenspeicher::anhaengen(const char* p, qint64 n) {
    while (n > 0) {
        const qint64 versatz = groesse_ % kSeite;
        if (versatz == 0 && qint64(seiten_.size()) * kSeite == groesse_)
            seiten_.push_back({std::make_unique_for_overwrite<char[]>(kSeite), -1});
        const qint64 k = std::min(n, kSeite - versatz);
        std::memcpy(seiten_.back().daten.get() + versatz, p, size_t(k));
        groesse_ += k;
        p += k;
        n -= k;
        if (groesse_ % kSeite == 0) seiteVoll(groesse_ / kSeite - 1);
    }
}

// Counts the pages from the first one held up to p. With a limit of 32 MiB pages 0 to 31 stay;
// when page 32 fills up, all 33 go to the file, not just the one too many.
void Seitenspeicher::seiteVoll(qint64 p) {
    if ((p + 1 - ersteSeite_) * kSeite <= imSpeicher_) return;
    lagereAusBis(p);
}

// Stops at the first page that cannot be written and leaves the counter there, so the next full
// page starts the attempt again at that point.
void Seitenspeicher::lagereAusBis(qint64 p) {
    ausgelagertBis_ = std::max(ausgelagertBis_, ersteSeite_);
    for (; ausgelagertBis_ <= p; ++ausgelagertBis_)
        if (seiten_[size_t(ausgelagertBis_)].daten && !lagereAus(ausgelagertBis_)) return;
}

bool Seitenspeicher::oeffneDatei() {
    if (datei_ >= 0) return true;
    if (keinOrdner_) return false;
    std::vector<TemporaererVersuch> versuche;
    datei_ = oeffneTemporaereDatei("fravo_protokoll_", &versuche, &ordner_);
    if (datei_ >= 0) return true;
    // Remembered so that not every further full page searches the folders again; leeren lifts it.
    keinOrdner_ = true;
    vollBei_ = 0;
    std::string ordner;
    for (const TemporaererVersuch& v : versuche)
        ordner += (ordner.empty() ? "" : ", ") + v.ordner + " (" + v.grund + ")";
    schreibfehler_ = "Kein Ordner für temporäre Dateien nimmt die Datei des Protokolls an: " + ordner + ".";
    return false;
}

// The place numbers lose their meaning with the file, so pages that refer to it must be gone
// before: leeren drops them first.
void Seitenspeicher::schliesseDatei() {
    if (datei_ >= 0) ::close(datei_);
    datei_ = -1;
    ordner_.clear();
    anzPlaetze_ = 0;
    freiePlaetze_.clear();
    freiBei_ = frei_ = -1;
}

void Seitenspeicher::gibPlatzFrei(qint64 platz) {
    freiePlaetze_.insert(platz);
}

// Only the slot's page number is cleared; its buffer stays for the next page read.
void Seitenspeicher::vergissCache(qint64 p) const {
    for (Platz& pl : cache_)
        if (pl.seite == p) pl.seite = -1;
}

// Moves one page out and returns whether it worked. Page and places change only after the last
// byte is written, so on failure the text is still in daten and a reused place is still listed as
// free.
bool Seitenspeicher::lagereAus(qint64 p) {
    if (!oeffneDatei()) return false;
    qint64 platz;
    const bool neu = freiePlaetze_.empty();
    if (!neu) {
        // The set is sorted, so the lowest free place is filled first, which leaves free places
        // towards the end for kuerzeAuf to cut off.
        platz = *freiePlaetze_.begin();
    } else {
        // the folder was full: only places that came free take pages
        if (vollBei_ >= 0) return false;
        platz = anzPlaetze_;
    }
    Seite& s = seiten_[size_t(p)];
    const char* d = s.daten.get();
    qint64 geschrieben = 0;
    int fehler = 0;
    if (neu && kapazitaet_ >= 0 && anzPlaetze_ >= kapazitaet_) fehler = ENOSPC;
    while (!fehler && geschrieben < kSeite) {
        // pwrite may take less than asked, so the loop goes on with the rest. Place 3 starts at
        // byte 3 MiB.
        const ssize_t r =
            ::pwrite(datei_, d + geschrieben, size_t(kSeite - geschrieben), platz * kSeite + geschrieben);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0)
            fehler = r < 0 ? errno : ENOSPC;
        else
            geschrieben += r;
    }
    if (fehler) {
        // folder full or the like: this page and the ones after stay in memory
        const bool voll = fehler == ENOSPC || fehler == EDQUOT || fehler == EFBIG;
        schreibfehler_ = voll ? "Der Ordner " + ordner_ + " für temporäre Dateien ist voll (" +
                                    std::strerror(fehler) + ")."
                              : "Die Datei des Protokolls im Ordner " + ordner_ +
                                    " kann nicht geschrieben werden (" + std::strerror(fehler) + ").";
        // Only the first failure sets the mark: with 5 places in the file it is 5 MiB. From then
        // on the file gets no new places.
        if (vollBei_ < 0) vollBei_ = anzPlaetze_ * kSeite;
        if (neu && ::ftruncate(datei_, anzPlaetze_ * kSeite) != 0) {
            // the partial page stays beyond the places in use; it is overwritten later
        }
        return false;
    }
    if (neu)
        ++anzPlaetze_;
    else
        freiePlaetze_.erase(freiePlaetze_.begin());
    s.platz = platz;
    s.daten.reset();
    return true;
}

// Pages given up or not yet begun yield an empty view, and the last page ends at groesse_. uhr_
// numbers the cached reads, so the slot with the smallest benutzt is the one unused for longest.
std::string_view Seitenspeicher::seite(qint64 p) const {
    if (p < ersteSeite_ || p >= qint64(seiten_.size())) return {};
    const qint64 laenge = std::min(kSeite, groesse_ - p * kSeite);
    const Seite& s = seiten_[size_t(p)];
    if (s.daten) return {s.daten.get(), size_t(laenge)};
    ++uhr_;
    for (Platz& pl : cache_)
        if (pl.seite == p) {
            pl.benutzt = uhr_;
            return {pl.daten.get(), size_t(laenge)};
        }
    if (cache_.size() < size_t(kCacheSeiten)) {
        // A new slot has benutzt 0 and is therefore the one picked below. The vector may move its
        // slots, but the buffers stay where they are, and so do views into them.
        cache_.push_back({-1, 0, std::make_unique_for_overwrite<char[]>(kSeite)});
    }
    Platz& pl = *std::min_element(cache_.begin(), cache_.end(),
                                  [](const Platz& a, const Platz& b) { return a.benutzt < b.benutzt; });
    pl.seite = -1;
    qint64 gelesen = 0;
    while (gelesen < laenge) {
        const ssize_t r =
            ::pread(datei_, pl.daten.get() + gelesen, size_t(laenge - gelesen), s.platz * kSeite + gelesen);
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

// A cut at or before the first held page empties the whole store, and positions start from 0
// again. A cut at or past the end does nothing.
void Seitenspeicher::kuerzeAuf(qint64 n) {
    if (n <= ersteSeite_ * kSeite) return leeren();
    if (n >= groesse_) return;
    const qint64 letzte = (n - 1) / kSeite; // the page of the last byte kept
    // The last page kept comes back into memory: appending goes on there.
    Seite& l = seiten_[size_t(letzte)];
    if (!l.daten && n % kSeite != 0) {
        auto neu = std::make_unique_for_overwrite<char[]>(kSeite);
        // Has to be read while the page still owns its place and groesse_ still has the old value.
        const std::string_view alt = seite(letzte);
        std::memcpy(neu.get(), alt.data(), size_t(n - letzte * kSeite));
        l.daten = std::move(neu);
        gibPlatzFrei(l.platz);
        l.platz = -1;
    }
    for (qint64 p = letzte + 1; p < qint64(seiten_.size()); ++p)
        if (seiten_[size_t(p)].platz >= 0) gibPlatzFrei(seiten_[size_t(p)].platz);
    seiten_.resize(size_t(letzte + 1));
    groesse_ = n;
    // A cut page will fill up again and must then be moved out again, so the counter may not pass
    // it. From 10, a cut at 4.5 pages sets it to 4, a cut at exactly 5 pages to 5.
    ausgelagertBis_ = std::max(ersteSeite_, std::min(ausgelagertBis_, n % kSeite != 0 ? letzte : letzte + 1));
    for (Platz& pl : cache_)
        if (pl.seite >= letzte) pl.seite = -1;
    // the disk space of the places at the end of the file
    while (anzPlaetze_ > 0 && freiePlaetze_.count(anzPlaetze_ - 1)) {
        // With 6 places of which 2, 4 and 5 are free, 5 and 4 go and 4 places remain; place 2
        // stays free within the file.
        freiePlaetze_.erase(anzPlaetze_ - 1);
        --anzPlaetze_;
    }
    if (datei_ >= 0 && ::ftruncate(datei_, anzPlaetze_ * kSeite) != 0) {
        // the file keeps its size; its places are reused all the same
    }
}

void Seitenspeicher::entferneBis(qint64 n) {
    // Rounds down, so the page containing n stays: 2.5 pages give up pages 0 and 1. Their entries
    // remain in seiten_, which keeps page number and index equal.
    const qint64 erste = std::min(n, groesse_) / kSeite;
    for (qint64 p = ersteSeite_; p < erste; ++p) {
        Seite& s = seiten_[size_t(p)];
        s.daten.reset();
        if (s.platz >= 0) gibPlatzFrei(s.platz);
        s.platz = -1;
        vergissCache(p);
    }
    // A smaller n than in an earlier call must not bring given-up pages back.
    ersteSeite_ = std::max(ersteSeite_, erste);
    // the pages that stayed in memory for want of room go into the places now free
    const qint64 letzteVolle = groesse_ / kSeite - 1;
    if (letzteVolle >= ersteSeite_) seiteVoll(letzteVolle);
}

// Works page by page and never lengthens the text: the whole range has to lie between the first
// held page and groesse_.
void Seitenspeicher::ueberschreibe(qint64 o, std::string_view text) {
    while (!text.empty()) {
        const qint64 p = o / kSeite;
        const qint64 versatz = o % kSeite;
        const qint64 k = std::min<qint64>(qint64(text.size()), kSeite - versatz);
        Seite& s = seiten_[size_t(p)];
        if (s.daten) {
            std::memcpy(s.daten.get() + versatz, text.data(), size_t(k));
        } else {
            const qint64 laenge = std::min(kSeite, groesse_ - p * kSeite);
            auto neu = std::make_unique_for_overwrite<char[]>(kSeite);
            // The old bytes come first and the new ones over them, so daten would hold the
            // complete page if the write fails.
            std::memcpy(neu.get(), seite(p).data(), size_t(laenge));
            std::memcpy(neu.get() + versatz, text.data(), size_t(k));
            if (::pwrite(datei_, neu.get(), size_t(laenge), s.platz * kSeite) != ssize_t(laenge)) {
                // the page stays in memory instead
                gibPlatzFrei(s.platz);
                s.platz = -1;
                s.daten = std::move(neu);
            }
        }
        // The cache may hold the old bytes, if only from the read just above.
        vergissCache(p);
        o += k;
        text.remove_prefix(size_t(k));
    }
}

// Also forgets a full or missing folder, so the next page moved out tries anew to open a file.
void Seitenspeicher::leeren() {
    seiten_.clear();
    seiten_.shrink_to_fit();
    cache_.clear();
    cache_.shrink_to_fit();
    groesse_ = 0;
    ersteSeite_ = 0;
    ausgelagertBis_ = 0;
    schreibfehler_.clear();
    vollBei_ = -1;
    keinOrdner_ = false;
    schliesseDatei();
}

// Counts whole buffers: a last page with a few bytes still takes kSeite.
qint64 Seitenspeicher::speicherbedarf() const {
    qint64 n = 0;
    for (const Seite& s : seiten_)
        n += s.daten ? kSeite : 0;
    return n + qint64(cache_.size()) * kSeite;
}

qint64 Seitenspeicher::aufDatei() const {
    qint64 n = 0;
    for (const Seite& s : seiten_)
        n += s.platz >= 0 ? kSeite : 0;
    return n;
}

// Growth and shrinkage both count: asked at 100 MiB, it asks again from 164 MiB up or 36 MiB down.
// If the query fails, the former value stays.
qint64 Seitenspeicher::freierPlatz() {
    if (datei_ < 0) return -1;
    if (freiBei_ < 0 || std::abs(dateigroesse() - freiBei_) >= qint64(64) << 20) {
        struct statvfs st;
        if (::fstatvfs(datei_, &st) == 0) frei_ = qint64(st.f_bavail) * qint64(st.f_frsize);
        freiBei_ = dateigroesse();
    }
    return frei_;
}

} // namespace fravo::gui
