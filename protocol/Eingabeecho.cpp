// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Eingabeecho.h"

#include <algorithm>
#include <charconv>

#include "base/Zahlformat.h"
#include "protocol/Protokoll.h"
#include "protocol/Tabellen.h"

namespace fravo {

namespace {

using Zeilen = std::vector<std::vector<std::string>>;

std::string T(int v) {
    return std::to_string(v);
}
std::string T(double v) {
    return klartext(v);
}
// Fixed layout for table columns, such as "3.2F", whereas T writes a number through klartext with
// no format given.
std::string F(double v, const char* fmt) {
    return formatiere(v, fmt);
}

// A byte that starts a control character: C0 but tab and line break, DEL, and
// the lead byte of C1 (U+0080 to U+009F are C2 80 to C2 9F in UTF-8).
bool steuerzeichen(std::string_view t, std::size_t i) {
    // char may be signed; without the cast every byte from 0x80 on would be negative and pass for
    // a control character below 0x20.
    const auto c = static_cast<unsigned char>(t[i]);
    if (c < 0x20) return c != '\t' && c != '\n';
    if (c == 0x7F) return true;
    // C2 also leads printable characters, so the second byte decides: "²" is C2 B2 and stays, C2
    // 9B is a control character. The length check keeps a C2 at the very end from reading past it.
    return c == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(t[i + 1]) <= 0x9F;
}

// Prints records 1..count of a table; zeile turns one record into its cells.
template <class Satz, class Zeile>
void tabelle(Protokoll& p, const std::vector<Satz>& tab, int anzahl, const std::vector<std::string>& koepfe,
             int nMin, const std::string& txK, const std::string& titel, Zeile zeile) {
    Zeilen tbl;
    std::vector<std::string> labels;
    // Records are counted from 1 and element 0 is skipped, so tab must hold at least anzahl + 1
    // elements.
    for (int i = 1; i <= anzahl; ++i) {
        const Satz& r = tab[static_cast<std::size_t>(i)];
        std::vector<std::string> zellen = zeile(r);
        // Every cell is cleaned here, so the cell functions below may return names and other text
        // from the data set as they are.
        for (std::string& z : zellen)
            z = ohneSteuerzeichen(z);
        tbl.push_back(std::move(zellen));
        // The row label is the record's own number, not its place in the table.
        labels.push_back(T(r.nr));
    }
    gebeTabellenAus(p, tbl, anzahl, static_cast<int>(koepfe.size()), labels, koepfe, nMin, txK, titel);
}

std::string anzahlTitel(const std::string& vor, int n, const std::string& nach) {
    return vor + T(n) + nach;
}

// A value as a student would type it: six significant digits, written plainly.
std::string wieGetippt(double v) {
    // to_chars and from_chars: no locale can turn the point into a comma
    char puffer[32];
    // General format with six digits needs far less than the 32 characters of the buffer, even
    // with sign and exponent. 53.8120165 becomes "53.812".
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::general, 6).ptr;
    // Starts as v, so the unrounded value is written should the text not convert back. Reading the
    // digits back in lets klartext, like everywhere else in the echo, decide how the number looks.
    double gerundet = v;
    std::from_chars(puffer, ende, gerundet);
    return klartext(gerundet);
}

// Sections given by profile name or shape: the line each stands for, as if A, I
// and h had been typed. Nothing for a data set that types them all.
void gebeQuerschnittsformenAus(const Datensatz& d, Protokoll& p) {
    // Pairs of the line as given and the same line in numbers. They are collected first because
    // the arrows can be aligned only once the longest left side is known.
    std::vector<std::pair<std::string, std::string>> zeilen;
    std::size_t breite = 0;
    for (int i = 1; i <= d.syst.anzQuerschnitte; ++i) {
        const Querschnitt& q = d.qs[static_cast<std::size_t>(i)];
        // An empty form means the section was typed as numbers and needs no translation.
        if (q.form.empty()) continue;
        // Both sides begin with the section number and the material number, so the right side is a
        // complete line. The form is text from the data set and does not pass through tabelle, so
        // it is cleaned here.
        zeilen.emplace_back(T(q.nr) + " " + T(q.wsNr) + " " + ohneSteuerzeichen(q.form),
                            T(q.nr) + " " + T(q.wsNr) + " " + wieGetippt(q.flaeche) + " " +
                                wieGetippt(q.traegheitsmoment) + " " + wieGetippt(q.hoehe));
        breite = std::max(breite, zeilen.back().first.size());
    }
    if (zeilen.empty()) return;
    std::string block = "\nQuerschnitte aus Profil oder Abmessungen, als Zahlen geschrieben (A I h):";
    // breite is the largest of these lengths, so the unsigned difference cannot wrap below zero.
    for (const auto& [form, zahlen] : zeilen)
        block += "\n  " + form + std::string(breite - form.size(), ' ') + "  ->  " + zahlen;
    p.anhaengen(block);
}

} // namespace

// Makes control characters visible instead of passing them on; tab and line break stay. ESC
// becomes ␛ and a carriage return ␍. Text in UTF-8 is otherwise copied byte by byte, so umlauts
// and symbols are kept.
std::string ohneSteuerzeichen(std::string_view text) {
    // Looks for the first control character. Most calls can end with a plain copy at the return
    // below; otherwise the part before it is taken over in one piece.
    std::size_t i = 0;
    while (i < text.size() && !steuerzeichen(text, i))
        ++i;
    if (i == text.size()) return std::string(text);
    std::string r(text.substr(0, i));
    for (; i < text.size(); ++i) {
        if (!steuerzeichen(text, i)) {
            r += text[i];
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // steuerzeichen reports C2 only together with a second byte from 80 to 9F, so both belong
        // to one character. There are no control pictures for this range, hence the replacement
        // character.
        if (c == 0xC2) {
            r += "\xEF\xBF\xBD"; // U+FFFD
            // Skips the second byte; the loop's own step then moves past the pair. Left in place,
            // it would be copied as a stray continuation byte and make the output invalid UTF-8.
            ++i;
            continue;
        }
        // U+2400 + c, U+2421 for DEL: E2 90 80+c (the control pictures)
        const unsigned bild = c == 0x7F ? 0x21u : c;
        // Puts the three UTF-8 bytes together by hand. For ESC (1B) they are E2 90 9B, which is
        // U+241B; for DEL, with 0x21, E2 90 A1, which is U+2421.
        r += '\xE2';
        r += static_cast<char>(0x90 + (bild >> 6));
        r += static_cast<char>(0x80 + (bild & 0x3F));
    }
    return r;
}

// Writes the tables in a fixed order. Nodes, materials, sections, bars, load cases and supports
// are always printed, even with a count of zero; the other tables appear only if the data set has
// such records. The counts in d.syst steer every loop, so they must match the filled tables.
void gebeEingabedatenAus(const Datensatz& d, Protokoll& p) {
    const Systemdaten& sy = d.syst;
    // laufanfaenge finds the beginning of a run by the words of this banner. A change here has to
    // be made there too, or the runs of a protocol are no longer separated.
    p.anhaengen(" *************  NUR FÜR STUDIENZWECKE  *************\n");

    {
        // The number of entries is repeated as the 13 in the call below; a new line needs both.
        const std::vector<std::pair<std::string, int>> zeilen = {
            {"Anzahl der Knoten", sy.anzKnoten},
            {"Anzahl der versch. Werkstoffe", sy.anzWerkstoffe},
            {"Anzahl der Querschnitte", sy.anzQuerschnitte},
            {"Anzahl der Stäbe", sy.anzStaebe},
            {"Anzahl der Stablasten", sy.anzStablasten},
            {"Anzahl der Knotenlasten", sy.anzKnotenlasten},
            {"Anzahl der Imperfektionen", sy.anzImperfektionen},
            {"Anzahl der Randbedingungen", sy.anzRandbed},
            {"Anzahl der Verformungsbedingungen", sy.anzVerfbed},
            {"Anzahl der Lastfälle", sy.anzLastfaelle},
            {"Anzahl der Lastkombinationen", sy.anzLastkomb},
            {"Anzahl der Einflusslinien", sy.anzELinien},
            {"Anzahl der Einwirkungskomb. (Theorie I. + II. Ordnung)", sy.anzEinwKomb},
        };
        // Built without tabelle because the rows are not numbered records: their labels are the
        // descriptions, with a single count beside each.
        Zeilen tbl;
        std::vector<std::string> labels;
        for (const auto& [label, wert] : zeilen) {
            labels.push_back(label);
            tbl.push_back({T(wert)});
        }
        // The system name is free text that goes into the title, which tabelle would not clean
        // either, so it is cleaned at this place.
        gebeTabellenAus(p, tbl, 13, 1, labels, {"Anzahl"}, 8, "SYST: " + ohneSteuerzeichen(sy.systemname),
                        "Kontrollausgabe der Systemdaten:");
    }

    tabelle(p, d.k, sy.anzKnoten, {"x-Koord. [m]", "z-Koord. [m]", "Neigung φ [°]"}, 6,
            "KNOT:", anzahlTitel("Kontrollausgabe für ", sy.anzKnoten, " Knoten:"), [](const Knoten& r) {
                return std::vector<std::string>{F(r.x, "3.2F"), F(r.z, "3.2F"), F(r.phi, "3.2F")};
            });

    tabelle(
        p, d.ws, sy.anzWerkstoffe,
        {"Name", "E-Modul [kN/cm²]", "fy [kN/cm²]", "αT [°C]", "Spez. Gewicht [kN/m³]"}, 6,
        "MATE:", anzahlTitel("Kontrollausgabe für ", sy.anzWerkstoffe, " Werkstoff(e):"),
        [](const Werkstoff& r) {
            // The material values span very different sizes, from the modulus of elasticity to the
            // thermal expansion, so they go through T rather than a fixed number of decimals that
            // could round a small one to zero.
            return std::vector<std::string>{r.art, T(r.emodul), T(r.fliessgrenze), T(r.alphaT), T(r.gamma)};
        });

    tabelle(p, d.qs, sy.anzQuerschnitte,
            {"Werkstoff", "A [cm²]", "Iy [cm4]", "h [cm]", "hu [cm]", "Eigengew. [kN/m]"}, 8,
            "QUER:", anzahlTitel("Kontrollausgabe für ", sy.anzQuerschnitte, " Querschnitt(e):"),
            [](const Querschnitt& r) {
                // The cells must stand in the order of the headings above: tabelle takes the
                // number of columns from the headings and does not compare the two. The same holds
                // for each table below.
                return std::vector<std::string>{
                    T(r.wsNr),          F(r.flaeche, "5.2F"),     F(r.traegheitsmoment, "7.1F"),
                    F(r.hoehe, "3.1F"), F(r.achsabstand, "3.1F"), F(r.eigengewicht, "2.4F")};
            });
    // Directly after the section table, so that a section given by name can be compared with its
    // numbers.
    gebeQuerschnittsformenAus(d, p);

    tabelle(p, d.s, sy.anzStaebe,
            {"Kn. A", "Kn. E", "Querschn.", "EA [kN]    ", "EI [kNm²]", "Länge [m]", "Neigung [°]",
             "SE-Gelenke", "IMPF-Nr", "Bx [kN/m²]", "Bz [kN/m²]", "Bφ [kNm/rad]"},
            7, "STAB:",
            sy.anzStaebe == 1 ? "Kontrollausgabe für 1 Stab:"
                              : anzahlTitel("Kontrollausgabe für ", sy.anzStaebe, " Stäbe:"),
            [](const Stabdaten& r) {
                // Length and inclination are asked from the bar by method calls, the stiffnesses
                // EA and EI are read as stored. Whole numbers go through F as well, with "2d" to
                // give them a common width.
                return std::vector<std::string>{F(r.ak, "2d"),
                                                F(r.ek, "2d"),
                                                F(r.qsNr, "2d"),
                                                F(r.ea, "9.1f"),
                                                F(r.ei, "6.1f"),
                                                F(r.laenge(), "3.2F"),
                                                F(r.stabneigung(), "3.2F"),
                                                r.stabendgelenke,
                                                F(r.impNr, "2d"),
                                                F(r.bettX, "6.1F"),
                                                F(r.bettZ, "6.1F"),
                                                F(r.bettPhi, "6.1F")};
            });

    tabelle(p, d.lafa, sy.anzLastfaelle, {"Bezeichnung              ", "Multiplikator", "IMPF-LF"}, 10,
            "LAFA:",
            sy.anzLastfaelle == 1 ? "Kontrollausgabe für 1 Lastfall:"
                                  : anzahlTitel("Kontrollausgabe für ", sy.anzLastfaelle, " Lastfälle:"),
            [](const Lastfall& r) {
                // The load case name is typed by the user; tabelle cleans it with the other cells.
                return std::vector<std::string>{r.lfname, T(r.lfmult), T(r.impLF)};
            });

    // Point loads inside a bar (P, N, M) have no end value but their distance a
    // from the bar start: a column of its own, only where the data set has any.
    bool mitAbstand = false;
    // Looks through the records before the table is printed, since the headings depend on the
    // answer. The second condition keeps the index inside the vector even if the count is larger
    // than the table.
    for (int i = 1; i <= sy.anzStablasten && i < static_cast<int>(d.slast.size()); ++i)
        mitAbstand = mitAbstand || d.slast[static_cast<std::size_t>(i)].istEinzellast();
    // Without point loads the table keeps its five columns; a single point load is enough to give
    // all rows the sixth.
    if (sy.anzStablasten > 0 && !mitAbstand)
        tabelle(p, d.slast, sy.anzStablasten, {"Stab", "Lastart", "Lastfall", "Lastwert A", "Lastwert E"}, 6,
                "SLAS:", anzahlTitel("Kontrollausgabe für ", sy.anzStablasten, " Stablast(en):"),
                [](const Stablasten& r) {
                    return std::vector<std::string>{T(r.stNr), r.art, T(r.lastfall), F(r.a_wert, "4.3E"),
                                                    F(r.e_wert, "4.3E")};
                });
    else if (sy.anzStablasten > 0)
        tabelle(p, d.slast, sy.anzStablasten,
                {"Stab", "Lastart", "Lastfall", "Lastwert A", "Lastwert E", "Abstand a [m]"}, 6,
                "SLAS:", anzahlTitel("Kontrollausgabe für ", sy.anzStablasten, " Stablast(en):"),
                [](const Stablasten& r) {
                    // Each row fills only one of the last two columns: a point load shows "-" for
                    // the end value and its distance a, any other load its end value and "-" for
                    // the distance.
                    const bool e = r.istEinzellast();
                    return std::vector<std::string>{T(r.stNr),
                                                    r.art,
                                                    T(r.lastfall),
                                                    F(r.a_wert, "4.3E"),
                                                    e ? std::string("-") : F(r.e_wert, "4.3E"),
                                                    e ? F(r.abstand, "5.3F") : std::string("-")};
                });

    if (sy.anzKnotenlasten > 0)
        tabelle(
            p, d.klast, sy.anzKnotenlasten,
            {"Knoten", "Lastart (1/2/3)", "Lastfall", "Lastwert [kN] bzw. [kNm]"}, 6,
            "KLAS:", anzahlTitel("Kontrollausgabe für ", sy.anzKnotenlasten, " Knotenlast(en):"),
            [](const Knotenlasten& r) {
                return std::vector<std::string>{T(r.knNr), T(r.art), T(r.lastfall), F(r.lastgroesse, "4.3E")};
            });

    if (sy.anzImperfektionen > 0)
        tabelle(p, d.imp, sy.anzImperfektionen,
                {"Stab", "Lastfall", "Schiefstell.", "Vorkruemm.", "Ausmitte wa [m]", "N-Schätzwert [kN]"}, 6,
                "IMPF:", anzahlTitel("Kontrollausgabe für ", sy.anzImperfektionen, " Imperfektion(en):"),
                [](const Imperfektion& r) {
                    // Inclination and bow go through T, which sets no number of decimals; the
                    // eccentricity and the estimated axial force get two.
                    return std::vector<std::string>{
                        T(r.stNr),      T(r.lastfall),          T(r.schiefstell),
                        T(r.vorkruemm), F(r.startwert, "4.2F"), F(r.hKraft, "4.2F")};
                });

    tabelle(p, d.rb, sy.anzRandbed, {"Knoten", "Art (1/2/3)", "Federwert [kN/m] bzw. [kNm/m]"}, 6,
            "RBED:", anzahlTitel("Kontrollausgabe der Daten zu ", sy.anzRandbed, " Randbedingung(en):"),
            [](const Auflager& r) {
                // The spring value carries two possible units in its heading; which one applies
                // follows from the kind of support in the column before it.
                return std::vector<std::string>{T(r.knNr), T(r.art), T(r.federsteifigkeit)};
            });

    if (sy.anzVerfbed > 0)
        tabelle(p, d.eav, sy.anzVerfbed,
                {"Knoten", "Art (1/2/3)", "Lastfall", "Verform.-wert [m] bzw. [rad]"}, 6, "VBED:",
                anzahlTitel("Kontrollausgabe der Daten zu ", sy.anzVerfbed,
                            " eingeprägte(n) Auflagerverformung(en):"),
                [](const Auflagerverformungen& r) {
                    // The imposed displacement goes through T: in metres or radians it is often so
                    // small that a format with two decimals would show zero.
                    return std::vector<std::string>{T(r.knNr), T(r.art), T(r.lastfall), T(r.verformungswert)};
                });

    // One heading per load case, shared by the load combinations and the action combinations,
    // since both list a factor for each load case.
    std::vector<std::string> lfKoepfe;
    for (int i = 1; i <= sy.anzLastfaelle; ++i)
        lfKoepfe.push_back(" LF " + T(i));
    // Gives the factors in the order of lfKoepfe, from load case 1 to anzLastfaelle, so cell and
    // heading always belong together. Element 0 of faktoren is skipped. It takes a Kombination,
    // which lets both kinds of combination below use it.
    auto faktoren = [&](const Kombination& r) {
        std::vector<std::string> z;
        for (int i = 1; i <= sy.anzLastfaelle; ++i)
            z.push_back(F(r.faktoren[static_cast<std::size_t>(i)], "5.2F"));
        return z;
    };

    // The number of columns grows with the data set: with twelve load cases each row has twelve
    // factors.
    if (sy.anzLastkomb > 0)
        tabelle(p, d.lako, sy.anzLastkomb, lfKoepfe, 6,
                "LAKO:", anzahlTitel("Kontrollausgabe für ", sy.anzLastkomb, " Lastkombination(en):"),
                [&](const Lastkombination& r) { return faktoren(r); });

    // Lists only the bar and the identifier of each influence line as requested; no results appear
    // in the echo.
    if (sy.anzELinien > 0)
        tabelle(p, d.efli, sy.anzELinien, {"Stab ", "Kennung"}, 6,
                "EFLI:", anzahlTitel("Kontrollausgabe für ", sy.anzELinien, " Einflusslinie(n):"),
                [](const Einflusslinie& r) {
                    return std::vector<std::string>{T(r.stab), r.kennung};
                });

    // Last table of the echo, laid out like the load combinations but under its own keyword.
    if (sy.anzEinwKomb > 0)
        tabelle(p, d.ewko, sy.anzEinwKomb, lfKoepfe, 6,
                "EWKO:", anzahlTitel("Kontrollausgabe für ", sy.anzEinwKomb, " Einwirkungskombination(en):"),
                [&](const EWKombination& r) { return faktoren(r); });
}

} // namespace fravo
