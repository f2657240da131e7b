#pragma once
// The system record: counts of the data set, degrees of freedom and the global
// matrices of the analysis. Node i owns the rows 3(i-1) .. 3(i-1)+2 (u, w, φ).
// Load-vector columns: load cases, then load combinations, then influence lines.

#include <Eigen/Dense>
#include <string>
#include <vector>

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
    // all action combinations. aksmtII (n × n per action combination) is sized by
    // the second-order run, which needs it, not up front.
    Eigen::VectorXd lvII, elvII, lvtII, klvtII, vvtII, vvII, artI, artII;
    Eigen::MatrixXd aartI, aartII;
    std::vector<Eigen::MatrixXd> aksmtII;

    int anzFreiheitsgrade() const { return freiheitsgrade * anzKnoten; }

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
};

} // namespace fravo
