// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/Zahlformat.h"

using namespace fravo;

TEST(Zahlformat, KlartextWieDieKonventionen) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        const char* text;
    } faelle[] = {
        {2.0, "2.0"},
        {0.0001, "0.0001"},
        {-1.0, "-1.0"},
        {1.2e-05, "1.2e-05"},
        {1e16, "1e+16"},
        {0.0, "0.0"},
        {inf, "inf"},
        {-inf, "-inf"},
        {21000.0, "21000.0"},
        {0.1, "0.1"},
        {123.456, "123.456"},
        {9.99e-05, "9.99e-05"},
        {1.5e300, "1.5e+300"},
        {9999999999999998.0, "9999999999999998.0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-2.5e-07, "-2.5e-07"},
        {78.5, "78.5"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(klartext(f.v), f.text) << f.text;
    EXPECT_EQ(klartext(std::nan("")), "nan");
    EXPECT_EQ(klartext(12), "12");
}

TEST(Zahlformat, PrintfFormate) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        const char* fmt;
        const char* text;
    } faelle[] = {
        {1.0, "11.3E", "  1.000E+00"},
        {-3.5e-4, "11.3E", " -3.500E-04"},
        {-0.0, "11.3E", " -0.000E+00"},
        {1e100, "11.3E", " 1.000E+100"},
        {5.0, "3.2F", "5.00"},
        {-2.5, "%3.2F", "-2.50"},
        {30.0, "3.2F", "30.00"},
        {570000.0, "9.1f", " 570000.0"},
        {4.0, "2d", " 4"},
        {1.2, "4.3E", "1.200E+00"},
        {inf, "11.3E", "        INF"},
        {-inf, "3.2F", "-INF"},
        {inf, "9.1f", "      inf"},
        {std::nan(""), "5.2F", "  NAN"},
        {std::nan(""), "6.1f", "   nan"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(formatiere(f.v, f.fmt), f.text) << f.fmt << " " << f.text;
}

TEST(Zahlformat, BreitenZaehlenZeichen) {
    EXPECT_EQ(zeichenlaenge("Neigung φ [°]"), 13u);
    EXPECT_EQ(zeichenlaenge("σ²ü"), 3u);
    EXPECT_EQ(rechtsbuendig("φ", 3), "  φ");
    EXPECT_EQ(linksbuendig("Stäbe", 7), "Stäbe  ");
    EXPECT_EQ(linksbuendig("zu lang", 3), "zu lang");
}

// The formats must agree with the C library's printf for every value, including
// the rounding of ties and very large or small magnitudes.
TEST(Zahlformat, GleichWiePrintf) {
    std::uint64_t z = 88172645463325252ull;
    auto naechste = [&] {
        z ^= z << 13;
        z ^= z >> 7;
        z ^= z << 17;
        return z;
    };
    const char* formate[][2] = {{"11.3E", "%11.3E"}, {"4.3E", "%4.3E"}, {"3.2F", "%3.2F"},
                                {"9.1f", "%9.1f"},   {"6.1F", "%6.1F"}, {"5.4f", "%5.4f"}};
    char ref[512];
    for (int i = 0; i < 20000; ++i) {
        double v;
        const auto bits = naechste();
        if (i % 3 == 0) {
            std::memcpy(&v, &bits, sizeof v); // any bit pattern
            if (!std::isfinite(v)) continue;
        } else {
            v = static_cast<double>(static_cast<std::int64_t>(bits % 2000001) - 1000000) / 1000.0 *
                std::pow(10.0, static_cast<int>(bits % 13) - 6); // decimal ties like 0.0125
        }
        for (const auto& f : formate) {
            std::snprintf(ref, sizeof ref, f[1], v);
            ASSERT_EQ(formatiere(v, f[0]), ref) << f[1] << " " << v;
        }
    }
}

// The listings write through a format parsed once, appending to one buffer; it
// decides most digits without the exact conversion. Its text must still be
// printf's wherever the rounding is delicate: exact decimal ties (12345 → 1.234E+04,
// half to even), values next to a power of ten (9.9995…, 0.00099995…), at every
// decade of the range, both signs, and the zeros.
TEST(Zahlformat, GeparstesFormatWiePrintfAnDenGrenzen) {
    const Zahlformat e113("11.3E"), e6("%12.6e"), f43(" %4.3F");
    char ref[512];
    std::string puffer = "Anfang";
    std::size_t erwartet = puffer.size();
    auto pruefe = [&](double v) {
        const std::pair<const Zahlformat*, const char*> formate[] = {
            {&e113, "%11.3E"}, {&e6, "%12.6e"}, {&f43, " %4.3F"}};
        for (const auto& [f, printfFormat] : formate) {
            std::snprintf(ref, sizeof ref, printfFormat, v);
            ASSERT_EQ((*f)(v), ref) << printfFormat << " " << v;
            f->schreibe(puffer, v);
            erwartet += std::strlen(ref);
            if (f != &f43) { // scientific formats also write straight into a row
                char zeile[64];
                char* ende = f->schreibe(zeile, v);
                ASSERT_LE(static_cast<std::size_t>(ende - zeile), f->hoechstlaenge());
                ASSERT_EQ(std::string(zeile, ende), ref) << printfFormat << " " << v;
            }
        }
    };
    for (int dekade = -300; dekade <= 300; dekade += 7) {
        const double p = std::pow(10.0, dekade);
        for (double m :
             {1.0, 9.9995, 9.99949999, 9.99950001, 9.9999999, 1.0005, 1.00049999, 5.55555, 3.14159265})
            for (double vz : {1.0, -1.0})
                pruefe(vz * m * p);
        pruefe(std::nextafter(p, 0.0));
        pruefe(std::nextafter(p, 1e308));
    }
    // exact binary values that are decimal ties at four and at seven digits
    for (long long n = 10005; n <= 99995; n += 370)
        for (long long k = 1; k <= 1000000000LL; k *= 10) {
            pruefe(static_cast<double>(n * k));
            pruefe(-static_cast<double>(n * k));
            pruefe(static_cast<double>(n) / 8.0);
        }
    for (long long n = 10000005; n <= 99999995; n += 3700000)
        pruefe(static_cast<double>(n));
    pruefe(0.0);
    pruefe(-0.0);
    pruefe(4.9e-324);
    pruefe(-1.7976931348623157e308);
    pruefe(std::numeric_limits<double>::infinity());
    pruefe(-std::numeric_limits<double>::infinity());
    pruefe(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(puffer.size(), erwartet);
    EXPECT_EQ(puffer.substr(0, 6), "Anfang");
}

// The listings' fast scientific form against printf over the whole range of
// double and every precision and width it takes (1 … 6 decimals, fields
// narrower and wider than the number): random bit patterns, values with few
// digits that lie on or next to decimal ties, and the neighbours of powers of
// ten, each written into a row at once as the matrix listings do.
TEST(Zahlformat, SchnelleWissenschaftlicheFormWiePrintf) {
    std::uint64_t z = 0x9e3779b97f4a7c15ull;
    auto naechste = [&] {
        z ^= z << 13;
        z ^= z >> 7;
        z ^= z << 17;
        return z;
    };
    std::vector<std::pair<Zahlformat, std::string>> formate;
    for (int p = 1; p <= 6; ++p)
        for (int w : {0, 9, 11, 14, 20})
            for (const char* art : {"E", "e"}) {
                const std::string f = std::to_string(w) + "." + std::to_string(p) + art;
                formate.emplace_back(Zahlformat(f), "%" + f);
            }
    char ref[128], zeile[128];
    for (int i = 0; i < 16000; ++i) {
        const auto bits = naechste();
        double v;
        if (i % 4 == 0) {
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v)) continue;
        } else if (i % 4 == 1) {
            // a few digits times a power of ten: ties and near-ties of the rounding
            v = static_cast<double>(static_cast<std::int64_t>(bits % 20000001) - 10000000) *
                std::pow(10.0, static_cast<int>((bits >> 32) % 601) - 300);
        } else if (i % 4 == 2) {
            v = std::nextafter(std::pow(10.0, static_cast<int>(bits % 601) - 300),
                               (bits >> 40) & 1 ? 0.0 : 1e308);
        } else {
            v = static_cast<double>(static_cast<std::int64_t>(bits % 2000001) - 1000000) / 8.0;
        }
        for (const auto& [f, pf] : formate) {
            std::snprintf(ref, sizeof ref, pf.c_str(), v);
            char* ende = f.schreibe(zeile, v);
            ASSERT_LE(static_cast<std::size_t>(ende - zeile), f.hoechstlaenge()) << pf << " " << v;
            ASSERT_EQ(std::string(zeile, ende), ref) << pf << " " << v;
        }
    }
}
