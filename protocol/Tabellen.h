// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two printers of the protocol: framed text tables and numeric matrices in
// blocks (format 11.3E).

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <string>
#include <vector>

namespace fravo {

class Protokoll;

// nz rows of ns ready-formatted cells, row labels txZ, column headings txS,
// minimum column width nMin, heading of the label column txK, title txHL.
void gebeTabellenAus(Protokoll& p, const std::vector<std::vector<std::string>>& tbl, int nz, int ns,
                     const std::vector<std::string>& txZ, const std::vector<std::string>& txS, int nMin,
                     const std::string& txK, const std::string& txHL);

// mat cut into row blocks of nz1 rows (label txV on the second row of each block)
// and column blocks of ns1 columns (heading txH above the middle column).
void gebeMatrizenAus(Protokoll& p, const Eigen::MatrixXd& mat, int nz1, int ns1,
                     const std::vector<std::string>& txV, const std::vector<std::string>& txH,
                     const std::string& txtHL);
// The same listing of a sparse matrix: every entry not stored is listed as 0.
void gebeMatrizenAus(Protokoll& p, const Eigen::SparseMatrix<double>& mat, int nz1, int ns1,
                     const std::vector<std::string>& txV, const std::vector<std::string>& txH,
                     const std::string& txtHL);

} // namespace fravo
