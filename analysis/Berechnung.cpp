#include "analysis/Berechnung.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/Elementdaten.h"
#include "analysis/KnickenExakt.h"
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

// A result that left the range of double ends the run: finite inputs whose
// products overflow. Nothing non-finite reaches the protocol or a drawing.
void pruefeEndlich(bool endlich, Meldungen& m) {
    if (!endlich)
        meldeEingabefehler(m,
                           "Die Berechnung ergibt Zahlen außerhalb des darstellbaren Bereichs (Überlauf).\n",
                           "Die Eingabewerte (Koordinaten, Steifigkeiten, Federn, Lasten oder Faktoren) sind "
                           "zu groß. Bitte korrigieren Sie die Eingabe.",
                           true);
}

// every entry of the columns spalte0 … spalte1 − 1 of a bar's state array
bool endlich(const Feld3D& f, int spalte0, int spalte1) {
    for (int i = 0; i < f.dim0(); ++i)
        for (int j = spalte0; j < spalte1; ++j)
            for (int k = 0; k < f.dim2(); ++k)
                if (!std::isfinite(f(i, j, k))) return false;
    return true;
}

// A singular system whose stiffness entries are far beyond any real structure
// (a spring or modulus of 1e300) is not a mechanism: the numbers are absurd.
void meldeSingulaer(const Eigen::MatrixXd& k, const std::string& theorie, Meldungen& m) {
    const double groesste = k.size() ? k.cwiseAbs().maxCoeff() : 0.0;
    if (groesste > 1e100)
        meldeEingabefehler(
            m,
            "Berechnung nach " + theorie +
                ": \nDie Steifigkeiten sind unrealistisch groß (größter "
                "Eintrag der Systemmatrix " +
                klartext(groesste) + ").",
            "Das Gleichungssystem ist numerisch nicht lösbar. Bitte prüfen Sie Federsteifigkeiten, "
            "E-Moduln und Querschnittswerte.",
            true);
}

// First-order part: all load cases, load combinations and influence lines.
bool calcI(const Lauf& L) {
    System& sy = L.e.syst;
    Protokoll& p = L.p;
    Meldungen& m = L.m;
    L.schritt("Theorie I. Ordnung: Systemmatrix und Gleichungssystem", 0, 1);
    sy.baueSystemmatrizenAuf(L.d, L.e.s, m);
    pruefeEndlich(sy.smt.allFinite() && sy.lvt.allFinite(), m);
    if (!sy.loeseGleichungssystem()) {
        meldeSingulaer(sy.smt, "Theorie I. Ordnung", m);
        meldeInfos(m,
                   std::string("Berechnung nach Theorie I. Ordnung: \n") +
                       "Das System ist instabil. Das Gleichungssystem ist singulär.",
                   "Die weitere Berechnung wird abgebrochen und beendet.");
        return false;
    }
    sy.berechneAuflagerreaktionen();
    pruefeEndlich(sy.vv.allFinite() && sy.art.allFinite(), m);
    gebeSystemmatrizenAus(sy, p);
    gebeGleichgewichtAus(L.d, L.e, p);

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
        pruefeEndlich(endlich(st.zg, 0, st.anzLastvekt) && st.sev.allFinite(), m);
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
    const int nEK = sy.anzEinwKomb;
    // An iteration that has not settled after maxIte passes gets further passes
    // with extrapolated axial forces (Anderson mixing): the next H is the new one
    // corrected by the combination of the last few passes whose residuals
    // H_new − H_used best cancel the present residual. For an iteration that
    // behaves linearly near its equilibrium this removes both the overshoot of
    // an oscillating and the crawl of a slow monotone iteration within a few
    // passes. Combinations that settle within maxIte passes never reach it and
    // keep their results.
    const int maxPaesse = std::max(sy.maxIte, 50);
    const auto nk = static_cast<std::size_t>(nEK);
    sy.lambdaExakt.assign(nk, 0.0);
    sy.knickform.assign(nk, Eigen::VectorXd());
    sy.oberhalbKnicklast.assign(nk, 0);
    sy.nichtKonvergiert.assign(nk, 0);
    sy.divergiert.assign(nk, 0);
    for (int i = 1; i <= sy.anzStaebe; ++i) {
        Stab2D& st = L.stab(i);
        st.knickverlauf.assign(nk, Eigen::Matrix<double, 13, 4>::Zero());
        if (st.hev.rows() < maxPaesse + 1) {
            const Eigen::Index alt = st.hev.rows();
            st.hev.conservativeResize(maxPaesse + 1, nEK);
            st.hev.bottomRows(maxPaesse + 1 - alt).setZero();
        }
    }
    for (int iEK = 0; iEK < nEK; ++iEK) {
        const std::string ek = std::to_string(iEK + 1);
        const auto ik = static_cast<std::size_t>(iEK);
        int nite = 0;
        bool konvergent = false, divergent = false;
        double hMax0 = 0.0; // largest axial force of pass 0 (first order)
        int grenze = sy.maxIte;
        // H used and H obtained of the passes 1, 2, … (pass 0 is the first-order state)
        std::vector<Eigen::VectorXd> benutzt, erhalten;
        // largest residual |H_new − H_used| of pass 1, and the smallest one of the
        // extrapolated passes
        double rErster = 0.0, rBester = std::numeric_limits<double>::infinity();
        for (int ite = 0; ite < grenze; ++ite) {
            L.schritt("Theorie II. Ordnung: EK " + ek + " von " + std::to_string(sy.anzEinwKomb) +
                          ", Iteration " + std::to_string(ite),
                      iEK, sy.anzEinwKomb);
            sy.baueSystemmatrizenAufII(d, L.e.s, iEK, ite, m);
            pruefeEndlich(sy.lvtII.allFinite() && (ite > 0 || sy.smt.allFinite()), m);
            if (!sy.loeseGleichungssystemII(ite)) {
                meldeSingulaer(sy.smt, "Theorie II. Ordnung", m);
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
                const double hNeu = st.hev(ite, iEK);
                if (!std::isfinite(hNeu)) divergent = true;
                if (ite == 0) hMax0 = std::max(hMax0, std::abs(hNeu));
                // a plausible axial force stays within a thousandfold of the
                // largest first-order one; beyond it the passes run away
                if (ite > 0 && std::abs(hNeu) > 1e3 * (hMax0 + 1.0)) divergent = true;
                if (ite > 0 && std::abs(hNeu - st.hev(ite - 1, iEK)) <= toleranz) ++konvergiert;
            }
            nite = ite;
            if (divergent) break;
            // pass 0 is the first-order state: convergence at pass 1 at the earliest
            if (ite > 0 && konvergiert == sy.anzStaebe) {
                konvergent = true;
                break;
            }
            if (ite < 1) continue;
            Eigen::VectorXd r(sy.anzStaebe);
            for (int i = 1; i <= sy.anzStaebe; ++i) {
                const Stab2D& st = L.stab(i);
                r(i - 1) = st.hev(ite, iEK) - st.hev(ite - 1, iEK);
            }
            if (ite == 1) rErster = r.cwiseAbs().maxCoeff();
            if (ite >= sy.maxIte) rBester = std::min(rBester, r.cwiseAbs().maxCoeff());
            Eigen::VectorXd x(sy.anzStaebe), gx(sy.anzStaebe);
            for (int i = 1; i <= sy.anzStaebe; ++i) {
                x(i - 1) = L.stab(i).hev(ite - 1, iEK);
                gx(i - 1) = L.stab(i).hev(ite, iEK);
            }
            benutzt.push_back(x);
            erhalten.push_back(gx);
            if (ite == sy.maxIte - 1) grenze = maxPaesse;
            if (ite < sy.maxIte - 1) continue;
            // Anderson mixing over the last (up to) five passes: γ minimises
            // |r − ΔR·γ|, the next H is G(x) − ΔG·γ.
            const int tiefe = std::min<int>(5, static_cast<int>(benutzt.size()) - 1);
            if (tiefe < 1) continue;
            Eigen::MatrixXd dR(sy.anzStaebe, tiefe), dG(sy.anzStaebe, tiefe);
            const std::size_t n0 = benutzt.size() - 1 - static_cast<std::size_t>(tiefe);
            for (int j = 0; j < tiefe; ++j) {
                const std::size_t a = n0 + static_cast<std::size_t>(j);
                dG.col(j) = erhalten[a + 1] - erhalten[a];
                dR.col(j) = dG.col(j) - (benutzt[a + 1] - benutzt[a]);
            }
            const Eigen::VectorXd gamma = dR.completeOrthogonalDecomposition().solve(r);
            const Eigen::VectorXd xNeu = gx - dG * gamma;
            if (!xNeu.allFinite()) continue;
            for (int i = 1; i <= sy.anzStaebe; ++i)
                L.stab(i).hev(ite, iEK) = xNeu(i - 1);
        }
        // All passes used and no extrapolated pass came within a hundredth of the
        // change of the first: the iteration has not approached any state, it runs
        // away or wanders (no equilibrium under this combination). Near an
        // equilibrium the extrapolation shrinks the change by orders of magnitude.
        if (!konvergent && !divergent && nite >= sy.maxIte && !(rBester < 0.01 * rErster)) divergent = true;
        if (divergent) {
            sy.divergiert[ik] = 1;
            sy.nichtKonvergiert[ik] = 1;
            meldeEingabefehler(
                m,
                "Berechnung nach Theorie II. Ordnung: Die Iteration divergiert – das System ist "
                "unter dieser Einwirkungskombination instabil.",
                "Einwirkungskombination EK" + ek + ": Es gibt keine Ergebnisse nach Theorie II. Ordnung.",
                false);
            gebeUeberschriftAus(p, "Einwirkungskombination EK" + ek +
                                       "-II : Die Iteration divergiert – das "
                                       "System ist instabil.");
            // the first-order state of the combination (pass 0) stays valid
            for (int i = 1; i <= sy.anzStaebe; ++i) {
                Stab2D& st = L.stab(i);
                st.berechneVerlaeufeZustandsgroessenII(iEK, 1, m);
                st.berechneAusnutzungsgrad(1, d);
            }
            sy.nite[ik] = nite;
            sy.aartI.col(iEK) = sy.artI;
            continue;
        }
        // The warning of an iteration that has used its ten passes stays, also when
        // the relaxed passes settle it afterwards; only a combination that has not
        // settled at all carries the mark "nicht konvergiert".
        if (nite >= sy.maxIte - 1)
            meldeEingabefehler(m,
                               "Bei der Einwirkungskombination EK" + ek + " ist keine Konvergenz " + "\n" +
                                   " bezüglich der H-Kraft erreicht worden (Anzahl der Iterationen = " +
                                   std::to_string(sy.maxIte) + ")",
                               "Die nachfolgenden Ergebnisse sind kritisch zu beurteilen.", false);
        if (!konvergent) sy.nichtKonvergiert[ik] = 1;
        sy.nite[ik] = nite;
        sy.aksmtII[ik] = sy.smt.sparseView();
        // the axial forces the last pass was formed with
        std::vector<double> h(static_cast<std::size_t>(sy.anzStaebe), 0.0);
        for (int i = 1; i <= sy.anzStaebe; ++i)
            h[static_cast<std::size_t>(i - 1)] = nite > 0 ? L.stab(i).hev(nite - 1, iEK) : 0.0;
        // A critical factor below 1 (counted, not only a negative pivot of K(1):
        // beyond a bar's own buckling load K(1) can be positive definite again):
        // the state lies beyond the first buckling load.
        std::string zusatz;
        if (kritischeLastfaktorenUnter(d, L.e, h, 1.0) != 0) {
            sy.oberhalbKnicklast[ik] = 1;
            zusatz = " (oberhalb der Knicklast – Ergebnisse ungültig)";
            meldeEingabefehler(m,
                               "Die Einwirkungskombination EK" + ek +
                                   " liegt oberhalb ihrer ersten Knicklast (lambda* < 1).\n",
                               "Die Ergebnisse nach Theorie II. Ordnung dieser Einwirkungskombination sind "
                               "ungültig: Die Steifigkeitsmatrix ist nicht mehr positiv definit.",
                               false);
        }
        if (!konvergent) zusatz += " (nicht konvergiert)";
        sy.berechneAuflagerreaktionenII(iEK, nite);
        gebeSystemmatrizenAusII(sy, iEK, nite, p);

        gebeUeberschriftAus(p, "Ausgabe sämtlicher Elementmatrizen nach der Systemberechnung " +
                                   std::string("für EK") + ek + "-II :" + zusatz);
        for (int i = 1; i <= sy.anzStaebe; ++i)
            gebeStabzustandsgroessenAusII(L.stab(i), iEK, p);

        gebeUeberschriftAus(p,
                            "Ausgabe der Verläufe der lokalen Zustandsgrößen für EK" + ek + "-II :" + zusatz);
        for (int i = 1; i <= sy.anzStaebe; ++i) {
            Stab2D& st = L.stab(i);
            st.berechneVerlaeufeZustandsgroessenII(iEK, 1, m);
            st.berechneVerlaeufeZustandsgroessenII(iEK, 2, m);
            st.berechneAusnutzungsgrad(1, d);
            st.berechneAusnutzungsgrad(2, d);
            const int c1 = st.anzLastvekt + iEK, c2 = c1 + st.anzEinwKomb;
            pruefeEndlich(endlich(st.zg, c1, c1 + 1) && endlich(st.zg, c2, c2 + 1), m);
            gebeVerlaeufeZustandsgroessenAusII(st, iEK, p);
        }
        sy.aartI.col(iEK) = sy.artI;
        sy.aartII.col(iEK) = sy.artII;

        // exact critical load factor with the axial forces of the last pass
        berechneKnickenExakt(d, L.e, iEK, h);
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
        gebeKnicklastenAus(e.syst, p);
    }
    p.anhaengen("\n  Die Berechnung erfolgte am " + zeitstempel(uhr()));
    e.vollstaendig = true;
    return e;
}

std::string knicklastenZeilen(const Ergebnis& e) {
    const System& sy = e.syst;
    auto flag = [](const std::vector<char>& v, int k) {
        return static_cast<std::size_t>(k) < v.size() && v[static_cast<std::size_t>(k)];
    };
    std::string t;
    for (int k = 0; k < sy.anzEinwKomb; ++k) {
        t += "EK " + std::to_string(k + 1) + ": lambda* = ";
        if (flag(sy.divergiert, k)) {
            t += "nicht berechnet, Iteration divergiert\n";
            continue;
        }
        if (sy.knickfaktorGefunden(k))
            t += klartext(sy.knickfaktor(k)) +
                 ", Verfeinerungsschritte = " + std::to_string(sy.knickSchritte(k));
        else
            t += "kein Knickversagen gefunden, Verfeinerungsschritte = 0";
        if (flag(sy.oberhalbKnicklast, k)) t += ", oberhalb der Knicklast";
        if (flag(sy.nichtKonvergiert, k)) t += ", nicht konvergiert";
        const double le = static_cast<std::size_t>(k) < sy.lambdaExakt.size()
                              ? sy.lambdaExakt[static_cast<std::size_t>(k)]
                              : 0.0;
        if (le > 0.0) t += ", kritischer Lastfaktor (exakt) = " + klartext(le);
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
