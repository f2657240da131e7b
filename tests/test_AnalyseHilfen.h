// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the analysis tests: check and calculate a data-set text with a fixed
// clock, and read results by node, DOF and load column, and the distributions by
// load situation and state quantity.

#include <ctime>
#include <memory>
#include <string>

#include "Hilfen.h"
#include "analysis/Berechnung.h"
#include "analysis/Zustandsgroessen.h"
#include "input/Einlesen.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"
#include "protocol/Rechenprotokoll.h"

namespace fravo::test {

inline std::tm festeUhr() {
    std::tm t{};
    t.tm_mday = 5;
    t.tm_mon = 2;
    t.tm_year = 124;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    return t;
}

// The calculation and its protocol, as the window and the batch tool run them.
inline Ergebnis rechneMitProtokoll(const Datensatz& d, Protokoll& p, Meldungen& m, const Uhr& uhr = festeUhr,
                                   Fortschritt* f = nullptr) {
    Ergebnis e = berechne(d, m, uhr, f);
    schreibeProtokoll(d, e, p);
    return e;
}

struct Rechnung {
    std::unique_ptr<Datensatz> d;
    Ergebnis e;
    TextProtokoll p;
    AufzeichnendeMeldungen m;
    bool ok = false;          // the run completed
    bool abgebrochen = false; // an input error stopped the command

    const Stab2D& stab(int i) const { return e.stab(i); }
    // node displacement / reaction in node axes: node kn, art 1 = u, 2 = w, 3 = φ
    double vvt(int kn, int art, int spalte) const { return e.syst.vvt(3 * (kn - 1) + art - 1, spalte); }
    double art(int kn, int art, int spalte) const { return e.syst.art(3 * (kn - 1) + art - 1, spalte); }
    // state quantity q of bar st at point i (0 … 12) in load situation ls
    double zustand(Lastsituation ls, Zg q, int st, int i) const { return e.zustand(ls, q, st, i); }
};

// The 14 state quantities of a point, in their order.
inline constexpr Zg alleZg[] = {Zg::X,   Zg::U,       Zg::W,         Zg::Phi,       Zg::N,
                                Zg::Vz,  Zg::My,      Zg::NII,       Zg::VzII,      Zg::BxU,
                                Zg::BzW, Zg::BphiPhi, Zg::SigmaOben, Zg::SigmaUnten};

inline std::unique_ptr<Rechnung> rechne(const std::string& text) {
    auto r = std::make_unique<Rechnung>();
    try {
        r->d = pruefeEingabedaten(text, r->m);
        r->e = rechneMitProtokoll(*r->d, r->p, r->m);
        r->ok = r->e.vollstaendig;
    } catch (const Eingabeabbruch&) {
        r->abgebrochen = true;
    }
    return r;
}

} // namespace fravo::test
