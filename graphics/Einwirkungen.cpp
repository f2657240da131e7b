// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Einwirkungen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/Grundlagen.h"
#include "graphics/Systemdarstellung.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

constexpr const char* kXAchse = "globale x-Achse [m]";
constexpr const char* kZAchse = "globale z-Achse [m]";
// Turns the node angle phi, held in degrees, into radians.
constexpr double kGrad = std::numbers::pi / 180.0;

// Caps a reported count at the last index of its table, so a loop from 1 stays inside it. An empty
// table yields -1 and the loop is skipped.
int anzahl(int gemeldet, std::size_t tabellengroesse) {
    return std::min<int>(gemeldet, static_cast<int>(tabellengroesse) - 1);
}

// The multiplier of load case j; 1 for a load case that is not in the table.
double lastfaktor(const Datensatz& d, int j) {
    if (j < 1 || j >= static_cast<int>(d.lafa.size())) return 1.0;
    return d.lafa[static_cast<std::size_t>(j)].lfmult;
}

// Returns null for a number outside the table. The pointer leads into d, so it holds as long as
// the node table is not changed.
const Knoten* knoten(const Datensatz& d, int nr) {
    if (nr < 1 || nr > anzahl(d.syst.anzKnoten, d.k.size())) return nullptr;
    return &d.k[static_cast<std::size_t>(nr)];
}

// Geometry of a bar read from the node table: ends, length, inclination β
// (radians, positive when the bar rises) and the direction n_z = (sin β, cos β)
// of its local z axis.
struct Stabgeometrie {
    double xa = 0.0, za = 0.0, xe = 0.0, ze = 0.0;
    // sb and cb are the sine and cosine of β; the defaults describe a level bar.
    double L = 0.0, sb = 0.0, cb = 1.0;
    // Points into the data set, which must outlive this struct.
    const Stabdaten* stab = nullptr;
};

// Fails for an unknown bar, a missing end node or two ends in the same place. g may then be partly
// filled, so callers skip the record on false.
bool stabgeometrie(const Datensatz& d, int nr, Stabgeometrie& g) {
    if (nr < 1 || nr > anzahl(d.syst.anzStaebe, d.s.size())) return false;
    const Stabdaten& st = d.s[static_cast<std::size_t>(nr)];
    const Knoten* a = knoten(d, st.ak);
    const Knoten* e = knoten(d, st.ek);
    if (!a || !e) return false;
    g.xa = a->x;
    g.za = a->z;
    g.xe = e->x;
    g.ze = e->z;
    g.L = std::hypot(g.xe - g.xa, g.ze - g.za);
    if (g.L <= 0.0) return false;
    g.cb = (g.xe - g.xa) / g.L;
    // z grows downwards, so a rising bar has a falling z and the minus makes its sine positive.
    // From (0, 0) to (4, -3) this gives L = 5, cb = 0.8 and sb = 0.6.
    g.sb = -(g.ze - g.za) / g.L;
    g.stab = &st;
    return true;
}

Beschriftung wertbeschriftung(double x, double z, std::string text) {
    return Beschriftung{x, z, std::move(text), "yellow", 0.8, 1.0, true};
}

void linie(Szene& s, double x1, double z1, double x2, double z2, const std::string& farbe, double breite,
           double deckkraft) {
    s.linie(strecke(x1, z1, x2, z2, farbe, breite, Linienstil::durchgezogen, deckkraft));
}

// Draws the arrow as one polyline. It does not widen the view, so the callers pass the same points
// to umfasseAnsicht afterwards.
void pfeil(Szene& s, const Pfeil& p, const std::string& farbe, double breite, double deckkraft) {
    Linie l;
    l.x = p.x;
    l.z = p.z;
    l.farbe = farbe;
    l.breite = breite;
    l.deckkraft = deckkraft;
    s.linie(std::move(l));
}

struct Punkt {
    double x = 0.0, z = 0.0;
};

// The frame of an action drawing: title with scale factor and load-situation
// suffix, grid, axis labels, z downwards, equal aspect, the view on the extent.
// With system, the global axes and the system picture follow.
Szene rahmen(const Datensatz& d, const Abmessungen& ab, const std::string& titel, bool mitSystem) {
    Szene s = beginneZeichnung(ab, titel, kXAchse, kZAchse);
    if (mitSystem)
        zeichneSystem(s, d, ab, true, true);
    else
        s.elemente.clear(); // cleared axes only; the view stays on the extent
    return s;
}

std::string wahlText(const Datensatz& d) {
    return " Wählen Sie einen der " + std::to_string(d.syst.anzLastfaelle) + " Lastfälle aus.";
}

Zeichenwarnung nurEinzellastfall(const std::string& was, const Datensatz& d) {
    return {was + " werden nur für einen einzelnen Lastfall, \n nicht aber für Last- oder "
                  "Einwirkungskombinationen angezeigt.",
            wahlText(d)};
}

// One member load as an ordinate diagram beside its bar. a and e are the drawn
// ordinates (value × multiplier × scale), A and E the values written.
bool zeichneStablast(Szene& s, const Stabgeometrie& g, const std::string& art, double A, double E, double a,
                     double e, double d) {
    const double sb = g.sb, cb = g.cb;
    // both ends half an offset unit towards the bar's middle
    const double xa = g.xa + d / 2.0 * cb, za = g.za - d / 2.0 * sb;
    const double xe = g.xe - d / 2.0 * cb, ze = g.ze + d / 2.0 * sb;

    // The mean decides colour and side for the whole load, also when the ordinates change sign: a
    // = -1 and e = 3 have the mean 1 and are drawn in blue.
    const bool negativ = (a + e) / 2.0 < 0.0;
    const std::string farbe = negativ ? "red" : "blue";
    // The sign puts the diagram on the side the load comes from. For a level bar at z = 0 with d =
    // 0.1, a = 0.5 gives a base at z = -0.2 and a tip at -0.7, above the bar; a = -0.5 gives 0.2
    // and 0.7, below it.
    const double d1 = negativ ? -d : d;

    Punkt P1, P2, P3, P4;
    // These ordinates stand at right angles to the bar, along its local z axis.
    if (art == "n" || art == "q" || art == "m") {
        P1 = {xa - 2.0 * d1 * sb, za - 2.0 * d1 * cb};
        P2 = {xe - 2.0 * d1 * sb, ze - 2.0 * d1 * cb};
        P4 = {P1.x - a * sb, P1.z - a * cb};
        P3 = {P2.x - e * sb, P2.z - e * cb};
    } else if (art == "X" || art == "x") {
        // The magnitude of sb keeps the side the same whichever end the bar starts from. The
        // offset grows with steepness, from 0 for a level bar to 2 d1 for a vertical one.
        P1 = {xa - 2.0 * d1 * std::abs(sb), za};
        P2 = {xe - 2.0 * d1 * std::abs(sb), ze};
        if (art == "X") {
            // the projection: a vertical base line at the left or right of the bar
            const double xs = negativ ? std::max(P1.x, P2.x) : std::min(P1.x, P2.x);
            P1.x = P2.x = xs;
        }
        P4 = {P1.x - a, P1.z};
        P3 = {P2.x - e, P2.z};
    } else if (art == "Z" || art == "z") {
        P1 = {xa, za - 2.0 * d1 * std::abs(cb)};
        P2 = {xe, ze - 2.0 * d1 * std::abs(cb)};
        if (art == "Z") {
            // With z pointing down, the smaller z is the higher end, so a positive load gets a
            // level base line over the higher end and a negative one under the lower end. Type "z"
            // keeps the base parallel to the bar.
            const double zs = negativ ? std::max(P1.z, P2.z) : std::min(P1.z, P2.z);
            P1.z = P2.z = zs;
        }
        P4 = {P1.x, P1.z - a};
        P3 = {P2.x, P2.z - e};
    } else if (art == "T" || art == "t") {
        // Temperature is shown by two lines of fixed distance, one on either side of the bar. They
        // use d and not d1, since the sign shows in the colours alone.
        P1 = {xa - d * sb, za - d * cb};
        P2 = {xe - d * sb, ze - d * cb};
        P4 = {xa + d * sb, za + d * cb};
        P3 = {xe + d * sb, ze + d * cb};
    } else {
        return false; // a load type this drawing does not know
    }

    const auto strich = [&](const Punkt& p, const Punkt& q, const std::string& f, double b) {
        linie(s, p.x, p.z, q.x, q.z, f, b, 0.8);
    };
    const auto zweipunktpfeil = [&](const Punkt& p, const Punkt& q, const Abmessungen& ab) {
        const Pfeil pf = berechnePfeil(p.x, q.x, p.z, q.z, ab);
        pfeil(s, pf, farbe, 2.0, 0.8);
        umfasseAnsicht(s, pf.x, pf.z);
    };
    // Taken once before the arrows, so they are computed with the same extent although
    // umfasseAnsicht is called between them.
    const Abmessungen ab{s.ansicht->minX, s.ansicht->minZ, s.ansicht->maxX, s.ansicht->maxZ};

    if (art == "n") {
        strich(P3, P2, farbe, 1.0);
        strich(P4, P1, farbe, 1.0);
        // the arrows point the way the load acts: a negative one towards the start
        if (negativ) {
            zweipunktpfeil(P2, P1, ab);
            zweipunktpfeil(P3, P4, ab);
        } else {
            zweipunktpfeil(P1, P2, ab);
            zweipunktpfeil(P4, P3, ab);
        }
    } else if (art == "m") {
        strich(P3, P2, farbe, 1.0);
        strich(P4, P1, farbe, 1.0);
        // Two opposite arrows form the couple. No test of the sign is needed: a negative moment
        // lies on the other side of the bar, where the outer arrow changes from top to bottom and
        // so turns the sense round.
        zweipunktpfeil(P1, P2, ab);
        zweipunktpfeil(P3, P4, ab);
    } else if (art == "T") {
        // A uniform temperature gives both sides the same colour, red for a positive start value.
        const std::string f = a > 0.0 ? "red" : "blue";
        strich(P1, P2, f, 2.0);
        strich(P4, P3, f, 2.0);
    } else if (art == "t") {
        // A temperature difference colours the sides against each other: with a positive start
        // value the local +z side is red and the -z side blue.
        strich(P1, P2, a > 0.0 ? "blue" : "red", 2.0);
        strich(P4, P3, a > 0.0 ? "red" : "blue", 2.0);
    } else { // q, X, x, Z, z
        strich(P1, P2, farbe, 1.0);
        strich(P4, P3, farbe, 1.0);
        // The arrows run from the ordinate tips to the base line, towards the bar for either sign,
        // because the side has already been switched.
        zweipunktpfeil(P4, P1, ab);
        zweipunktpfeil(P3, P2, ab);
    }

    // The labels are moved by d towards each other along x for a bar that runs to the right, and
    // they give A and E, not the scaled ordinates.
    s.beschriftung(wertbeschriftung(P4.x + d, P4.z - d, art + " = " + zahltext(A, " %3.3F")));
    s.beschriftung(wertbeschriftung(P3.x - d, P3.z - d, art + " = " + zahltext(E, " %3.3F")));
    return true;
}

// A point load inside a bar at its distance x from the start: a force arrow
// across (P) or along (N) the bar that ends at the load point, or a moment arc
// (M) around it, with its value. A is the value written, a the drawn length
// (value × multiplier × scale) of a force.
bool zeichneEinzellast(Szene& s, const Stabgeometrie& g, const std::string& art, double A, double a, double x,
                       double d) {
    if (!(x > 0.0 && x < g.L)) return false;
    const double px = g.xa + x * g.cb, pz = g.za - x * g.sb;
    const Abmessungen ab{s.ansicht->minX, s.ansicht->minZ, s.ansicht->maxX, s.ansicht->maxZ};
    const double groesse = symbolgroesse(ab);
    const double beta = std::atan2(g.sb, g.cb);
    Pfeil p;
    if (art == "P") // local +z on the screen: β − 90°
        p = berechneVektorpfeil(px, pz, a, d, beta - std::numbers::pi / 2.0, 0.5 * groesse);
    else if (art == "N") // beside the bar (on its local −z side), not on it
        p = berechneVektorpfeil(px - 2.0 * d * g.sb, pz - 2.0 * d * g.cb, a, 0.0, beta, 0.5 * groesse);
    else if (art == "M" && A != 0.0) // in the sense of φ: counterclockwise on the screen when positive
        p = berechneDrehpfeil(px, pz, A > 0.0 ? groesse : -groesse, 0.0, A > 0.0 ? 1 : -1);
    else
        return false;
    if (p.verschwindend()) return false;
    const std::string farbe = A < 0.0 ? "red" : "blue";
    pfeil(s, p, farbe, 2.0, 0.8);
    umfasseAnsicht(s, p.x, p.z);
    // a dot on the load point, the value at the tail of the arrow (the start of an arc)
    s.marker(Marker{px, pz, Markerart::extrem, farbe, 1.0, 1.0});
    // A label stands to the right of its anchor and above it. Beside the tail of a
    // force that points to the right, level or upwards, it would cover the shaft:
    // there it stands below the tail.
    const double ux = p.x[1] - p.x[0], uz = p.z[1] - p.z[0];
    const bool unten = art != "M" && ux > 0.05 * std::hypot(ux, uz) && uz < 0.05 * std::hypot(ux, uz);
    s.beschriftung(wertbeschriftung(p.x[0] + d, unten ? p.z[0] + 2.5 * d : p.z[0] - d,
                                    art + " = " + zahltext(A, " %3.3F")));
    return true;
}

// A force or displacement arrow at a node along its x axis (kind 1) or z axis
// (kind 2), or a moment arrow (kind 3), with its signed value label.
bool zeichneKnotenwert(Szene& s, const Datensatz& ds, int knNr, const Knoten& k, int art, double A, double a,
                       double d, const Abmessungen& ab, const char* vorsatz, const char* format) {
    const double phi = k.phi * kGrad;
    const double groesse = symbolgroesse(ab);
    Pfeil p;
    if (art == 1 || art == 2) {
        // beside a bar that runs along the arrow (above it), not on it
        const double richtung = art == 1 ? phi : phi - std::numbers::pi / 2.0;
        double ox, oz;
        versatzNebenStab(ds, knNr, richtung, -0.6 * groesse, ox, oz);
        p = berechneVektorpfeil(k.x + ox, k.z + oz, a, d, richtung, 0.5 * groesse);
    } else if (art == 3 && std::abs(a) >= 1e-7) // an arc of fixed size: the label gives the value
        p = berechneDrehpfeil(k.x, k.z, a >= 0.0 ? groesse : -groesse, phi, a >= 0.0 ? 1 : -1);
    else
        return false;
    if (p.verschwindend()) return false; // nothing visible, so no label beside the origin
    pfeil(s, p, a < 0.0 ? "red" : "blue", 2.0, 1.0);
    umfasseAnsicht(s, p.x, p.z);
    const std::string text = std::string(vorsatz) + std::to_string(art) + ": " + vorzeichentext(A, format);
    const std::size_t i = A > 0.0 ? 0 : 1;
    s.beschriftung(wertbeschriftung(p.x[i] + d, p.z[i] + d, text));
    return true;
}

// The node records of the drawings "KNL" and "EAV".
struct Knotenwert {
    int knNr, art, lastfall;
    double wert;
};

Zeichnung knotenzeichnung(const Datensatz& d, const Anzeige& an, const std::string& leittext,
                          const std::string& warntext, bool zeigtSystemTrotzWarnung,
                          const std::vector<Knotenwert>& werte, const char* vorsatz, const char* format,
                          const std::string& leertext) {
    const int j = lastfallnummer(d.syst, an.last);
    const double ms = an.massstab();
    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    const double du = 0.01 * ab.diagonale();
    const std::string titel = ergebnistitel(leittext, ms, titelzusatz(d.syst, an.last));

    Zeichnung z;
    if (j == 0) {
        z.warnung = nurEinzellastfall(warntext, d);
        z.szene = rahmen(d, ab, titel, zeigtSystemTrotzWarnung);
        return z;
    }
    Szene s = rahmen(d, ab, titel, true);
    const double f = lastfaktor(d, j);
    int gezeichnet = 0;
    for (const Knotenwert& w : werte) {
        if (w.lastfall != j) continue;
        const Knoten* k = knoten(d, w.knNr);
        if (!k) continue;
        const double A = w.wert * f;
        if (std::abs(A) < 1e-7) continue;
        gezeichnet += zeichneKnotenwert(s, d, w.knNr, *k, w.art, A, A * ms, du, ab, vorsatz, format);
    }
    if (gezeichnet == 0) s.hinweis = leertext + " in Lastfall " + std::to_string(j) + ".";
    z.szene = std::move(s);
    return z;
}

} // namespace

Zeichnung zeichneStablasten(const Datensatz& d, const Anzeige& an) {
    const int j = lastfallnummer(d.syst, an.last);
    const double ms = an.massstab();
    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    const double du = 0.01 * ab.diagonale();
    const std::string titel = ergebnistitel("Stablasten (", ms, titelzusatz(d.syst, an.last));

    Zeichnung z;
    if (j == 0) {
        z.warnung = nurEinzellastfall(" Stablasten", d);
        z.szene = rahmen(d, ab, titel, false);
        return z;
    }
    Szene s = rahmen(d, ab, titel, true);

    int gezeichnet = 0;
    // the dead load of the cross-sections belongs to load case 1
    if (j == 1) {
        const double f = lastfaktor(d, 1);
        for (int i = 1; i <= anzahl(d.syst.anzStaebe, d.s.size()); ++i) {
            Stabgeometrie g;
            if (!stabgeometrie(d, i, g)) continue;
            const int q = g.stab->qsNr;
            if (q < 1 || q >= static_cast<int>(d.qs.size())) continue;
            const double gw = d.qs[static_cast<std::size_t>(q)].eigengewicht * f;
            if (!(gw > 0.0)) continue;
            // one offset unit to the local -z side, from 15 % to 85 % of the bar
            const auto px = [&](double t) { return g.xa + t * g.L * g.cb - du * g.sb; };
            const auto pz = [&](double t) { return g.za - t * g.L * g.sb - du * g.cb; };
            linie(s, px(0.15), pz(0.15), px(0.85), pz(0.85), "blue", 2.0, 0.8);
            s.beschriftung(wertbeschriftung(px(0.5), pz(0.5), " g = " + zahltext(gw, " %2.3F")));
            ++gezeichnet;
        }
    }

    const double f = lastfaktor(d, j);
    for (int i = 1; i <= anzahl(d.syst.anzStablasten, d.slast.size()); ++i) {
        const Stablasten& sl = d.slast[static_cast<std::size_t>(i)];
        if (sl.lastfall != j) continue;
        const double A = sl.a_wert * f, E = sl.e_wert * f;
        const double a = A * ms, e = E * ms;
        if (a == 0.0 && e == 0.0) continue;
        Stabgeometrie g;
        if (!stabgeometrie(d, sl.stNr, g)) continue;
        if (sl.istEinzellast())
            gezeichnet += zeichneEinzellast(s, g, sl.art, A, a, sl.abstand, du);
        else
            gezeichnet += zeichneStablast(s, g, sl.art, A, E, a, e, du);
    }
    if (gezeichnet == 0) s.hinweis = "Keine Stablasten in Lastfall " + std::to_string(j) + ".";
    z.szene = std::move(s);
    return z;
}

// The full load table is handed over; knotenzeichnung picks the records of the chosen case and
// applies the multiplier.
Zeichnung zeichneKnotenlasten(const Datensatz& d, const Anzeige& an) {
    std::vector<Knotenwert> werte;
    for (int i = 1; i <= anzahl(d.syst.anzKnotenlasten, d.klast.size()); ++i) {
        const Knotenlasten& k = d.klast[static_cast<std::size_t>(i)];
        werte.push_back({k.knNr, k.art, k.lastfall, k.lastgroesse});
    }
    return knotenzeichnung(d, an, "Knotenlasten (", " Knotenlasten", false, werte, " Lastart ", " %3.2F",
                           "Keine Knotenlasten");
}

// Unlike the node loads, this drawing keeps the system in view when a combination is selected, and
// it writes three decimals, because displacements in m are small.
Zeichnung zeichneAuflagerverschiebungen(const Datensatz& d, const Anzeige& an) {
    std::vector<Knotenwert> werte;
    for (int i = 1; i <= anzahl(d.syst.anzVerfbed, d.eav.size()); ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        werte.push_back({v.knNr, v.art, v.lastfall, v.verformungswert});
    }
    return knotenzeichnung(d, an, "eingeprägte Auflagerverschiebungen (",
                           " eingeprägte Auflagerverschiebungen", true, werte, " VB-Art ", " %3.3F",
                           "Keine eingeprägten Verschiebungen");
}

Zeichnung zeichneErsatzlastenImperfektion(const Datensatz& d, const Anzeige& an) {
    const int j = lastfallnummer(d.syst, an.last);
    const double ms = an.massstab();
    Zeichnung z;
    // both refusals leave the canvas as it is
    if (d.syst.anzImperfektionen == 0) {
        z.warnung = Zeichenwarnung{" Ersatzlasten aus Imperfektionen können nur dann angezeigt werden, "
                                   "\nwenn eine Imperfektion auch "
                                   "eingegeben worden ist.",
                                   "Die Anzahl der Imperfektionen beträgt aktuell " +
                                       std::to_string(d.syst.anzImperfektionen) + "."};
        return z;
    }
    if (j == 0) {
        z.warnung = Zeichenwarnung{" Ersatzlasten aus Imperfektionen werden nur für einen einzelnen "
                                   "Lastfall, \nnicht aber für Last- oder "
                                   "Einwirkungskombinationen angezeigt.",
                                   "Wählen Sie einen der " + std::to_string(d.syst.anzLastfaelle) +
                                       " Lastfälle aus, \nbei welchem eine Imperfektion vorgesehen ist."};
        return z;
    }

    const Abmessungen ab = berechneSystemabmessungen(d, an.grafikFormat());
    const double du = 0.01 * ab.diagonale();
    const std::string titel = ergebnistitel("Charak. Ersatzlasten aus Imperfektion bei H = -100 kN (", ms,
                                            ", Lastfall " + std::to_string(j));
    Szene s = rahmen(d, ab, titel, true);

    const double H = -100.0 * lastfaktor(d, j); // kN, compression
    int gezeichnet = 0;
    for (int i = 1; i <= anzahl(d.syst.anzImperfektionen, d.imp.size()); ++i) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
        if (im.lastfall != j) continue;
        const double v = im.vorkruemm, sw = im.schiefstell;
        if (std::abs(v) < 1e-5 && std::abs(sw) < 1e-5) continue;
        Stabgeometrie g;
        if (!stabgeometrie(d, im.stNr, g)) continue;
        const Knoten* ka = knoten(d, g.stab->ak);
        const Knoten* ke = knoten(d, g.stab->ek);

        const double qs = v == 0.0 ? 0.0 : -8.0 * H / (v * g.L);
        double Fa = -qs * g.L / 2.0, Fe = Fa;
        if (sw != 0.0) {
            Fa -= H / sw;
            Fe += H / sw;
        }

        if (std::abs(qs) > 1e-5) {
            const double a = qs * ms;
            const double xa = g.xa + du / 2.0 * g.cb, za = g.za - du / 2.0 * g.sb;
            const double xe = g.xe - du / 2.0 * g.cb, ze = g.ze + du / 2.0 * g.sb;
            const std::string farbe = qs < 0.0 ? "red" : "blue";
            const double d1 = qs < 0.0 ? -du : du;
            const Punkt P1{xa - 2.0 * d1 * g.sb, za - 2.0 * d1 * g.cb};
            const Punkt P2{xe - 2.0 * d1 * g.sb, ze - 2.0 * d1 * g.cb};
            const Punkt P4{P1.x - a * g.sb, P1.z - a * g.cb};
            const Punkt P3{P2.x - a * g.sb, P2.z - a * g.cb};
            linie(s, P1.x, P1.z, P2.x, P2.z, farbe, 1.0, 0.8);
            linie(s, P4.x, P4.z, P3.x, P3.z, farbe, 1.0, 0.8);
            for (const Pfeil& pf :
                 {berechnePfeil(P4.x, P1.x, P4.z, P1.z, ab), berechnePfeil(P3.x, P2.x, P3.z, P2.z, ab)}) {
                pfeil(s, pf, farbe, 2.0, 0.8);
                umfasseAnsicht(s, pf.x, pf.z);
            }
            s.beschriftung(wertbeschriftung(P4.x + du, P4.z - du, "q* = " + zahltext(qs, " %3.2F")));
        }

        // the transverse end forces in the axes of the end nodes, at half the scale
        const auto knotenkraft = [&](const Knoten& k, double F) {
            const double phi = k.phi * kGrad;
            const double fx = F * g.sb * std::cos(phi) - F * g.cb * std::sin(phi);
            const double fz = F * g.sb * std::sin(phi) + F * g.cb * std::cos(phi);
            const auto komponente = [&](double wert, double richtung, const char* vorsatz) {
                if (std::abs(wert) <= 1e-5) return;
                const Pfeil p =
                    berechneVektorpfeil(k.x, k.z, wert * ms / 2.0, du, richtung, 0.5 * symbolgroesse(ab));
                if (p.verschwindend()) return;
                pfeil(s, p, wert < 0.0 ? "red" : "blue", 2.0, 1.0);
                umfasseAnsicht(s, p.x, p.z);
                const std::size_t i = wert > 0.0 ? 0 : 1;
                s.beschriftung(
                    wertbeschriftung(p.x[i] + du, p.z[i] + du, vorsatz + vorzeichentext(wert, " %4.3F")));
            };
            komponente(fx, phi, " Art 1: ");
            komponente(fz, phi - std::numbers::pi / 2.0, " Art 2: ");
        };
        if (ka) knotenkraft(*ka, Fa);
        if (ke) knotenkraft(*ke, Fe);
        ++gezeichnet;
    }
    if (gezeichnet == 0) s.hinweis = "Keine Imperfektion in Lastfall " + std::to_string(j) + ".";
    z.szene = std::move(s);
    return z;
}

} // namespace fravo
