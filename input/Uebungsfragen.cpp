// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Uebungsfragen.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

// Reads exercise questions and answers written as free text. A line is split into words and parsed
// into a question; leseUebungsfragen then checks it against the data set and adds a reference text
// and, for Kred, the degrees of freedom behind its row and column. An answer line passes through
// the same question parser, then a small calculator and a unit table bring its value into the unit
// of the question. The normal form of a question ties repeated answers together. The single-item
// parsers return an empty optional on failure and leave the German reason in fehler.
std::vector<std::string> woerter(std::string_view t) {
    std::vector<std::string> w;
    std::string akt;
    for (const char c : t) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!akt.empty()) w.push_back(std::move(akt));
            // The moved-from string has an unspecified content, so it is cleared before the next
            // word is collected.
            akt.clear();
        } else {
            akt += c;
        }
    }
    if (!akt.empty()) w.push_back(std::move(akt));
    return w;
}

// Works byte by byte; the cast is needed because a negative char is not a valid argument of
// toupper. Keywords are compared in this form, which makes them independent of case.
std::string gross(std::string t) {
    for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

std::string klein(std::string t) {
    for (char& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// A number with a point or a comma (students write both).
std::optional<double> zahl(std::string t) {
    std::replace(t.begin(), t.end(), ',', '.');
    // from_chars takes no leading plus sign, so it is removed here.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    double v = 0.0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be the number, so "10m" fails. from_chars also reads "inf" and "nan",
    // which the last condition keeps out.
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Unlike zahl this takes no plus sign; empty text, trailing characters and values beyond int give
// an empty result.
std::optional<int> ganz(const std::string& t) {
    int v = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

std::string kurz(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string q(std::string_view t) {
    return "„" + alsZitat(t) + "“";
}

struct GroessenName {
    const char* name;
    Uebungsfrage::Groesse g;
};
// The names stand as gross leaves them: ASCII in capitals, Greek letters in both cases, because
// their bytes are not changed. Several spellings share one quantity. k, Kred, s0, s and V are
// missing because leseUebungsfrage handles them before it searches here.
const GroessenName kGroessen[] = {
    {"N", Uebungsfrage::Groesse::N},        {"N-I", Uebungsfrage::Groesse::N},
    {"N-II", Uebungsfrage::Groesse::NII},   {"NII", Uebungsfrage::Groesse::NII},
    {"VZ", Uebungsfrage::Groesse::Vz},      {"VZ-I", Uebungsfrage::Groesse::Vz},
    {"VZ-II", Uebungsfrage::Groesse::VzII}, {"VZII", Uebungsfrage::Groesse::VzII},
    {"MY", Uebungsfrage::Groesse::My},      {"U", Uebungsfrage::Groesse::u},
    {"W", Uebungsfrage::Groesse::w},        {"PHI", Uebungsfrage::Groesse::phi},
    {"Φ", Uebungsfrage::Groesse::phi},      {"φ", Uebungsfrage::Groesse::phi},
    {"AX", Uebungsfrage::Groesse::Ax},      {"AZ", Uebungsfrage::Groesse::Az},
    {"MPHI", Uebungsfrage::Groesse::Mphi},  {"MΦ", Uebungsfrage::Groesse::Mphi},
    {"Mφ", Uebungsfrage::Groesse::Mphi},    {"LAMBDA", Uebungsfrage::Groesse::lambda},
    {"Λ", Uebungsfrage::Groesse::lambda},   {"λ", Uebungsfrage::Groesse::lambda},
};

// The one spelling used in messages and in normalform, whatever spelling was read. Both stiffness
// frames share "k"; normalform adds the word that tells them apart.
const char* name(Uebungsfrage::Groesse g) {
    switch (g) {
    case Uebungsfrage::Groesse::N:
        return "N";
    case Uebungsfrage::Groesse::Vz:
        return "Vz";
    case Uebungsfrage::Groesse::NII:
        return "N-II";
    case Uebungsfrage::Groesse::VzII:
        return "Vz-II";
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
    case Uebungsfrage::Groesse::kLokal:
    case Uebungsfrage::Groesse::kGlobal:
        return "k";
    case Uebungsfrage::Groesse::Kred:
        return "Kred";
    case Uebungsfrage::Groesse::s0:
        return "s0";
    case Uebungsfrage::Groesse::V:
        return "V";
    case Uebungsfrage::Groesse::sEnd:
        return "s";
    }
    return "";
}

// the local DOFs of a bar in the order of its matrices, 1-based
const char* const kLokaleFreiheitsgrade[7] = {"", "uA", "wA", "φA", "uE", "wE", "φE"};

// "Zeile 4 (u2)": a DOF of the system, 1-based
std::string systemfreiheitsgrad(int i) {
    static const char* const r[3] = {"u", "w", "φ"};
    // For i = 6 the remainder 5 % 3 = 2 picks φ and 5 / 3 + 1 = 2 the node, which gives "6 (φ2)".
    // i must be at least 1.
    return std::to_string(i) + " (" + r[(i - 1) % 3] + std::to_string((i - 1) / 3 + 1) + ")";
}

// The free DOFs (0-based rows) as the supports of the data set leave them.
std::vector<int> freieFreiheitsgrade(const Datensatz& d) {
    // Each node has three rows in the order u, w, φ. The result is ascending, so entry i - 1 is
    // the row behind number i of the reduced system.
    const int n = 3 * d.syst.anzKnoten;
    std::vector<bool> gehalten(static_cast<std::size_t>(std::max(n, 0)), false);
    for (int i = 1; i <= d.syst.anzRandbed && i < static_cast<int>(d.rb.size()); ++i) {
        const Auflager& a = d.rb[static_cast<std::size_t>(i)];
        // Nodes and kinds count from 1, rows from 0: node 2 with art 3 gives 3 * 1 + 3 - 1 = 5.
        const int z = 3 * (a.knNr - 1) + a.art - 1;
        // Only a negative stiffness marks a rigid support. A spring, even one of stiffness 0,
        // leaves its degree of freedom in the reduced system.
        if (a.federsteifigkeit < 0.0 && z >= 0 && z < n) gehalten[static_cast<std::size_t>(z)] = true;
    }
    std::vector<int> f;
    for (int z = 0; z < n; ++z)
        if (!gehalten[static_cast<std::size_t>(z)]) f.push_back(z);
    return f;
}

// u, w and phi appear here and in amKnoten, so the word Stab or Knoten in the question decides
// which is meant.
bool amStab(Uebungsfrage::Groesse g) {
    using G = Uebungsfrage::Groesse;
    return g == G::N || g == G::Vz || g == G::NII || g == G::VzII || g == G::My || g == G::u || g == G::w ||
           g == G::phi;
}

bool amKnoten(Uebungsfrage::Groesse g) {
    using G = Uebungsfrage::Groesse;
    return g == G::u || g == G::w || g == G::phi || g == G::Ax || g == G::Az || g == G::Mphi;
}

// Which axes and which force a question means, for the question list.
std::string bezugDer(const Uebungsfrage& f, const Datensatz& d) {
    using G = Uebungsfrage::Groesse;
    // Numbers outside 1 to 6 are printed as they are, which keeps the table access within its
    // bounds.
    const auto lokal = [](int i) {
        return i >= 1 && i <= 6 ? std::string(kLokaleFreiheitsgrade[i]) : std::to_string(i);
    };
    // The intermediate values come first because their reference depends on the matrix or vector
    // alone, not on the bar or node that f.objekt names.
    switch (f.groesse) {
    case G::kLokal:
        return "Zeile " + lokal(f.matZeile) + ", Spalte " + lokal(f.matSpalte) + ", lokale Stabachsen";
    case G::kGlobal:
        return "Zeile " + lokal(f.matZeile) + ", Spalte " + lokal(f.matSpalte) + ", globale Achsen";
    case G::s0:
        return lokal(f.matZeile) + ", lokale Stabachsen";
    case G::sEnd:
        return lokal(f.matZeile) + ", lokale Stabachsen, s = k·v + s0";
    case G::V:
        return "Freiheitsgrad " + systemfreiheitsgrad(f.matZeile) + ", Knotenachsen";
    case G::Kred: {
        const std::vector<int> frei = freieFreiheitsgrade(d);
        const auto dof = [&](int i) {
            // With u and w of node 1 held, frei starts 2, 3, 4, so row 2 of Kred is row 3 of the
            // full system and is shown as "4 (u2)".
            return i >= 1 && i <= static_cast<int>(frei.size())
                       ? systemfreiheitsgrad(frei[static_cast<std::size_t>(i - 1)] + 1)
                       : std::to_string(i);
        };
        return "nach den Randbedingungen: Zeile = Freiheitsgrad " + dof(f.matZeile) +
               ", Spalte = Freiheitsgrad " + dof(f.matSpalte);
    }
    default:
        break;
    }
    // Only under action combinations do both N and N-II exist, so only there does N need the
    // remark about the undeformed axis.
    const bool ek = f.lage == Uebungsfrage::Lage::EK || f.lage == Uebungsfrage::Lage::EKII;
    if (f.objekt == Uebungsfrage::Objekt::Stab) {
        switch (f.groesse) {
        case G::u:
        case G::w:
            return "lokale Stabachsen";
        case G::N:
            return ek ? "N-I, längs der unverformten Stabachse" : "";
        case G::Vz:
            return ek ? "Vz-I, quer zur unverformten Stabachse" : "";
        case G::NII:
            return "längs der verformten Stabachse";
        case G::VzII:
            return "quer zur verformten Stabachse";
        default:
            return "";
        }
    }
    // Node numbers count from 1 and are checked against the vector before its element is read.
    if (f.objekt != Uebungsfrage::Objekt::Knoten || f.nummer < 1 || f.nummer >= static_cast<int>(d.k.size()))
        return "";
    const double phi = d.k[static_cast<std::size_t>(f.nummer)].phi;
    // the calculation turns node axes from 0.0001° on
    const bool geneigt = std::abs(phi) > 0.0001;
    const std::string winkel = kurz(phi) + "°";
    // Displacements are asked for in global axes even at an inclined node, while the reactions Ax
    // and Az below follow the node's axes; the text names the angle so that the two are not mixed
    // up.
    if (f.groesse == G::u || f.groesse == G::w)
        return geneigt ? "global, nicht in den Knotenachsen (" + winkel + ")" : "global";
    if ((f.groesse == G::Ax || f.groesse == G::Az) && geneigt) return "in den Knotenachsen (" + winkel + ")";
    return "";
}

// A small calculation as students type it: + − * / and parentheses, the usual
// precedence, numbers with a decimal point or comma and an exponent. Reads as far
// as it can; what is left is the unit.
class Rechnung {
  public:
    // Keeps a view, not a copy: the text must outlive the object.
    explicit Rechnung(std::string_view t) : t_(t) {}

    // Skips blanks after the calculation, so that position() points at the first character of the
    // unit or at the end. An empty result means that an operand or closing bracket was missing, or
    // that the nesting was too deep.
    std::optional<double> lies() {
        const auto v = summe();
        leer();
        return v;
    }
    std::size_t position() const { return p_; }
    bool zuTief() const { return zuTief_; }

  private:
    // deep enough for any real calculation, shallow enough for the stack
    static constexpr int kTiefe = 64;

    void leer() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t'))
            ++p_;
    }
    // Consumes the sign only on a match; blanks before it are skipped either way.
    bool ist(char c) {
        leer();
        if (p_ < t_.size() && t_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    // Loops instead of recursing, so equal operators group from the left: 8-3-2 is 5-2 = 3.
    // Products are finished first: 1.35*18.125+1.5*5 adds 24.46875 and 7.5 to 31.96875.
    std::optional<double> summe() {
        auto v = produkt();
        while (v) {
            if (ist('+')) {
                const auto r = produkt();
                // A sign with nothing usable behind it fails the whole calculation, so "3+" is not
                // read as 3.
                if (!r) return std::nullopt;
                *v += *r;
            } else if (ist('-')) {
                const auto r = produkt();
                if (!r) return std::nullopt;
                *v -= *r;
            } else {
                break;
            }
        }
        return v;
    }
    // Groups from the left like summe: 6/2*3 is 9. A division by zero is not stopped here; it
    // gives a value that is not finite, which leseAntwortwert refuses.
    std::optional<double> produkt() {
        auto v = faktor();
        while (v) {
            if (ist('*')) {
                const auto r = faktor();
                if (!r) return std::nullopt;
                *v *= *r;
            } else if (ist('/')) {
                const auto r = faktor();
                if (!r) return std::nullopt;
                *v /= *r;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> faktor() {
        // Signs and brackets both recurse through this method, so one counter bounds the stack
        // depth. 63 open brackets and the number inside make 64 levels and pass; one bracket more
        // sets zuTief_. The counter is not wound back then, as the calculation has failed anyway.
        if (++tiefe_ > kTiefe) {
            zuTief_ = true;
            return std::nullopt;
        }
        std::optional<double> v;
        // The sign belongs to the factor, so 2*-3 can be read and --3 is 3.
        if (ist('-')) {
            v = faktor();
            if (v) v = -*v;
        } else if (ist('+')) {
            v = faktor();
        } else if (ist('(')) {
            v = summe();
            // Without its closing bracket the value inside is discarded.
            if (v && !ist(')')) v.reset();
        } else {
            v = zahlwert();
        }
        --tiefe_;
        return v;
    }
    // Finds the end of the number first and lets zahl convert exactly that piece. p_ moves only on
    // success, so a failed read leaves the position at the start of the number.
    std::optional<double> zahlwert() {
        leer();
        const auto ziffer = [&](std::size_t i) {
            return i < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i]));
        };
        std::size_t e = p_;
        bool ziffern = false;
        while (ziffer(e)) {
            ++e;
            ziffern = true;
        }
        // Digits may stand on one side only: ".5" and "5." are read, a lone point is not. A second
        // comma is not taken: "5,3,2" stops after 5,3 and the rest is refused later.
        if (e < t_.size() && (t_[e] == '.' || t_[e] == ',')) {
            ++e;
            while (ziffer(e)) {
                ++e;
                ziffern = true;
            }
        }
        if (!ziffern) return std::nullopt;
        // an exponent only with its digits: the "e" of a unit is no exponent
        if (e < t_.size() && (t_[e] == 'e' || t_[e] == 'E')) {
            std::size_t x = e + 1;
            if (x < t_.size() && (t_[x] == '+' || t_[x] == '-')) ++x;
            if (ziffer(x)) {
                while (ziffer(x))
                    ++x;
                // In "1.2e-05" the end moves behind the 05; without a digit after the e it stays
                // in front of the e, which is then left as part of the unit.
                e = x;
            }
        }
        const auto v = zahl(std::string(t_.substr(p_, e - p_)));
        if (v) p_ = e;
        return v;
    }

    std::string_view t_;
    std::size_t p_ = 0;
    int tiefe_ = 0;
    bool zuTief_ = false;
};

// The typographic signs students paste from their notes, as the ASCII the
// calculation reads: the minus sign and the dash, the dot and cross of a product,
// the division sign, and the spaces that are not blanks.
std::string alsAscii(std::string_view t) {
    static const std::pair<const char*, char> zeichen[] = {
        {"\u2212", '-'}, {"\u2013", '-'}, {"\u00B7", '*'}, {"\u22C5", '*'}, {"\u00D7", '*'},
        {"\u00F7", '/'}, {"\u00A0", ' '}, {"\u202F", ' '}, {"\u2009", ' '},
    };
    std::string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        bool ersetzt = false;
        for (const auto& [u, a] : zeichen) {
            const std::string_view s(u);
            // Comparing at each byte is enough: a lead byte in UTF-8 is never a continuation byte,
            // so no sign can match from the middle of another character.
            if (t.substr(i, s.size()) == s) {
                r += a;
                i += s.size();
                ersetzt = true;
                break;
            }
        }
        if (!ersetzt) r += t[i++];
    }
    return r;
}

} // namespace

std::vector<std::string> freitextWoerter(std::string_view text) {
    return woerter(text);
}

std::optional<double> freitextZahl(std::string text) {
    return zahl(std::move(text));
}

std::string kurzeZahl(double v) {
    return kurz(v);
}

// Makes any input printable within a message: control characters become visible, broken bytes
// become U+FFFD, and the length is limited.
std::string alsZitat(std::string_view t) {
    constexpr std::size_t kZeichen = 60;
    std::string r;
    std::size_t zeichen = 0, i = 0;
    const auto folgebyte = [&](std::size_t k) {
        return k < t.size() && (static_cast<unsigned char>(t[k]) & 0xC0) == 0x80;
    };
    while (i < t.size()) {
        // The limit counts characters, not bytes, and is tested before the next one is read: text
        // of exactly 60 characters gets no ellipsis.
        if (zeichen == kZeichen) {
            r += "…";
            break;
        }
        const auto c = static_cast<unsigned char>(t[i]);
        // Length of the sequence as its first byte announces it; 0 for a byte that cannot start
        // one.
        std::size_t n = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
        // Setting n to 0 also ends the loop. A sequence cut off at the end of the text fails here
        // as well.
        for (std::size_t k = 1; k < n; ++k)
            if (!folgebyte(i + k)) n = 0;
        if (n == 0) {
            r += "\uFFFD"; // a byte that is no UTF-8
            // Moves on by one byte only, so that a valid character right behind the broken one is
            // still found.
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            // the Control Pictures block: U+2400 + code, DEL as U+2421
            const unsigned code = c == 0x7F ? 0x21u : c;
            r += static_cast<char>(0xE2);
            r += static_cast<char>(0x90);
            // A tab (0x09) becomes E2 90 89, which is U+2409.
            r += static_cast<char>(0x80 + code);
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(t[i + 1]) < 0xA0) {
            r += "\uFFFD"; // C1 controls (U+0080 … U+009F), which some terminals obey
            i += 2;
        } else {
            r.append(t.substr(i, n));
            i += n;
        }
        ++zeichen;
    }
    return r;
}

// Gives one text for all spellings of a question: "lf1 my stab 2 x=3,0" becomes "LF1 My Stab 2
// x=3". leseAntwortdatei uses it as the key for repeated answers, so whatever distinguishes two
// questions has to appear in it. The tolerance is left out.
std::string Uebungsfrage::normalform() const {
    static const char* const lagen[] = {"LF", "LK", "EL", "EK", "EK"};
    std::string t =
        lagen[static_cast<int>(lage)] + std::to_string(lageNr) + (lage == Lage::EKII ? "-II" : "");
    const std::string z = std::to_string(matZeile), sp = std::to_string(matSpalte);
    switch (groesse) {
    case Groesse::kLokal:
    case Groesse::kGlobal:
        // The stiffness entries do not depend on a load situation, so these two forms leave out
        // the prefix built above.
        return "k Stab " + std::to_string(nummer) + (groesse == Groesse::kLokal ? " lokal " : " global ") +
               z + " " + sp;
    case Groesse::Kred:
        return "Kred " + z + " " + sp;
    case Groesse::s0:
    case Groesse::sEnd:
        return t + " " + name(groesse) + " Stab " + std::to_string(nummer) + " " + z;
    case Groesse::V:
        return t + " V " + z;
    default:
        break;
    }
    t += std::string(" ") + name(groesse);
    if (objekt == Objekt::Stab) t += " Stab " + std::to_string(nummer) + " x=" + kurz(x);
    if (objekt == Objekt::Knoten) t += " Knoten " + std::to_string(nummer);
    return t;
}

// The basic unit in which values are compared; leseAntwortwert converts to it. A load factor has
// none and gives the empty text.
const char* Uebungsfrage::einheit() const {
    switch (groesse) {
    case Groesse::N:
    case Groesse::Vz:
    case Groesse::NII:
    case Groesse::VzII:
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
    case Groesse::kLokal:
    case Groesse::kGlobal:
    case Groesse::Kred: {
        // row φ: a moment; column φ: per radian (the DOF numbers of Kred are the
        // reduced system's, so its unit is that of the DOFs it stands for)
        const int zeile = groesse == Groesse::Kred ? kredZeileDof : matZeile;
        // kredZeileDof and kredSpalteDof are 0 until leseUebungsfragen has resolved them, and 0
        // does not count as a rotation. leseAntwortwert therefore treats that case separately.
        const int spalte = groesse == Groesse::Kred ? kredSpalteDof : matSpalte;
        const bool zeileDreh = zeile > 0 && zeile % 3 == 0, spalteDreh = spalte > 0 && spalte % 3 == 0;
        // Each third degree of freedom is a rotation: row 3, column 2 gives kNm/m, row 2, column 3
        // gives kN/rad.
        return zeileDreh ? (spalteDreh ? "kNm/rad" : "kNm/m") : (spalteDreh ? "kN/rad" : "kN/m");
    }
    case Groesse::s0:
    case Groesse::sEnd:
        return matZeile % 3 == 0 ? "kNm" : "kN";
    case Groesse::V:
        return matZeile % 3 == 0 ? "rad" : "m";
    }
    return "";
}

std::optional<Uebungsfrage> leseUebungsfrage(std::string_view text, std::string& fehler,
                                             bool toleranzErlaubt) {
    // "x = 3.0" and "x= 3.0" are read as "x=3.0", "toleranz = 10 %" as "toleranz=10%"
    std::string t(text);
    for (std::size_t p = t.find('='); p != std::string::npos; p = t.find('=', p + 1)) {
        // p moves back with each erased blank and so stays on the equals sign. Joining the parts
        // matters because the checks below count words.
        while (p > 0 && t[p - 1] == ' ')
            t.erase(--p, 1);
        while (p + 1 < t.size() && t[p + 1] == ' ')
            t.erase(p + 1, 1);
    }
    for (std::size_t p = t.find('%'); p != std::string::npos; p = t.find('%', p + 1))
        while (p > 0 && t[p - 1] == ' ')
            t.erase(--p, 1);
    auto w = woerter(t);
    Uebungsfrage f;
    f.text = std::string(text);
    // the tolerance, anywhere after the quantity
    for (std::size_t i = 2; i < w.size(); ++i) {
        // Starts at the third word, since the first two are the load situation and the quantity.
        if (gross(w[i]).rfind("TOLERANZ=", 0) != 0) continue;
        if (!toleranzErlaubt) {
            fehler = "Die Toleranz legt die Frage fest, nicht die Antwort (" + q(w[i]) + ").";
            return std::nullopt;
        }
        std::string wert = w[i].substr(9);
        const bool prozent = !wert.empty() && wert.back() == '%';
        if (prozent) wert.pop_back();
        // Without a percent sign the value stays empty and is refused: "toleranz=10" is not
        // guessed to mean percent.
        const auto p = prozent ? zahl(wert) : std::nullopt;
        // A tolerance already stored is greater than 0, so a second one is recognised by the
        // stored value itself.
        if (!p || !(*p > 0.0) || *p > 100.0 || f.toleranzProzent > 0.0) {
            fehler = f.toleranzProzent > 0.0
                         ? std::string("Eine Frage nennt ihre Toleranz nur einmal.")
                         : "Die Toleranz steht in Prozent des Werts, größer als 0 und höchstens 100, z. B. "
                           "„toleranz=10%“, nicht " +
                               q(w[i]) + ".";
            return std::nullopt;
        }
        f.toleranzProzent = *p;
        w.erase(w.begin() + static_cast<std::ptrdiff_t>(i));
        // The next word has moved into this place, so the index steps back to avoid skipping it.
        // The word must go because the forms below demand an exact word count.
        --i;
    }
    if (w.size() < 2) {
        fehler = "Eine Frage nennt die Lastsituation und die Größe, z. B. „LF1 My Stab 2 x=3.0“.";
        return std::nullopt;
    }
    // the intermediate values without a load situation: k and Kred
    if (const std::string w0 = gross(w[0]); w0 == "K" || w0 == "KRED") {
        // Only the small k means the bar stiffness. A capital K falls through to the Kred test
        // below and is refused there with both forms explained.
        if (w0 == "K" && w[0] == "k") {
            // The word count is tested before any word is read, here and in the lines below, so a
            // short question leads to the message and not to a read past the end.
            const auto nr = w.size() == 6 && gross(w[1]) == "STAB" ? ganz(w[2]) : std::nullopt;
            const std::string achsen = w.size() == 6 ? klein(w[3]) : "";
            const auto i = w.size() == 6 ? ganz(w[4]) : std::nullopt,
                       j = w.size() == 6 ? ganz(w[5]) : std::nullopt;
            if (!nr || (achsen != "lokal" && achsen != "global") || !i || !j) {
                fehler =
                    "Nach einem Eintrag der Stabsteifigkeit wird als „k Stab 1 lokal 2 3“ oder „k Stab 1 "
                    "global 2 3“ gefragt (Zeile und Spalte 1 … 6: uA wA φA uE wE φE).";
                return std::nullopt;
            }
            if (*i < 1 || *i > 6 || *j < 1 || *j > 6) {
                fehler = "Zeile und Spalte der Stabsteifigkeit liegen zwischen 1 und 6 (uA wA φA uE wE φE).";
                return std::nullopt;
            }
            f.groesse = achsen == "lokal" ? Uebungsfrage::Groesse::kLokal : Uebungsfrage::Groesse::kGlobal;
            f.objekt = Uebungsfrage::Objekt::Stab;
            f.nummer = *nr;
            f.matZeile = *i;
            f.matSpalte = *j;
            // Only the form has been checked. Whether the bar exists is tested by
            // leseUebungsfragen, because an answer file is read without the data set.
            return f;
        }
        const auto i = w.size() == 3 ? ganz(w[1]) : std::nullopt,
                   j = w.size() == 3 ? ganz(w[2]) : std::nullopt;
        if (w0 != "KRED" || !i || !j || *i < 1 || *j < 1) {
            fehler =
                "Nach einem Eintrag der Systemmatrix nach den Randbedingungen wird als „Kred 2 3“ gefragt "
                "(Zeile und Spalte im reduzierten System, ab 1); nach der Stabsteifigkeit als „k Stab 1 "
                "lokal "
                "2 3“.";
            return std::nullopt;
        }
        f.groesse = Uebungsfrage::Groesse::Kred;
        f.objekt = Uebungsfrage::Objekt::System;
        f.matZeile = *i;
        f.matSpalte = *j;
        return f;
    }
    // load situation
    std::string s = gross(w[0]);
    bool zweite = false;
    // The suffix is cut off before the number is read: "EK1-II" leaves "EK1" and sets zweite. "-I"
    // is accepted and means the same as no suffix.
    if (s.size() > 3 && s.substr(s.size() - 3) == "-II") {
        zweite = true;
        s.resize(s.size() - 3);
    } else if (s.size() > 2 && s.substr(s.size() - 2) == "-I") {
        s.resize(s.size() - 2);
    }
    const std::string art = s.substr(0, 2);
    const auto nr = s.size() > 2 ? ganz(s.substr(2)) : std::nullopt;
    // The second-order suffix is refused for anything but EK.
    if (!nr || *nr < 1 || (art != "LF" && art != "LK" && art != "EL" && art != "EK") ||
        (zweite && art != "EK")) {
        fehler = q(w[0]) + " ist keine Lastsituation (LF1, LK1, EL1, EK1 oder EK1-II).";
        return std::nullopt;
    }
    f.lageNr = *nr;
    f.lage = art == "LF"   ? Uebungsfrage::Lage::LF
             : art == "LK" ? Uebungsfrage::Lage::LK
             : art == "EL" ? Uebungsfrage::Lage::EL
             : zweite      ? Uebungsfrage::Lage::EKII
                           : Uebungsfrage::Lage::EK;
    // the intermediate values of a load situation: s0, s and V
    if (const std::string g = gross(w[1]); g == "S0" || g == "S" || g == "V") {
        if (f.lage != Uebungsfrage::Lage::LF && f.lage != Uebungsfrage::Lage::LK) {
            fehler =
                "Nach " + w[1] + " wird in einem Lastfall oder einer Lastkombination gefragt (LF1, LK1).";
            return std::nullopt;
        }
        if (g == "V") {
            const auto i = w.size() == 3 ? ganz(w[2]) : std::nullopt;
            if (!i || *i < 1) {
                fehler =
                    "Nach einem Eintrag des Verschiebungsvektors wird als „LF1 V 5“ gefragt (die Nummer des "
                    "Freiheitsgrads, ab 1).";
                return std::nullopt;
            }
            f.groesse = Uebungsfrage::Groesse::V;
            f.objekt = Uebungsfrage::Objekt::Knoten;
            f.matZeile = *i;
            // The node follows from the row: 5 gives (5 - 1) / 3 + 1 = 2, its w.
            f.nummer = (*i - 1) / 3 + 1;
            return f;
        }
        const auto nr = w.size() == 5 && gross(w[2]) == "STAB" ? ganz(w[3]) : std::nullopt;
        const auto i = w.size() == 5 ? ganz(w[4]) : std::nullopt;
        if (!nr || !i || *i < 1 || *i > 6) {
            fehler = "Nach einer " + std::string(g == "S0" ? "Festeinspannkraft" : "Stabendkraft") +
                     " wird als „LF1 " + w[1] + " Stab 1 2“ gefragt (Zeile 1 … 6: uA wA φA uE wE φE).";
            return std::nullopt;
        }
        f.groesse = g == "S0" ? Uebungsfrage::Groesse::s0 : Uebungsfrage::Groesse::sEnd;
        f.objekt = Uebungsfrage::Objekt::Stab;
        f.nummer = *nr;
        f.matZeile = *i;
        return f;
    }
    // quantity (the Greek letters as written: upper-casing leaves them alone)
    const std::string g = gross(w[1]);
    const auto it = std::find_if(std::begin(kGroessen), std::end(kGroessen),
                                 [&](const GroessenName& n) { return g == n.name; });
    if (it == std::end(kGroessen)) {
        fehler = q(w[1]) + " ist keine Größe (N, Vz, My, u, w, phi, Ax, Az, Mphi, lambda; N-II, Vz-II).";
        return std::nullopt;
    }
    f.groesse = it->g;
    const bool ek = f.lage == Uebungsfrage::Lage::EK || f.lage == Uebungsfrage::Lage::EKII;
    // Must come before the object is read, so that the message can name the quantity that fits the
    // load situation.
    if ((f.groesse == Uebungsfrage::Groesse::NII || f.groesse == Uebungsfrage::Groesse::VzII) && !ek) {
        fehler = std::string(name(f.groesse)) +
                 " gibt es nur bei Einwirkungskombinationen (EKn, EKn-II); bei " + w[0] +
                 " heißt die Größe " + (f.groesse == Uebungsfrage::Groesse::NII ? "N." : "Vz.");
        return std::nullopt;
    }
    if (f.groesse == Uebungsfrage::Groesse::lambda) {
        // The factor belongs to the whole system, so any further word is an error.
        if (w.size() != 2 || !ek) {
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
        fehler = "Nach der Größe folgt „Stab n x=…“ oder „Knoten n“, nicht " + q(w[2] + " " + w[3]) + ".";
        return std::nullopt;
    }
    f.nummer = *onr;
    if (o == "STAB") {
        f.objekt = Uebungsfrage::Objekt::Stab;
        if (!amStab(f.groesse)) {
            fehler = std::string("Die Größe ") + name(f.groesse) + " gibt es nur an Knoten.";
            return std::nullopt;
        }
        // The word count guards w[4]. Both "x=3.0" and "X=3,0" give 3.
        const auto x = w.size() == 5 && gross(w[4]).rfind("X=", 0) == 0 ? zahl(w[4].substr(2)) : std::nullopt;
        if (!x || w.size() != 5) {
            fehler = "Eine Frage an einem Stab nennt die Stelle, z. B. „x=3.0“ (in m vom Stabanfang).";
            return std::nullopt;
        }
        f.x = *x;
    } else {
        f.objekt = Uebungsfrage::Objekt::Knoten;
        // Two different errors share this branch: a fifth word, usually a place x, and a quantity
        // that exists on bars only.
        if (!amKnoten(f.groesse) || w.size() != 4) {
            fehler = w.size() != 4 ? "An einem Knoten gibt es keine Stelle x."
                                   : std::string("Die Größe ") + name(f.groesse) + " gibt es nur an Stäben.";
            return std::nullopt;
        }
    }
    return f;
}

// Looks at the lines before index ende. Questions are checked against the counts and records in d,
// so d must be read completely before this call.
std::vector<Uebungsfrage> leseUebungsfragen(const std::vector<std::string>& zeilen, std::size_t ende,
                                            const Datensatz& d, Meldungen& m) {
    std::vector<Uebungsfrage> fragen;
    bool ohneLoesung = false;
    const Systemdaten& sy = d.syst;
    for (std::size_t z = 0; z < ende && z < zeilen.size(); ++z) {
        std::string_view t = zeilen[z];
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
            t.remove_suffix(1);
        // the switch of a homework: "UEBUNG: ohne Lösung"
        for (const std::string_view kw : {std::string_view("UEBUNG:"), std::string_view("ÜBUNG:")}) {
            if (t.rfind(kw, 0) != 0) continue;
            std::string wert(t.substr(kw.size()));
            // If nothing but blanks follows the keyword, the position found is npos and the whole
            // text is erased.
            wert.erase(0, wert.find_first_not_of(" \t"));
            // in any case ("OHNE LÖSUNG": the bytes of Ö are left as they are by klein)
            const std::string k = klein(wert);
            // klein leaves the two bytes of Ö alone, so the form with the capital umlaut is listed
            // separately.
            if (k == "ohne lösung" || k == "ohne lÖsung" || k == "ohne loesung")
                ohneLoesung = true;
            else
                meldeEingabefehler(
                    m, mitZeile("Unbekannte Angabe zur Übung " + q(std::string(t)), z + 1),
                    "Verstanden wird „UEBUNG: ohne Lösung“ (die Lösungen werden nicht gezeigt); "
                    "die Zeile bleibt ohne Wirkung.",
                    false, z + 1);
        }
        // The keyword may be indented but has to be in capitals.
        if (t.rfind("FRAGE:", 0) != 0) continue;
        t.remove_prefix(6);
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        std::string fehler;
        auto f = leseUebungsfrage(t, fehler);
        const std::string ort = "Fehler in der Übungsfrage " + q(t);
        if (!f) meldeEingabefehler(m, mitZeile(ort, z + 1), fehler, true, z + 1);
        f->zeile = z + 1;
        // what the question names must exist
        using L = Uebungsfrage::Lage;
        // The upper limit for lageNr comes from the count of the kind of situation asked for; both
        // EK forms share one.
        const int anzahl = f->lage == L::LF   ? sy.anzLastfaelle
                           : f->lage == L::LK ? sy.anzLastkomb
                           : f->lage == L::EL ? sy.anzELinien
                                              : sy.anzEinwKomb;
        static const char* const lagen[] = {"Lastfall", "Lastkombination", "Einflusslinie",
                                            "Einwirkungskombination", "Einwirkungskombination"};
        if (f->lageNr > anzahl)
            fehler = std::string("Die ") + lagen[static_cast<int>(f->lage)] + " " +
                     std::to_string(f->lageNr) + " gibt es im Datensatz nicht (es gibt " +
                     std::to_string(anzahl) + ").";
        if (f->objekt == Uebungsfrage::Objekt::Stab) {
            // Numbers run from 1 to the count. The order matters: the length of the bar is read
            // only once its number is known to exist, and intermediate values carry no x to test.
            if (f->nummer < 1 || f->nummer > sy.anzStaebe)
                fehler = "Den Stab " + std::to_string(f->nummer) + " gibt es im Datensatz nicht (es gibt " +
                         std::to_string(sy.anzStaebe) + ").";
            else if (f->zwischenwert()) {
            } else if (const double l = d.s[static_cast<std::size_t>(f->nummer)].laenge();
                       !(f->x >= -1e-9 && f->x <= l + 1e-9))
                fehler = "Die Stelle x = " + kurz(f->x) + " m liegt nicht auf Stab " +
                         std::to_string(f->nummer) + " (Länge " + kurz(l) + " m).";
        }
        if (f->groesse == Uebungsfrage::Groesse::Kred) {
            const std::vector<int> frei = freieFreiheitsgrade(d);
            const int n = static_cast<int>(frei.size());
            // Both numbers count the free degrees of freedom only, so the limit shrinks with each
            // rigid support.
            if (f->matZeile > n || f->matSpalte > n)
                fehler = "Das reduzierte System hat " + std::to_string(n) +
                         " Zeilen und Spalten (die freien Freiheitsgrade); gezählt wird ohne die gehaltenen.";
            else {
                // frei holds rows from 0, the question stores them from 1. einheit() needs these
                // numbers to tell forces from moments.
                f->kredZeileDof = frei[static_cast<std::size_t>(f->matZeile - 1)] + 1;
                f->kredSpalteDof = frei[static_cast<std::size_t>(f->matSpalte - 1)] + 1;
            }
        }
        if (f->groesse == Uebungsfrage::Groesse::V && f->matZeile > 3 * sy.anzKnoten)
            fehler = "Den Freiheitsgrad " + std::to_string(f->matZeile) + " gibt es nicht (es gibt " +
                     std::to_string(3 * sy.anzKnoten) + ").";
        // A V question also has a node as its object, derived from its row; the row limit above
        // covers it.
        if (!f->zwischenwert() && f->objekt == Uebungsfrage::Objekt::Knoten) {
            if (f->nummer < 1 || f->nummer > sy.anzKnoten) {
                fehler = "Den Knoten " + std::to_string(f->nummer) + " gibt es im Datensatz nicht (es gibt " +
                         std::to_string(sy.anzKnoten) + ").";
            } else if (f->groesse == Uebungsfrage::Groesse::Ax || f->groesse == Uebungsfrage::Groesse::Az ||
                       f->groesse == Uebungsfrage::Groesse::Mphi) {
                // Matches the numbering of art in the support records: 1 to 3 for u, w and φ.
                const int richtung = f->groesse == Uebungsfrage::Groesse::Ax   ? 1
                                     : f->groesse == Uebungsfrage::Groesse::Az ? 2
                                                                               : 3;
                bool gelagert = false;
                // The stiffness is not looked at: a spring support has a reaction too.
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
        // The checks above share one text, so if several fail, the last one to write it is
        // reported.
        if (!fehler.empty()) meldeEingabefehler(m, mitZeile(ort, z + 1), fehler, true, z + 1);
        f->bezug = bezugDer(*f, d);
        fragen.push_back(*f);
    }
    // Applied at the end because the UEBUNG: line may stand below the questions it concerns.
    for (Uebungsfrage& f : fragen)
        f.loesungVerborgen = ohneLoesung;
    return fragen;
}

std::optional<double> leseAntwortwert(std::string_view text, const Uebungsfrage& f, std::string& fehler) {
    // This copy has to stay alive as long as r, which only views it.
    const std::string t = alsAscii(text);
    Rechnung r(t);
    const auto v = r.lies();
    // Everything the calculation did not consume: for "45 kNm" this is "kNm".
    std::string einheit(std::string_view(t).substr(r.position()));
    while (!einheit.empty() && std::isspace(static_cast<unsigned char>(einheit.back())))
        einheit.pop_back();
    // the answer as typed, for the messages
    std::string_view eingabe(text);
    while (!eingabe.empty() && std::isspace(static_cast<unsigned char>(eingabe.front())))
        eingabe.remove_prefix(1);
    while (!eingabe.empty() && std::isspace(static_cast<unsigned char>(eingabe.back())))
        eingabe.remove_suffix(1);
    if (eingabe.empty()) {
        fehler = "Nach „=“ fehlt der Wert.";
        return std::nullopt;
    }
    // the unit starts with a letter: a digit, a sign or a bracket left over is a
    // calculation that did not read to its end
    const bool rest = !einheit.empty() &&
                      std::string_view("0123456789.,+-*/()=").find(einheit[0]) != std::string_view::npos;
    // Asked first because v is empty in this case too and the general message below would hide the
    // real reason.
    if (r.zuTief()) {
        fehler = q(eingabe) + " hat zu viele Klammern oder Vorzeichen ineinander.";
        return std::nullopt;
    }
    // For "6^2" the calculation reads 6 and leaves "^2". The caret is not among the leftover signs
    // tested above, so without this step it would be reported as an unknown unit.
    if (v && einheit.find('^') != std::string::npos) {
        // a power is no unit: the calculation knows + − * / and brackets only
        fehler = q(eingabe) + " enthält eine Potenz (^): bitte als Produkt schreiben, z. B. 6*6 statt 6^2.";
        return std::nullopt;
    }
    if (!v || rest) {
        fehler = q(eingabe) +
                 " ist kein Zahlenwert (eine Zahl oder eine Rechnung mit + − * / und Klammern, z. B. "
                 "„1.35*18.125+1.5*5“).";
        return std::nullopt;
    }
    // Reached by 1/0, which reads as a complete calculation.
    if (!std::isfinite(*v)) {
        fehler = q(eingabe) + " ergibt keinen endlichen Wert (eine Division durch null?).";
        return std::nullopt;
    }
    // "kN m", "kN·m" and "kN*m" are kNm
    einheit.erase(std::remove_if(einheit.begin(), einheit.end(), [](char c) { return c == ' ' || c == '*'; }),
                  einheit.end());
    // A bare number is taken to be in the unit of the question.
    if (einheit.empty()) return v;
    struct E {
        const char* name;
        double faktor;
        const char* basis;
        bool jedeSchreibung; // the case carries no meaning (no mega, milli or nano reading)
    };
    // Each row converts to the basic unit in basis: "12 mm" for u gives 12 * 1e-3 = 0.012 m. Where
    // case is free, "KN" and "kn" pass as kN; "MN" has to be written exactly, since a small m
    // would mean milli.
    static const E einheiten[] = {
        {"m", 1.0, "m", false},          {"cm", 1e-2, "m", false},      {"mm", 1e-3, "m", false},
        {"kN", 1.0, "kN", true},         {"N", 1e-3, "kN", false},      {"MN", 1e3, "kN", false},
        {"kNm", 1.0, "kNm", true},       {"Nm", 1e-3, "kNm", false},    {"MNm", 1e3, "kNm", false},
        {"rad", 1.0, "rad", true},       {"mrad", 1e-3, "rad", false},  {"kN/m", 1.0, "kN/m", true},
        {"kN/rad", 1.0, "kN/rad", true}, {"kNm/m", 1.0, "kNm/m", true}, {"kNm/rad", 1.0, "kNm/rad", true},
    };
    // an answer file does not know which DOFs a row of Kred stands for: any unit
    // of a stiffness is taken as written
    const bool steifigkeit = f.groesse == Uebungsfrage::Groesse::Kred && f.kredZeileDof == 0;
    // A unit counts only if its basis is that of the question, so kN is refused for a moment. For
    // lambda the question's unit is empty and matches no row, so any unit is refused.
    for (const E& e : einheiten)
        if ((std::string(e.basis) == f.einheit() ||
             (steifigkeit && std::string(e.basis).find('/') != std::string::npos)) &&
            (einheit == e.name || (e.jedeSchreibung && klein(einheit) == klein(e.name))))
            return *v * e.faktor;
    fehler = "Die Einheit " + q(einheit) + " passt nicht zu " + name(f.groesse) +
             (steifigkeit    ? std::string(" (eine Steifigkeit: kN/m, kN/rad, kNm/m oder kNm/rad)")
              : *f.einheit() ? std::string(" (in ") + f.einheit() + ")"
                             : std::string(" (ohne Einheit)")) +
             ".";
    return std::nullopt;
}

// Takes an answer file line by line. A faulty line is noted in fehler and the rest is still read;
// lines without the keyword are passed over, apart from one that looks like an answer with its
// colon missing.
Antwortdatei leseAntwortdatei(const std::string& text) {
    Antwortdatei a;
    std::map<std::string, std::size_t> gegeben; // normal form → index in a.antworten
    std::size_t anfang = 0, zeile = 0;
    while (anfang <= text.size()) {
        // The last line may lack its line end; ende is then the text size, which also ends the
        // loop below. Empty text counts as one empty line.
        const std::size_t ende = std::min(text.find('\n', anfang), text.size());
        std::string_view t(text.data() + anfang, ende - anfang);
        ++zeile;
        anfang = ende + 1;
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        if (!t.empty() && t.back() == '\r') t.remove_suffix(1);
        const auto melde = [&](const std::string& grund) {
            a.fehler.push_back("Zeile " + std::to_string(zeile) + ": " + grund);
        };
        // Upper-casing accepts "Antwort:" as well; the keyword is plain ASCII, so eight bytes are
        // eight characters.
        const std::string kopf = gross(std::string(t.substr(0, 8)));
        if (kopf != "ANTWORT:") {
            // "ANTWORT LF1 …", "ANTWORT=…": an answer whose colon slipped; a free
            // text such as "Antworten von Erika" is left alone
            if (t.rfind("ANTWORT", 0) == 0 &&
                !(t.size() > 7 && std::isalpha(static_cast<unsigned char>(t[7]))))
                melde("„ANTWORT“ ohne Doppelpunkt – eine Antwort beginnt mit „ANTWORT:“ (" + q(t) +
                      " wird nicht gewertet).");
            if (ende == text.size()) break;
            continue;
        }
        t.remove_prefix(8);
        // The question itself may hold an equals sign: in "LF1 My Stab 2 x=3.0 = 45 kNm" the last
        // one separates the value. If the last one directly follows an x, the value is missing.
        const std::size_t gleich = t.rfind('=');
        std::string fehler;
        std::optional<Uebungsfrage> f;
        if (t.find("==") != std::string_view::npos) {
            fehler = "„==“ – zwischen Frage und Wert steht ein einfaches „=“, z. B. "
                     "„ANTWORT: LF1 My Stab 2 x=3.0 = 45 kNm“.";
        } else if (gleich != std::string_view::npos &&
                   !(gleich > 0 && (t[gleich - 1] == 'x' || t[gleich - 1] == 'X'))) {
            // the answer's "=" is the last one, and it is not that of "x=…"
            f = leseUebungsfrage(t.substr(0, gleich), fehler, false);
        } else {
            fehler = "Eine Antwort hat die Form „ANTWORT: LF1 My Stab 2 x=3.0 = 45 kNm“.";
        }
        std::optional<double> w;
        // Runs only if the question was read, because the unit allowed depends on its quantity.
        if (f) w = leseAntwortwert(t.substr(gleich + 1), *f, fehler);
        if (f && w) {
            Uebungsantwort an;
            an.frage = *f;
            an.frage.zeile = zeile;
            an.wert = *w;
            std::string_view e = t.substr(gleich + 1);
            while (!e.empty() && e.front() == ' ')
                e.remove_prefix(1);
            // Kept as typed, without the blanks in front, so that messages can quote it.
            an.eingabe = std::string(e);
            const std::string nf = an.frage.normalform();
            if (const auto it = gegeben.find(nf); it != gegeben.end()) {
                Uebungsantwort& alt = a.antworten[it->second];
                // The message has to be built before alt is overwritten, since it quotes the older
                // answer and its line.
                a.doppelt.push_back("Zeile " + std::to_string(alt.frage.zeile) + ": " +
                                    q(nf + " = " + alt.eingabe) + " – in Zeile " + std::to_string(zeile) +
                                    " steht noch eine Antwort auf diese Frage; es zählt die letzte (Zeile " +
                                    std::to_string(zeile) + ").");
                // The newer answer takes the older one's place, so a.antworten keeps its order and
                // the indices in the map stay valid.
                alt = std::move(an);
            } else {
                // The size before push_back is the index the answer will get. Indices are stored
                // because references would not survive the vector's growth.
                gegeben.emplace(nf, a.antworten.size());
                a.antworten.push_back(std::move(an));
            }
        } else {
            melde(fehler);
        }
        if (ende == text.size()) break;
    }
    return a;
}

} // namespace fravo
