// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Ergebnisdarstellung.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/Ergebnis.h"
#include "analysis/Extremwerte.h"
#include "graphics/Ergebniszugriff.h"
#include "graphics/Grundlagen.h"
#include "graphics/Systemdarstellung.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

constexpr const char* kXAchse = "globale x-Achse";
constexpr const char* kZAchse = "globale z-Achse";
// Bar inclinations and node rotations are held in degrees, while the trigonometric functions need
// radians.
constexpr double kGrad = std::numbers::pi / 180.0;
// The bar end is addressed below by the literal index 12, which is kPunkte - 1; the two must
// change together.
constexpr int kPunkte = 13; // points 0 … 12 of a state array

// Entry 0 of the tables is not counted, so a table of 4 entries allows numbers up to 3 even when 5
// are reported. An empty table gives -1, and loops starting at 1 do not run.
int anzahl(int gemeldet, std::size_t tabellengroesse) {
    return std::min<int>(gemeldet, static_cast<int>(tabellengroesse) - 1);
}

const Knoten* knoten(const Datensatz& d, int nr) {
    if (nr < 1 || nr > anzahl(d.syst.anzKnoten, d.k.size())) return nullptr;
    return &d.k[static_cast<std::size_t>(nr)];
}

// A bar with its end nodes, inclination and its distributions in load
// situation ls.
struct Ergebnisstab {
    // Both pointers refer into the results and own nothing, so they hold only as long as the
    // results do. The readers below use them unchecked and need a prior successful call of
    // ergebnisstab.
    const Stab2D* stab = nullptr;
    const Ergebnis* erg = nullptr;
    int nr = 0;
    Lastsituation ls;
    double xa = 0.0, za = 0.0, xe = 0.0, ze = 0.0, beta = 0.0; // beta in degrees

    // quantity q at point i
    double w(int i, Zg q) const { return erg->zustand(ls, q, nr, i); }
    // the same in another load situation (the first-order partner)
    double wIn(Lastsituation andere, int i, Zg q) const { return erg->zustand(andere, q, nr, i); }
};

bool ergebnisstab(const Datensatz& d, const Ergebnis& erg, int nr, Lastsituation ls, Ergebnisstab& e) {
    if (nr < 1 || nr > anzahl(erg.syst.anzStaebe, erg.s.size())) return false;
    const Stab2D& st = erg.s[static_cast<std::size_t>(nr)];
    const Knoten* a = knoten(d, st.ak);
    const Knoten* b = knoten(d, st.ek);
    if (!a || !b) return false;
    if (!erg.hatZustand(ls, nr, kPunkte - 1)) return false;
    e.stab = &st;
    e.erg = &erg;
    e.nr = nr;
    e.ls = ls;
    e.xa = a->x;
    e.za = a->z;
    e.xe = b->x;
    e.ze = b->z;
    e.beta = st.stabneigung();
    return true;
}

Beschriftung wertbeschriftung(double x, double z, std::string text) {
    return Beschriftung{x, z, std::move(text), "yellow", 0.8, 1.0, true};
}

Linie polylinie(std::vector<double> x, std::vector<double> z, const std::string& farbe, double breite,
                Linienstil stil, double deckkraft) {
    Linie l;
    l.x = std::move(x);
    l.z = std::move(z);
    l.farbe = farbe;
    l.breite = breite;
    l.stil = stil;
    l.deckkraft = deckkraft;
    return l;
}

// The 13 diagram points of a bar: local abscissa x(i), ordinate z(i).
template <class FX, class FZ>
Linie diagramm(const Ergebnisstab& e, FX fx, FZ fz, const std::string& farbe, double breite,
               Linienstil stil) {
    // The point order is kept: entry i of the line is point i of the bar. End labels and extreme
    // markers rely on this when they take their position from the line.
    std::vector<double> X(kPunkte), Z(kPunkte);
    for (int i = 0; i < kPunkte; ++i)
        lokalNachGlobal(e.xa, e.za, e.beta, fx(i), fz(i), X[static_cast<std::size_t>(i)],
                        Z[static_cast<std::size_t>(i)]);
    return polylinie(std::move(X), std::move(Z), farbe, breite, stil, 0.75);
}

// The abscissas of the 13 points (point 0 of an action combination holds 0 like
// the others).
std::vector<double> abszissen(const Ergebnisstab& e) {
    // These are the undeformed positions along the bar. They differ from the drawn abscissas in
    // zeichneBiegelinie, where the scaled displacement is added.
    std::vector<double> s(kPunkte);
    for (int i = 0; i < kPunkte; ++i)
        s[static_cast<std::size_t>(i)] = e.w(i, Zg::X);
    return s;
}

// A point load inside a bar makes its internal forces jump or kink there: the
// values just before and after each load point join the 13 points of the
// diagram l of quantity q (ordinate × ms) and its abscissas s.
void fuegeLastpunkteEin(const Datensatz& d, const Ergebnisstab& e, Lastsituation ls, Zg q, double ms,
                        Linie& l, std::vector<double>& s) {
    bool einzel = false;
    for (const auto& c : e.stab->einzel)
        einzel = einzel || !c.empty();
    if (!einzel || l.x.size() != s.size()) return;
    const auto v = Stabverlauf::aus(*e.erg, d, e.nr, spalte(e.erg->syst, ls));
    if (!v || v->lastpunkte().empty()) return;
    // merged in one pass (a bar may carry many load points)
    Linie n = l;
    n.x.clear();
    n.z.clear();
    std::vector<double> ns;
    std::size_t i = 0;
    const auto punkt = [&](double X, double Z, double x) {
        n.x.push_back(X);
        n.z.push_back(Z);
        ns.push_back(x);
    };
    for (const double xp : v->lastpunkte()) {
        for (; i < s.size() && s[i] <= xp + 1e-12 * v->laenge(); ++i)
            punkt(l.x[i], l.z[i], s[i]);
        for (const int seite : {-1, 1}) {
            double X = 0.0, Z = 0.0;
            lokalNachGlobal(e.xa, e.za, e.beta, xp, v->an(xp, seite)[static_cast<std::size_t>(index(q))] * ms,
                            X, Z);
            punkt(X, Z, xp);
        }
    }
    for (; i < s.size(); ++i)
        punkt(l.x[i], l.z[i], s[i]);
    l = std::move(n);
    s = std::move(ns);
}

// Frame of a result drawing: title, grid, labels, z downwards, equal aspect,
// global axes and the system picture.
Szene rahmen(const Datensatz& d, const Abmessungen& ab, const std::string& titel) {
    // The system picture enters the scene first and the callers add their diagrams afterwards. The
    // dimensions must belong to the same data set.
    Szene s = beginneZeichnung(ab, titel, kXAchse, kZAchse);
    zeichneSystem(s, d, ab, true, true);
    return s;
}

// The display state shows a load situation of the data set, with results.
bool mitErgebnis(const Datensatz& d, const Ergebnis* erg, const Anzeige& a) {
    return erg && spalte(d.syst, a.last) >= 0;
}

// The title part of the load situation, with what the second-order state of an
// action combination beyond its buckling load or not settled adds.
std::string titelzusatz(const Datensatz& d, const Ergebnis* erg, Lastsituation ls) {
    return fravo::titelzusatz(d.syst, ls) + ergebnis::zweiteOrdnungVermerk(erg, ls);
}

// Global end displacements u, w, φ at point i of a bar (local values turned by
// the transpose of the bar's transformation).
void globaleEndwerte(const Stab2D& st, double u, double w, double phi, double& gu, double& gw) {
    // A bar at 90 degrees with u = 2 and w = 3 gives gu = 3 and gw = -2. The rotation is the same
    // in both systems, so phi is not needed.
    const double b = st.stabneigung() * kGrad;
    (void)phi;
    gu = u * std::cos(b) + w * std::sin(b);
    gw = -u * std::sin(b) + w * std::cos(b);
}

// The largest |q| of the drawing: over every bar, point and quantity q.
double groessterWert(const Datensatz& d, const Ergebnis& erg, Lastsituation ls,
                     std::initializer_list<Zg> groessen) {
    double m = 0.0;
    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr) {
        Ergebnisstab e;
        if (!ergebnisstab(d, erg, nr, ls, e)) continue;
        for (int i = 0; i < kPunkte; ++i)
            for (Zg q : groessen)
                m = std::max(m, std::abs(e.w(i, q)));
    }
    return m;
}

// The field extremes of quantity q of a bar, found on the exact solution of the
// bar (the one of the cursor values), not among its 13 points, which can miss
// them by a few per cent: a small dot on the diagram in its colour and the value
// with its place beside it, in the format of the end labels.
void beschrifteFeldextreme(Szene& s, const Datensatz& d, const Ergebnisstab& e, Zg q, double ms,
                           const std::string& farbe, double groesster, const char* format) {
    const Zg groessen[] = {q};
    const auto x = stabextreme(*e.erg, d, e.nr, spalte(e.erg->syst, e.ls), groessen, 1e-6 * groesster);
    if (!x) return;
    const Nullschwelle null(groesster);
    const Extremwerte& w = x->front();
    for (const auto& [imFeld, stelle] : {std::pair{w.maxImFeld, w.max}, std::pair{w.minImFeld, w.min}}) {
        if (!imFeld) continue;
        double X = 0.0, Z = 0.0;
        lokalNachGlobal(e.xa, e.za, e.beta, stelle.x, stelle.wert * ms, X, Z);
        s.marker(Marker{X, Z, Markerart::extrem, farbe, 1.0, 1.0});
        s.beschriftung(mitRang(wertbeschriftung(X + 0.05, Z - 0.05,
                                                zahltext(null(stelle.wert), format) +
                                                    " (x = " + zahltext(stelle.x, "%4.3F") + " m)"),
                               Rang::extrem));
    }
}

std::string dreiWerte(double a, double b, double c, const char* format) {
    return zahltext(a, format) + ", " + zahltext(b, format) + ", " + zahltext(c, format);
}

// ---- internal-force, bedding and utilisation diagrams -----------------------

enum class Diagrammart { schnittgroesse, bettung };

Zeichnung verlaufszeichnung(const Datensatz& d, const Ergebnis* erg, const Anzeige& an, Diagrammart art) {
    if (!mitErgebnis(d, erg, an)) return {};
    const Lastsituation ls = an.last;
    const double ms = an.massstab();
    Zg k;
    std::string leittext;
    if (art == Diagrammart::schnittgroesse) {
        static const char* texte[] = {"N(I)-Verlauf [kN] (", "Vz(I)-Verlauf [kN] (", "My-Verlauf [kNm] (",
                                      "N(II)-Verlauf [kN] (", "Vz(II)-Verlauf [kN] ("};
        const int i = std::clamp(an.kg, 0, 4);
        k = schnittgroesse(i);
        leittext = texte[i];
    } else {
        static const char* texte[] = {"Bettungsverlauf in Stablängsrichtung [kN/m] (",
                                      "Bettungsverlauf quer zur Stabachse [kN/m] (",
                                      "Bettungsverlauf bei Drehbettung [kNm/m] ("};
        const int i = std::clamp(an.vg, 0, 2);
        k = bettungskraft(i);
        leittext = texte[i];
    }
    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    Szene s = rahmen(d, ab, ergebnistitel(leittext, ms, titelzusatz(d, erg, ls)));
    // beside a second-order internal force, dashed, the first-order one
    const bool zweiteOrdnung = art == Diagrammart::schnittgroesse && ls.istZweiteOrdnung();
    const double groesster = groessterWert(d, *erg, ls, {k});
    const Nullschwelle null(groesster);

    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr) {
        Ergebnisstab e;
        if (!ergebnisstab(d, *erg, nr, ls, e)) continue;
        const auto x = [&](int i) { return e.w(i, Zg::X); };
        Linie l = diagramm(
            e, x, [&](int i) { return e.w(i, k) * ms; }, "blue", 2.0, Linienstil::durchgezogen);
        std::vector<double> sl = abszissen(e);
        fuegeLastpunkteEin(d, e, ls, k, ms, l, sl);
        s.linie(l);
        s.linientreffer(nr, l, sl);
        if (zweiteOrdnung) {
            Linie l1 = diagramm(
                e, x, [&](int i) { return e.wIn(ls.ersteOrdnung(), i, k) * ms; }, "blue", 1.0,
                Linienstil::gestrichelt);
            std::vector<double> s1 = abszissen(e);
            fuegeLastpunkteEin(d, e, ls.ersteOrdnung(), k, ms, l1, s1);
            s.linie(l1);
        }
        s.linie(strecke(e.xa, e.za, l.x.front(), l.z.front(), "blue", 1.0, Linienstil::durchgezogen, 0.75));
        s.linie(strecke(e.xe, e.ze, l.x.back(), l.z.back(), "blue", 1.0, Linienstil::durchgezogen, 0.75));
        s.beschriftung(
            wertbeschriftung(l.x.front() + 0.05, l.z.front() - 0.05, zahltext(null(e.w(0, k)), " %4.3F")));
        s.beschriftung(
            wertbeschriftung(l.x.back() + 0.05, l.z.back() - 0.05, zahltext(null(e.w(12, k)), " %4.3F")));
        beschrifteFeldextreme(s, d, e, k, ms, l.farbe, groesster, " %4.3F");
    }
    Zeichnung z;
    z.szene = std::move(s);
    return z;
}

} // namespace

Zeichnung zeichneSchnittgroessen(const Datensatz& d, const Ergebnis* erg, const Anzeige& a) {
    return verlaufszeichnung(d, erg, a, Diagrammart::schnittgroesse);
}

Zeichnung zeichneBettungen(const Datensatz& d, const Ergebnis* erg, const Anzeige& a) {
    Zeichnung z = verlaufszeichnung(d, erg, a, Diagrammart::bettung);
    // A single non-zero bedding value in one direction is enough to suppress the hint. The bars
    // are read from the input, independent of the selected situation.
    bool gebettet = false;
    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(nr)];
        gebettet = gebettet || st.bettX != 0.0 || st.bettZ != 0.0 || st.bettPhi != 0.0;
    }
    // Without a valid load situation the drawing has no scene, so szene has to be tested before
    // the hint is set.
    if (z.szene && !gebettet) z.szene->hinweis = "Kein Stab des Systems ist gebettet.";
    return z;
}

Zeichnung zeichneAusnutzung(const Datensatz& d, const Ergebnis* erg, const Anzeige& an) {
    if (!mitErgebnis(d, erg, an)) return {};
    const Lastsituation ls = an.last;
    const double ms = an.massstab();
    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    Szene s = rahmen(d, ab,
                     ergebnistitel("Ausnutzung der Grenzspannung an den Querschnittsrändern (", ms,
                                   titelzusatz(d, erg, ls)));
    const double groesster = groessterWert(d, *erg, ls, {Zg::SigmaOben, Zg::SigmaUnten});
    const Nullschwelle null(groesster);
    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr) {
        Ergebnisstab e;
        if (!ergebnisstab(d, *erg, nr, ls, e)) continue;
        const auto x = [&](int i) { return e.w(i, Zg::X); };
        // the limit lines of a utilisation of 1
        for (const auto& [ordinate, farbe] : {std::pair{-ms, "red"}, std::pair{ms, "blue"}}) {
            double X1, Z1, X2, Z2;
            lokalNachGlobal(e.xa, e.za, e.beta, x(0), ordinate, X1, Z1);
            lokalNachGlobal(e.xa, e.za, e.beta, x(12), ordinate, X2, Z2);
            s.linie(strecke(X1, Z1, X2, Z2, farbe, 1.0, Linienstil::gestrichelt, 0.75));
        }
        Linie oben = diagramm(
            e, x, [&](int i) { return e.w(i, Zg::SigmaOben) * ms; }, "red", 2.0, Linienstil::durchgezogen);
        Linie unten = diagramm(
            e, x, [&](int i) { return e.w(i, Zg::SigmaUnten) * ms; }, "blue", 2.0, Linienstil::durchgezogen);
        std::vector<double> so = abszissen(e), su = abszissen(e);
        fuegeLastpunkteEin(d, e, ls, Zg::SigmaOben, ms, oben, so);
        fuegeLastpunkteEin(d, e, ls, Zg::SigmaUnten, ms, unten, su);
        s.linie(oben);
        s.linie(unten);
        s.linientreffer(nr, oben, so);
        s.linientreffer(nr, unten, su);
        for (const Linie* l : {&oben, &unten}) {
            s.linie(
                strecke(e.xa, e.za, l->x.front(), l->z.front(), "blue", 1.0, Linienstil::durchgezogen, 0.75));
            s.linie(
                strecke(e.xe, e.ze, l->x.back(), l->z.back(), "blue", 1.0, Linienstil::durchgezogen, 0.75));
        }
        const auto wert = [&](const Linie& l, std::size_t p, int i, Zg q) {
            s.beschriftung(
                wertbeschriftung(l.x[p] + 0.05, l.z[p] - 0.05, zahltext(null(e.w(i, q)), " %4.3F")));
        };
        wert(oben, 0, 0, Zg::SigmaOben);
        wert(unten, 0, 0, Zg::SigmaUnten);
        wert(oben, oben.x.size() - 1, 12, Zg::SigmaOben);
        wert(unten, unten.x.size() - 1, 12, Zg::SigmaUnten);
        beschrifteFeldextreme(s, d, e, Zg::SigmaOben, ms, oben.farbe, groesster, " %4.3F");
        beschrifteFeldextreme(s, d, e, Zg::SigmaUnten, ms, unten.farbe, groesster, " %4.3F");
    }
    Zeichnung z;
    z.szene = std::move(s);
    return z;
}

Zeichnung zeichneBiegelinie(const Datensatz& d, const Ergebnis* erg, const Anzeige& an) {
    if (!mitErgebnis(d, erg, an)) return {};
    const Lastsituation ls = an.last;
    const double ms = an.massstab();
    std::string zusatz;
    if (ls.istZweiteOrdnung())
        zusatz = ", EWKO " + std::to_string(ls.nr) +
                 (d.syst.anzImperfektionen > 0 ? " (Th. II. Ord. ohne Verformungsanteil aus Imperfektionen)"
                                               : " (Th. II. Ord.)");
    else
        zusatz = fravo::titelzusatz(d.syst, ls);
    zusatz += ergebnis::zweiteOrdnungVermerk(erg, ls);
    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    Szene s = rahmen(d, ab, ergebnistitel("Biegelinie in [m] (", ms, zusatz, " %3.2F"));

    // residues against the largest translation and the largest rotation
    double groessteVerschiebung = 0.0, groessteDrehung = 0.0;
    struct {
        double wert = -1.0, x = 0.0, z = 0.0;
    } groesste; // the largest displacement of the structure, where it is drawn
    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr) {
        Ergebnisstab e;
        if (!ergebnisstab(d, *erg, nr, ls, e)) continue;
        for (int i = 0; i < kPunkte; ++i) {
            groessteVerschiebung =
                std::max({groessteVerschiebung, std::abs(e.w(i, Zg::U)), std::abs(e.w(i, Zg::W))});
            groessteDrehung = std::max(groessteDrehung, std::abs(e.w(i, Zg::Phi)));
        }
    }
    // A translation and a rotation times the size of the drawing are of one scale: in a
    // structure that only translates (a settlement, a uniform temperature) every rotation
    // is a residue, and in one that only turns, every translation.
    const double groesse = ab.diagonale();
    const Nullschwelle nullV(std::max(groessteVerschiebung, groessteDrehung * groesse)),
        nullD(std::max(groessteDrehung, groesse > 0.0 ? groessteVerschiebung / groesse : 0.0));

    for (int nr = 1; nr <= anzahl(d.syst.anzStaebe, d.s.size()); ++nr) {
        Ergebnisstab e;
        if (!ergebnisstab(d, *erg, nr, ls, e)) continue;
        const auto linie = [&](Lastsituation lage, double breite, Linienstil stil) {
            return diagramm(
                e, [&](int i) { return e.wIn(lage, i, Zg::X) + e.wIn(lage, i, Zg::U) * ms; },
                [&](int i) { return e.wIn(lage, i, Zg::W) * ms; }, "blue", breite, stil);
        };
        double ua, wa, ue, we;
        globaleEndwerte(*e.stab, e.w(0, Zg::U), e.w(0, Zg::W), e.w(0, Zg::Phi), ua, wa);
        globaleEndwerte(*e.stab, e.w(12, Zg::U), e.w(12, Zg::W), e.w(12, Zg::Phi), ue, we);
        const Linie l = linie(ls, 2.0, Linienstil::durchgezogen);
        s.linie(l);
        s.linientreffer(nr, l, abszissen(e));
        s.marker(Marker{l.x.front(), l.z.front(), Markerart::plus, "black", 2.0, 1.0});
        s.marker(Marker{l.x.back(), l.z.back(), Markerart::plus, "black", 2.0, 1.0});
        // a second-order deflection over the first-order one, dashed
        if (ls.istZweiteOrdnung()) s.linie(linie(ls.ersteOrdnung(), 1.0, Linienstil::gestrichelt));
        s.beschriftung(wertbeschriftung(l.x.front(), l.z.front() - 0.1,
                                        dreiWerte(nullV(ua), nullV(wa), nullD(e.w(0, Zg::Phi)), "%6.3E")));
        s.beschriftung(wertbeschriftung(l.x.back(), l.z.back() + 0.15,
                                        dreiWerte(nullV(ue), nullV(we), nullD(e.w(12, Zg::Phi)), "%6.3E")));
        // on the exact solution of the bar, where it is drawn displaced
        if (const std::optional<Stabverlauf> v = Stabverlauf::aus(*erg, d, nr, spalte(erg->syst, ls))) {
            const Zustandsfunktion betrag[] = {verschiebungsbetrag};
            const Extremstelle m =
                sucheExtremwerte(*v, betrag, stuetzfelder(*erg, nr, spalte(erg->syst, ls))).front().max;
            if (m.wert > groesste.wert) {
                const Zustandswerte z = v->an(m.x);
                double X = 0.0, Z = 0.0;
                lokalNachGlobal(e.xa, e.za, e.beta, m.x + z[static_cast<std::size_t>(index(Zg::U))] * ms,
                                z[static_cast<std::size_t>(index(Zg::W))] * ms, X, Z);
                groesste = {m.wert, X, Z};
            }
        }
    }
    // the answer to "how far does it move, and where": the largest displacement
    if (groesste.wert > 0.0) {
        s.marker(Marker{groesste.x, groesste.z, Markerart::extrem, "blue", 1.0, 1.0});
        s.beschriftung(wertbeschriftung(groesste.x + 0.05, groesste.z + 0.15,
                                        "größte Verschiebung:" + zahltext(groesste.wert, " %6.3E") + " m"));
    }
    Zeichnung z;
    z.szene = std::move(s);
    return z;
}

Zeichnung zeichneImperfektionen(const Datensatz& d, const Ergebnis* erg, const Anzeige& an) {
    if (!erg) return {};
    const int j = lastfallnummer(d.syst, an.last);
    const double ms = an.massstab();
    Zeichnung z;
    // both refusals leave the canvas as it is
    if (d.syst.anzImperfektionen == 0) {
        z.warnung =
            Zeichenwarnung{"Imperfektionen können nur dann angezeigt werden, \nwenn eine Imperfektion "
                           "auch eingegeben worden ist.",
                           "Die Anzahl der Imperfektionen beträgt aktuell " +
                               std::to_string(d.syst.anzImperfektionen) + "."};
        return z;
    }
    if (j == 0) {
        z.warnung = Zeichenwarnung{
            " Imperfektionen werden nur für einen einzelnen Lastfall, \nnicht aber für "
            "Last- oder Einwirkungskombinationen angezeigt.",
            "Wählen Sie einen der " + std::to_string(d.syst.anzLastfaelle) + " Lastfälle aus."};
        return z;
    }
    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    Szene s = rahmen(
        d, ab, ergebnistitel("Imperfektion in [mm] (", ms, ", Lastfall " + std::to_string(j), " %3.2F"));
    const double f = ms * 1000.0; // metres to millimetres
    int gezeichnet = 0;
    for (int i = 1; i <= anzahl(d.syst.anzImperfektionen, d.imp.size()); ++i) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
        if (im.lastfall != j) continue;
        Ergebnisstab e;
        if (!ergebnisstab(d, *erg, im.stNr, Lastsituation::lf(j), e)) continue;
        // zgi holds the slope w0' of the imperfect axis; the rotation is -w0'
        const auto& zgi = im.zgi;
        double ua, wa, ue, we;
        globaleEndwerte(*e.stab, zgi(0, 1), zgi(0, 2), zgi(0, 3), ua, wa);
        globaleEndwerte(*e.stab, zgi(12, 1), zgi(12, 2), zgi(12, 3), ue, we);
        const Linie l = diagramm(
            e, [&](int p) { return zgi(p, 0) + zgi(p, 1) * f; }, [&](int p) { return zgi(p, 2) * f; }, "red",
            2.0, Linienstil::durchgezogen);
        s.linie(l);
        s.linie(strecke(l.x.front(), l.z.front(), e.xa, e.za, "blue", 1.0, Linienstil::gestrichelt, 0.75));
        s.linie(strecke(l.x.back(), l.z.back(), e.xe, e.ze, "blue", 1.0, Linienstil::gestrichelt, 0.75));
        s.marker(Marker{l.x.front(), l.z.front(), Markerart::plus, "black", 2.0, 1.0});
        s.marker(Marker{l.x.back(), l.z.back(), Markerart::plus, "black", 2.0, 1.0});
        s.beschriftung(wertbeschriftung(l.x.front(), l.z.front() - 0.1,
                                        dreiWerte(ua * 1000.0, wa * 1000.0, -zgi(0, 3) * 1000.0, "%4.1F")));
        s.beschriftung(wertbeschriftung(l.x.back(), l.z.back() + 0.15,
                                        dreiWerte(ue * 1000.0, we * 1000.0, -zgi(12, 3) * 1000.0, "%4.1F")));
        ++gezeichnet;
    }
    if (gezeichnet == 0) s.hinweis = "Keine Imperfektion in Lastfall " + std::to_string(j) + ".";
    z.szene = std::move(s);
    return z;
}

Zeichnung zeichneAuflagerreaktionen(const Datensatz& d, const Ergebnis* erg, const Anzeige& an) {
    if (!mitErgebnis(d, erg, an)) return {};
    const Lastsituation ls = an.last;
    const double ms = an.massstab();
    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    const double du = 0.01 * ab.diagonale();
    Szene s =
        rahmen(d, ab, ergebnistitel(" Auflagerreaktionen [kN] bzw. [kNm] (", ms, titelzusatz(d, erg, ls)));

    const auto reaktion = [&](int g, double& R) { return ergebnis::reaktion(erg, ls, g, R); };

    double groessteReaktion = 0.0;
    for (int i = 1; i <= anzahl(d.syst.anzRandbed, d.rb.size()); ++i) {
        const Auflager& rb = d.rb[static_cast<std::size_t>(i)];
        double R = 0.0;
        if (rb.art >= 1 && rb.art <= 3 && reaktion((rb.knNr - 1) * 3 + rb.art - 1, R))
            groessteReaktion = std::max(groessteReaktion, std::abs(R));
    }
    const Nullschwelle null(groessteReaktion);

    for (int i = 1; i <= anzahl(d.syst.anzRandbed, d.rb.size()); ++i) {
        const Auflager& rb = d.rb[static_cast<std::size_t>(i)];
        const Knoten* k = knoten(d, rb.knNr);
        const int t = rb.art;
        if (!k || t < 1 || t > 3) continue;
        double R = 0.0;
        if (!reaktion((rb.knNr - 1) * 3 + t - 1, R)) continue;
        R = null(R);
        s.marker(Marker{k->x, k->z, Markerart::punkt, "green", 1.0, 0.75});
        const double r = R * ms;
        const double phi = k->phi * kGrad;
        Pfeil p;
        // heads and moment arcs of a fixed size on the screen; only shafts scale
        const double groesse = symbolgroesse(ab);
        if (t == 1 || t == 2) {
            // beside a bar that runs along the arrow (below it, by the support), not on it
            const double richtung = t == 1 ? phi : phi - std::numbers::pi / 2.0;
            double ox, oz;
            versatzNebenStab(d, rb.knNr, richtung, 0.6 * groesse, ox, oz);
            // the head stops clear of the support symbol, so its sense shows
            p = berechneVektorpfeil(k->x + ox, k->z + oz, r, du + groesse, richtung, 0.5 * groesse);
        } else if (std::abs(r) >= 1e-7)
            p = berechneDrehpfeil(k->x, k->z, r >= 0.0 ? groesse : -groesse, phi, r >= 0.0 ? 1 : -1);
        else
            p = verschwindenderPfeil();
        if (!p.verschwindend()) {
            s.linie(polylinie(p.x, p.z, "green", 2.0, Linienstil::durchgezogen, 1.0));
            umfasseAnsicht(s, p.x, p.z);
        }
        // beside the arrow, not on its shaft
        s.beschriftung(wertbeschriftung(k->x + 0.5 * symbolgroesse(ab), k->z + t * du,
                                        " Art " + std::to_string(t) + ": " + vorzeichentext(R, " %3.3F")));
    }
    Zeichnung z;
    z.szene = std::move(s);
    return z;
}

} // namespace fravo
