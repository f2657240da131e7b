#pragma once
// The display state of the controls under the canvas, the selection codes of the
// drawings with the controls each enables, the scale slider and the graphics
// formats. Plain data: the window mirrors its widgets into an Anzeige, and the
// drawings read nothing else.

#include <array>
#include <string>
#include <string_view>

#include "analysis/Zustandsgroessen.h"

namespace fravo {

struct Systemdaten;

struct Anzeige {
    std::string auswahl = "VGS"; // selection code of the drawing on the canvas
    int formatIndex = 3;         // cboGrafikformat: "Format: 1/1"
    int stab = 0;                // cboStab index; bar number = stab + 1
    int last = 0;                // cboLast index; load situation j = last + 1
    int kg = 0;                  // cboKG index; zg quantity kg + 4
    int vg = 0;                  // cboVG index; zg quantity vg + 1 (or vg + 9 for bedding)
    int slider = 30;             // sliMS value 0 … 60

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

// ---- selection codes --------------------------------------------------------

// The controls a drawing command enables; all others are disabled.
struct Steuerzustand {
    bool format = false; // F  cboGrafikformat
    bool stab = false;   // S  cboStab
    bool last = false;   // L  cboLast
    bool kg = false;     // K  cboKG
    bool vg = false;     // V  cboVG
    bool skala = false;  // M  slider and its label

    // The six flags of setzeCombos in its order (1 enable, 0 disable).
    std::array<int, 6> flags() const;
};

struct Auswahlcode {
    const char* code;
    const char* befehl; // command of the window
    const char* menue;  // "Darstellung" submenu and entry, separated by " / "
    Steuerzustand steuerung;
    int sliderVorgabe;   // slider preset when called from the menu; -1: none
    bool sliderZeichnet; // the slider handler redraws it
    int formatVorgabe;   // graphics format forced by the command; -1: none
    bool brauchtErgebnisse;
};

// The table of all drawing codes; "NEW" (set by a reset) is not among them.
const std::array<Auswahlcode, 21>& auswahlcodes();
// The entry of a code, or nullptr for an unknown one (and for "NEW").
const Auswahlcode* sucheAuswahlcode(std::string_view code);

// ---- load situations --------------------------------------------------------

// Number of load situations: nLF + nLK + nEL + 2 nEK.
int anzLastsituationen(const Systemdaten& sy);
// The title suffix naming load situation j (1-based): ", Lastfall 2",
// ", Einwirkungskombination 1 (Th. II. Ord.)"; empty for a j out of range.
std::string lastsituationZusatz(const Systemdaten& sy, int j);

} // namespace fravo
