// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Einlesen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "base/Temporaerdatei.h"
#include "base/Zahlformat.h"
#include "input/Meldungen.h"
#include "input/Querschnitte.h"

namespace fravo {

// A line whose first field is one of these ends the block above it. SYST: is not in the list,
// because it is searched for on its own before the blocks.
const std::vector<std::string> kSchluesselwoerter = {
    "KNOT:", "MATE:", "QUER:", "STAB:", "LAFA:", "SLAS:", "KLAS:",
    "IMPF:", "RBED:", "VBED:", "LAKO:", "EFLI:", "EWKO:", "ENDE:"};

namespace {

// Shared by pruefeString and Leser::kurzerBlock, so that a short block reads the same wherever it
// is noticed.
const std::string kKurzerBlockInfo =
    "Die Anzahl der Nachfolgezeilen entspricht nicht der vorgegebenen Anzahl unter SYST: !";

std::string kurzerBlockText(const std::string& block) {
    return "Die Eingabe bei " + block + " ist fehlerhaft.\n";
}

// Compares the whole field: "KNOT:" is a keyword, "KNOT:5" or "knot:" is not.
bool istSchluesselwort(const std::string& tx) {
    return std::find(kSchluesselwoerter.begin(), kSchluesselwoerter.end(), tx) != kSchluesselwoerter.end();
}

} // namespace

// Returns the 0-based index of the first line that starts with suchwort, or nullopt. The match is
// at column 0, so an indented keyword is not found, and a second line with the same keyword is
// ignored. Text after the keyword on its line does not matter.
std::optional<std::size_t> sucheZeileAusEingabedaten(const std::vector<std::string>& data,
                                                     std::string_view suchwort) {
    for (std::size_t i = 0; i < data.size(); ++i)
        if (std::string_view(data[i]).starts_with(suchwort)) return i;
    return std::nullopt;
}

// A keyword where a field of a record was expected means that the block ended too early; this is
// reported as fatal. Other text passes without a message.
void pruefeString(const std::string& tx, const std::string& block, Meldungen& m) {
    if (istSchluesselwort(tx)) meldeEingabefehler(m, kurzerBlockText(block), kKurzerBlockInfo, true);
}

namespace {

namespace fs = std::filesystem;

// Splits a line at runs of white space. A blank line gives an empty vector, which callers must
// test before they use felder[0].
std::vector<std::string> zerlege(const std::string& zeile) {
    std::vector<std::string> felder;
    std::size_t i = 0;
    // The carriage return counts as white space, so lines with Windows line ends split into the
    // same fields as others.
    const char* ws = " \t\r\n\f\v";
    while (true) {
        i = zeile.find_first_not_of(ws, i);
        if (i == std::string::npos) break;
        std::size_t j = zeile.find_first_of(ws, i);
        // Without a further blank the field reaches to the end of the line, and the loop stops
        // below because there is nothing left to search from.
        felder.push_back(zeile.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j;
    }
    return felder;
}

// ---- numbers ----
// Fields are read with from_chars: no locale (a German locale would otherwise take
// the decimal point for the end of the number), and time and stack linear in the
// length of the field, however long it is.

bool istZiffer(char c) {
    // isdigit is undefined for negative values, and the bytes of an umlaut are negative where char
    // is signed; hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A leading '+' is allowed in front of digits or a point; from_chars reads only '-'.
std::string_view ohnePlus(std::string_view t) {
    // "+5" becomes "5" and "+.5" becomes ".5". "+-5" and a lone "+" keep their sign, so from_chars
    // refuses them later.
    if (t.size() > 1 && t[0] == '+' && (istZiffer(t[1]) || t[1] == '.')) t.remove_prefix(1);
    return t;
}

// Whole numbers: optional sign and digits, nothing else, within ±1e9.
std::optional<int> alsGanzzahl(std::string_view t) {
    t = ohnePlus(t);
    long long v = 0;
    const char* ende = t.data() + t.size();
    const auto [p, ec] = std::from_chars(t.data(), ende, v);
    // p != ende refuses fields with a tail such as "3.0" or "12a"; an empty field fails through
    // ec. The bound of 1e9 lies inside the range of int, so the cast below cannot change the
    // value, and small sums with such a number stay in range too.
    if (ec != std::errc() || p != ende || v < -1000000000LL || v > 1000000000LL) return std::nullopt;
    return static_cast<int>(v);
}

// For a number outside the range of double: true when it lies too close to 0,
// false when it is too large. The order of magnitude is the number of places
// before the decimal point, counted from the first nonzero digit, plus the exponent.
bool zuNahAnNull(std::string_view t) {
    // Expects a field that from_chars has already accepted as a number but found out of range, so
    // its form needs no further test here. "1e-400" gives ordnung 1 and exponent -400, the sum
    // -399 is not positive, and the result is true. "1e400" gives 401 and false.
    const std::size_t e = t.find_first_of("eE");
    const std::string_view mantisse = t.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        const std::string_view ex = ohnePlus(t.substr(e + 1));
        const auto [p, ec] = std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
        // The exponent itself does not fit into long long, so its sign alone decides; no mantissa
        // of realistic length could make up for it.
        if (ec == std::errc::result_out_of_range) return !ex.empty() && ex[0] == '-';
    }
    // Without a decimal point the places before it are the whole mantissa, so the point is taken
    // to stand at its end.
    const std::size_t punkt = std::min(mantisse.find('.'), mantisse.size());
    const std::size_t ziffer = mantisse.find_first_of("123456789");
    // A difference of positions, so a leading minus sign does not disturb it. "123.4" has its
    // first nonzero digit at 0 and the point at 3, which gives 3; "0.001" has them at 4 and 1,
    // which gives -(4 - 1 - 1) = -2.
    const long long ordnung =
        ziffer < punkt ? static_cast<long long>(punkt - ziffer) : -static_cast<long long>(ziffer - punkt - 1);
    // When both parts point the same way the answer is known without adding them. This keeps the
    // sum below to parts of opposite sign, where it cannot overflow even for an exponent near the
    // limit of long long.
    if (ordnung > 0 && exponent > 0) return false;
    if (ordnung <= 0 && exponent <= 0) return true;
    return ordnung + exponent <= 0;
}

// Reals: the forms 1, 1., .5, -2.5, 1.2e-05 and 1E5; no inf or nan. A value too
// close to 0 for a double reads as 0; one too large is no number.
std::optional<double> alsZahl(std::string_view t) {
    t = ohnePlus(t);
    double v = 0.0;
    const char* ende = t.data() + t.size();
    // The general format takes fixed and scientific notation but no hexadecimal numbers.
    const auto [p, ec] = std::from_chars(t.data(), ende, v, std::chars_format::general);
    // Tested before the range error: from_chars sets p behind the matched number in that case too,
    // so "1e999x" is refused for its tail. A decimal comma also ends here, as "2,5" stops at the
    // comma.
    if (p != ende) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // On a range error from_chars leaves v as it was, so the value has to be chosen here. The
        // sign is kept: "-1e-400" reads as -0.0.
        if (!zuNahAnNull(t)) return std::nullopt;
        return !t.empty() && t[0] == '-' ? -0.0 : 0.0;
    }
    // from_chars accepts the words inf and nan without an error, so they are turned away by
    // isfinite.
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A field as it is quoted in a message: a very long one is shortened.
std::string feldZitat(const std::string& t) {
    // Lengths are in bytes: a field of up to 40 is quoted whole, a longer one is cut to at most 20
    // and its full length is added.
    constexpr std::size_t kLang = 40, kAnfang = 20;
    if (t.size() <= kLang) return t;
    std::size_t n = kAnfang;
    // t[n] is the first byte to be dropped. If it continues a character, the cut moves back to
    // where that character starts: with a two-byte umlaut at bytes 19 and 20, n becomes 19 and the
    // umlaut is left out whole.
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80)
        --n; // never cut a UTF-8 character
    return t.substr(0, n) + "… (" + std::to_string(t.size()) + " Zeichen)";
}

std::string zeilenAnzahl(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " Zeile" : " Zeilen");
}

// ---- temporary file ----

// Writes the text into a file without a name in the temporary folder and reads
// its lines back: two checks at the same time never share a file, and a check
// that is killed leaves nothing behind. When TMPDIR cannot take it, the
// system's folder does; when no folder can, the check cannot run at all, which
// says nothing about the data set.
std::vector<std::string> ueberTemporaereDatei(const std::string& text, Meldungen& m) {
    // files named so were left by checks of earlier versions that were killed
    static const int alteReste = entferneAlteReste("fravo-pruefung-", 3600);
    (void)alteReste;
    std::string gelesen;
    std::vector<TemporaererVersuch> versuche;
    if (!durchTemporaereDatei(text, "fravo-pruefung-", gelesen, versuche)) {
        std::string ordner; // "/a", "/a und /b", "/a, /b und /c"
        for (std::size_t i = 0; i < versuche.size(); ++i)
            ordner += (i == 0 ? "" : i + 1 == versuche.size() ? " und " : ", ") + versuche[i].ordner;
        const std::string tx1 = versuche.size() == 1
                                    ? "Die temporäre Datei der Prüfung kann im Ordner " + ordner + " nicht " +
                                          versuche[0].schritt + " werden.\n"
                                    : "Die temporäre Datei der Prüfung kann in keinem der Ordner " + ordner +
                                          " angelegt und beschrieben werden.\n";
        const std::string tx2 =
            beschreibeVersuche(versuche) +
            "\nDie Prüfung konnte nicht laufen; am Datensatz liegt das nicht. Nennen Sie mit der "
            "Umgebungsvariablen TMPDIR einen beschreibbaren Ordner mit freiem Platz, oder schaffen Sie im "
            "Ordner " +
            versuche.back().ordner + " Platz.";
        m.eingabefehler(tx1, tx2, true);
        throw Umgebungsfehler(tx1, tx2);
    }
    std::vector<std::string> zeilen;
    std::size_t a = 0;
    while (a < gelesen.size()) {
        const std::size_t e = gelesen.find('\n', a);
        if (e == std::string::npos) {
            zeilen.push_back(gelesen.substr(a));
            break;
        }
        zeilen.push_back(gelesen.substr(a, e - a));
        a = e + 1;
    }
    return zeilen;
}

// ---- keyword lines that are nearly right ----

bool gleichOhneGrossschreibung(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first line that looks like the keyword line kw without being one: the
// keyword in other letter case ("Stab:"), indented (" STAB:"), with a blank
// before the colon ("STAB :") or, in capitals, without it ("STAB"). Returns
// the 0-based line and the text of the line up to the end of that keyword.
std::optional<std::pair<std::size_t, std::string>>
aehnlicheSchluesselzeile(const std::vector<std::string>& zeilen, const std::string& kw) {
    const std::string_view name = std::string_view(kw).substr(0, kw.size() - 1);
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        const std::string& zeile = zeilen[z];
        const std::size_t a = zeile.find_first_not_of(" \t");
        if (a == std::string::npos) continue;
        const std::size_t e = std::min(zeile.find_first_of(" \t\r", a), zeile.size());
        const std::string_view feld = std::string_view(zeile).substr(a, e - a);
        std::size_t ende = 0;
        if (feld.size() >= kw.size() && gleichOhneGrossschreibung(feld.substr(0, kw.size()), kw))
            ende = a + kw.size();
        else if (gleichOhneGrossschreibung(feld, name)) {
            const std::size_t b = zeile.find_first_not_of(" \t", e);
            if (b != std::string::npos && zeile[b] == ':')
                ende = b + 1;
            else if (feld == name)
                ende = e;
        }
        if (ende > 0) return std::pair{z, zeile.substr(0, ende)};
    }
    return std::nullopt;
}

// The first line of the informative text of a missing block: the line that was
// probably meant, or nothing.
std::string vermuteteSchluesselzeile(const std::vector<std::string>& zeilen, const std::string& kw) {
    const auto t = aehnlicheSchluesselzeile(zeilen, kw);
    if (!t) return "";
    return "Zeile " + std::to_string(t->first + 1) + ": „" + feldZitat(t->second) + "“ – gemeint ist wohl " +
           kw + "\n";
}

// ---- blocks ----

// One keyword block as the SYST line announces it.
struct Block {
    std::string kw;
    int anzahl = 0;
    // conversion of each field: g whole number, r real, t text; the optional
    // fields at the end
    std::string form;
    std::vector<std::size_t> erlaubt; // allowed field counts; empty: form.size() or more
    std::string satz;                 // one record in messages: "Knoten", "Stab", …
    std::optional<std::size_t> kwZeile;
    // Record lines right after the counted ones: (number, 0-based line).
    std::vector<std::pair<int, std::size_t>> ueberzaehlig;
    // A line in the block's other form (a cross-section by name or shape): its
    // fields are counted and read by the record, not by the form above.
    bool (*andereForm)(const std::vector<std::string>&) = nullptr;
};

bool querschnittMitNamen(const std::vector<std::string>& f) {
    return querschnittsart(f) != Querschnittsart::Zahlen;
}

// A line that reads as a record of the block: an allowed number of fields, each
// of the kind its position requires.
bool istDatensatz(const Block& b, const std::vector<std::string>& f) {
    if (b.andereForm && b.andereForm(f))
        return alsGanzzahl(f[0]) && alsGanzzahl(f[1]) && f.size() == felderDerForm(querschnittsart(f), f);
    if (b.erlaubt.empty() ? f.size() < b.form.size()
                          : std::find(b.erlaubt.begin(), b.erlaubt.end(), f.size()) == b.erlaubt.end())
        return false;
    for (std::size_t i = 0; i < f.size() && i < b.form.size(); ++i) {
        if (b.form[i] == 'g' && !alsGanzzahl(f[i])) return false;
        if (b.form[i] == 'r' && !alsZahl(f[i])) return false;
    }
    return true;
}

// Lines of a block up to the next keyword, the next blank line or the end of the
// text: what the reading takes for its record lines.
std::size_t blockzeilen(const std::vector<std::string>& zeilen, std::size_t kwZeile) {
    // Used for the count in the short-block message: with the keyword at index 10 and a blank line
    // at index 13 the result is 2.
    std::size_t n = 0;
    for (std::size_t z = kwZeile + 1; z < zeilen.size(); ++z, ++n) {
        const auto f = zerlege(zeilen[z]);
        if (f.empty() || istSchluesselwort(f[0])) break;
    }
    return n;
}

class Leser {
  public:
    Leser(const std::vector<std::string>& zeilen, Meldungen& m) : zeilen_(zeilen), m_(m) {}

    void fehler(std::size_t zeile, const std::string& block, const std::string& info) {
        meldeEingabefehler(
            m_, "Die Eingabe bei " + block + " in Zeile " + std::to_string(zeile + 1) + " ist fehlerhaft.\n",
            info, true, zeile + 1);
    }

    // Must be set before a block message is built, because systOrt and blockFehlt quote this line.
    void setzeSystzeile(std::size_t z) { systZeile_ = z; }
    std::string systOrt() const { return "SYST: (Zeile " + std::to_string(systZeile_ + 1) + ")"; }

    [[noreturn]] void blockFehlt(const Block& b) {
        // the line the keyword was probably meant for, else the count in SYST:
        const auto gemeint = aehnlicheSchluesselzeile(zeilen_, b.kw);
        meldeEingabefehler(m_, "Der Block " + b.kw + " fehlt im Datensatz.\n",
                           vermuteteSchluesselzeile(zeilen_, b.kw) +
                               "Nach den Angaben unter SYST: werden Zeilen unter " + b.kw +
                               " erwartet. Das Schlüsselwort muss am Zeilenanfang stehen. Die Anzahl " +
                               std::to_string(b.anzahl) + " steht unter SYST: in Zeile " +
                               std::to_string(systZeile_ + 1) + ".",
                           true, gemeint ? gemeint->first + 1 : systZeile_ + 1);
        throw Eingabeabbruch("", ""); // not reached
    }

    // The block has fewer record lines than SYST: announces.
    [[noreturn]] void kurzerBlock(const Block& b, std::size_t gefunden) {
        meldeEingabefehler(
            m_, mitZeile(kurzerBlockText(b.kw), *b.kwZeile + 1),
            kKurzerBlockInfo + "\nUnter " + systOrt() + " sind für " + b.kw + " " +
                zeilenAnzahl(static_cast<std::size_t>(b.anzahl)) + " angegeben, der Block hat " +
                (gefunden == 0 ? std::string("aber keine.") : "aber nur " + std::to_string(gefunden) + "."),
            true, *b.kwZeile + 1);
        throw Eingabeabbruch("", ""); // not reached
    }

    // Record line i (1-based) of the block.
    std::vector<std::string> satz(const Block& b, int i) {
        const std::size_t z = *b.kwZeile + static_cast<std::size_t>(i);
        // The text ends before record i, so i - 1 records were found.
        if (z >= zeilen_.size()) kurzerBlock(b, static_cast<std::size_t>(i - 1));
        // Stored before the line is looked at, so that errors in its fields point to this line and
        // not to the previous one.
        aktuelleZeile_ = z;
        aktuellerBlock_ = b.kw;
        auto felder = zerlege(zeilen_[z]);
        if (felder.empty())
            fehler(z, b.kw,
                   "Die Zeile ist leer. Die Datenzeilen eines Blocks müssen ohne Leer- oder Kommentarzeilen "
                   "direkt auf das Schlüsselwort folgen.");
        // Another block starts here although records are still due. This comes after the test for
        // an empty line, because it reads the first field.
        if (istSchluesselwort(felder[0])) kurzerBlock(b, static_cast<std::size_t>(i - 1));
        return felder;
    }

    // Converts field pos (0-based) of the current record; the caller has made sure that it exists.
    // On failure the two messages separate a number that is too large from one that is not whole.
    int ganz(const std::vector<std::string>& f, std::size_t pos) {
        if (auto v = alsGanzzahl(f[pos])) return *v;
        const std::string_view t = ohnePlus(f[pos]);
        const std::string_view ziffern = !t.empty() && t[0] == '-' ? t.substr(1) : t;
        // Digits alone can have failed only because of the range: "2000000000" is reported as too
        // large, "2.5" as no whole number.
        if (!ziffern.empty() && ziffern.find_first_not_of("0123456789") == std::string_view::npos)
            fehler(aktuelleZeile_, aktuellerBlock_,
                   "Feld " + std::to_string(pos + 1) + " (\"" + feldZitat(f[pos]) +
                       "\") ist zu groß: Ganze Zahlen dürfen höchstens den Betrag 1000000000 haben.");
        fehler(aktuelleZeile_, aktuellerBlock_,
               "Feld " + std::to_string(pos + 1) + " (\"" + feldZitat(f[pos]) +
                   "\") ist keine gültige ganze Zahl. Ganze Zahlen werden ohne Dezimalpunkt geschrieben.");
        return 0;
    }

    // Counterpart of ganz for reals, with the same conditions. Values too close to 0 pass as 0;
    // those beyond double are reported as invalid.
    double reell(const std::vector<std::string>& f, std::size_t pos) {
        if (auto v = alsZahl(f[pos])) return *v;
        fehler(aktuelleZeile_, aktuellerBlock_,
               "Feld " + std::to_string(pos + 1) + " (\"" + feldZitat(f[pos]) +
                   "\") ist keine gültige Zahl. Zahlen werden mit Dezimalpunkt geschrieben, z. B. 2.5 oder "
                   "1.2e-05.");
        return 0.0;
    }

    std::size_t aktuelleZeile() const { return aktuelleZeile_; }
    // For a line that is not fetched through satz, namely the one with the counts below SYST:.
    void setzeZeile(std::size_t z, const std::string& block) {
        aktuelleZeile_ = z;
        aktuellerBlock_ = block;
    }

    // Surplus record lines of a block are not read: a warning names them.
    void warneUeberzaehlig(const Block& b) {
        if (b.ueberzaehlig.empty()) return;
        const std::size_t z = b.ueberzaehlig.front().second + 1;
        meldeEingabefehler(
            m_, mitZeile(ueberzaehligText(b), z),
            "Unter " + systOrt() + " sind für " + b.kw + " " +
                zeilenAnzahl(static_cast<std::size_t>(b.anzahl)) + " angegeben; ab Zeile " +
                std::to_string(z) +
                " folgen weitere Datenzeilen, die nicht gelesen werden. Sollen sie gelten, ist "
                "die Anzahl unter SYST: zu erhöhen.",
            false, z);
    }

    // The record wer refers to record nr of block ziel. When nr lies beyond the
    // count of ziel but is written on one of its surplus lines, the count in SYST:
    // is the fault, not the reference: that is reported.
    void verweis(int nr, const Block& ziel, const std::string& wer) {
        if (nr <= ziel.anzahl) return;
        for (const auto& [n, z] : ziel.ueberzaehlig)
            if (n == nr)
                meldeEingabefehler(m_, mitZeile(ueberzaehligText(ziel), z + 1),
                                   wer + " in Zeile " + std::to_string(aktuelleZeile_ + 1) +
                                       " verweist auf " + ziel.satz + " " + std::to_string(nr) +
                                       " in Zeile " + std::to_string(z + 1) + ". " + systOrt() +
                                       " gibt für " + ziel.kw + " aber nur " +
                                       zeilenAnzahl(static_cast<std::size_t>(ziel.anzahl)) +
                                       " an, deshalb wird diese Zeile nicht gelesen. Korrigieren Sie die "
                                       "Anzahl unter SYST:.",
                                   true, z + 1);
    }

  private:
    static std::string ueberzaehligText(const Block& b) {
        return "Unter " + b.kw + " stehen mehr Zeilen als unter SYST: angegeben.";
    }

    // Held by reference: the lines must outlive the Leser.
    const std::vector<std::string>& zeilen_;
    Meldungen& m_;
    // 0-based like systZeile_; 1 is added when a message is written.
    std::size_t aktuelleZeile_ = 0;
    std::size_t systZeile_ = 0;
    std::string aktuellerBlock_;
};

// Message texts of one block for the reading loop. An empty nummer1 turns the number test off; the
// count texts are used only for blocks that list allowed field counts.
struct BlockTexte {
    std::string anzahl1, anzahl2; // count message (text prefix, informative text)
    std::string nummer1, nummer2; // number message
    std::string anzahlEnde;       // closes the count message after the line number
};

} // namespace

namespace {

// Two load points of one bar very close together cut off a section between them
// far shorter than its neighbours; its stiffness, growing with 1/length³, takes
// the digits of the displacements of the cut points (0.1 mm between two loads in
// the middle of 6 m: 0.5 % off). Evenly spaced loads, however many, are harmless:
// what counts is the ratio of the neighbouring sections. Loads of every load case
// count, as combinations join them. The error names the line of the later load.
void pruefeNaheEinzellasten(const Datensatz& d, const std::vector<std::size_t>& zeilen, Meldungen& m) {
    constexpr double kVerhaeltnis = 5e3;
    std::map<int, std::vector<std::pair<double, int>>> jeStab; // bar → (a, load number)
    for (std::size_t i = 1; i < d.slast.size(); ++i) {
        const Stablasten& sl = d.slast[i];
        if (sl.istEinzellast() && sl.stNr >= 1 && sl.stNr < static_cast<int>(d.s.size()))
            jeStab[sl.stNr].emplace_back(sl.abstand, sl.nr);
    }
    for (auto& [stab, lasten] : jeStab) {
        const double l = d.s[static_cast<std::size_t>(stab)].laenge();
        std::sort(lasten.begin(), lasten.end());
        // the cut points (as the bar merges them) with the load that made each
        std::vector<std::pair<double, int>> punkte;
        for (const auto& p : lasten)
            if (punkte.empty() || p.first - punkte.back().first > 1e-9 * l) punkte.push_back(p);
        for (std::size_t k = 1; k < punkte.size(); ++k) {
            const double kurz = punkte[k].first - punkte[k - 1].first;
            const double vor = punkte[k - 1].first - (k >= 2 ? punkte[k - 2].first : 0.0);
            const double nach = (k + 1 < punkte.size() ? punkte[k + 1].first : l) - punkte[k].first;
            const double nachbar = std::max(vor, nach);
            if (!(nachbar > kVerhaeltnis * kurz)) continue;
            const auto [a1, n1] = punkte[k - 1];
            const auto [a2, n2] = punkte[k];
            // the distance asked for, rounded up to one digit
            const double mindest = nachbar / kVerhaeltnis;
            const double zehner = std::pow(10.0, -std::floor(std::log10(mindest)));
            const int spaeter = std::max(n1, n2);
            const std::size_t zeile = spaeter >= 1 && static_cast<std::size_t>(spaeter) < zeilen.size()
                                          ? zeilen[static_cast<std::size_t>(spaeter)]
                                          : 0;
            const std::string tx2 =
                "Die Einzellasten " + std::to_string(n1) + " (a = " + klartext(a1) + " m) und " +
                std::to_string(n2) + " (a = " + klartext(a2) + " m) auf Stab " + std::to_string(stab) +
                " liegen so nahe beieinander, dass sie sich nicht genau rechnen lassen. Sie sind mit "
                "demselben "
                "Abstand a oder mindestens " +
                klartext(std::ceil(mindest * zehner) / zehner) + " m voneinander entfernt einzugeben.";
            meldeMitZeile(m, zeile, [&](Meldungen& mz) {
                meldeEingabefehler(mz, "Eingabefehler bei Stablasten (SLAS): \n", tx2, true);
            });
        }
    }
}

// Loads that are each finite can still overflow once the load-case multiplier
// and the combination factors scale them and the solution adds them up; inf
// and nan would then run through the whole calculation. A bound for every sum
// the calculation forms: each record's magnitude times its largest factor (and
// for a member load the square of the bar length, as in its fixed-end moment),
// added over all records. The record at which that bound leaves the range of
// double is named.
void pruefeLastbetraege(const Datensatz& d, Meldungen& m, std::optional<std::size_t> klasZeile,
                        std::optional<std::size_t> slasZeile) {
    const Systemdaten& sy = d.syst;
    auto groessterFaktor = [&](int lastfall) {
        double f = 1.0;
        if (lastfall < 1 || lastfall > sy.anzLastfaelle) return f;
        for (int k = 0; k < sy.anzLastkomb; ++k)
            f = std::max(f, std::abs(sy.kombLK(lastfall - 1, k)));
        for (int k = 0; k < sy.anzEinwKomb; ++k)
            f = std::max(f, std::abs(sy.kombEK(lastfall - 1, k)));
        const double mult = lastfall >= 1 && lastfall <= sy.anzLastfaelle
                                ? d.lafa[static_cast<std::size_t>(lastfall)].lfmult
                                : 1.0;
        return f * std::abs(mult);
    };
    double summe = 0.0;
    auto melde = [&](const char* block, const std::string& was, std::optional<std::size_t> kw, int nr) {
        const std::size_t zeile = kw ? *kw + static_cast<std::size_t>(nr) + 1 : 0;
        meldeEingabefehler(
            m, mitZeile(std::string("Eingabefehler bei ") + block + ": \n", zeile),
            "Die " + was + " " + std::to_string(nr) +
                " ergibt mit dem Lastfallfaktor und den Kombinationsfaktoren Werte außerhalb des "
                "darstellbaren Zahlenbereichs (Überlauf). Bitte die Last oder die Faktoren "
                "verkleinern.",
            true, zeile);
    };
    for (int i = 1; i <= sy.anzKnotenlasten; ++i) {
        const Knotenlasten& k = d.klast[static_cast<std::size_t>(i)];
        summe += std::abs(k.lastgroesse) * groessterFaktor(k.lastfall);
        if (!std::isfinite(summe)) melde("Knotenlasten (KLAS)", "Knotenlast", klasZeile, i);
    }
    for (int i = 1; i <= sy.anzStablasten; ++i) {
        const Stablasten& sl = d.slast[static_cast<std::size_t>(i)];
        double l = 1.0;
        if (sl.stNr >= 1 && sl.stNr <= sy.anzStaebe)
            l = std::max(1.0, d.s[static_cast<std::size_t>(sl.stNr)].laenge());
        summe += (std::abs(sl.a_wert) + std::abs(sl.e_wert)) * groessterFaktor(sl.lastfall) * l * l;
        if (!std::isfinite(summe)) melde("Stablasten (SLAS)", "Stablast", slasZeile, i);
    }
}

} // namespace

// Relative tolerance of the length of a bedded bar against the recommended 1 m.
constexpr double kLaengentoleranz = 1e-6;

// A node that no bar begins or ends at has no stiffness: unless it is held in
// all three directions, the system matrix is singular, and the calculation
// could only say "instabil". Usually a bar line is missing or a node number is
// mistyped. One warning names every such node with its line.
void warneUnbenutzteKnoten(const Datensatz& d, Meldungen& m, std::size_t knotZeile) {
    const Systemdaten& sy = d.syst;
    if (sy.anzKnoten < 1 || sy.anzStaebe < 1) return;
    std::vector<char> benutzt(static_cast<std::size_t>(sy.anzKnoten) + 1, 0);
    for (int i = 1; i <= sy.anzStaebe; ++i)
        for (int kn : {d.s[static_cast<std::size_t>(i)].ak, d.s[static_cast<std::size_t>(i)].ek})
            if (kn >= 1 && kn <= sy.anzKnoten) benutzt[static_cast<std::size_t>(kn)] = 1;
    std::vector<int> frei;
    for (int kn = 1; kn <= sy.anzKnoten; ++kn)
        if (!benutzt[static_cast<std::size_t>(kn)]) frei.push_back(kn);
    if (frei.empty()) return;
    auto zeile = [&](int kn) { return knotZeile + static_cast<std::size_t>(kn) + 1; };
    std::string liste;
    for (std::size_t i = 0; i < frei.size(); ++i)
        liste += (i == 0                 ? ""
                  : i + 1 == frei.size() ? " und "
                                         : ", ") +
                 std::string("Knoten ") + std::to_string(frei[i]) + " (Zeile " +
                 std::to_string(zeile(frei[i])) + ")";
    const bool einer = frei.size() == 1;
    meldeEingabefehler(
        m,
        mitZeile(einer ? "Der Knoten " + std::to_string(frei[0]) + " gehört zu keinem Stab."
                       : "Mehrere Knoten gehören zu keinem Stab.",
                 zeile(frei[0])),
        "Kein Stab unter STAB: beginnt oder endet bei " + liste + ". " +
            (einer ? "Ein solcher Knoten hat keine Steifigkeit: Ist er"
                   : "Solche Knoten haben keine Steifigkeit: Ist einer davon") +
            " nicht in allen drei Richtungen gelagert, ist das Gleichungssystem singulär und das System "
            "instabil. Fehlt eine Stabzeile, oder ist eine Knotennummer vertippt?",
        false, zeile(frei[0]));
}

// The same degree of freedom of a node supported twice is nearly always a
// slip (a node number or a direction mistyped; the intended support then is
// missing). The calculation takes both lines: two springs add up, a rigid
// support holds the degree of freedom whatever else is given. One warning names
// every repeated support with both its lines.
void warneDoppelteAuflager(const Datensatz& d, Meldungen& m, std::size_t rbedZeile) {
    const Systemdaten& sy = d.syst;
    static const char* const kRichtung[] = {"", "u", "w", "phi"};
    auto zeile = [&](int i) { return rbedZeile + static_cast<std::size_t>(i) + 1; };
    std::string liste;
    std::size_t ersteZeile = 0;
    int anzahl = 0;
    std::map<std::pair<int, int>, int> erste; // (node, direction) -> first condition
    for (int j = 1; j <= sy.anzRandbed; ++j) {
        const Auflager& b = d.rb[static_cast<std::size_t>(j)];
        const auto [it, neu] = erste.try_emplace({b.knNr, b.art}, j);
        if (neu) continue;
        const int i = it->second;
        if (anzahl++ == 0) ersteZeile = zeile(j);
        // appended piece by piece: (… ? "" : "\n") + std::string(…) trips a false -Wrestrict of gcc 12
        if (!liste.empty()) liste += '\n';
        liste += std::string("Die Randbedingungen ") + std::to_string(i) + " (Zeile " +
                 std::to_string(zeile(i)) + ") und " + std::to_string(j) + " (Zeile " +
                 std::to_string(zeile(j)) + ") lagern beide den Knoten " + std::to_string(b.knNr) +
                 " in Richtung " + std::to_string(b.art) + " (" + kRichtung[b.art] + ").";
    }
    if (anzahl == 0) return;
    meldeEingabefehler(
        m,
        mitZeile(anzahl == 1 ? "Eine Randbedingung ist doppelt angegeben."
                             : "Mehrere Randbedingungen sind doppelt angegeben.",
                 ersteZeile),
        liste + "\nDie Berechnung verwendet jede Zeile: Federn addieren sich, eine starre Lagerung "
                "hält den Freiheitsgrad fest. Ist eine Knotennummer oder eine Lagerungsart vertippt?",
        false, ersteZeile);
}

std::unique_ptr<Datensatz> pruefeEingabedaten(const std::string& text, Meldungen& m) {
    const std::vector<std::string> zeilen = ueberTemporaereDatei(text, m);
    Leser L(zeilen, m);
    auto ds = std::make_unique<Datensatz>();
    Datensatz& d = *ds;

    // SYST line
    auto systPos = sucheZeileAusEingabedaten(zeilen, "SYST:");
    if (!systPos)
        meldeEingabefehler(
            m, "Der Block SYST: fehlt im Datensatz.\n",
            vermuteteSchluesselzeile(zeilen, "SYST:") +
                "Ein Datensatz beginnt mit der Zeile SYST: am Zeilenanfang, gefolgt von einer Zeile mit "
                "dem Systemnamen und den 13 Anzahlen.",
            true, [&]() -> std::size_t {
                const auto gemeint = aehnlicheSchluesselzeile(zeilen, "SYST:");
                return gemeint ? gemeint->first + 1 : 0;
            }());
    if (*systPos + 1 >= zeilen.size())
        meldeEingabefehler(
            m, mitZeile("Die Eingabe bei SYST: ist unvollständig.\n", *systPos + 1),
            "Der Datensatz endet mit der Zeile SYST:; es fehlt die Zeile mit dem Systemnamen und den "
            "13 Anzahlen.",
            true, *systPos + 1);
    const std::size_t systZeile = *systPos + 1;
    const auto sf = zerlege(zeilen[systZeile]);
    L.setzeZeile(systZeile, "SYST:");
    L.setzeSystzeile(systZeile);
    if (sf.size() != 14)
        meldeEingabefehler(m, mitZeile(" Fehler beim Einlesen der Systemdaten (SYST)", systZeile + 1),
                           " Die Anzahl der erforderlichen Parameter ist 14, nicht " +
                               std::to_string(sf.size()),
                           true, systZeile + 1);
    std::array<int, 13> n{};
    for (std::size_t i = 0; i < 13; ++i) {
        n[i] = L.ganz(sf, i + 1);
        if (n[i] < 0)
            L.fehler(L.aktuelleZeile(), "SYST:",
                     "Die " + std::to_string(i + 1) + ". Anzahl (Feld " + std::to_string(i + 2) + ", \"" +
                         feldZitat(sf[i + 1]) + "\") ist negativ. Anzahlen müssen >= 0 sein.");
    }
    const int anzKnoten = n[0], anzWerkstoffe = n[1], anzQuerschnitte = n[2], anzStaebe = n[3],
              anzLastfaelle = n[4], anzStablasten = n[5], anzKnotenlasten = n[6], anzImperfektionen = n[7],
              anzRandbed = n[8], anzVerfbed = n[9], anzLastkomb = n[10], anzELinien = n[11],
              anzEinwKomb = n[12];

    // Every count is checked before anything is sized from it: first the limits,
    // then against the lines the text holds under the block's keyword.
    struct Grenze {
        int anzahl;
        const char* t1;
        const char* t2;
    };
    const Grenze grenzen[] = {
        {anzKnoten, "Die zulässige Anzahl der Knoten ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Knoten in SYST: und passen Sie die Anzahl der Zeilen unter KNOT: "
         "an."},
        {anzStaebe, "Die zulässige Anzahl der Stäbe ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Stäbe in SYST: und passen Sie die Anzahl der Zeilen unter STAB: "
         "an."},
        {anzLastfaelle, "Die zulässige Anzahl der Lastfälle ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Lastfälle in SYST: und passen Sie die Anzahl der Zeilen unter LAFA: "
         "an."},
        {anzELinien, "Die zulässige Anzahl der E-Linien ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der E-Linien in SYST: und passen Sie die Anzahl der Zeilen unter EFLI: "
         "an."},
        {anzEinwKomb, "Die zulässige Anzahl der Einwirkungskomb. ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Einw.-kombination in SYST: und passen Sie die Anzahl der Zeilen "
         "unter "
         "EWKO: an."},
        {anzLastkomb, "Die zulässige Anzahl der Lastkombinationen ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Lastkombinationen in SYST: und passen Sie die Anzahl der Zeilen "
         "unter LAKO: an."},
        {anzImperfektionen, "Die zulässige Anzahl der Imperfektionen ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Imperfektionen in SYST: und passen Sie die Anzahl der Zeilen unter "
         "IMPE: an."},
    };
    for (const auto& g : grenzen)
        if (g.anzahl > 99) meldeEingabefehler(m, mitZeile(g.t1, systZeile + 1), g.t2, true, systZeile + 1);

    // The blocks in reading order. Combination lines hold the number and one
    // factor per load case (anzLastfaelle <= 99 here).
    const std::string kombForm = "g" + std::string(static_cast<std::size_t>(anzLastfaelle), 'r');
    Block KNOT{"KNOT:", anzKnoten, "grrr", {3, 4}, "Knoten", {}, {}};
    Block MATE{"MATE:", anzWerkstoffe, "gtrrrr", {5, 6}, "Werkstoff", {}, {}};
    Block QUER{"QUER:", anzQuerschnitte, "ggrrrr", {5, 6}, "Querschnitt", {}, {}};
    QUER.andereForm = querschnittMitNamen;
    Block STAB{"STAB:", anzStaebe, "ggggtrrr", {4, 5, 8}, "Stab", {}, {}};
    Block LAFA{"LAFA:", anzLastfaelle, "gtr", {2, 3}, "Lastfall", {}, {}};
    Block SLAS{"SLAS:", anzStablasten, "ggtgrr", {5, 6}, "Stablast", {}, {}};
    Block KLAS{"KLAS:", anzKnotenlasten, "ggggr", {5}, "Knotenlast", {}, {}};
    Block IMPF{"IMPF:", anzImperfektionen, "gggrrrr", {6, 7}, "Imperfektion", {}, {}};
    Block RBED{"RBED:", anzRandbed, "gggr", {3, 4}, "Randbedingung", {}, {}};
    Block VBED{"VBED:", anzVerfbed, "ggggr", {5}, "EAV", {}, {}};
    Block EFLI{"EFLI:", anzELinien, "ggt", {3}, "E-Linie", {}, {}};
    Block LAKO{"LAKO:", anzLastkomb, kombForm, {}, "Lastkombination", {}, {}};
    Block EWKO{"EWKO:", anzEinwKomb, kombForm, {}, "Einwirkungskombination", {}, {}};
    for (Block* b :
         {&KNOT, &MATE, &QUER, &STAB, &LAFA, &SLAS, &KLAS, &IMPF, &RBED, &VBED, &EFLI, &LAKO, &EWKO}) {
        if (b->anzahl == 0) {
            // A block counted 0 is not read; data written under it (a load below
            // SLAS: with the count left at 0) would be lost without a word.
            if (const auto kw = sucheZeileAusEingabedaten(zeilen, b->kw);
                kw && *kw + 1 < zeilen.size() && istDatensatz(*b, zerlege(zeilen[*kw + 1])))
                meldeInfos(
                    m, mitZeile("Unter " + b->kw + " stehen Datenzeilen, die nicht gelesen werden.", *kw + 2),
                    "Unter " + L.systOrt() + " ist für " + b->kw +
                        " die Anzahl 0 angegeben. Sollen die Zeilen gelten, ist die Anzahl unter SYST: zu "
                        "setzen.",
                    *kw + 2);
            continue;
        }
        if (b->anzahl < 0) continue;
        const auto anzahl = static_cast<std::uint64_t>(b->anzahl);
        b->kwZeile = sucheZeileAusEingabedaten(zeilen, b->kw);
        if (!b->kwZeile) {
            // The reading reports the missing block in its turn; a count that no
            // text of this length could hold is reported at once.
            if (anzahl > zeilen.size()) L.blockFehlt(*b);
            continue;
        }
        const std::size_t kw = *b->kwZeile;
        if (anzahl > zeilen.size() - kw - 1) L.kurzerBlock(*b, blockzeilen(zeilen, kw));
        for (std::size_t z = kw + 1 + static_cast<std::size_t>(anzahl); z < zeilen.size(); ++z) {
            const auto f = zerlege(zeilen[z]);
            if (!istDatensatz(*b, f)) break;
            b->ueberzaehlig.emplace_back(*alsGanzzahl(f[0]), z);
        }
    }

    d.syst = Systemdaten(sf[0], anzKnoten, anzWerkstoffe, anzQuerschnitte, anzStaebe, anzLastfaelle,
                         anzStablasten, anzKnotenlasten, anzImperfektionen, anzRandbed, anzVerfbed,
                         anzLastkomb, anzELinien, anzEinwKomb);
    const Systemdaten& sy = d.syst;
    d.zeilen.syst = systZeile + 1;

    // the list of record lines that goes with the table of block b
    auto satzzeilen = [&](const Block& b) -> std::vector<std::size_t>& {
        Satzzeilen& z = d.zeilen;
        const std::pair<const Block*, std::vector<std::size_t>*> tabellen[] = {
            {&KNOT, &z.k},     {&MATE, &z.ws},    {&QUER, &z.qs},  {&STAB, &z.s},  {&LAFA, &z.lafa},
            {&SLAS, &z.slast}, {&KLAS, &z.klast}, {&IMPF, &z.imp}, {&RBED, &z.rb}, {&VBED, &z.eav},
            {&EFLI, &z.efli},  {&LAKO, &z.lako},  {&EWKO, &z.ewko}};
        for (const auto& [block, liste] : tabellen)
            if (block == &b) return *liste;
        throw std::logic_error("Block ohne Tabelle: " + b.kw);
    };

    // Reads one block: record lines, short-block test, field count, record
    // construction with its own check, number test; then the surplus lines. Every
    // message names the line it is about, and every record keeps its line.
    auto lies = [&](Block& b, const BlockTexte& bt, auto&& baue) {
        if (b.anzahl <= 0) return;
        if (!b.kwZeile) L.blockFehlt(b);
        std::vector<std::size_t>& zeilenDerSaetze = satzzeilen(b);
        zeilenDerSaetze = {0};
        for (int i = 1; i <= b.anzahl; ++i) {
            auto f = L.satz(b, i);
            const std::size_t zeile = L.aktuelleZeile() + 1;
            if (!b.erlaubt.empty() && !(b.andereForm && b.andereForm(f)) &&
                std::find(b.erlaubt.begin(), b.erlaubt.end(), f.size()) == b.erlaubt.end())
                meldeEingabefehler(m, mitZeile(bt.anzahl1 + std::to_string(i) + bt.anzahlEnde, zeile),
                                   bt.anzahl2, true, zeile);
            zeilenDerSaetze.push_back(zeile);
            meldeMitZeile(m, zeile, [&](Meldungen& mz) { baue(f, i, mz); });
            if (!bt.nummer1.empty() && L.ganz(f, 0) != i)
                meldeEingabefehler(m, mitZeile(bt.nummer1 + std::to_string(i), zeile), bt.nummer2, true,
                                   zeile);
        }
        L.warneUeberzaehlig(b);
    };
    auto opt = [&](std::size_t pos, const std::vector<std::string>& f) { return pos < f.size(); };
    auto wer = [](const char* was, int nr) { return std::string(was) + " " + std::to_string(nr); };

    d.k = {Knoten()};
    lies(KNOT,
         {" Fehler beim Einlesen der Knotendaten (KNOT) für Knoten ",
          " Die Anzahl der Parameter ist mindestens 3 (und ein weiterer optional).",
          " Fehler beim Einlesen der Knotendaten (KNOT) bei Knoten ",
          " Die eingelesene Knotennummer entspricht nicht der erwarteten Knotennummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             Knoten r(L.ganz(f, 0), L.reell(f, 1), L.reell(f, 2), opt(3, f) ? L.reell(f, 3) : 0.0);
             r.kontrolliereEingabe(d, mz);
             d.k.push_back(r);
         });

    d.ws = {Werkstoff()};
    lies(MATE,
         {" Fehler beim Einlesen der Werkstoffdaten (MATE) für Werkstoff ",
          " Die Anzahl der erforderlichen Parameter ist mindestens 5 (und ein weiterer optional).",
          " Fehler beim Einlesen der Werkstoffdaten (MATE) bei Material ",
          " Die eingelesene Materialnummer entspricht nicht der erwarteten Materialnummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             Werkstoff r(L.ganz(f, 0), f[1], L.reell(f, 2), L.reell(f, 3), L.reell(f, 4),
                         opt(5, f) ? L.reell(f, 5) : 0.0);
             r.kontrolliereEingabe(d, mz);
             d.ws.push_back(r);
         });

    // A cross-section by profile name or shape (input/Querschnitte.h): its
    // values as if A, I and h had been typed; hu is h/2, all these shapes being
    // symmetric.
    auto querschnittAusForm = [&](const std::vector<std::string>& f) {
        const std::size_t z = L.aktuelleZeile();
        const Querschnittsart art = querschnittsart(f);
        if (art == Querschnittsart::Unbekannt)
            L.fehler(z, "QUER:", unbekannterQuerschnittText(feldZitat(f[2])));
        const std::size_t n = felderDerForm(art, f);
        if (f.size() != n) {
            const std::string hat =
                "; die Zeile hat " + std::to_string(f.size()) + " statt " + std::to_string(n) + " Felder.";
            L.fehler(z, "QUER:",
                     art == Querschnittsart::Walzprofil
                         ? "Nach dem Profilnamen folgt keine weitere Angabe, z. B. 1 1 IPE300: A, I und h "
                           "stammen aus der Profiltabelle, hu ist h/2" +
                               hat
                     : art == Querschnittsart::Rechteck
                         ? "Zu RECHTECK gehören die Breite b und die Höhe h in cm, z. B. 1 1 RECHTECK 30 50" +
                               hat
                     : art == Querschnittsart::Kreis
                         ? "Zu KREIS gehört der Durchmesser d in cm, z. B. 1 1 KREIS 30" + hat
                         : "Zu KREISRING gehören der Außendurchmesser d und die Wanddicke t in cm, z. B. 1 1 "
                           "KREISRING 16.8 0.8" +
                               hat);
        }
        Querschnitt r;
        r.nr = L.ganz(f, 0);
        r.wsNr = L.ganz(f, 1);
        Querschnittswerte w;
        if (art == Querschnittsart::Walzprofil) {
            const std::string name = profilname(f);
            const auto werte = profilwerte(name);
            if (!werte) L.fehler(z, "QUER:", unbekanntesProfilText(feldZitat(name)));
            if (werte) w = *werte;
            r.form = name;
        } else {
            std::vector<double> mass;
            r.form = formwort(art);
            for (std::size_t i = 3; i < n; ++i) {
                mass.push_back(L.reell(f, i));
                if (!(mass.back() > 0.0))
                    L.fehler(z, "QUER:",
                             "Feld " + std::to_string(i + 1) + " (\"" + feldZitat(f[i]) +
                                 "\"): Die Maße eines Querschnitts müssen größer als 0 sein.");
                r.form += " " + feldZitat(f[i]);
            }
            if (art == Querschnittsart::Rechteck) w = rechteckwerte(mass[0], mass[1]);
            if (art == Querschnittsart::Kreis) w = kreiswerte(mass[0]);
            if (art == Querschnittsart::Kreisring) {
                if (mass[1] > mass[0] / 2.0)
                    L.fehler(z, "QUER:",
                             "Die Wanddicke t = " + klartext(mass[1]) +
                                 " cm ist größer als der halbe Außendurchmesser d/2 = " +
                                 klartext(mass[0] / 2.0) + " cm.");
                w = kreisringwerte(mass[0], mass[1]);
            }
        }
        r.flaeche = w.flaeche;
        r.traegheitsmoment = w.traegheitsmoment;
        r.hoehe = w.hoehe;
        return r;
    };

    d.qs = {Querschnitt()};
    lies(QUER,
         {" Fehler beim Einlesen der Querschnittdaten (QUER) für Querschnitt",
          " Die Mindestanzahl der erforderlichen Parameter ist 5. Bei Querschnitten, die unsymmetrisch zur "
          "y-Achse sind, ist hu vorzugeben.",
          " Fehler beim Einlesen der Querschnittsdaten (QUER) bei Querschnitt ",
          " Die eingelesene Querschnittsnummer entspricht nicht der erwarteten Querschnittsnummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             Querschnitt r = querschnittMitNamen(f)
                                 ? querschnittAusForm(f)
                                 : Querschnitt(L.ganz(f, 0), L.ganz(f, 1), L.reell(f, 2), L.reell(f, 3),
                                               L.reell(f, 4), opt(5, f) ? L.reell(f, 5) : 0.0);
             L.verweis(r.wsNr, MATE, wer("Querschnitt", r.nr));
             r.leiteWerteAb(d);
             r.kontrolliereEingabe(d, mz);
             d.qs.push_back(r);
         });

    d.s = {Stabdaten()};
    lies(STAB,
         {"Fehler beim Einlesen der Stabdaten (STAB) für Stab ",
          "Die Mindestanzahl der erforderlichen Parameter ist 4. Bei Vorgabe von Stabendgelenken ist 1 "
          "weiterer "
          "Parameter erforderlich. Bei Berücksichtigung der Bettung sind 3 weitere Parameter vorzugeben.",
          " Fehler beim Einlesen der Stabdaten (STAB) bei Stab ",
          " Die eingelesene Stabnummer entspricht nicht der erwarteten Stabnummer.", "."},
         [&](const auto& f, int i, Meldungen& mz) {
             const bool gebettet = f.size() == 8;
             Stabdaten r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), L.ganz(f, 3), opt(4, f) ? f[4] : "000000",
                         gebettet ? L.reell(f, 5) : 0.0, gebettet ? L.reell(f, 6) : 0.0,
                         gebettet ? L.reell(f, 7) : 0.0);
             L.verweis(r.ak, KNOT, wer("Stab", r.nr));
             L.verweis(r.ek, KNOT, wer("Stab", r.nr));
             L.verweis(r.qsNr, QUER, wer("Stab", r.nr));
             r.uebernehmeDaten(d);
             r.kontrolliereEingabe(d, mz);
             d.s.push_back(r);
             // Coordinates written to six decimals leave a bar of 1 m a few
             // millionths longer: only what lies beyond that is too long.
             if (gebettet && r.laenge() > 1.0 + kLaengentoleranz)
                 meldeEingabefehler(mz, "Warnung",
                                    "Der Stab " + std::to_string(i) +
                                        " ist gebettet. Die Stablänge ist mit l = " + klartext(r.laenge()) +
                                        " m zu lang. Empfohlen ist max. 1,0 m.",
                                    false);
         });

    if (KNOT.kwZeile) warneUnbenutzteKnoten(d, m, *KNOT.kwZeile);

    d.lafa = {Lastfall()};
    lies(LAFA,
         {" Fehler beim Einlesen der Lastfalldaten (LAFA) für Lastfall ",
          " Die Anzahl der erf. Parameter ist mindestens 2. Ein weiterer ist optional.",
          " Fehler beim Einlesen der Lastfalldaten (LAFA) bei Lastfall ",
          " Die eingelesene Nummer des Lastfalls entspricht nicht der erwarteten Nummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             Lastfall r(L.ganz(f, 0), f[1], opt(2, f) ? L.reell(f, 2) : 1.0);
             r.kontrolliereEingabe(d, mz);
             d.lafa.push_back(r);
         });

    d.slast = {Stablasten()};
    lies(SLAS,
         {" Fehler beim Einlesen der Stablastdaten (SLAST) für Stablast ",
          " Die Anzahl der erforderlichen Parameter ist 5, ein weiterer ist optional.",
          " Fehler beim Einlesen der Stablastdaten (SLAS) bei Stablast ",
          " Die eingelesene Stablastnummer entspricht nicht der erwarteten Stablastnummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             // (a load inside the bar has its distance a from the start there)
             const bool einzeln = Stablasten::istEinzellastart(f[2]);
             Stablasten r(L.ganz(f, 0), L.ganz(f, 1), f[2], L.ganz(f, 3), L.reell(f, 4),
                          opt(5, f) && !einzeln ? L.reell(f, 5) : Stablasten::kNichtGegeben);
             if (einzeln && opt(5, f)) r.abstand = L.reell(f, 5);
             L.verweis(r.stNr, STAB, wer("Stablast", r.nr));
             L.verweis(r.lastfall, LAFA, wer("Stablast", r.nr));
             r.kontrolliereEingabe(d, mz);
             d.slast.push_back(r);
         });
    pruefeNaheEinzellasten(d, satzzeilen(SLAS), m);

    d.klast = {Knotenlasten()};
    lies(KLAS,
         {" Fehler beim Einlesen der Knotenlastdaten (KLAS) für Knotenlast ",
          " Die Anzahl der erforderlichen Parameter ist 5.",
          " Fehler beim Einlesen der Knotenlastdaten (KLAS) bei Knotenlast ",
          " Die eingelesene Nummer der Knotenlast entspricht nicht der erwarteten Nummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             Knotenlasten r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), L.ganz(f, 3), L.reell(f, 4));
             L.verweis(r.knNr, KNOT, wer("Knotenlast", r.nr));
             L.verweis(r.lastfall, LAFA, wer("Knotenlast", r.nr));
             r.kontrolliereEingabe(d, mz);
             d.klast.push_back(r);
         });

    d.imp = {Imperfektion()};
    lies(IMPF,
         {" Fehler beim Einlesen der Daten (IMPF) für Imperfektion ",
          " Die Anzahl der erforderlichen Parameter ist 6 oder optional 7",
          " Fehler beim Einlesen der Imperfektionen (IMPF) bei Imperfektion ",
          " Die eingelesene Nummer der Imperfektion entspricht nicht der erwarteten Nummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             Imperfektion r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), L.reell(f, 3), L.reell(f, 4),
                            L.reell(f, 5), opt(6, f) ? L.reell(f, 6) : -100.0);
             L.verweis(r.stNr, STAB, wer("Imperfektion", r.nr));
             L.verweis(r.lastfall, LAFA, wer("Imperfektion", r.nr));
             r.kontrolliereEingabe(d, mz);
             d.s[static_cast<std::size_t>(r.stNr)].impNr = r.nr;
             d.lafa[static_cast<std::size_t>(r.lastfall)].impLF = 1;
             r.berechneImperfektion(d); // the imperfect axis exists from the check on
             d.imp.push_back(r);
         });

    d.rb = {Auflager()};
    lies(RBED,
         {" Fehler beim Einlesen der Randbedingungen (RBED) für Randbedingung ",
          " Die Anzahl der erf. Parameter ist mindesrens 3. Ein weiterer ist optional.",
          " Fehler beim Einlesen der Randbedingungen (RBED) bei Randbedingung ",
          " Die eingelesene Nummer der Randbedingung entspricht nicht der erwarteten Nummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             Auflager r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), opt(3, f) ? L.reell(f, 3) : -1.0);
             L.verweis(r.knNr, KNOT, wer("Randbedingung", r.nr));
             r.kontrolliereEingabe(d, mz);
             d.rb.push_back(r);
         });

    if (RBED.kwZeile) warneDoppelteAuflager(d, m, *RBED.kwZeile);

    d.eav = {Auflagerverformungen()};
    lies(VBED,
         {" Fehler beim Einlesen der eingepr. Auflagerverschiebungen (VBED) für EAV ",
          " Die Anzahl der erforderlichen Parameter ist 5.",
          " Fehler beim Einlesen der eingeprägten Auflagerverschiebung (VBED) bei EAV ",
          " Die eingelesene Nummer der EAV entspricht nicht der erwarteten Nummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             Auflagerverformungen r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), L.ganz(f, 3), L.reell(f, 4));
             L.verweis(r.knNr, KNOT, wer("EAV", r.nr));
             L.verweis(r.lastfall, LAFA, wer("EAV", r.nr));
             r.kontrolliereEingabe(d, mz);
             d.eav.push_back(r);
         });

    d.efli = {Einflusslinie()};
    lies(EFLI,
         {" Fehler beim Einlesen der Einlusslininedaten (EFLI) für E-Linie ",
          " Die Anzahl der erforderlichen Parameter ist 3.",
          " Fehler beim Einlesen der Daten zur Einflusslinie (EFLI) bei EF-Linie ",
          " Die eingelesene Nummer der EF-Linie entspricht nicht der erwarteten Nummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             Einflusslinie r(L.ganz(f, 0), L.ganz(f, 1), f[2]);
             L.verweis(r.stab, STAB, wer("E-Linie", r.nr));
             r.kontrolliereEingabe(d, mz);
             d.efli.push_back(r);
         });

    // A combination line: number, then one factor per load case; more fields are ignored.
    auto kombination = [&](const std::vector<std::string>& f, const std::string& kw) {
        const auto noetig = static_cast<std::size_t>(1 + sy.anzLastfaelle);
        if (f.size() < noetig)
            L.fehler(L.aktuelleZeile(), kw,
                     "Die Zeile hat " + std::to_string(f.size()) +
                         " Felder; erwartet werden die Nummer der "
                         "Kombination und " +
                         std::to_string(sy.anzLastfaelle) + " Faktoren (einer je Lastfall), zusammen " +
                         std::to_string(noetig) + " Felder.");
        std::vector<double> fak(noetig, 0.0);
        for (std::size_t i = 1; i < noetig; ++i)
            fak[i] = L.reell(f, i);
        return Kombination(L.ganz(f, 0), std::move(fak));
    };

    d.lako = {Lastkombination()};
    lies(LAKO, {}, [&](const auto& f, int, Meldungen& mz) {
        Lastkombination r;
        static_cast<Kombination&>(r) = kombination(f, "LAKO:");
        r.kontrolliereEingabe(d, mz);
        d.lako.push_back(r);
    });
    if (sy.anzLastkomb > 0) d.syst.berechneFaktorenFuerLK(d);

    d.ewko = {EWKombination()};
    lies(EWKO,
         {"", "", " Fehler beim Einlesen der Einwirk.-kombination (EWKO) bei Kombinaton ",
          " Die eingelesene Nummer der Einwirkungskomb. entspricht nicht der erwarteten Nummer.", ""},
         [&](const auto& f, int, Meldungen& mz) {
             EWKombination r;
             static_cast<Kombination&>(r) = kombination(f, "EWKO:");
             r.kontrolliereEingabe(d, mz);
             d.ewko.push_back(r);
         });
    if (sy.anzEinwKomb > 0) d.syst.berechneFaktorenFuerEK(d);

    pruefeLastbetraege(d, m, KLAS.kwZeile, SLAS.kwZeile);
    d.fragen = leseUebungsfragen(zeilen, *systPos, d, m);
    d.lastzug = leseLastzug(zeilen, *systPos, d, m);

    return ds;
}

} // namespace fravo
