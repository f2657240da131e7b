// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Systemlisten.h"

#include "analysis/Ergebnis.h"
#include "analysis/Gleichgewicht.h"
#include "analysis/System.h"
#include "base/Zahlformat.h"
#include "protocol/Protokoll.h"
#include "protocol/Tabellen.h"

namespace fravo {

// "[i]"; built by appending (gcc 12 warns falsely on "[" + std::string)
std::string klammer(int i) {
    std::string t = "[";
    t += std::to_string(i);
    t += ']';
    return t;
}

// Position k holds the label of node k + 1; a count of 0 gives an empty list.
std::vector<std::string> knotenbezeichnungen(int anzKnoten) {
    std::vector<std::string> t;
    for (int i = 1; i <= anzKnoten; ++i)
        t.push_back(klammer(i));
    return t;
}

// The order LF, LK, EL has to match the columns of the load matrices, because headings are
// assigned by position alone. With two load cases and one combination the result is LF1, LF2, LK1,
// so column 2 (0-based) is headed LK1.
std::vector<std::string> lastspaltenbezeichnungen(const Systemdaten& sy) {
    std::vector<std::string> t;
    for (int i = 1; i <= sy.anzLastfaelle; ++i)
        t.push_back("LF" + std::to_string(i));
    for (int i = 1; i <= sy.anzLastkomb; ++i)
        t.push_back("LK" + std::to_string(i));
    for (int i = 1; i <= sy.anzELinien; ++i)
        t.push_back("EL" + std::to_string(i));
    return t;
}

void gebeUeberschriftAus(Protokoll& p, const std::string& text) {
    // zeichenlaenge instead of size() sets the number of dashes: in UTF-8 an ü takes two bytes,
    // and a byte count would draw the line too long.
    p.anhaengen("\n" + text + "\n" + std::string(zeichenlaenge(text), '-'));
}

namespace {

// Common to both theories; the callers differ in the column headings and in the title of the
// matrix after the supports. The order follows the calculation: assembled, transformed, supports
// built in, solved, reactions. That makes nine listings, or eight without inclined nodes.
void gebeNeunMatrizenAus(const System& sy, const Systemmatrizen& a, const std::vector<std::string>& spalten,
                         const std::string& kopfSmt, Protokoll& p) {
    const auto knoten = knotenbezeichnungen(sy.anzKnoten);
    // const auto& keeps the matrix's own type, so a sparse matrix reaches the sparse overload of
    // gebeMatrizenAus and a dense one the dense overload.
    auto quadratisch = [&](const auto& x, const std::string& kopf) {
        gebeMatrizenAus(p, x, 3, 3, knoten, knoten, "\n" + kopf + "\n");
    };
    // A column block of 1 gives each load column its own heading, while the rows stay grouped in
    // threes by node.
    auto spaltenweise = [&](const Eigen::MatrixXd& x, const std::string& kopf) {
        gebeMatrizenAus(p, x, 3, 1, knoten, spalten, "\n" + kopf + "\n");
    };
    quadratisch(a.sm, "  Systemmatrix vor Einbau der Randbedingungen:");
    spaltenweise(a.lv, "  zugehörige Lastvektoren (nur aus Stab- und ggf. Ersatzstablasten):");
    // Only the transformation matrix depends on this flag; the listings marked (transf.) are
    // printed either way.
    if (sy.bGeneigteKnoten) quadratisch(sy.tm, "  Transformationsmatrix (geneigte Knoten):");
    quadratisch(a.ksmt, "  (transf.) Systemmatrix vor Einbau der Randbedingungen:");
    spaltenweise(a.klvt, std::string("  (transf.) Lastvektoren vor Einbau der Randbedingungen ") +
                             "(inkl. Knoten- und ggf. Ersatzknotenlasten):");
    quadratisch(a.smt, kopfSmt);
    spaltenweise(a.lvt, std::string("  (transf.) Lastvektoren nach Einbau der Randbedingungen ") +
                            "(inkl. Knoten- und ggf. Ersatzknotenlasten):");
    spaltenweise(a.vvt, "  zugeh. Lösungsvektoren:");
    spaltenweise(a.art, "  zugeh. Auflagerreaktionen:");
}

} // namespace

void gebeSystemmatrizenAus(const System& sy, const Systemmatrizen& a, Protokoll& p) {
    // Kept apart from the banner so that the dashes can be measured on the title alone.
    const std::string titel =
        std::string("Ausgabe sämtlicher Systemmatrizen nach der Systemberechnung für ") +
        "sämtliche Lastsituationen (LF, LK, EL) nach Theorie I. Ordnung:  ([i] = Knoten)";
    p.anhaengen("\n ********  NUR FUER STUDIENZWECKE  ********\n\n" + titel + "\n" +
                std::string(zeichenlaenge(titel), '-'));
    gebeNeunMatrizenAus(sy, a, lastspaltenbezeichnungen(sy),
                        "  (transf.) Systemmatrix nach Einbau der Randbedinungen:", p);
}

void gebeGleichgewichtAus(const Datensatz& d, const Ergebnis& e, Protokoll& p) {
    const std::vector<Gleichgewicht> g = berechneGleichgewicht(d, e);
    // Without any sums not even the heading is written.
    if (g.empty()) return;
    const auto spalten = lastspaltenbezeichnungen(e.syst);
    // -0.0 would print as "-0.000E+00"
    auto zahl = [](double v) { return formatiere(v + 0.0, "11.3E"); };
    std::string t = "\n  Gleichgewichtskontrolle (Theorie I. Ordnung; Kräfte in globaler x- und z-Richtung, "
                    "Momente um den Ursprung x = 0, z = 0):\n";
    for (std::size_t c = 0; c < g.size(); ++c) {
        const Kraftsumme s = g[c].summe();
        // spalten is read with the index of g, so g must not be longer. Load cases and
        // combinations come first in spalten, and the EL labels behind them do no harm. Padding to
        // 5 keeps LF1 and LF10 aligned.
        t += "\n  " + linksbuendig(spalten[c], 5) + " Gleichgewichtskontrolle: ΣFx =" + zahl(s.fx) +
             ", ΣFz =" + zahl(s.fz) + ", ΣMy(0) =" + zahl(s.my) +
             " (Lasten + Auflagerreaktionen + Bettungskräfte)";
    }
    p.anhaengen(t);
}

void gebeSystemmatrizenAusII(const System& sy, const Systemmatrizen& a, int iEK, int nIteration,
                             Protokoll& p) {
    std::string titel =
        "Ausgabe sämtlicher Systemmatrizen nach der Systemberechnung nach Theorie II. Ordnung mit ";
    titel += std::to_string(nIteration);
    titel += " Iteration(en) für EK";
    titel += std::to_string(iEK + 1);
    titel += ":  ([i] = Knoten)";
    p.anhaengen("\n" + titel + "\n" + std::string(zeichenlaenge(titel), '-'));
    // One heading for a single solution column: iEK = 0 gives EK1-II.
    gebeNeunMatrizenAus(sy, a, {std::string("EK") + std::to_string(iEK + 1) + std::string("-II")},
                        "  (transf.) Systemmatrix nach Einbau der Randbedingungen:", p);
}

} // namespace fravo

namespace fravo {

void gebeKnicklastenAus(const System& sy, Protokoll& p) {
    // Returns before the heading, so a system without action combinations leaves no empty section.
    if (sy.anzEinwKomb <= 0) return;
    gebeUeberschriftAus(p, "Knicklastfaktoren der Einwirkungskombinationen:");
    for (int k = 0; k < sy.anzEinwKomb; ++k) {
        const Knickergebnis& r = sy.knickergebnis(k);
        const std::string ek = "EK" + std::to_string(k + 1);
        // A diverged iteration gets this one line; continue skips both factors and the hint.
        if (r.divergiert()) {
            p.anhaengen("  " + ek + ": Die Iteration divergiert, kein Knicklastfaktor.");
            continue;
        }
        std::string t = "  Knicklastfaktor lambda* (linear) für " + ek + ": ";
        t += r.knickfaktorGefunden() ? klartext(r.knickfaktor()) : std::string("kein Knickversagen gefunden");
        // The marks are appended whether or not a linear factor was found, and both can appear on
        // the same line.
        if (r.oberhalbKnicklast) t += ", oberhalb der Knicklast";
        if (r.nichtKonvergiert()) t += ", nicht konvergiert";
        p.anhaengen(t);
        // The exact factor is judged on its own, independently of the linear one above: a value of
        // 0 or less counts as not found.
        p.anhaengen(
            "  kritischer Lastfaktor (exakt) für " + ek + ": " +
            (r.lambdaExakt > 0.0 ? klartext(r.lambdaExakt) : std::string("kein Knickversagen gefunden")));
        const std::string hinweis = r.knickhinweis();
        if (!hinweis.empty()) p.anhaengen("  " + hinweis);
    }
}

} // namespace fravo
