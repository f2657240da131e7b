// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Textkodierung.h"

#include <algorithm>

namespace fravo {

namespace {

// Turns the raw bytes of a file into UTF-8 text and a German note on what was converted. The
// exported function strips a UTF-8 mark, then tries UTF-16, strict UTF-8 and Windows-1252 in this
// order; the last accepts any byte, so decoding cannot fail. Both converters hand code points to
// one shared encoder, which appends one to four bytes without checking them, so unpaired
// surrogates and unassigned bytes must already be U+FFFD by then. Lone CRs become LF only after
// decoding, when a CR is one byte in every case.
void alsUtf8(char32_t c, std::string& aus) {
    if (c < 0x80) {
        aus += static_cast<char>(c);
    } else if (c < 0x800) {
        // 0xE4 (ä) gives 0xC3 from 0xE4 >> 6 = 3 and 0xA4 from its low six bits 0x24.
        aus += static_cast<char>(0xC0 | (c >> 6));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        aus += static_cast<char>(0xE0 | (c >> 12));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        aus += static_cast<char>(0xF0 | (c >> 18));
        aus += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Stops at the first flaw; empty input passes. Zero bytes pass as ASCII, so utf16Ohne has to be
// asked before this check.
bool gueltigesUtf8(std::string_view t) {
    std::size_t i = 0;
    const auto n = t.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(t[i]);
        int folge = 0;
        char32_t c = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            folge = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            folge = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            folge = 3;
            c = b & 0x07;
        } else {
            // Stray continuation bytes, 0xC0 and 0xC1 (they could only start overlong forms) and
            // lead bytes above 0xF4 end here.
            return false;
        }
        // The last byte needed is t[i + folge]; a sequence cut off by the end of the input is
        // refused before that byte is read.
        if (i + static_cast<std::size_t>(folge) >= n) return false;
        for (int k = 1; k <= folge; ++k) {
            const auto f = static_cast<unsigned char>(t[i + static_cast<std::size_t>(k)]);
            if ((f & 0xC0) != 0x80) return false;
            // Six bits per continuation byte: E2 82 AC runs through 0x02 and 0x82 to 0x20AC.
            c = (c << 6) | (f & 0x3F);
        }
        // overlong forms, surrogates and values beyond U+10FFFF
        if ((folge == 2 && c < 0x800) || (folge == 3 && c < 0x10000) || (c >= 0xD800 && c <= 0xDFFF) ||
            c > 0x10FFFF)
            return false;
        i += static_cast<std::size_t>(folge) + 1;
    }
    return true;
}

std::string ausUtf16(std::string_view t, bool bigEndian) {
    std::string aus;
    aus.reserve(t.size());
    auto einheit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(t[i]), b = static_cast<unsigned char>(t[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    // A single byte left over at the end of an odd-sized input is dropped.
    for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
        char32_t c = einheit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < t.size()) {
            const char32_t d = einheit(i + 2);
            if (d >= 0xDC00 && d <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step then
                // skips the low half.
                c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
                i += 2;
            } else {
                // Only the high half is replaced; the unit after it is decoded in the next round.
                c = 0xFFFD;
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        alsUtf8(c, aus);
    }
    return aus;
}

std::string ausWindows1252(std::string_view t) {
    // 0x80 … 0x9F; the five unassigned places become U+FFFD
    static const char32_t obere[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                       0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string aus;
    aus.reserve(t.size() + t.size() / 8);
    for (const char ch : t) {
        const auto b = static_cast<unsigned char>(ch);
        // Outside 0x80 to 0x9F the byte value is the code point, as in Latin-1.
        alsUtf8(b >= 0x80 && b <= 0x9F ? obere[b - 0x80] : static_cast<char32_t>(b), aus);
    }
    return aus;
}

// UTF-16 without a byte order mark: ASCII text has a zero byte in every other place.
int utf16Ohne(std::string_view t) {
    // Looks at 4096 bytes at most. Inputs of odd size or under four bytes are never taken for
    // UTF-16 here.
    if (t.size() < 4 || t.size() % 2 != 0) return 0;
    std::size_t geradeNull = 0, ungeradeNull = 0;
    const std::size_t n = std::min<std::size_t>(t.size(), 4096);
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        geradeNull += t[i] == '\0';
        ungeradeNull += t[i + 1] == '\0';
    }
    const std::size_t paare = n / 2;
    // At least 90 % of the odd places zero and under 10 % of the even ones: 61 00 62 00 has 2 of 2
    // and 0 of 2, hence little endian. The margin leaves room for some non-ASCII characters.
    if (ungeradeNull * 10 >= paare * 9 && geradeNull * 10 < paare) return 1; // little endian
    if (geradeNull * 10 >= paare * 9 && ungeradeNull * 10 < paare) return 2; // big endian
    return 0;
}

} // namespace

GelesenerText dekodiereDatensatz(std::string_view bytes) {
    GelesenerText g;
    // Captures bytes by reference, so the tests after remove_prefix see the shortened view.
    auto beginntMit = [&](std::string_view p) { return bytes.substr(0, p.size()) == p; };
    std::string hinweise;
    if (beginntMit("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    if (beginntMit("\xFF\xFE") || beginntMit("\xFE\xFF")) {
        g.text = ausUtf16(bytes.substr(2), beginntMit("\xFE\xFF"));
        hinweise = "Die Datei ist UTF-16-kodiert; sie wurde in UTF-8 umgewandelt gelesen.";
    } else if (const int art = utf16Ohne(bytes); art != 0) {
        g.text = ausUtf16(bytes, art == 2);
        hinweise = "Die Datei ist UTF-16-kodiert; sie wurde in UTF-8 umgewandelt gelesen.";
    } else if (gueltigesUtf8(bytes)) {
        g.text = std::string(bytes);
    } else {
        g.text = ausWindows1252(bytes);
        hinweise = "Die Datei ist nicht UTF-8-kodiert; sie wurde als Windows-1252 (Latin-1) gelesen.";
    }
    // line ends of a lone CR (old Mac editors): every CR not followed by LF ends a line
    if (g.text.find('\r') != std::string::npos) {
        std::string t;
        t.reserve(g.text.size());
        bool umgewandelt = false;
        for (std::size_t i = 0; i < g.text.size(); ++i) {
            // A CR at the very end counts as a lone one too; the CR of a CRLF is copied unchanged.
            if (g.text[i] == '\r' && (i + 1 == g.text.size() || g.text[i + 1] != '\n')) {
                t += '\n';
                umgewandelt = true;
            } else {
                t += g.text[i];
            }
        }
        g.text = std::move(t);
        if (umgewandelt) {
            if (!hinweise.empty()) hinweise += "\n";
            hinweise +=
                "Die Zeilenenden der Datei bestehen nur aus CR; sie wurden als Zeilenumbrüche gelesen.";
        }
    }
    g.hinweis = hinweise;
    return g;
}

} // namespace fravo
