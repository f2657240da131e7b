// SPDX-License-Identifier: GPL-3.0-or-later
// The values under the cursor: the lookup of bar, x and node in the display list
// of a drawing, the state of a bar at any x by the field transfer, and the texts,
// checked against beam formulas worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/Zustand.h"
#include "graphics/Cursorwerte.h"
#include "graphics/Treffer.h"
#include "graphics/Zeichnungen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// EI = 21000 kNm² (E = 21000 kN/cm², I = 10000 cm⁴), A = 100 cm², h = 30 cm.
constexpr double EI = 21000.0;
constexpr double q = 10.0, L = 10.0, P = 1000.0;
const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

// Simply supported beam (0, 0)–(10, 0): LF 1 q = 10 kN/m downwards, LF 2 the
// compression P = 1000 kN at the roller, EK 1 = LF 1 + LF 2.
// Columns: LF 1 = 0, LF 2 = 1, EK 1-I = 2, EK 1-II = 3.
const std::string kDruckstab =
    "SYST:\nDruck 2 1 1 1 2 1 1 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 10.0 0.0\n" + kMat +
    "STAB:\n1 1 2 1\nLAFA:\n1 Gleichlast\n2 Druck\nSLAS:\n1 1 q 1 10.0 20.0\n"
    "KLAS:\n1 2 1 2 -1000.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nEWKO:\n1 1.0 1.0\nENDE:\n";

// The same beam under the uniform load alone.
const std::string kEinfeldtraeger =
    "SYST:\nEinfeld 2 1 1 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 10.0 0.0\n" + kMat +
    "STAB:\n1 1 2 1\nLAFA:\n1 Gleichlast\nSLAS:\n1 1 q 1 10.0\n"
    "RBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n";

std::unique_ptr<Rechnung> gerechnet(const std::string& text) {
    auto r = rechne(text);
    EXPECT_TRUE(r->ok) << r->p.text();
    return r;
}

Anzeige anzeige(const char* code, Lastsituation ls, int kg = 0, int vg = 0) {
    Anzeige a;
    a.auswahl = code;
    a.last = ls;
    a.slider = 20;
    a.kg = kg;
    a.vg = vg;
    a.formatIndex = kFormatQuadratisch;
    return a;
}

Szene szene(const char* code, const Rechnung& r, const Anzeige& a) {
    const Zeichnung z = zeichneAuswahl(code, r.d.get(), &r.e, a);
    EXPECT_TRUE(z.szene) << code;
    return z.szene ? *z.szene : Szene{};
}

// What the cursor shows at (x, z) of the drawing, with a tolerance of 5 cm.
std::string unterDemCursor(const Szene& s, double x, double z) {
    const Treffer t = sucheTreffer(s, x, z, 0.05);
    if (!t || !s.auskunft) return {};
    return s.auskunft(t);
}

double moment(double x) {
    return q * x * (L - x) / 2.0;
}

} // namespace

TEST(Cursorwerte, MomentUnterDemCursorAmEinfeldtraeger) {
    auto r = gerechnet(kEinfeldtraeger);
    const Szene s = szene("SGS", *r, anzeige("SGS", Lastsituation::lf(1), 2));
    // midspan is one of the 13 points; 0.3 L lies between points 3 and 4
    for (const double x : {0.5 * L, 0.3 * L, 0.01 * L}) {
        const Treffer t = sucheTreffer(s, x, 0.02, 0.05);
        ASSERT_TRUE(t) << x;
        EXPECT_EQ(t.art, Treffer::Art::stab);
        EXPECT_EQ(t.nr, 1);
        EXPECT_NEAR(t.x, x, 1e-12);
        const auto w = zustandAnStelle(r->e, *r->d, 1, 0, t.x);
        ASSERT_TRUE(w);
        EXPECT_NEAR((*w)[index(Zg::My)], moment(x), 1e-9 * q * L * L) << x;
        EXPECT_NEAR((*w)[index(Zg::Vz)], q * (L / 2.0 - x), 1e-9 * q * L) << x;
        EXPECT_EQ(s.auskunft(t),
                  "Stab 1, x = " + cursorzahl(x) + " m: My = " + cursorzahl(moment(x)) + " kNm");
    }
    EXPECT_EQ(unterDemCursor(s, 5.0, 0.0), "Stab 1, x = 5.000 m: My = 125.000 kNm");
    EXPECT_EQ(unterDemCursor(s, 3.0, 0.0), "Stab 1, x = 3.000 m: My = 105.000 kNm");

    // the deflection between the points: w = q x (L³ − 2 L x² + x³) / (24 EI)
    const double x = 0.3 * L;
    const double w = q * x * (L * L * L - 2.0 * L * x * x + x * x * x) / (24.0 * EI);
    EXPECT_NEAR((*zustandAnStelle(r->e, *r->d, 1, 0, x))[index(Zg::W)], w, 1e-9 * w);
    const Szene v = szene("VES", *r, anzeige("VES", Lastsituation::lf(1), 0, 1));
    EXPECT_EQ(unterDemCursor(v, x, 123.0), "Stab 1, x = 3.000 m: w = " + cursorzahl(w * 1000.0) + " mm");
}

TEST(Cursorwerte, KnotenUndDanebenAmEinfeldtraeger) {
    auto r = gerechnet(kEinfeldtraeger);
    const Szene s = szene("SGS", *r, anzeige("SGS", Lastsituation::lf(1), 2));
    // node 1: rotation −qL³/(24 EI) (w' = −φ), no displacement, reactions qL/2
    // upwards against the load and no horizontal one
    const Treffer t = sucheTreffer(s, 0.01, -0.01, 0.05);
    ASSERT_TRUE(t);
    EXPECT_EQ(t.art, Treffer::Art::knoten);
    EXPECT_EQ(t.nr, 1);
    const double phi = -q * L * L * L / (24.0 * EI);
    EXPECT_EQ(s.auskunft(t), "Knoten 1: u = 0.000 mm, w = 0.000 mm, φ = " + cursorzahl(phi * 1000.0) +
                                 " rad/1000; Auflagerreaktionen: Rx = 0.000 kN, Rz = -50.000 kN");
    EXPECT_EQ(unterDemCursor(s, 10.0, 0.0).rfind("Knoten 2: u = ", 0), 0u);
    // off the system, and beyond the tolerance beside the bar
    for (const auto& [x, z] : {std::pair{5.0, 3.0}, std::pair{-1.0, 0.0}, std::pair{5.0, 0.06}})
        EXPECT_FALSE(sucheTreffer(s, x, z, 0.05)) << x << ", " << z;
}

TEST(Cursorwerte, ZwischenDenPunktenGleichDerUebertragungAnDenPunkten) {
    // For every kind of column (first order, first and second order of an action
    // combination) the value just beside a point agrees with the point's value
    // in zg, and the point itself gives it exactly.
    auto r = gerechnet(kDruckstab);
    for (int c = 0; c < 4; ++c) {
        const Lastsituation ls = lastsituation(r->e.syst, c);
        const auto v = Stabverlauf::aus(r->e, *r->d, 1, c);
        ASSERT_TRUE(v) << c;
        for (Zg q : alleZg) {
            if (q == Zg::X) continue; // the abscissa itself
            const auto k = static_cast<std::size_t>(index(q));
            double groesste = 0.0;
            for (int i = 0; i <= 12; ++i)
                groesste = std::max(groesste, std::abs(r->zustand(ls, q, 1, i)));
            for (int i = 0; i <= 12; ++i) {
                const double xi = r->zustand(ls, Zg::X, 1, i);
                EXPECT_EQ(v->an(xi)[k], r->zustand(ls, q, 1, i)) << c << " " << k << " " << i;
                for (const double dx : {-1e-7 * L, 1e-7 * L}) {
                    if (xi + dx < 0.0 || xi + dx > L) continue;
                    EXPECT_NEAR(v->an(xi + dx)[k], r->zustand(ls, q, 1, i), 1e-5 * groesste)
                        << "column " << c << " quantity " << k << " point " << i << " dx " << dx;
                }
            }
        }
    }
}

TEST(Cursorwerte, ZweiteOrdnungZwischenDenPunkten) {
    // Trapezoidal load q(x) = 10 + x kN/m with the compression P: the second-order
    // moment is M'' + k² M = −q(x), k² = P/EI, with M = 0 at both ends:
    // M = A sin kx + B cos kx − q(x)/k² (a linear load has no second derivative).
    auto r = gerechnet(kDruckstab);
    const double k = std::sqrt(P / EI);
    const auto last = [](double x) { return 10.0 + x; };
    const double B = last(0.0) / (k * k);
    const double A = (last(L) / (k * k) - B * std::cos(k * L)) / std::sin(k * L);
    const auto m2 = [&](double x) { return A * std::sin(k * x) + B * std::cos(k * x) - last(x) / (k * k); };
    const int c = 3; // EK 1-II
    for (const double x : {0.3 * L, 0.5 * L, 0.77 * L}) {
        const auto w = zustandAnStelle(r->e, *r->d, 1, c, x);
        ASSERT_TRUE(w);
        EXPECT_NEAR((*w)[index(Zg::My)], m2(x), 1e-6 * m2(0.5 * L)) << x;
        EXPECT_NEAR((*w)[index(Zg::N)], -P, 1e-6 * P) << x;
    }
    // through the drawing of EK 1-II, at 0.3 L between points
    const Szene s = szene("SGS", *r, anzeige("SGS", Lastsituation::ekII(1), 2));
    EXPECT_EQ(unterDemCursor(s, 3.0, 0.0), "Stab 1, x = 3.000 m: My = " + cursorzahl(m2(3.0)) + " kNm");
    // the single-bar diagram: any height above the bar's abscissa
    const Szene es = szene("SES", *r, anzeige("SES", Lastsituation::ekII(1), 2));
    EXPECT_EQ(unterDemCursor(es, 3.0, -500.0), "Stab 1, x = 3.000 m: My = " + cursorzahl(m2(3.0)) + " kNm");
    EXPECT_TRUE(unterDemCursor(es, 11.0, 0.0).empty());
}

TEST(Cursorwerte, LastUnterDemCursorInDenEinwirkungen) {
    auto r = rechne(kDruckstab);
    ASSERT_TRUE(r->d);
    // the trapezoidal load of LF 1, linear between 10 and 20 kN/m
    const Zeichnung stl = zeichneAuswahl("STL", r->d.get(), anzeige("STL", Lastsituation::lf(1)));
    ASSERT_TRUE(stl.szene);
    EXPECT_EQ(unterDemCursor(*stl.szene, 3.0, 0.0), "Stab 1, x = 3.000 m: q = 13.000 kN/m");
    const Zeichnung stl2 = zeichneAuswahl("STL", r->d.get(), anzeige("STL", Lastsituation::lf(2)));
    EXPECT_EQ(unterDemCursor(*stl2.szene, 3.0, 0.0), "Stab 1, x = 3.000 m: keine Stablast");
    // the nodal load of LF 2
    const Zeichnung knl = zeichneAuswahl("KNL", r->d.get(), anzeige("KNL", Lastsituation::lf(2)));
    ASSERT_TRUE(knl.szene);
    EXPECT_EQ(unterDemCursor(*knl.szene, 10.0, 0.0), "Knoten 2: Fx = -1000.000 kN");
    EXPECT_EQ(unterDemCursor(*knl.szene, 0.0, 0.0), "Knoten 1: keine Knotenlast");
}

TEST(Cursorwerte, Zahlen) {
    EXPECT_EQ(cursorzahl(12.3456), "12.346");
    EXPECT_EQ(cursorzahl(-0.0), "0.000");
    EXPECT_EQ(cursorzahl(-0.0001), "-1.000E-04");
    EXPECT_EQ(cursorzahl(0.0), "0.000");
}
