// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Tabellen.h"

#include <algorithm>
#include <vector>

#include "base/Zahlformat.h"
#include "protocol/Protokoll.h"

namespace fravo {

void gebeTabellenAus(Protokoll& p, const std::vector<std::vector<std::string>>& tbl, int nz, int ns,
                     const std::vector<std::string>& txZ, const std::vector<std::string>& txS, int nMin,
                     const std::string& txK, const std::string& txHL) {
    std::size_t n = zeichenlaenge(txK);
    for (int i = 0; i < nz; ++i)
        n = std::max(n, zeichenlaenge(txZ[static_cast<std::size_t>(i)]));
    std::vector<std::size_t> w(static_cast<std::size_t>(ns));
    for (std::size_t j = 0; j < w.size(); ++j)
        w[j] = std::max(static_cast<std::size_t>(std::max(nMin, 0)), zeichenlaenge(txS[j]));

    p.anhaengen("\n" + txHL + "\n" + std::string(zeichenlaenge(txHL), '-'));

    std::string trenn = "+-" + std::string(n, '-');
    for (std::size_t b : w)
        trenn += "-+-" + std::string(b, '-');
    trenn += "-+";

    std::string kopf = "| " + linksbuendig(txK, n) + " | ";
    for (std::size_t j = 0; j < w.size(); ++j)
        kopf += linksbuendig(txS[j], w[j]) + " | ";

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

namespace {

// A matrix listing: head lines, then rows of 11.3E entries with " |" after every
// ns1-th column and a separator line before every nz1-th row. The whole listing
// is built in one buffer, reused from call to call, and goes to the protocol as
// one block (the text is that of one block per line).
class Matrixblatt {
  public:
    Matrixblatt(Eigen::Index ns, int nz1, int ns1, const std::vector<std::string>& txV,
                const std::vector<std::string>& txH, const std::string& txtHL)
        : nz1_(nz1), ns1_(ns1), txV_(txV), t_(puffer()) {
        t_.clear();
        t_ += txtHL;
        t_ += '\n';
        t_.append(9, ' ');
        std::size_t kH = 0;
        for (Eigen::Index i = 0; i < ns; ++i) {
            if (i % ns1 == ns1 / 2) {
                const std::string t = kH < txH.size() ? txH[kH++] : std::string();
                const std::size_t len = zeichenlaenge(t);
                t_ += "    ";
                t_ += t;
                t_.append(len < 9 ? 9 - len : 0, ' ');
            } else {
                t_.append(11, ' ');
            }
        }
        trenn_.assign(8, ' ');
        for (Eigen::Index j = 0; j < ns; ++j) {
            if (j % ns1 == 0)
                trenn_ += "+------------";
            else
                trenn_.append(11, '-');
        }
        trenn_ += '+';
    }

    // the start of row i up to its first entry
    void zeilenanfang(Eigen::Index i) {
        const Eigen::Index r = i % nz1_;
        if (r == 0) {
            t_ += '\n';
            t_ += trenn_;
        }
        t_ += '\n';
        if (r == 1) {
            // the label right-aligned in 7 characters (or longer)
            if (kV_ < txV_.size()) {
                const std::string& name = txV_[kV_++];
                const std::size_t len = zeichenlaenge(name);
                if (len < 7) t_.append(7 - len, ' ');
                t_ += name;
            } else {
                t_.append(7, ' ');
            }
            t_ += " |";
        } else {
            t_.append(8, ' ');
            t_ += '|';
        }
    }
    // the place of entry j in a row, counted from the row's first entry
    std::size_t stelle(Eigen::Index j) const {
        return static_cast<std::size_t>(j) * 11 + 2 * static_cast<std::size_t>(j / ns1_);
    }
    void abschliessen(Protokoll& p) {
        t_ += '\n';
        t_ += trenn_;
        p.anhaengen(t_);
        // a listing of a few hundred megabytes would keep its buffer for good
        if (t_.capacity() > (std::size_t{64} << 20)) std::string().swap(t_);
    }
    std::string& text() { return t_; }

    static const Zahlformat& zahl() {
        static const Zahlformat f("11.3E");
        return f;
    }

  private:
    static std::string& puffer() {
        thread_local std::string p;
        return p;
    }
    int nz1_, ns1_;
    const std::vector<std::string>& txV_;
    std::size_t kV_ = 0;
    std::string& t_;
    std::string trenn_;
};

} // namespace

void gebeMatrizenAus(Protokoll& p, const Eigen::MatrixXd& mat, int nz1, int ns1,
                     const std::vector<std::string>& txV, const std::vector<std::string>& txH,
                     const std::string& txtHL) {
    Matrixblatt b(mat.cols(), nz1, ns1, txV, txH, txtHL);
    const Zahlformat& f = Matrixblatt::zahl();
    std::string& t = b.text();
    // room for the longest row; the numbers go straight into it
    const std::size_t zeile = static_cast<std::size_t>(mat.cols()) * (f.hoechstlaenge() + 2);
    for (Eigen::Index i = 0; i < mat.rows(); ++i) {
        b.zeilenanfang(i);
        const std::size_t anfang = t.size();
        t.resize(anfang + zeile);
        char* o = t.data() + anfang;
        // " |" after every ns1-th column (counted down: no division per entry)
        int bisStrich = ns1;
        for (Eigen::Index j = 0; j < mat.cols(); ++j) {
            o = f.schreibe(o, mat(i, j));
            if (--bisStrich == 0) {
                *o++ = ' ';
                *o++ = '|';
                bisStrich = ns1;
            }
        }
        t.resize(static_cast<std::size_t>(o - t.data()));
    }
    b.abschliessen(p);
}

void gebeMatrizenAus(Protokoll& p, const Eigen::SparseMatrix<double>& mat, int nz1, int ns1,
                     const std::vector<std::string>& txV, const std::vector<std::string>& txH,
                     const std::string& txtHL) {
    Matrixblatt b(mat.cols(), nz1, ns1, txV, txH, txtHL);
    // a row of zeros, written once; each row copies it and writes its stored
    // entries over their places (every entry is exactly 11 characters wide)
    std::string nullzeile;
    for (Eigen::Index j = 0; j < mat.cols(); ++j) {
        Matrixblatt::zahl().schreibe(nullzeile, 0.0);
        if ((j + 1) % ns1 == 0) nullzeile += " |";
    }
    std::vector<std::size_t> stellen(static_cast<std::size_t>(mat.cols()));
    for (Eigen::Index j = 0; j < mat.cols(); ++j)
        stellen[static_cast<std::size_t>(j)] = b.stelle(j);
    const Eigen::SparseMatrix<double, Eigen::RowMajor> zeilen = mat;
    const Zahlformat& f = Matrixblatt::zahl();
    std::string& t = b.text();
    for (Eigen::Index i = 0; i < zeilen.rows(); ++i) {
        b.zeilenanfang(i);
        const std::size_t anfang = t.size();
        t += nullzeile;
        for (Eigen::SparseMatrix<double, Eigen::RowMajor>::InnerIterator it(zeilen, i); it; ++it)
            f.schreibe(t.data() + anfang + stellen[static_cast<std::size_t>(it.col())], it.value());
    }
    b.abschliessen(p);
}

} // namespace fravo
