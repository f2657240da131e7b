#include "analysis/Berechnung.h"

#include <cmath>

#include "analysis/Elementdaten.h"
#include "input/Meldungen.h"
#include "protocol/Protokoll.h"
#include "protocol/Stablisten.h"
#include "protocol/Systemlisten.h"
#include "protocol/Zahlformat.h"

namespace fravo {

namespace {

// A data set without nodes, bars or load cases has nothing to calculate.
void pruefeAnzahlen(const Systemdaten& sy, Meldungen& m) {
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

// One run: the data set it reads, the result it builds and where it reports.
struct Lauf {
    const Datensatz& d;
    Ergebnis& e;
    Protokoll& p;
    Meldungen& m;
    Fortschritt* f;

    void schritt(const std::string& was, int nummer, int anzahl) const {
        if (!f) return;
        f->schritt(was, nummer, anzahl);
        if (f->abbrechen()) throw Berechnungsabbruch{};
    }
    Stab2D& stab(int i) const { return e.s[static_cast<std::size_t>(i)]; }
};

// First-order part: all load cases, load combinations and influence lines.
bool calcI(const Lauf& L) {
    System& sy = L.e.syst;
    Protokoll& p = L.p;
    Meldungen& m = L.m;
    L.schritt("Theorie I. Ordnung: Systemmatrix und Gleichungssystem", 0, 1);
    sy.baueSystemmatrizenAuf(L.d, L.e.s, m);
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
        Stab2D& st = L.stab(i);
        st.bestimmeStabendschnittgroessen(sy);
        gebeStabzustandsgroessenAus(st, sy, p);
    }

    gebeUeberschriftAus(
        p, "Ausgabe der Verläufe der lokalen Zustandsgrößen für alle Stäbe und Lastsituationen:");
    for (int i = 1; i <= sy.anzStaebe; ++i) {
        L.schritt("Theorie I. Ordnung: Zustandsgrößen von Stab " + std::to_string(i) + " von " +
                      std::to_string(sy.anzStaebe),
                  i, sy.anzStaebe);
        Stab2D& st = L.stab(i);
        st.berechneVerlaeufeZustandsgroessen(m);
        st.berechneAusnutzungsgrad(0, L.d);
        gebeVerlaeufeZustandsgroessenAus(st, sy, p);
    }
    return true;
}

// Second-order part: every action combination pass by pass until the axial
// forces settle, with its listings and distributions.
bool calcII(const Lauf& L) {
    System& sy = L.e.syst;
    const Datensatz& d = L.d;
    Protokoll& p = L.p;
    Meldungen& m = L.m;
    const double toleranz = 1e-05; // kN
    for (int iEK = 0; iEK < sy.anzEinwKomb; ++iEK) {
        const std::string ek = std::to_string(iEK + 1);
        int nite = 0;
        for (int ite = 0; ite < sy.maxIte; ++ite) {
            L.schritt("Theorie II. Ordnung: EK " + ek + " von " + std::to_string(sy.anzEinwKomb) +
                          ", Iteration " + std::to_string(ite),
                      iEK, sy.anzEinwKomb);
            sy.baueSystemmatrizenAufII(d, L.e.s, iEK, ite, m);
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
                Stab2D& st = L.stab(i);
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
            gebeStabzustandsgroessenAusII(L.stab(i), iEK, p);

        gebeUeberschriftAus(p, "Ausgabe der Verläufe der lokalen Zustandsgrößen für EK" + ek + "-II :");
        for (int i = 1; i <= sy.anzStaebe; ++i) {
            Stab2D& st = L.stab(i);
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

// A calculation's own copy of the system and the bars, sized for the data set.
Ergebnis leeresErgebnis(const Datensatz& d) {
    Ergebnis e;
    e.syst = System(d.syst);
    e.s.reserve(static_cast<std::size_t>(d.syst.anzStaebe) + 1);
    e.s.emplace_back();
    for (int i = 1; i <= d.syst.anzStaebe; ++i)
        e.s.emplace_back(d.s[static_cast<std::size_t>(i)], d.syst);
    return e;
}

} // namespace

std::tm lokaleZeit() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    return t;
}

Ergebnis berechne(const Datensatz& d, Protokoll& p, Meldungen& m, const Uhr& uhr, Fortschritt* f) {
    pruefeAnzahlen(d.syst, m);
    Ergebnis e = leeresErgebnis(d);
    const Lauf L{d, e, p, m, f};
    if (!calcI(L)) return e;
    if (e.syst.anzEinwKomb > 0) {
        if (!calcII(L)) return e;
        L.schritt("Knickuntersuchung", 0, 1);
        e.syst.berechneKnicken();
    }
    p.anhaengen("\n  Die Berechnung erfolgte am " + zeitstempel(uhr()));
    e.vollstaendig = true;
    return e;
}

std::string knicklastenZeilen(const Ergebnis& e) {
    const System& sy = e.syst;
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

void gebeElementdatenAus(const Datensatz& d, Protokoll& p, Meldungen& m) {
    pruefeAnzahlen(d.syst, m);
    const std::string titel = "Ausgabe sämtlicher Elementmatrizen vor der Systemberechnung:";
    p.anhaengen(" ********  NUR FÜR STUDIENZWECKE  ********\n\n\n" + titel + "\n" +
                std::string(zeichenlaenge(titel), '-'));
    for (int i = 1; i <= d.syst.anzStaebe; ++i) {
        const Elementdaten ed = berechneElementdaten(d, Stab2D(d.s[static_cast<std::size_t>(i)], d.syst), m);
        p.anhaengen("\n  Stab " + std::to_string(i) + "  (Stabtyp = " + ed.stab.typ + ")");
        gebeStabdatenAus(ed, d.syst, p);
    }
}

} // namespace fravo
