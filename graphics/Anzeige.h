// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display state of the controls under the canvas, the scale slider and the
// graphics formats. Plain data: the window mirrors its widgets into an Anzeige,
// and the drawings read nothing else. The drawings themselves, with the controls
// each enables, are the catalogue of graphics/Darstellungen.h.

#include <limits>
#include <string>
#include <string_view>

#include "analysis/Zustandsgroessen.h"

namespace fravo {

struct Anzeige {
    std::string auswahl = "VGS"; // selection code of the drawing on the canvas
    int formatIndex = 3;         // cboGrafikformat: "Format: 1/1"
    int stab = 0;                // cboStab index; bar number = stab + 1
    Lastsituation last;          // cboLast: the load situation chosen (LF 1 at first)
    int kg = 0;                  // cboKG index; zg quantity kg + 4
    int vg = 0;                  // cboVG index; zg quantity vg + 1 (or vg + 9 for bedding)
    int slider = 30;             // sliMS value 0 … 60
    // "LZE": the place of the load train's first load along its path (m), set
    // by the train's slider; NaN: the train at its governing positions
    double zugstellung = std::numeric_limits<double>::quiet_NaN();

    double grafikFormat() const;
    double massstab() const;
};

// The state quantities the boxes choose: the internal force of cboKG (N, Vz, My,
// N-II, Vz-II), the displacement of cboVG (u, w, φ) and its bedding force
// (Bx·u, Bz·w, Bφ·φ).
inline Zg schnittgroesse(int kg) {
    return static_cast<Zg>(index(Zg::N) + kg);
}
inline Zg verformungsgroesse(int vg) {
    return static_cast<Zg>(index(Zg::U) + vg);
}
inline Zg bettungskraft(int vg) {
    return static_cast<Zg>(index(Zg::BxU) + vg);
}

// ---- graphics formats --------------------------------------------------------

inline constexpr int kAnzFormate = 7;
inline constexpr int kFormatQuadratisch = 3; // "Format: 1/1"

// The ratio width / height of format index i (1 for an index out of range).
double grafikFormat(int index);
// The combo-box item of format index i ("Format: 3/2").
std::string formatText(int index);
// Index of a format written as in its item without "Format: " ("3/2"), or -1.
int formatIndex(std::string_view text);

// ---- scale slider -----------------------------------------------------------

inline constexpr int kSliderMin = 0;
inline constexpr int kSliderMax = 60;
inline constexpr int kSliderStart = 30;

// Scale factor 10^((v − 30) / 10).
double massstab(int sliderwert);
// The text of the scale label ("Maßstab 1 : 10.0  ", "Maßstab  1.0 : 1  ").
std::string massstabText(int sliderwert);

} // namespace fravo
