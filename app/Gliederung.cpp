// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Gliederung.h"

#include <algorithm>

namespace fravo::gui {

namespace {

// Counts characters of UTF-8 text by skipping continuation bytes (binary 10xxxxxx): "Größe" has 7
// bytes but counts 5. Dashes take one byte each, so both lengths can then be compared.
qint64 zeichen(std::string_view s) {
    return std::count_if(s.begin(), s.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The result is a view into the same text, not a copy. '\r' goes at the end only, which covers
// lines ending in "\r\n".
std::string_view ohneRand(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool nurStriche(std::string_view s) {
    return s.size() >= 3 && s.find_first_not_of('-') == std::string_view::npos;
}

bool istZahl(std::string_view s) {
    return !s.empty() && s.size() <= 4 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void Gliederung::block(qint64 anfang, std::string_view text) {
    qint64 a = 0;
    const qint64 n = qint64(text.size());
    // The bound includes n, so an empty text or one ending in '\n' still yields a last empty line.
    // For "ab\ncd" at byte 100 the lines start at 100 and 103.
    while (a <= n) {
        const auto e = text.find('\n', size_t(a));
        const qint64 ende = e == std::string_view::npos ? n : qint64(e);
        zeile(anfang + a, text.substr(size_t(a), size_t(ende - a)));
        a = ende + 1;
    }
}

void Gliederung::zeile(qint64 anfang, std::string_view z) {
    const std::string_view t = ohneRand(z);
    // A start of -1 means there is no line that dashes could underline.
    if (nurStriche(t) && vorigeAnfang_ >= 0) {
        const std::string_view kopf = ohneRand(vorige_);
        // the underline is about as long as the heading (its own width counts
        // characters; a closing note may stand beyond it)
        const qint64 n = zeichen(kopf);
        // Allows 80 % of the heading's length up to two more: 20 characters accept 16 to 22
        // dashes.
        if (!kopf.empty() && qint64(t.size()) * 10 >= n * 8 && qint64(t.size()) <= n + 2) {
            std::string_view text = kopf;
            if (const auto p = text.find("  ("); p != std::string_view::npos)
                text = ohneRand(text.substr(0, p));
            if (text.ends_with(':')) text.remove_suffix(1);
            // The entry points to the heading, not to the dashes under it.
            eintraege_.push_back({1, std::string(ohneRand(text)), vorigeAnfang_});
        }
    } else if (t.find("NUR FÜR STUDIENZWECKE") != std::string_view::npos) {
        eintraege_.push_back({0, "Lauf " + std::to_string(++laeufe_), anfang});
    } else if (z.starts_with("  Stab ") && istZahl(t.substr(5))) {
        eintraege_.push_back({2, std::string(t), anfang});
    } else if (t.starts_with("Ausgabe der lokalen Größen für ") && t.ends_with(":")) {
        std::string_view ls = t.substr(std::string_view("Ausgabe der lokalen Größen für ").size());
        ls.remove_suffix(1);
        eintraege_.push_back({3, std::string(ls), anfang});
    } else if (t.starts_with("Die Berechnung erfolgte am ")) {
        // 27 is the length of the phrase tested above, so the date and what follows remain.
        eintraege_.push_back({1, "Berechnet am " + std::string(t.substr(27)), anfang});
    }
    // only short lines can be headings; a long table row is not kept
    if (z.size() <= 400) {
        // A copy, because z only views the caller's text, while the dashes may come with the next
        // block.
        vorige_.assign(z);
        vorigeAnfang_ = anfang;
    } else {
        vorige_.clear();
        vorigeAnfang_ = -1;
    }
}

void Gliederung::kuerzeAuf(qint64 n) {
    // Entries are in ascending byte order, so those to drop are all at the end.
    while (!eintraege_.empty() && eintraege_.back().byte >= n)
        eintraege_.pop_back();
    // Counts the runs left plus those entferneBis took away: with 2 removed and 2 left, the next
    // one becomes "Lauf 5".
    laeufe_ = entfernteLaeufe_ + int(std::count_if(eintraege_.begin(), eintraege_.end(),
                                                   [](const auto& e) { return e.ebene == 0; }));
    // The remembered line may have been cut off; dashes appended next must not turn it into a
    // heading.
    vorige_.clear();
    vorigeAnfang_ = -1;
}

void Gliederung::entferneBis(qint64 n) {
    const auto bis =
        std::find_if(eintraege_.begin(), eintraege_.end(), [n](const auto& e) { return e.byte >= n; });
    entfernteLaeufe_ +=
        int(std::count_if(eintraege_.begin(), bis, [](const auto& e) { return e.ebene == 0; }));
    // The remaining entries keep their byte values, so later positions must count from the same
    // origin. An entry exactly at n stays.
    eintraege_.erase(eintraege_.begin(), bis);
    if (vorigeAnfang_ < n) {
        vorige_.clear();
        vorigeAnfang_ = -1;
    }
}

void Gliederung::leeren() {
    eintraege_.clear();
    eintraege_.shrink_to_fit();
    vorige_.clear();
    vorigeAnfang_ = -1;
    // With both counters at 0 the next banner is "Lauf 1" again.
    laeufe_ = 0;
    entfernteLaeufe_ = 0;
}

} // namespace fravo::gui
