/*
 * Reads exercise questions such as „LF1 My Stab 2 x=3.0“ and the answers to them. leseUebungsfrage
 * checks only the form of a question and is shared by two callers. leseUebungsfragen picks the
 * FRAGE: lines out of a data set and then tests that the named load situation, bar, node and
 * support exist; it needs the bar coordinates to be taken over already, since it compares x with
 * laenge(). leseAntwortdatei splits ANTWORT: lines into question and value, and leseAntwortwert
 * converts the value to the unit given by einheit(). Errors in answers are collected, so the lines
 * after them are still read.
 */
#include "input/Uebungsfragen.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

std::vector<std::string> woerter(std::string_view t) {
    std::vector<std::string> w;
    std::string akt;
    for (const char c : t) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!akt.empty()) w.push_back(std::move(akt));
            akt.clear();
        } else {
            akt += c;
        }
    }
    if (!akt.empty()) w.push_back(std::move(akt));
    return w;
}

// Works byte by byte, so in the C locale the UTF-8 bytes of Φ and Λ stay as they are and still
// match the Greek entries in kGroessen.
std::string gross(std::string t) {
    for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// A number with a point or a comma (students write both).
std::optional<double> zahl(std::string t) {
    // from_chars takes no leading plus sign and reads a point whatever the locale, hence the two
    // changes first.
    std::replace(t.begin(), t.end(), ',', '.');
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    double v = 0.0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "3,5" gives 3.5, but "1.000,5" becomes "1.000.5" and is
    // refused. from_chars also accepts "inf" and "nan", which isfinite sorts out.
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Refuses empty text, trailing characters as in "2a", a leading plus and values beyond int.
// Negative numbers pass, so a range check is still needed.
std::optional<int> ganz(const std::string& t) {
    int v = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

// Shortest form that reads back as the same double, so 3.0 is written "3" and 0.1 "0.1"; the 32
// characters hold the longest such form.
std::string kurz(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

struct GroessenName {
    const char* name;
    Uebungsfrage::Groesse g;
};
// Compared with the output of gross, so new entries must be in capitals; several spellings may
// lead to one quantity.
const GroessenName kGroessen[] = {
    {"N", Uebungsfrage::Groesse::N},      {"VZ", Uebungsfrage::Groesse::Vz},
    {"MY", Uebungsfrage::Groesse::My},    {"U", Uebungsfrage::Groesse::u},
    {"W", Uebungsfrage::Groesse::w},      {"PHI", Uebungsfrage::Groesse::phi},
    {"Φ", Uebungsfrage::Groesse::phi},    {"AX", Uebungsfrage::Groesse::Ax},
    {"AZ", Uebungsfrage::Groesse::Az},    {"MPHI", Uebungsfrage::Groesse::Mphi},
    {"MΦ", Uebungsfrage::Groesse::Mphi},  {"LAMBDA", Uebungsfrage::Groesse::lambda},
    {"Λ", Uebungsfrage::Groesse::lambda},
};

const char* name(Uebungsfrage::Groesse g) {
    switch (g) {
    case Uebungsfrage::Groesse::N:
        return "N";
    case Uebungsfrage::Groesse::Vz:
        return "Vz";
    case Uebungsfrage::Groesse::My:
        return "My";
    case Uebungsfrage::Groesse::u:
        return "u";
    case Uebungsfrage::Groesse::w:
        return "w";
    case Uebungsfrage::Groesse::phi:
        return "phi";
    case Uebungsfrage::Groesse::Ax:
        return "Ax";
    case Uebungsfrage::Groesse::Az:
        return "Az";
    case Uebungsfrage::Groesse::Mphi:
        return "Mphi";
    case Uebungsfrage::Groesse::lambda:
        return "lambda";
    }
    return "";
}

// u, w and phi belong to bars and to nodes; N, Vz and My are accepted only here, Ax, Az and Mphi
// only in amKnoten, lambda in neither.
bool amStab(Uebungsfrage::Groesse g) {
    using G = Uebungsfrage::Groesse;
    return g == G::N || g == G::Vz || g == G::My || g == G::u || g == G::w || g == G::phi;
}

bool amKnoten(Uebungsfrage::Groesse g) {
    using G = Uebungsfrage::Groesse;
    return g == G::u || g == G::w || g == G::phi || g == G::Ax || g == G::Az || g == G::Mphi;
}

} // namespace

// Gives differently typed questions one spelling: "lf1 my stab 2 x = 3,0" comes out as "LF1 My
// Stab 2 x=3".
std::string Uebungsfrage::normalform() const {
    // Indexed by the numeric value of lage, so the order must follow the enumeration. EK stands
    // twice because the suffix -II tells EKII apart.
    static const char* const lagen[] = {"LF", "LK", "EL", "EK", "EK"};
    std::string t =
        lagen[static_cast<int>(lage)] + std::to_string(lageNr) + (lage == Lage::EKII ? "-II" : "");
    t += std::string(" ") + name(groesse);
    if (objekt == Objekt::Stab) t += " Stab " + std::to_string(nummer) + " x=" + kurz(x);
    if (objekt == Objekt::Knoten) t += " Knoten " + std::to_string(nummer);
    return t;
}

// leseAntwortwert compares these strings with the basis entries of its unit table, so the spelling
// must agree in both places.
const char* Uebungsfrage::einheit() const {
    switch (groesse) {
    case Groesse::N:
    case Groesse::Vz:
    case Groesse::Ax:
    case Groesse::Az:
        return "kN";
    case Groesse::My:
    case Groesse::Mphi:
        return "kNm";
    case Groesse::u:
    case Groesse::w:
        return "m";
    case Groesse::phi:
        return "rad";
    case Groesse::lambda:
        return "";
    }
    return "";
}

// Goes through load situation, quantity and object in turn and leaves at the first mismatch with
// fehler set. On success fehler is not touched.
std::optional<Uebungsfrage> leseUebungsfrage(std::string_view text, std::string& fehler) {
    // "x = 3.0" and "x= 3.0" are read as "x=3.0"
    std::string t(text);
    for (std::size_t p = t.find('='); p != std::string::npos; p = t.find('=', p + 1)) {
        // The sign moves left with each blank erased before it, so p is decreased too and keeps
        // pointing at it.
        while (p > 0 && t[p - 1] == ' ')
            t.erase(--p, 1);
        while (p + 1 < t.size() && t[p + 1] == ' ')
            t.erase(p + 1, 1);
    }
    const auto w = woerter(t);
    Uebungsfrage f;
    f.text = std::string(text);
    if (w.size() < 2) {
        fehler = "Eine Frage nennt die Lastsituation und die Größe, z. B. „LF1 My Stab 2 x=3.0“.";
        return std::nullopt;
    }
    // load situation
    std::string s = gross(w[0]);
    bool zweite = false;
    // "EK1-II" is cut to "EK1" and remembered in zweite; "-I" below is only cut off, so "EK1-I"
    // means the same as "EK1".
    if (s.size() > 3 && s.substr(s.size() - 3) == "-II") {
        zweite = true;
        s.resize(s.size() - 3);
    } else if (s.size() > 2 && s.substr(s.size() - 2) == "-I") {
        s.resize(s.size() - 2);
    }
    const std::string art = s.substr(0, 2);
    const auto nr = s.size() > 2 ? ganz(s.substr(2)) : std::nullopt;
    // Numbers start at 1; whether that many situations exist is left to leseUebungsfragen. Only EK
    // may carry -II.
    if (!nr || *nr < 1 || (art != "LF" && art != "LK" && art != "EL" && art != "EK") ||
        (zweite && art != "EK")) {
        fehler = "„" + w[0] + "“ ist keine Lastsituation (LF1, LK1, EL1, EK1 oder EK1-II).";
        return std::nullopt;
    }
    f.lageNr = *nr;
    f.lage = art == "LF"   ? Uebungsfrage::Lage::LF
             : art == "LK" ? Uebungsfrage::Lage::LK
             : art == "EL" ? Uebungsfrage::Lage::EL
             : zweite      ? Uebungsfrage::Lage::EKII
                           : Uebungsfrage::Lage::EK;
    // quantity
    const std::string g = gross(w[1]);
    const auto it = std::find_if(std::begin(kGroessen), std::end(kGroessen),
                                 [&](const GroessenName& n) { return g == n.name; });
    if (it == std::end(kGroessen)) {
        fehler = "„" + w[1] + "“ ist keine Größe (N, Vz, My, u, w, phi, Ax, Az, Mphi oder lambda).";
        return std::nullopt;
    }
    f.groesse = it->g;
    if (f.groesse == Uebungsfrage::Groesse::lambda) {
        if (w.size() != 2 || (f.lage != Uebungsfrage::Lage::EK && f.lage != Uebungsfrage::Lage::EKII)) {
            fehler = "Nach dem Knicklastfaktor wird als „EK1 lambda“ gefragt.";
            return std::nullopt;
        }
        f.objekt = Uebungsfrage::Objekt::System;
        return f;
    }
    // object
    if (w.size() < 4) {
        fehler = "Nach der Größe folgt „Stab n x=…“ oder „Knoten n“.";
        return std::nullopt;
    }
    const std::string o = gross(w[2]);
    const auto onr = ganz(w[3]);
    if ((o != "STAB" && o != "KNOTEN") || !onr) {
        fehler = "Nach der Größe folgt „Stab n x=…“ oder „Knoten n“, nicht „" + w[2] + " " + w[3] + "“.";
        return std::nullopt;
    }
    f.nummer = *onr;
    if (o == "STAB") {
        f.objekt = Uebungsfrage::Objekt::Stab;
        if (!amStab(f.groesse)) {
            fehler = std::string("Die Größe ") + name(f.groesse) + " gibt es nur an Knoten.";
            return std::nullopt;
        }
        // w[4] is read only if there are exactly five words. The blanks around "=" are gone
        // already, so the position is one word; a bare "x=" fails in zahl.
        const auto x = w.size() == 5 && gross(w[4]).rfind("X=", 0) == 0 ? zahl(w[4].substr(2)) : std::nullopt;
        if (!x || w.size() != 5) {
            fehler = "Eine Frage an einem Stab nennt die Stelle, z. B. „x=3.0“ (in m vom Stabanfang).";
            return std::nullopt;
        }
        f.x = *x;
    } else {
        f.objekt = Uebungsfrage::Objekt::Knoten;
        if (!amKnoten(f.groesse) || w.size() != 4) {
            fehler = w.size() != 4 ? "An einem Knoten gibt es keine Stelle x."
                                   : std::string("Die Größe ") + name(f.groesse) + " gibt es nur an Stäben.";
            return std::nullopt;
        }
    }
    return f;
}

std::vector<Uebungsfrage> leseUebungsfragen(const std::vector<std::string>& zeilen, std::size_t ende,
                                            const Datensatz& d, Meldungen& m) {
    std::vector<Uebungsfrage> fragen;
    const Systemdaten& sy = d.syst;
    for (std::size_t z = 0; z < ende && z < zeilen.size(); ++z) {
        std::string_view t = zeilen[z];
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        if (t.rfind("FRAGE:", 0) != 0) continue;
        t.remove_prefix(6);
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
            t.remove_suffix(1);
        std::string fehler;
        auto f = leseUebungsfrage(t, fehler);
        const std::string ort = "Fehler in der Übungsfrage „" + std::string(t) + "“";
        // Everything below dereferences f, so a failed parse relies on this call not returning.
        if (!f) meldeEingabefehler(m, mitZeile(ort, z + 1), fehler, true);
        f->zeile = z + 1;
        // what the question names must exist
        using L = Uebungsfrage::Lage;
        const int anzahl = f->lage == L::LF   ? sy.anzLastfaelle
                           : f->lage == L::LK ? sy.anzLastkomb
                           : f->lage == L::EL ? sy.anzELinien
                                              : sy.anzEinwKomb;
        static const char* const lagen[] = {"Lastfall", "Lastkombination", "Einflusslinie",
                                            "Einwirkungskombination", "Einwirkungskombination"};
        // The checks from here on share fehler, and a later one overwrites an earlier: a question
        // with a wrong load situation and a wrong bar is reported for the bar.
        if (f->lageNr > anzahl)
            fehler = std::string("Die ") + lagen[static_cast<int>(f->lage)] + " " +
                     std::to_string(f->lageNr) + " gibt es im Datensatz nicht (es gibt " +
                     std::to_string(anzahl) + ").";
        // The number is tested before it is used as an index. The margin of 1e-9 m allows for
        // rounding in laenge(): x=5 is accepted on a bar whose length comes out as 4.9999999999.
        if (f->objekt == Uebungsfrage::Objekt::Stab) {
            if (f->nummer < 1 || f->nummer > sy.anzStaebe)
                fehler = "Den Stab " + std::to_string(f->nummer) + " gibt es im Datensatz nicht (es gibt " +
                         std::to_string(sy.anzStaebe) + ").";
            else if (const double l = d.s[static_cast<std::size_t>(f->nummer)].laenge();
                     !(f->x >= -1e-9 && f->x <= l + 1e-9))
                fehler = "Die Stelle x = " + kurz(f->x) + " m liegt nicht auf Stab " +
                         std::to_string(f->nummer) + " (Länge " + kurz(l) + " m).";
        }
        if (f->objekt == Uebungsfrage::Objekt::Knoten) {
            if (f->nummer < 1 || f->nummer > sy.anzKnoten) {
                fehler = "Den Knoten " + std::to_string(f->nummer) + " gibt es im Datensatz nicht (es gibt " +
                         std::to_string(sy.anzKnoten) + ").";
            } else if (f->groesse == Uebungsfrage::Groesse::Ax || f->groesse == Uebungsfrage::Groesse::Az ||
                       f->groesse == Uebungsfrage::Groesse::Mphi) {
                const int richtung = f->groesse == Uebungsfrage::Groesse::Ax   ? 1
                                     : f->groesse == Uebungsfrage::Groesse::Az ? 2
                                                                               : 3;
                // A reaction exists only where a boundary condition holds this node in the same
                // direction; one entry among 1 to anzRandbed is enough. The displacements u, w and
                // phi need no support.
                bool gelagert = false;
                for (int i = 1; i <= sy.anzRandbed; ++i)
                    gelagert |= d.rb[static_cast<std::size_t>(i)].knNr == f->nummer &&
                                d.rb[static_cast<std::size_t>(i)].art == richtung;
                if (!gelagert)
                    fehler = "Der Knoten " + std::to_string(f->nummer) +
                             " ist in dieser Richtung nicht gelagert; "
                             "es gibt dort keine Auflagerreaktion " +
                             name(f->groesse) + ".";
            }
        }
        if (!fehler.empty()) meldeEingabefehler(m, mitZeile(ort, z + 1), fehler, true);
        fragen.push_back(*f);
    }
    return fragen;
}

// Splits the text into number and unit and returns the value in the unit of the question: for My,
// "4500 Nm" gives 4500 * 1e-3 = 4.5.
std::optional<double> leseAntwortwert(std::string_view text, const Uebungsfrage& f, std::string& fehler) {
    std::string t(text);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.pop_back();
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.erase(0, 1);
    std::size_t ende = 0;
    // Takes every character a number may contain; zahl then decides whether they form one, so
    // "4-5" is refused as a whole.
    while (ende < t.size() && (std::isdigit(static_cast<unsigned char>(t[ende])) ||
                               std::string_view("+-.,eE").find(t[ende]) != std::string_view::npos))
        ++ende;
    // an "e" that starts the unit is no exponent
    while (ende > 0 && (t[ende - 1] == 'e' || t[ende - 1] == 'E'))
        --ende;
    const auto v = zahl(t.substr(0, ende));
    std::string einheit = t.substr(ende);
    einheit.erase(std::remove_if(einheit.begin(), einheit.end(), [](char c) { return c == ' '; }),
                  einheit.end());
    if (!v) {
        fehler = "„" + std::string(text) + "“ ist kein Zahlenwert.";
        return std::nullopt;
    }
    // A bare number counts as given in the unit of the question.
    if (einheit.empty()) return v;
    struct E {
        const char* name;
        double faktor;
        const char* basis;
    };
    static const E einheiten[] = {{"m", 1.0, "m"},     {"cm", 1e-2, "m"},    {"mm", 1e-3, "m"},
                                  {"kN", 1.0, "kN"},   {"N", 1e-3, "kN"},    {"MN", 1e3, "kN"},
                                  {"kNm", 1.0, "kNm"}, {"Nm", 1e-3, "kNm"},  {"MNm", 1e3, "kNm"},
                                  {"rad", 1.0, "rad"}, {"mrad", 1e-3, "rad"}};
    // The basis must fit too: "45 m" is refused for My, and for lambda, whose unit is empty, any
    // unit is refused.
    for (const E& e : einheiten)
        if (einheit == e.name && std::string(e.basis) == f.einheit()) return *v * e.faktor;
    fehler = "Die Einheit „" + einheit + "“ passt nicht zu " + name(f.groesse) +
             (*f.einheit() ? std::string(" (in ") + f.einheit() + ")" : std::string(" (ohne Einheit)")) + ".";
    return std::nullopt;
}

Antwortdatei leseAntwortdatei(const std::string& text) {
    Antwortdatei a;
    std::size_t anfang = 0, zeile = 0;
    while (anfang <= text.size()) {
        const std::size_t ende = std::min(text.find('\n', anfang), text.size());
        std::string_view t(text.data() + anfang, ende - anfang);
        ++zeile;
        anfang = ende + 1;
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        // Without this the CR of a CRLF line end would stay in eingabe.
        if (!t.empty() && t.back() == '\r') t.remove_suffix(1);
        if (t.rfind("ANTWORT:", 0) != 0) {
            if (ende == text.size()) break;
            continue;
        }
        t.remove_prefix(8);
        // In "LF1 My Stab 2 x=3.0 = 45 kNm" the last sign separates the question from the value,
        // the first belongs to x.
        const std::size_t gleich = t.rfind('=');
        std::string fehler;
        std::optional<Uebungsfrage> f;
        // the answer's "=" is the last one, and it is not that of "x=…"
        if (gleich != std::string_view::npos &&
            !(gleich > 0 && (t[gleich - 1] == 'x' || t[gleich - 1] == 'X')))
            f = leseUebungsfrage(t.substr(0, gleich), fehler);
        else
            fehler = "Eine Antwort hat die Form „ANTWORT: LF1 My Stab 2 x=3.0 = 45 kNm“.";
        std::optional<double> w;
        // f is set only if gleich was found, so the substr stays within t.
        if (f) w = leseAntwortwert(t.substr(gleich + 1), *f, fehler);
        if (f && w) {
            Uebungsantwort an;
            an.frage = *f;
            an.frage.zeile = zeile;
            an.wert = *w;
            std::string_view e = t.substr(gleich + 1);
            while (!e.empty() && e.front() == ' ')
                e.remove_prefix(1);
            an.eingabe = std::string(e);
            a.antworten.push_back(std::move(an));
        } else {
            // fehler comes from whichever step failed; the loop goes on with the next line.
            a.fehler.push_back("Zeile " + std::to_string(zeile) + ": " + fehler);
        }
        if (ende == text.size()) break;
    }
    return a;
}

} // namespace fravo
