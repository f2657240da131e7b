// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help pages: HTML files in helpfiles/ below the program's folder, shown in
// the program's help window (Hilfefenster).

namespace fravo::gui {

inline constexpr const char* kHilfeOrdner = "helpfiles";
inline constexpr const char* kHilfeOberflaeche = "hf_Oberflaeche.html";
inline constexpr const char* kHilfeEingabe = "hf_Eingabe.html";
inline constexpr const char* kHilfeBerechnung = "hf_Berechnung.html";
inline constexpr const char* kHilfeDarstellung = "hf_Darstellung.html";
inline constexpr const char* kHilfeAusgabe = "hf_Ausgabe.html";
inline constexpr const char* kHilfeHinweise = "hf_Hinweise.html";

} // namespace fravo::gui
