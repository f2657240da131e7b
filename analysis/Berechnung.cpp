// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Berechnung.h"
#include "input/Lastsituation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/KnickenExakt.h"
#include "analysis/Mechanismus.h"
#include "analysis/Plausibilitaet.h"
#include "analysis/Sparsemuster.h"
#include "base/Speicher.h"
#include "base/Zahlformat.h"
#include "input/Meldungen.h"

namespace fravo {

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

namespace {

// One run: the data set it reads, the result it builds and where it reports.
struct Lauf {
    const Datensatz& d;
    Ergebnis& e;
    Meldungen& m;
    Fortschritt* f;

    void schritt(const std::string& was, int nummer, int anzahl) const {
        if (!f) return;
        f->schritt(was, nummer, anzahl);
        if (f->abbrechen()) throw Berechnungsabbruch{};
    }
    Stab2D& stab(int i) const { return e.s[static_cast<std::size_t>(i)]; }
    Stabergebnis& erg(int i) const { return e.stabergebnis[static_cast<std::size_t>(i)]; }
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
    Meldungen& m = L.m;
    L.schritt("Theorie I. Ordnung: Systemmatrix und Gleichungssystem", 0, 1);
    sy.baueSystemmatrizenAuf(L.d, L.e.s, m);
    pruefeEndlich(sy.smt.allFinite() && sy.lvt.allFinite(), m);
    if (!sy.freieDrehungen.empty())
        meldeInfos(m, "Berechnung nach Theorie I. Ordnung: \n" + freieDrehungenText(sy.freieDrehungen),
                   freieDrehungenInfo(), Satzzeilen::von(L.d.zeilen.k, sy.freieDrehungen.front()));
    if (!sy.loeseGleichungssystem()) {
        meldeSingulaer(sy.smt, "Theorie I. Ordnung", m);
        // A mechanism: an error of the data set, told with the modes found. The
        // run ends without throwing, so that its result keeps the mechanism for
        // the protocol and the drawing "KIN".
        L.e.mechanismus = bestimmeMechanismus(L.d, sy, L.e.s);
        L.e.abbruch = "Theorie I. Ordnung";
        Meldung x = Meldung::fehler(std::string("Berechnung nach Theorie I. Ordnung: \n") +
                                        "Das System ist instabil. Das Gleichungssystem ist singulär.",
                                    "Die weitere Berechnung wird abgebrochen und beendet.\n\n" +
                                        L.e.mechanismus.beschreibung() + "\n\n" + kMechanismusZeigen,
                                    L.e.mechanismus.ersteZeile());
        x.darstellung = "KIN";
        m.melde(x);
        return false;
    }
    sy.berechneAuflagerreaktionen();
    pruefeEndlich(sy.vv.allFinite() && sy.art.allFinite(), m);
    // the second order reassembles sm, ksmt and smt: the listing keeps the first-order ones
    L.e.ersteOrdnung = {alsDuenn(sy.sm), alsDuenn(sy.ksmt), alsDuenn(sy.smt), sy.lv, sy.klvt, sy.lvt, sy.vvt,
                        sy.art};
    L.e.ersteOrdnungGeloest = true;

    L.e.stabmatrixI.assign(static_cast<std::size_t>(sy.anzStaebe) + 1, Matrix6::Zero());
    for (int i = 1; i <= sy.anzStaebe; ++i) {
        Stab2D& st = L.stab(i);
        st.bestimmeStabendschnittgroessen(sy, L.erg(i));
        L.e.stabmatrixI[static_cast<std::size_t>(i)] = st.sm;
    }

    for (int i = 1; i <= sy.anzStaebe; ++i) {
        L.schritt("Theorie I. Ordnung: Zustandsgrößen von Stab " + std::to_string(i) + " von " +
                      std::to_string(sy.anzStaebe),
                  i, sy.anzStaebe);
        Stab2D& st = L.stab(i);
        Stabergebnis& r = L.erg(i);
        st.berechneVerlaeufeZustandsgroessen(r, m);
        st.berechneAusnutzungsgrad(0, L.d, r);
        pruefeEndlich(endlich(r.zg, 0, st.anzLastvekt) && r.sev.allFinite(), m);
    }
    return true;
}

// What the second-order iteration works with, kept by calcII and handed to the
// passes: the global state of the pass, each bar's columns and end quantities in
// the pass and in pass 0 (the first-order state of the combination).
struct Passspeicher {
    SystempassII system;
    std::vector<StabpassII> staebe, staebe0; // 1-based like the bars
};

// How the passes of one action combination ended.
struct Iteration {
    IterationsStatus status = IterationsStatus::Konvergiert;
    int paesse = 0;         // index of the last pass
    bool singulaer = false; // a pass met a singular system matrix: the run stops
    // the axial forces (kN, tension positive; bar i at i − 1) the last pass was
    // formed with
    Eigen::VectorXd h;
    // weiter[ite]: the axial forces pass ite handed on to the next one (the
    // bars' hev row ite)
    std::vector<Eigen::VectorXd> weiter;
};

// The second-order passes of action combination iEK: every pass assembles the
// bars with the axial forces the previous one handed on (pass 0 is the
// first-order state, H = 0) until no axial force changes by more than 1e-5 kN.
// The forces go from pass to pass as a vector; the result of the run is only
// read.
//
// An iteration that has not settled after maxIte passes gets further passes
// with extrapolated axial forces (Anderson mixing): the next H is the new one
// corrected by the combination of the last few passes whose residuals
// H_new − H_used best cancel the present residual. For an iteration that
// behaves linearly near its equilibrium this removes both the overshoot of an
// oscillating and the crawl of a slow monotone iteration within a few passes.
// Combinations that settle within maxIte passes never reach it and keep their
// results.
Iteration iteriereZweiteOrdnung(const Lauf& L, int iEK, Passspeicher& ps) {
    const System& sy = L.e.syst;
    SystempassII& sp = ps.system;
    Meldungen& m = L.m;
    const double toleranz = 1e-05; // kN
    const int maxPaesse = std::max(sy.maxIte, 50);
    const std::string ek = std::to_string(iEK + 1);
    const int n = sy.anzStaebe;
    Iteration r;
    bool konvergent = false, divergent = false;
    double hMax0 = 0.0; // largest axial force of pass 0 (first order)
    int grenze = sy.maxIte;
    // H used and H obtained of the passes 1, 2, … (pass 0 is the first-order state)
    std::vector<Eigen::VectorXd> benutzt, erhalten;
    // largest residual |H_new − H_used| of pass 1, and the smallest one of the
    // extrapolated passes
    double rErster = 0.0, rBester = std::numeric_limits<double>::infinity();
    r.h = Eigen::VectorXd::Zero(n);
    for (int ite = 0; ite < grenze; ++ite) {
        L.schritt("Theorie II. Ordnung: EK " + ek + " von " + std::to_string(sy.anzEinwKomb) +
                      ", Iteration " + std::to_string(ite),
                  iEK, sy.anzEinwKomb);
        // the forces this pass is formed with: none in pass 0, else those the
        // previous pass handed on
        const Eigen::VectorXd h = ite == 0 ? Eigen::VectorXd::Zero(n) : r.weiter.back();
        sy.baueSystemmatrizenAufII(L.d, L.e.s, h, ps.staebe, iEK, sp, m);
        pruefeEndlich(sp.lvt.allFinite() && (ite > 0 || sp.smtEndlich()), m);
        if (!sy.loeseGleichungssystemII(sp)) {
            meldeSingulaer(sp.smtDicht(), "Theorie II. Ordnung", m);
            meldeInfos(m,
                       "Berechnung nach Theorie II. Ordnung mit ite = " + std::to_string(ite) + ": \n" +
                           "Das System ist instabil. Das Gleichungssystem ist singulär.",
                       "Die weitere Berechnung wird abgebrochen und beendet.");
            L.e.abbruch =
                "Theorie II. Ordnung, Einwirkungskombination EK" + ek + ", Iteration " + std::to_string(ite);
            r.singulaer = true;
            return r;
        }
        if (ite == 0) sy.berechneAuflagerreaktionenII(sp, 0);
        Eigen::VectorXd hNeu(n);
        int konvergiert = 0;
        for (int i = 1; i <= n; ++i) {
            StabpassII& p = ps.staebe[static_cast<std::size_t>(i)];
            const double hi = L.e.stab(i).bestimmeStabendschnittgroessenII(sp.vv, p);
            hNeu(i - 1) = hi;
            if (ite == 0) ps.staebe0[static_cast<std::size_t>(i)] = p;
            if (!std::isfinite(hi)) divergent = true;
            if (ite == 0) hMax0 = std::max(hMax0, std::abs(hi));
            // a plausible axial force stays within a thousandfold of the
            // largest first-order one; beyond it the passes run away
            if (ite > 0 && std::abs(hi) > 1e3 * (hMax0 + 1.0)) divergent = true;
            if (ite > 0 && std::abs(hi - h(i - 1)) <= toleranz) ++konvergiert;
        }
        r.paesse = ite;
        r.h = h;
        r.weiter.push_back(hNeu);
        if (divergent) break;
        // pass 0 is the first-order state: convergence at pass 1 at the earliest
        if (ite > 0 && konvergiert == n) {
            konvergent = true;
            break;
        }
        if (ite < 1) continue;
        const Eigen::VectorXd res = hNeu - h;
        if (ite == 1) rErster = res.cwiseAbs().maxCoeff();
        if (ite >= sy.maxIte) rBester = std::min(rBester, res.cwiseAbs().maxCoeff());
        benutzt.push_back(h);
        erhalten.push_back(hNeu);
        if (ite == sy.maxIte - 1) grenze = maxPaesse;
        if (ite < sy.maxIte - 1) continue;
        // Anderson mixing over the last (up to) five passes: γ minimises
        // |r − ΔR·γ|, the next H is G(x) − ΔG·γ.
        const int tiefe = std::min<int>(5, static_cast<int>(benutzt.size()) - 1);
        if (tiefe < 1) continue;
        Eigen::MatrixXd dR(n, tiefe), dG(n, tiefe);
        const std::size_t n0 = benutzt.size() - 1 - static_cast<std::size_t>(tiefe);
        for (int j = 0; j < tiefe; ++j) {
            const std::size_t a = n0 + static_cast<std::size_t>(j);
            dG.col(j) = erhalten[a + 1] - erhalten[a];
            dR.col(j) = dG.col(j) - (benutzt[a + 1] - benutzt[a]);
        }
        const Eigen::VectorXd gamma = dR.completeOrthogonalDecomposition().solve(res);
        const Eigen::VectorXd xNeu = hNeu - dG * gamma;
        if (xNeu.allFinite()) r.weiter.back() = xNeu;
    }
    // All passes used and no extrapolated pass came within a hundredth of the
    // change of the first: the iteration has not approached any state, it runs
    // away or wanders (no equilibrium under this combination). Near an
    // equilibrium the extrapolation shrinks the change by orders of magnitude.
    if (!konvergent && !divergent && r.paesse >= sy.maxIte && !(rBester < 0.01 * rErster)) divergent = true;
    r.status = divergent    ? IterationsStatus::Divergiert
               : konvergent ? IterationsStatus::Konvergiert
                            : IterationsStatus::NichtKonvergiert;
    return r;
}

// Second-order part: every action combination until its axial forces settle,
// with its distributions and its exact critical load factor.
bool calcII(const Lauf& L) {
    System& sy = L.e.syst;
    const Datensatz& d = L.d;
    Meldungen& m = L.m;
    const int nEK = sy.anzEinwKomb;
    const int maxPaesse = std::max(sy.maxIte, 50);
    const auto nk = static_cast<std::size_t>(nEK);
    sy.knickergebnisse.assign(nk, Knickergebnis{});
    L.e.zweiteOrdnung.reserve(nk);
    Passspeicher ps;
    ps.staebe.resize(static_cast<std::size_t>(sy.anzStaebe) + 1);
    ps.staebe0.resize(static_cast<std::size_t>(sy.anzStaebe) + 1);
    const SystempassII& sp = ps.system;
    for (int i = 1; i <= sy.anzStaebe; ++i) {
        Stabergebnis& r = L.erg(i);
        r.knickverlauf.assign(nk, Eigen::Matrix<double, 13, 4>::Zero());
        if (r.hev.rows() < maxPaesse + 1) {
            const Eigen::Index alt = r.hev.rows();
            r.hev.conservativeResize(maxPaesse + 1, nEK);
            r.hev.bottomRows(maxPaesse + 1 - alt).setZero();
        }
    }
    for (int iEK = 0; iEK < nEK; ++iEK) {
        const std::string ek = std::to_string(iEK + 1);
        const auto ik = static_cast<std::size_t>(iEK);
        const Iteration it = iteriereZweiteOrdnung(L, iEK, ps);
        // the axial forces every pass handed on, one row per pass
        for (std::size_t ite = 0; ite < it.weiter.size(); ++ite)
            for (int i = 1; i <= sy.anzStaebe; ++i)
                L.erg(i).hev(static_cast<Eigen::Index>(ite), iEK) = it.weiter[ite](i - 1);
        if (it.singulaer) return false;
        const int nite = it.paesse;
        Knickergebnis& kr = sy.knickergebnisse[ik];
        kr.status = it.status;
        kr.nite = nite;
        kr.h = it.h;
        EKListe liste;
        if (it.status == IterationsStatus::Divergiert) {
            meldeEingabefehler(
                m,
                "Berechnung nach Theorie II. Ordnung: Die Iteration divergiert – das System ist "
                "unter dieser Einwirkungskombination instabil.",
                "Einwirkungskombination EK" + ek + ": Es gibt keine Ergebnisse nach Theorie II. Ordnung.",
                false);
            // the first-order state of the combination (pass 0) stays valid
            for (int i = 1; i <= sy.anzStaebe; ++i) {
                Stab2D& st = L.stab(i);
                st.berechneVerlaeufeZustandsgroessenII(iEK, 1, ps.staebe0[static_cast<std::size_t>(i)],
                                                       L.erg(i), m);
                st.berechneAusnutzungsgrad(1, d, L.erg(i), iEK);
            }
            sy.aartI.col(iEK) = sp.artI;
            L.e.zweiteOrdnung.push_back(std::move(liste));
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
        sy.aksmtII[ik] = sp.smtKompakt();
        // A critical factor below 1 (counted, not only a negative pivot of K(1):
        // beyond a bar's own buckling load K(1) can be positive definite again):
        // the state lies beyond the first buckling load.
        if (kritischeLastfaktorenUnter(d, L.e, kr.h, 1.0) != 0) {
            kr.oberhalbKnicklast = true;
            meldeEingabefehler(m,
                               "Die Einwirkungskombination EK" + ek +
                                   " liegt oberhalb ihrer ersten Knicklast (lambda* < 1).\n",
                               "Die Ergebnisse nach Theorie II. Ordnung dieser Einwirkungskombination sind "
                               "ungültig: Die Steifigkeitsmatrix ist nicht mehr positiv definit.",
                               false);
        }
        sy.berechneAuflagerreaktionenII(ps.system, nite);
        liste.matrizen = {sp.smListe(), sp.ksmtListe(), sp.smtListe(), sp.lv,
                          sp.klvt,      sp.lvt,         sp.vvt,        sp.art};
        liste.staebe.resize(static_cast<std::size_t>(sy.anzStaebe) + 1);
        for (int i = 1; i <= sy.anzStaebe; ++i) {
            const StabpassII &p = ps.staebe[static_cast<std::size_t>(i)],
                             &p0 = ps.staebe0[static_cast<std::size_t>(i)];
            liste.staebe[static_cast<std::size_t>(i)] = {p.sm, p.vv, p.sev, p0.vv, p0.sev};
        }

        for (int i = 1; i <= sy.anzStaebe; ++i) {
            Stab2D& st = L.stab(i);
            Stabergebnis& r = L.erg(i);
            const auto k = static_cast<std::size_t>(i);
            st.berechneVerlaeufeZustandsgroessenII(iEK, 1, ps.staebe0[k], r, m);
            st.berechneVerlaeufeZustandsgroessenII(iEK, 2, ps.staebe[k], r, m);
            st.berechneAusnutzungsgrad(1, d, r, iEK);
            st.berechneAusnutzungsgrad(2, d, r, iEK);
            const int c1 = spalte(d.syst, Lastsituation::ek(iEK + 1)),
                      c2 = spalte(d.syst, Lastsituation::ekII(iEK + 1));
            pruefeEndlich(endlich(r.zg, c1, c1 + 1) && endlich(r.zg, c2, c2 + 1), m);
        }
        sy.aartI.col(iEK) = sp.artI;
        sy.aartII.col(iEK) = sp.art;
        L.e.zweiteOrdnung.push_back(std::move(liste));

        // exact critical load factor with the axial forces of the last pass
        KnickformExakt x = berechneKnickenExakt(d, L.e, kr.h);
        kr.lambdaExakt = x.lambda;
        kr.knickform = std::move(x.form);
        for (int i = 1; i <= sy.anzStaebe && static_cast<std::size_t>(i) < x.verlauf.size(); ++i)
            L.erg(i).knickverlauf[ik] = x.verlauf[static_cast<std::size_t>(i)];
    }
    return true;
}

// A calculation's own copy of the system and the bars, sized for the data set.
Ergebnis leeresErgebnis(const Datensatz& d) {
    Ergebnis e;
    e.syst = System(d.syst);
    const auto n = static_cast<std::size_t>(d.syst.anzStaebe) + 1;
    e.s.reserve(n);
    e.s.emplace_back();
    e.stabergebnis.reserve(n);
    e.stabergebnis.emplace_back();
    // the state arrays of all bars in one zero block (large sets: huge pages)
    std::size_t gesamt = 0;
    for (int i = 1; i <= d.syst.anzStaebe; ++i)
        gesamt += Stabergebnis::zgGroesse(d.syst, d.s[static_cast<std::size_t>(i)].nzg);
    const std::shared_ptr<double[]> block = nullspeicher(gesamt);
    std::size_t versatz = 0;
    for (int i = 1; i <= d.syst.anzStaebe; ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        e.s.emplace_back(st);
        e.stabergebnis.emplace_back(d.syst, st.nzg, block, versatz);
        versatz += Stabergebnis::zgGroesse(d.syst, st.nzg);
    }
    return e;
}

} // namespace

Eigen::SparseMatrix<double> alsDuenn(const Eigen::MatrixXd& a) {
    return alsKompaktDuenn(a, true);
}

std::tm lokaleZeit() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    return t;
}

Ergebnis berechne(const Datensatz& d, Meldungen& m, const Uhr& uhr, Fortschritt* f) {
    pruefeAnzahlen(d.syst, m);
    Ergebnis e = leeresErgebnis(d);
    const Lauf L{d, e, m, f};
    if (!calcI(L)) return e;
    // displacements far beyond the size of the system: a slip in the units
    const bool gewarnt =
        warneBeiUnplausiblenVerschiebungen(d, e, Verschiebungsumfang::LastfaelleUndKombinationen, m);
    if (e.syst.anzEinwKomb > 0) {
        if (!calcII(L)) return e;
        if (!gewarnt)
            warneBeiUnplausiblenVerschiebungen(d, e, Verschiebungsumfang::Einwirkungskombinationen, m);
        L.schritt("Knickuntersuchung", 0, 1);
        e.syst.berechneKnicken();
    }
    e.zeitpunkt = uhr();
    e.vollstaendig = true;
    return e;
}

std::string knicklastenZeilen(const Ergebnis& e) {
    const System& sy = e.syst;
    std::string t;
    for (int k = 0; k < sy.anzEinwKomb; ++k) {
        const Knickergebnis& r = sy.knickergebnis(k);
        t += "EK " + std::to_string(k + 1) + ": lambda* = ";
        if (r.divergiert()) {
            t += "nicht berechnet, Iteration divergiert\n";
            continue;
        }
        if (r.knickfaktorGefunden())
            t += klartext(r.knickfaktor()) + ", Verfeinerungsschritte = " + std::to_string(r.knickSchritte());
        else
            t += "kein Knickversagen gefunden, Verfeinerungsschritte = 0";
        if (r.oberhalbKnicklast) t += ", oberhalb der Knicklast";
        if (r.nichtKonvergiert()) t += ", nicht konvergiert";
        if (r.lambdaExakt > 0.0) t += ", kritischer Lastfaktor (exakt) = " + klartext(r.lambdaExakt);
        t += "\n";
        const std::string hinweis = r.knickhinweis();
        if (!hinweis.empty()) t += "  " + hinweis + "\n";
    }
    return t;
}

} // namespace fravo
