// Field transfer matrices for every ε, bars without bending stiffness (strings),
// states beyond the buckling load, the exact critical load factor with its
// buckling mode, against closed forms of the beam-column and Euler's loads.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double pi = std::numbers::pi;
enum { X = 0, U = 1, W = 2, PHI = 3, N = 4, V = 5, M = 6 };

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
            const int c = 2 + 1; // EK1-II
            const double m0 = r->zg(1, ende ? 0 : 12, c, M);
            EXPECT_NEAR(std::abs(m0), 100.0, 1e-6) << was;
            const double k = kl / l;
            for (int i = 0; i <= 12; ++i) {
                const double x = i * l / 12.0;
                const double soll =
                    m0 * (ende ? std::sinh(k * (l - x)) : std::sinh(k * x)) / std::sinh(k * l);
                EXPECT_NEAR(r->zg(1, i, c, M), soll, 1e-6 * 100.0) << was << " Punkt " << i;
                EXPECT_NEAR(r->zg(1, i, c, N), h, 1e-6 * h) << was;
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
        const double g = 100.0 * 78.5 / 1e4 * 6.0; // A·γ·l in kN
        EXPECT_NEAR(r->art(1, 2, 0), -g / 2.0, 1e-9) << gelenke;
        EXPECT_NEAR(r->art(2, 2, 0), -g / 2.0, 1e-9) << gelenke;
        EXPECT_NEAR(r->art(1, 3, 0), 0.0, 1e-9) << gelenke;
        for (int i = 0; i <= 12; ++i) {
            EXPECT_EQ(r->zg(1, i, 0, M), 0.0) << gelenke << i;
            EXPECT_EQ(r->zg(1, i, 0, V), 0.0) << gelenke << i;
            EXPECT_EQ(r->zg(1, i, 0, W), 0.0) << gelenke << i;
            for (int q = 0; q < 14; ++q)
                EXPECT_TRUE(std::isfinite(r->zg(1, i, 0, q))) << gelenke << i << " " << q;
        }
        EXPECT_EQ(r->stab(1).ei, 0.0);
        EXPECT_EQ(r->stab(1).sev(2, 0), 0.0);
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

// The tension diagonal with a tiny second moment of area is a string: the
// same results as with I = 0, no message.
TEST(Mechanik, ZugdiagonaleAlsSeil) {
    auto r0 = rechne(verbaende(0.0));
    ASSERT_TRUE(r0->ok) << r0->p.text();
    const int c = 2 + 1;
    EXPECT_GT(r0->zg(4, 6, c, N), 0.0);
    for (double iDiag : {1e-4, 1e-6}) {
        auto r = rechne(verbaende(iDiag));
        ASSERT_TRUE(r->ok) << iDiag << r->p.text();
        EXPECT_TRUE(r->m.liste.empty()) << iDiag << r->m.liste.front().tx1;
        for (int kn = 1; kn <= 4; ++kn)
            for (int a = 1; a <= 2; ++a)
                EXPECT_NEAR(r->e.syst.vvII(3 * (kn - 1) + a - 1), r0->e.syst.vvII(3 * (kn - 1) + a - 1), 1e-7)
                    << iDiag;
        for (int i = 0; i <= 12; ++i) {
            EXPECT_EQ(r->zg(4, i, c, M), 0.0);
            EXPECT_NEAR(r->zg(4, i, c, N), r0->zg(4, i, c, N), 1e-6);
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
        EXPECT_EQ(sy.oberhalbKnicklast[0] != 0, oberhalb) << was;
        EXPECT_EQ(r->m.mitArt("Warnung").size(), oberhalb ? 1u : 0u) << was;
        ASSERT_TRUE(sy.knickfaktorGefunden(0)) << was;
        EXPECT_NEAR(sy.knickfaktor(0), linearerFaktor(p, ei, l), 1e-7) << was;
        EXPECT_EQ(sy.knickfaktor(0) < 1.0, oberhalb) << was;
        EXPECT_NEAR(sy.lambdaExakt[0], euler / p, 1e-6 * euler / p) << was;
        const std::string zeile = knicklastenZeilen(r->e);
        EXPECT_EQ(zeile.find("oberhalb der Knicklast") != std::string::npos, oberhalb) << zeile;
        EXPECT_NE(zeile.find("kritischer Lastfaktor (exakt) = "), std::string::npos) << zeile;
        EXPECT_NE(r->p.text().find("kritischer Lastfaktor (exakt) für EK1: "), std::string::npos);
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
    EXPECT_NEAR(r->e.syst.lambdaExakt[0], pi * pi * ei / (l * l) / p, 1e-6 * pi * pi * ei / (l * l) / p);
    const auto& kv = r->stab(1).knickverlauf[0];
    const double skala = kv(6, 2);
    ASSERT_NE(skala, 0.0);
    for (int i = 0; i <= 12; ++i) {
        EXPECT_NEAR(kv(i, 0), i * l / 12.0, 1e-12);
        EXPECT_NEAR(kv(i, 2) / skala, std::sin(pi * i / 12.0), 1e-6) << i;
    }
    EXPECT_EQ(r->e.syst.knickform[0].size(), 6);

    // portal: columns 1–2, 4–3 of 4 m, beam 2–3 of 6 m, all of one section
    const std::string rahmen =
        "SYST:\nPortal 4 1 1 3 1 0 2 0 6 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n3 6.0 -4.0\n4 6.0 0.0\n" +
        material(10000.0) +
        "STAB:\n1 1 2 1\n2 2 3 1\n3 4 3 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 1000.0\n2 3 2 1 1000.0\nRBED:\n1 1 "
        "1\n2 1 "
        "2\n3 1 3\n4 4 1\n5 4 2\n6 4 3\nEWKO:\n1 1.0\nENDE:\n";
    auto q = rechne(rahmen);
    ASSERT_TRUE(q->ok) << q->p.text();
    const Eigen::VectorXd& f = q->e.syst.knickform[0];
    ASSERT_EQ(f.size(), 12);
    EXPECT_NEAR(f(3), 1.0, 1e-9);   // u of node 2 is the largest displacement
    EXPECT_NEAR(f(6), f(3), 1e-6);  // node 3 sways the same way
    EXPECT_NEAR(f(4), -f(7), 1e-6); // vertical displacements antisymmetric
    EXPECT_NEAR(f(5), f(8), 1e-6);  // rotations equal
    EXPECT_GT(q->e.syst.lambdaExakt[0], 0.0);
    // the portal sways below the load of a column clamped at the base and
    // pinned at the top (ε = 4.493) and above that of a free cantilever (π/2)
    const double e = 4.0 * std::sqrt(q->e.syst.lambdaExakt[0] * 1000.0 / ei);
    EXPECT_GT(e, pi / 2.0);
    EXPECT_LT(e, 4.4934);
}
