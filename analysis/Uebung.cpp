// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Uebung.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    return fravo::spalte(sy, lastsituationDer(f));
}

bool einwirkung(const Uebungsfrage& f) {
    return f.lage == Uebungsfrage::Lage::EK || f.lage == Uebungsfrage::Lage::EKII;
}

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
    case G::NII:
        return Zg::NII;
    case G::VzII:
        return Zg::VzII;
    default:
        return Zg::My;
    }
}

// the node's inclination as the calculation turns its axes (from 0.0001° on); 0 otherwise
double neigung(const Datensatz& d, int kn) {
    if (kn < 1 || kn >= static_cast<int>(d.k.size())) return 0.0;
    const double phi = d.k[static_cast<std::size_t>(kn)].phi;
    return std::abs(phi) > 0.0001 ? phi * std::numbers::pi / 180.0 : 0.0;
}

// The support reactions of the question's load situation, in node axes.
std::optional<Eigen::VectorXd> reaktionen(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e,
                                          int sp) {
    const System& sy = e.syst;
    // a load vector's column holds its reactions; an action combination has its own
    if (!lastsituation(d.syst, sp).istEinwirkungskombination()) {
        if (sp < 0 || sp >= sy.art.cols()) return std::nullopt;
        return Eigen::VectorXd(sy.art.col(sp));
    }
    const Eigen::MatrixXd& a = f.lage == Uebungsfrage::Lage::EKII ? sy.aartII : sy.aartI;
    if (f.lageNr < 1 || f.lageNr - 1 >= a.cols()) return std::nullopt;
    return Eigen::VectorXd(a.col(f.lageNr - 1));
}

// The rounding noise of the question's quantity in its load situation: 1e-6 of
// the scale of that kind of quantity there. The scale of forces is the largest
// force of a bar or a support, or the largest moment over the system's length,
// whichever is larger (and so on for the other kinds): a shear force that is
// zero everywhere has no scale of its own, the end moment that loads the bar has.
double rauschgrenze(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e, int sp) {
    const Lastsituation ls = lastsituation(e.syst, sp);
    double kraft = 0.0, moment = 0.0, weg = 0.0, drehung = 0.0, laenge = 0.0;
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i) {
        laenge = std::max(laenge, e.s[static_cast<std::size_t>(i)].laenge());
        for (int p = 0; e.hatZustand(ls, i, p); ++p) {
            kraft = std::max(kraft, std::hypot(e.zustand(ls, Zg::N, i, p), e.zustand(ls, Zg::Vz, i, p)));
            moment = std::max(moment, std::abs(e.zustand(ls, Zg::My, i, p)));
            weg = std::max(weg, std::hypot(e.zustand(ls, Zg::U, i, p), e.zustand(ls, Zg::W, i, p)));
            drehung = std::max(drehung, std::abs(e.zustand(ls, Zg::Phi, i, p)));
        }
    }
    if (const auto r = reaktionen(f, d, e, sp))
        for (Eigen::Index i = 0; i + 2 < r->size(); i += 3) {
            kraft = std::max(kraft, std::hypot((*r)(i), (*r)(i + 1)));
            moment = std::max(moment, std::abs((*r)(i + 2)));
        }
    if (!(laenge > 0.0)) laenge = 1.0;
    const std::string einheit = f.einheit();
    const double massstab = einheit == "kN"    ? std::max(kraft, moment / laenge)
                            : einheit == "kNm" ? std::max(moment, kraft * laenge)
                            : einheit == "m"   ? std::max(weg, drehung * laenge)
                            : einheit == "rad" ? std::max(drehung, weg / laenge)
                                               : 0.0;
    return 1e-6 * massstab;
}

std::optional<Uebungsloesung> stabwert(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e, int sp) {
    const auto z = zustandAnStelle(e, d, f.nummer, sp, f.x);
    if (!z) return std::nullopt;
    const Zg q = zgGroesse(f.groesse);
    const auto iq = static_cast<std::size_t>(index(q));
    const Lastsituation ls = lastsituation(e.syst, sp);
    Uebungsloesung l;
    l.wert = (*z)[iq];
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i)
        for (int p = 0; e.hatZustand(ls, i, p); ++p)
            l.groesste = std::max(l.groesste, std::abs(e.zustand(ls, q, i, p)));
    const double lg = e.s[static_cast<std::size_t>(f.nummer)].laenge();
    if (const auto a = zustandAnStelle(e, d, f.nummer, sp, lg - f.x)) l.andereSeite = (*a)[iq];
    // an action combination's table lists the forces along and across the
    // unrotated axis (N-I, Vz-I) and the rotated one (N-II, Vz-II) side by side
    if (einwirkung(f)) {
        const auto wert = [&](Zg g) { return (*z)[static_cast<std::size_t>(index(g))]; };
        using G = Uebungsfrage::Groesse;
        if (f.groesse == G::Vz)
            l.verwechslungen.push_back(
                {wert(Zg::VzII), "Vz-II statt Vz-I (gefragt ist Vz-I, quer zur unverformten Stabachse)"});
        if (f.groesse == G::VzII)
            l.verwechslungen.push_back(
                {wert(Zg::Vz), "Vz-I statt Vz-II (gefragt ist Vz-II, quer zur verformten Stabachse)"});
        if (f.groesse == G::N)
            l.verwechslungen.push_back(
                {wert(Zg::NII), "N-II statt N-I (gefragt ist N-I, längs der unverformten Stabachse)"});
        if (f.groesse == G::NII)
            l.verwechslungen.push_back(
                {wert(Zg::N), "N-I statt N-II (gefragt ist N-II, längs der verformten Stabachse)"});
    }
    return l;
}

std::optional<Uebungsloesung> knotenwert(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e,
                                         int sp) {
    using G = Uebungsfrage::Groesse;
    Uebungsloesung l;
    const double b = neigung(d, f.nummer);
    const double c = std::cos(b), s = std::sin(b);
    if (f.groesse == G::u || f.groesse == G::w || f.groesse == G::phi) {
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
        // the question is global; the protocol's node vector stands in the node's
        // axes (u = c·u_t + s·w_t, w = −s·u_t + c·w_t, so u_t = c·u − s·w, w_t = s·u + c·w)
        const Knotenverschiebung k = knotenverschiebung(e, d, f.nummer, sp);
        if (b != 0.0 && f.groesse != G::phi && k.uBekannt && k.wBekannt)
            l.verwechslungen.push_back(
                {f.groesse == G::u ? c * k.u - s * k.w : s * k.u + c * k.w, "in Knotenachsen statt global"});
        return l;
    }
    // support reactions, node axes
    const int richtung = f.groesse == G::Ax ? 0 : f.groesse == G::Az ? 1 : 2;
    const auto r = reaktionen(f, d, e, sp);
    const int zeile = 3 * (f.nummer - 1) + richtung;
    if (!r || zeile < 0 || zeile >= r->size()) return std::nullopt;
    l.wert = (*r)(zeile);
    for (Eigen::Index i = richtung; i < r->size(); i += 3)
        l.groesste = std::max(l.groesste, std::abs((*r)(i)));
    // the reverse slip: the global components of a reaction at an inclined node
    if (b != 0.0 && richtung < 2) {
        const double rx = (*r)(zeile - richtung), rz = (*r)(zeile - richtung + 1);
        l.verwechslungen.push_back(
            {richtung == 0 ? c * rx + s * rz : -s * rx + c * rz, "global statt in Knotenachsen"});
    }
    return l;
}

std::optional<Uebungsloesung> wertImSystem(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e) {
    const int sp = spalte(f, d.syst);
    auto l = f.objekt == Uebungsfrage::Objekt::Stab ? stabwert(f, d, e, sp) : knotenwert(f, d, e, sp);
    if (l) l->rauschgrenze = rauschgrenze(f, d, e, sp);
    return l;
}

} // namespace

std::optional<Uebungsloesung> loesung(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e) {
    if (!e.vollstaendig) return std::nullopt;
    const Knickergebnis& k = e.syst.knickergebnis(f.lageNr - 1);
    if (f.lage == Uebungsfrage::Lage::EKII && k.divergiert()) return std::nullopt;
    std::optional<Uebungsloesung> l;
    if (f.groesse == Uebungsfrage::Groesse::lambda) {
        if (!(k.lambdaExakt > 0.0)) return std::nullopt;
        l.emplace();
        l->wert = l->groesste = k.lambdaExakt;
    } else {
        l = wertImSystem(f, d, e);
    }
    if (!l) return l;
    if (f.toleranzProzent > 0.0) l->relativ = f.toleranzProzent / 100.0;
    if (f.lage == Uebungsfrage::Lage::EKII && f.objekt != Uebungsfrage::Objekt::System) {
        Uebungsfrage erste = f;
        erste.lage = Uebungsfrage::Lage::EK;
        if (const auto l1 = wertImSystem(erste, d, e)) l->ersteOrdnung = l1->wert;
    }
    return l;
}

Bewertung bewerte(double a, const Uebungsloesung& l) {
    Bewertung b;
    const double soll = l.wert;
    auto tol = [&](double wert) {
        return std::max({l.relativ * std::abs(wert), 0.005 * l.groesste, l.rauschgrenze, 1e-12});
    };
    b.toleranz = tol(soll);
    auto nah = [&](double x, double ziel) { return std::abs(x - ziel) <= tol(ziel); };
    if (nah(a, soll)) {
        b.richtig = true;
        return b;
    }
    for (const Verwechslung& v : l.verwechslungen)
        if (!nah(v.wert, soll) && nah(a, v.wert)) {
            b.fehlerart = v.fehlerart;
            return b;
        }
    // a value within its noise is zero: no sign or factor to find in it
    const bool nichtNull = std::abs(soll) > b.toleranz;
    if (nichtNull && nah(-a, soll))
        b.fehlerart = "Vorzeichen falsch";
    else if (nichtNull && (nah(a / 1000.0, soll) || nah(a * 1000.0, soll)))
        b.fehlerart = "um den Faktor 1000 daneben – Einheit prüfen";
    else if (nichtNull && (nah(a / 2.0, soll) || nah(a * 2.0, soll)))
        b.fehlerart = std::abs(a) > std::abs(soll) ? "doppelt so groß wie richtig (Faktor 2)"
                                                   : "halb so groß wie richtig (Faktor 2)";
    else if (nichtNull && (nah(a / 4.0, soll) || nah(a * 4.0, soll)))
        b.fehlerart = std::abs(a) > std::abs(soll)
                          ? "viermal so groß wie richtig (Faktor 4, z. B. qL²/4 statt qL²/8)"
                          : "ein Viertel des richtigen Werts (Faktor 4)";
    else if (l.andereSeite && !nah(*l.andereSeite, soll) && nah(a, *l.andereSeite))
        b.fehlerart = "Wert am anderen Stabende";
    else if (l.ersteOrdnung && !nah(*l.ersteOrdnung, soll) && nah(a, *l.ersteOrdnung))
        b.fehlerart = "Wert nach Theorie I. Ordnung – gefragt ist II. Ordnung";
    return b;
}

namespace {

// pads to a width in characters (UTF-8 aware), with at least one blank after
// a text that fills it
std::string spalte(std::string t, std::size_t breite) {
    t += ' ';
    std::size_t zeichen = 0;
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
        const std::string eingabe = alsZitat(an.eingabe);
        const auto l = loesung(f, d, e);
        if (!l) {
            t += spalte(frage, 32) + spalte(eingabe, 18) + "? kein Wert berechnet\n";
            continue;
        }
        const Bewertung b = bewerte(an.wert, *l);
        if (b.richtig) ++aus.richtig;
        t += spalte(frage, 32) + spalte(eingabe, 18) +
             (b.richtig ? std::string("✓ richtig")
                        : "✗ falsch" + (b.fehlerart.empty() ? "" : ": " + b.fehlerart)) +
             "\n";
    }
    for (std::size_t k = 0; k < a.antworten.size(); ++k)
        if (!benutzt[k])
            t += spalte(a.antworten[k].frage.normalform(), 32) +
                 spalte(alsZitat(a.antworten[k].eingabe), 18) + "– diese Frage stellt der Datensatz nicht\n";
    for (const std::string& f : a.doppelt)
        t += "Doppelte Antwort, " + f + "\n";
    for (const std::string& f : a.fehler)
        t += "Nicht lesbare Antwort, " + f + "\n";
    t += std::string(80, '-') + "\n";
    t += "Ergebnis: " + std::to_string(aus.richtig) + " von " + std::to_string(aus.gesamt) + " richtig\n";
    return aus;
}

} // namespace fravo
