// SPDX-License-Identifier: GPL-3.0-or-later
// Member load matrices: fixed-end forces (lv), load intensities at the bar ends
// (last), thermal strain and curvature (temp), imperfection terms (elv, impe) and
// the influence-line columns.
//
// lv holds the end forces acting on the bar with both ends held, positive along
// the local axes (rows 2 and 5 in the sense of φ); the solved bar has the end
// forces sm·vv + lv.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "analysis/Einzellastkette.h"
#include "analysis/Feldkette.h"
#include "analysis/Stab2D.h"
#include "analysis/Stabfunktionen.h"
#include "input/Datensatz.h"
#include "input/Lastsituation.h"
#include "input/Meldungen.h"

namespace fravo {

void Stab2D::lastmatrix(const Datensatz& d, Meldungen& m) {
    const Systemdaten& sy = d.syst;
    const int nLV = anzLastvekt, nLF = anzLastfaelle, nLK = anzLastkomb;
    const double l = laenge();
    const double beta = stabneigung() * std::numbers::pi / 180.0;
    const double s = std::sin(beta), c = std::cos(beta);

    lv = Eigen::MatrixXd::Zero(6, nLV);
    last = Eigen::MatrixXd::Zero(6, nLV);
    elv = Eigen::MatrixXd::Zero(6, nLV);
    temp = Eigen::MatrixXd::Zero(2, nLV);
    impe = Eigen::MatrixXd::Zero(1, nLV);
    einzel.assign(static_cast<std::size_t>(std::max(nLV, 0)), Einzellasten{});

    // A bar without bending stiffness cannot carry a load across its axis: the
    // transverse share goes to its end nodes by statics (the reactions of a
    // simple beam) as terms that act on the nodes, not on the bar, so that the
    // bar keeps M = V = 0. The axial share stays a member load.
    const bool seil = ohneBiegesteifigkeit();

    // A linearly varying force load with axial factor fx and transverse factor fz.
    auto kraftlast = [&](int k, double fx, double fz, double a, double e) {
        const double Aa = (2.0 * a + e) * l / 6.0, Ae = (a + 2.0 * e) * l / 6.0;
        if (seil) {
            lv(0, k) -= fx * Aa;
            lv(3, k) -= fx * Ae;
            last(0, k) += fx * a;
            last(3, k) += fx * e;
            // elv enters the nodes as lv − elv: the nodes receive fz·Aa and fz·Ae
            elv(1, k) += fz * Aa;
            elv(4, k) += fz * Ae;
            return;
        }
        const double Qa = (0.35 * a + 0.15 * e) * l, Qe = (0.15 * a + 0.35 * e) * l;
        const double Ma = (1.5 * a + e) * l * l / 30.0, Me = (a + 1.5 * e) * l * l / 30.0;
        lv(0, k) -= fx * Aa;
        lv(3, k) -= fx * Ae;
        lv(1, k) -= fz * Qa;
        lv(2, k) += fz * Ma;
        lv(4, k) -= fz * Qe;
        lv(5, k) -= fz * Me;
        last(0, k) += fx * a;
        last(3, k) += fx * e;
        last(1, k) += fz * a;
        last(4, k) += fz * e;
    };

    const Querschnitt* q =
        qsNr >= 1 && qsNr <= sy.anzQuerschnitte ? &d.qs[static_cast<std::size_t>(qsNr)] : nullptr;
    const Werkstoff* w =
        q && q->wsNr >= 1 && q->wsNr <= sy.anzWerkstoffe ? &d.ws[static_cast<std::size_t>(q->wsNr)] : nullptr;

    // self weight: global z, per unit bar length, always load case 1
    if (q && q->eigengewicht > 0.0 && nLF > 0) {
        const double g = q->eigengewicht * d.lafa[1].lfmult;
        kraftlast(0, -s, c, g, g);
    }

    for (int i = 1; i <= sy.anzStablasten; ++i) {
        const Stablasten& sl = d.slast[static_cast<std::size_t>(i)];
        if (sl.stNr != nr || sl.lastfall < 1 || sl.lastfall > nLF) continue;
        const int k = sl.lastfall - 1;
        const double mult = d.lafa[static_cast<std::size_t>(sl.lastfall)].lfmult;
        const double a = sl.a_wert * mult, e = sl.e_wert * mult;
        const std::string& art = sl.art;
        if (art == "n") {
            kraftlast(k, 1.0, 0.0, a, e);
        } else if (art == "q") {
            kraftlast(k, 0.0, 1.0, a, e);
        } else if (art == "x") {
            kraftlast(k, c, s, a, e);
        } else if (art == "z") {
            kraftlast(k, -s, c, a, e);
        } else if (art == "X") {
            // a per unit of height: the projection is a length, so |sin β| — a
            // falling bar must not turn the load round
            kraftlast(k, std::abs(s) * c, std::abs(s) * s, a, e);
        } else if (art == "Z") {
            // a per unit of horizontal projection, |cos β| for bars drawn to the left
            kraftlast(k, -s * std::abs(c), c * std::abs(c), a, e);
        } else if (art == "m") {
            // Line moment μ(x) from a to e, in the sense of φ. Its work −∫μ·w′dx
            // equals that of a force +a at the start, −e at the end and a uniform
            // transverse load (e − a)/l; these fixed-end forces balance the load.
            lv(1, k) -= (a + e) / 2.0;
            lv(2, k) += (e - a) * l / 12.0;
            lv(4, k) += (a + e) / 2.0;
            lv(5, k) -= (e - a) * l / 12.0;
            last(2, k) += a;
            last(5, k) += e;
        } else if (sl.istEinzellast()) {
            // a point load inside the bar; its fixed-end forces follow below
            if (!(sl.abstand > 0.0 && sl.abstand < l)) continue;
            Einzellast p;
            p.x = sl.abstand;
            (art == "N" ? p.px : art == "P" ? p.pz : p.my) = a;
            if (seil) {
                // a string carries no load across its axis: the transverse force
                // goes to its end nodes by statics (as for the line loads), a
                // moment as a couple of end forces
                const double b = l - p.x;
                elv(1, k) += p.pz * b / l + p.my / l;
                elv(4, k) += p.pz * p.x / l - p.my / l;
                p.pz = 0.0;
                p.my = 0.0;
                if (p.px == 0.0) continue;
            }
            einzel[static_cast<std::size_t>(k)].push_back(p);
        } else if (art == "T") {
            const double epsT = (w ? w->alphaT : 0.0) * a;
            lv(0, k) += ea * epsT;
            lv(3, k) -= ea * epsT;
            temp(0, k) += epsT; // several records of one load case add up, as in lv
        } else if (art == "t") {
            const double hoehe = q ? q->hoehe : 0.0;
            const double kappaT = hoehe != 0.0 ? (w ? w->alphaT : 0.0) * a / hoehe * 100.0 : 0.0;
            lv(2, k) += ei * kappaT;
            lv(5, k) -= ei * kappaT;
            temp(1, k) += kappaT;
        }
    }

    // imperfections: equivalent loads for the nominal axial force of the record
    for (int i = 1; i <= sy.anzImperfektionen; ++i) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
        if (im.stNr != nr || im.lastfall < 1 || im.lastfall > nLF) continue;
        const int k = im.lastfall - 1;
        const double h = im.hKraft * d.lafa[static_cast<std::size_t>(im.lastfall)].lfmult;
        if (im.vorkruemm != 0.0) {
            const double qs = -8.0 * h / (l * im.vorkruemm);
            lv(1, k) -= 0.5 * qs * l;
            lv(2, k) += qs * l * l / 12.0;
            lv(4, k) -= 0.5 * qs * l;
            lv(5, k) -= qs * l * l / 12.0;
            impe(0, k) = qs;
        }
        const Imperfektion::Parabel w0 = im.parabel(l);
        elv(1, k) += w0.neigung(0.0) * h;
        elv(4, k) -= w0.neigung(l) * h;
    }

    // A bedded bar has the exact stiffness of its differential equation (a
    // rotational bedding that of a bar under tension, an axial or transverse
    // bedding that of the condensed boundary-value problem); its fixed-end
    // forces must be exact for the same equation, or the distributions would not
    // meet the end values. They come from the same boundary-value problem with
    // both ends held, for every load kind, temperature and the bow load alike.
    if ((bettPhi != 0.0 || exaktGebettet(bettX, bettZ)) && nLF > 0) {
        Eigen::MatrixXd pa(6, nLF), pe(6, nLF);
        for (int k = 0; k < nLF; ++k) {
            Vektor6 a, e;
            transferlasten(last.col(k), temp(0, k), temp(1, k), impe(0, k), a, e);
            pa.col(k) = a;
            pe.col(k) = e;
        }
        lv.leftCols(nLF) = festeinspannkraefte(0.0, pa, pe, m);
    }

    // point loads inside the bar: the fixed-end forces of the bar cut at the
    // load points (exact for its equation, bedded or not)
    for (int k = 0; k < nLF; ++k)
        if (hatEinzellasten(k))
            lv.col(k) += einzellastFesteinspannkraefte(0.0, einzel[static_cast<std::size_t>(k)], m);

    // load combinations (imperfection load cases have factor 0 here)
    for (int i = 0; i < nLK; ++i)
        for (int j = 0; j < nLF; ++j) {
            const double fk = sy.kombLK(j, i);
            lv.col(nLF + i) += fk * lv.col(j);
            last.col(nLF + i) += fk * last.col(j);
            temp.col(nLF + i) += fk * temp.col(j);
            addiereEinzellasten(einzel[static_cast<std::size_t>(nLF + i)],
                                einzel[static_cast<std::size_t>(j)], fk);
        }
}

void addiereEinzellasten(Einzellasten& a, const Einzellasten& b, double f) {
    if (f == 0.0) return;
    for (Einzellast p : b) {
        p.px *= f;
        p.pz *= f;
        p.my *= f;
        a.push_back(p);
    }
}

Vektor6 Stab2D::einzellastFesteinspannkraefte(double h, const Einzellasten& lasten, Meldungen& m) const {
    bool ok = false;
    const Vektor6 f = Einzellastkette::festeinspannkraefte(feldparameter(), laenge(), h, lasten, ok);
    if (!ok || !f.allFinite())
        meldeEingabefehler(m,
                           h == 0.0 ? "Die inverse Ü-Matrix (I) konnte nicht ermittelt werden."
                                    : "Die inverse Ü-Matrix (II) konnte nicht ermittelt werden.",
                           "Die Berechnung wird abgebrochen.", true);
    return f;
}

Eigen::MatrixXd Stab2D::festeinspannkraefte(double h, const Eigen::MatrixXd& pa, const Eigen::MatrixXd& pe,
                                            Meldungen& m) const {
    const Eigen::Index n = pa.cols();
    Eigen::MatrixXd kraefte(6, n);
    const Feldparameter par = feldparameter();
    const double l = laenge();
    auto abbruch = [&]() {
        meldeEingabefehler(m,
                           h == 0.0 ? "Die inverse Ü-Matrix (I) konnte nicht ermittelt werden."
                                    : "Die inverse Ü-Matrix (II) konnte nicht ermittelt werden.",
                           "Die Berechnung wird abgebrochen.", true);
    };
    if (Feldkette::geschlossen(par, l, h)) {
        // an unbedded bar: the closed forms of its stiffness and of a particular
        // solution of the loads
        const Matrix6 k = geschlosseneSteifigkeit(par, l, h);
        for (Eigen::Index c = 0; c < n; ++c) {
            const Vektor6 f = geschlosseneFesteinspannkraefte(par, l, h, k, pa.col(c), pe.col(c));
            if (!f.allFinite()) abbruch();
            kraefte.col(c) = f;
        }
        return kraefte;
    }
    // both ends held: every end displacement zero, no release
    const Endbedingungen gehalten;
    const auto zerlegung = Feldkette::zerlege(*this, h, gehalten.gelenke);
    auto loese = [&](const Vektor6& a, const Vektor6& e) {
        const Feldkette kette(zerlegung, a, e, gehalten);
        if (!kette.ok()) abbruch();
        return kette.endkraefte();
    };
    // The bar is the same read from its end: x → l − x turns u, φ, V and the
    // loads n, m, ε_T' (entries 0 … 5 of the transfer load with the signs of s)
    // and exchanges the ends. A bedded bar takes the mean of both readings, so
    // that a symmetric load has exactly opposite end moments (two equal bars
    // under one uniform load then leave no rounding residue at their common
    // node, as with the closed forms of an unbedded bar).
    const bool gespiegelt = exaktGebettet(bettX, bettZ);
    Vektor6 s;
    s << -1.0, 1.0, -1.0, 1.0, -1.0, 1.0;
    for (Eigen::Index k = 0; k < n; ++k) {
        const Vektor6 a = pa.col(k), e = pe.col(k);
        Vektor6 f = loese(a, e);
        if (gespiegelt) {
            const Vektor6 as = -s.cwiseProduct(e), es = -s.cwiseProduct(a);
            const Vektor6 g = as == a && es == e ? f : loese(as, es);
            Vektor6 r; // the mirrored bar's end forces in this bar's DOFs
            r << -g(3), g(4), -g(5), -g(0), g(1), -g(2);
            f = 0.5 * (f + r);
        }
        kraefte.col(k) = f;
    }
    return kraefte;
}

void Stab2D::lastmatrixEL(const Datensatz& d, Meldungen& m) {
    const int nEL = anzELinien;
    const int m0 = spalte(d.syst, Lastsituation::el(1)); // the column of the first influence line
    einflusslinie = Eigen::MatrixXi::Zero(6, nEL);
    for (int i = 0; i < nEL; ++i) {
        const Einflusslinie& el = d.efli[static_cast<std::size_t>(i + 1)];
        if (el.stab != nr) continue;
        int p = -1;
        for (int j = 0; j < 6 && j < static_cast<int>(el.kennung.size()); ++j) {
            const char z = el.kennung[static_cast<std::size_t>(j)];
            einflusslinie(j, i) = z - '0';
            if (z == '1') p = j;
        }
        if (p < 0) continue;
        if (stabendgelenke[static_cast<std::size_t>(p)] == '1') {
            std::ostringstream t;
            t << '[';
            for (int r = 0; r < 6; ++r) {
                t << (r == 0 ? "[" : " [");
                for (int s = 0; s < nEL; ++s)
                    t << (s ? " " : "") << einflusslinie(r, s);
                t << (r < 5 ? "]\n" : "]");
            }
            t << ']';
            meldeEingabefehler(m, "Eingabefehler bei Daten zur Einflusslinie (EFLI): \n",
                               "Die vorgegebenen Stabendgelenke für Stab " + std::to_string(nr) + " mit " +
                                   stabendgelenke + " passen nicht zur gewünschten Einflusslinie (" +
                                   t.str() + ")",
                               true);
        }
        // fixed-end forces of a unit displacement jump at local DOF p
        lv.col(m0 + i) = -sm.col(p);
    }
}

} // namespace fravo
