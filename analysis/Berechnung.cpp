#include "analysis/Berechnung.h"

#include <cmath>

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

// Second-order part: every action combination pass by pass until the axial
// forces settle, with its listings and distributions.
bool calcII(Datensatz& d, Protokoll& p, Meldungen& m) {
    System& sy = d.syst;
    const double toleranz = 1e-05; // kN
    for (int iEK = 0; iEK < sy.anzEinwKomb; ++iEK) {
        const std::string ek = std::to_string(iEK + 1);
        int nite = 0;
        for (int ite = 0; ite < sy.maxIte; ++ite) {
            sy.baueSystemmatrizenAufII(d, iEK, ite, m);
            if (!sy.loeseGleichungssystemII(ite)) {
                meldeInfos(m,
                           "Berechnung nach Theorie II. Ordnung mit ite = " + std::to_string(ite) + ": \n" +
                               "Das System ist instabil. Das Gleichungssystem ist singulär.",
                           "Die weitere Berechnung wird abgebrochen und beendet.");
                return false;
            }
            if (ite == 0) sy.berechneAuflagerreaktionenII(iEK, 0);
            int konvergiert = 0;
            for (int i = 1; i <= sy.anzStaebe; ++i) {
                Stab2D& st = d.s[static_cast<std::size_t>(i)];
                st.bestimmeStabendschnittgroessenII(iEK, ite, sy);
                if (ite > 0 && std::abs(st.hev(ite, iEK) - st.hev(ite - 1, iEK)) <= toleranz) ++konvergiert;
            }
            nite = ite;
            // pass 0 is the first-order state: convergence at pass 1 at the earliest
            if (ite > 0 && konvergiert == sy.anzStaebe) break;
        }
        if (nite >= sy.maxIte - 1)
            meldeEingabefehler(m,
                               "Bei der Einwirkungskombination EK" + ek + " ist keine Konvergenz " + "\n" +
                                   " bezüglich der H-Kraft erreicht worden (Anzahl der Iterationen = " +
                                   std::to_string(sy.maxIte) + ")",
                               "Die nachfolgenden Ergebnisse sind kritisch zu beurteilen.", false);
        sy.nite[static_cast<std::size_t>(iEK)] = nite;
        sy.aksmtII[static_cast<std::size_t>(iEK)] = sy.smt.sparseView();
        sy.berechneAuflagerreaktionenII(iEK, nite);
        gebeSystemmatrizenAusII(sy, iEK, nite, p);

        gebeUeberschriftAus(p, "Ausgabe sämtlicher Elementmatrizen nach der Systemberechnung " +
                                   std::string("für EK") + ek + "-II :");
        for (int i = 1; i <= sy.anzStaebe; ++i)
            gebeStabzustandsgroessenAusII(d.s[static_cast<std::size_t>(i)], iEK, p);

        gebeUeberschriftAus(p, "Ausgabe der Verläufe der lokalen Zustandsgrößen für EK" + ek + "-II :");
        for (int i = 1; i <= sy.anzStaebe; ++i) {
            Stab2D& st = d.s[static_cast<std::size_t>(i)];
            st.berechneVerlaeufeZustandsgroessenII(iEK, 1, m);
            st.berechneVerlaeufeZustandsgroessenII(iEK, 2, m);
            st.berechneAusnutzungsgrad(1, d);
            st.berechneAusnutzungsgrad(2, d);
            gebeVerlaeufeZustandsgroessenAusII(st, iEK, p);
        }
        sy.aartI.col(iEK) = sy.artI;
        sy.aartII.col(iEK) = sy.artII;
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
    d.ergebnisse = false;
    pruefeAnzahlen(d.syst, m);
    // the imperfect axes, for the drawings (the equivalent loads take their
    // slopes from the same parabola)
    for (int i = 1; i <= d.syst.anzImperfektionen; ++i)
        d.imp[static_cast<std::size_t>(i)].berechneImperfektion(d);
    if (!calcI(d, p, m)) return false;
    if (d.syst.anzEinwKomb > 0) {
        if (!calcII(d, p, m)) return false;
        d.syst.berechneKnicken();
    }
    p.anhaengen("\n  Die Berechnung erfolgte am " + zeitstempel(uhr()));
    d.ergebnisse = true;
    return true;
}

std::string knicklastenZeilen(const Datensatz& d) {
    const System& sy = d.syst;
    std::string t;
    for (int k = 0; k < sy.anzEinwKomb; ++k) {
        t += "EK " + std::to_string(k + 1) + ": lambda* = ";
        if (sy.knickfaktorGefunden(k))
            t += klartext(sy.knickfaktor(k)) +
                 ", Verfeinerungsschritte = " + std::to_string(sy.knickSchritte(k));
        else
            t += "kein Knickversagen gefunden, Verfeinerungsschritte = 0";
        t += "\n";
    }
    return t;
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
