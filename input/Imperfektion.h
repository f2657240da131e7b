// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Imperfection of one bar (IMPF:): sway and bow of the bar axis, turned into
// equivalent loads of an imperfection load case for the second-order analysis.

#include <Eigen/Dense>
#include <string>

namespace fravo {

struct Datensatz;
class Meldungen;

struct Imperfektion {
    Imperfektion() = default;
    Imperfektion(int nr, int stNr, int lastfall, double schiefstell, double vorkruemm, double dwa,
                 double hKraft = -100.0)
        : nr(nr), stNr(stNr), lastfall(lastfall), schiefstell(schiefstell), vorkruemm(vorkruemm),
          startwert(dwa), hKraft(hKraft) {}
    int nr = 0;
    int stNr = 0;
    int lastfall = 0;
    double schiefstell = 0.0; // sway 1/schiefstell; 0 = none
    double vorkruemm = 0.0;   // bow 1/vorkruemm; 0 = none
    double startwert = 0.0;   // offset of the imperfect axis at the bar start, m
    double hKraft = -100.0;   // estimated axial force, kN (compression negative)

    // The imperfect axis at the 13 points x_i = i·l/12 of the bar: columns x,
    // axial component (0), w0, w0', w0''. w0 runs along the local z axis of the
    // bar, so the initial rotation is −w0'. Zero until berechneImperfektion ran.
    Eigen::Matrix<double, 13, 5> zgi = Eigen::Matrix<double, 13, 5>::Zero();

    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;

    // Coefficients of the parabola w0(x) = c0·x² + c1·x + c2 through the offset at
    // the start, the offset reduced by the sway (l/ψ) at the end and the bow l/ν
    // added at mid-length, for a bar of length l.
    struct Parabel {
        double c0 = 0.0, c1 = 0.0, c2 = 0.0;
        double w(double x) const { return (c0 * x + c1) * x + c2; }
        double neigung(double x) const { return 2.0 * c0 * x + c1; }
    };
    Parabel parabel(double l) const;

    // Builds zgi from the length of bar stNr; leaves zgi zero when the bar does
    // not exist.
    void berechneImperfektion(const Datensatz& d);
};

} // namespace fravo
