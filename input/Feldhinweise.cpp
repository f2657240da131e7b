// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Feldhinweise.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "base/Zahlformat.h"
#include "input/Eingabesaetze.h"
#include "input/Querschnitte.h"

namespace fravo {

namespace {

// ---- lines and fields ----

std::vector<std::string_view> zeilenDes(const std::string& text) {
    // The views point into text, so the caller must keep the string alive while it uses the lines.
    // A line break at the end still yields a last empty line: "a\n" gives "a" and "", and an empty
    // text gives one empty line, so a cursor on the last line always has an entry.
    std::vector<std::string_view> z;
    std::size_t a = 0;
    while (a <= text.size()) {
        std::size_t e = text.find('\n', a);
        if (e == std::string::npos) e = text.size();
        std::string_view zeile(text.data() + a, e - a);
        // Texts with CRLF line ends then give the same lines as texts with plain LF.
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        z.push_back(zeile);
        if (e == text.size()) break;
        a = e + 1;
    }
    return z;
}

// One field together with its place in the line. The text is a copy of its own, so it outlasts the
// line; the offsets count bytes, not characters, and the cursor column compared with them must do
// the same.
struct Feldstelle {
    std::string text;
    std::size_t anfang, ende; // bytes, [anfang, ende)
};

std::vector<Feldstelle> felderMitStelle(std::string_view zeile) {
    std::vector<Feldstelle> f;
    constexpr std::string_view ws = " \t\r\n\f\v";
    std::size_t i = 0;
    while ((i = zeile.find_first_not_of(ws, i)) != std::string_view::npos) {
        // For the last field no blank follows and find_first_of returns npos, the largest value;
        // the minimum turns that into the end of the line.
        std::size_t j = std::min(zeile.find_first_of(ws, i), zeile.size());
        f.push_back({std::string(zeile.substr(i, j - i)), i, j});
        i = j;
    }
    return f;
}

// The same split without the places, so field i here is field i of felderMitStelle and an index
// found by one can be used with the other.
std::vector<std::string> felderDer(std::string_view zeile) {
    std::vector<std::string> f;
    for (auto& s : felderMitStelle(zeile))
        f.push_back(std::move(s.text));
    return f;
}

// ---- numbers, as the reader takes them ----

std::string_view ohnePlus(std::string_view t) {
    // std::from_chars does not accept a leading plus sign, so it is dropped here. This happens
    // only before a digit or a point: "+5" becomes "5", while "+-5" and a lone "+" stay as they
    // are and fail to parse.
    if (t.size() > 1 && t[0] == '+' && (std::isdigit(static_cast<unsigned char>(t[1])) || t[1] == '.'))
        t.remove_prefix(1);
    return t;
}

// The whole field must be a number: "12a" and "3.0" give nullopt. Reading into long long and
// limiting the value to ±1000000000 keeps the final cast to int in range.
std::optional<int> ganzzahl(std::string_view t) {
    t = ohnePlus(t);
    long long v = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size() || v < -1000000000LL || v > 1000000000LL)
        return std::nullopt;
    return static_cast<int>(v);
}

// ---- the records ----

struct Satzart {
    // One block of the data set: its keyword, the name of its count and the labels of its record
    // fields in input order. The position of a label is the position of the field in the line.
    const char* kw;
    const char* anzahlName; // the count in SYST:
    std::vector<const char*> felder;
    bool kombination = false; // a number and one factor per load case
};

// The 13 blocks in the order of the counts of the SYST: line.
const std::vector<Satzart>& satzarten() {
    // The order carries meaning: entry i belongs to count i of the SYST: line, and feldhinweis
    // takes count 4 (LAFA:) as the number of load cases. felderDerZeile also changes labels by
    // fixed index, so inserting a block or a field means adapting those places too.
    static const std::vector<Satzart> arten = {
        {"KNOT:", "Knoten", {"Nummer", "x [m]", "z [m]", "Neigung [Grad]"}, false},
        {"MATE:",
         "Werkstoffe",
         {"Nummer", "Art (LINELA, LINPLA, BETONE, STAHL1, XXXXXX)", "E [kN/cm²]", "fy [kN/cm²]", "αT [1/°C]",
          "γ [kN/m³]"},
         false},
        {"QUER:", "Querschnitte", {"Nummer", "Werkstoff", "A [cm²]", "Iy [cm⁴]", "h [cm]", "hu [cm]"}, false},
        {"STAB:",
         "Stäbe",
         {"Nummer", "Anfangsknoten", "Endknoten", "Querschnitt", "Gelenke (6 Ziffern 0/1)",
          "Bettung x [kN/m²]", "Bettung z [kN/m²]", "Bettung φ [kN/rad]"},
         false},
        {"LAFA:", "Lastfälle", {"Nummer", "Name", "Faktor"}, false},
        {"SLAS:",
         "Stablasten",
         {"Nummer", "Stab", "Lastart (n q m x X z Z T t, Einzellast P N M)", "Lastfall", "Wert Anfang",
          "Wert Ende"},
         false},
        {"KLAS:",
         "Knotenlasten",
         {"Nummer", "Knoten", "Art (1 Fx, 2 Fz, 3 My)", "Lastfall", "Wert [kN bzw. kNm]"},
         false},
        {"IMPF:",
         "Imperfektionen",
         {"Nummer", "Stab", "Lastfall", "Schiefstellung l/…", "Vorkrümmung l/…", "Ausmitte wa [m]",
          "N-Schätzwert [kN]"},
         false},
        {"RBED:",
         "Randbedingungen",
         {"Nummer", "Knoten", "Richtung (1 u, 2 w, 3 φ)", "Feder [kN/m bzw. kNm/rad, -1 starr]"},
         false},
        {"VBED:",
         "Verformungsbedingungen",
         {"Nummer", "Knoten", "Richtung (1 u, 2 w, 3 φ)", "Lastfall", "Wert [m bzw. rad]"},
         false},
        {"LAKO:", "Lastkombinationen", {"Nummer"}, true},
        {"EFLI:", "Einflusslinien", {"Nummer", "Stab", "Kennung (6 Ziffern 0/1)"}, false},
        {"EWKO:", "Einwirkungskombinationen", {"Nummer"}, true},
    };
    return arten;
}

// The pointer refers to the static table and stays valid. SYST: and ENDE: are not in that table
// and give nullptr.
const Satzart* satzart(std::string_view kw) {
    for (const Satzart& s : satzarten())
        if (kw == s.kw) return &s;
    return nullptr;
}

bool istKombination(const Satzart& s) {
    return s.kombination;
}

// The keyword a line starts with (from the first column), or an empty view.
std::string_view schluesselwort(std::string_view zeile) {
    // The returned views refer to string constants, not to the line. Text after the keyword is
    // allowed, but a blank before it means the line is not taken as a keyword line.
    if (zeile.starts_with("SYST:")) return "SYST:";
    if (zeile.starts_with("ENDE:")) return "ENDE:";
    for (const Satzart& s : satzarten())
        if (zeile.starts_with(s.kw)) return s.kw;
    return {};
}

// A line that stands as a record line of a block: its first field is a whole
// number. A record with a slip in a later field still counts (the check names
// the slip), as does the line a student is typing; free text does not.
bool istSatzzeile(std::string_view zeile) {
    // An empty line has no first field and so does not count, which lets it end a block in
    // satzzeilenUnter.
    const auto f = felderDer(zeile);
    return !f.empty() && ganzzahl(f[0]).has_value();
}

// ---- fields of one line ----

std::vector<Hinweisfeld> namen(std::initializer_list<const char*> l) {
    std::vector<Hinweisfeld> v;
    for (const char* n : l)
        v.push_back({n, Hinweisfeld::Anzahl::KeineAngabe, {}});
    return v;
}

// The unit of a member-load value by its kind.
std::string einheitDerStablast(const std::string& art) {
    if (art == "n" || art == "q" || art == "x" || art == "X" || art == "z" || art == "Z") return " [kN/m]";
    if (art == "m") return " [kNm/m]";
    if (art == "T" || art == "t") return " [°C]";
    return "";
}

// Like ganzzahl, this takes the field only as a whole, so "1,5" gives nullopt. The isfinite test
// is needed because std::from_chars also reads "inf" and "nan".
std::optional<double> zahl(std::string_view t) {
    t = ohnePlus(t);
    double v = 0.0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A value with six digits, written plainly.
std::string sechsStellen(double v) {
    // The value is rounded by writing it with six significant digits and reading that text back:
    // 1234567 becomes "1.23457e+06" and then 1234570. klartext formats the rounded number, so the
    // exponent form of the buffer is not passed on.
    char puffer[32];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::general, 6).ptr;
    double gerundet = v;
    std::from_chars(puffer, ende, gerundet);
    return klartext(gerundet);
}

// What a section by name or shape gives, once its line is complete: its
// values, or why there are none yet; empty while the line is not complete.
std::string werteDerForm(const std::vector<std::string>& f) {
    // Called only for the rolled profile and the three shapes. Each of these sets w or returns
    // before the values are read at the end, so a new form needs its own branch here.
    const Querschnittsart art = querschnittsart(f);
    const std::size_t n = felderDerForm(art, f);
    if (n == 0 || f.size() != n) return "";
    std::optional<Querschnittswerte> w;
    if (art == Querschnittsart::Walzprofil) {
        const std::string name = profilname(f);
        w = profilwerte(name);
        // the series alone is a name still being typed: its size is what is missing
        if (!w && name.find_first_of("0123456789") == std::string::npos)
            return "die Größe fehlt, z. B. " + name + "300";
        if (!w) return name + " steht nicht in der Profiltabelle";
    } else {
        std::vector<double> mass;
        // The measures begin at index 3, after number, material and the word for the shape. One
        // that is unreadable or not above zero leaves the note empty, since it may still be half
        // typed.
        for (std::size_t i = 3; i < n; ++i) {
            const auto v = zahl(f[i]);
            if (!v || !(*v > 0.0)) return "";
            mass.push_back(*v);
        }
        if (art == Querschnittsart::Rechteck) w = rechteckwerte(mass[0], mass[1]);
        if (art == Querschnittsart::Kreis) w = kreiswerte(mass[0]);
        if (art == Querschnittsart::Kreisring) {
            // Tested before the values are computed. With d = 10 a wall of t = 5 is still
            // accepted, while t = 6 is greater than 5 and gives the note.
            if (mass[1] > mass[0] / 2.0) return "die Wanddicke t ist größer als d/2";
            w = kreisringwerte(mass[0], mass[1]);
        }
    }
    return "A = " + sechsStellen(w->flaeche) + " cm², Iy = " + sechsStellen(w->traegheitsmoment) +
           " cm⁴, h = " + sechsStellen(w->hoehe) + " cm, hu = h/2";
}

// The fields a line of the block has, with what its fields so far say about
// the rest (a cross-section by name, the unit of a load), and a note.
std::vector<Hinweisfeld> felderDerZeile(const Satzart& s, const std::vector<std::string>& f, int nLF,
                                        std::string& bemerkung) {
    // The labels returned must stand in the order of the fields in the line, because the caller
    // marks the current one by its index. The conditions on f.size() let the function work on an
    // unfinished line, even an empty one; the labels then stay general.
    const std::string_view kw = s.kw;
    if (kw == "QUER:") {
        switch (querschnittsart(f)) {
        case Querschnittsart::Walzprofil:
            bemerkung = werteDerForm(f);
            // Four fields mean that series and size stand apart, such as "HEA 300", so the size
            // gets a label of its own. Otherwise both are one field.
            if (felderDerForm(Querschnittsart::Walzprofil, f) == 4)
                return namen({"Nummer", "Werkstoff", "Profilreihe", "Größe"});
            if (bemerkung.empty()) bemerkung = "A, Iy und h aus der Profiltabelle, hu = h/2";
            return namen({"Nummer", "Werkstoff", "Profil (IPE, HEA, HEB, HEM)"});
        case Querschnittsart::Rechteck:
            bemerkung = werteDerForm(f);
            return namen({"Nummer", "Werkstoff", "RECHTECK", "b [cm]", "h [cm]"});
        case Querschnittsart::Kreis:
            bemerkung = werteDerForm(f);
            return namen({"Nummer", "Werkstoff", "KREIS", "d [cm]"});
        case Querschnittsart::Kreisring:
            bemerkung = werteDerForm(f);
            return namen({"Nummer", "Werkstoff", "KREISRING", "d [cm]", "t [cm]"});
        // An unknown word gets a note and then falls through to the general labels of the table,
        // as plain numbers do.
        case Querschnittsart::Unbekannt:
            bemerkung = "Feld 3 ist weder eine Zahl noch ein bekannter Querschnitt";
            break;
        case Querschnittsart::Zahlen:
            // The other ways to describe a section are offered only until a fourth field exists;
            // after that the form has been chosen.
            if (f.size() <= 3)
                bemerkung = "statt A I h auch ein Profil (IPE300) oder RECHTECK b h, KREIS d, KREISRING d t";
            break;
        }
    }
    // The labels are copied, so the units added below change this hint only and not the static
    // table.
    std::vector<Hinweisfeld> v;
    for (const char* name : s.felder)
        v.push_back({name, Hinweisfeld::Anzahl::KeineAngabe, {}});
    if (kw == "SLAS:" && f.size() > 2) {
        if (Stablasten::istEinzellastart(f[2])) {
            // a point force or moment inside the bar: its value and its place
            v[4].name = f[2] == "M" ? "Wert [kNm]" : "Wert [kN]";
            v[5].name = "a [m] vom Stabanfang";
        } else {
            // The unit follows from the kind of load: with "q" the labels become "Wert Anfang
            // [kN/m]" and "Wert Ende [kN/m]". An unknown kind adds nothing. For T and t the second
            // label is then replaced, as that value is not used.
            const std::string e = einheitDerStablast(f[2]);
            v[4].name += e;
            v[5].name += e;
            if (f[2] == "T" || f[2] == "t") v[5].name = "(nicht verwendet)";
        }
    }
    if (kw == "KLAS:" && f.size() > 2) {
        if (f[2] == "1" || f[2] == "2") v[4].name = "Wert [kN]";
        if (f[2] == "3") v[4].name = "Wert [kNm]";
    }
    if ((kw == "RBED:" || kw == "VBED:") && f.size() > 2 && (f[2] == "1" || f[2] == "2" || f[2] == "3")) {
        // Direction 3 is the rotation, so its spring and its prescribed value have other units
        // than the two displacements. With any other entry this block is skipped and the general
        // label naming both units remains.
        const bool dreh = f[2] == "3";
        if (kw == "RBED:") v[3].name = dreh ? "Feder [kNm/rad, -1 starr]" : "Feder [kN/m, -1 starr]";
        if (kw == "VBED:") v[4].name = dreh ? "Wert [rad]" : "Wert [m]";
    }
    if (istKombination(s)) {
        // A negative nLF means the count of load cases could not be read, and one general label
        // stands for all factors. With nLF = 2 the labels are Nummer, Faktor LF 1 and Faktor LF 2.
        if (nLF >= 0)
            for (int i = 1; i <= nLF; ++i)
                v.push_back({"Faktor LF " + std::to_string(i), Hinweisfeld::Anzahl::KeineAngabe, {}});
        else
            v.push_back({"je Lastfall ein Faktor", Hinweisfeld::Anzahl::KeineAngabe, {}});
    }
    return v;
}

// The field index of the cursor: the field it stands in or at the end of,
// else the one it stands before.
int feldAmCursor(const std::vector<Feldstelle>& f, std::size_t spalte) {
    // With fields at [0, 2) and [4, 7), column 2 still belongs to field 0, column 3 to field 1 and
    // column 8 gives 2. The result can thus equal the number of fields, which means the next field
    // to be typed.
    int i = 0;
    for (const Feldstelle& s : f) {
        if (spalte <= s.ende) return i;
        ++i;
    }
    return i;
}

std::string zeilenText(int n) {
    return std::to_string(n) + (n == 1 ? " Zeile" : " Zeilen");
}

// The counts of the SYST: line, read as the reader does: a name and 13 whole
// numbers of at least 0.
struct Systangaben {
    // Stays 0 when there is no line below SYST:, so it may be used only once such a line is known
    // to exist, for instance when vollstaendig is set.
    std::size_t zeile = 0;                  // 0-based line of the counts
    std::optional<std::size_t> kw;          // 0-based line of "SYST:"
    std::vector<std::optional<int>> anzahl; // 13, nullopt: not readable
    bool vollstaendig = false;              // 14 fields, every count readable
};

// Works on a half-typed line as well: each count is judged alone and keeps its position, so one
// unreadable field does not hide the others. Only vollstaendig says that the line as a whole can
// be relied on.
Systangaben leseSyst(const std::vector<std::string_view>& zeilen) {
    Systangaben s;
    s.anzahl.assign(13, std::nullopt);
    for (std::size_t z = 0; z < zeilen.size(); ++z)
        if (zeilen[z].starts_with("SYST:")) {
            s.kw = z;
            break;
        }
    // When SYST: is missing or is the last line, all counts stay nullopt; kw still tells these two
    // cases apart.
    if (!s.kw || *s.kw + 1 >= zeilen.size()) return s;
    s.zeile = *s.kw + 1;
    const auto f = felderDer(zeilen[s.zeile]);
    // The name must be one field. A blank in it shifts the counts by one place and makes 15
    // fields, so the line is not complete.
    bool alle = f.size() == 14;
    for (std::size_t i = 0; i < 13; ++i) {
        // Field 0 is the name, so count i stands in field i + 1. Negative numbers stay nullopt
        // like unreadable ones.
        if (i + 1 < f.size())
            if (const auto n = ganzzahl(f[i + 1]); n && *n >= 0) s.anzahl[i] = n;
        alle = alle && s.anzahl[i].has_value();
    }
    s.vollstaendig = alle;
    return s;
}

// The search starts at the top of the text and the first hit counts; feldhinweis relies on this to
// tell a repeated block from the one that is read.
std::optional<std::size_t> ersteZeileMit(const std::vector<std::string_view>& zeilen, std::string_view kw) {
    for (std::size_t z = 0; z < zeilen.size(); ++z)
        if (zeilen[z].starts_with(kw)) return z;
    return std::nullopt;
}

// Record lines right below line kw.
int satzzeilenUnter(const std::vector<std::string_view>& zeilen, std::size_t kw) {
    // Counting stops at the first line that does not begin with a whole number. Three records, an
    // empty line and one more record count as 3.
    int n = 0;
    for (std::size_t z = kw + 1; z < zeilen.size() && istSatzzeile(zeilen[z]); ++z)
        ++n;
    return n;
}

Anzahlvergleich vergleiche(const std::vector<std::string_view>& zeilen, const Satzart& s, int position,
                           int angegeben) {
    // kwZeile is 1-based, as shown to the user, and is set only when the keyword is found;
    // abweichung takes 0 as a missing block.
    Anzahlvergleich v;
    v.position = position;
    v.block = s.kw;
    v.name = s.anzahlName;
    v.angegeben = angegeben;
    if (const auto kw = ersteZeileMit(zeilen, s.kw)) {
        v.kwZeile = *kw + 1;
        v.vorhanden = satzzeilenUnter(zeilen, *kw);
    }
    return v;
}

// What a count that does not match means, in words.
std::string abweichung(const Anzahlvergleich& v) {
    // Expects a comparison that does not match. The order of the cases matters: a missing block
    // has no line to name and comes first, count 0 has its own wording, and after the test for too
    // few lines only too many can remain.
    if (v.kwZeile == 0)
        return "Der Block " + v.block + " fehlt; unter SYST: ist für ihn die Anzahl " +
               std::to_string(v.angegeben) + " angegeben.";
    const std::string block = v.block + " (Zeile " + std::to_string(v.kwZeile) + ")";
    if (v.angegeben == 0)
        return "Unter SYST: ist für " + v.block + " die Anzahl 0 angegeben, unter " + block +
               " stehen aber " + zeilenText(v.vorhanden) + "; sie werden nicht gelesen.";
    if (v.vorhanden < v.angegeben)
        return "Unter SYST: sind für " + v.block + " " + zeilenText(v.angegeben) + " angegeben, unter " +
               block + " stehen aber " +
               (v.vorhanden == 0 ? std::string("keine") : "nur " + std::to_string(v.vorhanden)) + ".";
    return "Unter SYST: sind für " + v.block + " " + zeilenText(v.angegeben) + " angegeben, unter " + block +
           " stehen " + std::to_string(v.vorhanden) + "; die weiteren werden nicht gelesen.";
}

// Builds the hint for the line of counts: the name and one label per block, each compared with the
// lines really present. The caller sets the current field afterwards.
Feldhinweis systhinweis(const std::vector<std::string_view>& zeilen, const Systangaben& sy) {
    Feldhinweis h;
    h.satz = "SYST:";
    h.felder.push_back({"Name", Hinweisfeld::Anzahl::KeineAngabe, {}});
    const Anzahlvergleich* erste = nullptr;
    std::vector<Anzahlvergleich> vergleiche_;
    for (std::size_t i = 0; i < 13; ++i) {
        const Satzart& s = satzarten()[i];
        Hinweisfeld f{s.anzahlName, Hinweisfeld::Anzahl::KeineAngabe, s.kw};
        // A count that cannot be read keeps its plain label with the keyword, so the list has 14
        // entries in any case and the cursor index still fits.
        if (sy.anzahl[i]) {
            vergleiche_.push_back(vergleiche(zeilen, s, static_cast<int>(i + 1), *sy.anzahl[i]));
            const Anzahlvergleich& v = vergleiche_.back();
            if (v.passt()) {
                f.anzahl = Hinweisfeld::Anzahl::Passt;
                f.zusatz = std::string(s.kw) + " " + std::to_string(v.vorhanden);
            } else {
                f.anzahl = Hinweisfeld::Anzahl::PasstNicht;
                f.zusatz = v.kwZeile == 0 ? std::string(s.kw) + " fehlt"
                                          : std::string(s.kw) + " " + zeilenText(v.vorhanden) + " statt " +
                                                std::to_string(v.angegeben);
            }
        }
        h.felder.push_back(std::move(f));
    }
    // The pointer is taken only now that the vector no longer grows, since a push_back could move
    // the elements. The first mismatch in SYST: order supplies the note.
    for (const Anzahlvergleich& v : vergleiche_)
        if (!v.passt()) {
            erste = &v;
            break;
        }
    // That all counts match is said only for a complete line; while counts are still missing the
    // note stays empty.
    if (erste)
        h.bemerkung = abweichung(*erste);
    else if (sy.vollstaendig)
        h.bemerkung = "alle Anzahlen passen zu den Zeilen der Blöcke";
    return h;
}

} // namespace

// The current field is set in bold, giving for example "KREIS: A · **B**" for satz "KREIS:" with
// fields A and B and aktuell 1. An index that meets no field marks none of them; the surplus field
// is then named by its 1-based number.
std::string Feldhinweis::text() const {
    std::string t = satz;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        std::string f = felder[i].name;
        if (!felder[i].zusatz.empty()) f += " (" + felder[i].zusatz + ")";
        t += (i == 0 ? " " : " · ") + (static_cast<int>(i) == aktuell ? "**" + f + "**" : f);
    }
    if (ueberzaehligesFeld()) t += " · **Feld " + std::to_string(aktuell + 1) + " zu viel**";
    if (!bemerkung.empty()) t += " – " + bemerkung;
    return t;
}

// zeile counts from 1, spalte is a byte offset from 0. The result is nullopt wherever no record is
// expected: outside the text, before SYST:, from ENDE: on and on free text below a block.
std::optional<Feldhinweis> feldhinweis(const std::string& text, std::size_t zeile, std::size_t spalte) {
    const auto zeilen = zeilenDes(text);
    if (zeile < 1 || zeile > zeilen.size()) return std::nullopt;
    const std::size_t z = zeile - 1;
    const Systangaben sy = leseSyst(zeilen);
    // This test also guarantees that a keyword line exists at or above z, without which the upward
    // search below would run past the first line.
    if (!sy.kw || z < *sy.kw) return std::nullopt; // the free text before SYST:
    const int nLF = sy.anzahl[4].value_or(-1);

    // the keyword line above (or at) the cursor
    std::size_t kw = z;
    while (schluesselwort(zeilen[kw]).empty())
        --kw; // ends at SYST: at the latest
    const std::string_view wort = schluesselwort(zeilen[kw]);
    if (wort == "ENDE:") return std::nullopt;
    const auto stellen = felderMitStelle(zeilen[z]);
    const auto f = felderDer(zeilen[z]);

    if (wort == "SYST:") {
        if (z == kw) {
            Feldhinweis h;
            h.satz = "SYST:";
            h.bemerkung = "darunter eine Zeile: Name des Systems und 13 Anzahlen";
            return h;
        }
        // Only the line directly below the first SYST: holds the counts; lines further down or
        // below a repeated SYST: get no hint.
        if (z != kw + 1 || kw != *sy.kw) return std::nullopt;
        Feldhinweis h = systhinweis(zeilen, sy);
        h.aktuell = feldAmCursor(stellen, spalte);
        return h;
    }

    // Both dereferences hold because wort is a block keyword here: the empty, SYST: and ENDE:
    // cases are settled, and the line kw itself is a hit for the search.
    const Satzart& s = *satzart(wort);
    const std::size_t erste = *ersteZeileMit(zeilen, wort);
    // The index of the block comes from its distance to the start of the table, which works only
    // because satzart returns a pointer into that same vector.
    const std::optional<int> anzahl = sy.anzahl[static_cast<std::size_t>(&s - satzarten().data())];
    Feldhinweis h;
    h.satz = s.kw;
    if (z == kw) {
        // On the keyword line there are no fields yet. The note felderDerZeile may have left
        // concerns a record and is cleared, making room for one about the block.
        h.felder = felderDerZeile(s, {}, nLF, h.bemerkung);
        h.bemerkung.clear();
        if (kw != erste)
            h.bemerkung = "dieser Block wird nicht gelesen: es gilt " + std::string(s.kw) + " in Zeile " +
                          std::to_string(erste + 1);
        else if (anzahl) {
            const Anzahlvergleich v = vergleiche(zeilen, s, 0, *anzahl);
            h.bemerkung = v.passt() ? "darunter " + zeilenText(v.vorhanden) + " wie unter SYST: angegeben"
                                    : abweichung(v);
        }
        return h;
    }
    const int i = static_cast<int>(z - kw); // the record line i of the block
    // Without a readable count every line of the first block passes as read. With a count of 3, a
    // fourth line "4 1.0 2.0" still gets a hint with a warning note, while a line of plain words
    // gets none.
    const bool gelesen = kw == erste && (!anzahl || i <= *anzahl);
    // below the counted lines only what looks like a record (free text gets no hint)
    if (!gelesen && !(f.empty() && !anzahl) && !(!f.empty() && ganzzahl(f[0]))) return std::nullopt;
    h.felder = felderDerZeile(s, f, nLF, h.bemerkung);
    h.aktuell = feldAmCursor(stellen, spalte);
    // A repeated block outweighs a surplus line, and that outweighs an empty one. The result goes
    // before the note on the fields, because whether the line is read at all matters first.
    std::string lage;
    if (kw != erste)
        lage = "wird nicht gelesen: es gilt der Block " + std::string(s.kw) + " in Zeile " +
               std::to_string(erste + 1);
    else if (anzahl && i > *anzahl)
        lage = "Zeile " + std::to_string(i) + " unter " + s.kw + ", unter SYST: sind nur " +
               zeilenText(*anzahl) + " angegeben: sie wird nicht gelesen";
    else if (f.empty())
        lage = "Datensatz " + std::to_string(i) + ": die Zeile ist noch leer";
    if (!lage.empty()) h.bemerkung = h.bemerkung.empty() ? lage : lage + "; " + h.bemerkung;
    return h;
}

// Compares only when the line of counts is complete; that is also what makes reading each optional
// count in the loop valid.
std::optional<Anzahlpruefung> pruefeAnzahlen(const std::string& text) {
    const auto zeilen = zeilenDes(text);
    const Systangaben sy = leseSyst(zeilen);
    if (!sy.vollstaendig) return std::nullopt;
    Anzahlpruefung p;
    p.systZeile = sy.zeile + 1;
    for (std::size_t i = 0; i < 13; ++i)
        p.anzahlen.push_back(vergleiche(zeilen, satzarten()[i], static_cast<int>(i + 1), *sy.anzahl[i]));
    return p;
}

// Reports at most one message, for the first mismatch in SYST: order and not for the gravest. The
// kind follows from the numbers: 0 given and 2 present is a note, 5 given and 3 present an error,
// 3 given and 5 present a warning.
std::optional<Meldung> anzahlfehler(const std::string& text) {
    const auto p = pruefeAnzahlen(text);
    if (!p) return std::nullopt;
    for (const Anzahlvergleich& v : p->anzahlen) {
        if (v.passt()) continue;
        const std::string tx1 =
            mitZeile("Die Anzahl für " + v.block + " unter SYST: passt nicht zu den Zeilen.", p->systZeile);
        const std::string tx2 = abweichung(v);
        if (v.angegeben == 0) return Meldung::hinweis(tx1, tx2, p->systZeile);
        if (v.vorhanden < v.angegeben) return Meldung::fehler(tx1, tx2, p->systZeile);
        return Meldung::warnung(tx1, tx2, p->systZeile);
    }
    return std::nullopt;
}

} // namespace fravo
