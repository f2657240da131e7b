// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Rechenweg: the displacement method for one calculated data set, step by
// step in the order a student works it by hand — degrees of freedom, bar
// matrices, assembly, loads, supports, solution, second order. Every number is
// taken from the calculation's result (the matrices the protocol lists); nothing
// is computed a second time, so the Rechenweg and the protocol cannot drift
// apart. Numbers are written in fixed-point with their units.
//
// The window shows the steps and the assembly matrix with the bars that fill
// each cell; fravo-batch --rechenweg and the report print the text.

#include <Eigen/Dense>
#include <string>
#include <vector>

namespace fravo {

struct Datensatz;
struct Ergebnis;

// One degree of freedom of the system (node axes).
struct Freiheitsgrad {
    int nummer = 0;        // 1-based: 3(knoten − 1) + richtung + 1
    int knoten = 0;        // 1-based
    int richtung = 0;      // 0 u, 1 w, 2 φ
    bool gehalten = false; // rigid support (or a rotation that carries nothing, held at 0)
    bool feder = false;    // spring support
    double federwert = 0.0;
    // "u2", "w2", "φ2"
    std::string name() const;
};

// A matrix as the Rechenweg prints it: the cell texts and the rows and columns
// of the source matrix they come from (for the tests and for the window).
struct Rechenwegmatrix {
    std::string titel;
    // what the cells show, for the comparison with the protocol: "K" (system
    // matrix before the supports, node axes), "Kred" (after the supports, free
    // DOFs), "P" (load vectors before the supports), "V" (node displacements),
    // "A" (reactions), "k" (a bar's local stiffness as used), "kglob", "s0"
    // (local fixed-end forces as used), "s0glob", "v" (local end displacements),
    // "s" (local end forces), "T", "k0" (unreduced local stiffness)
    std::string art;
    int stab = 0;             // the bar of a bar matrix (1-based), else 0
    int einwirkung = 0;       // the action combination of a second-order matrix (1-based), else 0
    std::vector<int> zeilen;  // source row of every printed row (0-based)
    std::vector<int> spalten; // source column of every printed column (0-based)
    std::vector<std::string> zeilenkopf, spaltenkopf;
    std::vector<std::vector<std::string>> zellen; // [row][column]
    // what lies below this is written as 0: the noise of the arithmetic, measured
    // against the matrix itself or (end forces) against the whole system
    double grenze = 0.0;
};

struct Rechenschritt {
    std::string titel; // "Schritt 1: Freiheitsgrade"
    // text and matrices in reading order: text[i] stands before matrizen of index i
    struct Teil {
        std::string text;
        int matrix = -1; // index into matrizen, or -1
    };
    std::vector<Teil> teile;
    std::vector<Rechenwegmatrix> matrizen;
};

struct Rechenweg {
    std::string systemname;
    std::vector<Freiheitsgrad> freiheitsgrade; // all 3 · nodes
    std::vector<int> freie;                    // 0-based rows of the free DOFs
    // everything shown in full (few free DOFs), else bar by bar and row by row
    bool vollstaendig = true;
    std::vector<Rechenschritt> schritte;
    // The assembled system matrix before the supports (node axes) and for every
    // cell the bars that contribute to it (1-based bar numbers, row-major n × n).
    Eigen::MatrixXd systemmatrix;
    std::vector<std::vector<int>> beitraege;
    const std::vector<int>& staebeAn(int zeile, int spalte) const {
        return beitraege[static_cast<std::size_t>(zeile * systemmatrix.cols() + spalte)];
    }
};

// Up to this number of free DOFs every matrix is shown in full.
inline constexpr int kRechenwegVoll = 12;

// The Rechenweg of a completed calculation (Ergebnis::ersteOrdnungGeloest);
// a result without a first-order solution gives the steps up to the assembly.
Rechenweg erstelleRechenweg(const Datensatz& d, const Ergebnis& e);

// The Rechenweg as plain text (UTF-8), as fravo-batch --rechenweg prints it.
std::string rechenwegText(const Rechenweg& r);
// One step as text.
std::string schritttext(const Rechenschritt& s);
// A matrix block as text: the column heads, then one line per row.
std::string matrixtext(const Rechenwegmatrix& m);

// A value in fixed-point with at least four significant digits (at most ten
// decimals): 149625, 763.9, 0.0004371; zero and what lies below the noise of
// its matrix (grenze) as 0.
std::string festkomma(double v, double grenze = 0.0);

} // namespace fravo
