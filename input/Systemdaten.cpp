// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Systemdaten.h"

#include "input/Datensatz.h"

namespace fravo {

// Sets up the counts of the system and the factor tables of its combinations, with one row per
// load case and one column per combination. The constructor sets the tables to zero; the two
// berechne methods size them anew and fill them from the data set, so the load cases and
// combinations have to be in d by then. Action combinations add no load-vector columns.
Systemdaten::Systemdaten(std::string name, int nKn, int nWs, int nQs, int nSt, int nLf, int nSl, int nKl,
                         int nImp, int nRb, int nVb, int nLk, int nEl, int nEk)
    : systemname(std::move(name)), anzKnoten(nKn), anzWerkstoffe(nWs), anzQuerschnitte(nQs), anzStaebe(nSt),
      anzLastfaelle(nLf), anzStablasten(nSl), anzKnotenlasten(nKl), anzImperfektionen(nImp), anzRandbed(nRb),
      anzVerfbed(nVb), anzLastkomb(nLk), anzELinien(nEl), anzEinwKomb(nEk) {
    anzLastvekt = anzLastfaelle + anzLastkomb + anzELinien;
    if (anzLastkomb > 0) kombLK = Eigen::MatrixXd::Zero(anzLastfaelle, anzLastkomb);
    if (anzEinwKomb > 0) kombEK = Eigen::MatrixXd::Zero(anzLastfaelle, anzEinwKomb);
}

// Imperfection load cases never enter a load combination.
void Systemdaten::berechneFaktorenFuerLK(const Datensatz& d) {
    kombLK = Eigen::MatrixXd::Zero(anzLastfaelle, anzLastkomb);
    for (int j = 0; j < anzLastkomb; ++j)
        for (int i = 0; i < anzLastfaelle; ++i) {
            // The lists in d count from 1, the matrix from 0; faktoren is indexed by the load case
            // number as well.
            const auto lf = static_cast<std::size_t>(i + 1);
            kombLK(i, j) = d.lafa[lf].impLF > 0 ? 0.0 : d.lako[static_cast<std::size_t>(j + 1)].faktoren[lf];
        }
}

void Systemdaten::berechneFaktorenFuerEK(const Datensatz& d) {
    kombEK = Eigen::MatrixXd::Zero(anzLastfaelle, anzEinwKomb);
    for (int j = 0; j < anzEinwKomb; ++j)
        for (int i = 0; i < anzLastfaelle; ++i)
            kombEK(i, j) = d.ewko[static_cast<std::size_t>(j + 1)].faktoren[static_cast<std::size_t>(i + 1)];
}

} // namespace fravo
