// SPDX-License-Identifier: GPL-3.0-or-later
// A point load close to a bar end cuts off a very short, very stiff section. Its
// internal forces must come out as exactly as the statics of the bar give them,
// however close the load stands to the end.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/Einzellastkette.h"

using namespace fravo;

namespace {

// cantilever of length l clamped at its start, P across at a; the end displacements
// those of the beam theory (w = P·a³/3EI + P·a²/2EI·b, φ = −P·a²/2EI at the tip)
Einzellastkette kragarm(double l, double a, double P, const Feldparameter& par) {
    Einzellasten lasten;
    Einzellast p;
    p.x = a;
    p.pz = P;
    lasten.push_back(p);
    Endbedingungen rb;
    const double b = l - a;
    rb.v(4) = P * a * a * a / (3.0 * par.ei) + P * a * a / (2.0 * par.ei) * b;
    rb.v(5) = -P * a * a / (2.0 * par.ei);
    return Einzellastkette(par, l, 0.0, Vektor6::Zero(), Vektor6::Zero(), lasten, rb);
}

} // namespace

TEST(PunktlastNahAmEnde, KragarmStatischExakt) {
    Feldparameter par;
    par.ea = 598500.0;
    par.ei = 4074.0;
    const double l = 2.0, P = 100.0;
    // the distance of the load from the free end (and, mirrored, from the clamp)
    for (double s : {1e-2, 1e-4, 1e-5, 2e-7, 1e-9}) {
        for (const bool amEnde : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "s = " << s << (amEnde ? " vor dem freien Ende" : " nach der Einspannung"));
            const double a = amEnde ? l - s : s;
            const Einzellastkette k = kragarm(l, a, P, par);
            ASSERT_TRUE(k.ok());
            const double tol = 1e-5 * P * l; // far below the 4th printed digit
            // clamp: V = P, M = −P·a
            EXPECT_NEAR(k.zustand(0.0)(4), P, tol);
            EXPECT_NEAR(k.zustand(0.0)(5), -P * a, tol);
            // just before the load: V = P, M = −P·(a − x) → 0; behind it nothing
            EXPECT_NEAR(k.zustand(a, -1)(4), P, tol);
            EXPECT_NEAR(k.zustand(a, -1)(5), 0.0, tol);
            EXPECT_NEAR(k.zustand(a, 1)(4), 0.0, tol);
            EXPECT_NEAR(k.zustand(l)(4), 0.0, tol);
            EXPECT_NEAR(k.zustand(l)(5), 0.0, tol);
            // end forces on the bar: at the free end none
            const Vektor6 e = k.endkraefte();
            EXPECT_NEAR(e(1), -P, tol);
            EXPECT_NEAR(e(2), P * a, tol);
            EXPECT_NEAR(e(4), 0.0, tol);
            EXPECT_NEAR(e(5), 0.0, tol);
        }
    }
}

// A load closer to an end than the tolerance of a place on the bar (1e-12·l) still
// lies inside it: the end itself shows the end's state from either side (the 13
// points of a listing ask the first from behind and the last from before).
// Cantilever clamped at its start, released at its end, the load beside the
// clamp: V = P, M = −P·a ≈ 0 at the clamp. Both ends held, the load beside the
// end: the end takes nearly all of it, V = −P·a²(a + 3b)/l³ ≈ −P after the load,
// M = −P·a²·b/l² ≈ 0; the start nothing.
TEST(PunktlastNahAmEnde, EndeZeigtDenZustandDesEndes) {
    Feldparameter par;
    par.ea = 598500.0;
    par.ei = 4074.0;
    const double l = 2.0, P = 100.0, s = 1e-13, tol = 1e-5 * P * l;
    struct Fall {
        double a;
        const char* gelenke;
        double vA, mA, vE, mE;
    };
    for (const Fall& f : {Fall{s, "000111", P, 0.0, 0.0, 0.0}, Fall{l - s, "000000", 0.0, 0.0, -P, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "a = " << f.a);
        Einzellasten lasten(1);
        lasten[0].x = f.a;
        lasten[0].pz = P;
        Endbedingungen rb;
        rb.gelenke = f.gelenke;
        const Einzellastkette k(par, l, 0.0, Vektor6::Zero(), Vektor6::Zero(), lasten, rb);
        ASSERT_TRUE(k.ok());
        for (const int seite : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << "seite " << seite);
            EXPECT_NEAR(k.zustand(0.0, seite)(4), f.vA, tol);
            EXPECT_NEAR(k.zustand(0.0, seite)(5), f.mA, tol);
            EXPECT_NEAR(k.zustand(l, seite)(4), f.vE, tol);
            EXPECT_NEAR(k.zustand(l, seite)(5), f.mE, tol);
        }
    }
}
