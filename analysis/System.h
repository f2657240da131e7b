#pragma once
// The system record: counts of the data set, degrees of freedom and the global
// matrices of the analysis. Node i owns the rows 3(i-1) .. 3(i-1)+2 (u, w, φ).
// Load-vector columns: load cases, then load combinations, then influence lines.

#include <Eigen/Dense>
#include <string>

namespace fravo {

struct Datensatz;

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

    int anzFreiheitsgrade() const { return freiheitsgrade * anzKnoten; }

    void berechneFaktorenFuerLK(const Datensatz& d);
    void berechneFaktorenFuerEK(const Datensatz& d);
};

} // namespace fravo
