// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Lastzug.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "input/Datensatz.h"
#include "input/Meldungen.h"
#include "input/Uebungsfragen.h"

namespace fravo {

namespace {

// Sets input text in German quotation marks for a message. Inside the member functions of Lastzug
// the name q means the member, which hides this function.
std::string q(std::string_view t) {
    return "„" + alsZitat(t) + "“";
}

// Returns a view into the same characters, so the line must outlive the result. The cast to
// unsigned char is needed because std::isspace is undefined for negative values, which the bytes
// of umlauts can have.
std::string_view beschnitten(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    return t;
}

} // namespace

std::vector<double> Lastzug::lagen() const {
    std::vector<double> l;
    double a = 0.0;
    for (std::size_t i = 0; i < lasten.size(); ++i) {
        l.push_back(a);
        if (i < abstaende.size()) a += abstaende[i];
    }
    return l;
}

// How far the train reaches behind its first load: the last single load or the rear end of the
// uniform load, whichever is further back. Loads up to 3.5 m and a uniform load from 5 m over 10 m
// give 15. Never negative.
double Lastzug::hinten() const {
    const std::vector<double> l = lagen();
    double h = l.empty() ? 0.0 : l.back();
    if (hatGleichlast()) h = std::max(h, qAnfang + qLaenge);
    return std::max(h, 0.0);
}

// A negative qAnfang puts the start of the uniform load ahead of the first load: −2 gives 2.
// Single loads never reach ahead of it.
double Lastzug::vorn() const {
    return hatGleichlast() ? std::max(0.0, -qAnfang) : 0.0;
}

std::string Lastzug::beschreibung() const {
    std::string t;
    // The test for empty comes first because the comparison reads lasten[0].
    bool gleich = !lasten.empty() &&
                  std::all_of(lasten.begin(), lasten.end(), [&](double p) { return p == lasten[0]; });
    if (gleich && lasten.size() > 1) {
        t = std::to_string(lasten.size()) + " × " + kurzeZahl(lasten[0]) + " kN";
    } else {
        for (std::size_t i = 0; i < lasten.size(); ++i)
            t += (i ? " + " : "") + kurzeZahl(lasten[i]);
        if (!lasten.empty()) t += " kN";
    }
    if (!abstaende.empty()) {
        t += ", Abstände ";
        for (std::size_t i = 0; i < abstaende.size(); ++i)
            t += (i ? " / " : "") + kurzeZahl(abstaende[i]);
        t += " m";
    }
    if (hatGleichlast()) {
        if (!t.empty()) t += "; ";
        t += "q = " + kurzeZahl(q) + " kN/m auf " + kurzeZahl(qLaenge) + " m";
        if (qAnfang != 0.0) t += " ab " + kurzeZahl(qAnfang) + " m hinter der ersten Last";
    }
    return t;
}

// Words with "=" may stand anywhere between the plain numbers; they are taken out here, and the
// rest keep their order for the alternation of loads and distances. If a name is repeated, the
// last value holds. On nullopt fehler carries the reason; on success it is left untouched.
std::optional<Lastzug> leseLastzugtext(std::string_view text, std::string& fehler) {
    Lastzug z;
    std::vector<double> zahlen;
    bool mitQ = false, mitL = false;
    for (const std::string& w : freitextWoerter(text)) {
        const std::size_t gl = w.find('=');
        if (gl != std::string::npos) {
            std::string name = w.substr(0, gl);
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const auto v = freitextZahl(w.substr(gl + 1));
            if (!v) {
                fehler = "Der Wert in " + q(w) + " ist keine Zahl.";
                return std::nullopt;
            }
            if (name == "q") {
                z.q = *v;
                mitQ = true;
            } else if (name == "l") {
                if (*v <= 0.0) {
                    fehler = "Die Länge der Gleichlast (l=) muss größer als 0 sein.";
                    return std::nullopt;
                }
                z.qLaenge = *v;
                mitL = true;
            } else if (name == "a") {
                z.qAnfang = *v;
            } else {
                fehler = "Unbekannte Angabe " + q(w) + "; verstanden werden q= (kN/m), l= (m) und a= (m).";
                return std::nullopt;
            }
            continue;
        }
        const auto v = freitextZahl(w);
        if (!v) {
            fehler = q(w) + " ist keine Zahl.";
            return std::nullopt;
        }
        zahlen.push_back(*v);
    }
    // True when exactly one of the two was given; both or neither pass. a= is optional, so no flag
    // tracks it.
    if (mitQ != mitL) {
        fehler = "Eine Gleichlast braucht ihren Wert q= (kN/m) und ihre Länge l= (m).";
        return std::nullopt;
    }
    if (zahlen.empty() && !mitQ) {
        fehler = "Der Lastzug hat keine Last. Form: LASTZUG: P1 a1 P2 a2 P3 … (kN, m), "
                 "wahlweise mit q= l= a= für eine Gleichlast.";
        return std::nullopt;
    }
    // n loads have n − 1 distances between them, 2n − 1 numbers in all, so an even count means a
    // load or a distance is missing. No numbers at all is fine for a train of uniform load only.
    if (!zahlen.empty() && zahlen.size() % 2 == 0) {
        fehler = "Lasten und Abstände wechseln sich ab und der Zug beginnt und endet mit einer Last "
                 "(P1 a1 P2 … Pn); gelesen wurden " +
                 std::to_string(zahlen.size()) + " Zahlen.";
        return std::nullopt;
    }
    // Even places are loads, odd places distances: 100 1.5 80 gives loads 100 and 80 and the
    // distance 1.5. A distance of 0 is accepted.
    for (std::size_t i = 0; i < zahlen.size(); ++i) {
        if (i % 2 == 0) {
            z.lasten.push_back(zahlen[i]);
        } else {
            if (zahlen[i] < 0.0) {
                fehler = "Der Abstand " + kurzeZahl(zahlen[i]) + " m ist negativ.";
                return std::nullopt;
            }
            z.abstaende.push_back(zahlen[i]);
        }
    }
    return z;
}

// An empty result means failure, with the reason in fehler; whether the bars exist and join is
// left to leseLastzug.
std::vector<int> leseWegtext(std::string_view text, std::string& fehler) {
    std::vector<int> weg;
    for (const std::string& w : freitextWoerter(text)) {
        int v = 0;
        const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word must be consumed: "1.5" stops at the point and "2a" at the letter, so
        // both are refused, as is a number too large for int.
        if (ec != std::errc() || p != w.data() + w.size() || v < 1) {
            fehler = q(w) + " ist keine Stabnummer.";
            return {};
        }
        weg.push_back(v);
    }
    if (weg.empty()) fehler = "Der Weg nennt keinen Stab. Form: WEG: 1 2 3 (die Stäbe in ihrer Reihenfolge).";
    return weg;
}

// The two lines may come in either order, so whether both are there is tested only after the loop.
// The code relies on meldeEingabefehler not returning when it is passed true: zug is dereferenced
// right after the report of a failed reading. With neither line present the result is nullopt.
std::optional<Lastzug> leseLastzug(const std::vector<std::string>& zeilen, std::size_t ende,
                                   const Datensatz& d, Meldungen& m) {
    std::optional<Lastzug> zug;
    std::vector<int> weg;
    std::size_t zeileWeg = 0;
    for (std::size_t z = 0; z < ende && z < zeilen.size(); ++z) {
        const std::string_view t = beschnitten(zeilen[z]);
        std::string fehler;
        if (t.rfind("LASTZUG:", 0) == 0) {
            const std::string_view rest = t.substr(8);
            if (zug)
                meldeEingabefehler(m, mitZeile("Zweiter Lastzug " + q(t), z + 1),
                                   "Ein Datensatz hat höchstens einen Lastzug (LASTZUG:).", true, z + 1);
            zug = leseLastzugtext(rest, fehler);
            if (!zug)
                meldeEingabefehler(m, mitZeile("Fehler im Lastzug " + q(t), z + 1), fehler, true, z + 1);
            zug->zeileZug = z + 1;
        } else if (t.rfind("WEG:", 0) == 0) {
            if (zeileWeg)
                meldeEingabefehler(m, mitZeile("Zweiter Weg " + q(t), z + 1),
                                   "Ein Datensatz hat höchstens einen Weg (WEG:).", true, z + 1);
            zeileWeg = z + 1;
            weg = leseWegtext(t.substr(4), fehler);
            if (weg.empty())
                meldeEingabefehler(m, mitZeile("Fehler im Weg " + q(t), z + 1), fehler, true, z + 1);
            // Bars are numbered from 1 and stored at their own number, hence size − 1. Taking the
            // smaller value keeps d.s[nr] within the vector even if anzStaebe is larger.
            const int anzStaebe = std::min<int>(d.syst.anzStaebe, static_cast<int>(d.s.size()) - 1);
            int knoten = 0; // where the path stands after the bars so far
            for (std::size_t i = 0; i < weg.size(); ++i) {
                const int nr = weg[i];
                if (nr > anzStaebe)
                    meldeEingabefehler(m, mitZeile("Fehler im Weg " + q(t), z + 1),
                                       "Den Stab " + std::to_string(nr) + " gibt es nicht.", true, z + 1);
                if (std::count(weg.begin(), weg.end(), nr) > 1)
                    meldeEingabefehler(m, mitZeile("Fehler im Weg " + q(t), z + 1),
                                       "Der Stab " + std::to_string(nr) + " kommt zweimal vor.", true, z + 1);
                const Stabdaten& s = d.s[static_cast<std::size_t>(nr)];
                if (i == 0) {
                    // the first bar is run from the node it does not share with the second
                    knoten = s.ek;
                    // weg[1] has not been checked yet, as its own pass comes later, so its range
                    // is tested before it is used as an index.
                    if (weg.size() > 1 && static_cast<std::size_t>(weg[1]) < d.s.size()) {
                        const Stabdaten& n = d.s[static_cast<std::size_t>(weg[1])];
                        // If bar 1 runs from node 2 to node 1 and bar 2 from 2 to 3, ek = 1 is not
                        // shared but ak = 2 is, so the path stands at 2. If no node is shared,
                        // knoten stays at ek and the next pass reports the gap.
                        if (s.ek != n.ak && s.ek != n.ek && (s.ak == n.ak || s.ak == n.ek)) knoten = s.ak;
                    }
                    continue;
                }
                if (s.ak != knoten && s.ek != knoten)
                    meldeEingabefehler(m, mitZeile("Fehler im Weg " + q(t), z + 1),
                                       "Der Stab " + std::to_string(nr) + " schließt nicht an Stab " +
                                           std::to_string(weg[i - 1]) + " an (Knoten " +
                                           std::to_string(knoten) + ").",
                                       true, z + 1);
                // Moves on to the other end, so a bar may be run against its own direction:
                // entered at its ek, it is left at its ak.
                knoten = s.ak == knoten ? s.ek : s.ak;
            }
        }
    }
    if (zug && !zeileWeg)
        meldeEingabefehler(
            m, mitZeile("Lastzug ohne Weg", zug->zeileZug),
            "Zum Lastzug gehört eine Zeile WEG: mit den Stäben, über die er fährt (WEG: 1 2 3).", true,
            zug->zeileZug);
    if (!zug && zeileWeg)
        meldeEingabefehler(m, mitZeile("Weg ohne Lastzug", zeileWeg),
                           "Zum Weg gehört eine Zeile LASTZUG: mit den Lasten (LASTZUG: 100 1.5 100).", true,
                           zeileWeg);
    // Here both lines have been read, so the path and its line number can join the train.
    if (zug) {
        zug->weg = weg;
        zug->zeileWeg = zeileWeg;
    }
    return zug;
}

} // namespace fravo
