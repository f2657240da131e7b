// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the SYST: line and the combination blocks say about the whole system: its
// name, the thirteen counts and the factor tables of the load and action
// combinations. The global matrices of a calculation are not part of the data
// set; they live in the calculation's result (analysis/System.h).

#include <Eigen/Dense>
#include <string>

namespace fravo {

struct Datensatz;

struct Systemdaten {
    Systemdaten() = default;
    Systemdaten(std::string systemname, int anzKnoten, int anzWerkstoffe, int anzQuerschnitte, int anzStaebe,
                int anzLastfaelle, int anzStablasten, int anzKnotenlasten, int anzImperfektionen,
                int anzRandbed, int anzVerfbed, int anzLastkomb, int anzELinien, int anzEinwKomb);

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

    // load-vector columns: load cases, then load combinations, then influence lines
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
