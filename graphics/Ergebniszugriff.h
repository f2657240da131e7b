#pragma once
// The one place where the newer drawings (scale fit, buckling) read calculated
// results. Results belong to the data set today; when they move into a result
// value of their own, only these functions change.

#include <Eigen/Dense>
#include <vector>

#include "analysis/Feld3D.h"
#include "input/Datensatz.h"

namespace fravo::ergebnis {

// A calculation of this data set has completed.
inline bool vorhanden(const Datensatz& d) {
    return d.ergebnisse;
}

// The bar state array zg of bar nr (1-based), or nullptr.
inline const Feld3D* zustand(const Datensatz& d, int nr) {
    if (nr < 1 || nr >= static_cast<int>(d.s.size())) return nullptr;
    return &d.s[static_cast<std::size_t>(nr)].zg;
}

// Support reaction at DOF g (0-based) for load situation j (1-based): `art` for
// load cases, combinations and influence lines, `aartI`/`aartII` for the first
// and second order of an action combination. False when it does not exist.
inline bool reaktion(const Datensatz& d, int j, int g, double& R) {
    const System& sy = d.syst;
    const int nLV = sy.anzLastfaelle + sy.anzLastkomb + sy.anzELinien;
    const Eigen::MatrixXd* m = &sy.art;
    int spalte = j - 1;
    if (j > nLV) {
        const int ek = j - nLV;
        m = ek <= sy.anzEinwKomb ? &sy.aartI : &sy.aartII;
        spalte = (ek <= sy.anzEinwKomb ? ek : ek - sy.anzEinwKomb) - 1;
    }
    if (g < 0 || g >= m->rows() || spalte < 0 || spalte >= m->cols()) return false;
    R = (*m)(g, spalte);
    return true;
}

// ---- buckling (iEK 0-based) ----

inline const Feld3D& knicktabelle(const Datensatz& d) {
    return d.syst.dm;
}
inline bool knickfaktorGefunden(const Datensatz& d, int iEK) {
    return iEK >= 0 && iEK < d.syst.dm.dim2() && d.syst.knickfaktorGefunden(iEK);
}
// The buckling load factor of the mode: the exact one where the mode was found,
// else the one of the determinant scan; 0 = none.
inline double knickfaktor(const Datensatz& d, int iEK) {
    if (iEK >= 0 && iEK < static_cast<int>(d.syst.lambdaExakt.size()) && d.syst.lambdaExakt[iEK] != 0.0)
        return d.syst.lambdaExakt[static_cast<std::size_t>(iEK)];
    return knickfaktorGefunden(d, iEK) ? d.syst.knickfaktor(iEK) : 0.0;
}
// The buckling mode in all global DOFs (largest node displacement 1), or nullptr.
inline const Eigen::VectorXd* knickform(const Datensatz& d, int iEK) {
    if (iEK < 0 || iEK >= static_cast<int>(d.syst.knickform.size())) return nullptr;
    const Eigen::VectorXd& v = d.syst.knickform[static_cast<std::size_t>(iEK)];
    return v.size() > 0 ? &v : nullptr;
}
// The mode along bar nr: 13 rows of x, u, w, φ (local), or nullptr.
inline const Eigen::Matrix<double, 13, 4>* knickverlauf(const Datensatz& d, int nr, int iEK) {
    if (nr < 1 || nr >= static_cast<int>(d.s.size())) return nullptr;
    const auto& v = d.s[static_cast<std::size_t>(nr)].knickverlauf;
    if (iEK < 0 || iEK >= static_cast<int>(v.size())) return nullptr;
    return &v[static_cast<std::size_t>(iEK)];
}
inline bool flag(const std::vector<char>& v, int iEK) {
    return iEK >= 0 && iEK < static_cast<int>(v.size()) && v[static_cast<std::size_t>(iEK)] != 0;
}
inline bool oberhalbKnicklast(const Datensatz& d, int iEK) {
    return flag(d.syst.oberhalbKnicklast, iEK);
}
inline bool nichtKonvergiert(const Datensatz& d, int iEK) {
    return flag(d.syst.nichtKonvergiert, iEK);
}

} // namespace fravo::ergebnis
