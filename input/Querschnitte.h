// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A QUER: line may give its section by name or shape instead of A, I and h:
//
//     nr ws IPE300            a rolled profile (IPE, HEA, HEB, HEM; also "IPE 300")
//     nr ws RECHTECK b h      a rectangle, width b and depth h in cm
//     nr ws KREIS d           a full circle, diameter d in cm
//     nr ws KREISRING d t     a circular hollow section, outer diameter d and wall t in cm
//
// The words may be written in any letter case. All these sections are
// symmetric, so hu is h/2. A line whose third field is a number is the
// classic form nr ws A I h [hu].

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fravo {

enum class Querschnittsart {
    Zahlen,     // A I h [hu]
    Walzprofil, // a profile name
    Rechteck,
    Kreis,
    Kreisring,
    Unbekannt // a word that is none of these
};

// The kind of section a QUER: line gives (its fields, split at blanks). A
// third field that begins with a letter is a name; the two-field spelling
// "IPE 300" counts as a profile.
Querschnittsart querschnittsart(const std::vector<std::string>& felder);

// The profile name of the line in capitals without blank ("IPE300"): field 3,
// or fields 3 and 4 when the size is written apart. Only for Walzprofil and
// Unbekannt lines.
std::string profilname(const std::vector<std::string>& felder);

// The number of fields a line of this kind has; 0 for Zahlen and Unbekannt.
std::size_t felderDerForm(Querschnittsart art, const std::vector<std::string>& felder);

// The shape words as they are written in a data set.
const char* formwort(Querschnittsart art);

// Values of a section: area cm², second moment of area cm⁴, depth cm.
struct Querschnittswerte {
    double flaeche = 0.0, traegheitsmoment = 0.0, hoehe = 0.0;
};

Querschnittswerte rechteckwerte(double b, double h);
Querschnittswerte kreiswerte(double d);
// t = d/2 is the full circle.
Querschnittswerte kreisringwerte(double d, double t);
// nullopt when the table has no profile of this name.
std::optional<Querschnittswerte> profilwerte(std::string_view name);

// The informative text for a third field that names no known section.
std::string unbekannterQuerschnittText(const std::string& feld);
// The informative text for a profile name that the table does not hold; names
// the sizes of its series when the series is known.
std::string unbekanntesProfilText(const std::string& name);

} // namespace fravo
