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

#include <string>
#include <string_view>

namespace fravo {

std::string klartext(double v);
std::string klartext(int v);
inline std::string klartext(const std::string& s) { return s; }
inline std::string klartext(const char* s) { return s; }

std::string formatiere(double v, std::string_view format);

std::size_t zeichenlaenge(std::string_view s);
std::string rechtsbuendig(const std::string& s, std::size_t breite);
std::string linksbuendig(const std::string& s, std::size_t breite);

} // namespace fravo
