// SPDX-License-Identifier: GPL-3.0-or-later
// The sparse forms of the equation systems: dense matrices taken over into the
// compressed form, solvers that keep the analysis of several patterns, and the
// determinant scan of the buckling factor, which works on a permuted matrix of
// fixed pattern. Each must give exactly (bit for bit) what the plain Eigen
// operation gives, since the protocol lists these numbers in full.

#include <gtest/gtest.h>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseLU>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/GleichungssystemDuenn.h"
#include "analysis/Lagerung.h"
#include "analysis/Sparsemuster.h"
#include "analysis/System.h"
#include "bench/Grossdatensatz.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// a and b have the same pattern, and equal values with equal signs of zero
void erwarteGleich(const Eigen::SparseMatrix<double>& a, const Eigen::SparseMatrix<double>& b,
                   const std::string& was) {
    ASSERT_EQ(a.rows(), b.rows()) << was;
    ASSERT_EQ(a.cols(), b.cols()) << was;
    ASSERT_EQ(a.nonZeros(), b.nonZeros()) << was;
    for (Eigen::Index j = 0; j < a.outerSize(); ++j) {
        Eigen::SparseMatrix<double>::InnerIterator ia(a, j), ib(b, j);
        for (; ia && ib; ++ia, ++ib) {
            ASSERT_EQ(ia.index(), ib.index()) << was << ", Spalte " << j;
            const double x = ia.value(), y = ib.value();
            if (std::isnan(x)) {
                EXPECT_TRUE(std::isnan(y)) << was;
            } else {
                EXPECT_EQ(x, y) << was << " bei (" << ia.index() << ", " << j << ")";
                EXPECT_EQ(std::signbit(x), std::signbit(y))
                    << was << " bei (" << ia.index() << ", " << j << ")";
            }
        }
        EXPECT_FALSE(ia || ib) << was << ", Spalte " << j;
    }
}

// every entry that is not +0.0, from triplets (the form the listing keeps)
Eigen::SparseMatrix<double> ueberTripel(const Eigen::MatrixXd& a) {
    std::vector<Eigen::Triplet<double>> t;
    for (Eigen::Index j = 0; j < a.cols(); ++j)
        for (Eigen::Index i = 0; i < a.rows(); ++i)
            if (a(i, j) != 0.0 || std::signbit(a(i, j)))
                t.emplace_back(static_cast<int>(i), static_cast<int>(j), a(i, j));
    Eigen::SparseMatrix<double> s(a.rows(), a.cols());
    s.setFromTriplets(t.begin(), t.end());
    return s;
}

} // namespace

// Zeros of both signs, NaN, infinities, an empty column, a full one, and the
// degenerate sizes: without −0.0 the result is Eigen's sparseView, with it the
// triplet form of the listing.
TEST(Gleichungssystem, DichtNachDuennWieSparseViewUndListe) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    Eigen::MatrixXd a(4, 5);
    a << 0.0, -0.0, 1.5, 0.0, 2.0,   //
        -0.0, 0.0, -2.5, 0.0, nan,   //
        3.0, 0.0, 1e-300, 0.0, -inf, //
        0.0, -0.0, 4.0, 0.0, 5e-324;
    const Eigen::MatrixXd faelle[] = {a, Eigen::MatrixXd::Zero(3, 3), Eigen::MatrixXd(0, 0),
                                      Eigen::MatrixXd::Constant(2, 3, -0.0), Eigen::MatrixXd::Random(7, 6)};
    for (const Eigen::MatrixXd& m : faelle) {
        const std::string was = std::to_string(m.rows()) + " × " + std::to_string(m.cols());
        const Eigen::SparseMatrix<double> sicht = m.sparseView();
        erwarteGleich(alsKompaktDuenn(m), sicht, "ohne −0: " + was);
        erwarteGleich(alsKompaktDuenn(m, true), ueberTripel(m), "mit −0: " + was);
        EXPECT_TRUE(alsKompaktDuenn(m).isCompressed());
    }
    // the −0.0 entries of the first matrix are kept only in the listing form
    EXPECT_EQ(alsKompaktDuenn(a).nonZeros(), 9);
    EXPECT_EQ(alsKompaktDuenn(a, true).nonZeros(), 12);
}

// A solver that alternates between two patterns (and meets a third) analyses
// each again only when it was pushed out, and its solutions are those of a
// fresh factorisation, bit for bit.
TEST(Gleichungssystem, ZerlegungBehaeltMehrereMuster) {
    auto matrix = [](int variante, double s) {
        Eigen::MatrixXd k = Eigen::MatrixXd::Zero(6, 6);
        for (int i = 0; i < 6; ++i) {
            k(i, i) = 4.0 + s * i;
            if (i + 1 < 6) k(i, i + 1) = k(i + 1, i) = -1.0 - 0.1 * s;
        }
        if (variante >= 1) k(0, 5) = k(5, 0) = 0.5 * s;
        if (variante == 2) k(1, 4) = k(4, 1) = -0.3;
        return Eigen::SparseMatrix<double>(k.sparseView());
    };
    const Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(6, 1.0, 2.0);
    MusterbewussteZerlegung<Eigen::SparseLU<Eigen::SparseMatrix<double>>> kurz;
    const int folge[] = {0, 1, 0, 1, 2, 0, 2, 1};
    for (int i = 0; i < 8; ++i) {
        const Eigen::SparseMatrix<double> k = matrix(folge[i], 1.0 + 0.37 * i);
        Eigen::SparseLU<Eigen::SparseMatrix<double>> frisch;
        frisch.compute(k);
        auto& lu = kurz.zerlege(k);
        ASSERT_EQ(lu.info(), Eigen::Success);
        const Eigen::VectorXd x = lu.solve(b), y = frisch.solve(b);
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(x(r), y(r)) << "Schritt " << i << ", Zeile " << r;
    }
}

// The determinant table of every action combination of the largest
// second-order set (hinges, bedding, a bar without bending stiffness, a
// combination without load) and of the storey frame: every row is the LDLᵀ of
// ksmtI + λ·(aksmtII − ksmtI) formed and factorised as Eigen does it plainly,
// the same ratio det K(λ) / det K(1) to the last bit.
TEST(Gleichungssystem, DeterminantentafelWieEinfacheFaktorisierung) {
    for (const std::string& text : {bench::grossdatensatzII(), bench::rahmenII()}) {
        // the calculation alone (the protocol of the large set has half a gigabyte)
        AufzeichnendeMeldungen m;
        const auto d = pruefeEingabedaten(text, m);
        const Ergebnis e = berechne(*d, m, festeUhr);
        ASSERT_TRUE(e.vollstaendig);
        const System& sy = e.syst;
        const Eigen::SparseMatrix<double> k1 = sy.ksmtI.sparseView();
        int zeilen = 0;
        for (int k = 0; k < sy.anzEinwKomb; ++k) {
            const Knickergebnis& kr = sy.knickergebnis(k);
            if (kr.dm.empty()) continue;
            Eigen::SparseMatrix<double> g = sy.aksmtII[static_cast<std::size_t>(k)];
            g -= k1;
            auto logDet = [&](double lambda, int& vorzeichen) {
                const Eigen::SparseMatrix<double> kl = k1 + lambda * g;
                Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(kl);
                EXPECT_EQ(ldlt.info(), Eigen::Success);
                const Eigen::VectorXd dd = ldlt.vectorD();
                double summe = 0.0;
                int neg = 0;
                for (Eigen::Index i = 0; i < dd.size(); ++i) {
                    if (dd(i) < 0.0) ++neg;
                    summe += std::log(std::abs(dd(i)));
                }
                vorzeichen = neg % 2 ? -1 : 1;
                return summe;
            };
            int v1 = 0;
            const double l1 = logDet(1.0, v1);
            for (const Determinantenwert& z : kr.dm) {
                int v = 0;
                const double l = logDet(z.lambda, v);
                EXPECT_EQ(z.verhaeltnis, v * v1 * std::exp(l - l1)) << "EK" << k + 1 << ", λ = " << z.lambda;
                ++zeilen;
            }
        }
        EXPECT_GT(zeilen, 100);
    }
}

// The sparse pass against the dense assembly of the first order, on bars whose
// entries cancel to exact zeros and carry −0.0, with a node no bar uses: the
// bars (Gleichungssystem::addiereStab), then the supports of a data set
// (baueLagerungEin: rigid ones, springs, a spring on a rigid DOF and a rigid
// support on a sprung one), a held rotation and the column a prescribed
// displacement reads. sm, smt, their compressed forms and the dense sm of the
// reactions agree bit for bit, in a second pass on the same places too.
TEST(Gleichungssystem, DuennerPassWieDichteAssemblierung) {
    const int nKnoten = 6, n = 3 * nKnoten;
    // bars between nodes (node 6 has none)
    const std::vector<std::pair<int, int>> staebe = {{1, 2}, {2, 3}, {3, 4}, {1, 4}, {2, 4}, {4, 5}, {1, 2}};
    std::vector<std::array<int, 6>> positionen(staebe.size() + 1);
    for (std::size_t i = 0; i < staebe.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            positionen[i + 1][static_cast<std::size_t>(k)] = 3 * (staebe[i].first - 1) + k;
            positionen[i + 1][static_cast<std::size_t>(k) + 3] = 3 * (staebe[i].second - 1) + k;
        }
    Datensatz d;
    d.rb = {Auflager{},
            Auflager(1, 1, 1),
            Auflager(2, 1, 2),
            Auflager(3, 3, 3, 250.0),
            Auflager(4, 5, 2, 1e4),
            Auflager(5, 5, 2),
            Auflager(6, 2, 1),
            Auflager(7, 2, 1, 30.0)};
    d.syst.anzRandbed = static_cast<int>(d.rb.size()) - 1;
    const int gehalten = 3 * (6 - 1) + 2; // the rotation of node 6

    Duennpass dp;
    for (int pass = 0; pass < 2; ++pass) {
        Gleichungssystem g;
        g.beginne(n, 1);
        if (!dp.eingerichtetFuer(n, positionen)) dp.richteEin(n, positionen);
        dp.beginne();
        for (std::size_t i = 1; i < positionen.size(); ++i) {
            Eigen::Matrix<double, 6, 6> k = Eigen::Matrix<double, 6, 6>::Random() * (10.0 + pass);
            k(0, 1) = -0.0;
            k(2, 2) = 0.0;
            if (i == 7) k = -k.eval(); // bar 7 cancels bar 1 exactly, with −0.0 where both had zero
            if (i == 1) k.setConstant(pass + 1.0);
            if (i == 7) k.setConstant(-(pass + 1.0));
            g.addiereStab(positionen[i], k, Eigen::MatrixXd::Zero(6, 1), Eigen::MatrixXd::Zero(6, 1));
            dp.addiereStab(static_cast<int>(i), k);
        }
        erwarteGleich(dp.sm(true), alsKompaktDuenn(g.sm, true), "sm mit −0");
        erwarteGleich(dp.sm(false), alsKompaktDuenn(g.sm), "sm");

        g.smt = g.sm;
        dp.smtAusSm();
        for (int j : {0, 4, 13, 17}) {
            const Eigen::VectorXd a = dp.smtSpalte(j), b = g.smt.col(j);
            for (int r = 0; r < n; ++r)
                EXPECT_EQ(std::signbit(a(r)), std::signbit(b(r))) << "Spalte " << j;
            EXPECT_EQ(a, b) << "Spalte " << j;
        }
        Eigen::MatrixXd lvt = Eigen::MatrixXd::Ones(n, 1);
        baueLagerungEin(d, g.smt, lvt);
        g.smt(gehalten, gehalten) = 1.0;
        for (int i = 1; i <= d.syst.anzRandbed; ++i) {
            const Auflager& a = d.rb[static_cast<std::size_t>(i)];
            const int z = freiheitsgradZeile(a.knNr, a.art);
            if (a.federsteifigkeit >= 0.0)
                dp.addiereDiagonale(z, a.federsteifigkeit);
            else
                dp.einheitszeile(z);
        }
        dp.setzeDiagonale(gehalten, 1.0);
        erwarteGleich(dp.smt(true), alsKompaktDuenn(g.smt, true), "smt mit −0");
        erwarteGleich(dp.smt(false), alsKompaktDuenn(g.smt), "smt");
        EXPECT_EQ(dp.smtDicht(), g.smt);
        EXPECT_EQ(dp.smDicht(), g.sm);
        EXPECT_TRUE(dp.smtEndlich());
    }
    // other bars: other places
    positionen.pop_back();
    EXPECT_FALSE(dp.eingerichtetFuer(n, positionen));
    EXPECT_FALSE(dp.eingerichtetFuer(n + 3, positionen));
}

// The symmetric factorisation laid out once per pattern gives the pivots of
// Eigen's SimplicialLDLT of each matrix, bit for bit, also when the patterns
// change in between and for an indefinite matrix (negative pivots, as the
// count of critical factors reads them).
TEST(Gleichungssystem, GeordneteLDLTWieSimplicialLDLT) {
    auto matrix = [](int variante, double s) {
        const int n = 12;
        Eigen::MatrixXd k = Eigen::MatrixXd::Zero(n, n);
        for (int i = 0; i < n; ++i) {
            k(i, i) = 5.0 + s * std::sin(1.0 + i);
            for (int j : {i + 1, i + 4 + variante})
                if (j < n) k(i, j) = k(j, i) = -1.0 - 0.1 * s * std::cos(1.0 * i * j);
        }
        if (variante == 2) k(0, 0) = -3.0; // indefinite
        return Eigen::SparseMatrix<double>(k.sparseView());
    };
    GeordneteLDLT g;
    const int folge[] = {0, 0, 1, 0, 2, 2, 1};
    for (int i = 0; i < 7; ++i) {
        Eigen::SparseMatrix<double> k = matrix(folge[i], 0.5 + 0.3 * i);
        if (i == 3) k.uncompress(); // an uncompressed matrix of the same pattern
        const Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> frisch(k);
        const auto& ldlt = g.zerlege(k);
        ASSERT_EQ(ldlt.info(), Eigen::Success);
        const Eigen::VectorXd a = ldlt.vectorD(), b = frisch.vectorD();
        ASSERT_EQ(a.size(), b.size());
        for (Eigen::Index r = 0; r < a.size(); ++r)
            EXPECT_EQ(a(r), b(r)) << "Schritt " << i << ", Pivot " << r;
        EXPECT_EQ(folge[i] == 2, (a.array() < 0.0).any()) << "Schritt " << i;
    }
}

// End to end: a frame with a spring, a settlement of a rigid support, a
// leaning column (its base rotation held) and two action combinations, once
// without inclined nodes (the sparse pass) and once with a node turned by 360°
// (the dense pass of inclined nodes, whose axes then differ from the global ones
// only by rounding): the same passes, displacements, reactions and factors.
TEST(Gleichungssystem, DuennerPassWieDichterMitGeneigtemKnoten) {
    auto datensatz = [](const std::string& knoten2) {
        return "Rahmen\nSYST:\nRahmen 5 1 1 4 2 2 2 0 7 1 0 0 2\nKNOT:\n1 0.0 0.0\n" + knoten2 +
               "\n3 5.0 0.0\n4 5.0 -4.0\n5 10.0 -4.0\n"
               "MATE:\n1 STAHL1 21000 23.5 1.2e-05 78.5\nQUER:\n1 1 53.8 8356 30\n"
               "STAB:\n1 1 2 1\n2 2 4 1\n3 3 4 1 001001\n4 4 5 1\nLAFA:\n1 Last\n2 Senkung\n"
               "SLAS:\n1 2 q 1 10.0\n2 4 q 1 5.0\nKLAS:\n1 4 2 1 400.0\n2 2 1 1 15.0\n"
               "RBED:\n1 1 1\n2 1 2\n3 1 3\n4 3 1\n5 3 2\n6 5 2 5000.0\n7 5 1\n"
               "VBED:\n1 1 2 2 0.01\nEWKO:\n1 1.0 1.0\n2 1.35 0.0\nENDE:\n";
    };
    AufzeichnendeMeldungen m1, m2;
    const auto d1 = pruefeEingabedaten(datensatz("2 0.0 -4.0"), m1);
    const auto d2 = pruefeEingabedaten(datensatz("2 0.0 -4.0 360.0"), m2);
    const Ergebnis duenn = berechne(*d1, m1, festeUhr), dicht = berechne(*d2, m2, festeUhr);
    ASSERT_TRUE(duenn.vollstaendig);
    ASSERT_TRUE(dicht.vollstaendig);
    ASSERT_FALSE(duenn.syst.bGeneigteKnoten);
    ASSERT_TRUE(dicht.syst.bGeneigteKnoten);
    ASSERT_EQ(duenn.zweiteOrdnung.size(), 2u);
    ASSERT_EQ(dicht.zweiteOrdnung.size(), 2u);
    auto gleich = [](const Eigen::MatrixXd& a, const Eigen::MatrixXd& b, const std::string& was) {
        ASSERT_EQ(a.rows(), b.rows()) << was;
        ASSERT_EQ(a.cols(), b.cols()) << was;
        const double skala = std::max(1e-12, b.cwiseAbs().maxCoeff());
        for (Eigen::Index i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a(i), b(i), 1e-9 * skala) << was << ", Zeile " << i;
    };
    for (int k = 0; k < 2; ++k) {
        const std::string ek = "EK" + std::to_string(k + 1);
        const Systemmatrizen &a = duenn.zweiteOrdnung[static_cast<std::size_t>(k)].matrizen,
                             &b = dicht.zweiteOrdnung[static_cast<std::size_t>(k)].matrizen;
        gleich(a.vvt, b.vvt, ek + " vvt");
        gleich(a.art, b.art, ek + " art");
        gleich(a.lvt, b.lvt, ek + " lvt");
        gleich(Eigen::MatrixXd(a.smt), Eigen::MatrixXd(b.smt), ek + " smt");
        const Knickergebnis &ka = duenn.syst.knickergebnis(k), &kb = dicht.syst.knickergebnis(k);
        EXPECT_EQ(ka.nite, kb.nite) << ek;
        EXPECT_NEAR(ka.lambdaExakt, kb.lambdaExakt, 1e-9 * kb.lambdaExakt) << ek;
        EXPECT_GT(ka.lambdaExakt, 1.0) << ek;
    }
    // the settlement reaches the solution: w of node 1 is the prescribed 0.01 m
    EXPECT_DOUBLE_EQ(duenn.zweiteOrdnung[0].matrizen.vvt(1, 0), 0.01);
    EXPECT_EQ(duenn.zweiteOrdnung[1].matrizen.vvt(1, 0), 0.0);
}
