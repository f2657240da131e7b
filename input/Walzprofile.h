// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rolled I and H sections of the series IPE, HEA, HEB and HEM (EN 10365)
// by their dimensions; area and second moment of area follow from them. The
// table is part of the program, so a data set that names a profile needs no
// file beside it.

#include <span>
#include <string_view>

namespace fravo {

// Dimensions in mm: depth h, flange width b, web thickness tw, flange
// thickness tf, root radius r.
struct Walzprofil {
    const char* name; // "IPE300", "HEB200", …
    double h, b, tw, tf, r;

    // Area in cm²: two flanges, the web between them and the four root fillets,
    // A = 2 b tf + (h - 2 tf) tw + (4 - pi) r².
    double flaeche() const;
    // Second moment of area about the strong axis in cm⁴: flanges and web as
    // rectangles, each of the four fillets (a square r x r less a quarter
    // circle) with its own moment and its Steiner part about the centroid.
    double traegheitsmoment() const;
    // Depth in cm.
    double hoehe() const { return h / 10.0; }
};

// Every profile of the table, series by series, each in ascending size.
std::span<const Walzprofil> walzprofile();

// The profile of this name, in capitals without blank ("IPE300"); nullptr
// when the table has none.
const Walzprofil* findeWalzprofil(std::string_view name);

} // namespace fravo
