// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Gleichgewicht.h"

#include <Eigen/LU>
#include <array>
#include <cmath>
#include <numbers>

#include "analysis/Einzellastkette.h"
#include "analysis/Feldkette.h"
#include "analysis/Stab2D.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

// Collects forces and couples of one load situation together with the scale.
struct Bilanz {
    Kraftsumme s;
    double kraftskala = 0.0, momentskala = 0.0;

    // force (fx, fz) acting at the point (x, z)
    void kraft(double x, double z, double fx, double fz) {
        s.fx += fx;
        s.fz += fz;
        s.my += z * fx - x * fz;
        kraftskala += std::hypot(fx, fz);
        momentskala += std::abs(z * fx) + std::abs(x * fz);
    }
    // couple in the sense of φ
    void paar(double m) {
        s.my += m;
        momentskala += std::abs(m);
    }
    void addiere(const Bilanz& b, double f) {
        s.fx += f * b.s.fx;
        s.fz += f * b.s.fz;
        s.my += f * b.s.my;
        kraftskala += std::abs(f) * b.kraftskala;
        momentskala += std::abs(f) * b.momentskala;
    }
};

// Geometry of a bar: start point, length, unit vectors of the local axes in
// global (x, z). Local z is the global z turned like the bar: ez = (−ex_z, ex_x).
struct Stabachsen {
    double xa, za, l;
    double exx, exz, ezx, ezz;
};

Stabachsen achsen(const Stabdaten& st) {
    const auto k = st.knotenkoordinaten();
    const double l = st.laenge();
    const double cx = (k.xe - k.xa) / l, cz = (k.ze - k.za) / l;
    return {k.xa, k.za, l, cx, cz, -cz, cx};
}

// A line load along the bar with resultant p = ∫q ds and first moment
// sp = ∫s·q ds (s from the start node), acting in the global direction (dx, dz).
// Its moment about the origin is p·(za·dx − xa·dz) + sp·(ex_z·dx − ex_x·dz).
void linienlast(Bilanz& b, const Stabachsen& a, double p, double sp, double dx, double dz) {
    b.kraft(a.xa, a.za, p * dx, p * dz);
    b.s.my += sp * (a.exz * dx - a.exx * dz);
    b.momentskala += std::abs(sp) * (std::abs(a.exz * dx) + std::abs(a.exx * dz));
}

// a linear load from a at the start to e at the end of a bar of length l
void linear(Bilanz& b, const Stabachsen& a, double va, double ve, double dx, double dz) {
    const double l = a.l;
    linienlast(b, a, (va + ve) * l / 2.0, (va + 2.0 * ve) * l * l / 6.0, dx, dz);
}

// A vector (ut, wt) in the axes of node i, turned to global axes. A node
// inclined by β has u = c·ut + s·wt, w = −s·ut + c·wt; below 0.0001 degrees the
// node is not turned.
std::array<double, 2> global(const Datensatz& d, int i, double ut, double wt) {
    const double phi = d.k[static_cast<std::size_t>(i)].phi;
    if (!(std::abs(phi) > 0.0001)) return {ut, wt};
    const double b = phi * std::numbers::pi / 180.0;
    const double c = std::cos(b), s = std::sin(b);
    return {c * ut + s * wt, -s * ut + c * wt};
}

// The applied loads of load case k (0-based), from the data set.
Bilanz lastenDesLastfalls(const Datensatz& d, int k) {
    const Systemdaten& sy = d.syst;
    const double mult = d.lafa[static_cast<std::size_t>(k + 1)].lfmult;
    Bilanz b;
    auto stabGueltig = [&](int nr) { return nr >= 1 && nr <= sy.anzStaebe; };

    // self weight: global z per unit bar length, always load case 1
    if (k == 0)
        for (int i = 1; i <= sy.anzStaebe; ++i) {
            const Stabdaten& st = d.s[static_cast<std::size_t>(i)];
            if (st.qsNr < 1 || st.qsNr > sy.anzQuerschnitte) continue;
            const double g = d.qs[static_cast<std::size_t>(st.qsNr)].eigengewicht;
            if (g > 0.0) linear(b, achsen(st), g * mult, g * mult, 0.0, 1.0);
        }

    for (int i = 1; i <= sy.anzStablasten; ++i) {
        const Stablasten& sl = d.slast[static_cast<std::size_t>(i)];
        if (sl.lastfall != k + 1 || !stabGueltig(sl.stNr)) continue;
        const Stabachsen a = achsen(d.s[static_cast<std::size_t>(sl.stNr)]);
        const double va = sl.a_wert * mult, ve = sl.e_wert * mult;
        const std::string& art = sl.art;
        if (art == "n")
            linear(b, a, va, ve, a.exx, a.exz);
        else if (art == "q")
            linear(b, a, va, ve, a.ezx, a.ezz);
        else if (art == "x")
            linear(b, a, va, ve, 1.0, 0.0);
        else if (art == "z")
            linear(b, a, va, ve, 0.0, 1.0);
        else if (art == "X") // per unit of height: the bar length times |Δz|/l
            linear(b, a, va, ve, std::abs(a.exz), 0.0);
        else if (art == "Z") // per unit of horizontal projection
            linear(b, a, va, ve, 0.0, std::abs(a.exx));
        else if (art == "m") // a line moment: a couple, no force
            b.paar((va + ve) * a.l / 2.0);
        else if (sl.istEinzellast() && sl.abstand > 0.0 && sl.abstand < a.l) {
            // a point load inside the bar, at distance a from its start
            const double x = a.xa + sl.abstand * a.exx, z = a.za + sl.abstand * a.exz;
            if (art == "P")
                b.kraft(x, z, va * a.ezx, va * a.ezz);
            else if (art == "N")
                b.kraft(x, z, va * a.exx, va * a.exz);
            else
                b.paar(va);
        }
        // "T" and "t" (temperature) are self-equilibrated: no resultant
    }

    for (int i = 1; i <= sy.anzKnotenlasten; ++i) {
        const Knotenlasten& kl = d.klast[static_cast<std::size_t>(i)];
        if (kl.lastfall != k + 1 || kl.knNr < 1 || kl.knNr > sy.anzKnoten) continue;
        const Knoten& kn = d.k[static_cast<std::size_t>(kl.knNr)];
        const double f = kl.lastgroesse * mult;
        if (kl.art == 3) {
            b.paar(f);
        } else {
            const auto g = global(d, kl.knNr, kl.art == 1 ? f : 0.0, kl.art == 2 ? f : 0.0);
            b.kraft(kn.x, kn.z, g[0], g[1]);
        }
    }

    // Imperfection equivalent loads for the nominal axial force h: the line load
    // q* = −8h/(l·ν) across the bar from the bow, and at the ends the transverse
    // forces h·w0'(0) and −h·w0'(l) of the inclined axis.
    for (int i = 1; i <= sy.anzImperfektionen; ++i) {
        const Imperfektion& im = d.imp[static_cast<std::size_t>(i)];
        if (im.lastfall != k + 1 || !stabGueltig(im.stNr)) continue;
        const Stabachsen a = achsen(d.s[static_cast<std::size_t>(im.stNr)]);
        const double h = im.hKraft * mult;
        if (im.vorkruemm != 0.0) {
            const double q = -8.0 * h / (a.l * im.vorkruemm);
            linear(b, a, q, q, a.ezx, a.ezz);
        }
        const Imperfektion::Parabel w0 = im.parabel(a.l);
        const double fa = w0.neigung(0.0) * h, fe = -w0.neigung(a.l) * h;
        b.kraft(a.xa, a.za, fa * a.ezx, fa * a.ezz);
        b.kraft(a.xa + a.l * a.exx, a.za + a.l * a.exz, fe * a.ezx, fe * a.ezz);
    }
    return b;
}

// Reactions of supports and springs in column c: the whole vector art (node
// axes) turned to global axes, so that the residue at free DOFs counts as well.
Bilanz reaktionen(const Datensatz& d, const System& sy, int c) {
    Bilanz b;
    for (int i = 1; i <= sy.anzKnoten; ++i) {
        const Eigen::Index r = 3 * (i - 1);
        const auto g = global(d, i, sy.art(r, c), sy.art(r + 1, c));
        const Knoten& kn = d.k[static_cast<std::size_t>(i)];
        b.kraft(kn.x, kn.z, g[0], g[1]);
        b.paar(sy.art(r + 2, c));
    }
    return b;
}

class StilleMeldungen : public Meldungen {
  public:
    void eingabefehler(const std::string&, const std::string&, bool) override {}
    void infos(const std::string&, const std::string&) override {}
};

// Gauss–Legendre points and weights of order n on [0, 1] (Newton on P_n).
void gaussLegendre(int n, std::vector<double>& t, std::vector<double>& w) {
    t.assign(static_cast<std::size_t>(n), 0.0);
    w.assign(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
        double dp = 0.0;
        for (int it = 0; it < 100; ++it) {
            double p0 = 1.0, p1 = x;
            for (int j = 2; j <= n; ++j) {
                const double p2 = ((2.0 * j - 1.0) * x * p1 - (j - 1.0) * p0) / j;
                p0 = p1;
                p1 = p2;
            }
            dp = n * (x * p1 - p0) / (x * x - 1.0);
            const double dx = p1 / dp;
            x -= dx;
            if (std::abs(dx) < 1e-16) break;
        }
        t[static_cast<std::size_t>(i)] = 0.5 * (1.0 - x);
        w[static_cast<std::size_t>(i)] = 1.0 / ((1.0 - x * x) * dp * dp);
    }
}

// Bedding forces of the state with both ends held (the fixed-end state of the
// loads of every load case), local axes: {Px, Sx, Pz, Sz, couple}. Needed where
// the fixed-end forces are exact for the bedded bar (with rotational bedding,
// Stab2D::lastmatrix): there part of the load goes into the bedding before the
// ends take the rest. The state is smooth (exponentials times polynomials); it
// is integrated by a Gauss rule of order 8 on each of the twelve fields of the
// bar's own transfer, exact to rounding.
Eigen::MatrixXd bettungFesterZustand(Stab2D& st, int nLF) {
    const double l = st.laenge();
    const int nf = st.nzg;
    const double delta = l / nf;
    std::vector<double> tg, wg;
    gaussLegendre(8, tg, wg);
    const Stab2D::Feldmatrizen feld = st.feldmatrizen(0.0, delta);
    std::vector<Stab2D::Feldmatrizen> teil;
    for (double t : tg)
        teil.push_back(st.feldmatrizen(0.0, t * delta));

    Eigen::MatrixXd r = Eigen::MatrixXd::Zero(5, nLF);
    for (int k = 0; k < nLF; ++k) {
        Vektor6 pa, pe;
        pa << st.temp(0, k), 0.0, st.temp(1, k), -st.last(0, k), -st.last(1, k) - st.impe(0, k),
            -st.last(2, k);
        pe << st.temp(0, k), 0.0, st.temp(1, k), -st.last(3, k), -st.last(4, k) - st.impe(0, k),
            -st.last(5, k);
        const Vektor6 p1 = (pe - pa) / l;
        Vektor6 z;
        z << 0.0, 0.0, 0.0, -st.lv(0, k), -st.lv(1, k), -st.lv(2, k);
        for (int f = 0; f < nf; ++f) {
            const double s0 = f * delta;
            const Vektor6 p0 = pa + s0 * p1;
            for (std::size_t g = 0; g < tg.size(); ++g) {
                const Vektor6 zg = teil[g].u * z + teil[g].u0 * p0 + teil[g].u1 * p1;
                const double s = s0 + tg[g] * delta, gw = wg[g] * delta;
                const double px = -st.bettX * zg(0), pz = -st.bettZ * zg(1);
                r(0, k) += gw * px;
                r(1, k) += gw * s * px;
                r(2, k) += gw * pz;
                r(3, k) += gw * s * pz;
                r(4, k) += gw * (-st.bettPhi * zg(2));
            }
            z = feld.u * z + feld.u0 * p0 + feld.u1 * p1;
        }
    }
    return r;
}

// Bedding forces of bar i in columns 0 … nSp − 1, added to b[c].
//
// They are integrated in closed form from the displacement field of the bar's
// stiffness model, which is the field the solution's reactions balance: the
// bedding enters the stiffness as the consistent matrix of the linear axial and
// the cubic (Hermite) transverse field of the end displacements, so the bedding
// force −bx·u(s), −bz·w(s) of exactly these fields is what the end forces carry
// off. (The distributions along the bar, by transfer from the start state, are
// the exact solution of the bar's differential equation instead; for a bedded
// bar they differ from the model by its discretisation error, and their
// integral would not close the equilibrium to rounding.) A rotational bedding
// enters like a tensile force and is exact; its couple −kφ·∫φ ds = kφ·(we − wa)
// needs only the end deflections. Released end DOFs take the values the
// condensation eliminated.
//
// A bedded bar with bending stiffness has the exact stiffness and fixed-end
// forces of its differential equation instead (bettungExakt below); only a
// bedded string keeps the model of this function.
void bettungExakt(const Datensatz& d, const System& sy, Stab2D& st, int nSp, std::vector<Bilanz>& b);

void bettung(const Datensatz& d, const System& sy, int i, int nSp, std::vector<Bilanz>& b) {
    const Stabdaten& daten = d.s[static_cast<std::size_t>(i)];
    if (daten.bettX == 0.0 && daten.bettZ == 0.0 && daten.bettPhi == 0.0) return;
    StilleMeldungen still;
    Stab2D st(daten);
    if (!st.ohneBiegesteifigkeit()) {
        bettungExakt(d, sy, st, nSp, b);
        return;
    }
    st.stabsteifigkeitsmatrix(0.0, st.bettX, st.bettZ, st.bettPhi);
    st.lastmatrix(d, still); // unreduced fixed-end forces, for the released DOFs
    st.transformationsmatrix();
    st.berechnePosition();
    const Stabachsen a = achsen(st);
    const double l = a.l;

    std::vector<int> frei, fest;
    for (int j = 0; j < 6; ++j)
        (st.stabendgelenke[static_cast<std::size_t>(j)] == '1' ? frei : fest).push_back(j);

    Eigen::MatrixXd fz;
    const bool festerZustand = st.bettPhi != 0.0 && (st.bettX != 0.0 || st.bettZ != 0.0);
    if (festerZustand) fz = bettungFesterZustand(st, sy.anzLastfaelle);

    for (int c = 0; c < nSp; ++c) {
        Vektor6 vg;
        for (int j = 0; j < 6; ++j)
            vg(j) = sy.vv(st.position[static_cast<std::size_t>(j)], c);
        Vektor6 v = st.tm * vg;
        if (!frei.empty()) {
            // K_ff·v_f = −(K_fc·v_c + lv_f)
            const auto nf = static_cast<Eigen::Index>(frei.size());
            Eigen::MatrixXd kff(nf, nf);
            Eigen::VectorXd rs(nf);
            for (Eigen::Index p = 0; p < nf; ++p) {
                const int zf = frei[static_cast<std::size_t>(p)];
                rs(p) = -st.lv(zf, c);
                for (int q : fest)
                    rs(p) -= st.sm(zf, q) * v(q);
                for (Eigen::Index q = 0; q < nf; ++q)
                    kff(p, q) = st.sm(zf, frei[static_cast<std::size_t>(q)]);
            }
            const Eigen::VectorXd vf = Eigen::FullPivLU<Eigen::MatrixXd>(kff).solve(rs);
            for (Eigen::Index p = 0; p < nf; ++p)
                v(frei[static_cast<std::size_t>(p)]) = vf(p);
        }
        const double ua = v(0), wa = v(1), pa = v(2), ue = v(3), we = v(4), pe = v(5);
        // w' = −φ: the Hermite field w(s) = N1·wa − N2·φa + N3·we − N4·φe
        double px = -st.bettX * l / 2.0 * (ua + ue);
        double sx = -st.bettX * l * l * (ua / 6.0 + ue / 3.0);
        double pz = -st.bettZ * (l / 2.0 * (wa + we) - l * l / 12.0 * (pa - pe));
        double sz = -st.bettZ * (3.0 * l * l / 20.0 * wa - l * l * l / 30.0 * pa + 7.0 * l * l / 20.0 * we +
                                 l * l * l / 20.0 * pe);
        double paar = st.bettPhi * (we - wa);
        if (festerZustand) {
            Eigen::Matrix<double, 5, 1> f = Eigen::Matrix<double, 5, 1>::Zero();
            if (c < sy.anzLastfaelle)
                f = fz.col(c);
            else
                for (int j = 0; j < sy.anzLastfaelle; ++j)
                    f += d.syst.kombLK(j, c - sy.anzLastfaelle) * fz.col(j);
            px += f(0);
            sx += f(1);
            pz += f(2);
            sz += f(3);
            paar += f(4);
        }
        Bilanz& bc = b[static_cast<std::size_t>(c)];
        linienlast(bc, a, px, sx, a.exx, a.exz);
        linienlast(bc, a, pz, sz, a.ezx, a.ezz);
        bc.paar(paar);
    }
}

// Bedding forces of a bedded bar with bending stiffness: its stiffness and
// fixed-end forces are those of the bar's boundary-value problem, so the
// bedding force is that of the exact state along the bar between the end
// displacements of the solution (zero end force where the bar is released) —
// the same solution as the distributions. The state, exponentials times
// polynomials, is integrated by a Gauss rule of order 8 on every sub-field of
// the chain (k·Δ ≤ 1), exact to rounding.
void bettungExakt(const Datensatz& d, const System& sy, Stab2D& st, int nSp, std::vector<Bilanz>& b) {
    StilleMeldungen still;
    st.lastmatrix(d, still); // load intensities, temperature, bow load
    st.transformationsmatrix();
    st.berechnePosition();
    const Stabachsen a = achsen(st);
    const double l = a.l;
    const auto zerlegung = Feldkette::zerlege(st, 0.0, st.stabendgelenke);
    const int nf = Feldkette::felderFuer(st, 0.0);
    const double delta = l / nf;
    std::vector<double> tg, wg;
    gaussLegendre(8, tg, wg);
    std::vector<Stab2D::Feldmatrizen> teil;
    for (double t : tg)
        teil.push_back(st.feldmatrizen(0.0, t * delta, false));

    for (int c = 0; c < nSp; ++c) {
        Vektor6 vg;
        for (int j = 0; j < 6; ++j)
            vg(j) = sy.vv(st.position[static_cast<std::size_t>(j)], c);
        Vektor6 pa, pe;
        transferlasten(st.last.col(c), st.temp(0, c), st.temp(1, c), st.impe(0, c), pa, pe);
        const Endbedingungen rb{st.stabendgelenke, st.tm * vg, Vektor6::Zero()};
        double px = 0.0, sx = 0.0, pz = 0.0, sz = 0.0, paar = 0.0;
        if (st.hatEinzellasten(c)) {
            // point loads inside the bar: the state of the bar cut at the load
            // points, integrated on every sub-field split at them
            const Einzellastkette kette(st.feldparameter(), l, 0.0, pa, pe,
                                        st.einzel[static_cast<std::size_t>(c)], rb);
            if (!kette.ok()) continue;
            std::vector<double> x{0.0};
            std::vector<double> lp = kette.lastpunkte();
            std::size_t ip = 0;
            for (int f = 1; f <= nf; ++f) {
                const double x1 = f == nf ? l : f * delta;
                while (ip < lp.size() && lp[ip] < x1) {
                    if (lp[ip] > x.back()) x.push_back(lp[ip]);
                    ++ip;
                }
                x.push_back(x1);
            }
            for (std::size_t f = 0; f + 1 < x.size(); ++f)
                for (std::size_t g = 0; g < tg.size(); ++g) {
                    const double s = x[f] + tg[g] * (x[f + 1] - x[f]), gw = wg[g] * (x[f + 1] - x[f]);
                    const Vektor6 zg = kette.zustand(s);
                    const double qx = -st.bettX * zg(0), qz = -st.bettZ * zg(1);
                    px += gw * qx;
                    sx += gw * s * qx;
                    pz += gw * qz;
                    sz += gw * s * qz;
                    paar += gw * (-st.bettPhi * zg(2));
                }
            Bilanz& bc = b[static_cast<std::size_t>(c)];
            linienlast(bc, a, px, sx, a.exx, a.exz);
            linienlast(bc, a, pz, sz, a.ezx, a.ezz);
            bc.paar(paar);
            continue;
        }
        const Feldkette kette(zerlegung, pa, pe, rb);
        if (!kette.ok()) continue; // (the distributions report it)
        const Vektor6 p1 = (pe - pa) / l;
        for (int f = 0; f < nf; ++f) {
            const double s0 = f * delta;
            const Vektor6 z = kette.zustand(s0), p0 = pa + s0 * p1;
            for (std::size_t g = 0; g < tg.size(); ++g) {
                const Vektor6 zg = teil[g].u * z + teil[g].u0 * p0 + teil[g].u1 * p1;
                const double s = s0 + tg[g] * delta, gw = wg[g] * delta;
                const double qx = -st.bettX * zg(0), qz = -st.bettZ * zg(1);
                px += gw * qx;
                sx += gw * s * qx;
                pz += gw * qz;
                sz += gw * s * qz;
                paar += gw * (-st.bettPhi * zg(2));
            }
        }
        Bilanz& bc = b[static_cast<std::size_t>(c)];
        linienlast(bc, a, px, sx, a.exx, a.exz);
        linienlast(bc, a, pz, sz, a.ezx, a.ezz);
        bc.paar(paar);
    }
}

} // namespace

std::vector<Gleichgewicht> berechneGleichgewicht(const Datensatz& d, const Ergebnis& e) {
    const System& sy = e.syst;
    const int nLF = sy.anzLastfaelle, nSp = nLF + sy.anzLastkomb;
    std::vector<Bilanz> last(static_cast<std::size_t>(nSp)), bett(static_cast<std::size_t>(nSp));
    for (int k = 0; k < nLF; ++k)
        last[static_cast<std::size_t>(k)] = lastenDesLastfalls(d, k);
    // a load combination carries its load cases with their factors
    for (int i = 0; i < sy.anzLastkomb; ++i)
        for (int j = 0; j < nLF; ++j)
            last[static_cast<std::size_t>(nLF + i)].addiere(last[static_cast<std::size_t>(j)],
                                                            d.syst.kombLK(j, i));
    for (int i = 1; i <= sy.anzStaebe; ++i)
        bettung(d, sy, i, nSp, bett);

    std::vector<Gleichgewicht> g(static_cast<std::size_t>(nSp));
    for (int c = 0; c < nSp; ++c) {
        const auto ic = static_cast<std::size_t>(c);
        const Bilanz r = reaktionen(d, sy, c);
        g[ic].lasten = last[ic].s;
        g[ic].reaktionen = r.s;
        g[ic].bettung = bett[ic].s;
        g[ic].kraftskala = last[ic].kraftskala + r.kraftskala + bett[ic].kraftskala;
        g[ic].momentskala = last[ic].momentskala + r.momentskala + bett[ic].momentskala;
    }
    return g;
}

} // namespace fravo
