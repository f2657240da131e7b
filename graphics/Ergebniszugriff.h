// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where the newer drawings (scale fit, buckling) read calculated
// results: every function takes the result of a calculation, nullptr when there
// is none.

#include <Eigen/Dense>
#include <string>
#include <vector>

#include "analysis/Ergebnis.h"

namespace fravo::ergebnis {

// A calculation of this data set has completed.
inline bool vorhanden(const Ergebnis* e) {
    return e != nullptr;
}

// Support reaction at DOF g (0-based) in load situation ls: `art` (its
// load-vector column) for load cases, combinations and influence lines,
// `aartI`/`aartII` (a column per combination) for the first and second order
// of an action combination. False when it does not exist.
inline bool reaktion(const Ergebnis* e, Lastsituation ls, int g, double& R) {
    if (!e || spalte(e->syst, ls) < 0) return false;
    const System& sy = e->syst;
    const Eigen::MatrixXd& m = ls.art == Lastsituation::Art::EK     ? sy.aartI
                               : ls.art == Lastsituation::Art::EKII ? sy.aartII
                                                                    : sy.art;
    const int c = ls.istEinwirkungskombination() ? ls.nr - 1 : spalte(sy, ls);
    if (g < 0 || g >= m.rows() || c >= m.cols()) return false;
    R = m(g, c);
    return true;
}

// ---- buckling (iEK 0-based) ----

// The buckling result of action combination iEK: status of its iteration,
// determinant table, λ*, exact factor and mode; an empty one when there is no
// result or no such combination.
inline const Knickergebnis& knickergebnis(const Ergebnis* e, int iEK) {
    static const Knickergebnis leer;
    return e ? e->syst.knickergebnis(iEK) : leer;
}
inline bool knickfaktorGefunden(const Ergebnis* e, int iEK) {
    return knickergebnis(e, iEK).knickfaktorGefunden();
}
// The buckling load factor of the mode: the exact one where the mode was found,
// else the one of the determinant scan; 0 = none.
inline double knickfaktor(const Ergebnis* e, int iEK) {
    const Knickergebnis& k = knickergebnis(e, iEK);
    return k.lambdaExakt != 0.0 ? k.lambdaExakt : k.knickfaktor();
}
// The buckling mode in all global DOFs (largest node displacement 1), or nullptr.
inline const Eigen::VectorXd* knickform(const Ergebnis* e, int iEK) {
    const Eigen::VectorXd& v = knickergebnis(e, iEK).knickform;
    return v.size() > 0 ? &v : nullptr;
}
// The mode along bar nr: 13 rows of x, u, w, φ (local), or nullptr.
inline const Eigen::Matrix<double, 13, 4>* knickverlauf(const Ergebnis* e, int nr, int iEK) {
    if (!e || nr < 1 || nr >= static_cast<int>(e->stabergebnis.size())) return nullptr;
    const auto& v = e->stabergebnis[static_cast<std::size_t>(nr)].knickverlauf;
    if (iEK < 0 || iEK >= static_cast<int>(v.size())) return nullptr;
    return &v[static_cast<std::size_t>(iEK)];
}
inline bool oberhalbKnicklast(const Ergebnis* e, int iEK) {
    return knickergebnis(e, iEK).oberhalbKnicklast;
}
inline bool nichtKonvergiert(const Ergebnis* e, int iEK) {
    return knickergebnis(e, iEK).nichtKonvergiert();
}

// The action combination (0-based) whose second-order state is load situation
// ls, or −1.
inline int zweiteOrdnungEK(const Ergebnis* e, Lastsituation ls) {
    if (!e || !ls.istZweiteOrdnung() || spalte(e->syst, ls) < 0) return -1;
    return ls.nr - 1;
}
// What drawing titles add to a second-order result: ls is the second-order
// state of an action combination beyond its buckling load or one whose
// iteration has not settled.
inline std::string zweiteOrdnungVermerk(const Ergebnis* e, Lastsituation ls) {
    const int k = zweiteOrdnungEK(e, ls);
    if (k < 0) return {};
    std::string t;
    if (oberhalbKnicklast(e, k)) t += ", oberhalb der Knicklast – ungültig";
    if (nichtKonvergiert(e, k)) t += ", nicht konvergiert";
    return t;
}
// Load situation ls is the second-order state of a combination whose iteration
// diverged: it has no results.
inline bool zweiteOrdnungDivergiert(const Ergebnis* e, Lastsituation ls) {
    const int k = zweiteOrdnungEK(e, ls);
    return k >= 0 && knickergebnis(e, k).divergiert();
}

} // namespace fravo::ergebnis
