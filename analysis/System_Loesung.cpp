// SPDX-License-Identifier: GPL-3.0-or-later
// First-order solution of all load-vector columns at once: the equation system
// (System_Gleichungssystem.cpp) with the load combinations, solution and support
// reactions.

#include <Eigen/LU>
#include <cmath>

#include "analysis/Mechanismus.h"
#include "analysis/Stab2D.h"
#include "analysis/System.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

// A prescribed displacement needs a rigid support on its DOF: the solution puts
// the value there through the unit row of that support.
void pruefeVerformungsbedingungen(const Datensatz& d, Meldungen& m) {
    const Systemdaten& sy = d.syst;
    for (int i = 1; i <= sy.anzVerfbed; ++i) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(i)];
        bool starr = false;
        for (int j = 1; j <= sy.anzRandbed; ++j) {
            const Auflager& a = d.rb[static_cast<std::size_t>(j)];
            if (a.knNr == v.knNr && a.art == v.art && a.federsteifigkeit < 0.0) starr = true;
        }
        if (!starr) {
            // the line of the record in the text (its place in the block is its number)
            const std::size_t zeile = Satzzeilen::von(d.zeilen.eav, i);
            meldeEingabefehler(
                m, "Eingabefehler bei eingeprägten Auflagerverformungen (VBED): \n",
                "Die Auflagerverformung " + std::to_string(v.nr) + " (" +
                    (zeile > 0 ? "Zeile " + std::to_string(zeile) + ": " : std::string()) + "Knoten " +
                    std::to_string(v.knNr) + ", Art " + std::to_string(v.art) +
                    ") ist an einem Freiheitsgrad ohne starres Auflager vorgegeben. Eine "
                    "Auflagerverformung setzt eine starre Lagerung (RBED mit Federsteifigkeit -1) "
                    "an demselben Knoten und in derselben Richtung voraus.",
                true, zeile);
        }
    }
}

} // namespace

void System::baueSystemmatrizenAuf(const Datensatz& d, std::vector<Stab2D>& s, Meldungen& m) {
    const int nLF = anzLastfaelle, nLK = anzLastkomb;
    pruefeVerformungsbedingungen(d, m);

    beginne(anzFreiheitsgrade(), anzLastvekt);
    for (int i = 1; i <= anzStaebe; ++i) {
        Stab2D& st = s[static_cast<std::size_t>(i)];
        st.erzeugeElementmatrizen(d, m);
        addiereStab(st.position, st.smglob, st.lvglob, st.elvglob);
    }
    erzeugeTransformationsmatrix(d);
    freieDrehungen.clear();
    baueLastenUndLagerungEin(d, -1, *this);
    // A node rotation with an empty row that no load acts on carries nothing:
    // held at 0 like a released bar end, here and in every later pass. A loaded
    // one stays free and makes the system singular (a mechanism).
    freieDrehungen = unbelasteteFreieDrehungen(d, smt, lvt);
    halteFreieDrehungen(*this);
    if (anzEinwKomb > 0) ksmtI = smt;

    // load combinations of the complete right-hand sides
    for (int i = 0; i < nLK; ++i) {
        lvt.col(nLF + i).setZero();
        klvt.col(nLF + i).setZero();
        for (int j = 0; j < nLF; ++j) {
            lvt.col(nLF + i) += kombLK(j, i) * lvt.col(j);
            klvt.col(nLF + i) += kombLK(j, i) * klvt.col(j);
        }
    }
}

namespace {

// Above this magnitude a stiffness entry is no real structure (Berechnung
// reports it as such); below it a stiff spring is solved, not refused.
constexpr double kGroessteSteifigkeit = 1e100;

// D·K·D with D = diag(1/√|k_ii|): every DOF measured by its own stiffness. The
// unit rows of the rigid supports and a spring of 1e15 kN/m typed to mean
// "rigid" then stand side by side at 1 on the diagonal.
Eigen::VectorXd diagonalskalierung(const Eigen::MatrixXd& k) {
    Eigen::VectorXd s(k.rows());
    for (Eigen::Index i = 0; i < k.rows(); ++i) {
        const double a = std::abs(k(i, i));
        s(i) = a > 0.0 && std::isfinite(a) ? 1.0 / std::sqrt(a) : 1.0;
    }
    return s;
}

} // namespace

bool System::loeseGleichungssystem() {
    // Full pivoting: a mechanism leaves a pivot that is zero up to rounding, which
    // the rank decision recognises; partial pivoting would divide by the residue.
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(smt);
    if (lu.isInvertible()) {
        vvt = lu.solve(-lvt);
    } else {
        // The rank decision compares every pivot with the largest one. A spring
        // of 1e15 kN/m beside the unit rows of the rigid supports (pivot 1) or
        // beside a soft bar spans more than the rounding of double: the system is
        // regular, only its DOFs are measured in scales far apart. Measured by
        // the stiffness of each DOF itself, a mechanism still leaves a pivot of
        // the size of the rounding and stays singular.
        if (smt.size() == 0 || !(smt.cwiseAbs().maxCoeff() <= kGroessteSteifigkeit)) return false;
        const Eigen::VectorXd s = diagonalskalierung(smt);
        const Eigen::FullPivLU<Eigen::MatrixXd> slu(s.asDiagonal() * smt * s.asDiagonal());
        if (!slu.isInvertible()) return false;
        vvt = s.asDiagonal() * slu.solve(s.asDiagonal() * (-lvt));
    }
    // The negated zeros of −lvt pass the unit rows of the supports unchanged;
    // a supported displacement is 0, not −0.
    vvt.array() += 0.0;
    vv = bGeneigteKnoten ? Eigen::MatrixXd(tm * vvt) : vvt;
    return true;
}

void System::berechneAuflagerreaktionen() {
    art = ksmt * vvt + klvt;
}

} // namespace fravo
