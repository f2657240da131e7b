/*
 * Turns numbers into protocol text by two routes that share no state. klartext lets the size of
 * the value choose the notation, while formatiere takes a format string apart and hands width,
 * precision and letter to formatiereZahl. Both get their digits from std::to_chars, with printf
 * only as a fallback for very long fixed numbers. The alignment helpers at the end measure text
 * through zeichenlaenge, so labels with umlauts line up with plain ones.
 */
#include "protocol/Zahlformat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace fravo {

std::string klartext(int v) {
    return std::to_string(v);
}

std::string klartext(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Negative zero compares equal here as well, so its sign is dropped.
    if (v == 0.0) return "0.0";

    // Shortest round-trip digits in scientific form: d[.ddd]e±X
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    bool negativ = sci[0] == '-';
    if (negativ) sci.erase(0, 1);
    auto epos = sci.find('e');
    std::string mantisse = sci.substr(0, epos);
    // std::stoi takes the sign and the leading zero along: "e-04" gives -4.
    int exponent = std::stoi(sci.substr(epos + 1));
    // The bare digits, so that the point can be set anew: 1234.5 arrives as 1.2345e+03 and leaves
    // "12345" with exponent 3.
    std::string ziffern;
    for (char c : mantisse)
        if (c != '.') ziffern += c;

    std::string out;
    if (exponent >= -4 && exponent < 16) {
        int punkt = exponent + 1; // digits before the decimal point
        if (punkt <= 0) {
            // 0.00012 has digits "12" and punkt -3, so three zeros go between the point and the
            // digits.
            out = "0." + std::string(static_cast<std::size_t>(-punkt), '0') + ziffern;
        } else if (static_cast<std::size_t>(punkt) >= ziffern.size()) {
            // 1200 has digits "12" and punkt 4: two zeros fill up the integer part and ".0" keeps
            // it recognisable as a double.
            out = ziffern + std::string(static_cast<std::size_t>(punkt) - ziffern.size(), '0') + ".0";
        } else {
            out = ziffern.substr(0, static_cast<std::size_t>(punkt)) + "." +
                  ziffern.substr(static_cast<std::size_t>(punkt));
        }
    } else {
        // A single digit gets no point, so 1e16 becomes "1e+16" and 1.5e-7 becomes "1.5e-07".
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

namespace {
std::string formatiereZahl(double v, std::string_view spez, char art);
}

// A format is "W.PC", optionally written printf-like with text around one
// conversion (" %4.1F" gives a blank and then the number).
std::string formatiere(double v, std::string_view format) {
    std::string_view vor;
    const auto prozent = format.find('%');
    if (prozent != std::string_view::npos) {
        vor = format.substr(0, prozent);
        format.remove_prefix(prozent + 1);
    }
    // Only digits and points belong to the width and precision. A printf flag such as '-' ends the
    // scan at once, is taken for the conversion letter and is rejected by formatiereZahl.
    std::size_t i = 0;
    while (i < format.size() && ((format[i] >= '0' && format[i] <= '9') || format[i] == '.'))
        ++i;
    if (i >= format.size()) throw std::invalid_argument("unvollständiges Zahlenformat");
    return std::string(vor) + formatiereZahl(v, format.substr(0, i), format[i]) +
           std::string(format.substr(i + 1));
}

namespace {

std::string formatiereZahl(double v, std::string_view spez, char art) {
    int breite = 0;
    int genauigkeit = -1;
    auto punkt = spez.find('.');
    std::string_view wTeil = spez.substr(0, punkt);
    if (!wTeil.empty()) std::from_chars(wTeil.data(), wTeil.data() + wTeil.size(), breite);
    if (punkt != std::string_view::npos) {
        auto pTeil = spez.substr(punkt + 1);
        // A point without digits means precision 0, since from_chars leaves its target unchanged
        // when it finds no number; without a point the -1 stays and becomes 6 below.
        genauigkeit = 0;
        std::from_chars(pTeil.data(), pTeil.data() + pTeil.size(), genauigkeit);
    }
    if (art != 'E' && art != 'e' && art != 'F' && art != 'f' && art != 'd')
        throw std::invalid_argument("unbekanntes Zahlenformat");

    // Must come before the conversions: casting NaN or infinity to long long is undefined.
    if (!std::isfinite(v)) {
        std::string text;
        bool gross = art == 'E' || art == 'F';
        if (std::isnan(v))
            text = gross ? "NAN" : "nan";
        else
            text = std::string(v < 0 ? "-" : "") + (gross ? "INF" : "inf");
        return rechtsbuendig(text, static_cast<std::size_t>(breite));
    }
    // std::to_chars rounds exactly like printf in the C locale and is several
    // times faster; the protocol of a large system formats millions of values.
    char buf[512];
    char* ende = buf;
    const int prec = genauigkeit < 0 ? 6 : genauigkeit;
    if (art == 'd') {
        // Cuts towards zero instead of rounding, so -2.7 gives -2; the precision plays no part.
        ende = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(std::trunc(v))).ptr;
    } else if (art == 'E' || art == 'e') {
        ende = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, prec).ptr;
        if (art == 'E')
            for (char* c = buf; c != ende; ++c)
                if (*c == 'e') *c = 'E';
    } else {
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, prec);
        // The largest doubles have 309 digits before the point, so only a precision of about 200
        // or more can overrun the buffer.
        if (res.ec != std::errc()) { // longer than the buffer: let printf size it
            std::vector<char> gross(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", prec, v)) + 1);
            std::snprintf(gross.data(), gross.size(), "%.*f", prec, v);
            return rechtsbuendig(gross.data(), static_cast<std::size_t>(breite));
        }
        ende = res.ptr;
    }
    std::string text(buf, ende);
    // Text wider than the field is kept whole: 12345.6 in "5.1F" takes seven characters. Counting
    // bytes is enough here because the text is pure ASCII.
    return text.size() >= static_cast<std::size_t>(breite)
               ? text
               : std::string(static_cast<std::size_t>(breite) - text.size(), ' ') + text;
}

} // namespace

std::size_t zeichenlaenge(std::string_view s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "ü" counts
    // once.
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
