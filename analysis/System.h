#pragma once
// The system record: counts of the data set, degrees of freedom and the global
// matrices of the analysis. Node i owns the rows 3(i-1) .. 3(i-1)+2 (u, w, φ).
// Load-vector columns: load cases, then load combinations, then influence lines.

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <string>
#include <vector>

#include "analysis/Feld3D.h"

namespace fravo {

struct Datensatz;
class Meldungen;

class System {
  public:
    System() = default;
    System(std::string systemname, int anzKnoten, int anzWerkstoffe, int anzQuerschnitte, int anzStaebe,
           int anzLastfaelle, int anzStablasten, int anzKnotenlasten, int anzImperfektionen, int anzRandbed,
           int anzVerfbed, int anzLastkomb, int anzELinien, int anzEinwKomb);

    std::string systemname;
    int anzKnoten = 2;
    int anzWerkstoffe = 1;
    int anzQuerschnitte = 1;
    int anzStaebe = 1;
    int anzLastfaelle = 1;
    int anzStablasten = 1;
    int anzKnotenlasten = 0;
    int anzImperfektionen = 0;
    int anzRandbed = 3;
    int anzVerfbed = 0;
    int anzLastkomb = 0;
    int anzELinien = 0;
    int anzEinwKomb = 0;

    int anzLastvekt = 0;
    int freiheitsgrade = 3;
    int maxIte = 10;

    Eigen::MatrixXd kombLK; // nLF x nLK
    Eigen::MatrixXd kombEK; // nLF x nEK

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

    // Second order, one action combination at a time (n × 1), and the stores of
    // all action combinations.
    Eigen::VectorXd lvII, elvII, lvtII, klvtII, vvtII, vvII, artI, artII;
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

    // Buckling modes, per action combination (index iEK):
    //   lambdaExakt      buckling load factor of the mode, 0 = none
    //   knickform        all global DOFs, scaled so that the largest node
    //                    displacement is 1; empty = none
    //   oberhalbKnicklast, nichtKonvergiert  flags of the second-order run
    std::vector<double> lambdaExakt;
    std::vector<Eigen::VectorXd> knickform;
    std::vector<char> oberhalbKnicklast, nichtKonvergiert;

    int anzFreiheitsgrade() const { return freiheitsgrade * anzKnoten; }
    bool knickfaktorGefunden(int iEK) const { return dm(0, 1, iEK) != 0.0; }
    double knickfaktor(int iEK) const { return dm(0, 1, iEK); }
    int knickSchritte(int iEK) const {
        return knickfaktorGefunden(iEK) ? static_cast<int>(dm(99, 1, iEK)) : 0;
    }

    void berechneFaktorenFuerLK(const Datensatz& d);
    void berechneFaktorenFuerEK(const Datensatz& d);

    // Builds tm and bGeneigteKnoten from the node inclinations.
    void erzeugeTransformationsmatrix(const Datensatz& d);
    // Assembly of all bars, node transformation, nodal loads, supports and
    // prescribed displacements (first order, all load-vector columns).
    void baueSystemmatrizenAuf(Datensatz& d, Meldungen& m);
    // Node displacements for all columns; false when smt is singular.
    bool loeseGleichungssystem();
    void berechneAuflagerreaktionen();

    // Second order, one pass ite of action combination iEK: assembly with the
    // axial forces of the previous pass (0 in pass 0), solution, reactions.
    void baueSystemmatrizenAufII(Datensatz& d, int iEK, int ite, Meldungen& m);
    // false when smt is singular
    bool loeseGleichungssystemII(int ite);
    void berechneAuflagerreaktionenII(int iEK, int ite);

    // Buckling load factor of every action combination from ksmtI and aksmtII.
    void berechneKnicken();
};

} // namespace fravo
