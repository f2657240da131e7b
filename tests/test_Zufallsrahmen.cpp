// SPDX-License-Identifier: GPL-3.0-or-later
// Random valid frames as a property test: whatever stable frame a student writes,
// the check passes, the calculation completes, no number in the protocol or in a
// drawing is infinite or undefined, and fravo-batch answers with the right exit
// status.
//
// Stability is built in, not hoped for. Node 1 is clamped, and every further node
// hangs on an earlier one by a bar that is rigid at both ends, so the tree of
// cantilevers alone holds every node in all three DOFs. Everything else only adds
// stiffness: extra bars (with any admissible end releases), supports, springs and
// bedding. A moment hinge goes only at the end of a tree bar whose node then gets
// a rotational spring, so the hinge never frees a node.
//
// A failing frame is printed with its seed; FRAVO_ZUFALLSRAHMEN_SAAT shifts the
// seeds to explore other frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/wait.h>
#include <type_traits>
#include <utility>
#include <variant>

#include "analysis/Gleichgewicht.h"
#include "graphics/Anzeige.h"
#include "graphics/Darstellungen.h"
#include "graphics/Zeichnungen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

struct Punkt {
    double x, z;
};

struct Stab {
    int ak, ek, qs;
    std::string gelenke; // end-release code
    bool gebettet;
};

struct Rahmen {
    std::string text;
    int anzStaebe = 0;
    int anzEK = 0;
};

std::string zahl(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

std::string zeile(std::initializer_list<std::string> felder) {
    std::string z;
    for (const auto& f : felder)
        z += (z.empty() ? "" : " ") + f;
    return z + "\n";
}

std::string nr(int n) {
    return std::to_string(n);
}

class Rahmengenerator {
  public:
    explicit Rahmengenerator(unsigned saat) : zufall_(saat) {}

    Rahmen erzeuge() {
        knoten_.clear();
        staebe_.clear();
        auflager_.clear();
        text_ = {};
        rbed_.clear();
        starr_.clear();
        lastart_ = ganz(0, 8);
        knotenlastart_ = ganz(0, 2);

        erzeugeKnotenUndStaebe();
        const int nQs = erzeugeWerkstoffeUndQuerschnitte();
        for (Stab& s : staebe_)
            s.qs = ganz(1, nQs);

        const int nEK = ja(0.5) ? ganz(1, 2) : 0;
        const int nLast = ganz(1, 4); // ordinary load cases
        const bool mitImperfektion = nEK > 0 && ja(0.7);
        const int nLF = nLast + (mitImperfektion ? 1 : 0); // the last one holds the imperfections

        std::string lafa;
        for (int i = 1; i <= nLF; ++i)
            lafa += ja(0.5) ? zeile({nr(i), "LF" + nr(i)})
                            : zeile({nr(i), "LF" + nr(i), zahl(eines({1.0, 1.35, 0.9}))});

        const std::string slas = stablasten(nLast);
        const std::string klas = knotenlasten(nLast);
        const std::string impf = mitImperfektion ? imperfektionen(nLF) : "";
        const std::string vbed = verschiebungen(nLast);
        const std::string efli = einflusslinien();
        const std::string lako = kombinationen(ganz(0, 2), nLast, nLF, 0.0);
        const std::string ewko = kombinationen(nEK, nLast, nLF, 1.0);
        const std::string rbed = randbedingungen();

        Rahmen r;
        r.anzStaebe = static_cast<int>(staebe_.size());
        r.anzEK = nEK;
        r.text = "Zufallsrahmen\nSYST:\n" +
                 zeile({"Zufall", nr(static_cast<int>(knoten_.size())), nr(nWs_), nr(nQs), nr(r.anzStaebe),
                        nr(nLF), nr(anzahl(slas)), nr(anzahl(klas)), nr(anzahl(impf)), nr(anzahl(rbed)),
                        nr(anzahl(vbed)), nr(anzahl(lako)), nr(anzahl(efli)), nr(nEK)}) +
                 "KNOT:\n" + text_.knot + "MATE:\n" + text_.mate + "QUER:\n" + text_.quer + "STAB:\n" +
                 staebeText() + "LAFA:\n" + lafa + block("SLAS:", slas) + block("KLAS:", klas) +
                 block("IMPF:", impf) + "RBED:\n" + rbed + block("VBED:", vbed) + block("EFLI:", efli) +
                 block("LAKO:", lako) + block("EWKO:", ewko) + "ENDE:\n";
        return r;
    }

  private:
    std::mt19937 zufall_;
    std::vector<Punkt> knoten_;              // 0-based: node i + 1
    std::vector<Stab> staebe_;               // 0-based: bar i + 1
    std::set<std::pair<int, int>> auflager_; // (node, art) already supported
    std::vector<std::string> rbed_;
    std::vector<std::pair<int, int>> starr_; // rigid (node, art), for prescribed displacements
    int nWs_ = 0;
    int lastart_ = 0, knotenlastart_ = 0; // round robin: every kind in every few frames
    struct {
        std::string knot, mate, quer;
    } text_;

    int ganz(int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall_); }
    double reell(double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall_); }
    bool ja(double p) { return std::bernoulli_distribution(p)(zufall_); }
    template <class T> T eines(std::initializer_list<T> auswahl) {
        return *(auswahl.begin() + ganz(0, static_cast<int>(auswahl.size()) - 1));
    }
    static int anzahl(const std::string& zeilen) {
        return static_cast<int>(std::count(zeilen.begin(), zeilen.end(), '\n'));
    }
    static std::string block(const char* kw, const std::string& zeilen) {
        return zeilen.empty() ? "" : std::string(kw) + "\n" + zeilen;
    }

    // (node, art) supported; rigid for federsteifigkeit < 0.
    void lagere(int knoten, int art, double federsteifigkeit) {
        if (!auflager_.insert({knoten, art}).second) return;
        const int n = static_cast<int>(rbed_.size()) + 1;
        if (federsteifigkeit == -1.0 && ja(0.5))
            rbed_.push_back(zeile({nr(n), nr(knoten), nr(art)})); // -1 is the default
        else
            rbed_.push_back(zeile({nr(n), nr(knoten), nr(art), zahl(federsteifigkeit)}));
        if (federsteifigkeit < 0.0) starr_.push_back({knoten, art});
    }

    void erzeugeKnotenUndStaebe() {
        const int n = ganz(2, 15);
        knoten_.push_back({0.0, 0.0});
        lagere(1, 1, -1.0);
        lagere(1, 2, -1.0);
        lagere(1, 3, eines({-1.0, -0.5})); // anything in [-1, 0) is rigid

        // The tree: node i hangs on an earlier node by a bar rigid at both ends.
        for (int i = 2; i <= n; ++i) {
            const int eltern = ganz(1, i - 1);
            Punkt p{};
            do {
                const Punkt& e = knoten_[static_cast<std::size_t>(eltern - 1)];
                p = {std::round((e.x + reell(-4.0, 4.0)) * 10.0) / 10.0,
                     std::round((e.z + reell(-3.0, 3.0)) * 10.0) / 10.0};
            } while (!frei(p));
            knoten_.push_back(p);
            const bool vorwaerts = ja(0.5);
            Stab s{vorwaerts ? eltern : i, vorwaerts ? i : eltern, 1, "000000", ja(0.15)};
            // A moment hinge at node i; its rotational spring keeps the node held.
            if (ja(0.2)) {
                s.gelenke = vorwaerts ? "000001" : "001000";
                lagere(i, 3, reell(500.0, 50000.0));
            }
            staebe_.push_back(s);
        }
        // Extra bars between nodes not yet joined, with any admissible releases.
        for (int extra = ganz(0, 3); extra > 0; --extra) {
            const int a = ganz(1, n), e = ganz(1, n);
            if (a == e || verbunden(a, e)) continue;
            staebe_.push_back({a, e, 1,
                               eines<std::string>({"000000", "001001", "001000", "000001", "100000", "010000",
                                                   "000100", "011000", "000011"}),
                               ja(0.15)});
        }
        // Further supports and springs in any direction of any node.
        for (int extra = ganz(0, 3); extra > 0; --extra)
            lagere(ganz(1, n), ganz(1, 3), ja(0.5) ? -1.0 : reell(100.0, 1e5));

        for (int i = 1; i <= n; ++i) {
            const Punkt& p = knoten_[static_cast<std::size_t>(i - 1)];
            text_.knot += ja(0.2)
                              ? zeile({nr(i), zahl(p.x), zahl(p.z), zahl(eines({30.0, 45.0, -60.0, 90.0}))})
                              : zeile({nr(i), zahl(p.x), zahl(p.z)});
        }
    }

    bool frei(const Punkt& p) const {
        for (const Punkt& q : knoten_)
            if (std::hypot(p.x - q.x, p.z - q.z) < 0.5) return false;
        return true;
    }

    bool verbunden(int a, int e) const {
        for (const Stab& s : staebe_)
            if ((s.ak == a && s.ek == e) || (s.ak == e && s.ek == a)) return true;
        return false;
    }

    int erzeugeWerkstoffeUndQuerschnitte() {
        nWs_ = ganz(1, 2);
        for (int i = 1; i <= nWs_; ++i)
            text_.mate += ja(0.5)
                              ? zeile({nr(i), "STAHL1", "21000", "23.5", "1.2e-05", zahl(eines({0.0, 78.5}))})
                              : zeile({nr(i), "BETONE", "3000", "2.0", "1.0e-05"});
        const int nQs = ganz(1, 3);
        for (int i = 1; i <= nQs; ++i) {
            const double h = reell(10.0, 60.0);
            std::vector<std::string> f{nr(i), nr(ganz(1, nWs_)), zahl(reell(20.0, 300.0)),
                                       zahl(reell(2000.0, 50000.0)), zahl(h)};
            std::string z = zeile({f[0], f[1], f[2], f[3], f[4]});
            if (ja(0.3)) z = zeile({f[0], f[1], f[2], f[3], f[4], zahl(reell(0.2, 0.8) * h)});
            text_.quer += z;
        }
        return nQs;
    }

    std::string staebeText() {
        std::string t;
        for (std::size_t i = 0; i < staebe_.size(); ++i) {
            const Stab& s = staebe_[i];
            const std::string a = nr(static_cast<int>(i) + 1), k1 = nr(s.ak), k2 = nr(s.ek), q = nr(s.qs);
            if (s.gebettet)
                t += zeile({a, k1, k2, q, s.gelenke, zahl(reell(0.0, 5000.0)), zahl(reell(0.0, 5000.0)),
                            zahl(reell(0.0, 500.0))});
            else if (s.gelenke == "000000" && ja(0.5))
                t += zeile({a, k1, k2, q});
            else
                t += zeile({a, k1, k2, q, s.gelenke});
        }
        return t;
    }

    int stab() { return ganz(1, static_cast<int>(staebe_.size())); }
    int knoten() { return ganz(1, static_cast<int>(knoten_.size())); }

    std::string stablasten(int nLast) {
        static const char* kArten[] = {"n", "q", "m", "x", "X", "z", "Z", "T", "t"};
        std::string t;
        for (int i = 1, n = ganz(1, 6); i <= n; ++i) {
            const std::string art = kArten[lastart_++ % 9];
            const bool temperatur = art == "T" || art == "t";
            const double a = temperatur ? reell(-30.0, 30.0) : reell(-20.0, 20.0);
            const std::vector<std::string> f{nr(i), nr(stab()), art, nr(ganz(1, nLast)), zahl(a)};
            if (ja(0.5))
                t += zeile({f[0], f[1], f[2], f[3], f[4]});
            else
                t += zeile({f[0], f[1], f[2], f[3], f[4], ja(0.2) ? "-987654" : zahl(reell(-20.0, 20.0))});
        }
        return t;
    }

    std::string knotenlasten(int nLast) {
        std::string t;
        for (int i = 1, n = ganz(0, 4); i <= n; ++i)
            t += zeile({nr(i), nr(knoten()), nr(knotenlastart_++ % 3 + 1), nr(ganz(1, nLast)),
                        zahl(reell(-50.0, 50.0))});
        return t;
    }

    // On distinct bars, all in the imperfection load case impLF.
    std::string imperfektionen(int impLF) {
        std::string t;
        std::set<int> belegt;
        for (int i = 1, n = ganz(1, 2); i <= n; ++i) {
            int s = stab();
            if (!belegt.insert(s).second) continue;
            const double schief = eines({0.0, 200.0, 400.0});
            const double kruemm = schief == 0.0 ? eines({250.0, 500.0}) : eines({0.0, 250.0});
            const std::vector<std::string> f{nr(static_cast<int>(belegt.size())),
                                             nr(s),
                                             nr(impLF),
                                             zahl(schief),
                                             zahl(kruemm),
                                             zahl(eines({0.0, 0.01}))};
            t += ja(0.5) ? zeile({f[0], f[1], f[2], f[3], f[4], f[5]})
                         : zeile({f[0], f[1], f[2], f[3], f[4], f[5], zahl(-reell(50.0, 500.0))});
        }
        return t;
    }

    // Prescribed displacements act only on a rigidly held DOF.
    std::string verschiebungen(int nLast) {
        std::string t;
        for (int i = 1, n = ganz(0, 2); i <= n; ++i) {
            const auto [kn, art] =
                starr_[static_cast<std::size_t>(ganz(0, static_cast<int>(starr_.size()) - 1))];
            t += zeile({nr(i), nr(kn), nr(art), nr(ganz(1, nLast)), zahl(art == 3 ? 0.002 : 0.01)});
        }
        return t;
    }

    // One end force per line, at an end the bar does not release.
    std::string einflusslinien() {
        std::string t;
        for (int i = 1, n = ganz(0, 3); i <= n;) {
            const int s = stab();
            const int pos = ganz(0, 5);
            if (staebe_[static_cast<std::size_t>(s - 1)].gelenke[static_cast<std::size_t>(pos)] == '1')
                continue;
            std::string kennung = "000000";
            kennung[static_cast<std::size_t>(pos)] = '1';
            t += zeile({nr(i), nr(s), kennung});
            ++i;
        }
        return t;
    }

    // Factors of the ordinary load cases; the imperfection load case (if any)
    // gets impFaktor (load combinations leave it out).
    std::string kombinationen(int anzahl, int nLast, int nLF, double impFaktor) {
        std::string t;
        for (int i = 1; i <= anzahl; ++i) {
            std::string z = nr(i);
            for (int lf = 1; lf <= nLF; ++lf)
                z += ' ' + zahl(lf > nLast ? impFaktor : eines({0.0, 1.0, 1.35, 1.5}));
            t += z + "\n";
        }
        return t;
    }

    std::string randbedingungen() {
        std::string t;
        for (const auto& z : rbed_)
            t += z;
        return t;
    }
};

// A non-finite number as the protocol prints it, as a word of its own ("inf" in
// "Einflusslinie" is no number).
bool hatNichtEndlicheZahl(const std::string& text, std::string* fund) {
    auto buchstabe = [&](std::size_t i) { return std::isalpha(static_cast<unsigned char>(text[i])) != 0; };
    for (const char* wort : {"inf", "nan", "INF", "NAN"})
        for (std::size_t pos = text.find(wort); pos != std::string::npos; pos = text.find(wort, pos + 1))
            if ((pos == 0 || !buchstabe(pos - 1)) && (pos + 3 == text.size() || !buchstabe(pos + 3))) {
                *fund = text.substr(pos > 200 ? pos - 200 : 0, 300);
                return true;
            }
    return false;
}

// Every coordinate of a display list is a number (a drawing of finite results
// has nothing else to show).
bool endlich(const Szene& s) {
    auto alle = [](const std::vector<double>& v) {
        return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
    };
    for (const auto& e : s.elemente) {
        const bool ok = std::visit(
            [&](const auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, Linie> || std::is_same_v<T, Flaeche>)
                    return alle(p.x) && alle(p.z);
                else if constexpr (std::is_same_v<T, Rechteck>)
                    return alle({p.x, p.z, p.breite, p.hoehe});
                else
                    return alle({p.x, p.z});
            },
            e);
        if (!ok) return false;
    }
    return !s.ansicht || alle({s.ansicht->minX, s.ansicht->minZ, s.ansicht->maxX, s.ansicht->maxZ});
}

// Every drawing for the first and the last bar and load situation.
void pruefeZeichnungen(const Datensatz& d, const Ergebnis& e) {
    const std::set<int> staebe{0, d.syst.anzStaebe - 1}, lasten{0, anzLastsituationen(d.syst) - 1};
    for (const Darstellung& c : darstellungen())
        for (int last : lasten)
            for (int stab : staebe) {
                Anzeige a;
                a.auswahl = c.code;
                a.last = lastsituation(d.syst, last);
                a.stab = stab;
                if (c.sliderVorgabe >= 0) a.slider = c.sliderVorgabe;
                const Zeichnung z = zeichneAuswahl(c.code, &d, &e, a);
                EXPECT_TRUE(!z.szene || endlich(*z.szene))
                    << c.code << ", Lastsituation " << last + 1 << ", Stab " << stab + 1;
            }
}

unsigned grundsaat() {
    const char* s = std::getenv("FRAVO_ZUFALLSRAHMEN_SAAT");
    return s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 20240305u;
}

} // namespace

TEST(Zufallsrahmen, ErkenntNichtEndlicheZahlen) {
    // in the protocol as words of their own, not inside German words
    std::string fund;
    EXPECT_FALSE(hatNichtEndlicheZahl("Einflusslinie INFO Infos", &fund));
    EXPECT_TRUE(hatNichtEndlicheZahl("  1.0   -inf\n", &fund));
    EXPECT_TRUE(hatNichtEndlicheZahl("|       NAN|", &fund));
    // in a display list, in any primitive
    Szene s;
    s.linie(strecke(0.0, 0.0, 1.0, 1.0, "black", 1.0));
    EXPECT_TRUE(endlich(s));
    s.marker({0.0, std::nan(""), Markerart::plus, "black", 1.0, 1.0});
    EXPECT_FALSE(endlich(s));
}

TEST(Zufallsrahmen, RechnenOhneAbbruchUndMitEndlichenZahlen) {
    const unsigned saat0 = grundsaat();
    std::set<std::string> gesehen; // every load kind turns up
    for (unsigned k = 0; k < 300; ++k) {
        const unsigned saat = saat0 + k;
        const Rahmen r = Rahmengenerator(saat).erzeuge();
        SCOPED_TRACE("Saat " + std::to_string(saat) + ":\n" + r.text);

        AufzeichnendeMeldungen m;
        TextProtokoll p;
        std::unique_ptr<Datensatz> d;
        Ergebnis e;
        bool ok = false;
        try {
            d = pruefeEingabedaten(r.text, m);
            gebeEingabedatenAus(*d, p);
            e = berechne(*d, m, festeUhr);
            schreibeProtokoll(*d, e, p);
            ok = e.vollstaendig;
        } catch (const Eingabeabbruch& e) {
            ADD_FAILURE() << "Eingabefehler: " << e.text << e.info;
            continue;
        }
        ASSERT_TRUE(ok) << (m.liste.empty() ? "" : m.liste.back().tx1 + m.liste.back().tx2);
        EXPECT_TRUE(m.mitArt("Fehler").empty());
        std::string fund;
        ASSERT_FALSE(hatNichtEndlicheZahl(p.text(), &fund)) << "… " << fund << " …";
        pruefeZeichnungen(*d, e);
        // the method keeps equilibrium: loads, reactions and bedding forces
        for (const Gleichgewicht& g : berechneGleichgewicht(*d, e)) {
            const Kraftsumme r = g.summe();
            EXPECT_LE(std::abs(r.fx), 1e-9 * (g.kraftskala + 1.0));
            EXPECT_LE(std::abs(r.fz), 1e-9 * (g.kraftskala + 1.0));
            EXPECT_LE(std::abs(r.my), 1e-9 * (g.momentskala + 1.0));
        }
        for (std::size_t i = 1; i < d->slast.size(); ++i)
            gesehen.insert(d->slast[i].art);
    }
    EXPECT_EQ(gesehen.size(), 9u);
}

// The batch tool on a handful of frames: status 0 and a complete protocol, one
// buckling line per action combination; a frame one node line short is an input
// error (status 1).
TEST(Zufallsrahmen, StapelbetriebStatus) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::current_path(); // one per test process
    auto starte = [&](const std::string& argumente, std::string* aus) {
        const std::string datei = (dir / "zufall_aus.txt").string();
        const std::string cmd = "cd " + dir.string() + " && " + std::string(FRAVO_BIN) + "/fravo-batch " +
                                argumente + " >" + datei + " 2>/dev/null";
        const int rc = std::system(cmd.c_str());
        *aus = leseDatei(datei);
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    const unsigned saat0 = grundsaat() + 1000;
    for (unsigned k = 0; k < 5; ++k) {
        const Rahmen r = Rahmengenerator(saat0 + k).erzeuge();
        SCOPED_TRACE("Saat " + std::to_string(saat0 + k) + ":\n" + r.text);
        const std::string datei = (dir / "zufall.txt").string();
        std::ofstream(datei, std::ios::binary) << r.text;

        std::string aus;
        EXPECT_EQ(starte("--nur-pruefen " + datei, &aus), 0);
        EXPECT_EQ(starte("--knicklasten " + datei, &aus), 0);
        // after the time stamp: "EK 1: lambda* = …", one line per action combination
        const auto ende = aus.find("Uhr\n");
        ASSERT_NE(ende, std::string::npos);
        std::istringstream zeilen(aus.substr(ende + 4));
        int knickzeilen = 0;
        for (std::string z; std::getline(zeilen, z);)
            if (z.rfind("EK " + std::to_string(knickzeilen + 1) + ": lambda* = ", 0) == 0) ++knickzeilen;
        EXPECT_EQ(knickzeilen, r.anzEK);

        // One node more in SYST: than lines under KNOT: — the block runs into MATE:.
        const auto syst = r.text.find("Zufall ", r.text.find("SYST:"));
        const auto nach = r.text.find(' ', syst + 7);
        std::string kurz = r.text;
        kurz.replace(syst + 7, nach - syst - 7, std::to_string(std::stoi(r.text.substr(syst + 7)) + 1));
        std::ofstream(datei, std::ios::binary) << kurz;
        EXPECT_EQ(starte(datei, &aus), 1);
    }
}
