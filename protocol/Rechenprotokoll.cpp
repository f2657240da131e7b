// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Rechenprotokoll.h"

#include <ctime>
#include <string>
#include <vector>

#include "analysis/Berechnung.h"
#include "analysis/Elementdaten.h"
#include "analysis/Ergebnis.h"
#include "analysis/Mechanismus.h"
#include "base/Zahlformat.h"
#include "input/Datensatz.h"
#include "protocol/Protokoll.h"
#include "protocol/Stablisten.h"
#include "protocol/Systemlisten.h"

namespace fravo {

namespace {

// Writes a finished calculation as protocol text by appending blocks to a Protokoll, so the order
// of the calls is the order of the output. schreibeProtokoll chooses the path from two flags of
// the result: without a first-order solution only the held rotations and the stop are written;
// otherwise the first order and the second-order combinations follow, then either the stop or the
// buckling loads and the time stamp. gebeElementdatenAus is a separate entry that computes its bar
// data itself from the data set and needs no result.
std::string zeitstempel(const std::tm& t) {
    char buf[64];
    std::strftime(buf, sizeof buf, "%d.%m.%Y um %H:%M:%S Uhr", &t);
    return buf;
}

// Rotations that carry nothing were held at 0: said before the matrices, whose
// unit rows there they explain.
void gebeFreieDrehungenAus(const std::vector<int>& knoten, Protokoll& p) {
    // An empty list appends no block, so callers need not test for it.
    if (knoten.empty()) return;
    p.anhaengen("\n  Hinweis: " + freieDrehungenText(knoten) + "\n  " + freieDrehungenInfo());
}

// Where a run stopped at a singular system matrix, and for a mechanism why.
void gebeAbbruchAus(const Ergebnis& e, Protokoll& p) {
    // An empty abbruch means the run was not stopped; nothing is appended then.
    if (e.abbruch.empty()) return;
    gebeUeberschriftAus(p, "Abbruch der Berechnung nach " + e.abbruch + ":");
    std::string t = "  Das System ist instabil. Das Gleichungssystem ist singulär.\n";
    if (e.mechanismus.vorhanden()) t += e.mechanismus.beschreibung("  ") + "\n";
    t += "  Die Berechnung endet hier; es folgen keine weiteren Ergebnisse.";
    p.anhaengen(t);
}

// Bars are numbered from 1. The two loops stay separate so that the matrices of the whole system
// come before the first curve.
void schreibeErsteOrdnung(const Datensatz& d, const Ergebnis& e, Protokoll& p) {
    const System& sy = e.syst;
    gebeFreieDrehungenAus(sy.freieDrehungen, p);
    gebeSystemmatrizenAus(sy, e.ersteOrdnung, p);
    gebeGleichgewichtAus(d, e, p);

    gebeUeberschriftAus(p, "Ausgabe sämtlicher Elementmatrizen nach der Systemberechnung:");
    for (int i = 1; i <= sy.anzStaebe; ++i)
        gebeStabzustandsgroessenAus(e, i, p);

    gebeUeberschriftAus(
        p, "Ausgabe der Verläufe der lokalen Zustandsgrößen für alle Stäbe und Lastsituationen:");
    for (int i = 1; i <= sy.anzStaebe; ++i)
        gebeVerlaeufeZustandsgroessenAus(e, i, p);
}

// iEK counts from 0 while the text counts from 1: iEK = 0 is printed as EK1-II.
void schreibeZweiteOrdnung(const Ergebnis& e, int iEK, Protokoll& p) {
    const System& sy = e.syst;
    const EKListe& l = e.zweiteOrdnung[static_cast<std::size_t>(iEK)];
    const Knickergebnis& k = sy.knickergebnis(iEK);
    const std::string ek = std::to_string(iEK + 1);
    // A diverged iteration gets only this heading; the return keeps its matrices and curves out of
    // the protocol.
    if (k.divergiert()) {
        gebeUeberschriftAus(p, "Einwirkungskombination EK" + ek +
                                   "-II : Die Iteration divergiert – das "
                                   "System ist instabil.");
        return;
    }
    // Both remarks can apply together: the second is appended to the first, and the result ends
    // both headings below.
    std::string zusatz;
    if (k.oberhalbKnicklast) zusatz = " (oberhalb der Knicklast – Ergebnisse ungültig)";
    if (k.nichtKonvergiert()) zusatz += " (nicht konvergiert)";
    gebeSystemmatrizenAusII(sy, l.matrizen, iEK, k.nite, p);

    gebeUeberschriftAus(p, "Ausgabe sämtlicher Elementmatrizen nach der Systemberechnung " +
                               std::string("für EK") + ek + "-II :" + zusatz);
    for (int i = 1; i <= sy.anzStaebe; ++i)
        gebeStabzustandsgroessenAusII(e.stab(i), l.staebe[static_cast<std::size_t>(i)], iEK, p);

    gebeUeberschriftAus(p, "Ausgabe der Verläufe der lokalen Zustandsgrößen für EK" + ek + "-II :" + zusatz);
    for (int i = 1; i <= sy.anzStaebe; ++i)
        gebeVerlaeufeZustandsgroessenAusII(e, i, iEK, p);
}

} // namespace

void schreibeProtokoll(const Datensatz& d, const Ergebnis& e, Protokoll& p) {
    if (!e.ersteOrdnungGeloest) {
        gebeFreieDrehungenAus(e.syst.freieDrehungen, p);
        gebeAbbruchAus(e, p);
        return;
    }
    schreibeErsteOrdnung(d, e, p);
    for (int k = 0; k < static_cast<int>(e.zweiteOrdnung.size()); ++k)
        schreibeZweiteOrdnung(e, k, p);
    // What was solved before the stop is already written at this point; the return leaves out the
    // buckling loads and the time stamp.
    if (!e.vollstaendig) {
        gebeAbbruchAus(e, p);
        return;
    }
    gebeKnicklastenAus(e.syst, p);
    p.anhaengen("\n  Die Berechnung erfolgte am " + zeitstempel(e.zeitpunkt));
}

void gebeElementdatenAus(const Datensatz& d, Protokoll& p, Meldungen& m) {
    pruefeAnzahlen(d.syst, m);
    const std::string titel = "Ausgabe sämtlicher Elementmatrizen vor der Systemberechnung:";
    p.anhaengen(" ********  NUR FÜR STUDIENZWECKE  ********\n\n\n" + titel + "\n" +
                std::string(zeichenlaenge(titel), '-'));
    for (int i = 1; i <= d.syst.anzStaebe; ++i) {
        // berechneElementdaten gets a Stab2D built for this call from the bar's entry, and reports
        // through m, not through the protocol.
        const Elementdaten ed = berechneElementdaten(d, Stab2D(d.s[static_cast<std::size_t>(i)]), m);
        p.anhaengen("\n  Stab " + std::to_string(i) + "  (Stabtyp = " + ed.stab.typ + ")");
        gebeStabdatenAus(ed, d.syst, p);
    }
}

} // namespace fravo
