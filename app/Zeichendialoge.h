// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs of drawing by mouse: supports, nodal loads, prescribed
// displacements, hinges, member loads, cross-section and material, load cases
// and combinations, the grid. Each asks for the values of one edit of the text
// (input/Textbearbeitung.h) and explains its fields with their units. They go
// through replaceable functions, so a test never waits on a modal window.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "input/Datensatz.h"
#include "input/Textbearbeitung.h"

class QWidget;

namespace fravo::gui {

// A cross-section for a bar: one of the QUER: records, or a new one (with a new
// material when werkstoff is set; its number is then the new material's).
struct Querschnittswahl {
    int vorhanden = 0; // number of an existing section; 0: a new one
    std::optional<bearbeitung::WerkstoffHinzufuegen> werkstoff;
    bearbeitung::QuerschnittHinzufuegen querschnitt;
};

struct Zeichendialoge {
    // The supports of node knoten (u, w, phi, springs, inclination).
    std::function<std::optional<bearbeitung::LagerungSetzen>(QWidget*, const Datensatz&, int knoten)>
        lagerung;
    // A nodal load at node knoten; alt: the KLAS: record to change (0: a new one).
    std::function<std::optional<bearbeitung::KnotenlastHinzufuegen>(QWidget*, const Datensatz&, int knoten,
                                                                    int alt)>
        knotenlast;
    // A prescribed displacement at node knoten.
    std::function<std::optional<bearbeitung::VerformungHinzufuegen>(QWidget*, const Datensatz&, int knoten)>
        verformung;
    // The end-release code of bar stab; ende 1: start, 2: end, 0: both ends.
    std::function<std::optional<std::string>(QWidget*, const Datensatz&, int stab, int ende)> gelenke;
    // A member load on bar stab; alt: the SLAS: record to change (0: a new one).
    std::function<std::optional<bearbeitung::StablastHinzufuegen>(QWidget*, const Datensatz&, int stab,
                                                                  int alt)>
        stablast;
    // The cross-section of bar stab (0: of the bars drawn next).
    std::function<std::optional<Querschnittswahl>(QWidget*, const Datensatz&, int stab)> querschnitt;
    // One edit of the load cases and combinations.
    std::function<std::optional<bearbeitung::Bearbeitung>(QWidget*, const Datensatz&)> lastfaelle;
    // The grid spacing in m (0: no snapping), starting at aktuell.
    std::function<std::optional<double>(QWidget*, double aktuell)> raster;
};

// The real dialogs.
Zeichendialoge standardZeichendialoge();

// Texts shared by the dialogs, the menus and the help.
// The supports a menu offers in one click, u w phi each rigid (true) or free.
struct Lagervorlage {
    const char* name;
    bool u, w, phi;
};
inline constexpr Lagervorlage kLagervorlagen[] = {
    {"festes Gelenklager (u + w)", true, true, false},
    {"verschiebliches Lager, hält w", false, true, false},
    {"verschiebliches Lager, hält u", true, false, false},
    {"Einspannung (u + w + φ)", true, true, true},
    {"kein Lager", false, false, false},
};

// The kinds of member loads, with what they mean and the unit of their values.
struct Stablastart {
    const char* art;
    const char* text;
    const char* einheit;
    bool zweiWerte; // a value at the start and one at the end
};
inline constexpr Stablastart kStablastarten[] = {
    {"q", "q – quer zur Stabachse (lokal z), je m Stab", "kN/m", true},
    {"n", "n – längs der Stabachse (lokal x), je m Stab", "kN/m", true},
    {"m", "m – Streckenmoment, je m Stab", "kNm/m", true},
    {"z", "z – global z (nach unten), je m Stab", "kN/m", true},
    {"Z", "Z – global z, je m Projektion auf die x-Achse", "kN/m", true},
    {"x", "x – global x, je m Stab", "kN/m", true},
    {"X", "X – global x, je m Projektion auf die z-Achse", "kN/m", true},
    {"T", "T – gleichmäßige Temperaturänderung", "°C", false},
    {"t", "t – Temperaturunterschied (+z-Seite wärmer)", "°C", false},
};

// The text of a load case for a list: "1 Verkehr".
QString lastfallText(const Datensatz& d, int lf);

} // namespace fravo::gui
