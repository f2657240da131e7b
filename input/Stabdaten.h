// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the data set says about one bar (a STAB: line): its end nodes,
// cross-section, end releases and bedding, and the values taken over from the
// cross-section, the system counts and the node coordinates when it is read.
// What a calculation computes for a bar lives in analysis/Stab2D.h.
//
// Local axes: x from the start node ak to the end node ek, z the global z axis
// turned by the same angle.

#include <string>

namespace fravo {

struct Datensatz;
class Meldungen;

struct Stabdaten {
    Stabdaten() = default;
    Stabdaten(int nr, int ak, int ek, int qsNr, std::string stabendgelenke = "000000", double bx = 0.0,
              double bz = 0.0, double bphi = 0.0)
        : nr(nr), ak(ak), ek(ek), qsNr(qsNr), stabendgelenke(std::move(stabendgelenke)), bettX(bx), bettZ(bz),
          bettPhi(bphi) {}

    int nr = 0;
    int ak = 0; // start node
    int ek = 0; // end node
    int qsNr = 0;
    std::string stabendgelenke = "000000";
    double bettX = 0.0;   // kN/m²
    double bettZ = 0.0;   // kN/m²
    double bettPhi = 0.0; // kN/rad

    std::string typ = "Stab2D";
    double ea = 0.0, ei = 0.0, qh = 0.0; // from the cross-section
    int anzLastfaelle = 0, anzLastkomb = 0, anzELinien = 0, anzEinwKomb = 0, anzLastvekt = 0;
    int anzKnoten = 0;
    int nzg = 12;
    int impNr = 0;

    // Copies the cross-section values, the system counts and the node coordinates
    // (only references that are in range; the check reports the others).
    void uebernehmeDaten(const Datensatz& d);
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;

    struct Koordinaten {
        double xa, za, xe, ze;
    };
    Koordinaten knotenkoordinaten() const { return {xa_, za_, xe_, ze_}; }
    double laenge() const;
    double stabneigung() const; // degrees, positive when the bar rises (towards -z)
    bool knotenGueltig() const { return knotenGueltig_; }
    bool hatGelenke() const { return stabendgelenke != "000000"; }

  private:
    double xa_ = 0.0, za_ = 0.0, xe_ = 0.0, ze_ = 0.0;
    bool knotenGueltig_ = false;
};

} // namespace fravo
