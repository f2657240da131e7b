// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Stablisten.h"

#include <cmath>
#include <string>
#include <vector>

#include "analysis/Elementdaten.h"
#include "analysis/Ergebnis.h"
#include "analysis/Stab2D.h"
#include "analysis/System.h"
#include "base/Zahlformat.h"
#include "input/Datensatz.h"
#include "protocol/Protokoll.h"
#include "protocol/Systemlisten.h"
#include "protocol/Tabellen.h"

namespace fravo {

namespace {

// Writes the listings of a single bar to the protocol: its element data, its end quantities and
// the course of its state quantities along the axis, by first-order and second-order theory. The
// values come ready from the result, the element data or the second-order list; only the turn into
// global axes is multiplied out here. Each function fills headings and block sizes and hands them
// to gebeMatrizenAus, where 3 rows per block give one block per bar end. endknoten supplies the
// two labels, start node before end node, for rows and, in stiffness matrices, columns too.
// Nothing but constant tables is kept between calls.
std::vector<std::string> endknoten(const Stab2D& st) {
    return {klammer(st.ak), klammer(st.ek)};
}

// Callers put this in front of a listing's title, so the bar number goes out in the same block as
// the matrix below it.
std::string stabkopf(const Stab2D& st) {
    return "\n  Stab " + std::to_string(st.nr) + "\n";
}

} // namespace

void gebeStabzustandsgroessenAus(const Ergebnis& e, int nr, Protokoll& p) {
    const Stab2D& st = e.stab(nr);
    const Stabergebnis& r = e.ergebnis(nr);
    const auto kn = endknoten(st);
    const auto spalten = lastspaltenbezeichnungen(e.syst);
    // stabmatrixI is indexed with the bar number itself, without subtracting 1. Only this first
    // listing carries the bar heading, so the two that follow must stay behind it. With blocks of
    // 3, the node labels land on rows 1 and 4 (0-based), the middle of each node's three rows.
    gebeMatrizenAus(p, e.stabmatrixI[static_cast<std::size_t>(nr)], 3, 3, kn, kn,
                    stabkopf(st) + "\n    Ausgabe der lokalen Stab" + "-Steifigkeitsmatrix (Th. I. Ord.):\n");
    gebeMatrizenAus(p, r.vv, 3, 1, kn, spalten,
                    std::string("\n    Ausgabe der lokalen Stab") + "endverformungen:\n");
    gebeMatrizenAus(p, r.sev, 3, 1, kn, spalten,
                    std::string("\n    Ausgabe der lokalen Stab") + "endschnittgrößen:\n");
}

void gebeVerlaeufeZustandsgroessenAus(const Ergebnis& e, int nr, Protokoll& p) {
    // kopf and groesse run in parallel: column q is headed by kopf[q] and filled from groesse[q].
    // A quantity added to one needs its counterpart at the same place in the other, and the three
    // 12s below must grow with them.
    static const std::vector<std::string> kopf = {"x",       "u(x)",    "w(x)",     "φ(x)",
                                                  "N(x)",    "Vz(x)",   "My(x)",    "Bx*u(x)",
                                                  "Bz*w(x)", "By*φ(x)", "σo(x)/fy", "σu(x)/fy"};
    static const Zg groesse[12] = {Zg::X,  Zg::U,   Zg::W,   Zg::Phi,     Zg::N,         Zg::Vz,
                                   Zg::My, Zg::BxU, Zg::BzW, Zg::BphiPhi, Zg::SigmaOben, Zg::SigmaUnten};
    const Stab2D& st = e.stab(nr);
    const System& sy = e.syst;
    // Both ends count, hence one row more than nzg: nzg = 12 gives rows 0 to 12, thirteen points.
    // The table is reused for each load column, which is sound because the loops overwrite every
    // cell.
    Eigen::MatrixXd tab(st.nzg + 1, 12);
    for (int j = 0; j < sy.anzLastvekt; ++j) {
        const Lastsituation ls = lastsituation(sy, j);
        // Whatever is neither LF nor LK is labelled EL, so a further kind of load situation would
        // need its own case here.
        const char* art = ls.art == Lastsituation::Art::LF   ? "LF"
                          : ls.art == Lastsituation::Art::LK ? "LK"
                                                             : "EL";
        const std::string name = "für " + std::string(art) + std::to_string(ls.nr);
        for (int i = 0; i <= st.nzg; ++i)
            for (int q = 0; q < 12; ++q)
                tab(i, q) = e.zustand(ls, groesse[q], nr, i);
        // The bar heading appears only above the first table. With a row block of 1 the remainder
        // is never 1, so the blank row label is never printed and a separator precedes each point.
        gebeMatrizenAus(p, tab, st.nzg + 1, 1, {"   "}, kopf,
                        (j == 0 ? stabkopf(st) : std::string()) + "\n    Ausgabe der lokalen Größen " + name +
                            ":\n");
    }
}

void gebeStabzustandsgroessenAusII(const Stab2D& st, const StablisteII& l, int iEK, Protokoll& p) {
    const auto kn = endknoten(st);
    std::vector<std::string> spalte = {"EK"};
    // iEK counts from 0 but the label from 1: iEK = 0 is headed EK1.
    spalte[0] += std::to_string(iEK + 1);
    gebeMatrizenAus(p, l.sm, 3, 3, kn, kn,
                    stabkopf(st) + "\n    Ausgabe der lokalen Stab" +
                        "-Steifigkeitsmatrix (Th. II. Ord.):\n");
    // The explicit MatrixXd makes a dense copy and thereby selects the dense overload of
    // gebeMatrizenAus.
    gebeMatrizenAus(p, Eigen::MatrixXd(l.vv), 3, 1, kn, spalte,
                    std::string("\n    Ausgabe der lokalen Stab") + "endverformungen:\n");
    gebeMatrizenAus(p, Eigen::MatrixXd(l.sev), 3, 1, kn, spalte,
                    std::string("\n    Ausgabe der lokalen Stab") + "endschnittgrößen:\n");
}

void gebeVerlaeufeZustandsgroessenAusII(const Ergebnis& e, int nr, int iEK, Protokoll& p) {
    static const std::vector<std::string> kopf = {"x",       "u(x)",  "w(x)",    "φ(x)",    "N-I(x)",
                                                  "Vz-I(x)", "My(x)", "N-II(x)", "Vz-II(x)"};
    // Paired with kopf by position, as in the first-order tables. Both passes fill all nine
    // columns.
    static const Zg groesse[9] = {Zg::X, Zg::U, Zg::W, Zg::Phi, Zg::N, Zg::Vz, Zg::My, Zg::NII, Zg::VzII};
    const Stab2D& st = e.stab(nr);
    Eigen::MatrixXd tab(st.nzg + 1, 9);
    const struct {
        Lastsituation ls;
        const char* suffix;
    } teile[] = {{Lastsituation::ek(iEK + 1), "-I"}, {Lastsituation::ekII(iEK + 1), "-II"}};
    // The -I table comes before the -II table, and each carries the bar heading. Both factories
    // take the 1-based number, hence iEK + 1.
    for (const auto& t : teile) {
        for (int i = 0; i <= st.nzg; ++i)
            for (int q = 0; q < 9; ++q)
                tab(i, q) = e.zustand(t.ls, groesse[q], nr, i);
        std::string titel = stabkopf(st);
        titel += "\n    Ausgabe der lokalen Größen für EK";
        titel += std::to_string(iEK + 1);
        titel += t.suffix;
        titel += ":\n";
        gebeMatrizenAus(p, tab, st.nzg + 1, 1, {"   "}, kopf, titel);
    }
}

void gebeStabdatenAus(const Elementdaten& e, const Systemdaten& sy, Protokoll& p) {
    const Stab2D& st = e.stab;
    const auto kn = endknoten(st);
    const auto spalten = lastspaltenbezeichnungen(sy);
    // Shared ending of the titles whose matrices refer to local axes; the global and transfer
    // listings below do without it.
    const std::string T = " mit Bezug auf lokales KOS:\n";

    gebeMatrizenAus(p, e.k0, 3, 3, kn, kn, "\n    Stab-Steifigkeitsmatrix k(EL)" + T);
    if (e.mitBettung)
        gebeMatrizenAus(p, e.kBettung, 3, 3, kn, kn, "\n    Anteil an Stab-Steifigkeitsmatrix k(Bett)" + T);
    // The share from H is listed only if the element has one, with the H it was formed for in the
    // title.
    if (e.mitH)
        gebeMatrizenAus(p, e.kH, 3, 3, kn, kn,
                        "\n    Anteil an Stab-Steifigkeitsmatrix k(H) für H = " + formatiere(e.h, "%5.2f") +
                            "[kN] (eps = 1.0)" + T);

    gebeMatrizenAus(p, e.lv, 3, 1, kn, spalten, std::string("\n") + "    Lastspalten (rechte Seite)" + T);

    // k0 and e.lv above are the element's values, st.sm and st.lv those the bar carries on with.
    // The second pair is listed here only for a bar with end hinges.
    if (st.hatGelenke()) {
        gebeMatrizenAus(p, st.sm, 3, 3, kn, kn,
                        "\n    modifizierte Stab-Steifigkeitsmatrix (SEG = " + st.stabendgelenke + ")" + T);
        gebeMatrizenAus(p, st.lv, 3, 1, kn, spalten,
                        "\n    modifizierte Lastspalten (SEG = " + st.stabendgelenke + ")" + T);
    }

    const double beta = st.stabneigung();
    // std::abs lets negative inclinations through: -30 is listed as -30.0000. Within 1e-05 of zero
    // the transformation matrix is left out, but the products below still use st.tm.
    if (std::abs(beta) > 1e-05)
        gebeMatrizenAus(p, st.tm, 3, 3, kn, kn,
                        "\n    Transformationsmatrix: (beta = " + formatiere(beta, "%5.4f") + " Grad)\n");
    // tm turns global displacements into local ones, so the stiffness becomes tmᵀ · sm · tm and
    // the loads tmᵀ · lv. Because st.sm is used rather than k0, hinge modifications are included.
    gebeMatrizenAus(p, Matrix6(st.tm.transpose() * st.sm * st.tm), 3, 3, kn, kn,
                    "\n    Stab-Steifigkeitsmatrix im globalen KOS:\n");
    gebeMatrizenAus(p, Eigen::MatrixXd(st.tm.transpose() * st.lv), 3, 1, kn, spalten,
                    "\n    Lastmatrix (aus Stablasten) im globalen KOS:\n");

    // From here on a block spans 6 rows, so no separator falls between the entries of a 6-row
    // matrix as it does between the node blocks above.
    gebeMatrizenAus(p, st.um, 6, 6, {""}, {""}, "\n    Übertragungsmatrix U_ab (mit H = 0):\n");
    gebeMatrizenAus(p, st.um0, 6, 6, {""}, {""},
                    std::string("\n") + "    Übertragungsmatrix U_ab,0 (konstante Lastanteile):" + "\n");
    gebeMatrizenAus(p, st.um1, 6, 6, {""}, {""},
                    std::string("\n") + "    Übertragungsmatrix U_ab,1 (lineare Lastanteile):" + "\n");
    gebeMatrizenAus(p, st.pma, 6, 1, {""}, spalten,
                    std::string("\n") + "    Lastvektoren für Ü-Verfahren am Stabanfang p_a:" + "\n");
    gebeMatrizenAus(p, st.pme, 6, 1, {""}, spalten,
                    std::string("\n") + "    Lastvektoren für Ü-Verfahren am Stabende p_e:" + "\n");
}

} // namespace fravo
