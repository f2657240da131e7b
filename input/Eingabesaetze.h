// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input records of a data set, one line of a keyword block each. The constructors
// store the fields of the line (missing optional fields take their defaults); the
// reader then lets each record derive its values and check itself.

#include <limits>
#include <string>
#include <vector>

namespace fravo {

struct Datensatz;
class Meldungen;

struct Knoten {
    Knoten() = default;
    Knoten(int nr, double x, double z, double phi = 0.0) : nr(nr), x(x), z(z), phi(phi) {}
    int nr = 0;
    double x = 0.0, z = 0.0;
    double phi = 0.0; // inclination of the node axes, degrees
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

struct Werkstoff {
    Werkstoff() = default;
    Werkstoff(int nr, std::string art, double em, double fy, double alphaT = 1.2e-05, double gamma = 0.0)
        : nr(nr), art(std::move(art)), emodul(em), fliessgrenze(fy), alphaT(alphaT), gamma(gamma) {}
    int nr = 0;
    std::string art;
    double emodul = 0.0;       // kN/cm²
    double fliessgrenze = 0.0; // kN/cm²
    double alphaT = 1.2e-05;   // 1/°C
    double gamma = 0.0;        // kN/m³
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

struct Querschnitt {
    Querschnitt() = default;
    Querschnitt(int nr, int ws, double a, double azz, double h, double hu = 0.0)
        : nr(nr), wsNr(ws), flaeche(a), traegheitsmoment(azz), hoehe(h), achsabstand(hu) {}
    int nr = 0;
    int wsNr = 0;
    double flaeche = 0.0;          // cm²
    double traegheitsmoment = 0.0; // cm⁴
    double hoehe = 0.0;            // cm
    double achsabstand = 0.0;      // cm, centroid above the lower edge
    // the profile or shape the values come from, as the echo names it
    // ("IPE300", "RECHTECK 30 50"); empty when A, I and h were typed
    std::string form;
    // derived from the material
    double dehnsteifigkeit = 0.0;  // kN
    double biegesteifigkeit = 0.0; // kNm²
    double eigengewicht = 0.0;     // kN/m
    void leiteWerteAb(const Datensatz& d);
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

struct Lastfall {
    Lastfall() = default;
    Lastfall(int nr, std::string lfname, double lfmult = 1.0)
        : nr(nr), lfname(std::move(lfname)), lfmult(lfmult) {}
    int nr = 0;
    std::string lfname;
    double lfmult = 1.0;
    int impLF = 0; // 1: the load case holds the equivalent loads of an imperfection
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

struct Stablasten {
    static constexpr double kNichtGegeben = -987654.0;
    Stablasten() = default;
    Stablasten(int nr, int stNr, std::string art, int lastfall, double a_wert, double e_wert = kNichtGegeben)
        : nr(nr), stNr(stNr), art(std::move(art)), lastfall(lastfall), a_wert(a_wert),
          e_wert(e_wert == kNichtGegeben ? a_wert : e_wert) {}
    int nr = 0;
    int stNr = 0;
    std::string art;
    int lastfall = 0;
    double a_wert = 0.0;
    double e_wert = 0.0;
    // Loads inside the bar: "P" a force across the bar (local z), "N" a force
    // along it (local x), both in kN, "M" a moment in the sense of φ in kNm; the
    // sixth field is their distance a from the bar start (m, 0 < a < l) instead
    // of an end value. NaN while the line gives none.
    double abstand = std::numeric_limits<double>::quiet_NaN();
    static bool istEinzellastart(const std::string& a) { return a == "P" || a == "N" || a == "M"; }
    bool istEinzellast() const { return istEinzellastart(art); }
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

struct Knotenlasten {
    Knotenlasten() = default;
    Knotenlasten(int nr, int knNr, int art, int lastfall, double lastgroesse)
        : nr(nr), knNr(knNr), art(art), lastfall(lastfall), lastgroesse(lastgroesse) {}
    int nr = 0;
    int knNr = 0;
    int art = 0; // 1 Fx, 2 Fz, 3 My in node axes
    int lastfall = 0;
    double lastgroesse = 0.0;
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

struct Auflager {
    Auflager() = default;
    Auflager(int nr, int knNr, int art, double federsteifigkeit = -1.0)
        : nr(nr), knNr(knNr), art(art), federsteifigkeit(federsteifigkeit) {}
    int nr = 0;
    int knNr = 0;
    int art = 0;                    // 1 u, 2 w, 3 φ
    double federsteifigkeit = -1.0; // < 0: rigid; >= 0: spring
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

struct Auflagerverformungen {
    Auflagerverformungen() = default;
    Auflagerverformungen(int nr, int knNr, int art, int lastfall, double verformungswert)
        : nr(nr), knNr(knNr), art(art), lastfall(lastfall), verformungswert(verformungswert) {}
    int nr = 0;
    int knNr = 0;
    int art = 0;
    int lastfall = 0;
    double verformungswert = 0.0;
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

struct Einflusslinie {
    Einflusslinie() = default;
    Einflusslinie(int nr, int stab, std::string kennung) : nr(nr), stab(stab), kennung(std::move(kennung)) {}
    int nr = 0;
    int stab = 0;
    std::string kennung; // six digits 0/1, at most one 1
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

// Load combination (LAKO:) and action combination (EWKO:): number and one factor
// per load case; faktoren[0] is unused.
struct Kombination {
    Kombination() = default;
    Kombination(int nr, std::vector<double> faktoren) : nr(nr), faktoren(std::move(faktoren)) {}
    int nr = 0;
    std::vector<double> faktoren;
};

struct Lastkombination : Kombination {
    using Kombination::Kombination;
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

struct EWKombination : Kombination {
    using Kombination::Kombination;
    void kontrolliereEingabe(const Datensatz& d, Meldungen& m) const;
};

} // namespace fravo
