// SPDX-License-Identifier: GPL-3.0-or-later
// hypot of the WebAssembly build, computed as the desktop's C library (glibc
// 2.35 and later, on processors without fused multiply-add) computes it.
//
// The C library of Emscripten (musl) rounds hypot to the nearest double; glibc
// takes sqrt(x² + y²) and corrects it once by the rounding error of the squares
// (Borges, "An improved algorithm for hypot(a, b)", 2019), which now and then
// lands on the neighbouring double. The drawings take every length and every
// offset of a symbol from hypot, so the display lists of the page and of the
// desktop program would differ in the last bit.

#include <cmath>

namespace {

double kern(double ax, double ay) {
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

extern "C" double hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return INFINITY;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    x = std::fabs(x);
    y = std::fabs(y);
    const double ax = x < y ? y : x, ay = x < y ? x : y;
    constexpr double gross = 0x1p+511, klein = 0x1p-511, skala = 0x1p-600, eps = 0x1p-54;
    // scaled where the squares would overflow or underflow
    if (ax > gross) {
        if (ay <= ax * eps) return ax + ay;
        return kern(ax * skala, ay * skala) / skala;
    }
    if (ay < klein) {
        if (ax >= ay / eps) return ax + ay;
        return kern(ax / skala, ay / skala) * skala;
    }
    if (ay <= ax * eps) return ax + ay;
    return kern(ax, ay);
}
