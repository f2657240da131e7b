// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A load train (Lastzug) and the path it runs along, written in the free text
// before SYST: like the exercise questions:
//
//     LASTZUG: 100 1.5 100 1.5 100          loads (kN) and their spacings (m), alternating
//     LASTZUG: 100 1.5 100 q=20 l=6 a=-2    besides, a uniform load q (kN/m) of length l (m)
//                                           starting a (m, default 0) behind the first load
//     WEG: 1 2 3                            the bars it runs along, in order
//
// The loads act vertically downwards (global +z) and keep their spacings; the
// train runs along the path from the start of its first bar, its first load
// ahead. Numbers take a point or a comma.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fravo {

struct Datensatz;
class Meldungen;

struct Lastzug {
    std::vector<double> lasten;             // kN, downwards positive
    std::vector<double> abstaende;          // m, between load i and i + 1 (one fewer than loads)
    double q = 0.0;                         // kN/m of the uniform load, 0: none
    double qLaenge = 0.0;                   // m
    double qAnfang = 0.0;                   // m behind the first load (the train runs ahead)
    std::vector<int> weg;                   // bars, in the order the train passes them
    std::size_t zeileZug = 0, zeileWeg = 0; // lines of LASTZUG: and WEG:, 1-based

    bool hatGleichlast() const { return q != 0.0 && qLaenge > 0.0; }
    // The distance of every load behind the first (0, a1, a1 + a2, …).
    std::vector<double> lagen() const;
    // From the first load to the last, or to the end of the uniform load if it
    // reaches further: the rear end behind the first load (≥ 0) and the front
    // end ahead of it (≥ 0).
    double hinten() const;
    double vorn() const;
    // "3 × 100 kN, Abstände 1.5 / 1.5 m; q = 20 kN/m auf 6 m"
    std::string beschreibung() const;
};

// The train from the text after "LASTZUG:"; nullopt with a German reason.
std::optional<Lastzug> leseLastzugtext(std::string_view text, std::string& fehler);
// The bars from the text after "WEG:"; empty with a German reason.
std::vector<int> leseWegtext(std::string_view text, std::string& fehler);

// The LASTZUG: and WEG: lines among the lines before SYST: (zeilen 0 … ende − 1),
// checked against the data set: the path must name existing bars that follow
// each other through common nodes. A malformed line, a train without path or a
// path without train is an input error with its line. nullopt when the data set
// has neither.
std::optional<Lastzug> leseLastzug(const std::vector<std::string>& zeilen, std::size_t ende,
                                   const Datensatz& d, Meldungen& m);

} // namespace fravo
