// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Druckaufbereitung.h"

#include <algorithm>

namespace fravo {

namespace {

// The lines of a text (without their line breaks) and where each begins.
struct Zeilen {
    // Views into the text given to zeilen, not copies: that text has to outlive this struct. Entry
    // i here and entry i of anfang describe the same line.
    std::vector<std::string_view> z;
    std::vector<std::size_t> anfang;
};

// Splits at each line break, so a text with n breaks gives n + 1 lines. "a\nb\n" gives "a", "b"
// and an empty last line, beginning at 0, 2 and 4. An empty text still gives one empty line, so
// the result is never empty.
Zeilen zeilen(std::string_view t) {
    Zeilen r;
    std::size_t a = 0;
    while (true) {
        const std::size_t e = t.find('\n', a);
        r.z.push_back(t.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a));
        r.anfang.push_back(a);
        if (e == std::string_view::npos) break;
        a = e + 1;
    }
    return r;
}

// A line as characters (UTF-8 decoded; a stray byte stands for itself).
std::u32string zeichen(std::string_view s) {
    std::u32string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The length of the sequence is read from the high bits of its lead byte: 110 for two
        // bytes, 1110 for three, 11110 for four. A continuation byte in lead position matches none
        // of these and counts as one.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // Covers ASCII, stray bytes and a sequence cut off by the end of the line. Only one byte
        // is consumed, so the loop always advances and never reads past the end.
        if (n == 1 || i + static_cast<std::size_t>(n) > s.size()) {
            r.push_back(c);
            ++i;
            continue;
        }
        // The lead byte gives its payload bits, each following byte six more. For φ (CF 86) that
        // is 0x0F, then 0x0F shifted by six plus 0x06 = 0x3C6.
        char32_t w = n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n; ++k)
            w = (w << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        r.push_back(w);
        i += static_cast<std::size_t>(n);
    }
    return r;
}

// Counterpart of zeichen: table lines are cut as characters and turned back into bytes here. The
// limits 0x80, 0x800 and 0x10000 are where UTF-8 needs one byte more.
std::string utf8(std::u32string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char32_t c : s) {
        if (c < 0x80)
            r.push_back(static_cast<char>(c));
        else if (c < 0x800) {
            r.push_back(static_cast<char>(0xC0 | (c >> 6)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            r.push_back(static_cast<char>(0xE0 | (c >> 12)));
            r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            r.push_back(static_cast<char>(0xF0 | (c >> 18)));
            r.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return r;
}

constexpr std::size_t kLabel = 8; // the row labels: "    [1] " before the first "|"

// A separator has exactly the label width in blanks, a "+" right after it and another as its last
// character. The least length of kLabel + 2 therefore guarantees two different "+", on which
// teileBlock relies when it takes the first block's width.
bool istTrenner(const std::u32string& z) {
    if (z.size() < kLabel + 2 || z[kLabel] != U'+' || z.back() != U'+') return false;
    for (std::size_t i = 0; i < kLabel; ++i)
        if (z[i] != U' ') return false;
    for (std::size_t i = kLabel; i < z.size(); ++i)
        if (z[i] != U'+' && z[i] != U'-') return false;
    return true;
}

// A line without any characters counts as blank too.
bool leer(const std::u32string& z) {
    return z.find_first_not_of(U' ') == std::u32string::npos;
}

// the heading line of a block: text, no separator or row
bool istKopf(const std::u32string& z) {
    return !leer(z) && !istTrenner(z) && (z.size() < kLabel + 1 || z[kLabel] != U'|');
}

// The label area may hold any text except "|" and "+", so that a drawing reaching into it is not
// taken for a table row.
bool istZeile(const std::u32string& z) {
    if (z.size() < kLabel + 2 || z[kLabel] != U'|' || z.back() != U'|') return false;
    for (std::size_t i = 0; i < kLabel; ++i)
        if (z[i] == U'|' || z[i] == U'+') return false;
    return true;
}

// Runs of blanks count as one gap, and leading or trailing blanks give no empty words.
std::vector<std::u32string> woerter(const std::u32string& z) {
    std::vector<std::u32string> r;
    std::size_t i = 0;
    while (i < z.size()) {
        while (i < z.size() && z[i] == U' ')
            ++i;
        const std::size_t a = i;
        while (i < z.size() && z[i] != U' ')
            ++i;
        if (i > a) r.push_back(z.substr(a, i - a));
    }
    return r;
}

// One matrix block: its heading (may be empty) and its separators and rows.
void teileBlock(const std::u32string* kopf, const std::vector<std::u32string>& block, std::size_t breite,
                std::string& aus) {
    // the column blocks from the first separator: its "+" at P[0] … P[n]
    std::vector<std::size_t> p;
    for (std::size_t i = kLabel; i < block.front().size(); ++i)
        if (block.front()[i] == U'+') p.push_back(i);
    // n blocks have n + 1 edges, so p[n] is the closing "+" and p[b] is valid for b up to n.
    const std::size_t n = p.size() - 1; // blocks
    // The first block stands for all of them: the headings and the repeated x column are laid out
    // with this width.
    const std::size_t blockbreite = p[1] - p[0];
    // Number columns in one block, when its width has the form 11 per column plus 2: 13 gives 1,
    // 35 gives 3. Any other width gives 0, meaning unknown, and the headings are then cut by
    // position instead of being set anew.
    const std::size_t proBlock =
        blockbreite >= 13 && (blockbreite - 2) % 11 == 0 ? (blockbreite - 2) / 11 : 0;
    std::vector<std::u32string> titel = kopf ? woerter(*kopf) : std::vector<std::u32string>{};
    // a table of distributions: its x column belongs to every group
    const bool xSpalte = proBlock == 1 && !titel.empty() && titel.front() == U"x";
    // Headings are assigned word by word only if there is at least one word for every block;
    // otherwise titel[k] could reach past the end.
    const bool titelJeBlock = proBlock > 0 && titel.size() >= n;

    // Builds the heading line for the blocks a to b - 1. The nine blanks cover the row labels and
    // the first edge character.
    const auto kopfzeile = [&](std::size_t a, std::size_t b) {
        std::u32string t(9, U' ');
        const auto spalten = [&](std::size_t k) {
            for (std::size_t j = 0; j < proBlock; ++j) {
                // The title goes into the middle column of its block, the second of three. That
                // column is written 13 characters wide, four blanks and a title padded to nine,
                // and the others 11, which adds up to the block width: 11 + 13 + 11 = 35.
                if (j == proBlock / 2) {
                    std::u32string s = U"    " + titel[k];
                    if (titel[k].size() < 9) s += std::u32string(9 - titel[k].size(), U' ');
                    t += s;
                } else {
                    t += std::u32string(11, U' ');
                }
            }
        };
        if (titelJeBlock) {
            if (xSpalte && a > 0) spalten(0);
            for (std::size_t k = a; k < b; ++k)
                spalten(k);
        } else if (kopf) {
            // headings that do not match the columns: the same stretch of the line
            // (a heading stands one character right of its block's "|")
            const std::size_t von = p[a] + 1, bis = p[b] + 1;
            if (von < kopf->size()) t += kopf->substr(von, bis - von);
        }
        return t;
    };

    std::size_t a = 0;
    bool erste = true;
    while (a < n) {
        // Characters already used before the first block of the group: the row labels and, from
        // the second group on, the repeated x column.
        const std::size_t vorn = kLabel + (xSpalte && a > 0 ? blockbreite : 0);
        // One block is taken even if it alone is wider than the page, otherwise the loop would
        // never end.
        std::size_t b = a + 1;
        // The + 1 is the closing edge. With blocks of 35 and a page of 80 characters, two blocks
        // need 8 + 70 + 1 = 79 and fit, a third would need 114, so each group gets two.
        while (b < n && vorn + (p[b + 1] - p[a]) + 1 <= breite)
            ++b;
        if (!erste) {
            // The continuation line counts number columns, or whole blocks where the columns are
            // unknown. With four blocks of three columns, the group from a = 2 to b = 4 reads
            // "Spalten 7 bis 12 von 12".
            const std::size_t je = std::max<std::size_t>(proBlock, 1);
            aus += "\n        … Fortsetzung der Tabelle: Spalten " + std::to_string(a * je + 1) + " bis " +
                   std::to_string(b * je) + " von " + std::to_string(n * je) + "\n";
        }
        if (kopf) aus += utf8(kopfzeile(a, b)) + "\n";
        for (const std::u32string& z : block) {
            // Rows and separators are cut at the same positions, those of the first separator. The
            // x block is taken without its right edge, because the next piece begins with an edge
            // of its own; the last piece includes its closing edge.
            std::u32string t = z.substr(0, kLabel);
            if (xSpalte && a > 0) t += z.substr(p[0], blockbreite);
            t += z.substr(p[a], p[b] - p[a] + 1);
            aus += utf8(t) + "\n";
        }
        erste = false;
        a = b;
    }
}

} // namespace

// The list starts with offset 0 and stays strictly ascending, so it is never empty and letzterLauf
// may take its last element. Text before the first mark belongs to the first run.
std::vector<std::size_t> laufanfaenge(std::string_view text) {
    std::vector<std::size_t> r{0};
    const Zeilen z = zeilen(text);
    for (std::size_t i = 0; i < z.z.size(); ++i) {
        // npos marks a line that begins no run. A banner directly after a time stamp line yields
        // the offset already stored and is dropped by the comparison with r.back().
        std::size_t a = std::string_view::npos;
        if (z.z[i].find("NUR FÜR STUDIENZWECKE") != std::string_view::npos)
            a = z.anfang[i];
        else if (z.z[i].find_first_not_of(' ') != std::string_view::npos &&
                 z.z[i].substr(z.z[i].find_first_not_of(' ')).starts_with("Die Berechnung erfolgte am ") &&
                 i + 1 < z.z.size())
            a = z.anfang[i + 1];
        // a beginning with nothing after it (the end after the last time stamp) begins no run
        if (a != std::string_view::npos && a > r.back() &&
            text.find_first_not_of(" \n", a) != std::string_view::npos)
            r.push_back(a);
    }
    return r;
}

// The result is a view into text and is valid only as long as that text.
std::string_view letzterLauf(std::string_view text) {
    return text.substr(laufanfaenge(text).back());
}

std::size_t breitesteZeile(std::string_view text) {
    std::size_t m = 0;
    for (std::string_view z : zeilen(text).z)
        m = std::max(m, zeichen(z).size());
    return m;
}

// Decodes all lines once and recognises tables on the characters, but writes unsplit lines from
// their original bytes, so these come out unchanged. Only blocks that are really split pass
// through utf8.
std::string teileBreiteTabellen(std::string_view text, std::size_t breite) {
    const Zeilen z = zeilen(text);
    std::vector<std::u32string> c;
    c.reserve(z.z.size());
    for (std::string_view s : z.z)
        c.push_back(zeichen(s));
    std::string aus;
    aus.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    // Adds the break between lines but none after the last, so the text ends as it did before.
    const auto schreibe = [&](std::size_t k) {
        aus += z.z[k];
        if (k + 1 < z.z.size()) aus += '\n';
    };
    while (i < c.size()) {
        if (!istTrenner(c[i])) {
            // a heading stands before its block: it is written with it
            if (i + 1 < c.size() && istTrenner(c[i + 1]) && istKopf(c[i])) {
                ++i;
                continue;
            }
            schreibe(i++);
            continue;
        }
        // A block runs over all directly following separators and rows; the first line of another
        // kind ends it.
        std::size_t e = i;
        std::size_t weiteste = 0;
        while (e < c.size() && (istTrenner(c[e]) || istZeile(c[e]))) {
            weiteste = std::max(weiteste, c[e].size());
            ++e;
        }
        // The same condition under which the heading was held back above. The two must stay equal,
        // or a heading would be lost or written twice.
        const bool mitKopf = i > 0 && istKopf(c[i - 1]);
        if (mitKopf) weiteste = std::max(weiteste, c[i - 1].size());
        std::size_t plus = 0;
        for (char32_t x : c[i])
            plus += x == U'+';
        // Fewer than three "+" means a single column block, which has no inner edge to split at;
        // it stays as it is even when too wide.
        if (weiteste <= breite || plus < 3) {
            if (mitKopf) schreibe(i - 1);
            for (std::size_t k = i; k < e; ++k)
                schreibe(k);
        } else {
            const std::vector<std::u32string> block(c.begin() + static_cast<std::ptrdiff_t>(i),
                                                    c.begin() + static_cast<std::ptrdiff_t>(e));
            teileBlock(mitKopf ? &c[i - 1] : nullptr, block, breite, aus);
            // teileBlock ends every line; the text's last line has none
            if (e == c.size() && !aus.empty()) aus.pop_back();
        }
        i = e;
    }
    return aus;
}

} // namespace fravo
