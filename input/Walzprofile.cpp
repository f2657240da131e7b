// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Walzprofile.h"

#include <numbers>

namespace fravo {

namespace {

// name, h, b, tw, tf, r in mm. Generated from the dimension table
// walzprofile.csv (EN 10365); regenerate rather than edit by hand.
constexpr Walzprofil kProfile[] = {
    {"IPE80", 80, 46, 3.8, 5.2, 5},       {"IPE100", 100, 55, 4.1, 5.7, 7},
    {"IPE120", 120, 64, 4.4, 6.3, 7},     {"IPE140", 140, 73, 4.7, 6.9, 7},
    {"IPE160", 160, 82, 5, 7.4, 9},       {"IPE180", 180, 91, 5.3, 8, 9},
    {"IPE200", 200, 100, 5.6, 8.5, 12},   {"IPE220", 220, 110, 5.9, 9.2, 12},
    {"IPE240", 240, 120, 6.2, 9.8, 15},   {"IPE270", 270, 135, 6.6, 10.2, 15},
    {"IPE300", 300, 150, 7.1, 10.7, 15},  {"IPE330", 330, 160, 7.5, 11.5, 18},
    {"IPE360", 360, 170, 8, 12.7, 18},    {"IPE400", 400, 180, 8.6, 13.5, 21},
    {"IPE450", 450, 190, 9.4, 14.6, 21},  {"IPE500", 500, 200, 10.2, 16, 21},
    {"IPE550", 550, 210, 11.1, 17.2, 24}, {"IPE600", 600, 220, 12, 19, 24},
    {"HEA100", 96, 100, 5, 8, 12},        {"HEA120", 114, 120, 5, 8, 12},
    {"HEA140", 133, 140, 5.5, 8.5, 12},   {"HEA160", 152, 160, 6, 9, 15},
    {"HEA180", 171, 180, 6, 9.5, 15},     {"HEA200", 190, 200, 6.5, 10, 18},
    {"HEA220", 210, 220, 7, 11, 18},      {"HEA240", 230, 240, 7.5, 12, 21},
    {"HEA260", 250, 260, 7.5, 12.5, 24},  {"HEA280", 270, 280, 8, 13, 24},
    {"HEA300", 290, 300, 8.5, 14, 27},    {"HEA320", 310, 300, 9, 15.5, 27},
    {"HEA340", 330, 300, 9.5, 16.5, 27},  {"HEA360", 350, 300, 10, 17.5, 27},
    {"HEA400", 390, 300, 11, 19, 27},     {"HEA450", 440, 300, 11.5, 21, 27},
    {"HEA500", 490, 300, 12, 23, 27},     {"HEA550", 540, 300, 12.5, 24, 27},
    {"HEA600", 590, 300, 13, 25, 27},     {"HEA650", 640, 300, 13.5, 26, 27},
    {"HEA700", 690, 300, 14.5, 27, 27},   {"HEA800", 790, 300, 15, 28, 30},
    {"HEA900", 890, 300, 16, 30, 30},     {"HEA1000", 990, 300, 16.5, 31, 30},
    {"HEB100", 100, 100, 6, 10, 12},      {"HEB120", 120, 120, 6.5, 11, 12},
    {"HEB140", 140, 140, 7, 12, 12},      {"HEB160", 160, 160, 8, 13, 15},
    {"HEB180", 180, 180, 8.5, 14, 15},    {"HEB200", 200, 200, 9, 15, 18},
    {"HEB220", 220, 220, 9.5, 16, 18},    {"HEB240", 240, 240, 10, 17, 21},
    {"HEB260", 260, 260, 10, 17.5, 24},   {"HEB280", 280, 280, 10.5, 18, 24},
    {"HEB300", 300, 300, 11, 19, 27},     {"HEB320", 320, 300, 11.5, 20.5, 27},
    {"HEB340", 340, 300, 12, 21.5, 27},   {"HEB360", 360, 300, 12.5, 22.5, 27},
    {"HEB400", 400, 300, 13.5, 24, 27},   {"HEB450", 450, 300, 14, 26, 27},
    {"HEB500", 500, 300, 14.5, 28, 27},   {"HEB550", 550, 300, 15, 29, 27},
    {"HEB600", 600, 300, 15.5, 30, 27},   {"HEB650", 650, 300, 16, 31, 27},
    {"HEB700", 700, 300, 17, 32, 27},     {"HEB800", 800, 300, 17.5, 33, 30},
    {"HEB900", 900, 300, 18.5, 35, 30},   {"HEB1000", 1000, 300, 19, 36, 30},
    {"HEM100", 120, 106, 12, 20, 12},     {"HEM120", 140, 126, 12.5, 21, 12},
    {"HEM140", 160, 146, 13, 22, 12},     {"HEM160", 180, 166, 14, 23, 15},
    {"HEM180", 200, 186, 14.5, 24, 15},   {"HEM200", 220, 206, 15, 25, 18},
    {"HEM220", 240, 226, 15.5, 26, 18},   {"HEM240", 270, 248, 18, 32, 21},
    {"HEM260", 290, 268, 18, 32.5, 24},   {"HEM280", 310, 288, 18.5, 33, 24},
    {"HEM300", 340, 310, 21, 39, 27},     {"HEM320", 359, 309, 21, 40, 27},
    {"HEM340", 377, 309, 21, 40, 27},     {"HEM360", 395, 308, 21, 40, 27},
    {"HEM400", 432, 307, 21, 40, 27},     {"HEM450", 478, 307, 21, 40, 27},
    {"HEM500", 524, 306, 21, 40, 27},     {"HEM550", 572, 306, 21, 40, 27},
    {"HEM600", 620, 305, 21, 40, 27},     {"HEM650", 668, 305, 21, 40, 27},
    {"HEM700", 716, 304, 21, 40, 27},     {"HEM800", 814, 303, 21, 40, 30},
    {"HEM900", 910, 302, 21, 40, 30},     {"HEM1000", 1008, 302, 21, 40, 30},
};

} // namespace

// The fillet term comes from geometry: each of the four fillets is a square r x r less a quarter
// circle, (1 - pi/4) r², and four of them make (4 - pi) r². For IPE300 the sum is 3210 + 1978.06 +
// 193.14 = 5381.2 mm², returned as 53.81 cm².
double Walzprofil::flaeche() const {
    const double a = 2.0 * b * tf + (h - 2.0 * tf) * tw + (4.0 - std::numbers::pi) * r * r; // mm²
    return a / 100.0;
}

// Works in mm⁴ throughout and converts once at the end. The section is symmetric about its strong
// axis, so the centroid lies at h/2 and one fillet, counted four times, covers all corners. IPE300
// gives about 7999 cm⁴ from the rectangles and 357 cm⁴ from the fillets, together 8356 cm⁴.
double Walzprofil::traegheitsmoment() const {
    constexpr double pi = std::numbers::pi;
    // flanges and web: the enclosing rectangle less the two spaces beside the web
    const double hw = h - 2.0 * tf;
    // The two spaces beside the web are joined into one rectangle of width b - tw and height hw.
    // Both rectangles are centred on the axis, so b h³ / 12 applies to each without a Steiner
    // part.
    const double rechtecke = (b * h * h * h - (b - tw) * hw * hw * hw) / 12.0;
    // one fillet: area (1 - pi/4) r², centroid (10 - 3 pi) / (3 (4 - pi)) r from
    // the flange face, own moment (1 - 5 pi/16) r⁴ about that face less the
    // Steiner part of its centroid
    const double af = (1.0 - pi / 4.0) * r * r;
    // About 0.223 r, so 3.35 mm for r = 15: the fillet's mass sits close to the flange.
    const double e = (10.0 - 3.0 * pi) / (3.0 * (4.0 - pi)) * r;
    // The moment is known about the flange face, but the Steiner step below needs it about the
    // fillet's own centroid. Taking off af e² shifts it there; without this the distance would be
    // counted twice.
    const double eigen = (1.0 - 5.0 * pi / 16.0) * r * r * r * r - af * e * e;
    // Distance from the section's mid-depth to the fillet centroid: half the depth, less the
    // flange, less e. For IPE300 this is 150 - 10.7 - 3.35 = 135.95 mm.
    const double abstand = h / 2.0 - tf - e;
    const double ausrundungen = 4.0 * (eigen + af * abstand * abstand);
    return (rechtecke + ausrundungen) / 10000.0; // mm⁴ -> cm⁴
}

// The span refers to the constant table itself, which lives as long as the program, so callers may
// keep the span and pointers into it.
std::span<const Walzprofil> walzprofile() {
    return kProfile;
}

// Linear search with an exact, case-sensitive comparison: "ipe300" or "IPE 300" finds nothing, so
// the caller has to bring the name into the table's form first. The pointer returned belongs to
// the table and must not be deleted.
const Walzprofil* findeWalzprofil(std::string_view name) {
    for (const Walzprofil& p : kProfile)
        if (name == p.name) return &p;
    return nullptr;
}

} // namespace fravo
