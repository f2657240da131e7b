// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Mechanismus.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "analysis/Berechnung.h"
#include "analysis/Lagerung.h"
#include "analysis/Stab2D.h"
#include "analysis/System.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

// "2", "2 und 3", "1, 2 und 4"
std::string nummernliste(const std::vector<int>& n) {
    std::string t;
    for (std::size_t i = 0; i < n.size(); ++i) {
        if (i > 0) t += i + 1 == n.size() ? " und " : ", ";
        t += std::to_string(n[i]);
    }
    return t;
}

std::string staebeText(const std::vector<int>& s) {
    return (s.size() == 1 ? "Stab " : "Stäbe ") + nummernliste(s);
}

const char* richtungsname(int art) {
    return art == 1 ? "Verschiebung u" : art == 2 ? "Verschiebung w" : "Verdrehung φ";
}

// A length or coordinate in a sentence: three decimals, no "-0.000".
std::string meter(double v) {
    if (std::abs(v) < 5e-4) v = 0.0;
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

// What a mode is described with: the data set, the assembled system, the bars
// at every node and the size of the structure.
struct Kontext {
    const Datensatz& d;
    const System& sy;
    const std::vector<Stab2D>& s;
    int nk = 0, ns = 0;
    std::vector<std::vector<int>> anKnoten; // bars at node i (1-based), ascending
    double laenge = 1.0;                    // larger side of the nodes' extent (m)

    Kontext(const Datensatz& d, const System& sy, const std::vector<Stab2D>& s) : d(d), sy(sy), s(s) {
        nk = std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
        ns = std::min<int>(d.syst.anzStaebe, static_cast<int>(s.size()) - 1);
        anKnoten.assign(static_cast<std::size_t>(std::max(nk, 0)) + 1, {});
        for (int i = 1; i <= ns; ++i) {
            const Stab2D& st = s[static_cast<std::size_t>(i)];
            if (st.ak >= 1 && st.ak <= nk) anKnoten[static_cast<std::size_t>(st.ak)].push_back(i);
            if (st.ek >= 1 && st.ek <= nk && st.ek != st.ak)
                anKnoten[static_cast<std::size_t>(st.ek)].push_back(i);
        }
        laenge = knotenausdehnung(d);
    }
    const std::vector<int>& staebe(int knoten) const { return anKnoten[static_cast<std::size_t>(knoten)]; }
    const Knoten& knoten(int i) const { return d.k[static_cast<std::size_t>(i)]; }
    const Stab2D& stab(int i) const { return s[static_cast<std::size_t>(i)]; }
    // a rigid support holds DOF art of node kn
    bool starr(int kn, int art) const {
        for (int i = 1; i <= d.syst.anzRandbed && i < static_cast<int>(d.rb.size()); ++i) {
            const Auflager& a = d.rb[static_cast<std::size_t>(i)];
            if (a.knNr == kn && a.art == art && a.federsteifigkeit < 0.0) return true;
        }
        return false;
    }
    // the bar's end at node kn releases its local DOF art (1 u, 2 w, 3 φ)
    static bool freigegeben(const Stab2D& st, int kn, int art) {
        const std::size_t i = static_cast<std::size_t>((st.ak == kn ? 0 : 3) + art - 1);
        return i < st.stabendgelenke.size() && st.stabendgelenke[i] > '0';
    }
};

// ---- null space ---------------------------------------------------------------

// Basis (columns) of the null space of the symmetric matrix k, from the
// eigenvectors of D·k·D with D = diag(1/√|k_ii|): every DOF measured by its own
// stiffness, so that the unit rows of rigid supports, stiff springs and soft bars
// stand side by side. Eigenvalues below 1e-9 of the largest count as zero; when
// none does (the factorisation called a nearly singular matrix singular), the
// smallest one. The columns are the null vectors of k itself (D·y).
Eigen::MatrixXd nullraum(const Eigen::MatrixXd& k) {
    const Eigen::Index n = k.rows();
    if (n == 0) return {};
    Eigen::VectorXd s(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double a = std::abs(k(i, i));
        s(i) = a > 0.0 && std::isfinite(a) ? 1.0 / std::sqrt(a) : 1.0;
    }
    Eigen::MatrixXd a = s.asDiagonal() * k * s.asDiagonal();
    a = (0.5 * (a + a.transpose())).eval();
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> es(a);
    if (es.info() != Eigen::Success) return {};
    const Eigen::VectorXd& l = es.eigenvalues();
    const double grenze = 1e-9 * l.cwiseAbs().maxCoeff();
    std::vector<Eigen::Index> spalten;
    for (Eigen::Index i = 0; i < n; ++i)
        if (std::abs(l(i)) <= grenze) spalten.push_back(i);
    if (spalten.empty()) {
        Eigen::Index kleinster = 0;
        l.cwiseAbs().minCoeff(&kleinster);
        spalten.push_back(kleinster);
    }
    Eigen::MatrixXd b(n, static_cast<Eigen::Index>(spalten.size()));
    for (std::size_t j = 0; j < spalten.size(); ++j)
        b.col(static_cast<Eigen::Index>(j)) = s.cwiseProduct(es.eigenvectors().col(spalten[j]));
    return b;
}

// One mode out of the reduced row-echelon form of the null space: the DOF it
// has its 1 at (node axes) and the mode in node axes.
struct Stufe {
    Eigen::Index pivot = 0;
    Eigen::VectorXd v;
};

// The null space in reduced row-echelon form over the DOFs in their order: each
// mode has 1 at its pivot DOF, 0 at the pivots of the others and nothing before
// its pivot. A free node, a missing support and a hinge chain then each get a
// mode of their own, "this DOF moves, the earlier ones stay", instead of an
// arbitrary mixture; the form depends only on the null space, not on the
// eigenvectors found. Rotations are weighed with the length of the structure, so
// that a rotation and a translation that look alike in a drawing count alike.
std::vector<Stufe> stufenform(const Eigen::MatrixXd& b, double laenge) {
    const Eigen::Index n = b.rows(), r = b.cols();
    Eigen::MatrixXd a = b.transpose();
    for (Eigen::Index j = 2; j < n; j += 3)
        a.col(j) *= laenge;
    for (Eigen::Index i = 0; i < r; ++i) {
        const double nrm = a.row(i).norm();
        if (nrm > 0.0) a.row(i) /= nrm;
    }
    std::vector<Stufe> st;
    Eigen::Index p = 0;
    for (Eigen::Index j = 0; j < n && p < r; ++j) {
        Eigen::Index beste = 0;
        const double m = a.col(j).segment(p, r - p).cwiseAbs().maxCoeff(&beste);
        if (!(m > 1e-7)) continue;
        beste += p;
        if (beste != p) a.row(p).swap(a.row(beste));
        a.row(p) /= a(p, j);
        for (Eigen::Index i = 0; i < r; ++i)
            if (i != p && a(i, j) != 0.0) a.row(i) -= a(i, j) * a.row(p);
        st.push_back({j, {}});
        ++p;
    }
    for (Eigen::Index i = 0; i < p; ++i) {
        Eigen::VectorXd v = a.row(i).transpose();
        const double groesste = v.cwiseAbs().maxCoeff();
        for (Eigen::Index j = 0; j < n; ++j)
            if (std::abs(v(j)) <= 1e-9 * groesste) v(j) = 0.0;
        for (Eigen::Index j = 2; j < n; j += 3)
            v(j) /= laenge;
        st[static_cast<std::size_t>(i)].v = std::move(v);
    }
    return st;
}

// The mode in global axes, its largest node translation +1 (of a mode of
// rotations only, its largest rotation), residues below 1e-9 of it zero.
Eigen::VectorXd normiert(const System& sy, const Eigen::VectorXd& vt, double laenge) {
    Eigen::VectorXd v = sy.bGeneigteKnoten ? Eigen::VectorXd(sy.tm * vt) : vt;
    Eigen::Index wo = -1;
    double groesste = 0.0;
    for (int pass = 0; pass < 2 && wo < 0; ++pass)
        for (Eigen::Index j = 0; j < v.size(); ++j) {
            const bool drehung = j % 3 == 2;
            if ((pass == 0) == drehung) continue;
            if (std::abs(v(j)) > groesste * (1.0 + 1e-12)) {
                groesste = std::abs(v(j));
                wo = j;
            }
        }
    if (wo < 0 || !(groesste > 0.0)) return v;
    v /= v(wo);
    const double bezug = wo % 3 == 2 ? laenge : 1.0; // a translation of 1, or of the turn over the length
    for (Eigen::Index j = 0; j < v.size(); ++j)
        if (std::abs(v(j)) * (j % 3 == 2 ? laenge : 1.0) <= 1e-9 * bezug) v(j) = 0.0;
    return v;
}

// ---- the mode in words ------------------------------------------------------

// The rigid-body motion of a bar in a mode (global axes): its displacement at the
// global origin and its rotation ψ (in the sense of φ), from its end nodes; a
// point (x, z) of it moves by (u0 + ψ·z, w0 − ψ·x).
struct Starrbewegung {
    double u0 = 0.0, w0 = 0.0, psi = 0.0;
    bool bewegt = false;
};

struct Stellen {
    std::vector<Satzstelle> liste;
    void dazu(std::size_t zeile, std::string was) {
        if (zeile == 0) return;
        for (const Satzstelle& s : liste)
            if (s.zeile == zeile) return;
        liste.push_back({zeile, std::move(was)});
    }
};

class Beschreiber {
  public:
    Beschreiber(const Kontext& k, const Eigen::VectorXd& v) : k_(k), v_(v) {
        double groesste = 0.0;
        for (Eigen::Index j = 0; j < v.size(); ++j)
            if (j % 3 != 2) groesste = std::max(groesste, std::abs(v(j)));
        tT_ = 1e-6 * std::max(groesste, 1e-300);
        tPsi_ = 1e-6 * std::max(groesste, 1e-300) / k.laenge;
        bewegung_.assign(static_cast<std::size_t>(k.ns) + 1, {});
        for (int i = 1; i <= k.ns; ++i)
            bewegung_[static_cast<std::size_t>(i)] = bewegungDes(i);
    }

    double u(int kn) const { return v_(3 * (kn - 1)); }
    double w(int kn) const { return v_(3 * (kn - 1) + 1); }
    double phi(int kn) const { return v_(3 * (kn - 1) + 2); }
    bool verschoben(int kn) const { return std::abs(u(kn)) > tT_ || std::abs(w(kn)) > tT_; }
    const Starrbewegung& bewegung(int st) const { return bewegung_[static_cast<std::size_t>(st)]; }

    // the records of the supports at node kn
    void lagerDes(int kn, Stellen& st) const {
        const Datensatz& d = k_.d;
        for (int i = 1; i <= d.syst.anzRandbed && i < static_cast<int>(d.rb.size()); ++i) {
            const Auflager& a = d.rb[static_cast<std::size_t>(i)];
            if (a.knNr == kn)
                st.dazu(Satzzeilen::von(d.zeilen.rb, i),
                        "RBED: Knoten " + std::to_string(kn) + ", Richtung " + std::to_string(a.art));
        }
    }
    void knotenzeile(int kn, Stellen& st) const {
        st.dazu(Satzzeilen::von(k_.d.zeilen.k, kn), "KNOT: Knoten " + std::to_string(kn));
    }
    void stabzeile(int nr, Stellen& st) const {
        const Stab2D& s = k_.stab(nr);
        st.dazu(Satzzeilen::von(k_.d.zeilen.s, nr),
                "STAB: Stab " + std::to_string(nr) + (s.hatGelenke() ? ", Gelenke " + s.stabendgelenke : ""));
    }

    // One mode: its sentences, its hinge nodes and the records to look at.
    Mechanismusform beschreibe(Eigen::Index pivot, const Eigen::VectorXd& vt) const {
        Mechanismusform f;
        f.v = v_;
        Stellen st;
        int bewegte = 0;
        for (Eigen::Index j = 0; j < vt.size(); ++j)
            if (vt(j) != 0.0) ++bewegte;
        const int pk = static_cast<int>(pivot / 3) + 1, pa = static_cast<int>(pivot % 3) + 1;

        if (bewegte == 1) {
            einzelnerFreiheitsgrad(pk, pa, f, st);
        } else {
            kette(pk, pa, f, st);
        }
        seile(f, st);
        f.stellen = std::move(st.liste);
        return f;
    }

  private:
    Starrbewegung bewegungDes(int i) const {
        Starrbewegung b;
        const Stab2D& st = k_.stab(i);
        if (st.ak < 1 || st.ak > k_.nk || st.ek < 1 || st.ek > k_.nk) return b;
        const Knoten &a = k_.knoten(st.ak), &e = k_.knoten(st.ek);
        const double dx = e.x - a.x, dz = e.z - a.z, l2 = dx * dx + dz * dz;
        if (!(l2 > 0.0)) return b;
        const double ua = u(st.ak), wa = w(st.ak), ue = u(st.ek), we = w(st.ek);
        // a turn ψ moves a point at (dx, dz) from the start by ψ·(dz, −dx)
        b.psi = ((ue - ua) * dz - (we - wa) * dx) / l2;
        b.u0 = ua - b.psi * a.z;
        b.w0 = wa + b.psi * a.x;
        b.bewegt = std::max({std::abs(ua), std::abs(wa), std::abs(ue), std::abs(we)}) > tT_ ||
                   std::abs(b.psi) > tPsi_;
        return b;
    }

    // A mode of one DOF: nothing stiffens it.
    void einzelnerFreiheitsgrad(int kn, int art, Mechanismusform& f, Stellen& st) const {
        const std::vector<int>& staebe = k_.staebe(kn);
        const Datensatz& d = k_.d;
        std::string t = "Knoten " + std::to_string(kn) + ": " + richtungsname(art) +
                        " wird von keinem Lager und keinem Stab gehalten";
        bool belastet = false;
        const int zeile = freiheitsgradZeile(kn, art);
        if (zeile < k_.sy.lvt.rows())
            belastet = k_.sy.lvt.cols() > 0 && k_.sy.lvt.row(zeile).cwiseAbs().maxCoeff() > 0.0;
        if (art == 3 && !staebe.empty()) {
            std::vector<int> gelenkig, seil;
            for (int s : staebe)
                (Kontext::freigegeben(k_.stab(s), kn, 3) ? gelenkig : seil).push_back(s);
            if (seil.empty())
                t += std::string(" (") + (gelenkig.size() == 1 ? "Stab " : "die Stäbe ") +
                     nummernliste(gelenkig) + (gelenkig.size() == 1 ? " ist" : " sind") +
                     " dort gelenkig angeschlossen)";
            else if (gelenkig.empty())
                t += " (" + staebeText(seil) + (seil.size() == 1 ? " hat" : " haben") +
                     " keine Biegesteifigkeit)";
            else
                t += " (die Stäbe " + nummernliste(staebe) +
                     " sind dort gelenkig angeschlossen oder ohne Biegesteifigkeit)";
        }
        t += ".";
        if (art == 3 && belastet)
            t +=
                " Auf die Verdrehung wirkt eine Last; nur eine unbelastete freie Verdrehung entfällt wie ein "
                "Gelenk.";
        f.texte.push_back(t);
        if (art == 3) f.gelenkknoten.push_back(kn);
        // the loads on it, the bars whose end codes leave it free, the supports there
        for (int i = 1; i <= d.syst.anzKnotenlasten && i < static_cast<int>(d.klast.size()); ++i) {
            const Knotenlasten& kl = d.klast[static_cast<std::size_t>(i)];
            if (kl.knNr == kn && kl.art == art)
                st.dazu(Satzzeilen::von(d.zeilen.klast, i),
                        "KLAS: Last an Knoten " + std::to_string(kn) + ", Richtung " + std::to_string(art));
        }
        for (int s : staebe)
            stabzeile(s, st);
        lagerDes(kn, st);
        knotenzeile(kn, st);
    }

    // A mode of several DOFs: bars moving as rigid bodies, turning against each
    // other at hinges, or the structure as a whole.
    void kette(int pk, int pa, Mechanismusform& f, Stellen& st) const {
        // hinge nodes: bars (and a support) at the node turn by different angles
        struct Gelenk {
            int knoten;
            bool intern; // bars turn against each other (not only against a support)
            bool lager;  // a support takes part
        };
        std::vector<Gelenk> gelenke;
        for (int kn = 1; kn <= k_.nk; ++kn) {
            const std::vector<int>& staebe = k_.staebe(kn);
            if (staebe.empty()) continue;
            double lo = 0.0, hi = 0.0;
            bool erster = true, bewegt = false;
            for (int s : staebe) {
                const Starrbewegung& b = bewegung(s);
                bewegt = bewegt || b.bewegt;
                lo = erster ? b.psi : std::min(lo, b.psi);
                hi = erster ? b.psi : std::max(hi, b.psi);
                erster = false;
            }
            if (!bewegt) continue;
            const bool intern = hi - lo > tPsi_;
            // a pin: the node stays where a support holds it, and the bars there turn
            const bool lager = !verschoben(kn) && (k_.starr(kn, 1) || k_.starr(kn, 2)) &&
                               std::max(std::abs(lo), std::abs(hi)) > tPsi_;
            if (intern || lager) gelenke.push_back({kn, intern, lager});
        }
        const bool gelenkkette =
            std::any_of(gelenke.begin(), gelenke.end(), [](const Gelenk& g) { return g.intern; });

        if (gelenkkette) {
            std::string t = "Gelenkkette: ";
            for (std::size_t i = 0; i < gelenke.size(); ++i) {
                const std::vector<int>& staebe = k_.staebe(gelenke[i].knoten);
                if (i > 0) t += ", ";
                t += staebeText(staebe) + (staebe.size() == 1 ? " dreht" : " drehen") + " um Knoten " +
                     std::to_string(gelenke[i].knoten);
                f.gelenkknoten.push_back(gelenke[i].knoten);
            }
            t += ".";
            f.texte.push_back(t);
            if (gelenke.size() >= 3 && aufEinerGeraden(f.gelenkknoten))
                f.texte.push_back("Die Gelenke an den Knoten " + nummernliste(f.gelenkknoten) +
                                  " liegen auf einer Geraden.");
            // the end codes that make the hinges, then the supports the chain turns about
            for (const Gelenk& g : gelenke)
                for (int s : k_.staebe(g.knoten))
                    if (Kontext::freigegeben(k_.stab(s), g.knoten, 3)) stabzeile(s, st);
            for (const Gelenk& g : gelenke)
                if (g.lager) lagerDes(g.knoten, st);
            if (st.liste.empty())
                for (const Gelenk& g : gelenke)
                    for (int s : k_.staebe(g.knoten))
                        stabzeile(s, st);
            return;
        }

        // rigid bodies: the moving bars grouped by their motion
        struct Teil {
            Starrbewegung b;
            std::vector<int> staebe;
        };
        std::vector<Teil> teile;
        for (int i = 1; i <= k_.ns; ++i) {
            const Starrbewegung& b = bewegung(i);
            if (!b.bewegt) continue;
            Teil* passend = nullptr;
            for (Teil& t : teile) {
                const double tu = tT_ + std::abs(b.psi) * k_.laenge * 1e-6;
                if (std::abs(t.b.psi - b.psi) <= tPsi_ && std::abs(t.b.u0 - b.u0) <= tu &&
                    std::abs(t.b.w0 - b.w0) <= tu)
                    passend = &t;
            }
            if (passend)
                passend->staebe.push_back(i);
            else
                teile.push_back({b, {i}});
        }
        if (teile.empty()) {
            // nodes without bars, or rotations only: each DOF on its own
            for (int kn = 1; kn <= k_.nk; ++kn)
                for (int art = 1; art <= 3; ++art)
                    if (v_(freiheitsgradZeile(kn, art)) != 0.0) {
                        f.texte.push_back("Knoten " + std::to_string(kn) + ": " + richtungsname(art) +
                                          " wird von keinem Lager und keinem Stab gehalten.");
                        knotenzeile(kn, st);
                    }
            return;
        }
        for (const Teil& t : teile) {
            // a long list of every bar says less than "the whole system"
            const bool alle = static_cast<int>(t.staebe.size()) == k_.ns && k_.ns >= 3;
            std::string satz =
                alle ? "Das ganze System (alle " + std::to_string(k_.ns) + " Stäbe)" : staebeText(t.staebe);
            const bool einer = t.staebe.size() == 1 || alle;
            if (std::abs(t.b.psi) <= tPsi_) {
                satz += std::string(einer ? " verschiebt" : " verschieben") + " sich als starrer Körper " +
                        richtung(t.b.u0, t.b.w0) + ".";
            } else {
                // the centre of the turn: where u0 + ψ·z = 0 and w0 − ψ·x = 0
                const double xc = t.b.w0 / t.b.psi, zc = -t.b.u0 / t.b.psi;
                int knoten = 0;
                for (int kn = 1; kn <= k_.nk && knoten == 0; ++kn)
                    if (std::hypot(k_.knoten(kn).x - xc, k_.knoten(kn).z - zc) <= 1e-6 * k_.laenge)
                        knoten = kn;
                satz += std::string(einer ? " dreht" : " drehen") + " sich als starrer Körper um " +
                        (knoten > 0 ? "Knoten " + std::to_string(knoten)
                                    : "den Punkt x = " + meter(xc) + " m, z = " + meter(zc) + " m") +
                        ".";
                if (knoten > 0) f.gelenkknoten.push_back(knoten);
            }
            // one body: what holds it is missing, named by the first DOF that moves
            if (teile.size() == 1)
                satz = "Knoten " + std::to_string(pk) + ": " + richtungsname(pa) +
                       " wird von keinem Lager und keinem Stab gehalten: " + satz;
            f.texte.push_back(satz);
            for (int s : t.staebe) {
                const Stab2D& stab = k_.stab(s);
                lagerDes(stab.ak, st);
                lagerDes(stab.ek, st);
            }
        }
        if (st.liste.empty()) knotenzeile(pk, st);
    }

    // Bars without bending stiffness whose chord turns: they hold nothing across.
    void seile(Mechanismusform& f, Stellen& st) const {
        std::vector<int> seile;
        for (int i = 1; i <= k_.ns; ++i)
            if (k_.stab(i).ohneBiegesteifigkeit() && std::abs(bewegung(i).psi) > tPsi_) seile.push_back(i);
        if (seile.empty()) return;
        f.texte.push_back(
            seile.size() == 1
                ? "Stab " + std::to_string(seile.front()) +
                      " hat keine Biegesteifigkeit (I = 0): Als Seil trägt er nach Theorie I. "
                      "Ordnung keine Last quer zu seiner Achse."
                : "Die Stäbe " + nummernliste(seile) +
                      " haben keine Biegesteifigkeit (I = 0): Als Seile tragen sie nach Theorie I. "
                      "Ordnung keine Last quer zu ihrer Achse.");
        for (int i : seile) {
            stabzeile(i, st);
            const int q = k_.stab(i).qsNr;
            st.dazu(Satzzeilen::von(k_.d.zeilen.qs, q), "QUER: Querschnitt " + std::to_string(q));
        }
    }

    std::string richtung(double du, double dw) const {
        if (std::abs(dw) <= 1e-6 * std::abs(du)) return "in x-Richtung";
        if (std::abs(du) <= 1e-6 * std::abs(dw)) return "in z-Richtung";
        char b[64];
        std::snprintf(b, sizeof b, "schräg (Δx : Δz = %.3g : %.3g)", du, dw);
        return b;
    }

    bool aufEinerGeraden(const std::vector<int>& knoten) const {
        // the two nodes farthest apart span the line
        std::size_t a = 0, b = 0;
        double weiteste = -1.0;
        for (std::size_t i = 0; i < knoten.size(); ++i)
            for (std::size_t j = i + 1; j < knoten.size(); ++j) {
                const double dd = std::hypot(k_.knoten(knoten[i]).x - k_.knoten(knoten[j]).x,
                                             k_.knoten(knoten[i]).z - k_.knoten(knoten[j]).z);
                if (dd > weiteste) {
                    weiteste = dd;
                    a = i;
                    b = j;
                }
            }
        if (!(weiteste > 0.0)) return false;
        const Knoten &p = k_.knoten(knoten[a]), &q = k_.knoten(knoten[b]);
        for (int kn : knoten) {
            const Knoten& r = k_.knoten(kn);
            const double abstand = std::abs((q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x)) / weiteste;
            if (abstand > 1e-6 * k_.laenge) return false;
        }
        return true;
    }

    const Kontext& k_;
    const Eigen::VectorXd& v_;
    double tT_ = 0.0, tPsi_ = 0.0;
    std::vector<Starrbewegung> bewegung_;
};

} // namespace

std::vector<int> unbelasteteFreieDrehungen(const Datensatz& d, const Eigen::MatrixXd& smt,
                                           const Eigen::MatrixXd& lvt) {
    std::vector<int> r;
    const int nk = std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
    std::vector<char> mitStab(static_cast<std::size_t>(std::max(nk, 0)) + 1, 0);
    for (int i = 1; i <= d.syst.anzStaebe && i < static_cast<int>(d.s.size()); ++i) {
        const Stabdaten& s = d.s[static_cast<std::size_t>(i)];
        if (s.ak >= 1 && s.ak <= nk) mitStab[static_cast<std::size_t>(s.ak)] = 1;
        if (s.ek >= 1 && s.ek <= nk) mitStab[static_cast<std::size_t>(s.ek)] = 1;
    }
    for (int kn = 1; kn <= nk; ++kn) {
        const int z = freiheitsgradZeile(kn, 3);
        if (!mitStab[static_cast<std::size_t>(kn)] || z >= smt.rows()) continue;
        // exactly empty: a hinge condensed out, or a bar without bending stiffness,
        // leaves exact zeros in the rotation's row and column
        if (smt.row(z).cwiseAbs().maxCoeff() != 0.0 || smt.col(z).cwiseAbs().maxCoeff() != 0.0) continue;
        if (lvt.cols() > 0 && lvt.row(z).cwiseAbs().maxCoeff() != 0.0) continue;
        r.push_back(kn);
    }
    return r;
}

double knotenausdehnung(const Datensatz& d) {
    const int nk = std::min<int>(d.syst.anzKnoten, static_cast<int>(d.k.size()) - 1);
    double x0 = 0.0, x1 = 0.0, z0 = 0.0, z1 = 0.0;
    for (int i = 1; i <= nk; ++i) {
        const Knoten& k = d.k[static_cast<std::size_t>(i)];
        x0 = i == 1 ? k.x : std::min(x0, k.x);
        x1 = i == 1 ? k.x : std::max(x1, k.x);
        z0 = i == 1 ? k.z : std::min(z0, k.z);
        z1 = i == 1 ? k.z : std::max(z1, k.z);
    }
    const double l = std::max(x1 - x0, z1 - z0);
    return l > 0.0 ? l : 1.0;
}

Mechanismus bestimmeMechanismus(const Datensatz& d, const System& sy, const std::vector<Stab2D>& s) {
    Mechanismus m;
    m.freieDrehungen = sy.freieDrehungen;
    const Kontext k(d, sy, s);
    const Eigen::MatrixXd basis = nullraum(sy.smt);
    if (basis.cols() == 0) return m;
    const std::vector<Stufe> stufen = stufenform(basis, k.laenge);

    // modes of one DOF of a node without bars belong to that node: one mode
    // "Knoten 5 ist mit keinem Stab verbunden" per node
    std::vector<int> freierKnoten; // the node a mode belongs to (0: none)
    for (const Stufe& st : stufen) {
        int nichtNull = 0;
        for (Eigen::Index j = 0; j < st.v.size(); ++j)
            if (st.v(j) != 0.0) ++nichtNull;
        const int kn = static_cast<int>(st.pivot / 3) + 1;
        freierKnoten.push_back(nichtNull == 1 && kn <= k.nk && k.staebe(kn).empty() ? kn : 0);
    }
    std::vector<char> erledigt(stufen.size(), 0);
    for (std::size_t i = 0; i < stufen.size(); ++i) {
        if (erledigt[i]) continue;
        const Stufe& st = stufen[i];
        if (freierKnoten[i] > 0) {
            const int kn = freierKnoten[i];
            Eigen::VectorXd vt = Eigen::VectorXd::Zero(st.v.size());
            std::vector<std::string> frei;
            for (std::size_t j = i; j < stufen.size(); ++j)
                if (freierKnoten[j] == kn) {
                    erledigt[j] = 1;
                    vt(stufen[j].pivot) = 1.0;
                    const Eigen::Index a = stufen[j].pivot % 3;
                    frei.push_back(a == 0 ? "u" : a == 1 ? "w" : "φ");
                }
            Mechanismusform f;
            f.v = normiert(sy, vt, k.laenge);
            std::string liste;
            for (std::size_t j = 0; j < frei.size(); ++j)
                liste += (j == 0 ? "" : j + 1 == frei.size() ? " und " : ", ") + frei[j];
            f.texte.push_back("Knoten " + std::to_string(kn) +
                              " ist mit keinem Stab verbunden (frei: " + liste + ").");
            Stellen stellen;
            stellen.dazu(Satzzeilen::von(d.zeilen.k, kn), "KNOT: Knoten " + std::to_string(kn));
            f.stellen = std::move(stellen.liste);
            m.formen.push_back(std::move(f));
            continue;
        }
        const Eigen::VectorXd v = normiert(sy, st.v, k.laenge);
        const Beschreiber b(k, v);
        m.formen.push_back(b.beschreibe(st.pivot, st.v));
    }
    return m;
}

Mechanismus untersucheMechanismus(const Datensatz& d) {
    Mechanismus r;
    try {
        Meldungsliste m;
        pruefeAnzahlen(d.syst, m);
        System sy(d.syst);
        std::vector<Stab2D> s;
        s.reserve(static_cast<std::size_t>(d.syst.anzStaebe) + 1);
        s.emplace_back();
        for (int i = 1; i <= d.syst.anzStaebe; ++i)
            s.emplace_back(d.s[static_cast<std::size_t>(i)]);
        sy.baueSystemmatrizenAuf(d, s, m);
        r.freieDrehungen = sy.freieDrehungen;
        if (!sy.smt.allFinite() || (sy.smt.size() > 0 && sy.smt.cwiseAbs().maxCoeff() > 1e100)) {
            r.fehler = "Die Steifigkeiten des Systems sind unrealistisch groß oder nicht endlich.";
            return r;
        }
        if (sy.loeseGleichungssystem()) return r;
        return bestimmeMechanismus(d, sy, s);
    } catch (const Eingabeabbruch& e) {
        r.fehler = e.text + e.info;
    } catch (const std::bad_alloc&) {
        r.fehler = kSpeichermangel;
    }
    return r;
}

std::string Mechanismus::beschreibung(const std::string& einzug) const {
    if (formen.empty()) return {};
    std::string t = einzug + "Das System ist kinematisch verschieblich (ein Mechanismus";
    if (formen.size() > 1) t += " mit " + std::to_string(formen.size()) + " Bewegungsmöglichkeiten";
    t += "):";
    for (std::size_t i = 0; i < formen.size(); ++i) {
        const Mechanismusform& f = formen[i];
        t += "\n" + einzug;
        if (formen.size() > 1) t += "Bewegungsmöglichkeit " + std::to_string(i + 1) + ": ";
        for (std::size_t j = 0; j < f.texte.size(); ++j)
            t += (j == 0 ? "" : " ") + f.texte[j];
        if (!f.stellen.empty()) {
            // the first few: the most telling come first
            constexpr std::size_t kHoechstens = 6;
            t += "\n" + einzug + "  Zu prüfen: ";
            for (std::size_t j = 0; j < f.stellen.size() && j < kHoechstens; ++j)
                t += (j == 0 ? "" : ", ") + std::string("Zeile ") + std::to_string(f.stellen[j].zeile) +
                     " (" + f.stellen[j].was + ")";
            t += f.stellen.size() > kHoechstens ? ", …" : ".";
        }
    }
    return t;
}

std::size_t Mechanismus::ersteZeile() const {
    for (const Mechanismusform& f : formen)
        if (!f.stellen.empty()) return f.stellen.front().zeile;
    return 0;
}

std::string freieDrehungenText(const std::vector<int>& knoten) {
    if (knoten.empty()) return {};
    if (knoten.size() == 1)
        return "Die Verdrehung φ an Knoten " + std::to_string(knoten.front()) +
               " wird von keinem Stab und keinem Lager gehalten.";
    return "Die Verdrehungen φ an den Knoten " + nummernliste(knoten) +
           " werden von keinem Stab und keinem Lager gehalten.";
}

std::string freieDrehungenInfo() {
    return "Alle Stäbe sind dort gelenkig angeschlossen (oder ohne Biegesteifigkeit), und keine Last wirkt "
           "darauf: Eine solche Verdrehung trägt nichts und wird wie ein Stabendgelenk aus dem "
           "Gleichungssystem genommen (ausgegeben als φ = 0). Die Berechnung wird fortgesetzt.";
}

} // namespace fravo
