// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the second-order iteration and the buckling analysis found for one action
// combination: how the iteration ended and the axial forces of its last pass,
// the determinant scan with its buckling load factor λ*, and the exact critical
// load factor with its buckling mode. The calculation keeps one per action
// combination (System::knickergebnis); the protocol, the batch listing, the
// buckling drawings and the exercises read it and nothing else.
//
// Load factors are dimensionless multipliers of the combination's loads; axial
// forces are in kN, tension positive.

#include <Eigen/Dense>
#include <string>
#include <vector>

namespace fravo {

// How the second-order iteration of an action combination ended.
enum class IterationsStatus {
    Konvergiert,      // every bar's axial force settled to 1e-5 kN
    NichtKonvergiert, // the passes ran out before it settled: results to be judged critically
    Divergiert        // it ran away: no second-order results and no buckling factor
};

// One row of the determinant table of the buckling scan, K(λ) = ksmtI + λ·(K(1) − ksmtI).
struct Determinantenwert {
    double lambda = 0.0;      // the load factor λ of the row
    double det = 0.0;         // det K(λ) divided by 10^dmExponent (1 in most systems)
    double verhaeltnis = 0.0; // det K(λ) / det K(1), exact also when det itself is scaled
};

struct Knickergebnis {
    // ---- the second-order iteration (written by the calculation run) ----
    IterationsStatus status = IterationsStatus::Konvergiert;
    // index of the last pass: the iteration count in the heading of the listing
    int nite = 0;
    // The second-order state lies beyond the first buckling load (a critical
    // factor below 1): its results are invalid.
    bool oberhalbKnicklast = false;
    // the axial force (kN, tension positive) of every bar, bar i at i − 1, that
    // the last pass was formed with: the H of the second-order stiffness, load
    // columns and distributions of the combination, and the forces the exact
    // buckling analysis multiplies by λ (zeros when there was no second pass)
    Eigen::VectorXd h;

    // ---- the linear buckling analysis (determinant scan, System::berechneKnicken) ----
    // The determinant table dm: one row per scanned λ = 1, 2, …, i, where i is
    // the λ at which the scan stopped (the first change of sign, or 99); only
    // row λ = 1 when K(1) is singular or indefinite; empty for a diverged
    // combination.
    std::vector<Determinantenwert> dm;
    // The result of the refinement: λ* with its determinant and ratio; all zero
    // when the scan found no factor up to λ = 99 (λ* = 0 never occurs otherwise:
    // the scan starts at λ = 1, and a combination beyond its buckling load gets
    // the factor in (0, 1) by bisection).
    Determinantenwert stern;
    // index of the last refinement step (0 when the first one met the
    // tolerance, and when no factor was found)
    int verfeinerungen = 0;
    // Determinants of a system of a few hundred DOFs lie far outside the range of
    // double: when det K(1) lies outside 1e±250 every det of the table is
    // divided by 10^dmExponent (the decimal exponent of det K(1)), else 0.
    int dmExponent = 0;

    // ---- the exact critical load factor (KnickenExakt) ----
    // the smallest λ at which the system matrix with every bar's stability
    // functions at λ·h is singular; 0 when none up to λ = 99
    double lambdaExakt = 0.0;
    // the buckling mode at lambdaExakt in all global DOFs (m and rad), the largest
    // node displacement u or w equal to 1; empty when none was found
    Eigen::VectorXd knickform;

    bool divergiert() const { return status == IterationsStatus::Divergiert; }
    // the iteration did not settle (a diverged one neither)
    bool nichtKonvergiert() const { return status != IterationsStatus::Konvergiert; }
    bool knickfaktorGefunden() const { return stern.lambda != 0.0; }
    // λ* of the scan, 0 when none was found
    double knickfaktor() const { return stern.lambda; }
    int knickSchritte() const { return knickfaktorGefunden() ? verfeinerungen : 0; }

    // The line that follows the buckling factors of the combination in the
    // protocol and the batch listing, or "" when none is due: a note where the
    // exact critical factor lies more than 5 % below λ* or exists where the scan
    // found none, and the end of the search where neither found a factor below
    // 99. None for a diverged combination.
    std::string knickhinweis() const;
};

} // namespace fravo
