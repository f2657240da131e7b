// SPDX-License-Identifier: GPL-3.0-or-later
// Buckling load factor by the determinant scan: K(λ) = ksmtI + λ·(aksmtII − ksmtI).
// For a pinned bar the free DOFs are u_e, φ_a and φ_e; the rotational block is
// (EI/l)·[[α, β], [β, α]], scaled linearly in λ from α = 4, β = 2, so K(λ) is
// singular where 2 + λ·(α − β − 2) = 0 (the symmetric half-wave).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double EI = 21000.0, EA = 2.1e6;
const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";

// stability functions of a bar under compression, ε = l·√(P/EI)
void stabilitaet(double eps, double& alpha, double& beta) {
    const double d = 2.0 * (1.0 - std::cos(eps)) - eps * std::sin(eps);
    alpha = (eps * std::sin(eps) - eps * eps * std::cos(eps)) / d;
    beta = (eps * eps - eps * std::sin(eps)) / d;
}

// n equal horizontal bars of length l, each pinned at both ends (u held at the
// start), each compressed by p at its end node.
std::string gelenkstaebe(int n, double l, double p) {
    std::string knot, stab, klas, rbed;
    int rb = 0;
    for (int i = 0; i < n; ++i) {
        const int a = 2 * i + 1, e = 2 * i + 2;
        const double z = 2.0 * i;
        knot += std::to_string(a) + " 0.0 " + std::to_string(z) + "\n" + std::to_string(e) + " " +
                std::to_string(l) + " " + std::to_string(z) + "\n";
        stab += std::to_string(i + 1) + " " + std::to_string(a) + " " + std::to_string(e) + " 1\n";
        klas += std::to_string(i + 1) + " " + std::to_string(e) + " 1 1 " + std::to_string(-p) + "\n";
        rbed += std::to_string(++rb) + " " + std::to_string(a) + " 1\n";
        rbed += std::to_string(++rb) + " " + std::to_string(a) + " 2\n";
        rbed += std::to_string(++rb) + " " + std::to_string(e) + " 2\n";
    }
    return "SYST:\nKnicken " + std::to_string(2 * n) + " 1 1 " + std::to_string(n) + " 1 0 " +
           std::to_string(n) + " 0 " + std::to_string(rb) + " 0 0 0 1\nKNOT:\n" + knot + kMat + "STAB:\n" +
           stab + "LAFA:\n1 P\nKLAS:\n" + klas + "RBED:\n" + rbed + "EWKO:\n1 1.0\nENDE:\n";
}

} // namespace

// The bar under 0.4·π²EI/l²: the determinant changes sign between λ = 2 and 3,
// false position gives λ* = 2/(2 − (α − β)) = 2.8337…, not the Euler ratio 2.5
// (the stiffness change is scaled linearly). The table holds true determinants.
// Two equal bars buckle together: the determinant only touches zero, yet the
// scan must stop at the same λ.
TEST(Knicken, GelenkstabUndZweiGleicheStaebe) {
    const double l = 5.0;
    const double p = 0.4 * std::numbers::pi * std::numbers::pi * EI / (l * l);
    double alpha = 0, beta = 0;
    stabilitaet(l * std::sqrt(p / EI), alpha, beta);
    const double lambdaStern = 2.0 / (2.0 - (alpha - beta));
    ASSERT_NEAR(lambdaStern, 2.83, 0.005);

    for (int n : {1, 2}) {
        const std::string was = std::to_string(n) + " Stäbe";
        auto r = rechne(gelenkstaebe(n, l, p));
        ASSERT_TRUE(r->ok) << r->p.text();
        const Knickergebnis& k = r->e.syst.knickergebnis(0);
        ASSERT_TRUE(k.knickfaktorGefunden()) << was;
        EXPECT_NEAR(k.knickfaktor(), lambdaStern, 1e-6) << was;
        // the scan stopped at λ = 3: rows λ = 1, 2, 3
        ASSERT_EQ(k.dm.size(), 3u) << was;
        for (int lam = 1; lam <= 3; ++lam)
            EXPECT_EQ(k.dm[static_cast<std::size_t>(lam - 1)].lambda, lam) << was;
        EXPECT_EQ(k.dm[0].verhaeltnis, 1.0) << was;
        // det K(1) = (EA/l · (EI/l)²(α² − β²))^n: the support rows are unit rows
        const double d1 = std::pow(EA / l * std::pow(EI / l, 2) * (alpha * alpha - beta * beta), n);
        EXPECT_NEAR(k.dm[0].det, d1, 1e-9 * d1) << was;
        EXPECT_EQ(k.dmExponent, 0);
        // det K(λ)/D1 at λ = 2 from the linearly scaled functions
        const double a2 = 4.0 + 2.0 * (alpha - 4.0), b2 = 2.0 + 2.0 * (beta - 2.0);
        EXPECT_NEAR(k.dm[1].verhaeltnis, std::pow((a2 * a2 - b2 * b2) / (alpha * alpha - beta * beta), n),
                    1e-9)
            << was;
        EXPECT_LT(std::abs(k.stern.det), 1e-07 * std::abs(d1)) << was;
        EXPECT_GE(k.knickSchritte(), 0);
        EXPECT_LE(k.knickSchritte(), 99);
    }
}

// A pinned column of 60 bars of 1 m: det K(1) is far beyond the range of
// double. The table stays finite with exact ratios, and the factor is the
// Euler ratio P_E/P = 2 (for short elements the linear scaling is nearly exact).
TEST(Knicken, GrosseDeterminantenBleibenEndlich) {
    const int n = 60;
    const double pE = std::numbers::pi * std::numbers::pi * EI / (n * n);
    std::string knot, stab, rbed = "1 1 1\n2 1 2\n3 " + std::to_string(n + 1) + " 2\n";
    for (int i = 1; i <= n + 1; ++i)
        knot += std::to_string(i) + " " + std::to_string(i - 1.0) + " 0.0\n";
    for (int i = 1; i <= n; ++i)
        stab += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
    auto r = rechne("SYST:\nSaeule " + std::to_string(n + 1) + " 1 1 " + std::to_string(n) +
                    " 1 0 1 0 3 0 0 0 1\nKNOT:\n" + knot + kMat + "STAB:\n" + stab + "LAFA:\n1 P\nKLAS:\n1 " +
                    std::to_string(n + 1) + " 1 1 " + std::to_string(-pE / 2.0) + "\nRBED:\n" + rbed +
                    "EWKO:\n1 1.0\nENDE:\n");
    ASSERT_TRUE(r->ok);
    const Knickergebnis& k = r->e.syst.knickergebnis(0);
    EXPECT_GT(k.dmExponent, 300);
    for (const Determinantenwert& z : k.dm) {
        ASSERT_TRUE(std::isfinite(z.det)) << z.lambda;
        ASSERT_TRUE(std::isfinite(z.verhaeltnis)) << z.lambda;
    }
    ASSERT_TRUE(std::isfinite(k.stern.det));
    ASSERT_GE(k.dm.size(), 2u);
    EXPECT_EQ(k.dm[0].verhaeltnis, 1.0);
    EXPECT_GT(k.dm[0].det, 1.0);
    EXPECT_LT(k.dm[0].det, 10.0);
    EXPECT_NEAR(k.dm[1].det / k.dm[0].det, k.dm[1].verhaeltnis, 1e-12);
    EXPECT_NEAR(k.knickfaktor(), 2.0, 2e-3);
    EXPECT_EQ(knicklastenZeilen(r->e).rfind("EK 1: lambda* = 2.00", 0), 0u) << knicklastenZeilen(r->e);
    // λ* and the exact factor agree: no note follows
    EXPECT_EQ(k.knickhinweis(), "");
}

namespace {

// The line after the two factors of EK1 in the protocol ("" when the listing
// ends there).
std::string zeileNachExakt(const std::string& protokoll) {
    const auto a = protokoll.find("  kritischer Lastfaktor (exakt) für EK1: ");
    if (a == std::string::npos) return "<keine Zeile>";
    const auto b = protokoll.find('\n', a);
    if (b == std::string::npos) return "";
    const auto c = protokoll.find('\n', b + 1);
    return protokoll.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
}

std::string hinweisZuHoch(const char* lambda) {
    return std::string("Hinweis: Die lineare Schätzung λ* liegt hier über dem exakten Knicklastfaktor λ = ") +
           lambda + "; maßgebend ist der exakte Wert.";
}

} // namespace

// Where the linear estimate λ* lies on the unsafe side. A column of l = 5 m,
// clamped at its start, held across at its end and compressed by P = EI/l²
// (ε = 1 at λ = 1); its end rotation is free, on a spring c = 4EI/l, or held.
// λ* from one element, scaled linearly: the rotational stiffness at the end is
// (EI/l)·(4 + c·l/EI + λ·(α(1) − 4)), so λ* = (4 + c·l/EI)/(4 − α(1)).
// The exact factor: the column buckles where α(ε) = −c·l/EI — for c = 0 at
// tan ε = ε (ε = 4.4934, Euler's β = 0.699), for c = 4EI/l at ε = 5.3289, held
// at ε = 2π (β = 0.5), where λ* finds nothing at all (the only free DOFs do
// not see the buckling between the held ends). The same column carried by a
// beam of 3.75 m pinned at its far end (c = 3EI/b = 4EI/l) as a frame.
TEST(Knicken, LineareSchaetzungZuHochMitHinweis) {
    const double l = 5.0, p = EI / (l * l);
    ASSERT_DOUBLE_EQ(p, 840.0); // the load of the data sets: ε = 1 at λ = 1
    double alpha1 = 0, beta1 = 0;
    stabilitaet(1.0, alpha1, beta1);
    const std::string kopf =
        "SYST:\nStuetze 2 1 1 1 1 0 1 0 %N% 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 5.0 0.0\n" + kMat +
        "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 1 1 -840.0\nRBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 2\n";
    const std::string rahmen =
        "SYST:\nRahmen 3 1 1 2 1 0 1 0 5 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -5.0\n3 3.75 "
        "-5.0\n" +
        kMat +
        "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 840.0\nRBED:\n1 1 1\n2 1 "
        "2\n3 1 3\n4 3 1\n5 3 2\nEWKO:\n1 1.0\nENDE:\n";
    const struct {
        const char* name;
        std::string text;
        double epsExakt; // ε = l·√(λP/EI) at the exact factor
        double federL;   // c·l/EI; < 0: the end rotation is held, λ* none
        double toleranz; // of the exact factor against the closed form
        std::string hinweis;
    } faelle[] = {
        {"gelenkig", ersetze(kopf, "%N%", "4") + "EWKO:\n1 1.0\nENDE:\n", 4.493409457909064, 0.0, 1e-7,
         hinweisZuHoch("20.19")},
        {"Drehfeder 4EI/l", ersetze(kopf, "%N%", "5") + "5 2 3 16800.0\nEWKO:\n1 1.0\nENDE:\n",
         5.328876640769465, 4.0, 1e-7, hinweisZuHoch("28.40")},
        {"Riegel als Drehfeder", rahmen, 5.328876640769465, 4.0, 1e-2, ""},
        {"eingespannt", ersetze(kopf, "%N%", "5") + "5 2 3\nEWKO:\n1 1.0\nENDE:\n", 2.0 * std::numbers::pi,
         -1.0, 1e-7,
         "Hinweis: Die lineare Schätzung λ* ist hier zu hoch (kein Wert unter 99 gefunden); der exakte "
         "Knicklastfaktor ist λ = 39.48, maßgebend ist der exakte Wert."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto r = rechne(f.text);
        ASSERT_TRUE(r->ok) << r->p.text();
        const System& sy = r->e.syst;
        const double exakt = f.epsExakt * f.epsExakt; // λ = ε²/ε(1)²
        EXPECT_NEAR(sy.knickergebnis(0).lambdaExakt, exakt, f.toleranz * exakt);
        if (f.federL < 0.0) {
            EXPECT_FALSE(sy.knickergebnis(0).knickfaktorGefunden());
        } else {
            const double stern = (4.0 + f.federL) / (4.0 - alpha1);
            ASSERT_TRUE(sy.knickergebnis(0).knickfaktorGefunden());
            EXPECT_NEAR(sy.knickergebnis(0).knickfaktor(), stern, f.toleranz * stern);
            EXPECT_GT(sy.knickergebnis(0).knickfaktor(),
                      1.4 * sy.knickergebnis(0).lambdaExakt); // far on the unsafe side
        }
        const std::string hinweis = sy.knickergebnis(0).knickhinweis();
        if (f.hinweis.empty()) // the frame: its factor is known to 1 % only
            EXPECT_EQ(hinweis.rfind(hinweisZuHoch("28.").substr(0, hinweisZuHoch("28.").find(';')), 0), 0u)
                << hinweis;
        else
            EXPECT_EQ(hinweis, f.hinweis);
        EXPECT_EQ(zeileNachExakt(r->p.text()), "  " + hinweis);
        // the batch listing: the same line after the line of EK 1
        const std::string zeilen = knicklastenZeilen(r->e);
        EXPECT_NE(zeilen.find("\n  " + hinweis + "\n"), std::string::npos) << zeilen;
        EXPECT_EQ(zeilen.rfind("EK 1: lambda* = ", 0), 0u) << zeilen;
    }
}

// Where the note stays away and where the search ends. The pinned bar of the
// first test (λ* = 2.834 against the Euler ratio 2.5: 13 % high) gets it; the
// column of 60 short bars (λ* = 2.00 against 2.0) and a free cantilever, whose
// one element is within 1 % (λ* above the exact π²EI/(4l²P) by 0.75 % for a
// small ε), do not. A beam without compression: neither search finds a factor
// below 99.
TEST(Knicken, HinweisNurWoDieSchaetzungZuHochIst) {
    const double l = 5.0, pi = std::numbers::pi;
    const double p = 0.4 * pi * pi * EI / (l * l);
    auto r = rechne(gelenkstaebe(1, l, p));
    ASSERT_TRUE(r->ok);
    EXPECT_NEAR(r->e.syst.knickergebnis(0).lambdaExakt, 2.5, 2.5e-7);
    EXPECT_EQ(r->e.syst.knickergebnis(0).knickhinweis(), hinweisZuHoch("2.50"));
    EXPECT_EQ(zeileNachExakt(r->p.text()), "  " + hinweisZuHoch("2.50"));

    const std::string kragarm = "SYST:\nKragarm 2 1 1 1 1 0 1 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 5.0 0.0\n" +
                                kMat +
                                "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 1 1 -200.0\nRBED:\n1 1 1\n2 1 2\n3 1 "
                                "3\nEWKO:\n1 1.0\nENDE:\n";
    auto k = rechne(kragarm);
    ASSERT_TRUE(k->ok);
    const double euler = pi * pi * EI / (4.0 * l * l) / 200.0;
    EXPECT_NEAR(k->e.syst.knickergebnis(0).lambdaExakt, euler, 1e-7 * euler);
    ASSERT_TRUE(k->e.syst.knickergebnis(0).knickfaktorGefunden());
    EXPECT_GT(k->e.syst.knickergebnis(0).knickfaktor(), euler);
    EXPECT_LT(k->e.syst.knickergebnis(0).knickfaktor(), 1.01 * euler);
    EXPECT_EQ(k->e.syst.knickergebnis(0).knickhinweis(), "");
    EXPECT_EQ(zeileNachExakt(k->p.text()), "");
    EXPECT_EQ(knicklastenZeilen(k->e).find("Hinweis"), std::string::npos);

    const std::string ohneDruck = "SYST:\nBalken 2 1 1 1 1 1 0 0 3 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 5.0 0.0\n" +
                                  kMat +
                                  "STAB:\n1 1 2 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 "
                                  "2\nEWKO:\n1 1.0\nENDE:\n";
    auto b = rechne(ohneDruck);
    ASSERT_TRUE(b->ok);
    const std::string ende = "Kein Knicklastfaktor unter 99 gefunden; die Suche endet bei 99.";
    EXPECT_FALSE(b->e.syst.knickergebnis(0).knickfaktorGefunden());
    EXPECT_EQ(b->e.syst.knickergebnis(0).lambdaExakt, 0.0);
    EXPECT_EQ(zeileNachExakt(b->p.text()), "  " + ende);
    EXPECT_EQ(knicklastenZeilen(b->e),
              "EK 1: lambda* = kein Knickversagen gefunden, Verfeinerungsschritte = 0\n  " + ende + "\n");
}
