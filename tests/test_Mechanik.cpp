// SPDX-License-Identifier: GPL-3.0-or-later
// Field transfer matrices for every ε, bars without bending stiffness (strings),
// states beyond the buckling load, the exact critical load factor with its
// buckling mode, against closed forms of the beam-column and Euler's loads.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graphics/Zeichnungen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double pi = std::numbers::pi;

std::string zahl(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

// MATE: E = 21000 kN/cm², fy 23.5, αT, γ; QUER: A cm², I cm⁴, h cm
std::string material(double iy, double gamma = 0.0, double iy2 = -1.0) {
    std::string t =
        "MATE:\n1 STAHL1 21000 23.5 1.2e-05 " + zahl(gamma) + "\nQUER:\n1 1 100 " + zahl(iy) + " 30\n";
    if (iy2 >= 0.0) t += "2 1 10 " + zahl(iy2) + " 5\n";
    return t;
}

// Closed-form field matrix entries of the bending part without bedding, for
// the axial force h (tension positive) over the length x: the solution of
// φ'' = (h·φ + V)/EI with w' = −φ, V' = 0, M = EI·φ'.
struct Biegung {
    double phiPhi, phiM, phiV, mPhi, mM, mV, wPhi, wM, wV;
};
Biegung geschlossen(double h, double ei, double x) {
    const double k = std::sqrt(std::abs(h) / ei);
    const double kx = k * x;
    double c, s, sk; // cosh/cos, k·sinh/−k·sin, sinh/k, sin/k
    if (h > 0) {
        c = std::cosh(kx);
        s = k * std::sinh(kx);
        sk = std::sinh(kx) / k;
    } else {
        c = std::cos(kx);
        s = -k * std::sin(kx);
        sk = std::sin(kx) / k;
    }
    // φ = φ0·c + M0/EI·sk + V0/h·(c − 1); w = w0 − ∫φ; M = EI·φ'
    Biegung b{};
    b.phiPhi = c;
    b.phiM = sk / ei;
    b.phiV = (c - 1.0) / h;
    b.mPhi = ei * s;
    b.mM = c;
    b.mV = ei * sk * (h > 0 ? k * k : -k * k) / h; // = sk
    b.wPhi = -sk;
    b.wM = -(c - 1.0) / h;
    b.wV = -(sk - x) / h;
    return b;
}

} // namespace

// U, U0, U1 and the backward forms must be exact for ε = Δ·√(|H|/EI) up to 100,
// tension and compression, with and without bedding: the closed-form entries,
// U(a)·U(b) = U(a + b), U·U⁻¹ = I and det U = exp(Δ·trace A) = 1. (The sixteen
// terms of the series gave det U = 1e19 at ε = 29.) In tension the entries grow
// like cosh ε, so det U can only be formed to about cosh²ε·1e-16.
TEST(Mechanik, FeldmatrizenExaktFuerJedesEpsilon) {
    Stab2D st;
    st.ea = 2.1e6;
    st.ei = 21000.0;
    const double delta = 2.0;
    for (double eps : {0.5, 5.0, 10.0, 29.0, 60.0, 100.0})
        for (double vz : {1.0, -1.0}) {
            const double h = vz * eps * eps / (delta * delta) * st.ei;
            const std::string was = "eps " + zahl(eps) + (vz > 0 ? " Zug" : " Druck");
            st.bettX = st.bettZ = st.bettPhi = 0.0;
            const auto f = st.feldmatrizen(h, delta);
            ASSERT_TRUE(f.ok) << was;
            const Biegung b = geschlossen(h, st.ei, delta);
            const double gross = vz > 0 ? std::cosh(eps) : 1.0;
            auto nah = [&](double ist, double soll, const char* e) {
                EXPECT_NEAR(ist, soll,
                            1e-11 * std::max(std::abs(soll), 1e-300) + 1e-14 * gross * std::abs(soll) +
                                1e-300)
                    << was << " " << e;
            };
            nah(f.u(2, 2), b.phiPhi, "phi-phi");
            nah(f.u(2, 5), b.phiM, "phi-M");
            nah(f.u(2, 4), b.phiV, "phi-V");
            nah(f.u(5, 2), b.mPhi, "M-phi");
            nah(f.u(5, 5), b.mM, "M-M");
            nah(f.u(5, 4), b.mV, "M-V");
            nah(f.u(1, 2), b.wPhi, "w-phi");
            nah(f.u(1, 5), b.wM, "w-M");
            EXPECT_NEAR(f.u(1, 4), b.wV,
                        1e-9 * std::abs(b.wV) + 1e-13 * gross * delta * delta * delta / st.ei)
                << was << " w-V";
            EXPECT_NEAR(f.u(0, 3), delta / st.ea, 1e-12 * delta / st.ea) << was;

            for (int bett = 0; bett < 2; ++bett) {
                st.bettX = bett ? 5e3 : 0.0;
                st.bettZ = bett ? 2e3 : 0.0;
                st.bettPhi = bett ? 50.0 : 0.0;
                const auto fa = st.feldmatrizen(h, 0.75 * delta), fb = st.feldmatrizen(h, 0.25 * delta);
                const auto fg = st.feldmatrizen(h, delta);
                ASSERT_TRUE(fa.ok && fb.ok && fg.ok) << was;
                const double skala = fa.u.norm() * fb.u.norm();
                EXPECT_LE((fa.u * fb.u - fg.u).norm(), 1e-12 * skala) << was << " bett " << bett;
                // the load parts add up the same way: U0(a+b) = U(b)·U0(a) + U0(b)
                EXPECT_LE((fb.u * fa.u0 + fb.u0 - fg.u0).norm(), 1e-12 * fb.u.norm() * fa.u0.norm() + 1e-300)
                    << was << " bett " << bett;
                const double det = fg.u.determinant();
                EXPECT_NEAR(det, 1.0, 1e-9 + 1e-14 * std::pow(fg.u.norm(), 2)) << was << " bett " << bett;
                EXPECT_LE((fg.u * fg.ui - Matrix6::Identity()).norm(),
                          1e-9 + 1e-14 * std::pow(fg.u.norm(), 2))
                    << was << " bett " << bett;
                // U⁻¹·U0 and U⁻¹·U1 of the backward transfer
                EXPECT_LE((fg.u * fg.ui0 - fg.u0).norm(),
                          1e-9 * fg.u0.norm() + 1e-14 * fg.u.norm() * fg.ui0.norm())
                    << was;
                EXPECT_LE((fg.u * fg.ui1 - fg.u1).norm(),
                          1e-9 * fg.u1.norm() + 1e-14 * fg.u.norm() * fg.ui1.norm())
                    << was;
            }
        }
}

// One bar of 8 m, held in w at both ends and in u at its start, under the
// tension H at its end node and a moment M0 at the hinge-free end; the other end
// hinged. The moment decays as M0·sinh(k(L − x))/sinh(kL), k = √(H/EI), and
// the mirror case with the start hinge as M0·sinh(kx)/sinh(kL).
TEST(Mechanik, GelenkigerZugstabGegenGeschlosseneLoesung) {
    const double l = 8.0, ei = 21000.0 * 1251.0 / 1e4; // EI = 2627.1 kNm²
    for (int kl = 1; kl <= 10; ++kl)
        for (int ende : {1, 0}) {
            const double h = std::pow(kl / l, 2) * ei;
            const std::string was = "kL " + std::to_string(kl) + (ende ? " Endgelenk" : " Anfangsgelenk");
            const std::string gelenk = ende ? "000001" : "001000";
            const int knM = ende ? 1 : 2, knG = ende ? 2 : 1;
            const std::string text =
                "SYST:\nZugstab 2 1 1 1 2 0 2 0 4 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 8.0 0.0\n" + material(1251.0) +
                "STAB:\n1 1 2 1 " + gelenk + "\nLAFA:\n1 H\n2 M\nKLAS:\n1 2 1 1 " + zahl(h) + "\n2 " +
                std::to_string(knM) + " 3 2 100.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\n4 " + std::to_string(knG) +
                " 3\nEWKO:\n1 1.0 1.0\nENDE:\n";
            auto r = rechne(text);
            ASSERT_TRUE(r->ok) << was
                               << (r->m.liste.empty() ? std::string()
                                                      : r->m.liste.front().tx1 + r->m.liste.front().tx2);
            const Lastsituation ekII = Lastsituation::ekII(1);
            const double m0 = r->zustand(ekII, Zg::My, 1, ende ? 0 : 12);
            EXPECT_NEAR(std::abs(m0), 100.0, 1e-6) << was;
            const double k = kl / l;
            for (int i = 0; i <= 12; ++i) {
                const double x = i * l / 12.0;
                const double soll =
                    m0 * (ende ? std::sinh(k * (l - x)) : std::sinh(k * x)) / std::sinh(k * l);
                EXPECT_NEAR(r->zustand(ekII, Zg::My, 1, i), soll, 1e-6 * 100.0) << was << " Punkt " << i;
                EXPECT_NEAR(r->zustand(ekII, Zg::N, 1, i), h, 1e-6 * h) << was;
            }
        }
}

// A horizontal bar with I = 0 under its self weight g·l: the transverse weight
// goes to the nodes, half to each; the bar carries no M and V and the
// utilisation stays finite. The same with hinges at both ends.
TEST(Mechanik, EigengewichtOhneBiegesteifigkeit) {
    for (const char* gelenke : {"000000", "001001"}) {
        const std::string text =
            std::string("SYST:\nFachwerkstab 2 1 1 1 1 0 0 0 5 0 0 0 0\nKNOT:\n1 0.0 0.0\n") + "2 6.0 0.0\n" +
            material(0.0, 78.5) + "STAB:\n1 1 2 1 " + gelenke +
            "\nLAFA:\n1 G\nRBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 2\n5 2 3\nENDE:\n";
        auto r = rechne(text);
        ASSERT_TRUE(r->ok) << gelenke << r->p.text();
        const Lastsituation lf1 = Lastsituation::lf(1);
        const double g = 100.0 * 78.5 / 1e4 * 6.0; // A·γ·l in kN
        EXPECT_NEAR(r->art(1, 2, 0), -g / 2.0, 1e-9) << gelenke;
        EXPECT_NEAR(r->art(2, 2, 0), -g / 2.0, 1e-9) << gelenke;
        EXPECT_NEAR(r->art(1, 3, 0), 0.0, 1e-9) << gelenke;
        for (int i = 0; i <= 12; ++i) {
            EXPECT_EQ(r->zustand(lf1, Zg::My, 1, i), 0.0) << gelenke << i;
            EXPECT_EQ(r->zustand(lf1, Zg::Vz, 1, i), 0.0) << gelenke << i;
            EXPECT_EQ(r->zustand(lf1, Zg::W, 1, i), 0.0) << gelenke << i;
            for (Zg q : alleZg)
                EXPECT_TRUE(std::isfinite(r->zustand(lf1, q, 1, i))) << gelenke << i << " " << index(q);
        }
        EXPECT_EQ(r->stab(1).ei, 0.0);
        EXPECT_EQ(r->e.ergebnis(1).sev(2, 0), 0.0);
    }
}

namespace {

// Braced frame: columns 1–2 and 4–3 (4 m) on pinned supports, beam 2–3 (5 m), hinged
// diagonal 1–3 of cross-section 2 with the second moment of area iDiag; a
// horizontal push at node 2 puts the diagonal in tension.
std::string verbaende(double iDiag) {
    return "SYST:\nVerband 4 1 2 4 2 0 3 0 4 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n3 5.0 -4.0\n4 5.0 0.0\n" +
           material(10000.0, 0.0, iDiag) +
           "STAB:\n1 1 2 1\n2 2 3 1\n3 4 3 1\n4 1 3 2 001001\nLAFA:\n1 V\n2 H\nKLAS:\n1 2 2 1 "
           "200.0\n2 3 2 1 200.0\n3 2 1 2 50.0\nRBED:\n1 1 1\n2 1 2\n3 4 1\n4 4 2\nEWKO:\n1 1.0 1.0\nENDE:\n";
}

} // namespace

// The tension diagonal with a tiny second moment of area is a beam of vanishing
// bending stiffness: the same results as the string with I = 0, no message.
TEST(Mechanik, ZugdiagonaleAlsSeil) {
    auto r0 = rechne(verbaende(0.0));
    ASSERT_TRUE(r0->ok) << r0->p.text();
    const Lastsituation ekII = Lastsituation::ekII(1);
    EXPECT_GT(r0->zustand(ekII, Zg::N, 4, 6), 0.0);
    for (double iDiag : {1e-4, 1e-6}) {
        auto r = rechne(verbaende(iDiag));
        ASSERT_TRUE(r->ok) << iDiag << r->p.text();
        EXPECT_TRUE(r->m.liste.empty()) << iDiag << r->m.liste.front().tx1;
        for (int kn = 1; kn <= 4; ++kn)
            for (int a = 1; a <= 2; ++a)
                // node displacements of the last pass (no inclined node: node axes are global)
                EXPECT_NEAR(r->e.zweiteOrdnung[0].matrizen.vvt(3 * (kn - 1) + a - 1),
                            r0->e.zweiteOrdnung[0].matrizen.vvt(3 * (kn - 1) + a - 1), 1e-7)
                    << iDiag;
        for (int i = 0; i <= 12; ++i) {
            EXPECT_NEAR(r->zustand(ekII, Zg::My, 4, i), 0.0, 1e-9);
            EXPECT_NEAR(r->zustand(ekII, Zg::N, 4, i), r0->zustand(ekII, Zg::N, 4, i), 1e-6);
        }
    }
}

namespace {

// Cantilever column, L = 4 m, EI = 4074 kNm² (Euler load π²EI/(4L²) = 628.3 kN):
// vertical load p and 1 kN horizontal at the top, one action combination.
std::string kragstuetze(double p) {
    return "SYST:\nKragstuetze 2 1 1 1 1 0 2 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n" + material(1940.0) +
           "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 " + zahl(p) +
           "\n2 2 1 1 1.0\nRBED:\n1 1 1\n2 1 2\n3 1 "
           "3\nEWKO:\n1 1.0\nENDE:\n";
}

// Smallest λ > 0 where the tip block of the linearly scaled stiffness
// K0 + λ·(K(P) − K0) is singular: [[s1, −s2], [−s2, s3]] of the end node.
double linearerFaktor(double p, double ei, double l) {
    const double e = l * std::sqrt(p / ei);
    const double d = 2.0 * (1.0 - std::cos(e)) - e * std::sin(e);
    const double al = (e * std::sin(e) - e * e * std::cos(e)) / d, be = (e * e - e * std::sin(e)) / d;
    const double s1 = ei / (l * l * l) * (2.0 * (al + be) - e * e), s2 = -ei / (l * l) * (al + be),
                 s3 = ei / l * al;
    const double t1 = 12.0 * ei / (l * l * l), t2 = -6.0 * ei / (l * l), t3 = 4.0 * ei / l;
    // det = (t1 + λa)(t3 + λc) − (t2 + λb)² = A λ² + B λ + C
    const double a = s1 - t1, b = s2 - t2, c = s3 - t3;
    const double qa = a * c - b * b, qb = t1 * c + t3 * a - 2.0 * t2 * b, qc = t1 * t3 - t2 * t2;
    const double w = std::sqrt(qb * qb - 4.0 * qa * qc);
    const double r1 = (-qb - w) / (2.0 * qa), r2 = (-qb + w) / (2.0 * qa);
    double r = 1e300;
    for (double x : {r1, r2})
        if (x > 0.0 && x < r) r = x;
    return r;
}

} // namespace

// Beyond the Euler load the scan would start at λ = 1 and find the next sign
// change: FRAVO then reported λ* = 11.33 at 700 kN. The factorisation of K(1)
// has a negative pivot; λ* lies in (0, 1), the combination is marked and warned.
TEST(Mechanik, OberhalbDerKnicklast) {
    const double ei = 21000.0 * 1940.0 / 1e4, l = 4.0;
    const double euler = pi * pi * ei / (4.0 * l * l);
    for (double p : {300.0, 600.0, 700.0, 1000.0}) {
        const std::string was = "P = " + zahl(p);
        auto r = rechne(kragstuetze(p));
        ASSERT_TRUE(r->ok) << was << r->p.text();
        const System& sy = r->e.syst;
        const bool oberhalb = p > euler;
        EXPECT_EQ(sy.knickergebnis(0).oberhalbKnicklast, oberhalb) << was;
        EXPECT_EQ(r->m.mitArt("Warnung").size(), oberhalb ? 1u : 0u) << was;
        ASSERT_TRUE(sy.knickergebnis(0).knickfaktorGefunden()) << was;
        EXPECT_NEAR(sy.knickergebnis(0).knickfaktor(), linearerFaktor(p, ei, l), 1e-7) << was;
        EXPECT_EQ(sy.knickergebnis(0).knickfaktor() < 1.0, oberhalb) << was;
        EXPECT_NEAR(sy.knickergebnis(0).lambdaExakt, euler / p, 1e-6 * euler / p) << was;
        const std::string zeile = knicklastenZeilen(r->e);
        EXPECT_EQ(zeile.find("oberhalb der Knicklast") != std::string::npos, oberhalb) << zeile;
        EXPECT_NE(zeile.find("kritischer Lastfaktor (exakt) = "), std::string::npos) << zeile;
        EXPECT_NE(r->p.text().find("kritischer Lastfaktor (exakt) für EK1: "), std::string::npos);
        // drawing titles of the second-order state carry the mark, the
        // first-order state of the same combination does not
        for (const char* code : {"VGS", "SGS", "AGS"})
            for (const Lastsituation ls : {Lastsituation::ek(1), Lastsituation::ekII(1)}) {
                Anzeige a;
                a.last = ls;
                const Zeichnung z = zeichneAuswahl(code, r->d.get(), &r->e, a);
                ASSERT_TRUE(z.szene) << code << ls.kurzname();
                EXPECT_EQ(z.szene->titel.find(", oberhalb der Knicklast – ungültig") != std::string::npos,
                          oberhalb && ls.istZweiteOrdnung())
                    << z.szene->titel;
            }
    }
}

// Exact critical factor and buckling mode: a pinned column buckles at
// π²EI/L² in the half sine wave; a symmetric fixed-base portal frame under two
// equal loads sways (antisymmetric mode: both top nodes move the same way).
TEST(Mechanik, ExakterKnickfaktorUndKnickform) {
    const double ei = 21000.0, l = 5.0, p = 1000.0;
    const std::string stuetze =
        "SYST:\nPendel 2 1 1 1 1 0 1 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 5.0 0.0\n" + material(10000.0) +
        "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 1 1 -1000.0\nRBED:\n1 1 1\n2 1 2\n3 2 "
        "2\nEWKO:\n1 1.0\nENDE:\n";
    auto r = rechne(stuetze);
    ASSERT_TRUE(r->ok) << r->p.text();
    EXPECT_NEAR(r->e.syst.knickergebnis(0).lambdaExakt, pi * pi * ei / (l * l) / p,
                1e-6 * pi * pi * ei / (l * l) / p);
    const auto& kv = r->e.ergebnis(1).knickverlauf[0];
    const double skala = kv(6, 2);
    ASSERT_NE(skala, 0.0);
    for (int i = 0; i <= 12; ++i) {
        EXPECT_NEAR(kv(i, 0), i * l / 12.0, 1e-12);
        EXPECT_NEAR(kv(i, 2) / skala, std::sin(pi * i / 12.0), 1e-6) << i;
    }
    EXPECT_EQ(r->e.syst.knickergebnis(0).knickform.size(), 6);

    // portal: columns 1–2, 4–3 of 4 m, beam 2–3 of 6 m, all of one section
    const std::string rahmen =
        "SYST:\nPortal 4 1 1 3 1 0 2 0 6 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n3 6.0 -4.0\n4 6.0 0.0\n" +
        material(10000.0) +
        "STAB:\n1 1 2 1\n2 2 3 1\n3 4 3 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 1000.0\n2 3 2 1 1000.0\nRBED:\n1 1 "
        "1\n2 1 "
        "2\n3 1 3\n4 4 1\n5 4 2\n6 4 3\nEWKO:\n1 1.0\nENDE:\n";
    auto q = rechne(rahmen);
    ASSERT_TRUE(q->ok) << q->p.text();
    const Eigen::VectorXd& f = q->e.syst.knickergebnis(0).knickform;
    ASSERT_EQ(f.size(), 12);
    EXPECT_NEAR(f(3), 1.0, 1e-9);   // u of node 2 is the largest displacement
    EXPECT_NEAR(f(6), f(3), 1e-6);  // node 3 sways the same way
    EXPECT_NEAR(f(4), -f(7), 1e-6); // vertical displacements antisymmetric
    EXPECT_NEAR(f(5), f(8), 1e-6);  // rotations equal
    EXPECT_GT(q->e.syst.knickergebnis(0).lambdaExakt, 0.0);
    // the portal sways below the load of a column clamped at the base and
    // pinned at the top (ε = 4.493) and above that of a free cantilever (π/2)
    const double e = 4.0 * std::sqrt(q->e.syst.knickergebnis(0).lambdaExakt * 1000.0 / ei);
    EXPECT_GT(e, pi / 2.0);
    EXPECT_LT(e, 4.4934);
}

namespace {

// Two cantilever columns joined at their tops by a steep link hinged at both
// ends (all bars axially almost rigid). The link shares the horizontal load F
// between the columns, and its steep slope t turns the shared force S into
// axial force: the column that the link pushes down carries S·t more, the other
// S·t less. With the tip stiffness of a cantilever under compression N,
// k(N) = N·κ/(tan κL − κL), κ = √(N/EI), equilibrium of the tops reads
// S = F·k₂/(k₁ + k₂) with both axial forces depending on S. In tension T,
// k = T·κ/(κL − tanh κL).
double spitzensteifigkeit(double n, double ei, double l) {
    if (std::abs(n) < 1e-12) return 3.0 * ei / (l * l * l);
    const double kappa = std::sqrt(std::abs(n) / ei);
    if (n < 0.0) return -n * kappa / (kappa * l - std::tanh(kappa * l)); // tension
    return n * kappa / (std::tan(kappa * l) - kappa * l);
}

// Stiffness of a compressed bar in (v₁, θ₁, v₂, θ₂), θ = v′, with the stability
// functions α, β and the P-Δ term −ε² (for n = 0: 12, 6L, 4L², 2L²).
Eigen::Matrix4d balkenstiel(double n, double ei, double l) {
    double al = 4.0, be = 2.0, e2 = 0.0;
    if (n > 0.0) {
        const double e = l * std::sqrt(n / ei);
        const double d = 2.0 * (1.0 - std::cos(e)) - e * std::sin(e);
        al = e * (std::sin(e) - e * std::cos(e)) / d;
        be = e * (e - std::sin(e)) / d;
        e2 = e * e;
    }
    const double q = 2.0 * (al + be) - e2, m = (al + be) * l;
    Eigen::Matrix4d k;
    k << q, m, -q, m, m, al * l * l, -m, be * l * l, -q, -m, q, -m, m, be * l * l, -m, al * l * l;
    return k * ei / (l * l * l);
}

// The two columns of the frame "Schwinger" below (column 1 of 5 m in two bars
// with the axial force n1, column 2 of 1 m with n2), the tops tied together:
// sway stiffness in (u_mitte, φ_mitte, u_oben, φ_oben1, φ_oben2).
Eigen::Matrix<double, 5, 5> stuetzenpaar(double n1, double n2) {
    const double ei1 = 21000.0, ei2 = 2100.0;
    Eigen::Matrix<double, 5, 5> k = Eigen::Matrix<double, 5, 5>::Zero();
    const Eigen::Matrix4d a = balkenstiel(n1, ei1, 2.5), b = balkenstiel(n1, ei1, 2.5),
                          c = balkenstiel(n2, ei2, 1.0);
    k.block<2, 2>(0, 0) += a.block<2, 2>(2, 2);
    const int ib[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            k(ib[i], ib[j]) += b(i, j);
    const int ic[2] = {2, 4};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            k(ic[i], ic[j]) += c(2 + i, 2 + j);
    return k;
}

// Smallest λ in (0, 3) where f(λ) changes sign, by a scan and bisection.
template <class F> double ersteNullstelle(F f) {
    double a = 1e-6, fa = f(a);
    for (double b = a + 1e-3; b < 3.0; b += 1e-3) {
        const double fb = f(b);
        if (fa * fb <= 0.0) {
            for (int i = 0; i < 100; ++i) {
                const double m = 0.5 * (a + b), fm = f(m);
                (fa * fm <= 0.0 ? b : a) = m;
                if (fa * fm > 0.0) fa = fm;
            }
            return 0.5 * (a + b);
        }
        a = b;
        fa = fb;
    }
    return -1.0;
}

// Bisection for S in [a, b] with g(a)·g(b) < 0.
template <class F> double nullstelle(F g, double a, double b) {
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (a + b);
        (g(a) * g(m) <= 0.0 ? b : a) = m;
    }
    return 0.5 * (a + b);
}

const std::string kStuetzenpaar = R"(MATE:
1 STAHL1 21000 23.5 1.2e-05 0.0
QUER:
1 1 1000000 10000 30
2 1 1000000 1000 20
)";

} // namespace

// Column 1 (5 m, EI = 21000 kNm², 600 kN) and the short column 2 (1 m,
// EI = 2100 kNm², 4600 kN, close to its Euler load of 5182 kN) hold 100 kN at
// the top of column 1; the link falls 4 m over 0.5 m (t = 8). More shared force
// loads column 2 more, which softens it and sheds the force again: the passes
// overshoot (N₁ 67 → 512 → 108 → 450 … kN by hand) and have not settled after
// ten. The relaxed passes must reach the equilibrium of the hand calculation,
// and the buckling factors must be those of that state.
TEST(Mechanik, SchwingendeIterationFindetDasGleichgewicht) {
    const std::string text = "SYST:\nSchwinger 5 1 2 4 1 0 3 0 6 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -2.5\n"
                             "3 0.0 -5.0\n4 0.5 0.0\n5 0.5 -1.0\n" +
                             kStuetzenpaar +
                             "STAB:\n1 1 2 1\n2 2 3 1\n3 4 5 2\n4 3 5 1 001001\nLAFA:\n1 P\n"
                             "KLAS:\n1 3 2 1 600.0\n2 5 2 1 4600.0\n3 3 1 1 100.0\nRBED:\n1 1 1\n2 1 2\n"
                             "3 1 3\n4 4 1\n5 4 2\n6 4 3\nEWKO:\n1 1.0\nENDE:\n";
    auto r = rechne(text);
    ASSERT_TRUE(r->ok) << r->p.text();
    const System& sy = r->e.syst;
    const int nite = sy.knickergebnis(0).nite;
    EXPECT_GT(nite, 10);
    EXPECT_LT(nite, 50);
    EXPECT_FALSE(sy.knickergebnis(0).nichtKonvergiert());
    EXPECT_FALSE(sy.knickergebnis(0).divergiert());
    // the plain passes 1 … 9 overshoot: the change of N₁ turns its sign each time
    const Stabergebnis& st1 = r->e.ergebnis(1);
    for (int ite = 2; ite < 10; ++ite)
        EXPECT_LT((st1.hev(ite, 0) - st1.hev(ite - 1, 0)) * (st1.hev(ite - 1, 0) - st1.hev(ite - 2, 0)), 0.0)
            << ite;

    // hand equilibrium: S = F·k₂/(k₁ + k₂), N₁ = 600 − 8S, N₂ = 4600 + 8S
    const double f = 100.0, t = 8.0;
    auto g = [&](double s) {
        const double k1 = spitzensteifigkeit(600.0 - t * s, 21000.0, 5.0),
                     k2 = spitzensteifigkeit(4600.0 + t * s, 2100.0, 1.0);
        return s * (k1 + k2) - f * k2;
    };
    const double s = nullstelle(g, 0.0, f);
    const double n1 = 600.0 - t * s, n2 = 4600.0 + t * s;
    const double u = s / spitzensteifigkeit(n2, 2100.0, 1.0);
    EXPECT_NEAR(-st1.hev(nite, 0), n1, 1e-4 * n1); // hev: tension positive
    EXPECT_NEAR(-r->e.ergebnis(2).hev(nite, 0), n1, 1e-4 * n1);
    EXPECT_NEAR(-r->e.ergebnis(3).hev(nite, 0), n2, 1e-5 * n2);
    EXPECT_NEAR(-r->e.ergebnis(4).hev(nite, 0), s * std::sqrt(1.0 + t * t),
                1e-4 * s * std::sqrt(1.0 + t * t));
    // sway of both tops in the last pass (no inclined node: node axes are global)
    const Eigen::MatrixXd& vv = r->e.zweiteOrdnung[0].matrizen.vvt;
    EXPECT_NEAR(vv(3 * 2, 0), u, 1e-4 * u);
    EXPECT_NEAR(vv(3 * 4, 0), u, 1e-4 * u);

    // exact factor: the tied tops lose their sway stiffness under λ·N;
    // linear factor: K_I + λ·(K(N) − K_I) of the same two columns
    const auto k0 = stuetzenpaar(0.0, 0.0), kn = stuetzenpaar(n1, n2);
    const double exakt =
        ersteNullstelle([&](double l) { return stuetzenpaar(l * n1, l * n2).determinant(); });
    const double linear = ersteNullstelle([&](double l) { return (k0 + l * (kn - k0)).determinant(); });
    ASSERT_GT(exakt, 1.0);
    EXPECT_NEAR(exakt, ersteNullstelle([&](double l) {
                    return spitzensteifigkeit(l * n1, 21000.0, 5.0) + spitzensteifigkeit(l * n2, 2100.0, 1.0);
                }),
                1e-9);
    EXPECT_NEAR(sy.knickergebnis(0).lambdaExakt, exakt, 1e-5 * exakt);
    ASSERT_TRUE(sy.knickergebnis(0).knickfaktorGefunden());
    EXPECT_NEAR(sy.knickergebnis(0).knickfaktor(), linear, 1e-5 * linear);
    EXPECT_EQ(knicklastenZeilen(r->e).find("nicht konvergiert"), std::string::npos);

    // had it not settled, the buckling line and the second-order drawings say so
    Ergebnis offen = r->e;
    offen.syst.knickergebnisse[0].status = IterationsStatus::NichtKonvergiert;
    EXPECT_NE(knicklastenZeilen(offen).find(", nicht konvergiert, kritischer Lastfaktor"), std::string::npos);
    for (const char* code : {"VGS", "SGS", "AGS"}) {
        Anzeige a;
        a.last = Lastsituation::ekII(1);
        const Zeichnung z = zeichneAuswahl(code, r->d.get(), &offen, a);
        ASSERT_TRUE(z.szene) << code;
        EXPECT_NE(z.szene->titel.find("(Th. II. Ord.), nicht konvergiert"), std::string::npos)
            << z.szene->titel;
    }
}

// The same pair the other way round: the link rises from the short column 1
// (1 m, EI = 2100 kNm², 4000 kN, F at its top) to column 2 (5 m, 600 kN), so
// shared force loads column 1 and softens it further. By hand the equilibrium
// S = F·k₂/(k₁ + k₂) exists up to F ≈ 187 kN (at 150 kN: S = 46.72 kN) and
// not beyond, as long as the sway stiffness k₁ + k₂ stays positive. Below the
// limit the passes settle on it (close to it only with the extrapolated
// passes); beyond it the iteration runs away or wanders, and the combination
// must say so and give no second-order results instead of a stable-looking
// state with a buckling factor above 1.
TEST(Mechanik, IterationOhneGleichgewichtDivergiert) {
    const std::string text = "SYST:\nKippt 5 1 2 4 1 0 3 0 6 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -0.5\n"
                             "3 0.0 -1.0\n4 0.5 0.0\n5 0.5 -5.0\n" +
                             kStuetzenpaar +
                             "STAB:\n1 1 2 2\n2 2 3 2\n3 4 5 1\n4 3 5 1 001001\nLAFA:\n1 P\n"
                             "KLAS:\n1 3 2 1 4000.0\n2 5 2 1 600.0\n3 3 1 1 %F%\nRBED:\n1 1 1\n2 1 2\n"
                             "3 1 3\n4 4 1\n5 4 2\n6 4 3\nEWKO:\n1 1.0\nENDE:\n";
    const double t = 8.0;
    for (double f : {150.0, 185.0, 190.0, 400.0, 800.0}) {
        const std::string was = "F = " + zahl(f);
        // hand: S where g changes sign while k₁ + k₂ > 0 and k₂ > 0
        auto g = [&](double s) {
            const double k1 = spitzensteifigkeit(4000.0 + t * s, 2100.0, 1.0),
                         k2 = spitzensteifigkeit(600.0 - t * s, 21000.0, 5.0);
            return std::pair{s * (k1 + k2) - f * k2, std::min(k1 + k2, k2)};
        };
        double sHand = -1.0;
        for (double s = -50.0, alt = 0.0; s < 200.0; s += 0.01) {
            const auto [w, stabil] = g(s);
            if (stabil <= 0.0) break;
            if (s > -50.0 && alt * w <= 0.0) {
                sHand = nullstelle([&](double x) { return g(x).first; }, s - 0.01, s);
                break;
            }
            alt = w;
        }
        const bool gleichgewicht = sHand >= 0.0;
        EXPECT_EQ(gleichgewicht, f < 187.0) << was;

        auto r = rechne(ersetze(text, "%F%", zahl(f)));
        ASSERT_TRUE(r->ok) << was << r->p.text();
        const System& sy = r->e.syst;
        const std::string zeile = knicklastenZeilen(r->e);
        if (gleichgewicht) {
            EXPECT_FALSE(sy.knickergebnis(0).divergiert()) << was;
            EXPECT_FALSE(sy.knickergebnis(0).nichtKonvergiert()) << was;
            const double n1 = 4000.0 + t * sHand;
            EXPECT_NEAR(-r->e.ergebnis(1).hev(sy.knickergebnis(0).nite, 0), n1, 1e-5 * n1) << was;
            EXPECT_EQ(zeile.find("nicht"), std::string::npos) << zeile;
            continue;
        }
        EXPECT_TRUE(sy.knickergebnis(0).divergiert()) << was;
        const auto fehler = r->m.mitArt("Warnung");
        ASSERT_FALSE(fehler.empty()) << was;
        EXPECT_EQ(fehler.back().tx1, "Berechnung nach Theorie II. Ordnung: Die Iteration divergiert – das "
                                     "System ist unter dieser Einwirkungskombination instabil.")
            << was;
        EXPECT_EQ(zeile, "EK 1: lambda* = nicht berechnet, Iteration divergiert\n") << was;
        EXPECT_NE(r->p.text().find("Einwirkungskombination EK1-II : Die Iteration divergiert"),
                  std::string::npos)
            << was;
        // the first-order state of the combination stays: F at the top of column 1
        // is carried by the two columns together
        EXPECT_NEAR(sy.aartI(0, 0) + sy.aartI(9, 0), -f, 1e-6 * f) << was;
        // drawings of the second-order state refuse with a reason, those of the
        // first-order state draw
        for (const char* code : {"VGS", "SGS", "AGS", "SES", "KFG", "KLA"}) {
            Anzeige a;
            a.last = Lastsituation::ekII(1);
            const Zeichnung z = zeichneAuswahl(code, r->d.get(), &r->e, a);
            EXPECT_FALSE(z.szene) << code;
            ASSERT_TRUE(z.warnung) << code;
            EXPECT_EQ(z.warnung->tx1,
                      "Für diese Einwirkungskombination gibt es keine Ergebnisse nach Theorie II. Ordnung.");
            a.last = Lastsituation::ek(1);
            if (std::string(code) != "KFG" && std::string(code) != "KLA") {
                EXPECT_TRUE(zeichneAuswahl(code, r->d.get(), &r->e, a).szene) << code;
            }
        }
    }
}
