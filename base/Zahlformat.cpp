// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Zahlformat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace fravo {

std::string klartext(int v) {
    return std::to_string(v);
}

std::string klartext(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (v == 0.0) return "0.0";

    // Shortest round-trip digits in scientific form: d[.ddd]e±X
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    bool negativ = sci[0] == '-';
    if (negativ) sci.erase(0, 1);
    auto epos = sci.find('e');
    std::string mantisse = sci.substr(0, epos);
    int exponent = std::stoi(sci.substr(epos + 1));
    std::string ziffern;
    for (char c : mantisse)
        if (c != '.') ziffern += c;

    std::string out;
    if (exponent >= -4 && exponent < 16) {
        int punkt = exponent + 1; // digits before the decimal point
        if (punkt <= 0) {
            out = "0." + std::string(static_cast<std::size_t>(-punkt), '0') + ziffern;
        } else if (static_cast<std::size_t>(punkt) >= ziffern.size()) {
            out = ziffern + std::string(static_cast<std::size_t>(punkt) - ziffern.size(), '0') + ".0";
        } else {
            out = ziffern.substr(0, static_cast<std::size_t>(punkt)) + "." +
                  ziffern.substr(static_cast<std::size_t>(punkt));
        }
    } else {
        out = ziffern.substr(0, 1);
        if (ziffern.size() > 1) {
            out += '.';
            out.append(ziffern, 1);
        }
        char e[16];
        std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += e;
    }
    return negativ ? "-" + out : out;
}

// A format is "W.PC", optionally written printf-like with text around one
// conversion (" %4.1F" gives a blank and then the number).
Zahlformat::Zahlformat(std::string_view format) {
    const auto prozent = format.find('%');
    if (prozent != std::string_view::npos) {
        vor_ = std::string(format.substr(0, prozent));
        format.remove_prefix(prozent + 1);
    }
    std::size_t i = 0;
    while (i < format.size() && ((format[i] >= '0' && format[i] <= '9') || format[i] == '.'))
        ++i;
    if (i >= format.size()) throw std::invalid_argument("unvollständiges Zahlenformat");
    const std::string_view spez = format.substr(0, i);
    art_ = format[i];
    nach_ = std::string(format.substr(i + 1));
    if (art_ != 'E' && art_ != 'e' && art_ != 'F' && art_ != 'f' && art_ != 'd')
        throw std::invalid_argument("unbekanntes Zahlenformat");
    const auto punkt = spez.find('.');
    const std::string_view wTeil = spez.substr(0, punkt);
    if (!wTeil.empty()) std::from_chars(wTeil.data(), wTeil.data() + wTeil.size(), breite_);
    if (punkt != std::string_view::npos) {
        const auto pTeil = spez.substr(punkt + 1);
        genauigkeit_ = 0;
        std::from_chars(pTeil.data(), pTeil.data() + pTeil.size(), genauigkeit_);
    }
    const int p = genauigkeit_ < 0 ? 6 : genauigkeit_;
    if ((art_ == 'E' || art_ == 'e') && (breite_ > 500 || p > 500))
        throw std::invalid_argument("zu breites Zahlenformat");
    // "-d.ddd…E+ddd" or a wider field; "-INF" and "NAN" are shorter
    hoechst_ = vor_.size() + nach_.size() + static_cast<std::size_t>(std::max(breite_, p + 8));
    null_ = vor_;
    schreibeZahl(null_, 0.0);
    null_ += nach_;
    minusNull_ = vor_;
    schreibeZahl(minusNull_, -0.0);
    minusNull_ += nach_;
}

void Zahlformat::schreibe(std::string& ziel, double v) const {
    if (v == 0.0) {
        ziel += std::signbit(v) ? minusNull_ : null_;
        return;
    }
    ziel += vor_;
    schreibeZahl(ziel, v);
    ziel += nach_;
}

namespace {

// 10^k for k = 0 … 22 is exact in double.
constexpr double kZehnerpotenz[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "00" "01" … "99"
constexpr char kZiffernpaare[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^k for k = −300 … 300 to within an ulp (exact for 0 … 22), at kZehn[300 + k]:
// products and quotients of long double, each rounded far below the precision
// of double, made by the compiler.
constexpr std::array<double, 601> kZehn = [] {
    std::array<double, 601> w{};
    long double p = 1.0L, q = 1.0L;
    for (int k = 0; k <= 300; ++k) {
        w[static_cast<std::size_t>(300 + k)] = k <= 22 ? kZehnerpotenz[k] : static_cast<double>(p);
        w[static_cast<std::size_t>(300 - k)] = k == 0 ? 1.0 : static_cast<double>(q);
        p *= 10.0L;
        q /= 10.0L;
    }
    return w;
}();

// The scientific form with p decimals of a finite v != 0 as printf writes it
// ("-1.234E+05"), right-aligned in a field of the given width, written from o
// on; null when the digits cannot be decided quickly.
// s = |v|·10^(p−e) is formed in double with a relative error of a few units in
// the last place, far below 1e-5 for s < 10^7; only when s lies that close to
// a rounding tie (k + 1/2) is the exact rounding of std::to_chars needed.
char* wissenschaftlichSchnell(double v, int p, char e, int breite, char* o) {
    const double a = std::abs(v);
    if (p < 1 || p > 6 || !(a >= 1e-290) || !(a <= 1e290)) return nullptr;
    const double* z = kZehn.data() + 300;
    // a = f·2^b with 1 <= f < 2: floor(log10 a) is floor(b·log10 2) or one more
    // (78913/2^18 lies just below log10 2: the estimate may be one too low or,
    // for b < 0, one too high; the range test below corrects either)
    const int b = static_cast<int>(std::bit_cast<std::uint64_t>(a) >> 52) - 1023;
    int exp10 = (b * 78913) >> 18;
    if (a >= z[exp10 + 1]) ++exp10;
    const double unten = kZehnerpotenz[p], oben = kZehnerpotenz[p + 1];
    // (a product, not a quotient: 10^(p−e) within an ulp is close enough)
    double x = a * z[p - exp10];
    if (x < unten)
        x = a * z[p - --exp10];
    else if (x >= oben)
        x = a * z[p - ++exp10];
    if (x < unten || x >= oben) return nullptr;
    // 10^p <= x < 10^7: truncation is the floor
    const auto ganz = static_cast<std::uint32_t>(x);
    const double rest = x - static_cast<double>(ganz);
    if (std::abs(rest - 0.5) < 1e-5) return nullptr;
    std::uint32_t d = ganz + (rest > 0.5 ? 1u : 0u);
    if (d >= static_cast<std::uint32_t>(oben)) { // 9.9996 → 1.000E+01
        d /= 10;
        ++exp10;
    }
    const int be = exp10 < 0 ? -exp10 : exp10;
    const int laenge = (v < 0 ? 1 : 0) + p + 2 + 2 + (be >= 100 ? 3 : 2);
    if (int rand = breite - laenge; rand > 0) {
        if (rand <= 8) {
            // eight blanks in one store: the field is at least 1 + 7 wide, the
            // digits overwrite the blanks past the margin
            std::memcpy(o, "        ", 8);
            o += rand;
        } else {
            for (; rand > 0; --rand)
                *o++ = ' ';
        }
    }
    if (v < 0) *o++ = '-';
    // d has exactly p + 1 digits: pairs from the back, then the first one
    char* hinten = o + p + 2; // one past the last decimal
    int stellen = p;
    for (; stellen >= 2; stellen -= 2) {
        hinten -= 2;
        std::memcpy(hinten, kZiffernpaare + 2 * (d % 100), 2);
        d /= 100;
    }
    if (stellen == 1) {
        *--hinten = static_cast<char>('0' + d % 10);
        d /= 10;
    }
    o[0] = static_cast<char>('0' + d);
    o[1] = '.';
    o += p + 2;
    o[0] = e;
    o[1] = exp10 < 0 ? '-' : '+';
    if (be >= 100) {
        o[2] = static_cast<char>('0' + be / 100);
        std::memcpy(o + 3, kZiffernpaare + 2 * (be % 100), 2);
        return o + 5;
    }
    std::memcpy(o + 2, kZiffernpaare + 2 * be, 2);
    return o + 4;
}

// The exact conversion of what the fast form leaves (0, inf, nan, the extreme
// magnitudes and the near-ties), apart so that the fast form needs no buffer.
[[gnu::noinline]] char* wissenschaftlichExakt(double v, int prec, char art, int breite, char* o) {
    // std::to_chars rounds exactly like printf in the C locale
    char buf[600];
    char* ende = buf;
    if (std::isnan(v)) {
        ende = std::copy_n(art == 'E' ? "NAN" : "nan", 3, buf);
    } else if (std::isinf(v)) {
        if (v < 0) *ende++ = '-';
        ende = std::copy_n(art == 'E' ? "INF" : "inf", 3, ende);
    } else {
        ende = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, prec).ptr;
        if (art == 'E')
            for (char* c = buf; c != ende; ++c)
                if (*c == 'e') *c = 'E';
    }
    for (auto i = ende - buf; i < breite; ++i)
        *o++ = ' ';
    return std::copy(buf, ende, o);
}

} // namespace

char* Zahlformat::schreibeWissenschaftlich(char* o, double v) const {
    const int prec = genauigkeit_ < 0 ? 6 : genauigkeit_;
    if (char* ende = wissenschaftlichSchnell(v, prec, art_, breite_, o)) return ende;
    return wissenschaftlichExakt(v, prec, art_, breite_, o);
}

char* Zahlformat::schreibe(char* ziel, double v) const {
    if (v == 0.0) {
        const std::string& t = std::signbit(v) ? minusNull_ : null_;
        return std::copy(t.begin(), t.end(), ziel);
    }
    if (!vor_.empty()) ziel = std::copy(vor_.begin(), vor_.end(), ziel);
    ziel = schreibeWissenschaftlich(ziel, v);
    if (!nach_.empty()) ziel = std::copy(nach_.begin(), nach_.end(), ziel);
    return ziel;
}

void Zahlformat::schreibeZahl(std::string& ziel, double v) const {
    const auto breite = static_cast<std::size_t>(breite_);
    if (art_ == 'E' || art_ == 'e') {
        // padding and digits in one piece (at most 508 characters, see above)
        char aus[512];
        ziel.append(aus, schreibeWissenschaftlich(aus, v));
        return;
    }
    if (!std::isfinite(v)) {
        std::string text;
        if (std::isnan(v))
            text = art_ == 'F' ? "NAN" : "nan";
        else
            text = std::string(v < 0 ? "-" : "") + (art_ == 'F' ? "INF" : "inf");
        ziel += rechtsbuendig(text, breite);
        return;
    }
    char buf[512];
    char* ende = buf;
    const int prec = genauigkeit_ < 0 ? 6 : genauigkeit_;
    if (art_ == 'd') {
        ende = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(std::trunc(v))).ptr;
    } else {
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, prec);
        if (res.ec != std::errc()) { // longer than the buffer: let printf size it
            std::vector<char> gross(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", prec, v)) + 1);
            std::snprintf(gross.data(), gross.size(), "%.*f", prec, v);
            ziel += rechtsbuendig(gross.data(), breite);
            return;
        }
        ende = res.ptr;
    }
    const auto laenge = static_cast<std::size_t>(ende - buf);
    if (laenge < breite) ziel.append(breite - laenge, ' ');
    ziel.append(buf, laenge);
}

std::string formatiere(double v, std::string_view format) {
    return Zahlformat(format)(v);
}

std::size_t zeichenlaenge(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string rechtsbuendig(const std::string& s, std::size_t breite) {
    std::size_t n = zeichenlaenge(s);
    return n >= breite ? s : std::string(breite - n, ' ') + s;
}

std::string linksbuendig(const std::string& s, std::size_t breite) {
    std::size_t n = zeichenlaenge(s);
    return n >= breite ? s : s + std::string(breite - n, ' ');
}

} // namespace fravo
