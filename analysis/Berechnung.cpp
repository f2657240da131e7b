#include "analysis/Berechnung.h"

#include "input/Meldungen.h"
#include "protocol/Protokoll.h"
#include "protocol/Stablisten.h"
#include "protocol/Systemlisten.h"
#include "protocol/Zahlformat.h"

namespace fravo {

namespace {

// A data set without nodes, bars or load cases has nothing to calculate.
void pruefeAnzahlen(const System& sy, Meldungen& m) {
    std::string was;
    auto fehlt = [&](const char* t) { was += (was.empty() ? "" : ", ") + std::string(t); };
    if (sy.anzKnoten < 2) fehlt("Knoten (mindestens 2)");
    if (sy.anzStaebe < 1) fehlt("Stäbe (mindestens 1)");
    if (sy.anzLastfaelle < 1) fehlt("Lastfälle (mindestens 1)");
    if (!was.empty())
        meldeEingabefehler(m, "Das System kann nicht berechnet werden.\n",
                           "Die Anzahl der " + was +
                               " unter SYST: reicht für eine Berechnung nicht aus. Bitte ergänzen Sie den "
                               "Datensatz.",
                           true);
}

std::string zeitstempel(const std::tm& t) {
    char buf[64];
    std::strftime(buf, sizeof buf, "%d.%m.%Y um %H:%M:%S Uhr", &t);
    return buf;
}

// First-order part: all load cases, load combinations and influence lines.
bool calcI(Datensatz& d, Protokoll& p, Meldungen& m) {
    System& sy = d.syst;
    sy.baueSystemmatrizenAuf(d, m);
    if (!sy.loeseGleichungssystem()) {
        meldeInfos(m,
                   std::string("Berechnung nach Theorie I. Ordnung: \n") +
                       "Das System ist instabil. Das Gleichungssystem ist singulär.",
                   "Die weitere Berechnung wird abgebrochen und beendet.");
        return false;
    }
    sy.berechneAuflagerreaktionen();
    gebeSystemmatrizenAus(sy, p);

    gebeUeberschriftAus(p, "Ausgabe sämtlicher Elementmatrizen nach der Systemberechnung:");
    for (int i = 1; i <= sy.anzStaebe; ++i) {
        Stab2D& st = d.s[static_cast<std::size_t>(i)];
        st.bestimmeStabendschnittgroessen(sy);
        gebeStabzustandsgroessenAus(st, sy, p);
    }

    gebeUeberschriftAus(
        p, "Ausgabe der Verläufe der lokalen Zustandsgrößen für alle Stäbe und Lastsituationen:");
    for (int i = 1; i <= sy.anzStaebe; ++i) {
        Stab2D& st = d.s[static_cast<std::size_t>(i)];
        st.berechneVerlaeufeZustandsgroessen(m);
        st.berechneAusnutzungsgrad(0, d);
        gebeVerlaeufeZustandsgroessenAus(st, sy, p);
    }
    return true;
}

} // namespace

std::tm lokaleZeit() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    return t;
}

bool berechneSystem(Datensatz& d, Protokoll& p, Meldungen& m) {
    return berechneSystem(d, p, m, lokaleZeit);
}

bool berechneSystem(Datensatz& d, Protokoll& p, Meldungen& m, const Uhr& uhr) {
    pruefeAnzahlen(d.syst, m);
    if (!calcI(d, p, m)) return false;
    // The action combinations (second order, buckling) follow here.
    p.anhaengen("\n  Die Berechnung erfolgte am " + zeitstempel(uhr()));
    return true;
}

void gebeElementdatenAus(Datensatz& d, Protokoll& p, Meldungen& m) {
    pruefeAnzahlen(d.syst, m);
    const std::string titel = "Ausgabe sämtlicher Elementmatrizen vor der Systemberechnung:";
    p.anhaengen(" ********  NUR FÜR STUDIENZWECKE  ********\n\n\n" + titel + "\n" +
                std::string(zeichenlaenge(titel), '-'));
    for (int i = 1; i <= d.syst.anzStaebe; ++i) {
        Stab2D& st = d.s[static_cast<std::size_t>(i)];
        p.anhaengen("\n  Stab " + std::to_string(i) + "  (Stabtyp = " + st.typ + ")");
        gebeStabdatenAus(st, d, p, m);
    }
}

} // namespace fravo
