// SPDX-License-Identifier: GPL-3.0-or-later
// Elastically bedded bars against the exact theory of the beam on elastic
// foundation (Hetényi): stiffness, fixed-end forces, node results, end forces
// and distributions at λ·l = l·(kz/4EI)^¼ from 0.1 to 5, with transverse bedding
// alone and with rotational bedding, free, pinned and clamped ends, uniform,
// point and moment loads, first and second order; and the buckling factor of
// the bedded strut.
//
// The reference solves the differential equation of the bar in closed form,
//   EI·w'''' − κ·w'' + kz·w = q,   κ = kφ + H (H tension positive),
// on each bar with the four solutions e^{∓αx}·cos βx, e^{∓αx}·sin βx
// (characteristic roots ±α ± iβ of EI·r⁴ − κ·r² + kz = 0, α² − β² = κ/(2EI),
// α² + β² = √(kz/EI)), written from both ends of the bar so that they stay well
// conditioned at any λ·l, plus the particular solution q/kz. Its coefficients
// follow from the end and node conditions as one small linear system. The state
// quantities in the program's convention: φ = −w', M = −EI·w'', and the
// transverse force V = −EI·w''' + κ·w' + m (m a line moment in the sense of φ).

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/Elementdaten.h"
#include "analysis/Gleichgewicht.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double kEI = 21000.0; // kNm² (E = 21000 kN/cm², I = 10000 cm⁴)
constexpr double kEA = 2.1e6;   // kN (A = 100 cm²)

std::string meldungen(const AufzeichnendeMeldungen& m) {
    std::string t;
    for (const auto& x : m.liste)
        t += x.art + ": " + x.tx1 + " " + x.tx2 + "\n";
    return t;
}

// ---- the closed-form reference ----

enum class Rand { Frei, Gelenkig, Eingespannt, Vorgegeben };

struct Knotenlast {
    double f = 0.0, m = 0.0; // force in +z, moment in the sense of φ
};

struct Zustand {
    double w, phi, v, m;
};

class Winklerbalken {
  public:
    // n bars of length a each; kz, kφ per metre; axial force h (tension
    // positive); q uniform transverse load and mu line moment per bar; node
    // loads at nodes 0 … n; end conditions at both ends (Vorgegeben: the
    // displacements w, φ of wphi0 / wphiL); with gelenk a moment hinge at the
    // end of every bar but the last (M = 0 there, φ free to jump).
    Winklerbalken(int n, double a, double kz, double kphi, double h, std::vector<double> q,
                  std::vector<double> mu, std::vector<Knotenlast> lasten, Rand links, Rand rechts,
                  std::array<double, 4> vorgabe = {}, bool gelenk = false)
        : a_(a), kz_(kz), kappa_(kphi + h), q_(std::move(q)), mu_(std::move(mu)) {
        const double s = std::sqrt(kz / kEI), t = kappa_ / (2.0 * kEI);
        if (!(std::abs(t) < s)) throw std::invalid_argument("reelle Wurzeln");
        r_ = {-std::sqrt((s + t) / 2.0), std::sqrt((s - t) / 2.0)};
        const int nn = 4 * n;
        Eigen::MatrixXd a0 = Eigen::MatrixXd::Zero(nn, nn);
        Eigen::VectorXd b = Eigen::VectorXd::Zero(nn);
        int zeile = 0;
        // condition: quantity g (0 w, 1 φ, 2 V, 3 M) of bar e at ξ, times f, ...
        auto bedingung = [&](std::initializer_list<std::tuple<int, double, int, double>> terme, double wert) {
            double rest = wert;
            for (const auto& [e, xi, g, f] : terme) {
                const Eigen::Vector4d z = zeile_(e, xi, g);
                a0.block<1, 4>(zeile, 4 * e) += f * z.transpose();
                rest -= f * konstante(e, g);
            }
            b(zeile++) = rest;
        };
        auto rand = [&](Rand r, int e, double xi, int vz, const Knotenlast& kl, double w0, double p0) {
            // at the start V = −F, M = −Mn (vz = −1); at the end V = F, M = Mn
            switch (r) {
            case Rand::Frei:
                bedingung({{e, xi, 2, 1.0}}, vz * kl.f);
                bedingung({{e, xi, 3, 1.0}}, vz * kl.m);
                break;
            case Rand::Gelenkig:
                bedingung({{e, xi, 0, 1.0}}, 0.0);
                bedingung({{e, xi, 3, 1.0}}, vz * kl.m);
                break;
            case Rand::Eingespannt:
                bedingung({{e, xi, 0, 1.0}}, 0.0);
                bedingung({{e, xi, 1, 1.0}}, 0.0);
                break;
            case Rand::Vorgegeben:
                bedingung({{e, xi, 0, 1.0}}, w0);
                bedingung({{e, xi, 1, 1.0}}, p0);
                break;
            }
        };
        rand(links, 0, 0.0, -1, lasten.front(), vorgabe[0], vorgabe[1]);
        for (int j = 1; j < n; ++j) {
            bedingung({{j - 1, a, 0, 1.0}, {j, 0.0, 0, -1.0}}, 0.0);
            if (gelenk)
                bedingung({{j - 1, a, 3, 1.0}}, 0.0);
            else
                bedingung({{j - 1, a, 1, 1.0}, {j, 0.0, 1, -1.0}}, 0.0);
            bedingung({{j - 1, a, 2, 1.0}, {j, 0.0, 2, -1.0}}, lasten[static_cast<std::size_t>(j)].f);
            bedingung({{j - 1, a, 3, 1.0}, {j, 0.0, 3, -1.0}}, lasten[static_cast<std::size_t>(j)].m);
        }
        rand(rechts, n - 1, a, 1, lasten.back(), vorgabe[2], vorgabe[3]);
        c_ = Eigen::FullPivLU<Eigen::MatrixXd>(a0).solve(b);
    }

    // state of bar e (0-based) at ξ from its start
    Zustand an(int e, double xi) const {
        double z[4];
        for (int g = 0; g < 4; ++g)
            z[g] = zeile_(e, xi, g).dot(c_.segment<4>(4 * e)) + konstante(e, g);
        return {z[0], z[1], z[2], z[3]};
    }

  private:
    // n-th derivative of the four solutions at ξ of a bar
    Eigen::Vector4d basis(double xi, int n) const {
        const std::complex<double> r = r_;
        const std::complex<double> b1 = std::pow(r, n) * std::exp(r * xi);
        const std::complex<double> b2 = std::pow(-r, n) * std::exp(r * (a_ - xi));
        return {b1.real(), b1.imag(), b2.real(), b2.imag()};
    }
    // the coefficients' factors of quantity g
    Eigen::Vector4d zeile_(int, double xi, int g) const {
        switch (g) {
        case 0:
            return basis(xi, 0);
        case 1:
            return -basis(xi, 1);
        case 2:
            return -kEI * basis(xi, 3) + kappa_ * basis(xi, 1);
        default:
            return -kEI * basis(xi, 2);
        }
    }
    double konstante(int e, int g) const {
        if (g == 0) return q_[static_cast<std::size_t>(e)] / kz_;
        if (g == 2) return mu_[static_cast<std::size_t>(e)];
        return 0.0;
    }

    double a_, kz_, kappa_;
    std::vector<double> q_, mu_;
    std::complex<double> r_;
    Eigen::VectorXd c_;
};

// ---- the program's data set ----

const char* randname(Rand r) {
    switch (r) {
    case Rand::Frei:
        return "frei";
    case Rand::Gelenkig:
        return "gelenkig";
    case Rand::Eingespannt:
        return "eingespannt";
    default:
        return "vorgegeben";
    }
}

struct Fall {
    double lambdaL;
    bool drehbettung;
    Rand links, rechts;
    bool gelenk = false;                                           // a moment hinge at the end of bar 1
    double kz() const { return 4.0 * kEI * std::pow(lambdaL, 4); } // bars of 1 m
    double kphi() const { return drehbettung ? 0.5 * kEI * lambdaL * lambdaL : 0.0; }
    std::string name() const {
        std::ostringstream s;
        s << "λl = " << lambdaL << (drehbettung ? ", kz + kφ" : ", kz") << ", " << randname(links) << " – "
          << randname(rechts) << (gelenk ? ", Gelenk am Ende von Stab 1" : "");
        return s.str();
    }
};

// The load cases of the beam of two bars (nodes 1, 2, 3 at x = 0, 1, 2):
// LF1 q on both bars, LF2 P at node 2, LF3 a moment at node 2, LF4 a line
// moment on bar 1, LF5 a force (free end) or a moment (pinned end) at node 3,
// LF6 the axial force of the action combinations EK i = LF i + LF6.
constexpr double kQ = 10.0, kP = 100.0, kM = 50.0, kMu = 20.0;

struct Lastbild {
    std::vector<double> q{0.0, 0.0}, mu{0.0, 0.0};
    std::vector<Knotenlast> knoten{{}, {}, {}};
};

Lastbild lastbild(const Fall& f, int lf) {
    Lastbild b;
    if (lf == 1) b.q = {kQ, kQ};
    if (lf == 2) b.knoten[1].f = kP;
    if (lf == 3) b.knoten[1].m = kM;
    if (lf == 4) b.mu[0] = kMu;
    if (lf == 5) {
        if (f.rechts == Rand::Frei) b.knoten[2].f = kP;
        if (f.rechts == Rand::Gelenkig) b.knoten[2].m = kM;
    }
    return b;
}

// Axial force of the action combinations: tension for the free–free beam (a
// short one would topple under compression), otherwise a compression well
// below the smallest buckling load of the beam (2√(kz·EI) of the bedding, the
// Euler load of the beam without bedding).
double normalkraft(const Fall& f) {
    if (f.links == Rand::Frei && f.rechts == Rand::Frei) return 1.2 * kEI * f.lambdaL * f.lambdaL;
    const double pi = std::numbers::pi, l = 2.0;
    const double euler = f.rechts == Rand::Frei ? pi * pi * kEI / (4.0 * l * l) : pi * pi * kEI / (l * l);
    return -0.3 * std::min(4.0 * kEI * f.lambdaL * f.lambdaL, euler);
}

std::string datensatz(const Fall& f) {
    std::ostringstream t;
    t.precision(17);
    std::vector<std::string> rb = {"1 1"}; // u at node 1; w and φ by the end conditions
    auto lager = [&](Rand r, int kn) {
        if (r == Rand::Gelenkig || r == Rand::Eingespannt) rb.push_back(std::to_string(kn) + " 2");
        if (r == Rand::Eingespannt) rb.push_back(std::to_string(kn) + " 3");
    };
    lager(f.links, 1);
    lager(f.rechts, 3);
    std::vector<std::string> klas = {"2 2 2 " + std::to_string(kP), "2 3 3 " + std::to_string(kM)};
    if (f.rechts == Rand::Frei) klas.push_back("3 2 5 " + std::to_string(kP));
    if (f.rechts == Rand::Gelenkig) klas.push_back("3 3 5 " + std::to_string(kM));
    std::ostringstream h;
    h.precision(17);
    h << normalkraft(f);
    klas.push_back("3 1 6 " + h.str());

    t << "SYST:\nBettung 3 1 1 2 6 3 " << klas.size() << " 0 " << rb.size() << " 0 0 0 5\n";
    t << "KNOT:\n1 0.0 0.0\n2 1.0 0.0\n3 2.0 0.0\n";
    t << "MATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 100 10000 30\n";
    t << "STAB:\n";
    for (int i = 1; i <= 2; ++i)
        t << i << " " << i << " " << i + 1 << " 1 " << (i == 1 && f.gelenk ? "000001" : "000000") << " 0 "
          << f.kz() << " " << f.kphi() << "\n";
    t << "LAFA:\n1 q\n2 P\n3 M\n4 m\n5 Ende\n6 H\n";
    t << "SLAS:\n1 1 q 1 " << kQ << "\n2 2 q 1 " << kQ << "\n3 1 m 4 " << kMu << "\n";
    t << "KLAS:\n";
    for (std::size_t i = 0; i < klas.size(); ++i)
        t << i + 1 << " " << klas[i] << "\n";
    t << "RBED:\n";
    for (std::size_t i = 0; i < rb.size(); ++i)
        t << i + 1 << " " << rb[i] << "\n";
    t << "EWKO:\n";
    for (int i = 1; i <= 5; ++i) {
        t << i;
        for (int j = 1; j <= 6; ++j)
            t << (j == i || j == 6 ? " 1.0" : " 0.0");
        t << "\n";
    }
    t << "ENDE:\n";
    return t.str();
}

// Largest magnitudes of the reference over both bars: displacement (w and
// φ·1 m) and force (V and M / 1 m), the scales of the deviations.
struct Skala {
    double weg = 0.0, kraft = 0.0;
};

Skala skala(const Winklerbalken& ref) {
    Skala s;
    for (int e = 0; e < 2; ++e)
        for (int i = 0; i <= 12; ++i) {
            const Zustand z = ref.an(e, i / 12.0);
            s.weg = std::max({s.weg, std::abs(z.w), std::abs(z.phi)});
            s.kraft = std::max({s.kraft, std::abs(z.v), std::abs(z.m)});
        }
    return s;
}

const std::vector<Fall>& faelle() {
    static const std::vector<Fall> t = [] {
        std::vector<Fall> v;
        const std::pair<Rand, Rand> raender[] = {{Rand::Frei, Rand::Frei},
                                                 {Rand::Gelenkig, Rand::Gelenkig},
                                                 {Rand::Eingespannt, Rand::Eingespannt},
                                                 {Rand::Eingespannt, Rand::Frei}};
        for (double ll : {0.1, 0.5, 1.0, 2.0, 5.0})
            for (bool phi : {false, true})
                for (const auto& [a, b] : raender)
                    v.push_back({ll, phi, a, b});
        // a moment hinge at the inner node: the bar's condensed stiffness and
        // fixed-end forces, its distribution with the released end
        for (double ll : {0.5, 2.0, 5.0})
            for (bool phi : {false, true})
                for (const auto& [a, b] : raender)
                    if (a != Rand::Frei) v.push_back({ll, phi, a, b, true});
        return v;
    }();
    return t;
}

// Relative deviation below which the program counts as exact: rounding of the
// sub-field transfers and of the solution, far below any printed digit.
constexpr double kExakt = 1e-9;

} // namespace

// The whole table: for every case and load pattern the node displacements,
// the end forces of both bars and the distributions at all 13 points agree with
// the closed form, first order and second order (under the axial force of the
// action combination); the end points of the distributions meet the end forces
// of the end-force list, and the structure is in equilibrium with the bedding
// forces of the exact deflection.
TEST(Bettung, WinklerbalkenExaktBeiJedemLambdaL) {
    for (const Fall& f : faelle()) {
        SCOPED_TRACE(f.name());
        auto r = rechne(datensatz(f));
        ASSERT_TRUE(r->ok) << meldungen(r->m);
        // bars of 1 m: no length warning (a soft bedding at λl = 0.1 draws the
        // plausibility warning of its large displacements, rightly)
        EXPECT_EQ(meldungen(r->m).find("Stablänge"), std::string::npos) << meldungen(r->m);
        const double h = normalkraft(f);

        for (int theorie = 1; theorie <= 2; ++theorie)
            for (int lf = 1; lf <= 5; ++lf) {
                SCOPED_TRACE(std::string(theorie == 1 ? "LF" : "EK-II ") + std::to_string(lf));
                const Lastbild b = lastbild(f, lf);
                const Winklerbalken ref(2, 1.0, f.kz(), f.kphi(), theorie == 1 ? 0.0 : h, b.q, b.mu, b.knoten,
                                        f.links, f.rechts, {}, f.gelenk);
                Skala s = skala(ref);
                if (lf == 5 && s.kraft == 0.0) continue; // clamped at node 3: no end load
                s.kraft = std::max(s.kraft, kQ);         // (a beam that only settles has V = M = 0)
                const Lastsituation ls = theorie == 1 ? Lastsituation::lf(lf) : Lastsituation::ekII(lf);
                for (int st = 1; st <= 2; ++st) {
                    // end displacements and end forces (local: w, φ at the start, then the end)
                    const Vektor6 vv = theorie == 1 ? Vektor6(r->e.ergebnis(st).vv.col(lf - 1))
                                                    : r->e.zweiteOrdnung[lf - 1].staebe[st].vv;
                    const Vektor6 sev = theorie == 1 ? Vektor6(r->e.ergebnis(st).sev.col(lf - 1))
                                                     : r->e.zweiteOrdnung[lf - 1].staebe[st].sev;
                    const Zustand za = ref.an(st - 1, 0.0), ze = ref.an(st - 1, 1.0);
                    EXPECT_NEAR(vv(1), za.w, kExakt * s.weg) << "w Anfang Stab " << st;
                    EXPECT_NEAR(vv(2), za.phi, kExakt * s.weg) << "φ Anfang Stab " << st;
                    EXPECT_NEAR(vv(4), ze.w, kExakt * s.weg) << "w Ende Stab " << st;
                    // (at the hinge the node turns, not the bar end: its φ in the distribution)
                    if (!(f.gelenk && st == 1)) {
                        EXPECT_NEAR(vv(5), ze.phi, kExakt * s.weg) << "φ Ende Stab " << st;
                    }
                    EXPECT_NEAR(sev(1), -za.v, kExakt * s.kraft) << "V Anfang Stab " << st;
                    EXPECT_NEAR(sev(2), -za.m, kExakt * s.kraft) << "M Anfang Stab " << st;
                    EXPECT_NEAR(sev(4), ze.v, kExakt * s.kraft) << "V Ende Stab " << st;
                    EXPECT_NEAR(sev(5), ze.m, kExakt * s.kraft) << "M Ende Stab " << st;
                    for (int i = 0; i <= 12; ++i) {
                        const Zustand z = ref.an(st - 1, i / 12.0);
                        EXPECT_NEAR(r->zustand(ls, Zg::W, st, i), z.w, kExakt * s.weg)
                            << st << " Punkt " << i;
                        EXPECT_NEAR(r->zustand(ls, Zg::Phi, st, i), z.phi, kExakt * s.weg)
                            << st << " Punkt " << i;
                        EXPECT_NEAR(r->zustand(ls, Zg::Vz, st, i), z.v, kExakt * s.kraft)
                            << st << " Punkt " << i;
                        EXPECT_NEAR(r->zustand(ls, Zg::My, st, i), z.m, kExakt * s.kraft)
                            << st << " Punkt " << i;
                        EXPECT_NEAR(r->zustand(ls, Zg::BzW, st, i), -f.kz() * z.w, kExakt * f.kz() * s.weg);
                    }
                }
            }

        // equilibrium of loads, reactions and the bedding forces of the exact deflection
        for (const Gleichgewicht& g : berechneGleichgewicht(*r->d, r->e)) {
            const Kraftsumme k = g.summe();
            EXPECT_NEAR(k.fz, 0.0, 1e-10 * g.kraftskala);
            EXPECT_NEAR(k.my, 0.0, 1e-10 * g.momentskala);
        }
    }
}

// The numbers of the report: λ·l = 1 (EI = 21000 kNm², kz = 84000 kN/m², bars
// of 1 m), P = 100 kN at a free end. The table at the end and the end-force
// list say the same: V = ±100 and M = 0 to rounding; at a pinned end M = 0.
TEST(Bettung, FreiesUndGelenkigesEndeOhneRestkraefte) {
    for (Rand rechts : {Rand::Frei, Rand::Gelenkig}) {
        const Fall f{1.0, false, Rand::Eingespannt, rechts};
        SCOPED_TRACE(f.name());
        auto r = rechne(datensatz(f));
        ASSERT_TRUE(r->ok);
        const Lastsituation ls = Lastsituation::lf(5);
        const Eigen::MatrixXd& sev = r->e.ergebnis(2).sev;
        if (rechts == Rand::Frei) {
            EXPECT_NEAR(r->zustand(ls, Zg::Vz, 2, 12), 100.0, 1e-9);
            EXPECT_NEAR(sev(4, 4), 100.0, 1e-9);
        }
        EXPECT_NEAR(r->zustand(ls, Zg::My, 2, 12), rechts == Rand::Frei ? 0.0 : kM, 1e-9);
        EXPECT_NEAR(sev(5, 4), rechts == Rand::Frei ? 0.0 : kM, 1e-9);
        // and under every other load pattern the free or pinned end stays free of moment
        for (int lf = 1; lf <= 4; ++lf) {
            EXPECT_NEAR(r->zustand(Lastsituation::lf(lf), Zg::My, 2, 12), 0.0, 1e-9) << lf;
            if (rechts == Rand::Frei) {
                EXPECT_NEAR(r->zustand(Lastsituation::lf(lf), Zg::Vz, 2, 12), 0.0, 1e-9);
            }
        }
    }
}

// The stiffness of a bedded bar is the end-force response of the exact beam to
// unit end displacements, with and without rotational bedding and under an
// axial force; the element listing shows that matrix (k(EL) + k(Bett)).
TEST(Bettung, SteifigkeitIstDieDesWinklerbalkens) {
    for (double ll : {0.1, 0.5, 1.0, 2.0, 5.0, 12.0})
        for (bool phi : {false, true})
            for (double hFaktor : {0.0, -1.0, 1.0}) {
                const Fall f{ll, phi, Rand::Vorgegeben, Rand::Vorgegeben};
                const double h = hFaktor * 1.2 * kEI * ll * ll;
                SCOPED_TRACE(f.name() + ", H = " + std::to_string(h));
                auto r = rechne(datensatz({ll, phi, Rand::Gelenkig, Rand::Gelenkig}));
                ASSERT_TRUE(r->ok);
                const Stab2D& st = r->stab(1);
                const Matrix6 k = st.steifigkeit(h, 0.0, f.kz(), f.kphi());
                double groesste = 0.0;
                Matrix6 kRef = Matrix6::Zero();
                kRef(0, 0) = kRef(3, 3) = kEA;
                kRef(0, 3) = kRef(3, 0) = -kEA;
                for (int j : {1, 2, 4, 5}) {
                    std::array<double, 4> v{};
                    v[static_cast<std::size_t>(j < 3 ? j - 1 : j - 2)] = 1.0;
                    const Winklerbalken ref(1, 1.0, f.kz(), f.kphi(), h, {0.0}, {0.0}, {{}, {}},
                                            Rand::Vorgegeben, Rand::Vorgegeben, v);
                    const Zustand za = ref.an(0, 0.0), ze = ref.an(0, 1.0);
                    kRef(1, j) = -za.v;
                    kRef(2, j) = -za.m;
                    kRef(4, j) = ze.v;
                    kRef(5, j) = ze.m;
                }
                groesste = kRef.block<5, 5>(1, 1).cwiseAbs().maxCoeff();
                for (int a = 0; a < 6; ++a)
                    for (int b = 0; b < 6; ++b) {
                        const double grenze = (a % 3 == 0 || b % 3 == 0 ? kEA : groesste) * kExakt;
                        EXPECT_NEAR(k(a, b), kRef(a, b), grenze) << a << ", " << b;
                    }
                if (h == 0.0) {
                    AufzeichnendeMeldungen m;
                    const Elementdaten ed = berechneElementdaten(*r->d, Stab2D(r->d->s[1]), m);
                    ASSERT_TRUE(ed.mitBettung);
                    const Matrix6 gelistet = ed.k0 + ed.kBettung;
                    for (int a = 0; a < 6; ++a)
                        for (int b = 0; b < 6; ++b)
                            EXPECT_NEAR(gelistet(a, b), kRef(a, b), (a % 3 == 0 ? kEA : groesste) * kExakt);
                }
            }
}

// Axial bedding: EA·u'' = kx·u − n. A bar pair fixed in u at node 1 with a
// uniform axial load n on both bars and a force F at the free end node 3:
// u = A·sinh μx + B·cosh μx + n/kx with μ = √(kx/EA), u(0) = 0, EA·u'(2) = F.
TEST(Bettung, LaengsbettungExakt) {
    for (double mul : {0.1, 1.0, 5.0}) {
        SCOPED_TRACE("μl = " + std::to_string(mul));
        const double kx = kEA * mul * mul, n = 30.0, fEnde = 200.0, l = 2.0, mu = mul;
        std::ostringstream t;
        t.precision(17);
        t << "SYST:\nAxial 3 1 1 2 1 2 1 0 5 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 1.0 0.0\n3 2.0 0.0\n"
          << "MATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 100 10000 30\nSTAB:\n1 1 2 1 000000 " << kx
          << " 0 0\n2 2 3 1 000000 " << kx << " 0 0\nLAFA:\n1 L\nSLAS:\n1 1 n 1 " << n << "\n2 2 n 1 " << n
          << "\nKLAS:\n1 3 1 1 " << fEnde << "\nRBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 2\n5 3 2\nENDE:\n";
        auto r = rechne(t.str());
        ASSERT_TRUE(r->ok) << meldungen(r->m);
        const double b = -n / kx;
        const double a = (fEnde / (kEA * mu) - b * std::sinh(mu * l)) / std::cosh(mu * l);
        auto u = [&](double x) { return a * std::sinh(mu * x) + b * std::cosh(mu * x) + n / kx; };
        auto nx = [&](double x) { return kEA * mu * (a * std::cosh(mu * x) + b * std::sinh(mu * x)); };
        const double su = std::abs(u(l)) + std::abs(u(1.0)), sn = std::abs(nx(0.0)) + fEnde;
        EXPECT_NEAR(r->vvt(2, 1, 0), u(1.0), kExakt * su);
        EXPECT_NEAR(r->vvt(3, 1, 0), u(2.0), kExakt * su);
        for (int st = 1; st <= 2; ++st) {
            EXPECT_NEAR(r->e.ergebnis(st).sev(0, 0), -nx(st - 1.0), kExakt * sn) << st;
            EXPECT_NEAR(r->e.ergebnis(st).sev(3, 0), nx(st * 1.0), kExakt * sn) << st;
            for (int i = 0; i <= 12; ++i) {
                const double x = st - 1.0 + i / 12.0;
                EXPECT_NEAR(r->zustand(Lastsituation::lf(1), Zg::U, st, i), u(x), kExakt * su);
                EXPECT_NEAR(r->zustand(Lastsituation::lf(1), Zg::N, st, i), nx(x), kExakt * sn);
            }
        }
    }
}

namespace {

// A pinned strut on kz = 84000 kN/m² (EI = 21000 kNm²) of length L in nb bars,
// axial force P at its end. Its buckling load is
//   P_krit = min over m of EI·(mπ/L)² + kz·(L/(mπ))²
// (the half-waves sin(mπx/L) decouple).
std::string bettungsstrebe(double lStrebe, int nb, double p, const std::string& lager) {
    std::ostringstream t;
    t.precision(17);
    const int nrb = lager == "gelenkig" ? 3 : 5;
    t << "SYST:\nStrebe " << nb + 1 << " 1 1 " << nb << " 1 0 1 0 " << nrb << " 0 0 0 1\nKNOT:\n";
    for (int i = 0; i <= nb; ++i)
        t << i + 1 << " " << lStrebe * i / nb << " 0.0\n";
    t << "MATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 100 10000 30\nSTAB:\n";
    for (int i = 1; i <= nb; ++i)
        t << i << " " << i << " " << i + 1 << " 1 000000 0 84000 0\n";
    t << "LAFA:\n1 P\nKLAS:\n1 " << nb + 1 << " 1 1 " << -p << "\nRBED:\n1 1 1\n2 1 2\n3 " << nb + 1
      << " 2\n";
    if (lager != "gelenkig") t << "4 1 3\n5 " << nb + 1 << " 3\n";
    t << "EWKO:\n1 1.0\nENDE:\n";
    return t.str();
}

} // namespace

// The exact critical factor of bedded struts: 12 bars of 1 m (the report's
// 85.01, the cubic bedding gave 84.35), the same strut as one bar of 12 m
// (λ·l = 12), and a single bar clamped at both ends whose only free DOF is the
// axial one: there the structure buckles where the bar itself does, which only
// the bar's own count of buckling loads (J0 of Wittrick–Williams) can find.
// Clamped–clamped bar of length L = 2c on bedding (P > 2√(kz·EI), roots ±i·a1,
// ±i·a2 with a1,2² = P/(2EI) ± √(P²/(4EI²) − kz/EI)): symmetric modes where
// a2·cos(a1 c)·sin(a2 c) = a1·sin(a1 c)·cos(a2 c), antisymmetric ones where
// a2·sin(a1 c)·cos(a2 c) = a1·cos(a1 c)·sin(a2 c).
TEST(Bettung, KnicklastfaktorDerGebettetenStrebe) {
    const double pi = std::numbers::pi, kz = 84000.0;
    auto gelenkig = [&](double l) {
        double p = 1e300;
        for (int m = 1; m < 50; ++m)
            p = std::min(p, kEI * std::pow(m * pi / l, 2) + kz * std::pow(l / (m * pi), 2));
        return p;
    };
    {
        auto r = rechne(bettungsstrebe(12.0, 12, 1000.0, "gelenkig"));
        ASSERT_TRUE(r->ok) << meldungen(r->m);
        EXPECT_NEAR(gelenkig(12.0) / 1000.0, 85.006, 5e-4); // the report's closed form
        EXPECT_NEAR(r->e.syst.knickergebnis(0).lambdaExakt, gelenkig(12.0) / 1000.0, 1e-8 * 85.0);
    }
    {
        auto r = rechne(bettungsstrebe(12.0, 1, 1000.0, "gelenkig"));
        ASSERT_TRUE(r->ok) << meldungen(r->m);
        EXPECT_NEAR(r->e.syst.knickergebnis(0).lambdaExakt, gelenkig(12.0) / 1000.0, 1e-8 * 85.0);
    }
    {
        const double l = 6.0, c = l / 2.0, p = 2000.0;
        auto f = [&](double pk, bool sym) {
            const double d = std::sqrt(pk * pk / (4 * kEI * kEI) - kz / kEI);
            const double a1 = std::sqrt(pk / (2 * kEI) + d), a2 = std::sqrt(pk / (2 * kEI) - d);
            return sym ? a2 * std::cos(a1 * c) * std::sin(a2 * c) - a1 * std::sin(a1 * c) * std::cos(a2 * c)
                       : a2 * std::sin(a1 * c) * std::cos(a2 * c) - a1 * std::cos(a1 * c) * std::sin(a2 * c);
        };
        double pKrit = 1e300;
        for (bool sym : {true, false}) {
            // first sign change above 2√(kz·EI), then bisection
            double lo = 2.0 * std::sqrt(kz * kEI) * 1.0001, flo = f(lo, sym);
            for (double hi = lo * 1.001; hi < 1e6; lo = hi, hi *= 1.001) {
                const double fhi = f(hi, sym);
                if ((fhi > 0.0) != (flo > 0.0)) {
                    for (int i = 0; i < 200; ++i) {
                        const double mid = 0.5 * (lo + hi), fm = f(mid, sym);
                        ((fm > 0.0) == (flo > 0.0) ? lo : hi) = mid;
                    }
                    pKrit = std::min(pKrit, lo);
                    break;
                }
                flo = fhi;
            }
        }
        auto r = rechne(bettungsstrebe(l, 1, p, "eingespannt"));
        ASSERT_TRUE(r->ok) << meldungen(r->m);
        EXPECT_NEAR(pKrit / p, 52.53, 0.01); // antisymmetric mode, 105056 kN
        EXPECT_NEAR(r->e.syst.knickergebnis(0).lambdaExakt, pKrit / p, 1e-8 * 52.5);
    }
}
