// SPDX-License-Identifier: GPL-3.0-or-later
// Distributions along the bars, the bar stiffness for axial force and
// bedding, the field transfer matrices and the utilisation.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// A frame with a start hinge (bar 2), an end hinge (bar 3), inclined and
// vertical bars, and every kind of member load, temperature, nodal loads, a load
// combination and two influence lines.
const std::string kRahmen = R"(SYST:
Rahmen 5 1 1 4 3 9 1 0 5 0 1 2 0
KNOT:
1 0.0 0.0
2 0.0 -4.0
3 5.0 -5.5
4 8.0 -4.0
5 8.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 0.0
QUER:
1 1 100 10000 30
STAB:
1 1 2 1
2 2 3 1 001000
3 3 4 1 000001
4 4 5 1
LAFA:
1 q
2 mT
3 xn
SLAS:
1 2 q 1 3.0 6.0
2 3 Z 1 5.0
3 2 m 2 2.0 4.0
4 1 T 2 20.0
5 1 t 2 10.0
6 4 x 3 2.0 1.0
7 1 n 3 1.0 3.0
8 3 X 3 4.0
9 4 z 1 1.5
KLAS:
1 2 1 2 10.0
RBED:
1 1 1
2 1 2
3 1 3
4 5 1
5 5 2
LAKO:
1 1.35 1.5 0.9
EFLI:
1 1 000001
2 3 010000
ENDE:
)";

} // namespace

// Point 12 of every column reproduces the end displacements (where the end is not
// released) and the end forces; point 0 the start values where not released.
TEST(AnalyseVerlaeufe, PunktZwoelfTrifftDieStabendgroessen) {
    auto r = rechne(kRahmen);
    ASSERT_TRUE(r->ok) << r->p.text();
    const int nLV = r->d->syst.anzLastvekt;
    ASSERT_EQ(nLV, 6);
    // the displacements u, w, φ and the forces N, Vz, My of a bar end
    const Zg weg[] = {Zg::U, Zg::W, Zg::Phi}, kraft[] = {Zg::N, Zg::Vz, Zg::My};
    for (int s = 1; s <= 4; ++s) {
        const Stab2D& st = r->stab(s);
        const Stabergebnis& se = r->e.ergebnis(s);
        for (int c = 0; c < nLV; ++c) {
            const Lastsituation ls = lastsituation(r->e.syst, c);
            const double skalaV = std::max(1e-6, se.vv.col(c).cwiseAbs().maxCoeff());
            const double skalaF = std::max(1.0, se.sev.col(c).cwiseAbs().maxCoeff());
            for (int k = 0; k < 3; ++k) {
                const std::string was = "Stab " + std::to_string(s) + ", Spalte " + std::to_string(c) +
                                        ", Größe " + std::to_string(k);
                if (st.stabendgelenke[static_cast<std::size_t>(3 + k)] == '0') {
                    EXPECT_NEAR(r->zustand(ls, weg[k], s, 12), se.vv(3 + k, c), 1e-9 * skalaV) << was;
                }
                EXPECT_NEAR(r->zustand(ls, kraft[k], s, 12), se.sev(3 + k, c), 1e-9 * skalaF) << was;
                if (st.stabendgelenke[static_cast<std::size_t>(k)] == '0') {
                    EXPECT_NEAR(r->zustand(ls, weg[k], s, 0), se.vv(k, c), 1e-9 * skalaV) << was;
                }
                EXPECT_NEAR(r->zustand(ls, kraft[k], s, 0), -se.sev(k, c), 1e-9 * skalaF) << was;
            }
            EXPECT_DOUBLE_EQ(r->zustand(ls, Zg::X, s, 12), st.laenge());
        }
    }
    // released moments are zero at the hinges, in every load situation
    for (const Lastsituation ls : {Lastsituation::lf(1), Lastsituation::lf(2), Lastsituation::lf(3),
                                   Lastsituation::lk(1), Lastsituation::el(1), Lastsituation::el(2)}) {
        EXPECT_NEAR(r->zustand(ls, Zg::My, 2, 0), 0.0, 1e-9);
        EXPECT_NEAR(r->zustand(ls, Zg::My, 3, 12), 0.0, 1e-9);
    }
    // a load combination is the weighted sum of its load cases, along the bar too
    const auto m2 = [&](Lastsituation ls, int i) { return r->zustand(ls, Zg::My, 2, i); };
    for (int i = 0; i <= 12; ++i)
        EXPECT_NEAR(m2(Lastsituation::lk(1), i),
                    1.35 * m2(Lastsituation::lf(1), i) + 1.5 * m2(Lastsituation::lf(2), i) +
                        0.9 * m2(Lastsituation::lf(3), i),
                    1e-9);
}

const std::string kUnterspannung = R"(SYST:
Unterspannung 4 1 3 5 1 2 0 0 4 0 0 0 0
KNOT:
1 0.0 0.0
2 4.0 0.0
3 8.0 0.0
4 4.0 1.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 39.1 3890 24 12
2 1 20.0 0.0 5
3 1 12.6 0.0 4
STAB:
1 1 2 1
2 2 3 1
3 2 4 2
4 1 4 3
5 4 3 3
LAFA:
1 Dach
SLAS:
1 1 q 1 15.0
2 2 q 1 15.0
RBED:
1 1 1
2 1 2
3 3 2
4 4 3
ENDE:
)";

// Bars with I = 0 (a king-post truss under a beam): no shear force and no moment,
// the rotation is the chord rotation, the utilisation is N/A/fy.
TEST(AnalyseVerlaeufe, StabOhneBiegesteifigkeit) {
    auto r = rechne(kUnterspannung);
    ASSERT_TRUE(r->ok) << r->p.text();
    const Lastsituation lf1 = Lastsituation::lf(1);
    for (int s : {3, 4, 5}) {
        const Stab2D& st = r->stab(s);
        const Stabergebnis& se = r->e.ergebnis(s);
        const double sehne = (se.vv(1, 0) - se.vv(4, 0)) / st.laenge();
        for (int i : {0, 6, 12}) {
            const auto wert = [&](Zg q) { return r->zustand(lf1, q, s, i); };
            EXPECT_EQ(wert(Zg::Vz), 0.0) << "Stab " << s;
            EXPECT_EQ(wert(Zg::My), 0.0) << "Stab " << s;
            EXPECT_NEAR(wert(Zg::Phi), sehne, 1e-12) << "Stab " << s;
            const auto& q = r->d->qs[static_cast<std::size_t>(st.qsNr)];
            EXPECT_NEAR(wert(Zg::SigmaOben), wert(Zg::N) / q.flaeche / 23.5, 1e-12) << "Stab " << s;
            EXPECT_NEAR(wert(Zg::SigmaUnten), wert(Zg::N) / q.flaeche / 23.5, 1e-12) << "Stab " << s;
        }
    }
    EXPECT_LT(r->zustand(lf1, Zg::N, 3, 6), 0.0); // post in compression

    // the same truss bars declared hinged at both ends give the same forces: a
    // released rotation without any stiffness has nothing to condense
    std::string text = ersetze(
        ersetze(ersetze(kUnterspannung, "3 2 4 2\n", "3 2 4 2 001001\n"), "4 1 4 3\n", "4 1 4 3 001001\n"),
        "5 4 3 3\n", "5 4 3 3 001001\n");
    auto g = rechne(text);
    ASSERT_TRUE(g->ok) << g->p.text();
    EXPECT_TRUE(g->m.mitArt("Fehler").empty());
    for (int s : {1, 3, 4, 5})
        EXPECT_NEAR(g->zustand(lf1, Zg::N, s, 6), r->zustand(lf1, Zg::N, s, 6), 1e-9) << "Stab " << s;
    EXPECT_GT(r->zustand(lf1, Zg::N, 4, 6), 0.0); // tie in tension
    // node 2 in equilibrium: the post takes the jump of the beam's shear force
    EXPECT_NEAR(r->zustand(lf1, Zg::N, 3, 6), r->e.ergebnis(1).sev(4, 0) + r->e.ergebnis(2).sev(1, 0), 1e-9);
}

// A start hinge on a bar of exactly 1 m: the hinge rotation follows from the end
// conditions and the distribution meets the end values.
TEST(AnalyseVerlaeufe, StartgelenkAufStabVonEinemMeter) {
    auto r = rechne("SYST:\nMeter 3 1 1 2 1 1 0 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 1.0 0.0\n3 2.0 0.0\n"
                    "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
                    "STAB:\n1 1 2 1\n2 2 3 1 001000\nLAFA:\n1 q\nSLAS:\n1 2 q 1 10.0\n"
                    "RBED:\n1 1 1\n2 1 2\n3 1 3\n4 3 2\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Lastsituation lf1 = Lastsituation::lf(1);
    EXPECT_TRUE(r->m.mitArt("Fehler").empty());
    // bar 2 is simply supported between the hinge and node 3: M(mid) = ql²/8
    EXPECT_NEAR(r->zustand(lf1, Zg::My, 2, 6), 10.0 / 8.0, 1e-9);
    EXPECT_NEAR(r->zustand(lf1, Zg::W, 2, 12), 0.0, 1e-12);
    EXPECT_NEAR(r->zustand(lf1, Zg::Phi, 2, 12), r->e.ergebnis(2).vv(5, 0), 1e-12);
    // its own start rotation differs from that of the node (node 2 belongs to the cantilever)
    EXPECT_NEAR(r->zustand(lf1, Zg::Phi, 2, 0), -10.0 / (24.0 * 21000.0) + r->e.ergebnis(2).vv(1, 0), 1e-12);
}

// Rotational bedding kφ acts like a tension: EI·w'''' − kφ·w'' = q. Simply
// supported bar L = 4, EI = 21000, kφ = 5250 (k = √(kφ/EI) = 0.5), q = 10:
// M = q/k²·(1 − cosh k(x − L/2) / cosh kL/2).
TEST(AnalyseVerlaeufe, DrehbettungWieZugstab) {
    auto r = rechne("SYST:\nDrehbettung 2 1 1 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n"
                    "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
                    "STAB:\n1 1 2 1 000000 0.0 0.0 5250.0\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\n"
                    "RBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Lastsituation lf1 = Lastsituation::lf(1);
    const double L = 4.0, q = 10.0, ei = 21000.0, k = 0.5, C = std::cosh(k * L / 2);
    for (int i = 0; i <= 12; ++i) {
        const double x = i * L / 12;
        const double m = q / (k * k) * (1 - std::cosh(k * (x - L / 2)) / C);
        const double w =
            q / (ei * k * k) * (x * (L - x) / 2 + (std::cosh(k * (x - L / 2)) - C) / (k * k * C));
        EXPECT_NEAR(r->zustand(lf1, Zg::My, 1, i), m, 1e-9 * q * L * L) << "Punkt " << i;
        EXPECT_NEAR(r->zustand(lf1, Zg::W, 1, i), w, 1e-9 * std::abs(w) + 1e-15) << "Punkt " << i;
        EXPECT_NEAR(r->zustand(lf1, Zg::BphiPhi, 1, i), -5250.0 * r->zustand(lf1, Zg::Phi, 1, i), 1e-12);
    }
    // the bedding lowers the midspan moment below ql²/8
    EXPECT_LT(r->zustand(lf1, Zg::My, 1, 6), q * L * L / 8);
    EXPECT_NEAR(r->art(1, 2, 0), -q * L / 2, 1e-9);
    EXPECT_NEAR(r->zustand(lf1, Zg::W, 1, 12), r->e.ergebnis(1).vv(4, 0), 1e-15);
    EXPECT_NEAR(r->zustand(lf1, Zg::Phi, 1, 12), r->e.ergebnis(1).vv(5, 0), 1e-12);
}

TEST(AnalyseVerlaeufe, AusnutzungNachDenBeispielen) {
    // tension N = 10 kN, A = 10 cm², fy = 24; bending M = 1 kNm, I = 100 cm⁴, h = 10 cm, fy = 10
    const struct {
        const char* fy;
        const char* klas;
        double oben, unten;
    } faelle[] = {
        {"24.0", "1 2 1 1 10.0", 10.0 / 10.0 / 24.0, 10.0 / 10.0 / 24.0},
        {"10.0", "1 2 3 1 1.0", -0.5, 0.5},
    };
    for (const auto& f : faelle) {
        auto r =
            rechne(std::string("SYST:\nAusnutzung 2 1 1 1 1 0 1 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 2.0 0.0\n") +
                   "MATE:\n1 STAHL1 21000 " + f.fy +
                   " 1.2e-05 0.0\nQUER:\n1 1 10 100 10\nSTAB:\n1 1 2 1\n"
                   "LAFA:\n1 L\nKLAS:\n" +
                   f.klas + "\nRBED:\n1 1 1\n2 1 2\n3 1 3\nENDE:\n");
        ASSERT_TRUE(r->ok) << r->p.text();
        const Lastsituation lf1 = Lastsituation::lf(1);
        for (int i : {0, 6, 12}) {
            EXPECT_NEAR(r->zustand(lf1, Zg::SigmaOben, 1, i), f.oben, 1e-12) << f.klas;
            EXPECT_NEAR(r->zustand(lf1, Zg::SigmaUnten, 1, i), f.unten, 1e-12) << f.klas;
        }
    }
}

namespace {

// One bar of length 4 m, EI = 21000, EA = 2.1e6, built by the reader.
std::unique_ptr<Datensatz> einStab(const std::string& gelenke = "000000") {
    AufzeichnendeMeldungen m;
    return pruefeEingabedaten("SYST:\nS 2 1 1 1 1 0 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n"
                              "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
                              "STAB:\n1 1 2 1 " +
                                  gelenke + "\nLAFA:\n1 L\nRBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n",
                              m);
}

} // namespace

TEST(AnalyseSteifigkeit, AxialkraftUndStabilitaetsfunktionen) {
    auto d = einStab();
    Stab2D st(d->s[1]);
    const double l = 4.0, ei = 21000.0;
    st.stabsteifigkeitsmatrix(0.0, 0.0, 0.0);
    const Matrix6 k0 = st.sm;
    EXPECT_DOUBLE_EQ(k0(1, 1), 12 * ei / (l * l * l));
    EXPECT_DOUBLE_EQ(k0(1, 2), -6 * ei / (l * l));
    EXPECT_DOUBLE_EQ(k0(2, 2), 4 * ei / l);
    EXPECT_DOUBLE_EQ(k0(2, 5), 2 * ei / l);
    EXPECT_DOUBLE_EQ(k0(0, 0), 2.1e6 / l);

    // below the threshold the first-order matrix, exactly
    st.stabsteifigkeitsmatrix(4.9e-05, 0.0, 0.0);
    EXPECT_EQ(st.sm, k0);

    // Euler load of the pinned bar: α = β = π²/4 and s1 = 0
    const double pe = std::numbers::pi * std::numbers::pi * ei / (l * l);
    st.stabsteifigkeitsmatrix(-pe, 0.0, 0.0);
    EXPECT_NEAR(st.sm(2, 2), ei / l * std::numbers::pi * std::numbers::pi / 4, 1e-9 * ei);
    EXPECT_NEAR(st.sm(2, 5), ei / l * std::numbers::pi * std::numbers::pi / 4, 1e-9 * ei);
    EXPECT_NEAR(st.sm(1, 1), 0.0, 1e-9 * ei);

    // tension, ε = 2 and ε = 0.7 (the latter summed as a series), against the closed form
    for (double eps : {2.0, 0.7, 40.0}) {
        const double h = eps * eps * ei / (l * l);
        const double sh = std::sinh(eps), ch = std::cosh(eps), dd = 2 * (ch - 1) - eps * sh;
        const double alpha = (eps * sh - eps * eps * ch) / dd, beta = (eps * eps - eps * sh) / dd;
        st.stabsteifigkeitsmatrix(h, 0.0, 0.0);
        EXPECT_NEAR(st.sm(2, 2), ei / l * alpha, 1e-11 * ei * eps) << eps;
        EXPECT_NEAR(st.sm(2, 5), ei / l * beta, 1e-11 * ei * eps) << eps;
        EXPECT_NEAR(st.sm(1, 1), ei / (l * l * l) * (2 * (alpha + beta) + eps * eps), 1e-11 * ei * eps * eps)
            << eps;
    }

    // a tiny axial force: 12EI/l³ + H/l without cancellation noise
    st.stabsteifigkeitsmatrix(1e-04, 0.0, 0.0);
    EXPECT_NEAR(st.sm(1, 1), 12 * ei / (l * l * l) + 1e-04 * 6 / (5 * l), 1e-12 * ei);
    EXPECT_NEAR(st.sm(2, 2), 4 * ei / l + 2e-04 * l / 15, 1e-12 * ei);

    // the rotational bedding stiffens like a tension of the same size
    st.stabsteifigkeitsmatrix(0.0, 0.0, 0.0, 300.0);
    const Matrix6 kPhi = st.sm;
    st.stabsteifigkeitsmatrix(300.0, 0.0, 0.0);
    EXPECT_EQ(kPhi, st.sm);

    // Bedding: the exact stiffness of the bedded bar. Axially EA·u'' = kx·u with
    // μ = √(kx/EA): EA·μ·coth μl on the diagonal, −EA·μ/sinh μl across (close
    // to the consistent kx·l/3 and kx·l/6 for small μl). The transverse share
    // (λl ≈ 1.06 here) is tested against the Winkler beam in test_Bettung.cpp;
    // it lies within a few per cent of the consistent cubic one.
    st.stabsteifigkeitsmatrix(0.0, 60.0, 420.0);
    const double ea = 2.1e6, mu = std::sqrt(60.0 / ea);
    EXPECT_NEAR(st.sm(0, 0), ea * mu / std::tanh(mu * l), 1e-9 * ea / l);
    EXPECT_NEAR(st.sm(0, 3), -ea * mu / std::sinh(mu * l), 1e-9 * ea / l);
    EXPECT_NEAR(st.sm(0, 0) - k0(0, 0), 60.0 * l / 3, 1e-3 * 60.0 * l);
    EXPECT_NEAR(st.sm(1, 1) - k0(1, 1), 156.0 * l, 0.02 * 156.0 * l);
    EXPECT_NEAR(st.sm(2, 5) - k0(2, 5), -3.0 * l * l * l, 0.02 * 3.0 * l * l * l);
}

TEST(AnalyseSteifigkeit, GelenkeKondensieren) {
    auto d = einStab("001001");
    Stab2D st(d->s[1]);
    AufzeichnendeMeldungen m;
    st.stabsteifigkeitsmatrix(0.0, 0.0, 0.0);
    st.lastmatrix(*d, m);
    st.modifiziereMatrizen(m);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            if (i != 0 && i != 3 && j != 0 && j != 3) {
                EXPECT_NEAR(st.sm(i, j), 0.0, 1e-9) << i << "," << j;
            }
    EXPECT_DOUBLE_EQ(st.sm(0, 0), 2.1e6 / 4.0);
    EXPECT_DOUBLE_EQ(st.sm(0, 3), -2.1e6 / 4.0);
}

TEST(AnalyseUebertragung, OhneBettungVierTermeExakt) {
    EXPECT_EQ(fak(0), 1);
    EXPECT_EQ(fak(1), 1);
    EXPECT_EQ(fak(17), 355687428096000LL);

    auto d = einStab();
    Stab2D st(d->s[1]);
    AufzeichnendeMeldungen m;
    st.lastmatrix(*d, m);
    st.uebertragungsmatrizen(1, m);
    const double D = 4.0, ei = 21000.0, ea = 2.1e6;
    Matrix6 soll = Matrix6::Identity();
    soll(0, 3) = D / ea;
    soll(1, 2) = -D;
    soll(1, 4) = -D * D * D / (6 * ei);
    soll(1, 5) = -D * D / (2 * ei);
    soll(2, 4) = D * D / (2 * ei);
    soll(2, 5) = D / ei;
    soll(5, 4) = D;
    EXPECT_LT((st.um - soll).cwiseAbs().maxCoeff(), 1e-15);
    EXPECT_LT((st.umi * st.um - Matrix6::Identity()).cwiseAbs().maxCoeff(), 1e-12);
}

// Equivalent loads of imperfections for the nominal axial force H0 = −100 kN:
// sway ψ = 200 on a 4 m bar gives end terms ±0.5 kN; a bow ν = 300 on a 6 m bar
// gives q* = 8·100/(6·300) = 0.444 kN/m and end terms −1.333 kN that balance q*·l.
TEST(AnalyseLasten, ImperfektionsErsatzlasten) {
    AufzeichnendeMeldungen m;
    auto d = pruefeEingabedaten(
        "SYST:\nI 4 1 1 2 2 0 0 2 3 0 1 0 1\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 0.0 1.0\n"
        "4 6.0 1.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
        "STAB:\n1 1 2 1\n2 3 4 1\nLAFA:\n1 L\n2 Imp\nIMPF:\n1 1 2 200 0 0.0\n2 2 2 0 300 0.0\n"
        "RBED:\n1 1 1\n2 1 2\n3 2 2\nLAKO:\n1 1.0 1.0\nEWKO:\n1 1.0 1.0\nENDE:\n",
        m);
    Stab2D schief(d->s[1]);
    schief.lastmatrix(*d, m);
    EXPECT_NEAR(schief.elv(1, 1), 0.5, 1e-12);
    EXPECT_NEAR(schief.elv(4, 1), -0.5, 1e-12);
    EXPECT_EQ(schief.impe(0, 1), 0.0);
    EXPECT_EQ(schief.lv.col(1).cwiseAbs().maxCoeff(), 0.0);

    Stab2D bogen(d->s[2]);
    bogen.lastmatrix(*d, m);
    const double qs = 8.0 * 100.0 / (6.0 * 300.0);
    EXPECT_NEAR(bogen.impe(0, 1), qs, 1e-12);
    EXPECT_NEAR(bogen.elv(1, 1), -4.0 / 3.0, 1e-12);
    EXPECT_NEAR(bogen.elv(4, 1), -4.0 / 3.0, 1e-12);
    EXPECT_NEAR(bogen.lv(1, 1), -qs * 3.0, 1e-12);
    EXPECT_NEAR(bogen.lv(2, 1), qs * 36.0 / 12.0, 1e-12);
    // imperfection load cases stay out of load combinations
    EXPECT_EQ(bogen.lv.col(2).cwiseAbs().maxCoeff(), 0.0);
    EXPECT_EQ(bogen.impe(0, 2), 0.0);
}
