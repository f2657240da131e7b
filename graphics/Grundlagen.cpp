// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Grundlagen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Zahlformat.h"
#include "input/Datensatz.h"

namespace fravo {

// Turns the node coordinates into the extent that a drawing shows and supplies the pieces drawn
// inside it: axes, arrows, titles, number texts and local-to-global points. The extent is computed
// first; beginneZeichnung then copies it into a scene as its view, and umfasseAnsicht can
// afterwards only widen that view. Arrows are returned as point lists for one polyline, so a head
// is drawn by running on past the tip and back to it. Global z grows downwards throughout, which
// is why sines enter with a minus sign wherever an angle counts counterclockwise on the screen.
double Abmessungen::diagonale() const {
    return std::hypot(breite(), hoehe());
}

Abmessungen berechneSystemabmessungen(const Datensatz& d, double grafikFormat) {
    // Starting at zero keeps the global origin inside the extent.
    Abmessungen a;
    // Nodes are numbered from 1 and entry 0 is skipped, so the last usable index is size − 1; the
    // smaller of the two limits keeps the loop inside the vector when the stated count is larger.
    const int n = std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        a.minX = std::min(a.minX, k.x);
        a.maxX = std::max(a.maxX, k.x);
        a.minZ = std::min(a.minZ, k.z);
        a.maxZ = std::max(a.maxZ, k.z);
    }
    // The margin comes from the larger side, so a system lying on one line still gets height:
    // nodes at (0, 0) and (10, 0) give a margin of 2, hence 14 by 4.
    const double rand = 0.2 * std::max(a.breite(), a.hoehe());
    a.minX -= rand;
    a.minZ -= rand;
    a.maxX += rand;
    a.maxZ += rand;

    const double f = grafikFormat > 0.0 ? grafikFormat : 1.0;
    const double X = a.breite(), Z = a.hoehe();
    // Only the side that is too short grows, by equal parts at both ends, so nothing gets cut off.
    // With 14 by 4 and f = 2 the ratio is 3.5, dz = (7 − 4) / 2 = 1.5, and the extent becomes 14
    // by 7. The test for Z also prevents a division by zero when all nodes lie at the origin; the
    // extent then stays a point.
    if (Z <= 0.0 || X / Z >= f) {
        const double dz = (X / f - Z) / 2.0;
        a.minZ -= dz;
        a.maxZ += dz;
    } else {
        const double dx = (Z * f - X) / 2.0;
        a.minX -= dx;
        a.maxX += dx;
    }
    return a;
}

void zeichneGlobalesKOS(Szene& s, const Abmessungen& a) {
    // umfasseAnsicht does nothing on a scene without a view, so this has to run before it.
    s.ansicht = a.ansicht();
    constexpr double b = 1.0, o = 0.8;
    const auto linie = [&](double x1, double z1, double x2, double z2, const char* farbe) {
        s.linie(strecke(x1, z1, x2, z2, farbe, b, Linienstil::durchgezogen, o));
    };
    linie(0.0, a.minZ, 0.0, a.maxZ, "green");
    linie(a.minX, 0.0, a.maxX, 0.0, "red");

    const double h = 0.03 * std::max(a.breite(), a.hoehe());
    linie(0.1 * h, a.maxZ - h, 0.0, a.maxZ, "green");
    linie(-0.1 * h, a.maxZ - h, 0.0, a.maxZ, "green");
    linie(-0.1 * h, a.maxZ - h, 0.1 * h, a.maxZ - h, "green");
    linie(a.maxX - h, -0.1 * h, a.maxX, 0.0, "red");
    linie(a.maxX - h, 0.1 * h, a.maxX, 0.0, "red");
    linie(a.maxX - h, -0.1 * h, a.maxX - h, 0.1 * h, "red");
}

Pfeil verschwindenderPfeil() {
    return Pfeil{{0.0, 0.0}, {0.0, 0.0}};
}

Pfeil berechnePfeil(double x1, double x2, double z1, double z2, const Abmessungen& a) {
    const double dx = x2 - x1, dz = z2 - z1;
    const double laenge = std::hypot(dx, dz);
    // The lower bound only keeps h positive; the direction below is tested on the true length.
    const double L = std::max(laenge, 1e-6);
    // With a diagonal of 50 the cap is 1: an arrow of length 10 gets a head of 1 instead of 2, one
    // of length 3 a head of 0.6. Half the width is a quarter of the head's length.
    const double h = std::min(0.2 * L, 0.02 * a.diagonale());
    const double b = 0.25 * h;
    // A zero-length arrow has no direction; its head then collapses onto the point.
    const double ux = laenge > 0.0 ? dx / laenge : 0.0, uz = laenge > 0.0 ? dz / laenge : 0.0;
    const double nx = -uz, nz = ux;
    const double qx = x1 + (L - h) * ux, qz = z1 + (L - h) * uz;
    return Pfeil{{x1, x2, qx + b * nx, qx - b * nx, x2}, {z1, z2, qz + b * nz, qz - b * nz, z2}};
}

Pfeil berechneVektorpfeil(double xa, double za, double vektor, double delta, double phi, double kopfMax) {
    // Besides suppressing invisible arrows, this keeps the division by |vektor| below away from
    // zero.
    if (std::abs(vektor) < 1e-5) return verschwindenderPfeil();
    // The head is a fifth of the arrow and 0.06 of it wide; with a head size of
    // its own it is kopfMax long (at most the arrow) and 0.6 of that wide, so a
    // large value gives a long shaft, not a huge head, and a small one a head
    // that still shows its sense.
    const bool festerKopf = std::isfinite(kopfMax);
    const double kopf = festerKopf ? std::min(kopfMax, std::abs(vektor)) : 0.2 * std::abs(vektor);
    const double kf = kopf / std::abs(vektor);
    const double ex = std::cos(phi), ez = -std::sin(phi);
    // The gap lies on the side the arrow comes from, so it must change sides with the sign. For
    // phi = 0, delta = 0.5 and a target at 0, vektor = 2 runs from −2.5 to −0.5, and vektor = −2
    // from 2.5 to 0.5.
    const double sg = vektor > 0.0 ? 1.0 : -1.0;
    const double tx = xa - sg * delta * ex, tz = za - sg * delta * ez;
    const double vx = vektor * ex, vz = vektor * ez;
    const double ax = tx - vx, az = tz - vz;
    // The normal has the length |vektor|, not 1, so b is a fraction of the arrow just as kf is.
    const double nx = -vz, nz = vx;
    const double b = (festerKopf ? 0.3 : 0.15) * kf; // of |V|: half-width of the head
    const double b1x = ax + (1.0 - kf) * vx + b * nx, b1z = az + (1.0 - kf) * vz + b * nz;
    const double b2x = ax + (1.0 - kf) * vx - b * nx, b2z = az + (1.0 - kf) * vz - b * nz;
    return Pfeil{{ax, tx, b1x, b2x, tx}, {az, tz, b1z, b2z, tz}};
}

Pfeil berechneDrehpfeil(double xa, double za, double wert, double /*phi*/, int vz) {
    if (std::abs(wert) < 1e-7) return verschwindenderPfeil();
    const double grad = std::numbers::pi / 180.0;
    // For vz = 1 the angle runs from −90° to 180°, for vz = −1 from 90° to −180°. Both sweeps take
    // 18 steps of 15° and end at the same point, level with the centre.
    const double delta = 15.0 * vz * grad, alpha = -90.0 * vz * grad;
    Pfeil p;
    for (int i = 0; i <= 18; ++i) {
        const double beta = alpha + i * delta;
        p.x.push_back(xa + wert * std::cos(beta));
        p.z.push_back(za - wert * std::sin(beta));
    }
    // The head at the arc's end: back along the last step, across, and to the end.
    const double x17 = p.x[17], x18 = p.x[18], z17 = p.z[17], z18 = p.z[18];
    // The arc ends in a vertical direction, so the base of the head can be horizontal at the
    // height of point 17. Its corners are x18 and the mirror image of x18 about x17, which centres
    // the base on the arc.
    p.x.insert(p.x.end(), {x18, 2.0 * x17 - x18, x18});
    p.z.insert(p.z.end(), {z17, z17, z18});
    return p;
}

void versatzNebenStab(const Datensatz& d, int knNr, double phi, double abstand, double& ox, double& oz) {
    ox = oz = 0.0;
    const int nk = std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
    const int ns = std::min<int>(d.syst.anzStaebe, static_cast<int>(d.s.size()) - 1);
    if (knNr < 1 || knNr > nk) return;
    const double ex = std::cos(phi), ez = -std::sin(phi);
    const Knoten& k = d.k[static_cast<std::size_t>(knNr)];
    bool aufStab = false;
    for (int i = 1; i <= ns && !aufStab; ++i) {
        const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
        // A bar that does not touch the node yields 0 and is dropped by the range check that
        // follows.
        const int anderer = st.ak == knNr ? st.ek : (st.ek == knNr ? st.ak : 0);
        if (anderer < 1 || anderer > nk) continue;
        const Knoten& o = d.k[static_cast<std::size_t>(anderer)];
        const double L = std::hypot(o.x - k.x, o.z - k.z);
        if (!(L > 0.0)) continue;
        // within 20° of the arrow's line, on either side of the node
        aufStab =
            std::abs(((o.x - k.x) * ex + (o.z - k.z) * ez) / L) > std::cos(20.0 * std::numbers::pi / 180.0);
    }
    if (!aufStab) return;
    // A perpendicular pointing up the screen is turned round, so arrows along phi = 0 and phi = π
    // are both shifted downwards.
    double nx = -ez, nz = ex;
    if (nz < 0.0 || (nz == 0.0 && nx > 0.0)) {
        nx = -nx;
        nz = -nz;
    }
    ox = abstand * nx;
    oz = abstand * nz;
}

double symbolgroesse(const Abmessungen& a) {
    return 0.035 * std::max(a.breite(), a.hoehe());
}

void umfasseAnsicht(Szene& s, const std::vector<double>& x, const std::vector<double>& z) {
    if (!s.ansicht || x.empty()) return;
    Ansicht& v = *s.ansicht;
    // Taken once from the view as it was on entry; computed inside the loop it would grow with
    // each point that widens the view.
    const double rand = 0.02 * std::max(v.maxX - v.minX, v.maxZ - v.minZ);
    for (std::size_t i = 0; i < x.size() && i < z.size(); ++i) {
        v.minX = std::min(v.minX, x[i] - rand);
        v.maxX = std::max(v.maxX, x[i] + rand);
        v.minZ = std::min(v.minZ, z[i] - rand);
        v.maxZ = std::max(v.maxZ, z[i] + rand);
    }
}

Szene beginneZeichnung(const Abmessungen& a, std::string titel, std::string xBeschriftung,
                       std::string zBeschriftung) {
    Szene s;
    s.gitter = true;
    s.titel = std::move(titel);
    s.titelabstand = 20.0;
    s.xBeschriftung = std::move(xBeschriftung);
    s.zBeschriftung = std::move(zBeschriftung);
    s.zNachUnten = true;
    s.seitenverhaeltnis = Seitenverhaeltnis::gleich;
    zeichneGlobalesKOS(s, a);
    return s;
}

std::string ergebnistitel(const std::string& leittext, double massstab, const std::string& zusatz,
                          const char* format) {
    return leittext + zahltext(massstab, format) + "-fach überhöht)" + zusatz;
}

void lokalNachGlobal(double xa, double za, double betaGrad, double x, double z, double& X, double& Z) {
    const double b = betaGrad * std::numbers::pi / 180.0;
    // At beta = 90° a local x of 1 gives Z = za − 1, upwards on the screen, and a local z of 1
    // gives X = xa + 1.
    X = xa + x * std::cos(b) + z * std::sin(b);
    Z = za - x * std::sin(b) + z * std::cos(b);
}

namespace {

// A value that rounds to zero in its format ("-0.000", "-0.0E+00") is written
// without its sign: a minus on a zero only puzzles the reader.
std::string ohneNegativeNull(std::string t) {
    const auto minus = t.find('-');
    if (minus == std::string::npos) return t;
    // Only the digits before the exponent decide whether the number is zero; in "1.0E-05" the
    // minus belongs to the exponent and the 1 ends the matter.
    const auto exponent = t.find_first_of("eE");
    const std::string_view mantisse = std::string_view(t).substr(0, exponent);
    if (mantisse.find_first_of("123456789") != std::string_view::npos) return t;
    // Texts without a digit, such as "-inf", keep their sign, and so does a zero whose only minus
    // stands in the exponent.
    if (mantisse.find('0') == std::string_view::npos || minus > mantisse.size()) return t;
    t.erase(minus, 1);
    // keep the width of a right-aligned number
    if (minus > 0 && t.find_first_not_of(' ') == minus) t.insert(0, 1, ' ');
    return t;
}

} // namespace

std::string zahltext(double wert, std::string_view format) {
    const auto prozent = format.find('%');
    if (prozent == std::string_view::npos) return ohneNegativeNull(formatiere(wert, format));
    // The leading text is split off so that its blank is not taken for padding by
    // ohneNegativeNull: " %4.2F" of −0.001 becomes " 0.00", without a second blank.
    return std::string(format.substr(0, prozent)) +
           ohneNegativeNull(formatiere(wert, format.substr(prozent)));
}

std::string vorzeichentext(double wert, const char* format) {
    if (wert > 0.0) return zahltext(wert, format);
    // Zero takes this branch too and is written as "(-)0.00" with "%4.2F".
    return "(-)" + zahltext(std::abs(wert), format);
}

std::vector<std::size_t> feldextreme(const std::vector<double>& v, double toleranz) {
    std::vector<std::size_t> r;
    const std::size_t n = v.size();
    if (n < 3) return r;
    const double tol = std::max(toleranz, 0.0);
    // Multiplying by −1 turns the search for the smallest value into one for the largest, so both
    // passes share the code. {1, 4, 4, 4, 0, −2, 0} with tolerance 0 gives 2, the middle of the
    // run 1 to 3, and then 5.
    for (const double richtung : {1.0, -1.0}) {
        // the first index of the extreme and the end of its run of equal values
        std::size_t a = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (richtung * v[i] > richtung * v[a]) a = i;
        std::size_t e = a;
        while (e + 1 < n && v[e + 1] == v[a])
            ++e;
        const std::size_t m = (a + e) / 2;
        if (m == 0 || m == n - 1) continue;
        // A run that touches an end equals that end's value and fails here, so a constant bar
        // reports nothing.
        if (richtung * v[m] > richtung * v.front() + tol && richtung * v[m] > richtung * v.back() + tol)
            r.push_back(m);
    }
    return r;
}

} // namespace fravo
