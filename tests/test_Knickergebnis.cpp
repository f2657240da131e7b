// SPDX-License-Identifier: GPL-3.0-or-later
// One result per action combination: how its iteration ended, the axial forces
// of the last pass, the determinant table, λ*, the exact critical factor and
// the mode, all read from System::knickergebnis — and the protocol and the
// batch listing say what that struct says.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Zahlformat.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double EI = 21000.0, pi = std::numbers::pi;

// stability functions of a bar under compression, ε = l·√(P/EI)
void stabilitaet(double eps, double& alpha, double& beta) {
    const double d = 2.0 * (1.0 - std::cos(eps)) - eps * std::sin(eps);
    alpha = (eps * std::sin(eps) - eps * eps * std::cos(eps)) / d;
    beta = (eps * eps - eps * std::sin(eps)) / d;
}

// λ* of a pinned bar of one element under the axial force f·P_E: the
// rotational block (EI/l)·[[4 + λ(α − 4), 2 + λ(β − 2)], …] loses definiteness
// first in the antisymmetric rotations, at 2 + λ·(α − β − 2) = 0.
double lambdaSternGelenkstab(double f) {
    double alpha = 0, beta = 0;
    stabilitaet(pi * std::sqrt(f), alpha, beta);
    return 2.0 / (2.0 - (alpha - beta));
}

} // namespace

// A pinned bar of 5 m, u held at its start. LF 1 compresses it by 0.4·P_E, LF 2
// is a moment at its start. Three action combinations: 1.0·LF 1 (below the
// Euler load), 3.125·LF 1 (1.25·P_E, beyond it) and LF 2 alone (no axial
// force). The axial force is known from the start, so every iteration settles
// at pass 1.
TEST(Knickergebnis, EinErgebnisJeEinwirkungskombination) {
    const double l = 5.0, pE = pi * pi * EI / (l * l), p = 0.4 * pE;
    const std::string text = "SYST:\nGelenkstab 2 1 1 1 2 0 2 0 3 0 0 0 3\nKNOT:\n1 0.0 0.0\n2 5.0 0.0\n"
                             "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
                             "STAB:\n1 1 2 1\nLAFA:\n1 P\n2 M\nKLAS:\n1 2 1 1 " +
                             klartext(-p) +
                             "\n2 1 3 2 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\n"
                             "EWKO:\n1 1.0 0.0\n2 3.125 0.0\n3 0.0 1.0\nENDE:\n";
    auto r = rechne(text);
    ASSERT_TRUE(r->ok) << r->p.text();
    const System& sy = r->e.syst;
    ASSERT_EQ(sy.knickergebnisse.size(), 3u);

    const struct {
        const char* name;
        double druck;       // compression of the bar / P_E
        bool oberhalb;      // beyond the first buckling load
        double lambdaStern; // 0: none up to 99
        std::size_t zeilen; // rows of the determinant table
        double exakt;       // P_E / P, 0: none
    } faelle[] = {
        {"EK 1: 0.4 P_E", 0.4, false, lambdaSternGelenkstab(0.4), 3, 2.5},
        {"EK 2: 1.25 P_E", 1.25, true, lambdaSternGelenkstab(1.25), 1, 0.8},
        {"EK 3: ohne Normalkraft", 0.0, false, 0.0, 99, 0.0},
    };
    // the hand values: λ* = 2.834 and 0.752
    ASSERT_NEAR(faelle[0].lambdaStern, 2.8337, 1e-4);
    ASSERT_NEAR(faelle[1].lambdaStern, 0.7522, 1e-4);
    for (int k = 0; k < 3; ++k) {
        const auto& f = faelle[k];
        SCOPED_TRACE(f.name);
        const Knickergebnis& kr = sy.knickergebnis(k);
        EXPECT_EQ(kr.status, IterationsStatus::Konvergiert);
        EXPECT_FALSE(kr.divergiert());
        EXPECT_FALSE(kr.nichtKonvergiert());
        EXPECT_EQ(kr.nite, 1);
        EXPECT_EQ(kr.oberhalbKnicklast, f.oberhalb);
        // the last pass was formed with the bar's own axial force (tension positive)
        ASSERT_EQ(kr.h.size(), 1);
        EXPECT_NEAR(kr.h(0), -f.druck * pE, 1e-9 * pE);

        // the scan: rows λ = 1, 2, … with the ratio 1 at λ = 1
        ASSERT_EQ(kr.dm.size(), f.zeilen);
        for (std::size_t z = 0; z < kr.dm.size(); ++z)
            EXPECT_EQ(kr.dm[z].lambda, static_cast<double>(z + 1));
        EXPECT_EQ(kr.dm[0].verhaeltnis, 1.0);
        EXPECT_EQ(kr.knickfaktorGefunden(), f.lambdaStern > 0.0);
        if (f.lambdaStern > 0.0) {
            EXPECT_NEAR(kr.knickfaktor(), f.lambdaStern, 1e-6);
            EXPECT_EQ(kr.stern.lambda, kr.knickfaktor());
            // at λ* the determinant has vanished to the refinement's tolerance
            EXPECT_LT(std::abs(kr.stern.verhaeltnis), 1e-6);
            EXPECT_GE(kr.verfeinerungen, 0);
            EXPECT_LE(kr.verfeinerungen, 99);
        } else {
            EXPECT_EQ(kr.stern.lambda, 0.0);
            EXPECT_EQ(kr.knickSchritte(), 0);
        }

        // the exact factor and the mode: the half sine, its end rotations
        // opposite and of magnitude 1 (a mode of rotations only), no translation
        EXPECT_NEAR(kr.lambdaExakt, f.exakt, 1e-7 * std::max(f.exakt, 1.0));
        if (f.exakt > 0.0) {
            ASSERT_EQ(kr.knickform.size(), 6);
            EXPECT_NEAR(std::abs(kr.knickform(2)), 1.0, 1e-9);
            EXPECT_NEAR(kr.knickform(5), -kr.knickform(2), 1e-6);
            for (int dof : {0, 1, 3, 4})
                EXPECT_NEAR(kr.knickform(dof), 0.0, 1e-9) << dof;
        } else {
            EXPECT_EQ(kr.knickform.size(), 0);
        }
    }
    // the notes: λ* 13 % above the exact factor of EK 1; none where they agree
    // closely enough (EK 2); the end of the search where neither finds one (EK 3)
    EXPECT_EQ(sy.knickergebnis(0).knickhinweis(),
              "Hinweis: Die lineare Schätzung λ* liegt hier über dem exakten Knicklastfaktor λ = 2.50; "
              "maßgebend ist der exakte Wert.");
    EXPECT_EQ(sy.knickergebnis(1).knickhinweis(), "");
    EXPECT_EQ(sy.knickergebnis(2).knickhinweis(),
              "Kein Knicklastfaktor unter 99 gefunden; die Suche endet bei 99.");
    // no such combination: an empty result
    EXPECT_FALSE(sy.knickergebnis(3).knickfaktorGefunden());
    EXPECT_FALSE(sy.knickergebnis(-1).oberhalbKnicklast);

    // protocol and batch listing write what the struct holds
    const std::string zeilen = knicklastenZeilen(r->e);
    EXPECT_EQ(zeilen.rfind("EK 1: lambda* = " + klartext(sy.knickergebnis(0).knickfaktor()), 0), 0u)
        << zeilen;
    EXPECT_NE(zeilen.find("EK 2: lambda* = " + klartext(sy.knickergebnis(1).knickfaktor()) +
                          ", Verfeinerungsschritte = " + std::to_string(sy.knickergebnis(1).verfeinerungen) +
                          ", oberhalb der Knicklast, kritischer Lastfaktor (exakt) = " +
                          klartext(sy.knickergebnis(1).lambdaExakt) + "\n"),
              std::string::npos)
        << zeilen;
    EXPECT_NE(zeilen.find("EK 3: lambda* = kein Knickversagen gefunden, Verfeinerungsschritte = 0\n"),
              std::string::npos)
        << zeilen;
    const std::string& t = r->p.text();
    EXPECT_NE(t.find("  Knicklastfaktor lambda* (linear) für EK2: " +
                     klartext(sy.knickergebnis(1).knickfaktor()) + ", oberhalb der Knicklast\n"),
              std::string::npos);
    EXPECT_NE(t.find("für EK2-II : (oberhalb der Knicklast – Ergebnisse ungültig)"), std::string::npos);
    EXPECT_EQ(t.find("für EK1-II : ("), std::string::npos);
    EXPECT_NE(t.find("nach Theorie II. Ordnung mit 1 Iteration(en) für EK3:"), std::string::npos);
}
