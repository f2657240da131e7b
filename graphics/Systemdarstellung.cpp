#include "graphics/Systemdarstellung.h"

#include <array>
#include <cmath>
#include <vector>

#include "graphics/Grundlagen.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

const char* kSystemtitel = "Systemdarstellung (";

// Start and end of a bar, read from the node table; false when a node number is
// out of range (a checked data set has none).
bool stabenden(const Datensatz& d, const Stabdaten& st, double& xa, double& za, double& xe, double& ze) {
    const int n = std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
    if (st.ak < 1 || st.ak > n || st.ek < 1 || st.ek > n) return false;
    const Knoten& a = d.k[static_cast<std::size_t>(st.ak)];
    const Knoten& e = d.k[static_cast<std::size_t>(st.ek)];
    xa = a.x;
    za = a.z;
    xe = e.x;
    ze = e.z;
    return true;
}

int anzStaebe(const Datensatz& d) {
    return std::min<int>(d.syst.anzStaebe, static_cast<int>(d.s.size()) - 1);
}
int anzKnoten(const Datensatz& d) {
    return std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
}

// The dashed line that marks the bar's positive fibre: from 15 % to 85 % of the
// bar, one offset unit to its local +z side.
Linie faserlinie(double xa, double za, double xe, double ze, double d, const std::string& farbe,
                 double deckkraft) {
    const double L = std::hypot(xe - xa, ze - za);
    // The local z axis points along (sin β, cos β) with β the inclination.
    const double cb = (xe - xa) / L, sb = -(ze - za) / L;
    const auto punkt = [&](double t, double& x, double& z) {
        x = xa + t * L * cb + d * sb;
        z = za - t * L * sb + d * cb;
    };
    double x1, z1, x2, z2;
    punkt(0.15, x1, z1);
    punkt(0.85, x2, z2);
    return strecke(x1, z1, x2, z2, farbe, 1.0, Linienstil::gestrichelt, deckkraft);
}

struct Lagerung {
    bool vorhanden = false;
    std::array<double, 3> wert{0.0, 0.0, 0.0}; // u, w, φ
};

// One entry per node (index 0 unused): the later of two conditions of the same
// kind counts.
std::vector<Lagerung> lagerungen(const Datensatz& d) {
    const int nk = anzKnoten(d);
    std::vector<Lagerung> t(static_cast<std::size_t>(std::max(nk, 0) + 1));
    const int nr = std::min<int>(d.syst.anzRandbed, static_cast<int>(d.rb.size()) - 1);
    for (int i = 1; i <= nr; ++i) {
        const Auflager& a = d.rb[static_cast<std::size_t>(i)];
        if (a.knNr < 1 || a.knNr > nk || a.art < 1 || a.art > 3) continue;
        Lagerung& l = t[static_cast<std::size_t>(a.knNr)];
        l.vorhanden = true;
        l.wert[static_cast<std::size_t>(a.art - 1)] = a.federsteifigkeit;
    }
    return t;
}

} // namespace

Stabstil stabstil(const Stabdaten& s) {
    if (std::abs(s.ea) < 1e-5) return {"green", Linienstil::gestrichelt};
    if (std::abs(s.ei) < 1e-5) return {"green", Linienstil::durchgezogen};
    return {"black", Linienstil::durchgezogen};
}

void zeichneSystem(Szene& s, const Datensatz& d, const Abmessungen& a, bool bPosFaser, bool bKnoten) {
    const double du = 0.01 * a.diagonale();
    for (int i = 1; i <= anzStaebe(d); ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        double xa, za, xe, ze;
        if (!stabenden(d, st, xa, za, xe, ze)) continue;
        const Stabstil stil = stabstil(st);
        s.linie(strecke(xa, za, xe, ze, stil.farbe, 2.0, stil.stil, 0.8));
        if (bPosFaser) s.linie(faserlinie(xa, za, xe, ze, du, stil.farbe, 0.8));
    }
    if (!bKnoten) return;
    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        std::string text = "[";
        text += std::to_string(k.nr);
        text += ']';
        s.beschriftung({k.x, k.z + du, text, "white", 0.8, 1.0, false});
    }
    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        s.marker({k.x, k.z, Markerart::plus, "black", 2.0, 1.0});
    }
}

std::string auflagertext(double u, double w, double phi) {
    const auto teil = [](double v, bool letzter) -> std::string {
        if (v < 0.0) return letzter ? "X )" : "X , "; // every negative value is a rigid support
        if (v > 0.0) return zahltext(v, " %4.1F") + (letzter ? ")" : ", ");
        return letzter ? " - )" : " - ,";
    };
    return "RBED (" + teil(u, false) + teil(w, false) + teil(phi, true);
}

Szene zeichneSystemdarstellung(const Datensatz& d, double grafikFormat, bool bMitInfo, int stabIndex,
                               std::string* info) {
    const Abmessungen a = berechneSystemabmessungen(d, grafikFormat);
    const double du = 0.005 * a.diagonale();
    Szene s = beginneZeichnung(a, kSystemtitel + d.syst.systemname + ")", "globale x-Achse [m]",
                               "globale z-Achse [m]");

    for (int i = 1; i <= anzStaebe(d); ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        double xa, za, xe, ze;
        if (!stabenden(d, st, xa, za, xe, ze)) continue;
        const Stabstil stil = stabstil(st);
        s.linie(strecke(xa, za, xe, ze, stil.farbe, 3.0, stil.stil, 0.5));
        s.linie(faserlinie(xa, za, xe, ze, du, stil.farbe, 0.5));

        const std::string& seg = st.stabendgelenke;
        if (seg == "000000" || seg.size() != 6) continue;
        const auto gelenk = [&](double t, const std::string& drei) {
            const double px = xa + t * (xe - xa), pz = za + t * (ze - za);
            s.marker({px, pz, Markerart::kreuz, "red", 2.0, 0.75});
            s.beschriftung({px + du, pz + 3.0 * du, " SEG: " + drei, "red", 0.8, 1.0, true});
        };
        if (seg.substr(0, 3) != "000") gelenk(0.05, seg.substr(0, 3));
        if (seg.substr(3, 3) != "000") gelenk(0.95, seg.substr(3, 3));
    }

    const int gewaehlt = stabIndex + 1;
    if (bMitInfo && gewaehlt >= 1 && gewaehlt <= anzStaebe(d)) {
        double xa, za, xe, ze;
        if (stabenden(d, d.s[static_cast<std::size_t>(gewaehlt)], xa, za, xe, ze))
            s.linie(strecke(xa, za, xe, ze, "blue", 3.0, Linienstil::durchgezogen, 0.5));
        if (info) *info = stabinformation(d, gewaehlt);
    }

    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        const std::string text = std::to_string(k.nr) + " (" + zahltext(k.x, " %4.2F") + " /" +
                                 zahltext(k.z, " %4.2F") + " /" + zahltext(k.phi, " %4.2F") + "°)";
        s.beschriftung({k.x + du, k.z - 2.0 * du, text, "yellow", 1.0, 1.0, true});
    }
    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        s.marker({k.x, k.z, Markerart::punkt, "red", 1.0, 1.0});
    }

    const std::vector<Lagerung> lager = lagerungen(d);
    for (int i = 1; i <= anzKnoten(d); ++i) {
        const Lagerung& l = lager[static_cast<std::size_t>(i)];
        if (!l.vorhanden) continue;
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        s.beschriftung({k.x + du, k.z + 3.0 * du, auflagertext(l.wert[0], l.wert[1], l.wert[2]), "green", 0.8,
                        2.0, true});
    }
    for (int i = 1; i <= anzKnoten(d); ++i) {
        if (!lager[static_cast<std::size_t>(i)].vorhanden) continue;
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        s.marker({k.x, k.z, Markerart::punkt, "green", 1.0, 1.0});
    }
    return s;
}

std::string stabinformation(const Datensatz& d, int i) {
    if (i < 1 || i >= static_cast<int>(d.s.size())) return {};
    const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
    const auto f = [](double v) { return zahltext(v, " %4.2F"); };
    std::string t;
    t += " Stab " + std::to_string(i) + " :\n";
    t += " --------\n";
    t += " Anfangsknoten: [a] = [" + std::to_string(st.ak) + "] \n";
    t += " Endknoten: [e] = [" + std::to_string(st.ek) + "] \n";
    t += " Laenge: L = " + f(st.laenge()) + " [m] \n";
    t += " Stabneigung:  b = " + f(st.stabneigung()) + " [Grad] \n";
    t += " Dehnsteifigkeit: EA = " + f(st.ea) + " [kN] \n";
    t += " Biegesteifigkeit: EI = " + f(st.ei) + " [kNm^2] \n";
    t += " Stabendgelenke: SEG = " + st.stabendgelenke + "\n";
    t += " Bettung in x: kBx = " + f(st.bettX) + " [kN/m^2] \n";
    t += " Bettung in z: kBz = " + f(st.bettZ) + " [kN/m^2] \n";
    t += " Drehbettung: kBphi = " + f(st.bettPhi) + " [kN/rad] \n";
    return t;
}

} // namespace fravo
