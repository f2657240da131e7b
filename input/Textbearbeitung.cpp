// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Textbearbeitung.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <new>
#include <set>

#include "base/Zahlformat.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"

namespace fravo::bearbeitung {

// Applies one edit to the text of a data set and leaves the lines it does not concern as they were
// written. bearbeite builds a Modell from the text, the wende overload for the edit changes it,
// folgeFreiheitsgraden adjusts the questions, and a changed text has to pass pruefungsfehler
// before it is handed out. An Ablehnung thrown on the way ends the edit with its message and the
// old text. setzeZaehler works on a Dokument alone: it recounts the records and corrects the
// counts a Modell relies on.
const char* const kZaehlerBlock[13] = {"KNOT:", "MATE:", "QUER:", "STAB:", "LAFA:", "SLAS:", "KLAS:",
                                       "IMPF:", "RBED:", "VBED:", "LAKO:", "EFLI:", "EWKO:"};

namespace {

// the blocks by their place among the counts of the SYST: line (the order in
// which the examples write them, too)
enum Blk : int { KNOT, MATE, QUER, STAB, LAFA, SLAS, KLAS, IMPF, RBED, VBED, LAKO, EFLI, EWKO, kBloecke };

// a refusal: the message goes to the caller, the text stays
struct Ablehnung {
    std::string text;
};

// \r is among the blanks, so in a text with \r\n line ends the last field of a line does not carry
// the \r.
const char* const kLeer = " \t\r\n\f\v";

// ---- fields of one line ----

struct Feld {
    // Start offset and length in bytes; both hold until the line they were taken from changes.
    std::size_t a = 0, n = 0;
};

// Returns positions instead of copies so that an edit can replace one field and keep the spacing
// around it: "1  0.0 4" gives {0,1}, {3,3}, {7,1}.
std::vector<Feld> felder(const std::string& s) {
    std::vector<Feld> f;
    std::size_t i = 0;
    while (true) {
        i = s.find_first_not_of(kLeer, i);
        if (i == std::string::npos) break;
        std::size_t j = s.find_first_of(kLeer, i);
        if (j == std::string::npos) j = s.size();
        f.push_back({i, j - i});
        i = j;
    }
    return f;
}

std::vector<std::string> woerter(const std::string& s) {
    std::vector<std::string> w;
    for (const Feld& f : felder(s))
        w.push_back(s.substr(f.a, f.n));
    return w;
}

// The whole text has to be a number: "3.0", "3x" and a value too large for long long give nullopt.
// A leading plus is cut off first because from_chars does not accept one.
std::optional<long long> alsGanz(std::string_view t) {
    if (t.size() > 1 && t[0] == '+') t.remove_prefix(1);
    long long v = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> alsReell(std::string_view t) {
    if (t.size() > 1 && t[0] == '+') t.remove_prefix(1);
    double v = 0.0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // This test comes before the range test, so "1e-400x" is refused although its number part is
    // out of range. An empty text gets past it and is caught by the error code below.
    if (p != t.data() + t.size()) return std::nullopt;
    // A number outside the range of double still counts as a number and reads as 0, as with
    // 1e-400.
    if (ec == std::errc::result_out_of_range) return 0.0;
    // from_chars reads "inf" and "nan" too; neither is a value for a data set.
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Field i set to t; the blanks around it stay.
void setzeFeld(std::string& s, std::size_t i, const std::string& t) {
    // The fields are looked up afresh on each call, so a caller may change several fields of a
    // line one after the other by index.
    const auto f = felder(s);
    if (i < f.size()) {
        s.replace(f[i].a, f[i].n, t);
        return;
    }
    // appended after the last field, before the line's trailing blanks (and \r)
    std::size_t ende = f.empty() ? 0 : f.back().a + f.back().n;
    // Gaps before field i are filled with zeros: setting field 3 of "1 2" to 5 gives "1 2 0 5".
    for (std::size_t k = f.size(); k < i; ++k) {
        s.insert(ende, " 0");
        ende += 2;
    }
    s.insert(ende, t);
    // The blank goes in at the same offset as t and therefore ends up in front of it. A first
    // field on an empty line needs none.
    if (!(f.empty() && i == 0)) s.insert(ende, " ");
}

// t inserted as field i (before the field now at i).
void fuegeFeldEin(std::string& s, std::size_t i, const std::string& t) {
    const auto f = felder(s);
    // Past the end the field is simply appended as the next one, without the zeros that setzeFeld
    // would put in for a larger index.
    if (i >= f.size()) {
        setzeFeld(s, f.size(), t);
        return;
    }
    s.insert(f[i].a, t + " ");
}

// Field i removed with the blanks before it (field 0 with those after it).
void entferneFeld(std::string& s, std::size_t i) {
    const auto f = felder(s);
    if (i >= f.size()) return;
    if (i == 0) {
        // Up to the start of field 1, so that the rest of the line moves to where field 0 stood:
        // "3 5 6" becomes "5 6".
        const std::size_t e = f.size() > 1 ? f[1].a : f[0].a + f[0].n;
        s.erase(f[0].a, e - f[0].a);
        return;
    }
    const std::size_t a = f[i - 1].a + f[i - 1].n;
    // Taking the blanks in front and not those behind keeps a trailing \r in place when the last
    // field goes.
    s.erase(a, f[i].a + f[i].n - a);
}

std::size_t anzahlFelder(const std::string& s) {
    return felder(s).size();
}

std::string feldText(const std::string& s, std::size_t i) {
    const auto f = felder(s);
    // A missing field reads as an empty text, which alsGanz and alsReell turn into nullopt.
    return i < f.size() ? s.substr(f[i].a, f[i].n) : std::string();
}

// ---- numbers as a student writes them ----

double ohneMinusNull(double v) {
    // -0.0 == 0.0 holds, so a negative zero comes out as plain 0 and is not written with a minus.
    return v == 0.0 ? 0.0 : v;
}

// plain form: 4.0, 0.5, 1.2e-05
std::string zahl(double v) {
    return klartext(ohneMinusNull(v));
}

// coordinates to the micrometre: a snapped 0.1 + 0.2 is written 0.3
std::string koordinate(double v) {
    const double r = std::round(v * 1e6) / 1e6;
    // For huge values, or when v * 1e6 overflows to infinity, the rounded value is no use and v
    // itself is written.
    return zahl(std::abs(r) < 1e15 ? r : v);
}

// material and section values: whole ones without a point (21000, 1940, 20)
std::string kennwert(double v) {
    v = ohneMinusNull(v);
    // The bound keeps the cast within the range of long long; 21000.0 is written "21000", while
    // 0.5 goes through klartext.
    if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    return klartext(v);
}

std::string ganz(long long v) {
    return std::to_string(v);
}

void endlich(double v, const std::string& was) {
    // Infinity and NaN have to be stopped before they are written, since alsReell would not read
    // them back as numbers. was is put into the sentence after "für", so callers pass it with its
    // article.
    if (!std::isfinite(v)) throw Ablehnung{"Der Wert für " + was + " ist keine endliche Zahl."};
}

// A new record line in the layout of the block's last records: fields
// separated by one blank, as the examples are written - unless the records
// stand in columns. Then each field starts where it starts in the last record,
// or ends where it ends there when the last two records agree on that end
// (numbers aligned to the right); separated by tabs when they are.
std::string gesetzt(const std::vector<std::string>& neu, const std::string* vorletzte,
                    const std::string* letzte) {
    auto einfach = [&](const std::string& trenner) {
        std::string t;
        for (std::size_t i = 0; i < neu.size(); ++i) {
            if (i) t += trenner;
            t += neu[i];
        }
        return t;
    };
    // Without an earlier record there is no layout to follow, so single blanks it is.
    if (!letzte) return einfach(" ");
    const auto f = felder(*letzte);
    if (f.empty()) return einfach(" ");
    // An indented first field already means columns. Tabs need at least two fields, since one
    // field has no separator to judge by.
    bool spalten = f[0].a > 0, tabs = f.size() > 1;
    for (std::size_t i = 1; i < f.size(); ++i) {
        const std::string zwischen =
            letzte->substr(f[i - 1].a + f[i - 1].n, f[i].a - f[i - 1].a - f[i - 1].n);
        // Any gap other than exactly one blank means columns; any gap holding something besides
        // tabs rules out tabs as the separator.
        if (zwischen != " ") spalten = true;
        if (zwischen.find_first_not_of('\t') != std::string::npos) tabs = false;
    }
    if (tabs) return einfach("\t");
    // A mix of tabs and blanks has no byte columns that could be matched, so such a block also
    // gets single blanks.
    if (!spalten || letzte->find('\t') != std::string::npos) return einfach(" ");
    const auto g = vorletzte ? felder(*vorletzte) : std::vector<Feld>{};
    std::string t;
    for (std::size_t i = 0; i < neu.size(); ++i) {
        // One blank after the text so far is the least a field needs; the column wish below can
        // move it further right but not closer.
        std::size_t ziel = t.empty() ? 0 : t.size() + 1; // where the field starts
        if (i < f.size()) {
            // Same end but a different start in the last two records is the sign of right
            // alignment. Records whose fields have the same width do not show it and are treated
            // as aligned to the left.
            const bool rechts = i < g.size() && g[i].a + g[i].n == f[i].a + f[i].n && g[i].a != f[i].a;
            // With an end at 12 a new field of 4 characters starts at 8. The min keeps the
            // unsigned difference from wrapping when the field is longer than the whole column
            // position.
            const std::size_t wunsch =
                rechts ? f[i].a + f[i].n - std::min(f[i].a + f[i].n, neu[i].size()) : f[i].a;
            ziel = std::max(ziel, wunsch);
        }
        t.append(ziel - t.size(), ' ');
        t += neu[i];
    }
    return t;
}

// ---- the text as lines ----

struct Zeile {
    // The line without its \n but with a \r if it has one. Deleting just sets weg, so the places
    // of the other lines in the store stay the same.
    std::string text;
    bool weg = false;
};

// The text as lines that are addressed by handles. A handle is the index in z_, which only grows;
// folge_ holds the order in which the lines are written. Inserting appends to z_ and puts the new
// handle into folge_, deleting marks the line, so handles kept by Modell stay valid through both.
// An unchanged document gives back its text byte for byte.
class Dokument {
  public:
    explicit Dokument(const std::string& text) {
        std::size_t a = 0;
        while (a <= text.size()) {
            const std::size_t e = text.find('\n', a);
            if (e == std::string::npos) {
                // What follows the last \n is a line only if it is not empty: "a\n" has one line
                // and a closing line break, "a\nb" has two lines and none.
                if (a < text.size()) {
                    neu(text.substr(a));
                    schlussUmbruch_ = false;
                }
                break;
            }
            neu(text.substr(a, e - a));
            schlussUmbruch_ = true;
            a = e + 1;
        }
        // The first line decides the line end of the whole text; lines added later get the same \r
        // so that the text does not become mixed.
        if (!z_.empty() && !z_.front().text.empty() && z_.front().text.back() == '\r') ende_ = "\r";
        folge_.resize(z_.size());
        for (std::size_t i = 0; i < z_.size(); ++i)
            folge_[i] = static_cast<int>(i);
    }

    std::string text() const {
        std::string t;
        bool erste = true;
        for (const int h : folge_) {
            // Skipped lines take their line break with them, because a break is written before a
            // line and not after it.
            if (z_[static_cast<std::size_t>(h)].weg) continue;
            if (!erste) t += '\n';
            t += z_[static_cast<std::size_t>(h)].text;
            erste = false;
        }
        // The closing line break returns if the text had one, but not for a document with no line
        // left.
        if (schlussUmbruch_ && !erste) t += '\n';
        return t;
    }

    // Counts stored lines, deleted ones included, so it is the bound for handles and not the
    // length of the text.
    std::size_t anzahl() const { return z_.size(); }
    // The reference lasts until the next insertion, as z_ may move its lines when it grows. Keep
    // the handle and index again after fuegeNach, fuegeVor or haengeAn.
    std::string& operator[](int h) { return z_[static_cast<std::size_t>(h)].text; }
    const std::string& operator[](int h) const { return z_[static_cast<std::size_t>(h)].text; }
    void loesche(int h) { z_[static_cast<std::size_t>(h)].weg = true; }
    bool weg(int h) const { return z_[static_cast<std::size_t>(h)].weg; }

    // A new line after line h (h < 0: at the start of the text); its handle.
    int fuegeNach(int h, const std::string& text) {
        const int n = neu(text + ende_);
        // h has to be a handle of this document; for an unknown one find returns end() and the
        // step past it would be invalid. Deleted lines are still in folge_ and can serve as the
        // place.
        auto it = h < 0 ? folge_.begin() : std::find(folge_.begin(), folge_.end(), h) + 1;
        folge_.insert(it, n);
        // The first line of an empty text gets a closing line break, as there is no earlier text
        // to take the habit from.
        if (folge_.size() == 1) schlussUmbruch_ = true;
        return n;
    }
    int fuegeVor(int h, const std::string& text) {
        const int n = neu(text + ende_);
        folge_.insert(std::find(folge_.begin(), folge_.end(), h), n);
        return n;
    }

    // the 1-based line of h in the text made from the document; 0: deleted
    std::size_t zeilennummer(int h) const {
        if (h < 0 || weg(h)) return 0;
        std::size_t n = 0;
        for (const int g : folge_) {
            if (z_[static_cast<std::size_t>(g)].weg) continue;
            ++n;
            if (g == h) return n;
        }
        return 0;
    }

  private:
    int neu(std::string t) {
        z_.push_back({std::move(t), false});
        return static_cast<int>(z_.size() - 1);
    }
    std::vector<Zeile> z_;
    std::vector<int> folge_;
    std::string ende_;
    bool schlussUmbruch_ = false;
};

bool beginntMit(const std::string& s, std::string_view w) {
    // Matches from the first byte of the line, so an indented block word is not found this way;
    // istSchluesselzeile does skip leading blanks.
    return std::string_view(s).starts_with(w);
}

bool istSchluesselzeile(const std::string& s) {
    const auto w = felder(s);
    if (w.empty()) return false;
    const std::string f = s.substr(w[0].a, w[0].n);
    // The whole first word has to match. A block word with text glued to it is no key line here,
    // though beginntMit would accept it.
    return std::find(kSchluesselwoerter.begin(), kSchluesselwoerter.end(), f) != kSchluesselwoerter.end();
}

// ---- the data set as the edits see it ----

class Modell {
  public:
    // Finds the places of everything an edit may touch and changes nothing. It refuses a text
    // whose SYST: line or counts cannot be relied on, since the record lists are cut off by those
    // counts. Blocks that are missing are allowed: they keep kw = -1 until haengeAn inserts them.
    explicit Modell(const std::string& text) : d(text) {
        int systKw = -1;
        for (std::size_t h = 0; h < d.anzahl(); ++h)
            if (beginntMit(d[static_cast<int>(h)], "SYST:")) {
                systKw = static_cast<int>(h);
                break;
            }
        if (systKw < 0)
            throw Ablehnung{"Der Datensatz hat keine Zeile SYST:; ohne sie kann er nicht bearbeitet werden."};
        if (static_cast<std::size_t>(systKw) + 1 >= d.anzahl())
            throw Ablehnung{"Unter SYST: fehlt die Zeile mit dem Systemnamen und den 13 Anzahlen."};
        // The line right below SYST: is taken as it stands; it is not searched for past blank
        // lines.
        syst = systKw + 1;
        const auto w = woerter(d[syst]);
        if (w.size() != 14)
            throw Ablehnung{"Die Zeile unter SYST: (Zeile " + std::to_string(syst + 1) +
                            ") hat nicht die 14 Angaben Systemname und 13 Anzahlen. Setzen Sie zuerst die "
                            "Anzahlen."};
        for (int b = 0; b < kBloecke; ++b) {
            const auto v = alsGanz(w[static_cast<std::size_t>(b) + 1]);
            // The upper bound also keeps the cast to int and later products such as 3 * nodes well
            // within range.
            if (!v || *v < 0 || *v > 100000)
                throw Ablehnung{"Die " + std::to_string(b + 1) + ". Anzahl unter SYST: (Zeile " +
                                std::to_string(syst + 1) + ") ist keine gültige Anzahl."};
            anz[static_cast<std::size_t>(b)] = static_cast<int>(*v);
        }
        // The first line starting with the block word counts as the block; later ones of the same
        // name are not looked at.
        for (int b = 0; b < kBloecke; ++b) {
            kw[static_cast<std::size_t>(b)] = -1;
            for (std::size_t h = 0; h < d.anzahl(); ++h)
                if (beginntMit(d[static_cast<int>(h)], kZaehlerBlock[b])) {
                    kw[static_cast<std::size_t>(b)] = static_cast<int>(h);
                    break;
                }
            const int k = kw[static_cast<std::size_t>(b)];
            if (k < 0) continue;
            // The count sets how many lines are taken, but the next key line or the end of the
            // text stops earlier. A block can therefore have fewer lines than its count says,
            // which is why satz can return -1 for a number within the count.
            for (int i = 1; i <= anz[static_cast<std::size_t>(b)]; ++i) {
                const std::size_t h = static_cast<std::size_t>(k + i);
                if (h >= d.anzahl() || istSchluesselzeile(d[static_cast<int>(h)])) break;
                saetze[static_cast<std::size_t>(b)].push_back(static_cast<int>(h));
            }
        }
        // the exercise questions stand in the free text before SYST:
        for (int h = 0; h < systKw; ++h) {
            const std::string& s = d[h];
            const std::size_t a = s.find_first_not_of(" \t");
            if (a != std::string::npos && s.compare(a, 6, "FRAGE:") == 0) fragen.push_back(h);
            if (a != std::string::npos && s.compare(a, 4, "WEG:") == 0) wege.push_back(h);
        }
    }

    int anzahl(Blk b) const { return anz[b]; }
    // the line of record i (1-based) of block b, -1 when the text lacks it
    int satz(Blk b, int i) const {
        return i >= 1 && static_cast<std::size_t>(i) <= saetze[b].size()
                   ? saetze[b][static_cast<std::size_t>(i - 1)]
                   : -1;
    }
    // Asks for both the count and the line, so a record that is counted but not written is treated
    // as not there.
    bool gibt(Blk b, int i) const { return i >= 1 && i <= anz[b] && satz(b, i) >= 0; }

    // whole-number field f of record i; 0 when it is none
    long long ganzfeld(Blk b, int i, std::size_t f) const {
        const int h = satz(b, i);
        if (h < 0) return 0;
        // 0 is a harmless answer for the reference tests: records are numbered from 1, so it
        // matches no deleted or wanted record.
        return alsGanz(feldText(d[h], f)).value_or(0);
    }
    double reellfeld(Blk b, int i, std::size_t f) const {
        const int h = satz(b, i);
        if (h < 0) return 0.0;
        return alsReell(feldText(d[h], f)).value_or(0.0);
    }

    // Field f of line h set to t, unless it holds the same value already.
    void setzeZahl(int h, std::size_t f, const std::string& t) {
        const std::string alt = feldText(d[h], f);
        const auto a = alsReell(alt), n = alsReell(t);
        // Comparing values instead of spellings leaves "4.00" in place when 4.0 is set. An edit
        // that changes nothing then yields the same text, and bearbeite skips the check.
        if (!alt.empty() && a && n && *a == *n) return;
        if (!alt.empty() && alt == t) return;
        setzeFeld(d[h], f, t);
    }

    void setzeAnzahl(Blk b, int n) {
        if (anz[b] == n) return;
        anz[b] = n;
        // Field 0 of the line is the system name, so the count of block b stands in field b + 1.
        setzeFeld(d[syst], static_cast<std::size_t>(b) + 1, ganz(n));
    }

    // A record at the end of block b (its fields after the number); its number.
    // A block that is missing is inserted at its usual place.
    int haengeAn(Blk b, const std::string& rest) {
        // The number follows the count and not the last line, and the count is raised at the end;
        // several calls in a row thus give consecutive numbers.
        const int nr = anz[b] + 1;
        std::vector<std::string> neu = woerter(rest);
        neu.insert(neu.begin(), ganz(nr));
        const std::size_t n = saetze[b].size();
        // The line is laid out before anything is inserted, because the pointers passed here refer
        // to lines that an insertion may move.
        const std::string zeile =
            gesetzt(neu, n >= 2 ? &d[saetze[b][n - 2]] : nullptr, n >= 1 ? &d[saetze[b][n - 1]] : nullptr);
        int h = -1;
        if (kw[b] >= 0) {
            // An empty block takes its first record directly below its key line.
            h = d.fuegeNach(saetze[b].empty() ? kw[b] : saetze[b].back(), zeile);
        } else {
            // A missing block goes behind the last line of the nearest block before it in the
            // order of Blk. If there is none, it goes in front of the nearest block after it, and
            // with no block at all below the counts. For example, a missing LAFA: follows the last
            // STAB: record.
            int vorher = -1, danach = -1;
            for (int c = b - 1; c >= 0 && vorher < 0; --c)
                if (kw[static_cast<std::size_t>(c)] >= 0)
                    vorher = saetze[static_cast<std::size_t>(c)].empty()
                                 ? kw[static_cast<std::size_t>(c)]
                                 : saetze[static_cast<std::size_t>(c)].back();
            for (int c = b + 1; c < kBloecke && vorher < 0 && danach < 0; ++c)
                if (kw[static_cast<std::size_t>(c)] >= 0) danach = kw[static_cast<std::size_t>(c)];
            if (vorher >= 0)
                kw[b] = d.fuegeNach(vorher, kZaehlerBlock[b]);
            else if (danach >= 0)
                kw[b] = d.fuegeVor(danach, kZaehlerBlock[b]);
            else
                kw[b] = d.fuegeNach(syst, kZaehlerBlock[b]);
            // kw[b] now holds the new key line, so the next record of this block takes the short
            // way above.
            h = d.fuegeNach(kw[b], zeile);
        }
        saetze[b].push_back(h);
        setzeAnzahl(b, nr);
        return nr;
    }

    Dokument d;
    // Handle of the line with the system name and the 13 counts.
    int syst = -1;
    // The counts as the SYST: line states them; changes have to go through setzeAnzahl so that the
    // line follows.
    std::array<int, kBloecke> anz{};
    // Handle of the key line of each block, -1 for a block the text does not have.
    std::array<int, kBloecke> kw{};
    // Handles of the record lines: record i of block b is saetze[b][i - 1].
    std::array<std::vector<int>, kBloecke> saetze;
    // Handles of the FRAGE: lines in front of SYST:, whose references have to follow each edit.
    std::vector<int> fragen;
    std::vector<int> wege; // the path of a load train: WEG: and its bars
    // the new number of each node (element 0 unused, 0: deleted) after a
    // deletion; empty: the nodes kept their numbers
    std::vector<int> knotenNeu;
};

// ---- deleting records with everything that refers to them ----

struct Loeschung {
    // For each block the 1-based numbers of the records to delete, as they are before the
    // deletion. A set, because the cascade may name a record twice while the count must drop by
    // one, and because the combination factors are removed in descending order.
    std::array<std::set<int>, kBloecke> weg;
};

std::string objektname(Blk b) {
    switch (b) {
    case KNOT:
        return "Knoten";
    case STAB:
        return "Stab";
    case LAFA:
        return "Lastfall";
    case LAKO:
        return "Lastkombination";
    case EFLI:
        return "Einflusslinie";
    case EWKO:
        return "Einwirkungskombination";
    default:
        return "Satz";
    }
}

std::string grossbuchstaben(std::string t) {
    for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// The numbers an exercise question names: (block, field index in the line,
// number, text before the number in that field).
struct FragenBezug {
    Blk b;
    // Index of the field to rewrite, counted over the whole line with FRAGE: as field 0 if it
    // stands alone.
    std::size_t feld;
    long long nr;
    // Text glued to the number, kept so that the field can be put together again: "FRAGE:LF2" has
    // the prefix "FRAGE:LF", "EK1-II" the suffix "-II".
    std::string vorsatz, nachsatz;
};

// Lists the records a question refers to: at most one load situation and one bar or node. "FRAGE:
// LF2 M STAB 3" gives load case 2 in field 1 and bar 3 in field 4. Words it does not understand
// are passed over.
std::vector<FragenBezug> bezuegeDerFrage(const std::string& zeile) {
    std::vector<FragenBezug> r;
    auto w = woerter(zeile);
    std::size_t start = 0;
    // "FRAGE:" alone or glued to the load situation ("FRAGE:LF1")
    if (w.empty()) return r;
    std::size_t erst = 0;
    std::string lage;
    if (w[0] == "FRAGE:") {
        if (w.size() < 2) return r;
        erst = 1;
        lage = w[1];
    } else if (beginntMit(w[0], "FRAGE:")) {
        lage = w[0].substr(6);
    } else {
        return r;
    }
    start = erst;
    // the load situation: LF1, LK1, EL1, EK1, EK1-I, EK1-II (any case)
    std::string g = grossbuchstaben(lage);
    std::string nach;
    if (g.size() > 3 && g.ends_with("-II"))
        nach = lage.substr(lage.size() - 3);
    else if (g.size() > 2 && g.ends_with("-I"))
        nach = lage.substr(lage.size() - 2);
    // The suffix is cut off by length, so "EK1-II" leaves "EK1". It was copied from lage and not
    // from the capitals, which keeps the user's letter case when the field is rewritten.
    const std::string kern = g.substr(0, g.size() - nach.size());
    if (kern.size() > 2) {
        const std::string art = kern.substr(0, 2);
        const auto nr = alsGanz(kern.substr(2));
        // kBloecke stands for "no such kind" here; it must not be used as an index, hence the test
        // before the push.
        const Blk b = art == "LF"   ? LAFA
                      : art == "LK" ? LAKO
                      : art == "EL" ? EFLI
                      : art == "EK" ? EWKO
                                    : kBloecke;
        if (nr && b != kBloecke)
            r.push_back({b, start, *nr, (erst == 0 ? "FRAGE:" : "") + lage.substr(0, 2), nach});
    }
    for (std::size_t i = start + 1; i + 1 < w.size(); ++i) {
        const std::string o = grossbuchstaben(w[i]);
        if (o != "STAB" && o != "KNOTEN") continue;
        if (const auto nr = alsGanz(w[i + 1])) r.push_back({o == "STAB" ? STAB : KNOT, i + 1, *nr, "", ""});
        // The search ends at the first STAB or KNOTEN, whether or not a number follows it.
        break;
    }
    return r;
}

// Applies the deletion: the records that refer to a deleted one go too, the rest
// is renumbered and every reference follows.
void loesche(Modell& m, Loeschung l) {
    // The cascade runs from nodes to bars to what hangs on bars. This order matters: the bars that
    // go with a node have to be in weg[STAB] before member loads, influence lines and
    // imperfections are tested against it.
    auto& weg = l.weg;
    // nodes take their bars, supports, nodal loads and prescribed displacements
    for (int i = 1; i <= m.anzahl(STAB); ++i)
        if (weg[KNOT].count(static_cast<int>(m.ganzfeld(STAB, i, 1))) ||
            weg[KNOT].count(static_cast<int>(m.ganzfeld(STAB, i, 2))))
            weg[STAB].insert(i);
    // In these three blocks field 1 is the node; in the three blocks below it is the bar.
    for (const Blk b : {RBED, KLAS, VBED})
        for (int i = 1; i <= m.anzahl(b); ++i)
            if (weg[KNOT].count(static_cast<int>(m.ganzfeld(b, i, 1)))) weg[b].insert(i);
    // bars take their member loads, influence lines and imperfections
    for (const Blk b : {SLAS, EFLI, IMPF})
        for (int i = 1; i <= m.anzahl(b); ++i)
            if (weg[STAB].count(static_cast<int>(m.ganzfeld(b, i, 1)))) weg[b].insert(i);
    // load cases take their loads, displacements and imperfections
    for (const auto& [b, f] : {std::pair{SLAS, 3}, {KLAS, 3}, {VBED, 3}, {IMPF, 2}})
        for (int i = 1; i <= m.anzahl(b); ++i)
            if (weg[LAFA].count(static_cast<int>(m.ganzfeld(b, i, static_cast<std::size_t>(f)))))
                weg[b].insert(i);

    // new numbers: 0 for a deleted record
    std::array<std::vector<int>, kBloecke> neu;
    for (int b = 0; b < kBloecke; ++b) {
        const auto bb = static_cast<std::size_t>(b);
        // Element 0 stays unused so that old numbers index directly: deleting record 2 of 4 gives
        // 0, 1, 0, 2, 3.
        neu[bb].assign(static_cast<std::size_t>(m.anz[bb]) + 1, 0);
        int n = 0;
        for (int i = 1; i <= m.anz[bb]; ++i)
            neu[bb][static_cast<std::size_t>(i)] = weg[bb].count(i) ? 0 : ++n;
    }
    auto abbild = [&](Blk b, long long alt) -> long long {
        // A number outside the block is handed back as it is. The wrong reference stays visible in
        // the text for the check to report, instead of being turned into a valid one.
        if (alt < 1 || alt > m.anz[b]) return alt;
        return neu[b][static_cast<std::size_t>(alt)];
    };
    // Left empty when no node goes, which folgeFreiheitsgraden reads as "node numbers unchanged".
    if (!weg[KNOT].empty()) m.knotenNeu = neu[KNOT];

    // the exercise questions must not lose what they ask about
    for (const int h : m.fragen)
        for (const auto& bz : bezuegeDerFrage(m.d[h]))
            if (bz.nr >= 1 && bz.nr <= m.anz[bz.b] && abbild(bz.b, bz.nr) == 0) {
                // Refusing happens in a pass of its own, before any question is rewritten and
                // before any line is deleted, so the quoted text and the line number are those the
                // user sees.
                const std::string s = m.d[h];
                const std::size_t a = s.find_first_not_of(" \t");
                throw Ablehnung{"Die Übungsfrage in Zeile " + std::to_string(m.d.zeilennummer(h)) + " („" +
                                s.substr(a, s.find_last_not_of(kLeer) + 1 - a) + "“) fragt nach " +
                                objektname(bz.b) + " " + std::to_string(bz.nr) +
                                (bz.b == KNOT || bz.b == STAB || bz.b == LAFA ? ", der" : ", die") +
                                " dabei gelöscht würde. Löschen oder ändern Sie zuerst die Frage."};
            }
    for (const int h : m.fragen)
        for (const auto& bz : bezuegeDerFrage(m.d[h]))
            if (const long long n = abbild(bz.b, bz.nr); n != bz.nr)
                setzeFeld(m.d[h], bz.feld, bz.vorsatz + ganz(n) + bz.nachsatz);

    // the path of a load train runs over bars that stay, under their new numbers
    for (const int h : m.wege) {
        // A copy of the words; the line itself may be rewritten during the loop without disturbing
        // it.
        const auto w = woerter(m.d[h]);
        for (std::size_t i = 0; i < w.size(); ++i) {
            // The first word begins with WEG:, perhaps with a bar number glued to it as in
            // "WEG:3"; the prefix is cut for reading and put back for writing.
            const std::string vorsatz = i == 0 ? "WEG:" : "";
            if (i == 0 && w[0] == "WEG:") continue;
            const auto nr = alsGanz(std::string_view(w[i]).substr(vorsatz.size()));
            // Words that are no whole numbers are left alone.
            if (!nr) continue;
            const long long n = abbild(STAB, *nr);
            if (n == 0)
                throw Ablehnung{"Der Weg des Lastzugs in Zeile " + std::to_string(m.d.zeilennummer(h)) +
                                " führt über Stab " + std::to_string(*nr) +
                                ", der dabei gelöscht würde. Ändern Sie zuerst die Zeile WEG:."};
            if (n != *nr) setzeFeld(m.d[h], i, vorsatz + ganz(n));
        }
    }

    // references of the records that stay
    struct Verweis {
        Blk b;
        // Index in the line, where field 0 is the record's own number.
        std::size_t feld;
        Blk ziel;
    };
    // The references between records: field feld of block b names a record of block ziel. A block
    // that gains a reference needs a row here as well as a step in the cascade above, or deletions
    // would leave its old numbers behind.
    const Verweis verweise[] = {{STAB, 1, KNOT}, {STAB, 2, KNOT}, {SLAS, 1, STAB}, {SLAS, 3, LAFA},
                                {KLAS, 1, KNOT}, {KLAS, 3, LAFA}, {IMPF, 1, STAB}, {IMPF, 2, LAFA},
                                {RBED, 1, KNOT}, {VBED, 1, KNOT}, {VBED, 3, LAFA}, {EFLI, 1, STAB}};
    for (const Verweis& v : verweise)
        for (int i = 1; i <= m.anzahl(v.b); ++i) {
            // Lines about to be deleted need no new references.
            if (weg[v.b].count(i)) continue;
            const int h = m.satz(v.b, i);
            if (h < 0) continue;
            const auto alt = alsGanz(feldText(m.d[h], v.feld));
            if (!alt) continue;
            if (const long long n = abbild(v.ziel, *alt); n != *alt && n != 0)
                setzeFeld(m.d[h], v.feld, ganz(n));
        }
    // the factors of deleted load cases leave the combination lines
    for (const Blk b : {LAKO, EWKO})
        for (int i = 1; i <= m.anzahl(b); ++i) {
            const int h = m.satz(b, i);
            if (h < 0 || weg[b].count(i)) continue;
            // Load case n has its factor in field n, after the combination's own number. Going
            // from the highest number down keeps the lower indexes right: taking 4 and then 2 out
            // of "1 a b c d" leaves "1 a c".
            for (auto it = weg[LAFA].rbegin(); it != weg[LAFA].rend(); ++it)
                if (static_cast<std::size_t>(*it) < anzahlFelder(m.d[h]))
                    entferneFeld(m.d[h], static_cast<std::size_t>(*it));
        }

    // the records themselves: deleted, the others renumbered
    for (int b = 0; b < kBloecke; ++b) {
        const auto bb = static_cast<std::size_t>(b);
        // Blocks that lose nothing are not touched, so their own numbers stay as they are written
        // even if they are out of step.
        if (weg[bb].empty()) continue;
        std::vector<int> bleiben;
        for (int i = 1; i <= static_cast<int>(m.saetze[bb].size()); ++i) {
            const int h = m.saetze[bb][static_cast<std::size_t>(i - 1)];
            if (weg[bb].count(i)) {
                // The handle leaves saetze as well, since it is not added to bleiben.
                m.d.loesche(h);
                continue;
            }
            bleiben.push_back(h);
            const int n = neu[bb][std::min(static_cast<std::size_t>(i), neu[bb].size() - 1)];
            // combination numbers need not follow their place: only those that do
            // are renumbered
            const auto alt = alsGanz(feldText(m.d[h], 0));
            if (n != i && alt && *alt == i) setzeFeld(m.d[h], 0, ganz(n));
        }
        m.saetze[bb] = bleiben;
        // Comes last because abbild compares with the old counts; lowering a count earlier would
        // make valid references look out of range.
        m.setzeAnzahl(static_cast<Blk>(b), m.anz[bb] - static_cast<int>(weg[bb].size()));
    }
}

// ---- questions that name a degree of freedom ----

// The free degrees of freedom (0-based rows 3 (node - 1) + direction) as the
// RBED: lines leave them: a rigid support holds its row, a spring does not.
std::vector<int> freieFreiheitsgrade(const Modell& m) {
    const int n = 3 * m.anzahl(KNOT);
    std::vector<char> gehalten(static_cast<std::size_t>(n), 0);
    for (int i = 1; i <= m.anzahl(RBED); ++i) {
        const int h = m.satz(RBED, i);
        if (h < 0) continue;
        // A support line without a stiffness is rigid, written here as -1 like an explicit
        // negative value.
        const double c = anzahlFelder(m.d[h]) >= 4 ? m.reellfeld(RBED, i, 3) : -1.0;
        // Node 2 in direction 3 gives row 3 * 1 + 3 - 1 = 5. Rows outside the system, from a wrong
        // node or direction, are skipped by the test below.
        const long long z = 3 * (m.ganzfeld(RBED, i, 1) - 1) + m.ganzfeld(RBED, i, 2) - 1;
        if (c < 0.0 && z >= 0 && z < n) gehalten[static_cast<std::size_t>(z)] = 1;
    }
    std::vector<int> f;
    // The list is ascending, so the position of a row in it plus 1 is its row number in the
    // reduced matrix.
    for (int z = 0; z < n; ++z)
        if (!gehalten[static_cast<std::size_t>(z)]) f.push_back(z);
    return f;
}

std::string fhgName(int zeile) { // "u2": direction and node of a 0-based row
    static const char* const r[3] = {"u", "w", "phi"};
    // Row 4 is "w2": 4 % 3 = 1 picks w, 4 / 3 + 1 = 2 is the node.
    return r[zeile % 3] + std::to_string(zeile / 3 + 1);
}

// The exercise questions on an entry of the displacement vector ("LF1 V 5",
// rows of all DOFs) or of the reduced system matrix ("Kred 2 3", rows of the
// free DOFs) follow the edit to the same DOF: a deleted node shifts the rows
// behind it, a support added or removed those of the reduced system. A DOF
// that is gone (its node deleted, or held now) refuses the edit.
void folgeFreiheitsgraden(Modell& m, const std::vector<int>& freiVorher, int knotenVorher) {
    // Taken from the model after the edit, while freiVorher was taken before it; the two lists
    // together map an old reduced row to its new one.
    const std::vector<int> freiNachher = freieFreiheitsgrade(m);
    auto knoten = [&](int k) { // new number of old node k (1-based), 0: deleted
        if (m.knotenNeu.empty()) return k;
        return k >= 1 && static_cast<std::size_t>(k) < m.knotenNeu.size()
                   ? m.knotenNeu[static_cast<std::size_t>(k)]
                   : k;
    };
    for (const int h : m.fragen) {
        // These offsets are good for recognising the question only. The loop that rewrites numbers
        // reads each field afresh, since the line may have changed length by then.
        const auto f = felder(m.d[h]);
        auto wort = [&](std::size_t i) {
            return i < f.size() ? grossbuchstaben(m.d[h].substr(f[i].a, f[i].n)) : std::string();
        };
        // the words after FRAGE: (glued to it or not)
        std::size_t erst = wort(0) == "FRAGE:" ? 1 : 0;
        std::string w0 = wort(erst);
        // Cuts off "FRAGE:" when it is glued to the next word; the min guards a shorter word.
        if (erst == 0) w0 = w0.substr(std::min<std::size_t>(6, w0.size()));
        std::vector<std::size_t> zeilenfelder;
        bool reduziert = false;
        if (w0 == "KRED") {
            reduziert = true;
            // Row and column of the matrix entry; both have to follow the edit separately.
            zeilenfelder = {erst + 1, erst + 2};
        } else if (wort(erst + 1) == "V") {
            zeilenfelder = {erst + 2};
        } else {
            continue;
        }
        const std::size_t a = m.d[h].find_first_not_of(" \t");
        const std::string frage = m.d[h].substr(a, m.d[h].find_last_not_of(kLeer) + 1 - a);
        for (const std::size_t i : zeilenfelder) {
            const auto nr = alsGanz(feldText(m.d[h], i));
            const long long grenze =
                reduziert ? static_cast<long long>(freiVorher.size()) : 3LL * knotenVorher;
            // A number that was out of range before the edit names no degree of freedom that could
            // be followed, so it stays.
            if (!nr || *nr < 1 || *nr > grenze) continue;
            // From here on both kinds of question work with a 0-based row of the full system; for
            // the reduced matrix freiVorher translates.
            const int alt =
                reduziert ? freiVorher[static_cast<std::size_t>(*nr - 1)] : static_cast<int>(*nr - 1);
            const int k = knoten(alt / 3 + 1);
            // With node 2 of 3 deleted, "V 8" has alt = 7: node 3, direction w. Node 3 is now 2,
            // so jetzt = 3 * 1 + 1 = 4 and the question becomes "V 5".
            const int jetzt = k == 0 ? -1 : 3 * (k - 1) + alt % 3;
            long long neu = jetzt + 1;
            if (reduziert && jetzt >= 0) {
                const auto it = std::find(freiNachher.begin(), freiNachher.end(), jetzt);
                // Not in the list means the degree of freedom still exists but is held by a
                // support now; 0 marks this for the refusal.
                neu = it == freiNachher.end() ? 0 : it - freiNachher.begin() + 1;
            }
            if (jetzt < 0 || neu == 0)
                throw Ablehnung{"Die Übungsfrage in Zeile " + std::to_string(m.d.zeilennummer(h)) + " („" +
                                frage + "“) fragt nach dem Freiheitsgrad " + fhgName(alt) + ", der dabei " +
                                (jetzt < 0 ? "mit seinem Knoten gelöscht" : "festgehalten") +
                                " würde. Löschen oder ändern Sie zuerst die Frage."};
            if (neu != *nr) setzeFeld(m.d[h], i, ganz(neu));
        }
    }
}

// ---- the edits ----

struct Ziel {
    // Line and record that the caller should show after the edit. An empty Ziel, as the deletions
    // return it, has no line.
    int h = -1;
    int nr = 0;
};

// Guard for a record number that comes from outside; the code after it may use satz without
// testing for -1.
void brauche(const Modell& m, Blk b, int nr) {
    if (m.gibt(b, nr)) return;
    // In the order of Blk, as it is indexed by b. The entries are in the accusative with a small
    // first letter, which the line below raises for the start of the sentence: "Den Knoten 7 gibt
    // es im Datensatz nicht".
    static const char* const namen[] = {"den Knoten",
                                        "den Werkstoff",
                                        "den Querschnitt",
                                        "den Stab",
                                        "den Lastfall",
                                        "die Stablast",
                                        "die Knotenlast",
                                        "die Imperfektion",
                                        "die Randbedingung",
                                        "die eingeprägte Verschiebung",
                                        "die Lastkombination",
                                        "die Einflusslinie",
                                        "die Einwirkungskombination"};
    std::string t = std::string(namen[b]);
    t[0] = 'D';
    throw Ablehnung{t + " " + std::to_string(nr) + " gibt es im Datensatz nicht (es gibt " +
                    std::to_string(m.anzahl(b)) + ")."};
}

std::string stelle(Punkt p) {
    return "x = " + koordinate(p.x) + " m, z = " + koordinate(p.z) + " m";
}

constexpr double kFang = 1e-3; // m: two nodes closer than this are one

// Returns the lowest-numbered node at p, or 0. ausser leaves out the node that is being moved,
// which would otherwise be found at its own old place.
int knotenBei(const Modell& m, Punkt p, int ausser = 0) {
    for (int i = 1; i <= m.anzahl(KNOT); ++i) {
        if (i == ausser || m.satz(KNOT, i) < 0) continue;
        if (std::hypot(m.reellfeld(KNOT, i, 1) - p.x, m.reellfeld(KNOT, i, 2) - p.z) < kFang) return i;
    }
    return 0;
}

// Finite first: a NaN fails every comparison and would slip through the range test.
void pruefePunkt(Punkt p) {
    endlich(p.x, "x");
    endlich(p.z, "z");
    if (std::abs(p.x) > 1e9 || std::abs(p.z) > 1e9)
        throw Ablehnung{"Die Stelle " + stelle(p) + " liegt außerhalb des Zeichenbereichs."};
}

// Refuses an occupied place instead of returning the node there; callers that want to reuse a node
// ask knotenBei first.
int neuerKnoten(Modell& m, Punkt p) {
    pruefePunkt(p);
    if (const int k = knotenBei(m, p))
        throw Ablehnung{"An der Stelle " + stelle(p) + " liegt schon Knoten " + std::to_string(k) + "."};
    return m.haengeAn(KNOT, koordinate(p.x) + " " + koordinate(p.z));
}

void pruefeGelenke(const std::string& g) {
    // Six digits, because the code is written into one field and read by position: three for the
    // start of the bar, three for its end.
    if (g.size() != 6 || g.find_first_not_of("01") != std::string::npos)
        throw Ablehnung{
            "Die Gelenkkennung „" + g +
            "“ hat nicht die Form aus sechs Ziffern 0 oder 1 (u w phi am Anfang, u w phi am Ende)."};
}

// a text that becomes one field: one word without control characters
std::string einWort(std::string t, const std::string& ersatz) {
    // A blank inside the text would split it into two fields and shift all that follow, so "Eigen
    // Last" becomes "Eigen_Last". An empty text would shift them the other way, hence the
    // substitute.
    for (char& c : t)
        if (std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20) c = '_';
    return t.empty() ? ersatz : t;
}

std::string werteText(const std::vector<double>& werte) {
    std::string t;
    for (std::size_t i = 0; i < werte.size(); ++i) {
        // A value that is not finite throws here, so the function also serves as a check of the
        // whole list.
        endlich(werte[i], "den " + std::to_string(i + 1) + ". Lastwert");
        if (i) t += ' ';
        t += zahl(werte[i]);
    }
    return t;
}

// The wende overloads carry out one kind of edit each; std::visit in bearbeite picks the one for
// the edit's type. They check what the edit names, change the model and return the record to show.
// They may throw halfway, because the model is thrown away then and the caller gets the old text.
Ziel wende(Modell& m, const KnotenHinzufuegen& e) {
    const int nr = neuerKnoten(m, e.p);
    return {m.satz(KNOT, nr), nr};
}

Ziel wende(Modell& m, const KnotenVerschieben& e) {
    brauche(m, KNOT, e.knoten);
    pruefePunkt(e.p);
    // The node itself is left out, so it can be moved by less than the snapping distance.
    if (const int k = knotenBei(m, e.p, e.knoten))
        throw Ablehnung{"An der Stelle " + stelle(e.p) + " liegt schon Knoten " + std::to_string(k) + "."};
    const int h = m.satz(KNOT, e.knoten);
    m.setzeZahl(h, 1, koordinate(e.p.x));
    m.setzeZahl(h, 2, koordinate(e.p.z));
    return {h, e.knoten};
}

Ziel wende(Modell& m, const KnotenLoeschen& e) {
    brauche(m, KNOT, e.knoten);
    Loeschung l;
    l.weg[KNOT].insert(e.knoten);
    // Takes along the bars, supports, loads and displacements of the node, and is refused if a
    // question asks for one of the deleted objects.
    loesche(m, l);
    return {};
}

Ziel wende(Modell& m, const StabHinzufuegen& e) {
    pruefeGelenke(e.gelenke);
    if (m.anzahl(QUER) == 0)
        throw Ablehnung{"Es gibt noch keinen Querschnitt. Legen Sie zuerst einen unter QUER: an."};
    brauche(m, QUER, e.querschnitt);
    if (const int* k = std::get_if<int>(&e.anfang)) brauche(m, KNOT, *k);
    if (const int* k = std::get_if<int>(&e.ende)) brauche(m, KNOT, *k);
    // Number of the node an end stands for, or 0 for a place where none is yet. A point within the
    // snapping distance of a node reuses that node, so drawing onto a node connects to it.
    auto vorhanden = [&](const Knotenwahl& w) {
        if (const int* k = std::get_if<int>(&w)) return *k;
        pruefePunkt(std::get<Punkt>(w));
        return knotenBei(m, std::get<Punkt>(w));
    };
    int a = vorhanden(e.anfang), b = vorhanden(e.ende);
    // The same node twice, or two free places so close that the second would snap to the first.
    const bool gleich =
        (a != 0 && a == b) || (a == 0 && b == 0 &&
                               std::hypot(std::get<Punkt>(e.anfang).x - std::get<Punkt>(e.ende).x,
                                          std::get<Punkt>(e.anfang).z - std::get<Punkt>(e.ende).z) < kFang);
    if (gleich)
        throw Ablehnung{"Ein Stab braucht zwei verschiedene Knoten; Anfang und Ende fallen zusammen."};
    for (int i = 1; i <= m.anzahl(STAB); ++i) {
        const long long s = m.ganzfeld(STAB, i, 1), t = m.ganzfeld(STAB, i, 2);
        // Either direction counts as the same bar. With a new node at one end no bar can lie there
        // yet, so the test needs both numbers.
        if (a != 0 && b != 0 && ((s == a && t == b) || (s == b && t == a)))
            throw Ablehnung{"Zwischen Knoten " + std::to_string(a) + " und " + std::to_string(b) +
                            " liegt schon Stab " + std::to_string(i) + "."};
    }
    // The nodes are made after the tests on the pair, and the start before the end, which fixes
    // the order of their numbers.
    if (a == 0) a = neuerKnoten(m, std::get<Punkt>(e.anfang));
    if (b == 0) b = neuerKnoten(m, std::get<Punkt>(e.ende));
    std::string rest = ganz(a) + " " + ganz(b) + " " + ganz(e.querschnitt);
    // The field is left out when there are no hinges, as this is what its absence means.
    if (e.gelenke != "000000") rest += " " + e.gelenke;
    const int nr = m.haengeAn(STAB, rest);
    return {m.satz(STAB, nr), nr};
}

Ziel wende(Modell& m, const StabTeilen& e) {
    brauche(m, STAB, e.stab);
    pruefePunkt(e.p);
    const std::string sn = std::to_string(e.stab);
    const int a = static_cast<int>(m.ganzfeld(STAB, e.stab, 1));
    const int b = static_cast<int>(m.ganzfeld(STAB, e.stab, 2));
    brauche(m, KNOT, a);
    brauche(m, KNOT, b);
    const double xa = m.reellfeld(KNOT, a, 1), za = m.reellfeld(KNOT, a, 2);
    const double dx = m.reellfeld(KNOT, b, 1) - xa, dz = m.reellfeld(KNOT, b, 2) - za;
    const double l = std::hypot(dx, dz);
    // Position of the foot of the perpendicular from p, as a fraction of the length: for a bar
    // from (0, 0) to (4, 0) and p = (1, 0), t = 4 / 16 = 0.25. A bar of length 0 gets t = 0 and is
    // refused below.
    const double t = l > 0.0 ? ((e.p.x - xa) * dx + (e.p.z - za) * dz) / (l * l) : 0.0;
    const double abstand = std::hypot(xa + t * dx - e.p.x, za + t * dz - e.p.z);
    // p has to lie on the line and farther than kFang from both ends. The conditions are negated
    // as a whole so that a NaN refuses too.
    if (!(l > 0.0) || !(abstand < kFang) || !(t * l > kFang) || !((1.0 - t) * l > kFang))
        throw Ablehnung{"Die Stelle " + stelle(e.p) + " liegt nicht auf Stab " + sn +
                        " zwischen seinen Knoten " + std::to_string(a) + " und " + std::to_string(b) + "."};
    // what names the bar and would not fit either part
    for (const auto& [blk, name] : {std::pair{EFLI, "die Einflusslinie"}, {IMPF, "die Imperfektion"}})
        for (int i = 1; i <= m.anzahl(blk); ++i)
            if (m.ganzfeld(blk, i, 1) == e.stab)
                throw Ablehnung{"Stab " + sn + " trägt " + name + " " + std::to_string(i) +
                                "; ein solcher Stab wird nicht geteilt."};
    for (const int h : m.fragen)
        for (const auto& bz : bezuegeDerFrage(m.d[h]))
            if (bz.b == STAB && bz.nr == e.stab)
                throw Ablehnung{"Die Übungsfrage in Zeile " + std::to_string(m.d.zeilennummer(h)) +
                                " fragt nach Stab " + sn + "; geteilt passte sie nicht mehr."};
    for (const int h : m.wege)
        for (const std::string& w : woerter(m.d[h]))
            if (alsGanz(beginntMit(w, "WEG:") ? w.substr(4) : w) == e.stab)
                throw Ablehnung{"Der Weg des Lastzugs in Zeile " + std::to_string(m.d.zeilennummer(h)) +
                                " führt über Stab " + sn + "; ändern Sie zuerst die Zeile WEG:."};
    static const std::string kLinear = "qnmzxZX";
    std::vector<int> lasten;
    for (int i = 1; i <= m.anzahl(SLAS); ++i) {
        if (m.ganzfeld(SLAS, i, 1) != e.stab) continue;
        const int h = m.satz(SLAS, i);
        // The loads are tested before the first change to the model. What can be divided has one
        // value for the whole bar or, in the linear kinds, a value at each end.
        const std::string art = feldText(m.d[h], 2);
        const std::size_t n = anzahlFelder(m.d[h]);
        const bool linear =
            art.size() == 1 && kLinear.find(art[0]) != std::string::npos && (n == 5 || n == 6);
        const bool temperatur = (art == "T" || art == "t") && n == 5;
        if (!linear && !temperatur)
            throw Ablehnung{"Stab " + sn + " trägt die Stablast " + std::to_string(i) + " (Art " + art +
                            "); nur Strecken- und Temperaturlasten werden beim Teilen aufgeteilt."};
        lasten.push_back(i);
    }

    // A node already at p is used, for instance where another bar ends there; the bar is then
    // connected to it.
    int k = knotenBei(m, e.p);
    if (k == 0) k = m.haengeAn(KNOT, koordinate(e.p.x) + " " + koordinate(e.p.z));
    const int hs = m.satz(STAB, e.stab);
    // The second part runs from the new node to the old end with the same section. It is put
    // together before the old line changes, because it needs that line's fields.
    std::string rest = ganz(k) + " " + ganz(b) + " " + feldText(m.d[hs], 3);
    const std::size_t felderStab = anzahlFelder(m.d[hs]);
    if (felderStab >= 5) {
        const std::string g = feldText(m.d[hs], 4);
        const bool kennung = g.size() == 6 && g.find_first_not_of("01") == std::string::npos;
        // Each part keeps the hinges of its outer end and is rigid at the new node: "001001"
        // becomes "001000" and "000001". A field that is no hinge code goes to both parts
        // unchanged.
        const std::string vorn = kennung ? g.substr(0, 3) + "000" : g;
        const std::string hinten = kennung ? "000" + g.substr(3) : g;
        // the bedding after the hinges goes with both parts
        std::string bettung;
        for (std::size_t f = 5; f < felderStab; ++f)
            bettung += " " + feldText(m.d[hs], f);
        // With bedding the hinge field has to be written even when it is "000000", since the
        // bedding values are found by their place behind it.
        if (hinten != "000000" || !bettung.empty()) rest += " " + hinten + bettung;
        if (vorn != g) {
            // The field may go only if nothing stands behind it; otherwise the first bedding value
            // would move into its place.
            if (vorn == "000000" && felderStab == 5)
                entferneFeld(m.d[hs], 4);
            else
                setzeFeld(m.d[hs], 4, vorn);
        }
    }
    // The old bar keeps its number and becomes the first part, so its loads need no new reference.
    setzeFeld(m.d[hs], 2, ganz(k));
    const int neu = m.haengeAn(STAB, rest);
    for (const int i : lasten) {
        const int h = m.satz(SLAS, i);
        const std::string art = feldText(m.d[h], 2);
        // The copy for the second part keeps the kind and the load case of the original.
        std::string weiter = ganz(neu) + " " + art + " " + feldText(m.d[h], 3) + " ";
        if (anzahlFelder(m.d[h]) == 6) {
            // linear: both parts meet at the value at p
            const double wa = m.reellfeld(SLAS, i, 4), we = m.reellfeld(SLAS, i, 5);
            const std::string ende = feldText(m.d[h], 5);
            // Value at p by linear interpolation, rounded to nine decimals to drop digits from the
            // arithmetic: 2 to 6 with t = 0.25 gives 3, so the parts carry 2 to 3 and 3 to 6. The
            // old end value was read first because its field is overwritten next.
            const std::string mitte = zahl(std::round((wa + (we - wa) * t) * 1e9) / 1e9);
            setzeFeld(m.d[h], 5, mitte);
            weiter += mitte + " " + ende;
        } else {
            weiter += feldText(m.d[h], 4);
        }
        m.haengeAn(SLAS, weiter);
    }
    // The node at p is what the user sees selected, not one of the two bars.
    return {m.satz(KNOT, k), k};
}

Ziel wende(Modell& m, const StabLoeschen& e) {
    brauche(m, STAB, e.stab);
    Loeschung l;
    l.weg[STAB].insert(e.stab);
    // The end nodes stay even if no other bar uses them; member loads, influence lines and
    // imperfections of the bar go.
    loesche(m, l);
    return {};
}

Ziel wende(Modell& m, const GelenkeSetzen& e) {
    brauche(m, STAB, e.stab);
    pruefeGelenke(e.gelenke);
    const int h = m.satz(STAB, e.stab);
    const std::size_t n = anzahlFelder(m.d[h]);
    // Compared as text, because as numbers "000001" and "1" would be the same.
    if (n >= 5 && feldText(m.d[h], 4) == e.gelenke) {
        // as it is
    } else if (n <= 4) {
        if (e.gelenke != "000000") setzeFeld(m.d[h], 4, e.gelenke);
    } else if (n == 5 && e.gelenke == "000000") {
        // Removing is possible only with no bedding behind the field; with bedding, "000000" is
        // written in the last branch.
        entferneFeld(m.d[h], 4);
    } else if (feldText(m.d[h], 4) != e.gelenke) {
        setzeFeld(m.d[h], 4, e.gelenke);
    }
    return {h, e.stab};
}

Ziel wende(Modell& m, const QuerschnittSetzen& e) {
    brauche(m, STAB, e.stab);
    brauche(m, QUER, e.querschnitt);
    const int h = m.satz(STAB, e.stab);
    // Written through setzeZahl, so choosing the section the bar already has leaves the line
    // alone.
    m.setzeZahl(h, 3, ganz(e.querschnitt));
    return {h, e.stab};
}

bool istStarr(double c) {
    return c < 0.0; // -1 ... <0: rigid
}

Ziel wende(Modell& m, const LagerungSetzen& e) {
    brauche(m, KNOT, e.knoten);
    const Lagerung soll[3] = {e.u, e.w, e.phi};
    static const char* const richtung[3] = {"u", "w", "phi"};
    // All three directions are tested before the first line is changed. A stiffness below 0 is
    // refused because a negative value in the text means a rigid support.
    for (int r = 0; r < 3; ++r)
        if (soll[r].art == Lagerung::Art::feder) {
            endlich(soll[r].steifigkeit, std::string("die Feder in Richtung ") + richtung[r]);
            if (soll[r].steifigkeit < 0.0)
                throw Ablehnung{std::string("Die Federsteifigkeit in Richtung ") + richtung[r] +
                                " muss 0 oder größer sein."};
        }
    if (e.neigung) {
        endlich(*e.neigung, "die Neigung");
        if (std::abs(*e.neigung) > 360.0)
            throw Ablehnung{"Die Neigung des Knotens muss zwischen -360 und 360 Grad liegen."};
    }
    // Collects lines to remove while the loop still works with the old record numbers; the removal
    // itself follows in one go.
    Loeschung l;
    std::vector<int> neu; // directions still to be added
    for (int r = 0; r < 3; ++r) {
        bool gesetzt = false;
        for (int i = 1; i <= m.anzahl(RBED); ++i) {
            if (m.satz(RBED, i) < 0 || m.ganzfeld(RBED, i, 1) != e.knoten || m.ganzfeld(RBED, i, 2) != r + 1)
                continue;
            // Once a line for the direction has been kept, further ones for the same node and
            // direction are dropped.
            if (soll[r].art == Lagerung::Art::frei || gesetzt) {
                l.weg[RBED].insert(i); // free now, or a repeated line
                continue;
            }
            gesetzt = true;
            const int h = m.satz(RBED, i);
            const std::size_t n = anzahlFelder(m.d[h]);
            const double c = n >= 4 ? m.reellfeld(RBED, i, 3) : -1.0;
            if (soll[r].art == Lagerung::Art::starr) {
                // A spring becomes rigid by losing its stiffness field; a line that is rigid
                // already keeps its spelling.
                if (!istStarr(c)) entferneFeld(m.d[h], 3);
            } else {
                m.setzeZahl(h, 3, kennwert(soll[r].steifigkeit));
            }
        }
        if (!gesetzt && soll[r].art != Lagerung::Art::frei) neu.push_back(r);
    }
    if (e.neigung) {
        const int h = m.satz(KNOT, e.knoten);
        if (*e.neigung == 0.0) {
            // No angle and an angle of 0 mean the same, so 0 is expressed by removing the field,
            // and a written 0 is left as it is.
            if (anzahlFelder(m.d[h]) >= 4 && m.reellfeld(KNOT, e.knoten, 3) != 0.0) entferneFeld(m.d[h], 3);
        } else {
            m.setzeZahl(h, 3, zahl(*e.neigung));
        }
    }
    // Has to come before the additions: the numbers in l refer to the old list, and new records
    // should continue the renumbered one. With nothing collected the call changes nothing.
    loesche(m, l);
    for (const int r : neu) {
        std::string rest = ganz(e.knoten) + " " + ganz(r + 1);
        if (soll[r].art == Lagerung::Art::feder) rest += " " + kennwert(soll[r].steifigkeit);
        m.haengeAn(RBED, rest);
    }
    // Shows the first support line of the node; a node set free altogether has none, and then its
    // own line is shown if the slope was given.
    for (int i = 1; i <= m.anzahl(RBED); ++i)
        if (m.ganzfeld(RBED, i, 1) == e.knoten) return {m.satz(RBED, i), i};
    if (e.neigung) return {m.satz(KNOT, e.knoten), e.knoten};
    return {};
}

// a nodal load (knotenlast) or a prescribed displacement
void pruefeKnotenlast(const Modell& m, int knoten, int art, int lastfall, double wert, bool knotenlast) {
    brauche(m, KNOT, knoten);
    // The same three directions serve loads and displacements; the flag knotenlast merely picks
    // the wording of the messages.
    if (art < 1 || art > 3)
        throw Ablehnung{knotenlast
                            ? "Die Art einer Knotenlast ist 1 = Fx, 2 = Fz oder 3 = My."
                            : "Die Art einer eingeprägten Verschiebung ist 1 = u, 2 = w oder 3 = phi."};
    brauche(m, LAFA, lastfall);
    endlich(wert, knotenlast ? "die Knotenlast" : "die eingeprägte Verschiebung");
}

Ziel wende(Modell& m, const KnotenlastHinzufuegen& e) {
    pruefeKnotenlast(m, e.knoten, e.art, e.lastfall, e.wert, true);
    // Field order of the record: number, node, kind, load case, value. KnotenlastAendern writes to
    // these places by index.
    const int nr =
        m.haengeAn(KLAS, ganz(e.knoten) + " " + ganz(e.art) + " " + ganz(e.lastfall) + " " + zahl(e.wert));
    return {m.satz(KLAS, nr), nr};
}

Ziel wende(Modell& m, const KnotenlastAendern& e) {
    brauche(m, KLAS, e.nr);
    // The node stays the one in the record; it is passed along so that a load on a node that does
    // not exist is refused.
    pruefeKnotenlast(m, static_cast<int>(m.ganzfeld(KLAS, e.nr, 1)), e.art, e.lastfall, e.wert, true);
    const int h = m.satz(KLAS, e.nr);
    m.setzeZahl(h, 2, ganz(e.art));
    m.setzeZahl(h, 3, ganz(e.lastfall));
    m.setzeZahl(h, 4, zahl(e.wert));
    return {h, e.nr};
}

Ziel wende(Modell& m, const KnotenlastLoeschen& e) {
    brauche(m, KLAS, e.nr);
    Loeschung l;
    l.weg[KLAS].insert(e.nr);
    loesche(m, l);
    return {};
}

Ziel wende(Modell& m, const VerformungHinzufuegen& e) {
    // The last argument selects the messages for a prescribed displacement; the record itself is
    // laid out like that of a nodal load.
    pruefeKnotenlast(m, e.knoten, e.art, e.lastfall, e.wert, false);
    const int nr =
        m.haengeAn(VBED, ganz(e.knoten) + " " + ganz(e.art) + " " + ganz(e.lastfall) + " " + zahl(e.wert));
    return {m.satz(VBED, nr), nr};
}

Ziel wende(Modell& m, const VerformungLoeschen& e) {
    brauche(m, VBED, e.nr);
    Loeschung l;
    l.weg[VBED].insert(e.nr);
    loesche(m, l);
    return {};
}

void pruefeStablast(const Modell& m, int stab, const std::string& art, int lastfall,
                    const std::vector<double>& werte) {
    brauche(m, STAB, stab);
    // The kind has to be one word, or it would become several fields and push the load case and
    // the values out of place.
    if (art.empty() || art.find_first_of(kLeer) != std::string::npos ||
        std::any_of(art.begin(), art.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        throw Ablehnung{"Die Lastart einer Stablast ist ein Buchstabe wie q, n, m, x, X, z, Z, T oder t."};
    brauche(m, LAFA, lastfall);
    if (werte.empty()) throw Ablehnung{"Eine Stablast braucht wenigstens den Wert am Stabanfang."};
}

Ziel wende(Modell& m, const StablastHinzufuegen& e) {
    pruefeStablast(m, e.stab, e.art, e.lastfall, e.werte);
    const int nr =
        m.haengeAn(SLAS, ganz(e.stab) + " " + e.art + " " + ganz(e.lastfall) + " " + werteText(e.werte));
    return {m.satz(SLAS, nr), nr};
}

Ziel wende(Modell& m, const StablastAendern& e) {
    brauche(m, SLAS, e.nr);
    // A bar number of 0 or less means that the load stays on its bar.
    const int stab = e.stab > 0 ? e.stab : static_cast<int>(m.ganzfeld(SLAS, e.nr, 1));
    pruefeStablast(m, stab, e.art, e.lastfall, e.werte);
    // Called for its check alone: a value that is not finite is refused before the line is
    // touched.
    werteText(e.werte);
    const int h = m.satz(SLAS, e.nr);
    m.setzeZahl(h, 1, ganz(stab));
    if (feldText(m.d[h], 2) != e.art) setzeFeld(m.d[h], 2, e.art);
    m.setzeZahl(h, 3, ganz(e.lastfall));
    for (std::size_t i = 0; i < e.werte.size(); ++i)
        m.setzeZahl(h, 4 + i, zahl(e.werte[i]));
    // The old load may have had more values, such as a start and an end value where now one is
    // given; the surplus is removed from the end.
    while (anzahlFelder(m.d[h]) > 4 + e.werte.size())
        entferneFeld(m.d[h], anzahlFelder(m.d[h]) - 1);
    return {h, e.nr};
}

Ziel wende(Modell& m, const StablastLoeschen& e) {
    brauche(m, SLAS, e.nr);
    Loeschung l;
    l.weg[SLAS].insert(e.nr);
    loesche(m, l);
    return {};
}

Ziel wende(Modell& m, const WerkstoffHinzufuegen& e) {
    endlich(e.emodul, "den E-Modul");
    endlich(e.fliessgrenze, "die Fließgrenze");
    endlich(e.alphaT, "die Wärmedehnzahl");
    if (e.gamma) endlich(*e.gamma, "die Wichte");
    // The kind gets a substitute name when it is empty, so that the numbers behind it keep their
    // fields.
    std::string rest = einWort(e.art, "STAHL1") + " " + kennwert(e.emodul) + " " + kennwert(e.fliessgrenze) +
                       " " + kennwert(e.alphaT);
    if (e.gamma) rest += " " + kennwert(*e.gamma);
    const int nr = m.haengeAn(MATE, rest);
    return {m.satz(MATE, nr), nr};
}

Ziel wende(Modell& m, const QuerschnittHinzufuegen& e) {
    brauche(m, MATE, e.werkstoff);
    std::string rest = ganz(e.werkstoff) + " ";
    if (!e.profil.empty()) {
        // A line break in the name would start a new line in the text and break the block; other
        // control characters, tabs included, are refused with it.
        if (std::any_of(e.profil.begin(), e.profil.end(), [](char c) {
                return c == '\n' || c == '\r' || static_cast<unsigned char>(c) < 0x20;
            }))
            throw Ablehnung{"Der Profilname darf keinen Zeilenumbruch enthalten."};
        const auto w = woerter(e.profil);
        if (w.empty()) throw Ablehnung{"Der Profilname ist leer."};
        // The words are joined by single blanks, so "IPE  300" is written "IPE 300" and shape
        // words keep their dimensions as separate fields.
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (i) rest += ' ';
            rest += w[i];
        }
    } else {
        endlich(e.flaeche, "die Fläche");
        endlich(e.traegheitsmoment, "das Trägheitsmoment");
        endlich(e.hoehe, "die Höhe");
        rest += kennwert(e.flaeche) + " " + kennwert(e.traegheitsmoment) + " " + kennwert(e.hoehe);
        if (e.achsabstand) {
            endlich(*e.achsabstand, "den Achsabstand");
            rest += " " + kennwert(*e.achsabstand);
        }
    }
    const int nr = m.haengeAn(QUER, rest);
    return {m.satz(QUER, nr), nr};
}

Ziel wende(Modell& m, const LastfallHinzufuegen& e) {
    // The count before the addition; it gives the default name and the place of the new factor.
    const int alt = m.anzahl(LAFA);
    endlich(e.faktorInKombinationen, "den Faktor in den Kombinationen");
    std::string rest = einWort(e.name, "Lastfall" + std::to_string(alt + 1));
    if (e.faktor) {
        endlich(*e.faktor, "den Lastfallfaktor");
        rest += " " + zahl(*e.faktor);
    }
    // every combination line gets the factor of the new load case after the last one
    for (const Blk b : {LAKO, EWKO})
        for (int i = 1; i <= m.anzahl(b); ++i)
            if (const int h = m.satz(b, i); h >= 0)
                fuegeFeldEin(m.d[h], static_cast<std::size_t>(alt) + 1, zahl(e.faktorInKombinationen));
    const int nr = m.haengeAn(LAFA, rest);
    return {m.satz(LAFA, nr), nr};
}

Ziel wende(Modell& m, const LastfallLoeschen& e) {
    brauche(m, LAFA, e.nr);
    Loeschung l;
    l.weg[LAFA].insert(e.nr);
    loesche(m, l);
    return {};
}

Ziel wende(Modell& m, const KombinationHinzufuegen& e) {
    const Blk b = e.einwirkung ? EWKO : LAKO;
    const auto n = static_cast<std::size_t>(m.anzahl(LAFA));
    // Too many factors are refused, as they would belong to no load case; too few are filled up
    // with 0 below.
    if (e.faktoren.size() > n)
        throw Ablehnung{"Die Kombination nennt " + std::to_string(e.faktoren.size()) +
                        " Faktoren, es gibt aber nur " + std::to_string(n) + " Lastfälle."};
    std::string rest;
    for (std::size_t i = 0; i < n; ++i) {
        const double f = i < e.faktoren.size() ? e.faktoren[i] : 0.0;
        endlich(f, "den Faktor von Lastfall " + std::to_string(i + 1));
        if (i) rest += ' ';
        rest += zahl(f);
    }
    if (n == 0) throw Ablehnung{"Eine Kombination braucht wenigstens einen Lastfall."};
    const int nr = m.haengeAn(b, rest);
    return {m.satz(b, nr), nr};
}

Ziel wende(Modell& m, const KombinationLoeschen& e) {
    const Blk b = e.einwirkung ? EWKO : LAKO;
    brauche(m, b, e.nr);
    Loeschung l;
    l.weg[b].insert(e.nr);
    loesche(m, l);
    return {};
}

// The first message of a failed check, as one text.
std::optional<std::string> pruefungsfehler(const std::string& text) {
    // The check reports a failure by throwing, so reaching the end means that the text passed. The
    // messages gathered in ml are not used.
    Meldungsliste ml;
    try {
        pruefeEingabedaten(text, ml);
    } catch (const Umgebungsfehler& u) {
        // no temporary folder for the check: nothing to do with the text
        throw Ablehnung{"Die Änderung kann nicht geprüft werden. " + u.text + u.info};
    } catch (const Eingabeabbruch& a) {
        // The blanks around the message are trimmed because it is set into a sentence of its own
        // here; info follows on a new line if there is any.
        std::string t = a.text;
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
            t.pop_back();
        while (!t.empty() && t.front() == ' ')
            t.erase(0, 1);
        std::string i = a.info;
        while (!i.empty() && i.front() == ' ')
            i.erase(0, 1);
        return i.empty() ? t : t + "\n" + i;
    } catch (const std::bad_alloc&) {
        return std::string(kSpeichermangel);
    }
    return std::nullopt;
}

} // namespace

Ergebnis bearbeite(const std::string& text, const Bearbeitung& edit) {
    Ergebnis r;
    r.text = text;
    try {
        Modell m(text);
        // Has to be taken before wende runs, as the questions on reduced rows can be followed only
        // with the old numbering at hand.
        const std::vector<int> freiVorher = freieFreiheitsgrade(m);
        const int knotenVorher = m.anzahl(KNOT);
        const Ziel z = std::visit([&](const auto& e) { return wende(m, e); }, edit);
        folgeFreiheitsgraden(m, freiVorher, knotenVorher);
        std::string neu = m.d.text();
        // The check is skipped for an edit that changes nothing, so such an edit succeeds even on
        // a text that would not pass.
        if (neu != text) {
            if (const auto f = pruefungsfehler(neu)) {
                // Checking the old text as well tells the user whether the edit caused the error
                // or the text had it before. This second run is needed only after a failure.
                if (const auto vorher = pruefungsfehler(text))
                    throw Ablehnung{"Der Datensatz besteht die Prüfung schon vor der Änderung nicht:\n" +
                                    *vorher + "\nKorrigieren Sie zuerst den Text."};
                throw Ablehnung{
                    "Die Änderung ist nicht möglich: Der Datensatz bestünde die Prüfung nicht mehr.\n" + *f};
            }
        }
        r.ok = true;
        r.text = std::move(neu);
        // Counted in the new text, after all insertions and deletions. The number is dropped when
        // there is no line to go with it.
        r.zeile = m.d.zeilennummer(z.h);
        r.nummer = r.zeile > 0 ? z.nr : 0;
    } catch (const Ablehnung& a) {
        r.ok = false;
        r.text = text;
        r.meldung = a.text;
    } catch (const std::bad_alloc&) {
        // The whole result is replaced, as r may have been partly filled when the exception came.
        r = Ergebnis{false, text, kSpeichermangel, 0, 0};
    } catch (const std::exception& x) {
        r = Ergebnis{false, text, std::string("Die Änderung ist nicht möglich: ") + x.what(), 0, 0};
    }
    return r;
}

// ---- counts ----

namespace {

// A line that reads as record nr of block b: its number first (combination
// lines may carry any number), then fields of the kinds the block takes - g a
// whole number, r a number, t any text - and a field count the block allows.
// QUER: and SLAS: are read leniently after their fixed fields (sections by
// name, loads with more values).
bool istSatzzeile(Blk b, const std::string& zeile, int nr) {
    // The fields of feld are tested one by one, and min and max limit the number of fields on the
    // line; those past the end of feld are numbers or any text, as restZahlen says.
    struct Form {
        const char* feld;
        std::size_t min, max; // field counts; max 0: any
        bool restZahlen;      // fields after those of feld must be numbers
    };
    // In the order of Blk. For example "gtr" with 2 to 3 fields takes a number, a name and an
    // optional factor, as a LAFA: record has them.
    static const Form formen[kBloecke] = {
        {"grrr", 3, 4, false}, {"gtrrrr", 5, 6, false}, {"gg", 3, 0, false},    {"ggggtrrr", 4, 8, false},
        {"gtr", 2, 3, false},  {"ggtgr", 5, 0, true},   {"ggggr", 5, 5, false}, {"gggrrrr", 6, 7, false},
        {"gggr", 3, 4, false}, {"ggggr", 5, 5, false},  {"g", 1, 0, true},      {"ggt", 3, 3, false},
        {"g", 1, 0, true}};
    const Form& f = formen[b];
    const auto w = woerter(zeile);
    if (w.size() < f.min || (f.max > 0 && w.size() > f.max)) return false;
    // A bar has 4 or 5 fields, or 8 with all three bedding values; one or two of them alone do not
    // make a record.
    if (b == STAB && (w.size() == 6 || w.size() == 7)) return false;
    if (std::find(kSchluesselwoerter.begin(), kSchluesselwoerter.end(), w[0]) != kSchluesselwoerter.end())
        return false;
    const std::string_view form = f.feld;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char k = i < form.size() ? form[i] : (f.restZahlen ? 'r' : 't');
        if (k == 'g' && !alsGanz(w[i])) return false;
        if (k == 'r' && !alsReell(w[i])) return false;
    }
    // The number has to continue the count, so a line numbered 5 after record 3 ends the block.
    return b == LAKO || b == EWKO || alsGanz(w[0]) == nr;
}

} // namespace

// Recounts the records of each block and writes the counts that differ into the SYST: line. Unlike
// bearbeite it needs no valid counts to begin with and does not run the check, so it also works on
// a text that is still incomplete.
Zaehlerergebnis setzeZaehler(const std::string& text) {
    Zaehlerergebnis r;
    r.text = text;
    try {
        Dokument d(text);
        int systKw = -1;
        for (std::size_t h = 0; h < d.anzahl() && systKw < 0; ++h)
            if (beginntMit(d[static_cast<int>(h)], "SYST:")) systKw = static_cast<int>(h);
        if (systKw < 0)
            throw Ablehnung{
                "Der Datensatz hat keine Zeile SYST:; die Anzahlen stehen in der Zeile darunter."};
        const int syst = systKw + 1;
        // An empty line or the next key line below SYST: means that the line is missing;
        // overwriting it would damage another part of the text.
        if (static_cast<std::size_t>(syst) >= d.anzahl() || woerter(d[syst]).empty() ||
            istSchluesselzeile(d[syst]))
            throw Ablehnung{"Unter SYST: fehlt die Zeile mit dem Systemnamen und den 13 Anzahlen."};
        // thirteen whole numbers and no name: the name was forgotten, not a count
        if (const auto w = woerter(d[syst]);
            w.size() == 13 &&
            std::all_of(w.begin(), w.end(), [](const std::string& t) { return alsGanz(t); }))
            fuegeFeldEin(d[syst], 0, "System");
        // Read after the name may have been inserted, so that count b stands in word b + 1.
        const auto alt = woerter(d[syst]);
        for (int b = 0; b < kBloecke; ++b) {
            int kw = -1;
            for (std::size_t h = 0; h < d.anzahl() && kw < 0; ++h)
                if (beginntMit(d[static_cast<int>(h)], kZaehlerBlock[b])) kw = static_cast<int>(h);
            int n = 0;
            // Counting starts right below the key line and stops at the first line that does not
            // read as the next record. A blank line therefore ends the block, and a missing block
            // counts 0.
            if (kw >= 0)
                while (static_cast<std::size_t>(kw + n + 1) < d.anzahl() &&
                       istSatzzeile(static_cast<Blk>(b), d[kw + n + 1], n + 1))
                    ++n;
            const auto pos = static_cast<std::size_t>(b) + 1;
            // A count that is missing or no whole number has no old value; it is reported as 0 and
            // is written even if the new count is 0.
            const auto vorher = pos < alt.size() ? alsGanz(alt[pos]) : std::nullopt;
            if (vorher && *vorher == n) continue;
            r.geaendert.push_back(
                {b + 1, kZaehlerBlock[b],
                 vorher ? static_cast<int>(std::clamp<long long>(*vorher, -1000000000, 1000000000)) : 0, n});
            setzeFeld(d[syst], pos, std::to_string(n));
        }
        // Words behind the 13 counts are dropped from the end, since Modell accepts exactly 14
        // fields.
        while (anzahlFelder(d[syst]) > 14)
            entferneFeld(d[syst], 14);
        r.ok = true;
        r.text = d.text();
        // The handle can serve as a line index here because no line was inserted or deleted.
        r.zeile = static_cast<std::size_t>(syst) + 1;
    } catch (const Ablehnung& a) {
        r.ok = false;
        r.meldung = a.text;
    } catch (const std::exception&) {
        r.ok = false;
        r.meldung = kSpeichermangel;
    }
    return r;
}

} // namespace fravo::bearbeitung
