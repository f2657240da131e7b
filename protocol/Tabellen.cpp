#include "protocol/Tabellen.h"

#include <algorithm>

#include "protocol/Protokoll.h"
#include "protocol/Zahlformat.h"

namespace fravo {

void gebeTabellenAus(Protokoll& p, const std::vector<std::vector<std::string>>& tbl, int nz, int ns,
                     const std::vector<std::string>& txZ, const std::vector<std::string>& txS, int nMin,
                     const std::string& txK, const std::string& txHL) {
    std::size_t n = zeichenlaenge(txK);
    for (int i = 0; i < nz; ++i) n = std::max(n, zeichenlaenge(txZ[static_cast<std::size_t>(i)]));
    std::vector<std::size_t> w(static_cast<std::size_t>(ns));
    for (std::size_t j = 0; j < w.size(); ++j)
        w[j] = std::max(static_cast<std::size_t>(std::max(nMin, 0)), zeichenlaenge(txS[j]));

    p.anhaengen("\n" + txHL + "\n" + std::string(zeichenlaenge(txHL), '-'));

    std::string trenn = "+-" + std::string(n, '-');
    for (std::size_t b : w) trenn += "-+-" + std::string(b, '-');
    trenn += "-+";

    std::string kopf = "| " + linksbuendig(txK, n) + " | ";
    for (std::size_t j = 0; j < w.size(); ++j) kopf += linksbuendig(txS[j], w[j]) + " | ";

    std::string block = "\n" + trenn + "\n" + kopf + "\n" + trenn;
    for (int i = 0; i < nz; ++i) {
        const auto zi = static_cast<std::size_t>(i);
        std::string zeile = "| " + linksbuendig(txZ[zi], n) + " | ";
        for (std::size_t j = 0; j < w.size(); ++j) {
            const std::size_t innen = w[j] >= 2 ? w[j] - 2 : 0;
            zeile += linksbuendig(rechtsbuendig(tbl[zi][j], innen), w[j]) + " | ";
        }
        block += "\n" + zeile;
    }
    block += "\n" + trenn;
    p.anhaengen(block);
}

void gebeMatrizenAus(Protokoll& p, const Eigen::MatrixXd& mat, int nz1, int ns1, const std::vector<std::string>& txV,
                     const std::vector<std::string>& txH, const std::string& txtHL) {
    const Eigen::Index nz = mat.rows();
    const Eigen::Index ns = mat.cols();
    auto naechster = [](const std::vector<std::string>& liste, std::size_t& k) {
        return k < liste.size() ? liste[k++] : std::string();
    };

    p.anhaengen(txtHL);

    std::string kopf(9, ' ');
    std::size_t kH = 0;
    for (Eigen::Index i = 0; i < ns; ++i) {
        if (i % ns1 == ns1 / 2) {
            const std::string t = naechster(txH, kH);
            const std::size_t len = zeichenlaenge(t);
            kopf += "    " + t + std::string(len < 9 ? 9 - len : 0, ' ');
        } else {
            kopf += std::string(11, ' ');
        }
    }
    p.anhaengen(kopf);

    std::string trenn(8, ' ');
    for (Eigen::Index j = 0; j < ns; ++j) trenn += j % ns1 == 0 ? "+------------" : std::string(11, '-');
    trenn += "+";

    std::size_t kV = 0;
    for (Eigen::Index i = 0; i < nz; ++i) {
        if (i % nz1 == 0) p.anhaengen(trenn);
        std::string zeile = i % nz1 == 1 ? rechtsbuendig(naechster(txV, kV), 7) + " |" : std::string(8, ' ') + "|";
        for (Eigen::Index j = 0; j < ns; ++j) {
            zeile += formatiere(mat(i, j), "11.3E");
            if ((j + 1) % ns1 == 0) zeile += " |";
        }
        p.anhaengen(zeile);
    }
    p.anhaengen(trenn);
}

} // namespace fravo
