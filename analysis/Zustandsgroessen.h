#pragma once
// Names for the state quantities of the bars' distributions and for the load
// situations they belong to. The distributions are kept per bar as 13 points ×
// load columns × 14 quantities; these names say which column and which quantity
// a reader means, so that drawings, listings and tests read as the mechanics.

#include "input/Systemdaten.h"

namespace fravo {

// The 14 quantities at a point, in this order: x (m from the start node), the
// local displacements u, w (m) and the rotation φ (rad), the internal forces N,
// Vz (kN) and My (kNm), the second-order N-II and Vz-II (kN), the bedding forces
// Bx·u, Bz·w (kN/m) and Bφ·φ (kNm/m), the edge stresses over the yield strength
// at the upper and the lower edge.
enum class Zg { X, U, W, Phi, N, Vz, My, NII, VzII, BxU, BzW, BphiPhi, SigmaOben, SigmaUnten };

inline constexpr int index(Zg q) {
    return static_cast<int>(q);
}

// A load situation: load case, load combination, influence line, or an action
// combination by first order (its pass 0) or by second order; nr from 1.
struct Lastsituation {
    enum class Art { LF, LK, EL, EK, EKII };
    Art art = Art::LF;
    int nr = 1;

    static Lastsituation lf(int n) { return {Art::LF, n}; }
    static Lastsituation lk(int n) { return {Art::LK, n}; }
    static Lastsituation el(int n) { return {Art::EL, n}; }
    static Lastsituation ek(int n) { return {Art::EK, n}; }
    static Lastsituation ekII(int n) { return {Art::EKII, n}; }
    bool operator==(const Lastsituation&) const = default;
};

// The 0-based column of a load situation among the distributions: load cases,
// load combinations, influence lines, action combinations by first order, then
// by second order; −1 when the data set has no such situation.
inline int spalte(const Systemdaten& sy, Lastsituation s) {
    const struct {
        Lastsituation::Art art;
        int anzahl;
    } teile[] = {{Lastsituation::Art::LF, sy.anzLastfaelle},
                 {Lastsituation::Art::LK, sy.anzLastkomb},
                 {Lastsituation::Art::EL, sy.anzELinien},
                 {Lastsituation::Art::EK, sy.anzEinwKomb},
                 {Lastsituation::Art::EKII, sy.anzEinwKomb}};
    int vor = 0;
    for (const auto& t : teile) {
        if (t.art == s.art) return s.nr >= 1 && s.nr <= t.anzahl ? vor + s.nr - 1 : -1;
        vor += t.anzahl;
    }
    return -1;
}

// The load situation of a 0-based column (the inverse of spalte); a column
// beyond the last gives the situation after the last action combination.
inline Lastsituation lastsituation(const Systemdaten& sy, int c) {
    const int nLF = sy.anzLastfaelle, nLK = sy.anzLastkomb, nEL = sy.anzELinien, nEK = sy.anzEinwKomb;
    if (c < nLF) return Lastsituation::lf(c + 1);
    c -= nLF;
    if (c < nLK) return Lastsituation::lk(c + 1);
    c -= nLK;
    if (c < nEL) return Lastsituation::el(c + 1);
    c -= nEL;
    if (c < nEK) return Lastsituation::ek(c + 1);
    return Lastsituation::ekII(c - nEK + 1);
}

} // namespace fravo
