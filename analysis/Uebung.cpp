/*
 * Grades the answers to a data set's exercise questions against the computed results.
 * werteUebungAus pairs each question with an answer by normal form, loesung fetches the reference
 * value and bewerte compares the two and names a likely mistake. loesung turns the load situation
 * into a column and reads it through stabwert or knotenwert; a second-order question is read again
 * as first order to recognise an answer from the wrong theory. A value that is not available
 * travels as nullopt, so it is reported as such and not graded as zero.
 */
#include "analysis/Uebung.h"

#include <algorithm>
#include <cmath>

#include "analysis/Ergebnis.h"
#include "analysis/Zustand.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// the load situation of a question
Lastsituation lastsituationDer(const Uebungsfrage& f) {
    using L = Uebungsfrage::Lage;
    switch (f.lage) {
    case L::LF:
        return Lastsituation::lf(f.lageNr);
    case L::LK:
        return Lastsituation::lk(f.lageNr);
    case L::EL:
        return Lastsituation::el(f.lageNr);
    case L::EK:
        return Lastsituation::ek(f.lageNr);
    case L::EKII:
        return Lastsituation::ekII(f.lageNr);
    }
    return Lastsituation::lf(f.lageNr);
}

// its column among the distributions
int spalte(const Uebungsfrage& f, const Systemdaten& sy) {
    // The qualified name selects the namespace's own column rule instead of this helper.
    return fravo::spalte(sy, lastsituationDer(f));
}

// Quantities without a case of their own are read as My; lambda never arrives here because loesung
// answers it first.
Zg zgGroesse(Uebungsfrage::Groesse g) {
    using G = Uebungsfrage::Groesse;
    switch (g) {
    case G::u:
        return Zg::U;
    case G::w:
        return Zg::W;
    case G::phi:
        return Zg::Phi;
    case G::N:
        return Zg::N;
    case G::Vz:
        return Zg::Vz;
    default:
        return Zg::My;
    }
}

std::optional<Uebungsloesung> stabwert(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e, int sp) {
    const auto z = zustandAnStelle(e, d, f.nummer, sp, f.x);
    if (!z) return std::nullopt;
    const Zg q = zgGroesse(f.groesse);
    const auto iq = static_cast<std::size_t>(index(q));
    const Lastsituation ls = lastsituation(e.syst, sp);
    Uebungsloesung l;
    l.wert = (*z)[iq];
    // The largest magnitude over all bars sets the tolerance scale in bewerte. Bars count from 1,
    // and the inner loop ends at the first point hatZustand denies.
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i)
        for (int p = 0; e.hatZustand(ls, i, p); ++p)
            l.groesste = std::max(l.groesste, std::abs(e.zustand(ls, q, i, p)));
    const double lg = e.s[static_cast<std::size_t>(f.nummer)].laenge();
    // Value at the mirrored position: on a bar of length 6, x = 2 is paired with 4. At midspan
    // both coincide, and bewerte then ignores it.
    if (const auto a = zustandAnStelle(e, d, f.nummer, sp, lg - f.x)) l.andereSeite = (*a)[iq];
    return l;
}

std::optional<Uebungsloesung> knotenwert(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e,
                                         int sp) {
    using G = Uebungsfrage::Groesse;
    const System& sy = e.syst;
    Uebungsloesung l;
    if (f.groesse == G::u || f.groesse == G::w || f.groesse == G::phi) {
        // An unknown component yields nullopt: that rejects the question for the asked node, while
        // the maximum below just skips such nodes.
        auto komponente = [&](int kn) -> std::optional<double> {
            const Knotenverschiebung k = knotenverschiebung(e, d, kn, sp);
            if (f.groesse == G::u) return k.uBekannt ? std::optional(k.u) : std::nullopt;
            if (f.groesse == G::w) return k.wBekannt ? std::optional(k.w) : std::nullopt;
            return k.phiBekannt ? std::optional(k.phi) : std::nullopt;
        };
        const auto w = komponente(f.nummer);
        if (!w) return std::nullopt;
        l.wert = *w;
        for (int kn = 1; kn <= d.syst.anzKnoten; ++kn)
            if (const auto v = komponente(kn)) l.groesste = std::max(l.groesste, std::abs(*v));
        return l;
    }
    // support reactions, node axes
    const int richtung = f.groesse == G::Ax ? 0 : f.groesse == G::Az ? 1 : 2;
    const int nLV = d.syst.anzLastfaelle + d.syst.anzLastkomb + d.syst.anzELinien;
    Eigen::VectorXd r;
    // Columns below nLV lie in art; later ones belong to action combinations. With 3 load cases, 2
    // combinations and 1 influence line, columns 0 to 5 come from art.
    if (sp < nLV) {
        if (sp >= sy.art.cols()) return std::nullopt;
        r = sy.art.col(sp);
    } else {
        // The store is chosen by f.lage, not by sp, so a caller asking for first order must change
        // both.
        const bool zweite = f.lage == Uebungsfrage::Lage::EKII;
        const Eigen::MatrixXd& a = zweite ? sy.aartII : sy.aartI;
        if (f.lageNr - 1 >= a.cols()) return std::nullopt;
        r = a.col(f.lageNr - 1);
    }
    // Node 3 with Az gives row 3 · 2 + 1 = 7.
    const int zeile = 3 * (f.nummer - 1) + richtung;
    if (zeile >= r.size()) return std::nullopt;
    l.wert = r(zeile);
    // Steps of three stay in one direction, so forces are never scaled against moments.
    for (Eigen::Index i = richtung; i < r.size(); i += 3)
        l.groesste = std::max(l.groesste, std::abs(r(i)));
    return l;
}

} // namespace

std::optional<Uebungsloesung> loesung(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e) {
    if (!e.vollstaendig) return std::nullopt;
    const System& sy = e.syst;
    const auto k = static_cast<std::size_t>(f.lageNr - 1);
    // Only the second-order question is refused after divergence; the first-order one for the same
    // combination is still answered.
    if ((f.lage == Uebungsfrage::Lage::EK || f.lage == Uebungsfrage::Lage::EKII) &&
        k < sy.divergiert.size() && sy.divergiert[k] && f.lage == Uebungsfrage::Lage::EKII)
        return std::nullopt;
    if (f.groesse == Uebungsfrage::Groesse::lambda) {
        if (k >= sy.lambdaExakt.size() || !(sy.lambdaExakt[k] > 0.0)) return std::nullopt;
        Uebungsloesung l;
        // With groesste equal to the value itself, the 1 % term governs the tolerance: a factor of
        // 4 allows ±0.04.
        l.wert = l.groesste = sy.lambdaExakt[k];
        return l;
    }
    const int sp = spalte(f, d.syst);
    std::optional<Uebungsloesung> l =
        f.objekt == Uebungsfrage::Objekt::Stab ? stabwert(f, d, e, sp) : knotenwert(f, d, e, sp);
    if (l && f.lage == Uebungsfrage::Lage::EKII) {
        // Changing lage in the copy matters as much as the new column, since knotenwert picks its
        // reaction store by it. A missing first-order value only drops the hint.
        Uebungsfrage erste = f;
        erste.lage = Uebungsfrage::Lage::EK;
        const int sp1 = spalte(erste, d.syst);
        const auto l1 = f.objekt == Uebungsfrage::Objekt::Stab ? stabwert(erste, d, e, sp1)
                                                               : knotenwert(erste, d, e, sp1);
        if (l1) l->ersteOrdnung = l1->wert;
    }
    return l;
}

Bewertung bewerte(double a, const Uebungsloesung& l) {
    Bewertung b;
    const double soll = l.wert;
    // The share of the largest value keeps small results gradable: for 10 with a maximum of 40 the
    // tolerance is max(0.1, 0.2) = 0.2. The floor covers results that are zero throughout.
    auto tol = [&](double wert) { return std::max({0.01 * std::abs(wert), 0.005 * l.groesste, 1e-12}); };
    b.toleranz = tol(soll);
    auto nah = [&](double x, double ziel) { return std::abs(x - ziel) <= tol(ziel); };
    if (nah(a, soll)) {
        b.richtig = true;
        return b;
    }
    // The first matching pattern wins. The scaled tests need a nonzero target: with target 0 and
    // tolerance 0.5, an answer of 3 divided by 1000 would pass as a unit error. The last two tests
    // are skipped when their comparison value is itself within tolerance of the target, since it
    // would then explain nothing.
    if (soll != 0.0 && nah(-a, soll))
        b.fehlerart = "Vorzeichen falsch";
    else if (soll != 0.0 && (nah(a / 1000.0, soll) || nah(a * 1000.0, soll)))
        b.fehlerart = "um den Faktor 1000 daneben – Einheit prüfen";
    else if (soll != 0.0 && (nah(a / 2.0, soll) || nah(a * 2.0, soll)))
        b.fehlerart = std::abs(a) > std::abs(soll) ? "doppelt so groß wie richtig (Faktor 2)"
                                                   : "halb so groß wie richtig (Faktor 2)";
    else if (soll != 0.0 && (nah(a / 4.0, soll) || nah(a * 4.0, soll)))
        b.fehlerart = std::abs(a) > std::abs(soll)
                          ? "viermal so groß wie richtig (Faktor 4, z. B. qL²/4 statt qL²/8)"
                          : "ein Viertel des richtigen Werts (Faktor 4)";
    else if (l.andereSeite && !nah(*l.andereSeite, soll) && nah(a, *l.andereSeite))
        b.fehlerart = "Wert am anderen Stabende";
    else if (l.ersteOrdnung && !nah(*l.ersteOrdnung, soll) && nah(a, *l.ersteOrdnung))
        b.fehlerart = "Wert nach Theorie I. Ordnung – gefragt ist II. Ordnung";
    // Without a match fehlerart stays empty and the table shows just the verdict.
    return b;
}

namespace {

// pads to a width in characters (UTF-8 aware)
std::string spalte(std::string t, std::size_t breite) {
    std::size_t zeichen = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the three-byte dash
    // takes one column. Longer texts are not cut.
    for (const char c : t)
        zeichen += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (zeichen < breite) t.append(breite - zeichen, ' ');
    return t;
}

} // namespace

Uebungsauswertung werteUebungAus(const Datensatz& d, const Ergebnis& e, const Antwortdatei& a) {
    Uebungsauswertung aus;
    std::string& t = aus.tabelle;
    t += spalte("Frage", 32) + spalte("Antwort", 18) + "Bewertung\n";
    t += std::string(80, '-') + "\n";
    std::vector<bool> benutzt(a.antworten.size(), false);
    for (const Uebungsfrage& f : d.fragen) {
        // Counted before any check, so unanswered questions and those without a computed value
        // also enter the total.
        ++aus.gesamt;
        const std::string frage = f.normalform();
        std::size_t k = 0;
        while (k < a.antworten.size() && a.antworten[k].frage.normalform() != frage)
            ++k;
        if (k == a.antworten.size()) {
            t += spalte(frage, 32) + spalte("–", 18) + "✗ keine Antwort\n";
            continue;
        }
        benutzt[k] = true;
        const Uebungsantwort& an = a.antworten[k];
        const auto l = loesung(f, d, e);
        if (!l) {
            t += spalte(frage, 32) + spalte(an.eingabe, 18) + "? kein Wert berechnet\n";
            continue;
        }
        const Bewertung b = bewerte(an.wert, *l);
        if (b.richtig) ++aus.richtig;
        t += spalte(frage, 32) + spalte(an.eingabe, 18) +
             (b.richtig ? std::string("✓ richtig")
                        : "✗ falsch" + (b.fehlerart.empty() ? "" : ": " + b.fehlerart)) +
             "\n";
    }
    // Answers that no question picked up are listed too, without affecting the score.
    for (std::size_t k = 0; k < a.antworten.size(); ++k)
        if (!benutzt[k])
            t += spalte(a.antworten[k].frage.normalform(), 32) + spalte(a.antworten[k].eingabe, 18) +
                 "– diese Frage stellt der Datensatz nicht\n";
    for (const std::string& f : a.fehler)
        t += "Nicht lesbare Antwort, " + f + "\n";
    t += std::string(80, '-') + "\n";
    t += "Ergebnis: " + std::to_string(aus.richtig) + " von " + std::to_string(aus.gesamt) + " richtig\n";
    return aus;
}

} // namespace fravo
