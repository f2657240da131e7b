// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Querschnitte.h"

#include <array>
#include <cctype>
#include <numbers>

#include "input/Walzprofile.h"

namespace fravo {

namespace {

// Tells from the split fields of a QUER: line which kind of section it gives, and turns a name or
// a shape into area, second moment of area and depth. querschnittsart decides the kind; profilname
// and felderDerForm build on the same capitals and the same series test, so the three agree on
// "IPE 300" and "ipe300". The value functions work on plain numbers or on the profile table, and
// the two text functions word the message for a section that is not known.
constexpr std::array<const char*, 4> kReihen = {"IPE", "HEA", "HEB", "HEM"};

std::string grossbuchstaben(std::string_view t) {
    std::string g(t);
    for (char& c : g)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return g;
}

bool istBuchstabe(char c) {
    // The cast is needed because isalpha is undefined for negative values, which a plain char can
    // hold for the bytes of an umlaut.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool nurZiffern(std::string_view t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

// The series a name begins with ("IPE" of "IPE300"), or an empty view.
std::string_view reiheVon(std::string_view name) {
    // The view returned points at the literal in kReihen, not into name, so it outlives a
    // temporary passed in.
    for (const char* r : kReihen)
        if (name.starts_with(r)) return r;
    return {};
}

// "IPE 300": the series alone in field 3 and its size in field 4
bool groesseGetrennt(const std::vector<std::string>& f) {
    return f.size() >= 4 && grossbuchstaben(f[2]) == reiheVon(grossbuchstaben(f[2])) && nurZiffern(f[3]);
}

} // namespace

Querschnittsart querschnittsart(const std::vector<std::string>& f) {
    // Anything that does not start with a letter counts as numbers, so "-5" and ".5" land there
    // too.
    if (f.size() < 3 || f[2].empty() || !istBuchstabe(f[2][0])) return Querschnittsart::Zahlen;
    const std::string wort = grossbuchstaben(f[2]);
    if (wort == "RECHTECK") return Querschnittsart::Rechteck;
    if (wort == "KREIS") return Querschnittsart::Kreis;
    if (wort == "KREISRING") return Querschnittsart::Kreisring;
    // A known prefix is enough here: "IPE310X" is a Walzprofil as well, and the lookup in
    // profilwerte settles whether it exists.
    if (!reiheVon(wort).empty()) return Querschnittsart::Walzprofil;
    return Querschnittsart::Unbekannt;
}

std::string profilname(const std::vector<std::string>& f) {
    if (f.size() < 3) return "";
    return grossbuchstaben(f[2]) + (groesseGetrennt(f) ? f[3] : "");
}

std::size_t felderDerForm(Querschnittsart art, const std::vector<std::string>& f) {
    switch (art) {
    case Querschnittsart::Walzprofil:
        // nr and ws count too: nr ws IPE300 has 3 fields, nr ws IPE 300 has 4.
        return groesseGetrennt(f) ? 4 : 3;
    case Querschnittsart::Kreis:
        return 4;
    case Querschnittsart::Rechteck:
    case Querschnittsart::Kreisring:
        return 5;
    case Querschnittsart::Zahlen:
    case Querschnittsart::Unbekannt:
        break;
    }
    return 0;
}

const char* formwort(Querschnittsart art) {
    switch (art) {
    case Querschnittsart::Rechteck:
        return "RECHTECK";
    case Querschnittsart::Kreis:
        return "KREIS";
    case Querschnittsart::Kreisring:
        return "KREISRING";
    default:
        return "";
    }
}

Querschnittswerte rechteckwerte(double b, double h) {
    return {b * h, b * h * h * h / 12.0, h};
}

Querschnittswerte kreiswerte(double d) {
    constexpr double pi = std::numbers::pi;
    return {pi * d * d / 4.0, pi * d * d * d * d / 64.0, d};
}

Querschnittswerte kreisringwerte(double d, double t) {
    constexpr double pi = std::numbers::pi;
    const double di = d - 2.0 * t;
    const double d2 = d * d, di2 = di * di;
    // d⁴ - di⁴ written as (d² - di²)(d² + di²): a thin wall loses no digits
    const double a2 = d2 - di2;
    // For d = 10 and t = 1: di = 8 and a2 = 36, so the area is 9π = 28.27 and the second moment
    // 92.25π = 289.8.
    return {pi * a2 / 4.0, pi * a2 * (d2 + di2) / 64.0, d};
}

std::optional<Querschnittswerte> profilwerte(std::string_view name) {
    const Walzprofil* p = findeWalzprofil(name);
    if (!p) return std::nullopt;
    return Querschnittswerte{p->flaeche(), p->traegheitsmoment(), p->hoehe()};
}

std::string unbekannterQuerschnittText(const std::string& feld) {
    return "Feld 3 (\"" + feld +
           "\") ist weder eine Zahl noch ein bekannter Querschnitt. Möglich sind A I h [hu] als Zahlen, ein "
           "Walzprofil der Reihen IPE, HEA, HEB oder HEM (z. B. IPE300 oder HEB 200), RECHTECK b h, KREIS d "
           "oder KREISRING d t (Maße in cm).";
}

std::string unbekanntesProfilText(const std::string& name) {
    const std::string_view reihe = reiheVon(name);
    // Equal lengths mean the name is the bare series, such as "IPE". The name has to be in
    // capitals already, as reiheVon compares letter case.
    if (reihe.size() == name.size())
        return "Zum Profil " + name + " fehlt die Größe, z. B. " + name + "300 oder " + name + " 300.";
    std::string groessen;
    for (const Walzprofil& p : walzprofile())
        if (reiheVon(p.name) == reihe) {
            if (!groessen.empty()) groessen += ", ";
            groessen += std::string_view(p.name).substr(reihe.size());
        }
    return "Das Profil " + name + " steht nicht in der Profiltabelle. Die Reihe " + std::string(reihe) +
           " umfasst die Größen " + groessen + ".";
}

} // namespace fravo
