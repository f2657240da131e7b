// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number-to-text forms of the protocol.
//
// klartext: the plain text of a value — shortest decimal that reads back to the
// same double, fixed notation for 0.0001 <= |v| < 1e16 (at least one digit after
// the point), scientific with lower-case e and a two-digit exponent otherwise;
// 0.0, inf, -inf, nan.
//
// formatiere: printf-like "W.PC" formats (C = E, F, f, d; an optional leading %).
// Non-finite values give INF/-INF/NAN (E, F) or inf/-inf/nan (f), right-aligned.
//
// Widths count characters (UTF-8 code points), not bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace fravo {

std::string klartext(double v);
std::string klartext(int v);
inline std::string klartext(const std::string& s) {
    return s;
}
inline std::string klartext(const char* s) {
    return s;
}

std::string formatiere(double v, std::string_view format);

// A format of formatiere parsed once, for the listings that write millions of
// numbers: schreibe appends the text of v to a buffer the caller reuses. The
// texts of 0.0 and −0.0 are made once (most entries of a system matrix are
// zero). Gives exactly the text of formatiere.
class Zahlformat {
  public:
    explicit Zahlformat(std::string_view format);
    void schreibe(std::string& ziel, double v) const;
    std::string operator()(double v) const {
        std::string t;
        schreibe(t, v);
        return t;
    }
    // the width of the number (without the text around it)
    int breite() const { return breite_; }

    // Scientific formats (E, e) only: the text of v written from ziel on, at
    // most hoechstlaenge() characters; returns the end. The listings of large
    // matrices write straight into their row this way.
    char* schreibe(char* ziel, double v) const;
    std::size_t hoechstlaenge() const { return hoechst_; }

  private:
    void schreibeZahl(std::string& ziel, double v) const;
    char* schreibeWissenschaftlich(char* o, double v) const;
    std::string vor_, nach_;
    int breite_ = 0, genauigkeit_ = -1;
    char art_ = 'E';
    std::string null_, minusNull_; // whole texts, with vor_ and nach_
    std::size_t hoechst_ = 0;
};

std::size_t zeichenlaenge(std::string_view s);
std::string rechtsbuendig(const std::string& s, std::size_t breite);
std::string linksbuendig(const std::string& s, std::size_t breite);

} // namespace fravo
