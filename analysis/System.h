#pragma once
// The system record: counts of the data set, degrees of freedom and the global
// matrices of the analysis. Node i owns the rows 3(i-1) .. 3(i-1)+2 (u, w, φ).
// Load-vector columns: load cases, then load combinations, then influence lines.

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <string>
#include <vector>

#include "analysis/Feld3D.h"
#include "input/Systemdaten.h"

namespace fravo {

struct Datensatz;
class Meldungen;
class Stab2D;
struct Stabergebnis;
struct StabpassII;

// The global state of one pass of the second-order iteration of an action
// combination (n = number of DOFs). The iteration keeps it; the result keeps
// what the protocol lists of the last pass (EKListe) and the reactions.
struct SystempassII {
    Eigen::MatrixXd sm, smt, ksmt;                          // n × n, as in first order
    Eigen::VectorXd lv, elv, lvt, klvt, vvt, vv, art, artI; // artI: reactions of pass 0
};

// The global state of one calculation: the counts and factor tables it was
// started with (a copy of the data set's), and every matrix it computes.
class System : public Systemdaten {
  public:
    System() = default;
    // Sizes the matrices for the counts of the data set.
    explicit System(const Systemdaten& daten);

    // First-order matrices; n = 3·anzKnoten rows, nLV = anzLastvekt columns.
    Eigen::MatrixXd sm;  // n × n assembled stiffness, global axes
    Eigen::MatrixXd lv;  // n × nLV assembled member-load vectors
    Eigen::MatrixXd elv; // n × nLV assembled imperfection end terms
    Eigen::MatrixXd tm;  // n × n node transformation (node axes → global axes)
    bool bGeneigteKnoten = false;
    Eigen::MatrixXd smt;   // stiffness in node axes; after the supports the solved matrix
    Eigen::MatrixXd ksmt;  // smt before the supports
    Eigen::MatrixXd lvt;   // load vectors in node axes after supports and prescribed displacements
    Eigen::MatrixXd klvt;  // lvt before supports and prescribed displacements
    Eigen::MatrixXd vvt;   // node displacements, node axes
    Eigen::MatrixXd vv;    // node displacements, global axes
    Eigen::MatrixXd art;   // support reactions, node axes
    Eigen::MatrixXd ksmtI; // smt with supports, kept for the buckling analysis (nEK > 0)

    // Second order: the stores of all action combinations.
    Eigen::MatrixXd aartI, aartII; // n × nEK reactions of pass 0 and of the last pass
    // smt of the last pass of every action combination (supports built in). Kept
    // sparse: a system matrix couples only the DOFs of the nodes of one bar, and
    // 99 dense 297 × 297 matrices would hold 70 MB of zeros.
    std::vector<Eigen::SparseMatrix<double>> aksmtII;
    // index of the last pass of every action combination (the iteration count of
    // its listing)
    std::vector<int> nite;

    // Buckling table, dm(row, column, iEK) with 100 rows and 3 columns per action
    // combination:
    //   row 0       (determinant at λ*, λ*, its ratio to the determinant at λ = 1)
    //   rows 1 … i  (determinant at λ = row, λ, ratio), i the λ where the scan stopped
    //   row 99      column 1: the number of the last refinement step
    // Determinants: a system matrix of a few hundred DOFs has a determinant far
    // outside the range of double. They are formed from the factorisation as sign
    // and logarithm; when det K(1) lies outside 1e±250 every determinant of that
    // combination is divided by the same power of ten 10^e (e = the decimal
    // exponent of det K(1)), so signs and ratios are exact and the values finite.
    // dmExponent[iEK] holds e (0 when unscaled).
    // "No buckling factor found": when the scan reaches λ = 99 without the matrix
    // losing definiteness (e.g. a combination without compression), row 0 is
    // (0, 0, 0) and row 99 column 1 keeps the scan's λ = 99; λ* = 0 never occurs
    // otherwise, since the scan starts at λ = 1. knickfaktorGefunden tells.
    Feld3D dm;
    std::vector<int> dmExponent;

    // Exact critical load factor of every action combination: the smallest λ at
    // which the system matrix with every bar's axial force times λ (stability
    // functions at λ·H) is singular; 0 when none was found. knickform holds the
    // buckling mode at that λ (all global DOFs, the largest node displacement u
    // or w equal to 1; empty when none).
    std::vector<double> lambdaExakt;
    std::vector<Eigen::VectorXd> knickform;
    // per action combination: the second-order state lies beyond the first
    // buckling load (K(1) indefinite; its results are invalid), the iteration has
    // not settled, the iteration diverged (no results)
    std::vector<char> oberhalbKnicklast, nichtKonvergiert, divergiert;

    // Number of negative pivots of the symmetric factorisation of the
    // second-order system matrix of action combination iEK (its negative
    // eigenvalues); > 0 means the combination lies beyond its first buckling load.
    int negativePivotsII(int iEK) const;
    bool knickfaktorGefunden(int iEK) const { return dm(0, 1, iEK) != 0.0; }
    double knickfaktor(int iEK) const { return dm(0, 1, iEK); }
    int knickSchritte(int iEK) const {
        return knickfaktorGefunden(iEK) ? static_cast<int>(dm(99, 1, iEK)) : 0;
    }
    // The line that follows the buckling factors of action combination iEK in
    // the protocol and the batch listing, or "" when none is due: a note where
    // the exact critical factor lies more than 5 % below the linear estimate λ*
    // or exists where the scan found no λ*, and the end of the search where
    // neither found a factor below 99. None for a diverged combination.
    std::string knickhinweis(int iEK) const;

    // Builds tm and bGeneigteKnoten from the node inclinations.
    void erzeugeTransformationsmatrix(const Datensatz& d);
    // Assembly of all bars, node transformation, nodal loads, supports and
    // prescribed displacements (first order, all load-vector columns).
    void baueSystemmatrizenAuf(const Datensatz& d, std::vector<Stab2D>& s, Meldungen& m);
    // Node displacements for all columns; false when smt is singular.
    bool loeseGleichungssystem();
    void berechneAuflagerreaktionen();

    // Second order, one pass ite of action combination iEK into sp: assembly with
    // the axial forces of the previous pass (0 in pass 0; r holds those of the
    // passes so far, pass the bars' columns of this pass), solution, reactions.
    void baueSystemmatrizenAufII(const Datensatz& d, const std::vector<Stab2D>& s,
                                 const std::vector<Stabergebnis>& r, std::vector<StabpassII>& pass, int iEK,
                                 int ite, SystempassII& sp, Meldungen& m) const;
    // false when sp.smt is singular
    bool loeseGleichungssystemII(SystempassII& sp) const;
    // the reactions of the pass; in pass 0 also its first-order ones (artI)
    void berechneAuflagerreaktionenII(SystempassII& sp, int ite) const;

    // Buckling load factor of every action combination from ksmtI and aksmtII.
    void berechneKnicken();
};

} // namespace fravo
