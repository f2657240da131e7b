// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Uebung.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/Ergebnis.h"
#include "analysis/Zustand.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// the load situation of a question
Lastsituation lastsituationDer(const Uebungsfrage& f) {
    using L = Uebungsfrage::Lage;
    // The number is passed on as the question states it. wertImSystem and zwischenwert reach this
    // through spalte to find the column they read.
    switch (f.lage) {
    case L::LF:
        return Lastsituation::lf(f.lageNr);
    case L::LK:
        return Lastsituation::lk(f.lageNr);
    case L::EL:
        return Lastsituation::el(f.lageNr);
    case L::EK:
        return Lastsituation::ek(f.lageNr);
    case L::EKII:
        return Lastsituation::ekII(f.lageNr);
    }
    // Reached only when lage holds a value that no case above handles; such a question is then
    // read as a load case.
    return Lastsituation::lf(f.lageNr);
}

// its column among the distributions
int spalte(const Uebungsfrage& f, const Systemdaten& sy) {
    // Qualified, because the function being defined has the same name in an inner namespace and
    // would be found first by an unqualified lookup.
    return fravo::spalte(sy, lastsituationDer(f));
}

// Both orders count: stabwert offers the N-I/N-II and Vz-I/Vz-II mix-ups for either of them, and
// for no load case or load combination.
bool einwirkung(const Uebungsfrage& f) {
    return f.lage == Uebungsfrage::Lage::EK || f.lage == Uebungsfrage::Lage::EKII;
}

Zg zgGroesse(Uebungsfrage::Groesse g) {
    using G = Uebungsfrage::Groesse;
    switch (g) {
    case G::u:
        return Zg::U;
    case G::w:
        return Zg::W;
    case G::phi:
        return Zg::Phi;
    case G::N:
        return Zg::N;
    case G::Vz:
        return Zg::Vz;
    case G::NII:
        return Zg::NII;
    case G::VzII:
        return Zg::VzII;
    // A quantity without a case of its own ends as the bending moment, support and matrix
    // quantities included, so the caller has to make sure that a bar quantity is asked.
    default:
        return Zg::My;
    }
}

// the node's inclination as the calculation turns its axes (from 0.0001° on); 0 otherwise
double neigung(const Datensatz& d, int kn) {
    // Nodes count from 1, so 0 is rejected like a number past the end. An unknown node is treated
    // as not inclined instead of raising an error.
    if (kn < 1 || kn >= static_cast<int>(d.k.size())) return 0.0;
    const double phi = d.k[static_cast<std::size_t>(kn)].phi;
    // The data hold degrees, the result is in radians: 30 gives 0.5236, while 0.00005 gives
    // exactly 0. knotenwert relies on that exact zero when it tests b != 0.0.
    return std::abs(phi) > 0.0001 ? phi * std::numbers::pi / 180.0 : 0.0;
}

// The support reactions of the question's load situation, in node axes.
std::optional<Eigen::VectorXd> reaktionen(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e,
                                          int sp) {
    const System& sy = e.syst;
    // a load vector's column holds its reactions; an action combination has its own
    if (!lastsituation(d.syst, sp).istEinwirkungskombination()) {
        // Here sp selects the column directly. A column the solution does not have yields no
        // value, which knotenwert passes on and rauschgrenze skips.
        if (sp < 0 || sp >= sy.art.cols()) return std::nullopt;
        return Eigen::VectorXd(sy.art.col(sp));
    }
    // First- and second-order reactions of a combination lie in two matrices, addressed by the
    // number of the combination and not by sp.
    const Eigen::MatrixXd& a = f.lage == Uebungsfrage::Lage::EKII ? sy.aartII : sy.aartI;
    // The number counts from 1 and the columns from 0: combination 1 reads column 0.
    if (f.lageNr < 1 || f.lageNr - 1 >= a.cols()) return std::nullopt;
    return Eigen::VectorXd(a.col(f.lageNr - 1));
}

// The rounding noise of the question's quantity in its load situation: 1e-6 of
// the scale of that kind of quantity there. The scale of forces is the largest
// force of a bar or a support, or the largest moment over the system's length,
// whichever is larger (and so on for the other kinds): a shear force that is
// zero everywhere has no scale of its own, the end moment that loads the bar has.
double rauschgrenze(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e, int sp) {
    const Lastsituation ls = lastsituation(e.syst, sp);
    double kraft = 0.0, moment = 0.0, weg = 0.0, drehung = 0.0, laenge = 0.0;
    // Bars count from 1; entry 0 is skipped. The length that converts between moments and forces
    // below is that of the longest bar.
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i) {
        laenge = std::max(laenge, e.s[static_cast<std::size_t>(i)].laenge());
        // The number of points is not known beforehand: p advances until hatZustand reports that
        // the bar has no further point in this load situation.
        for (int p = 0; e.hatZustand(ls, i, p); ++p) {
            // The resultant of N and Vz does not depend on the direction of the bar's axis, so
            // bars of different inclination contribute comparable forces. The displacements are
            // treated in the same way.
            kraft = std::max(kraft, std::hypot(e.zustand(ls, Zg::N, i, p), e.zustand(ls, Zg::Vz, i, p)));
            moment = std::max(moment, std::abs(e.zustand(ls, Zg::My, i, p)));
            weg = std::max(weg, std::hypot(e.zustand(ls, Zg::U, i, p), e.zustand(ls, Zg::W, i, p)));
            drehung = std::max(drehung, std::abs(e.zustand(ls, Zg::Phi, i, p)));
        }
    }
    // Reactions stand in groups of three per node: two forces, then the moment. The condition i +
    // 2 < size keeps the access to the third one inside the vector.
    if (const auto r = reaktionen(f, d, e, sp))
        for (Eigen::Index i = 0; i + 2 < r->size(); i += 3) {
            kraft = std::max(kraft, std::hypot((*r)(i), (*r)(i + 1)));
            moment = std::max(moment, std::abs((*r)(i + 2)));
        }
    // Without a bar of positive length the division by laenge below would fail; 1 leaves moments
    // and forces comparable by their plain numbers.
    if (!(laenge > 0.0)) laenge = 1.0;
    const std::string einheit = f.einheit();
    // Cantilever of 5 m under an end moment of 10 kNm, shear left at 1e-11: the force scale is
    // max(1e-11, 10/5) = 2, so the limit is 2e-6 kN and the shear counts as zero. A unit not
    // listed has the scale 0 and leaves the tolerance to the other terms in bewerte.
    const double massstab = einheit == "kN"    ? std::max(kraft, moment / laenge)
                            : einheit == "kNm" ? std::max(moment, kraft * laenge)
                            : einheit == "m"   ? std::max(weg, drehung * laenge)
                            : einheit == "rad" ? std::max(drehung, weg / laenge)
                                               : 0.0;
    return 1e-6 * massstab;
}

// Reads the asked value from the course along the bar, then gathers what bewerte needs besides it:
// the value behind a point load, the largest magnitude, the mirrored place and the mix-ups of
// force definitions.
std::optional<Uebungsloesung> stabwert(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e, int sp) {
    const auto v = Stabverlauf::aus(e, d, f.nummer, sp);
    if (!v) return std::nullopt;
    // The side -1 asks for the value just before x, +1 further down for the one just after. At a
    // place without a jump the distinction does not matter.
    const std::optional<Zustandswerte> z = v->an(f.x, -1);
    const Zg q = zgGroesse(f.groesse);
    const auto iq = static_cast<std::size_t>(index(q));
    const Lastsituation ls = lastsituation(e.syst, sp);
    Uebungsloesung l;
    l.wert = (*z)[iq];
    // x is clamped to the bar first, so a place beyond an end is compared as that end. The match
    // allows 1e-9 of the length, 4e-9 m on a bar of 4 m, because x and the load point may differ
    // by rounding.
    for (const double xp : v->lastpunkte())
        if (std::abs(std::clamp(f.x, 0.0, v->laenge()) - xp) <= 1e-9 * v->laenge())
            l.nachLastpunkt = v->an(xp, 1)[iq];
    // The maximum runs over all bars and not just the asked one, so a small value in a
    // little-loaded bar is judged by the size the quantity reaches in the whole system.
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i)
        for (int p = 0; e.hatZustand(ls, i, p); ++p)
            l.groesste = std::max(l.groesste, std::abs(e.zustand(ls, q, i, p)));
    // On a bar of 5 m the place 1.5 mirrors to 3.5. At mid-length both places coincide, and
    // bewerte then ignores the slip because the two values agree.
    const double lg = e.s[static_cast<std::size_t>(f.nummer)].laenge();
    if (const auto a = zustandAnStelle(e, d, f.nummer, sp, lg - f.x)) l.andereSeite = (*a)[iq];
    // an action combination's table lists the forces along and across the
    // unrotated axis (N-I, Vz-I) and the rotated one (N-II, Vz-II) side by side
    if (einwirkung(f)) {
        // Reads the other force definition from the same place and the same side as the answer, so
        // the two differ only in the axis they refer to.
        const auto wert = [&](Zg g) { return (*z)[static_cast<std::size_t>(index(g))]; };
        using G = Uebungsfrage::Groesse;
        if (f.groesse == G::Vz)
            l.verwechslungen.push_back(
                {wert(Zg::VzII), "Vz-II statt Vz-I (gefragt ist Vz-I, quer zur unverformten Stabachse)"});
        if (f.groesse == G::VzII)
            l.verwechslungen.push_back(
                {wert(Zg::Vz), "Vz-I statt Vz-II (gefragt ist Vz-II, quer zur verformten Stabachse)"});
        if (f.groesse == G::N)
            l.verwechslungen.push_back(
                {wert(Zg::NII), "N-II statt N-I (gefragt ist N-I, längs der unverformten Stabachse)"});
        if (f.groesse == G::NII)
            l.verwechslungen.push_back(
                {wert(Zg::N), "N-I statt N-II (gefragt ist N-II, längs der verformten Stabachse)"});
    }
    return l;
}

// Displacements are asked in global axes, reactions in node axes. Each branch therefore offers the
// opposite system as the mix-up, and only at an inclined node, where the two differ.
std::optional<Uebungsloesung> knotenwert(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e,
                                         int sp) {
    using G = Uebungsfrage::Groesse;
    Uebungsloesung l;
    // b is in radians and exactly 0 at a node that is not inclined; both branches use c and s for
    // the rotation.
    const double b = neigung(d, f.nummer);
    const double c = std::cos(b), s = std::sin(b);
    if (f.groesse == G::u || f.groesse == G::w || f.groesse == G::phi) {
        auto komponente = [&](int kn) -> std::optional<double> {
            const Knotenverschiebung k = knotenverschiebung(e, d, kn, sp);
            if (f.groesse == G::u) return k.uBekannt ? std::optional(k.u) : std::nullopt;
            if (f.groesse == G::w) return k.wBekannt ? std::optional(k.w) : std::nullopt;
            return k.phiBekannt ? std::optional(k.phi) : std::nullopt;
        };
        // A component that the calculation does not know gives no solution at all, rather than a
        // zero that a student would be marked against.
        const auto w = komponente(f.nummer);
        if (!w) return std::nullopt;
        l.wert = *w;
        // Nodes whose component is unknown are left out of the maximum; they do not make the
        // question unanswerable.
        for (int kn = 1; kn <= d.syst.anzKnoten; ++kn)
            if (const auto v = komponente(kn)) l.groesste = std::max(l.groesste, std::abs(*v));
        // the question is global; the protocol's node vector stands in the node's
        // axes (u = c·u_t + s·w_t, w = −s·u_t + c·w_t, so u_t = c·u − s·w, w_t = s·u + c·w)
        const Knotenverschiebung k = knotenverschiebung(e, d, f.nummer, sp);
        // The rotation mixes u and w, so both must be known; φ is the same in both systems. At 30°
        // with u = 2 and w = 0 the slip is 1.732 for u and 1 for w.
        if (b != 0.0 && f.groesse != G::phi && k.uBekannt && k.wBekannt)
            l.verwechslungen.push_back(
                {f.groesse == G::u ? c * k.u - s * k.w : s * k.u + c * k.w, "in Knotenachsen statt global"});
        return l;
    }
    // support reactions, node axes
    const int richtung = f.groesse == G::Ax ? 0 : f.groesse == G::Az ? 1 : 2;
    const auto r = reaktionen(f, d, e, sp);
    // Three rows per node, nodes from 1: the second force component (richtung 1) of node 3 lies in
    // row 3·2 + 1 = 7.
    const int zeile = 3 * (f.nummer - 1) + richtung;
    if (!r || zeile < 0 || zeile >= r->size()) return std::nullopt;
    l.wert = (*r)(zeile);
    // Starting at richtung in steps of 3 stays within the same component of all nodes, so forces
    // are not compared with moments.
    for (Eigen::Index i = richtung; i < r->size(); i += 3)
        l.groesste = std::max(l.groesste, std::abs((*r)(i)));
    // the reverse slip: the global components of a reaction at an inclined node
    if (b != 0.0 && richtung < 2) {
        // Subtracting richtung leads back to the node's first row, whichever component was asked.
        // With node forces 0 and 10 at 30° the global ones are 5 and 8.66.
        const double rx = (*r)(zeile - richtung), rz = (*r)(zeile - richtung + 1);
        l.verwechslungen.push_back(
            {richtung == 0 ? c * rx + s * rz : -s * rx + c * rz, "global statt in Knotenachsen"});
    }
    return l;
}

// Single entry for bar and node values: it finds the column once and adds the noise limit, which
// neither of the two functions sets. loesung calls it a second time for the first-order value.
std::optional<Uebungsloesung> wertImSystem(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e) {
    const int sp = spalte(f, d.syst);
    auto l = f.objekt == Uebungsfrage::Objekt::Stab ? stabwert(f, d, e, sp) : knotenwert(f, d, e, sp);
    if (l) l->rauschgrenze = rauschgrenze(f, d, e, sp);
    return l;
}

// ---- the intermediate values of the Rechenweg ---------------------------------

// The symbolic entry of a beam's local stiffness: the factor before EI (or EA)
// and the power of l it is divided by; factor 0 for an entry that is zero.
struct Formelglied {
    // {12, 3} stands for 12EI/l³, {1, 1, true} for EA/l. Signs are not recorded; zwischenwert
    // takes them from the actual entry.
    int faktor = 0, potenz = 0;
    bool dehnung = false; // EA/l
};
Formelglied formelglied(int i, int j) {
    const auto achse = [](int k) { return k % 3; };
    // The six rows are three per bar end; the remainder by 3 tells axial (0), transverse (1) and
    // rotation (2) apart. Examples: (1, 4) gives 12EI/l³, (1, 2) gives 6EI/l², (0, 3) gives EA/l
    // and (0, 1) zero.
    const int a = achse(i), b = achse(j);
    if (a == 0 || b == 0) return a == 0 && b == 0 ? Formelglied{1, 1, true} : Formelglied{};
    if (a == 1 && b == 1) return {12, 3, false};
    if (a != b) return {6, 2, false};
    // Only rotation with rotation is left: the same end has 4EI/l, the opposite end 2EI/l.
    return {i == j ? 4 : 2, 1, false};
}

// The free DOFs of the solved system: all but the rigidly held ones and the
// rotations held because they carry nothing.
std::vector<int> freieZeilen(const Datensatz& d, const Ergebnis& e) {
    const int n = 3 * d.syst.anzKnoten;
    // A negative count would turn into a huge size when converted to size_t, hence the lower limit
    // of 0.
    std::vector<bool> gehalten(static_cast<std::size_t>(std::max(n, 0)), false);
    for (int i = 1; i <= d.syst.anzRandbed && i < static_cast<int>(d.rb.size()); ++i) {
        const Auflager& a = d.rb[static_cast<std::size_t>(i)];
        // Nodes and directions both count from 1: node 2 with direction 3 is row 3·1 + 3 − 1 = 5.
        const int z = 3 * (a.knNr - 1) + a.art - 1;
        // A negative stiffness marks a rigid support. A spring, with a value of 0 or more, leaves
        // its row free.
        if (a.federsteifigkeit < 0.0 && z >= 0 && z < n) gehalten[static_cast<std::size_t>(z)] = true;
    }
    for (int kn : e.syst.freieDrehungen)
        if (3 * (kn - 1) + 2 < n) gehalten[static_cast<std::size_t>(3 * (kn - 1) + 2)] = true;
    std::vector<int> f;
    // Rows are collected in ascending order, so the position in f is the row number in the reduced
    // matrix. With rows 0 to 2 of 6 held, f is {3, 4, 5} and reduced row 0 is full row 3.
    for (int z = 0; z < n; ++z)
        if (!gehalten[static_cast<std::size_t>(z)]) f.push_back(z);
    return f;
}

// The largest magnitude in a column of the entries of the same kind as row i:
// forces (u, w) or moments (φ), displacements or rotations.
double gleicherArt(const Eigen::Ref<const Eigen::VectorXd>& v, int i) {
    double m = 0.0;
    // For i = 4 this visits rows 1, 4, 7 and so on.
    for (Eigen::Index k = i % 3; k < v.size(); k += 3)
        m = std::max(m, std::abs(v(k)));
    // u and w share a unit and are judged together, so i = 4 also takes in rows 0, 3, 6.
    // Rotational rows stay by themselves.
    if (i % 3 != 2)
        for (Eigen::Index k = (i % 3 == 0 ? 1 : 0); k < v.size(); k += 3)
            m = std::max(m, std::abs(v(k)));
    return m;
}

void verwechslung(Uebungsloesung& l, double wert, std::string text) {
    // Infinite or undefined values, such as those from a division by a length of 0, are dropped so
    // that bewerte never compares an answer with them.
    if (std::isfinite(wert)) l.verwechslungen.push_back({wert, std::move(text)});
}

// The slips of a power of l: one too few or one too many.
void potenzVonL(Uebungsloesung& l, double laenge) {
    // An entry of 12 at l = 4 gives the slips 48 and 3. Where the right value is 0 both slips are
    // 0 too, and bewerte passes over them.
    verwechslung(l, l.wert * laenge, "um den Faktor l zu groß – Potenz von l prüfen (z. B. l statt l²)");
    verwechslung(l, l.wert / laenge, "um den Faktor l zu klein – Potenz von l prüfen (z. B. l² statt l)");
}

// Takes the right value from the stored matrices and vectors of the calculation and computes
// beside it what typical slips in the hand calculation would give. The order of the slips matters:
// bewerte names the first one that fits.
std::optional<Uebungsloesung> zwischenwert(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e) {
    using G = Uebungsfrage::Groesse;
    // Questions count rows and columns from 1. A number of 0 becomes -1 here and is caught by the
    // checks below.
    const int i = f.matZeile - 1, j = f.matSpalte - 1;
    const bool stabfrage =
        f.groesse == G::kLokal || f.groesse == G::kGlobal || f.groesse == G::s0 || f.groesse == G::sEnd;
    // Bar number and row are checked here for all bar questions together, because the cases index
    // with them at once; the column is checked only where a matrix is asked.
    if (stabfrage && (f.nummer < 1 || f.nummer >= static_cast<int>(e.s.size()) ||
                      f.nummer >= static_cast<int>(e.stabmatrixI.size()) || i < 0 || i > 5))
        return std::nullopt;
    Uebungsloesung l;
    double grenze = 0.0;
    const int sp = spalte(f, d.syst);
    switch (f.groesse) {
    case G::kLokal:
    case G::kGlobal: {
        if (j < 0 || j > 5) return std::nullopt;
        const Stab2D& st = e.stab(f.nummer);
        const Matrix6& k = e.stabmatrixI[static_cast<std::size_t>(f.nummer)];
        const bool lokal = f.groesse == G::kLokal;
        l.wert = lokal ? k(i, j) : st.smglob(i, j);
        // the entries of one matrix differ by orders of magnitude (EA/l beside
        // 2EI/l): each is marked against its own value, the largest only sets the noise
        grenze = 1e-9 * (lokal ? k.cwiseAbs().maxCoeff() : st.smglob.cwiseAbs().maxCoeff());
        if (!lokal) {
            verwechslung(l, k(i, j), "Transformation vergessen (der Wert der lokalen Matrix)");
            // the angle with the wrong sign: T(−β)ᵀ · k · T(−β)
            Matrix6 t = st.tm;
            // The sines stand beside the diagonal in the block of each bar end, (0, 1) and (3, 4)
            // with their mirror entries. Changing their signs turns T(β) into T(−β).
            for (int r : {0, 3}) {
                t(r, r + 1) = -t(r, r + 1);
                t(r + 1, r) = -t(r + 1, r);
            }
            verwechslung(l, (t.transpose() * k * t)(i, j),
                         "Vorzeichen des Winkels β vertauscht (sin β statt −sin β)");
        }
        // The stiffness is formed anew with the bar's own bedding values; for a global question it
        // is turned by Tᵀ·k·T so that it is comparable with the asked entry.
        if (st.hatGelenke())
            verwechslung(l,
                         lokal ? st.steifigkeit(0.0, st.bettX, st.bettZ, st.bettPhi)(i, j)
                               : (st.tm.transpose() * st.steifigkeit(0.0, st.bettX, st.bettZ, st.bettPhi) *
                                  st.tm)(i, j),
                         "Stabendgelenk nicht kondensiert (der Wert ohne Gelenk)");
        // a plain beam: the other factors and powers of its formula
        const Formelglied g = formelglied(i, j);
        // Hinges and bedding change the entries, which then no longer follow the plain factors 12,
        // 6, 4 and 2, so scaling by them would name slips that nobody could have made.
        if (lokal && !st.hatGelenke() && !st.exaktGebettet(st.bettX, st.bettZ) && st.bettPhi == 0.0 &&
            g.faktor > 0 && !g.dehnung) {
            // Scaling the right value keeps its sign and its EI. An entry 4EI/l of 8000 yields
            // 4000, 12000 and 24000 for the factors 2, 6 and 12.
            for (int fa : {2, 4, 6, 12})
                if (fa != g.faktor)
                    verwechslung(l, l.wert * fa / g.faktor,
                                 "Faktor " + std::to_string(fa) + " statt " + std::to_string(g.faktor) +
                                     " (" + std::to_string(g.faktor) + "EI/l" +
                                     (g.potenz == 1   ? ""
                                      : g.potenz == 2 ? "²"
                                                      : "³") +
                                     ")");
        }
        // Added after the factor slips, so that where both would explain an answer the wrong
        // factor is named. Unlike those it also covers the entries EA/l.
        if (lokal && g.faktor > 0) potenzVonL(l, st.laenge());
        break;
    }
    case G::Kred: {
        const std::vector<int> frei = freieZeilen(d, e);
        const int n = static_cast<int>(frei.size());
        // Row and column count the free DOFs only, so their limit is the number of free rows and
        // not the size of the full matrix.
        if (i < 0 || j < 0 || i >= n || j >= n || !e.ersteOrdnungGeloest) return std::nullopt;
        const Eigen::MatrixXd smt(e.ersteOrdnung.smt), ksmt(e.ersteOrdnung.ksmt), sm(e.ersteOrdnung.sm);
        const int zi = frei[static_cast<std::size_t>(i)], zj = frei[static_cast<std::size_t>(j)];
        l.wert = smt(zi, zj);
        // Only entries between free rows set the noise limit; those of held DOFs do not belong to
        // the asked matrix.
        for (int a : frei)
            for (int b : frei)
                grenze = std::max(grenze, 1e-9 * std::abs(smt(a, b)));
        // Here i and j are deliberately not mapped through frei: reduced entry (0, 0) with the
        // first three rows held lies at (3, 3), while this slip reads the full (0, 0).
        if (i < ksmt.rows() && j < ksmt.cols())
            verwechslung(
                l, ksmt(i, j),
                "gehaltene Freiheitsgrade nicht gestrichen (Zeile und Spalte in der vollen Matrix gezählt)");
        // Where both matrices agree this repeats the right value, and bewerte passes over it.
        verwechslung(l, ksmt(zi, zj), "Feder nicht auf die Diagonale addiert");
        if (e.syst.bGeneigteKnoten)
            verwechslung(l, sm(zi, zj), "in globalen Achsen statt in den Knotenachsen");
        break;
    }
    case G::s0: {
        const Stab2D& st = e.stab(f.nummer);
        if (sp < 0 || sp >= st.lv.cols()) return std::nullopt;
        l.wert = st.lv(i, sp);
        // The largest entry of the same kind enters the tolerance, unlike in the matrix cases,
        // where groesste stays 0.
        l.groesste = gleicherArt(st.lv.col(sp), i);
        // On a bar along the global axis both systems agree and there is nothing to mix up.
        if (std::abs(st.stabneigung()) > 1e-06) verwechslung(l, st.lvglob(i, sp), "global statt lokal");
        // q·l²/8 of the simple beam for the q·l²/12 of the clamped one
        if (i % 3 == 2)
            verwechslung(l, l.wert * 12.0 / 8.0, "ql²/8 (Einfeldträger) statt ql²/12 (eingespannt)");
        potenzVonL(l, st.laenge());
        break;
    }
    case G::V: {
        // i is a row of the full vector, held DOFs included, in contrast to the reduced numbering
        // of Kred.
        if (!e.ersteOrdnungGeloest || i < 0 || i >= e.ersteOrdnung.vvt.rows() || sp < 0 ||
            sp >= e.ersteOrdnung.vvt.cols())
            return std::nullopt;
        l.wert = e.ersteOrdnung.vvt(i, sp);
        l.groesste = gleicherArt(e.ersteOrdnung.vvt.col(sp), i);
        if (e.syst.bGeneigteKnoten) verwechslung(l, e.syst.vv(i, sp), "global statt in den Knotenachsen");
        break;
    }
    case G::sEnd: {
        const Stab2D& st = e.stab(f.nummer);
        const Stabergebnis& r = e.ergebnis(f.nummer);
        // Both matrices need the column, since the first slip subtracts the fixed-end forces from
        // the end forces.
        if (sp < 0 || sp >= r.sev.cols() || sp >= st.lv.cols()) return std::nullopt;
        l.wert = r.sev(i, sp);
        l.groesste = gleicherArt(r.sev.col(sp), i);
        // End forces are k · v + s0, so taking s0 off leaves k · v: 12 with a fixed-end part of 20
        // gives −8.
        verwechslung(l, r.sev(i, sp) - st.lv(i, sp), "Festeinspannkräfte s0 vergessen (nur k · v)");
        if (std::abs(st.stabneigung()) > 1e-06)
            verwechslung(l, (st.tm.transpose() * r.sev.col(sp))(i), "global statt lokal");
        break;
    }
    default:
        return std::nullopt;
    }
    // Matrix questions bring their limit in grenze and leave groesste at 0; the vector questions
    // do the reverse. The maximum picks whichever was set.
    l.rauschgrenze = std::max(grenze, 1e-9 * l.groesste);
    return l;
}

} // namespace

std::optional<Uebungsloesung> loesung(const Uebungsfrage& f, const Datensatz& d, const Ergebnis& e) {
    if (f.zwischenwert()) {
        // The bar's stiffness matrices can be asked without a solved system; the other
        // intermediate values need the first-order solution.
        if (!e.ersteOrdnungGeloest && f.groesse != Uebungsfrage::Groesse::kLokal &&
            f.groesse != Uebungsfrage::Groesse::kGlobal)
            return std::nullopt;
        auto l = zwischenwert(f, d, e);
        // The question states percent, relativ is a fraction: 2 becomes 0.02. Without a positive
        // value the default of the solution stays.
        if (l && f.toleranzProzent > 0.0) l->relativ = f.toleranzProzent / 100.0;
        return l;
    }
    if (!e.vollstaendig) return std::nullopt;
    const Knickergebnis& k = e.syst.knickergebnis(f.lageNr - 1);
    if (f.lage == Uebungsfrage::Lage::EKII && k.divergiert()) return std::nullopt;
    std::optional<Uebungsloesung> l;
    if (f.groesse == Uebungsfrage::Groesse::lambda) {
        // Written as a negated comparison so that an undefined factor (NaN) is rejected together
        // with 0 and negative ones.
        if (!(k.lambdaExakt > 0.0)) return std::nullopt;
        l.emplace();
        l->wert = l->groesste = k.lambdaExakt;
    } else {
        l = wertImSystem(f, d, e);
    }
    if (!l) return l;
    if (f.toleranzProzent > 0.0) l->relativ = f.toleranzProzent / 100.0;
    // The same question is solved again in first order, so that an answer which ignored the
    // second-order effect can be recognised. If that value is missing, the slip is simply not
    // offered.
    if (f.lage == Uebungsfrage::Lage::EKII && f.objekt != Uebungsfrage::Objekt::System) {
        Uebungsfrage erste = f;
        erste.lage = Uebungsfrage::Lage::EK;
        if (const auto l1 = wertImSystem(erste, d, e)) l->ersteOrdnung = l1->wert;
    }
    return l;
}

// Right answers are settled first, then the listed mix-ups, then the general slips in the order of
// the chain below. The first match ends the search, so an answer that fits several gets the
// earliest name.
Bewertung bewerte(double a, const Uebungsloesung& l) {
    Bewertung b;
    const double soll = l.wert;
    // With a value of 100, a largest value of 400 and 1 %, the terms are 1 and 2, so the tolerance
    // is 2. The final 1e-12 keeps it above zero when everything else is 0.
    auto tol = [&](double wert) {
        return std::max({l.relativ * std::abs(wert), 0.005 * l.groesste, l.rauschgrenze, 1e-12});
    };
    b.toleranz = tol(soll);
    // The tolerance belongs to the target and not to the answer, so a slip with a larger value is
    // also matched more widely.
    auto nah = [&](double x, double ziel) { return std::abs(x - ziel) <= tol(ziel); };
    if (nah(a, soll) || (l.nachLastpunkt && nah(a, *l.nachLastpunkt))) {
        b.richtig = true;
        return b;
    }
    // A slip that lies within the tolerance of the right value cannot be told apart from it and is
    // skipped.
    for (const Verwechslung& v : l.verwechslungen)
        if (!nah(v.wert, soll) && nah(a, v.wert)) {
            b.fehlerart = v.fehlerart;
            return b;
        }
    // a value within its noise is zero: no sign or factor to find in it
    const bool nichtNull = std::abs(soll) > b.toleranz;
    // The answer is transformed back and compared with the right value: for 5, an answer of −5
    // matches here and 5000 in the next branch.
    if (nichtNull && nah(-a, soll))
        b.fehlerart = "Vorzeichen falsch";
    else if (nichtNull && (nah(a / 1000.0, soll) || nah(a * 1000.0, soll)))
        b.fehlerart = "um den Faktor 1000 daneben – Einheit prüfen";
    else if (nichtNull && (nah(a / 2.0, soll) || nah(a * 2.0, soll)))
        b.fehlerart = std::abs(a) > std::abs(soll) ? "doppelt so groß wie richtig (Faktor 2)"
                                                   : "halb so groß wie richtig (Faktor 2)";
    else if (nichtNull && (nah(a / 4.0, soll) || nah(a * 4.0, soll)))
        b.fehlerart = std::abs(a) > std::abs(soll)
                          ? "viermal so groß wie richtig (Faktor 4, z. B. qL²/4 statt qL²/8)"
                          : "ein Viertel des richtigen Werts (Faktor 4)";
    else if (l.andereSeite && !nah(*l.andereSeite, soll) && nah(a, *l.andereSeite))
        b.fehlerart = "Wert am anderen Stabende";
    else if (l.ersteOrdnung && !nah(*l.ersteOrdnung, soll) && nah(a, *l.ersteOrdnung))
        b.fehlerart = "Wert nach Theorie I. Ordnung – gefragt ist II. Ordnung";
    return b;
}

namespace {

// pads to a width in characters (UTF-8 aware), with at least one blank after
// a text that fills it
std::string spalte(std::string t, std::size_t breite) {
    // The blank goes in before counting and so belongs to the width: "Antwort" in 18 columns
    // becomes 8 characters plus 10 blanks.
    t += ' ';
    std::size_t zeichen = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "–" has three
    // bytes but fills one column.
    for (const char c : t)
        zeichen += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (zeichen < breite) t.append(breite - zeichen, ' ');
    return t;
}

} // namespace

Uebungsauswertung werteUebungAus(const Datensatz& d, const Ergebnis& e, const Antwortdatei& a) {
    Uebungsauswertung aus;
    std::string& t = aus.tabelle;
    t += spalte("Frage", 32) + spalte("Antwort", 18) + "Bewertung\n";
    t += std::string(80, '-') + "\n";
    std::vector<bool> benutzt(a.antworten.size(), false);
    for (const Uebungsfrage& f : d.fragen) {
        // Counted before any check, so questions without an answer or without a calculated value
        // also lower the score.
        ++aus.gesamt;
        const std::string frage = f.normalform();
        std::size_t k = 0;
        // Questions are matched by their normal form, so different spellings of the same question
        // find each other.
        while (k < a.antworten.size() && a.antworten[k].frage.normalform() != frage)
            ++k;
        if (k == a.antworten.size()) {
            t += spalte(frage, 32) + spalte("–", 18) + "✗ keine Antwort\n";
            continue;
        }
        // Set before the solution is looked up; otherwise an answer whose question has no
        // calculated value would also be listed below as not asked.
        benutzt[k] = true;
        const Uebungsantwort& an = a.antworten[k];
        const std::string eingabe = alsZitat(an.eingabe);
        const auto l = loesung(f, d, e);
        if (!l) {
            t += spalte(frage, 32) + spalte(eingabe, 18) + "? kein Wert berechnet\n";
            continue;
        }
        const Bewertung b = bewerte(an.wert, *l);
        if (b.richtig) ++aus.richtig;
        t += spalte(frage, 32) + spalte(eingabe, 18) +
             (b.richtig ? std::string("✓ richtig")
                        : "✗ falsch" + (b.fehlerart.empty() ? "" : ": " + b.fehlerart)) +
             "\n";
    }
    // What is left unmarked matched no question of the data set; it appears in the table but does
    // not touch richtig or gesamt.
    for (std::size_t k = 0; k < a.antworten.size(); ++k)
        if (!benutzt[k])
            t += spalte(a.antworten[k].frage.normalform(), 32) +
                 spalte(alsZitat(a.antworten[k].eingabe), 18) + "– diese Frage stellt der Datensatz nicht\n";
    for (const std::string& f : a.doppelt)
        t += "Doppelte Antwort, " + f + "\n";
    for (const std::string& f : a.fehler)
        t += "Nicht lesbare Antwort, " + f + "\n";
    t += std::string(80, '-') + "\n";
    t += "Ergebnis: " + std::to_string(aus.richtig) + " von " + std::to_string(aus.gesamt) + " richtig\n";
    return aus;
}

} // namespace fravo
