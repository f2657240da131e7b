// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue of drawings: one row per drawing of the "Darstellung" menu with
// everything that belongs to it — its code, its menu entry, the controls it
// uses with their presets, whether it needs a calculation and whether it shows
// the whole system, its drawing function, its largest ordinate for the scale
// fit, its values under the cursor, the record a clicked node or bar stands
// for, and the exercise question it makes of a value. The menu, the redraw
// handlers, the batch tool's --bild, the scale fit, the cursor values, the
// exercise pointing and the tests all read this table; a new drawing is one row
// and its functions.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "graphics/Anzeige.h"
#include "graphics/Szene.h"
#include "graphics/Zeichnung.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

// The controls a drawing enables; all others are disabled.
struct Steuerzustand {
    bool format = false; // F  cboGrafikformat
    bool stab = false;   // S  cboStab
    bool last = false;   // L  cboLast
    bool kg = false;     // K  cboKG
    bool vg = false;     // V  cboVG
    bool skala = false;  // M  slider and its label

    // The six flags in the order of the control bar (1 enable, 0 disable).
    std::array<int, 6> flags() const {
        return {format ? 1 : 0, stab ? 1 : 0, last ? 1 : 0, kg ? 1 : 0, vg ? 1 : 0, skala ? 1 : 0};
    }
};

// The record of the data set a clicked object stands for: the keyword of its
// block ("RBED:") and its number there.
struct Satzverweis {
    std::string block;
    int nr = 0;
    bool operator==(const Satzverweis&) const = default;
};

struct Darstellung {
    const char* code = "";       // the selection code ("SGS")
    const char* untermenue = ""; // the submenu of "Darstellung" ("Zustandsgrößen am Gesamtsystem")
    const char* eintrag = "";    // its entry there ("Schnittgrößen")
    Steuerzustand steuerung;
    int sliderVorgabe = -1;         // slider preset when chosen from the menu; -1: none
    bool sliderZeichnet = false;    // the slider handler redraws it
    int formatVorgabe = -1;         // graphics format forced by the drawing; -1: none
    bool brauchtErgebnisse = false; // needs a calculation (else a checked data set does)
    // drawn over the whole system in metres, x to the right and z down: a record
    // or a place of an exercise can be marked on it
    bool imSystem = false;
    // shows the second-order state of an action combination only: chosen from
    // the menu in another load situation, the window offers one
    bool nurZweiteOrdnung = false;
    // the slider below 30 mirrors the picture, at 30 it vanishes (buckled shape):
    // the factor is knickfigurFaktor, and a fitted scale stays above 30
    bool skalaMitVorzeichen = false;

    Zeichnung (*zeichne)(const Datensatz&, const Ergebnis*, const Anzeige&) = nullptr;
    // The largest ordinate at scale factor 1 (metres of the drawing); nullptr
    // for a drawing without anything that scales.
    double (*groessteOrdinate)(const Datensatz&, const Ergebnis*, const Anzeige&) = nullptr;
    // Puts the values under the cursor into the picture (Szene::auskunft);
    // nullptr: none.
    void (*auskunft)(Szene&, const Datensatz&, const Ergebnis*, const Anzeige&) = nullptr;
    // The record a clicked node (bar) stands for; nullptr, or none returned: the
    // node's (the bar's) own record.
    std::optional<Satzverweis> (*knotensatz)(const Datensatz&, const Anzeige&, int knoten) = nullptr;
    std::optional<Satzverweis> (*stabsatz)(const Datensatz&, const Anzeige&, int stab) = nullptr;
    // The exercise question asking for the value at a hit; nullptr: none.
    std::optional<std::string> (*uebungsfrage)(const Datensatz&, const Anzeige&, const Treffer&) = nullptr;
};

// Every drawing, in the order of the menu. "NEW" (set by a reset) is none of them.
std::span<const Darstellung> darstellungen();
// The row of a code, or nullptr for an unknown one (and for "NEW").
const Darstellung* sucheDarstellung(std::string_view code);

// Its menu entry as one text: "Einwirkungen / Stablasten".
std::string menuetext(const Darstellung& z);
// The scale factor of a slider value in the drawing (knickfigurFaktor for a
// scale with sign, else massstab).
double skalenfaktor(const Darstellung& z, int sliderwert);

// The record a click on node (bar) nr stands for in the drawing: the record
// shown there (a support, a nodal load of the load case on display, ...), else
// the node (bar) itself.
Satzverweis satzDesKnotens(const Darstellung* z, const Datensatz& d, const Anzeige& a, int nr);
Satzverweis satzDesStabs(const Darstellung* z, const Datensatz& d, const Anzeige& a, int nr);

} // namespace fravo
