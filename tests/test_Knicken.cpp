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
        const System& sy = r->e.syst;
        ASSERT_TRUE(sy.knickfaktorGefunden(0)) << was;
        EXPECT_NEAR(sy.knickfaktor(0), lambdaStern, 1e-6) << was;
        for (int lam = 1; lam <= 3; ++lam)
            EXPECT_EQ(sy.dm(lam, 1, 0), lam) << was;
        EXPECT_EQ(sy.dm(4, 1, 0), 0.0) << was;
        EXPECT_EQ(sy.dm(1, 2, 0), 1.0) << was;
        // det K(1) = (EA/l · (EI/l)²(α² − β²))^n: the support rows are unit rows
        const double d1 = std::pow(EA / l * std::pow(EI / l, 2) * (alpha * alpha - beta * beta), n);
        EXPECT_NEAR(sy.dm(1, 0, 0), d1, 1e-9 * d1) << was;
        EXPECT_EQ(sy.dmExponent[0], 0);
        // det K(λ)/D1 at λ = 2 from the linearly scaled functions
        const double a2 = 4.0 + 2.0 * (alpha - 4.0), b2 = 2.0 + 2.0 * (beta - 2.0);
        EXPECT_NEAR(sy.dm(2, 2, 0), std::pow((a2 * a2 - b2 * b2) / (alpha * alpha - beta * beta), n), 1e-9)
            << was;
        EXPECT_LT(std::abs(sy.dm(0, 0, 0)), 1e-07 * std::abs(d1)) << was;
        EXPECT_GE(sy.knickSchritte(0), 0);
        EXPECT_LE(sy.knickSchritte(0), 99);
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
    const System& sy = r->e.syst;
    EXPECT_GT(sy.dmExponent[0], 300);
    for (int zeile = 0; zeile < 100; ++zeile)
        for (int sp = 0; sp < 3; ++sp)
            ASSERT_TRUE(std::isfinite(sy.dm(zeile, sp, 0))) << zeile << " " << sp;
    EXPECT_EQ(sy.dm(1, 2, 0), 1.0);
    EXPECT_GT(sy.dm(1, 0, 0), 1.0);
    EXPECT_LT(sy.dm(1, 0, 0), 10.0);
    EXPECT_NEAR(sy.dm(2, 0, 0) / sy.dm(1, 0, 0), sy.dm(2, 2, 0), 1e-12);
    EXPECT_NEAR(sy.knickfaktor(0), 2.0, 2e-3);
    EXPECT_EQ(knicklastenZeilen(r->e).rfind("EK 1: lambda* = 2.00", 0), 0u) << knicklastenZeilen(r->e);
}
