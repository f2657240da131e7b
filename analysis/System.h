// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system record: counts of the data set, degrees of freedom and the global
// matrices of the analysis. Node i owns the rows 3(i-1) .. 3(i-1)+2 (u, w, φ).
// Load-vector columns: load cases, then load combinations, then influence lines.

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <array>
#include <string>
#include <vector>

#include "analysis/GleichungssystemDuenn.h"
#include "analysis/Knickergebnis.h"
#include "input/Systemdaten.h"

namespace fravo {

struct Datensatz;
class Meldungen;
class Stab2D;
struct StabpassII;

// One equation system of the displacement method in node axes: the first-order
// solution of all load-vector columns, or one pass of the second-order
// iteration of an action combination (one column). n = number of DOFs (rows),
// c = load columns. Forces in kN, moments in kNm, displacements in m, rotations
// in rad; stiffnesses in kN/m, kN/rad, kNm/m, kNm/rad.
//
// Load vectors carry the forces that hold the nodes (the negated external
// loads), so the system solved is smt·vvt = −lvt.
struct Gleichungssystem {
    Eigen::MatrixXd sm;   // n × n assembled stiffness, global axes, before node transformation and supports
    Eigen::MatrixXd lv;   // n × c assembled member-load vectors (fixed-end forces), global axes
    Eigen::MatrixXd elv;  // n × c assembled imperfection end terms, global axes
    Eigen::MatrixXd smt;  // n × n stiffness in node axes; after the supports the matrix that is solved
    Eigen::MatrixXd ksmt; // n × n smt before the supports (the reactions are formed with it)
    Eigen::MatrixXd lvt;  // n × c load vectors in node axes with the nodal loads, after supports and
                          //       prescribed displacements
    Eigen::MatrixXd klvt; // n × c lvt before supports and prescribed displacements
    Eigen::MatrixXd vvt;  // n × c node displacements, node axes
    Eigen::MatrixXd vv;   // n × c node displacements, global axes
    Eigen::MatrixXd art;  // n × c support reactions, node axes

    // sm, lv and elv zero for n DOFs and c load columns, ready for the bars
    void beginne(int n, int c);
    // Scatters one bar's global stiffness smglob and its load columns lvglob,
    // elvglob (6 × c) into the rows of its DOFs (position[k] the system row of
    // bar DOF k): the same sums as dmᵀ·smglob·dm and dmᵀ·lvglob.
    void addiereStab(const std::array<int, 6>& position, const Eigen::Matrix<double, 6, 6>& smglob,
                     const Eigen::Ref<const Eigen::MatrixXd>& lvglob,
                     const Eigen::Ref<const Eigen::MatrixXd>& elvglob);
};

// The equation system of one pass of the second-order iteration (one column,
// the action combination's), and the reactions of its pass 0 (the first-order
// state of the combination). The iteration keeps it; the result keeps what the
// protocol lists of the last pass (EKListe) and the reactions.
struct SystempassII : Gleichungssystem {
    Eigen::MatrixXd artI; // n × 1 reactions of pass 0, node axes
    // Without inclined nodes a pass assembles its stiffness matrices sparse only
    // (duenn set up; sm = ksmt and smt there, the dense sm, ksmt and smt stay
    // empty); with inclined nodes dense, like the first order.
    Duennpass duenn;
    bool istDuenn() const { return duenn.anzFreiheitsgrade() > 0; }
    // sm, ksmt and smt as the listing keeps them (every entry that is not +0.0)
    Eigen::SparseMatrix<double> smListe() const;
    Eigen::SparseMatrix<double> ksmtListe() const;
    Eigen::SparseMatrix<double> smtListe() const;
    // smt without its zero entries: the matrix the pass solves
    Eigen::SparseMatrix<double> smtKompakt() const;
    Eigen::MatrixXd smtDicht() const;
    bool smtEndlich() const;
};

// The global state of one calculation: the counts and factor tables it was
// started with (a copy of the data set's), its first-order equation system (all
// load-vector columns: load cases, load combinations, influence lines), and the
// stores of the action combinations.
class System : public Systemdaten, public Gleichungssystem {
  public:
    System() = default;
    // Sizes the matrices for the counts of the data set.
    explicit System(const Systemdaten& daten);

    // n × n node transformation: node axes → global axes (vv = tm·vvt)
    Eigen::MatrixXd tm;
    bool bGeneigteKnoten = false; // at least one node is inclined (tm is not the identity)
    Eigen::MatrixXd ksmtI; // n × n first-order smt with the supports, for the buckling analysis (nEK > 0)
    // Nodes whose rotation no bar and no support stiffens (every bar hinged
    // there, or without bending stiffness) and no load acts on: found by the
    // first order, held at 0 in every equation system of the run like a rigid
    // support. They carry nothing; the reaction there is 0.
    std::vector<int> freieDrehungen;

    // Second order: the stores of all action combinations.
    Eigen::MatrixXd aartI, aartII; // n × nEK reactions (node axes) of pass 0 and of the last pass
    // smt of the last pass of every action combination (supports built in). Kept
    // sparse: a system matrix couples only the DOFs of the nodes of one bar, and
    // 99 dense 297 × 297 matrices would hold 70 MB of zeros.
    std::vector<Eigen::SparseMatrix<double>> aksmtII;
    // How the iteration of every action combination ended, its buckling table,
    // λ*, exact critical factor and buckling mode: one per action combination,
    // in input order (Knickergebnis.h).
    std::vector<Knickergebnis> knickergebnisse;

    // The result of action combination iEK (0-based); an empty one (status
    // Konvergiert, no factors) for an iEK that does not exist.
    const Knickergebnis& knickergebnis(int iEK) const;

    // Builds tm and bGeneigteKnoten from the node inclinations.
    void erzeugeTransformationsmatrix(const Datensatz& d);
    // First order, all load-vector columns: every bar's element matrices,
    // assembly, node transformation, nodal loads, supports and prescribed
    // displacements, then the load combinations of the complete right-hand sides.
    void baueSystemmatrizenAuf(const Datensatz& d, std::vector<Stab2D>& s, Meldungen& m);
    // Node displacements for all columns; false when smt is singular.
    bool loeseGleichungssystem();
    void berechneAuflagerreaktionen();

    // Second order, one pass of action combination iEK into sp: every bar with
    // the axial force h(i − 1) of bar i (kN, tension positive; zeros in pass 0,
    // the forces the previous pass handed on in every later one), its element
    // matrices for the pass into pass[i], assembly, nodal loads, supports and
    // prescribed displacements of the combination.
    void baueSystemmatrizenAufII(const Datensatz& d, const std::vector<Stab2D>& s, const Eigen::VectorXd& h,
                                 std::vector<StabpassII>& pass, int iEK, SystempassII& sp,
                                 Meldungen& m) const;
    // false when sp.smt is singular
    bool loeseGleichungssystemII(SystempassII& sp) const;
    // the reactions of the pass; in pass 0 also its first-order ones (artI)
    void berechneAuflagerreaktionenII(SystempassII& sp, int ite) const;

    // The determinant scan of every action combination from ksmtI and aksmtII:
    // dm, λ*, the refinement steps and dmExponent of its Knickergebnis.
    void berechneKnicken();

  private:
    // What both orders share once the bars are assembled into g: node
    // transformation, nodal loads, prescribed displacements and supports. First
    // order (iEK < 0): a record of load case j enters column j − 1; a pass of
    // action combination iEK: the one column with the load case's factor in it,
    // and a load case without one is skipped.
    // With duenn the stiffness part is that of the sparse pass (g.sm, g.smt and
    // g.ksmt are not used).
    void baueLastenUndLagerungEin(const Datensatz& d, int iEK, Gleichungssystem& g,
                                  Duennpass* duenn = nullptr) const;
    // The rotations of freieDrehungen held at 0 in g (a unit row, no load).
    void halteFreieDrehungen(Gleichungssystem& g) const;
};

} // namespace fravo
