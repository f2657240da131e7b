// SPDX-License-Identifier: GPL-3.0-or-later
// Functions of the C library that the WebAssembly build takes from here, so
// that the core computes the digits of the desktop program (glibc).
//
// The C library of Emscripten (musl) rounds differently now and then: its sin
// and cos are off by a unit in the last place in about 3 % of the arguments
// where glibc gives the nearest double nearly always, and its hypot, sinh, cosh
// and tanh follow other formulas. The drawings take every length and every
// offset of a symbol from hypot, sin and cos, and the buckling load factor is a
// root of a determinant built of sinh, cosh and tanh, so a last bit decides
// digits of the display lists and of the protocol.
//   sin, cos, tan, atan, atan2: rounded from quadruple precision (the long
//     double of WebAssembly has 113 bits, and musl's functions of it are exact
//     far beyond 53): the nearest double, as glibc gives it in all but a few
//     arguments in a thousand.
//   hypot: as glibc 2.35 and later computes it without fused multiply-add:
//     sqrt(x² + y²) corrected once by the rounding error of the squares
//     (Borges, "An improved algorithm for hypot(a, b)", 2019).
//   sinh, cosh, tanh: glibc's formulas on expm1 and exp (fdlibm's), which both
//     libraries share.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

double ausQuad(long double x) {
    return static_cast<double>(x);
}

// The upper and lower 32 bits of a double.
std::int32_t oben(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return static_cast<std::int32_t>(u >> 32);
}
std::uint32_t unten(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return static_cast<std::uint32_t>(u);
}

double hypotKern(double ax, double ay) {
    double h = std::sqrt(ax * ax + ay * ay);
    double t1, t2;
    if (h <= 2.0 * ay) {
        const double delta = h - ay;
        t1 = ax * (2.0 * delta - ax);
        t2 = (delta - 2.0 * (ax - ay)) * delta;
    } else {
        const double delta = h - ax;
        t1 = 2.0 * delta * (ax - 2.0 * ay);
        t2 = (4.0 * delta - ay) * ay + delta * delta;
    }
    h -= (t1 + t2) / (2.0 * h);
    return h;
}

} // namespace

extern "C" {

double sin(double x) {
    return ausQuad(sinl(static_cast<long double>(x)));
}

double cos(double x) {
    return ausQuad(cosl(static_cast<long double>(x)));
}

double tan(double x) {
    return ausQuad(tanl(static_cast<long double>(x)));
}

double atan(double x) {
    return ausQuad(atanl(static_cast<long double>(x)));
}

double atan2(double y, double x) {
    return ausQuad(atan2l(static_cast<long double>(y), static_cast<long double>(x)));
}

double hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return INFINITY;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    x = std::fabs(x);
    y = std::fabs(y);
    const double ax = x < y ? y : x, ay = x < y ? x : y;
    constexpr double gross = 0x1p+511, klein = 0x1p-511, skala = 0x1p-600, eps = 0x1p-54;
    // scaled where the squares would overflow or underflow
    if (ax > gross) {
        if (ay <= ax * eps) return ax + ay;
        return hypotKern(ax * skala, ay * skala) / skala;
    }
    if (ay < klein) {
        if (ax >= ay / eps) return ax + ay;
        return hypotKern(ax / skala, ay / skala) * skala;
    }
    if (ay <= ax * eps) return ax + ay;
    return hypotKern(ax, ay);
}

double sinh(double x) {
    const std::int32_t jx = oben(x), ix = jx & 0x7fffffff;
    if (ix >= 0x7ff00000) return x + x;
    const double h = jx < 0 ? -0.5 : 0.5;
    if (ix < 0x40360000) { // |x| < 22
        if (ix < 0x3e300000) return x;
        const double t = std::expm1(std::fabs(x));
        if (ix < 0x3ff00000) return h * (2.0 * t - t * t / (t + 1.0));
        return h * (t + t / (t + 1.0));
    }
    if (ix < 0x40862e42) return h * std::exp(std::fabs(x)); // below log(DBL_MAX)
    const double w = std::exp(0.5 * std::fabs(x));
    return (h * w) * w;
}

double cosh(double x) {
    const std::int32_t ix = oben(x) & 0x7fffffff;
    if (ix >= 0x7ff00000) return x * x;
    if (ix < 0x40360000) {     // |x| < 22
        if (ix < 0x3fd62e43) { // |x| < ln 2 / 2
            if (ix < 0x3c800000) return 1.0;
            const double t = std::expm1(std::fabs(x)), w = 1.0 + t;
            return 1.0 + (t * t) / (w + w);
        }
        const double t = std::exp(std::fabs(x));
        return 0.5 * t + 0.5 / t;
    }
    if (ix < 0x40862e42) return 0.5 * std::exp(std::fabs(x));
    const double w = std::exp(0.5 * std::fabs(x));
    return (0.5 * w) * w;
}

double tanh(double x) {
    const std::int32_t jx = oben(x), ix = jx & 0x7fffffff;
    if (ix >= 0x7ff00000) return jx >= 0 ? 1.0 / x + 1.0 : 1.0 / x - 1.0;
    double z;
    if (ix < 0x40360000) { // |x| < 22
        if ((ix | static_cast<std::int32_t>(unten(x))) == 0) return x;
        if (ix < 0x3c800000) return x * (1.0 + x);
        if (ix >= 0x3ff00000) { // |x| >= 1
            const double t = std::expm1(2.0 * std::fabs(x));
            z = 1.0 - 2.0 / (t + 2.0);
        } else {
            const double t = std::expm1(-2.0 * std::fabs(x));
            z = -t / (t + 2.0);
        }
    } else {
        z = 1.0;
    }
    return jx >= 0 ? z : -z;
}

} // extern "C"
