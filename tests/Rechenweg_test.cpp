// SPDX-License-Identifier: GPL-3.0-or-later
// The Rechenweg: every number it prints is the protocol's (both parsed from
// their texts, for every example), and its matrices hold the entries of the
// hand calculation for a cantilever, a two-span beam, a portal frame with a
// hinge and an inclined bar.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/wait.h>

#include "graphics/Bericht.h"
#include "protocol/Rechenprotokoll.h"
#include "protocol/Rechenweg.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

double alsZahl(const std::string& t) {
    return std::stod(t);
}

// A matrix of the protocol (printer 11.3E): the rows after the heading, every
// number of a row line in order.
std::optional<Eigen::MatrixXd> protokollmatrix(const std::string& text, std::size_t ab) {
    std::vector<std::vector<double>> zeilen;
    std::size_t p = text.find('\n', ab); // end of the heading line
    if (p == std::string::npos) return std::nullopt;
    // the heading may span lines: skip to the first separator
    const std::size_t trenner = text.find("        +", p);
    if (trenner == std::string::npos) return std::nullopt;
    p = trenner;
    while (p < text.size()) {
        const std::size_t e = text.find('\n', p);
        const std::string z = text.substr(p, e == std::string::npos ? std::string::npos : e - p);
        if (z.rfind("        +", 0) == 0) {
        } else if (z.size() > 8 && z.find('|') != std::string::npos && z.find('|') <= 8) {
            std::vector<double> w;
            std::string rest = z.substr(z.find('|') + 1);
            for (std::size_t q = 0; q < rest.size();) {
                const std::size_t s = rest.find('|', q);
                const std::string feld = rest.substr(q, s == std::string::npos ? std::string::npos : s - q);
                std::istringstream zahlen(feld);
                for (std::string z; zahlen >> z;)
                    w.push_back(alsZahl(z));
                if (s == std::string::npos) break;
                q = s + 1;
            }
            zeilen.push_back(w);
        } else {
            break;
        }
        if (e == std::string::npos) break;
        p = e + 1;
    }
    if (zeilen.empty()) return std::nullopt;
    Eigen::MatrixXd m(static_cast<Eigen::Index>(zeilen.size()), static_cast<Eigen::Index>(zeilen[0].size()));
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        for (std::size_t j = 0; j < zeilen[0].size(); ++j)
            m(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j)) = zeilen[i][j];
    return m;
}

// Both are rounded to four significant digits: they agree to a little more
// than twice that rounding, apart from what is noise in the matrix.
void vergleiche(double rw, double prot, double skala, const std::string& wo) {
    const double tol = 1.1e-3 * std::max(std::abs(rw), std::abs(prot)) + 1e-9 * skala + 1e-300;
    EXPECT_NEAR(rw, prot, tol) << wo;
}

int vergleicheMatrix(const Rechenwegmatrix& m, const Eigen::MatrixXd& prot, const std::string& wo) {
    const double skala = prot.cwiseAbs().maxCoeff();
    int n = 0;
    for (std::size_t i = 0; i < m.zeilen.size(); ++i)
        for (std::size_t j = 0; j < m.spalten.size(); ++j) {
            const int zi = m.zeilen[i], sj = m.spalten[j];
            if (zi >= prot.rows() || sj >= prot.cols()) {
                ADD_FAILURE() << wo << ": Zeile " << zi << ", Spalte " << sj << " fehlt im Protokoll";
                continue;
            }
            // a value under the matrix's noise limit is written as 0
            vergleiche(alsZahl(m.zellen[i][j]), prot(zi, sj), std::max(skala, 1e9 * m.grenze),
                       wo + " [" + std::to_string(zi + 1) + "," + std::to_string(sj + 1) + "]");
            ++n;
        }
    return n;
}

const std::map<std::string, std::string> kSystemkoepfe = {
    {"sm", "  Systemmatrix vor Einbau der Randbedingungen:"},
    {"lv", "  zugehörige Lastvektoren (nur aus Stab- und ggf. Ersatzstablasten):"},
    {"ksmt", "  (transf.) Systemmatrix vor Einbau der Randbedingungen:"},
    {"klvt", "  (transf.) Lastvektoren vor Einbau der Randbedingungen "},
    {"smt", "  (transf.) Systemmatrix nach Einbau der Randbedinungen:"},
    {"lvt", "  (transf.) Lastvektoren nach Einbau der Randbedingungen "},
    {"vvt", "  zugeh. Lösungsvektoren:"},
    {"art", "  zugeh. Auflagerreaktionen:"},
};

// the matrix with heading kopf of bar nr in the first-order bar listing
std::optional<Eigen::MatrixXd> stabmatrix(const std::string& t, int nr, const std::string& kopf) {
    const std::size_t start = t.find("Ausgabe sämtlicher Elementmatrizen nach der Systemberechnung:");
    std::size_t p = start == std::string::npos ? 0 : start;
    p = t.find("\n  Stab " + std::to_string(nr) + "\n", p);
    if (p == std::string::npos) return std::nullopt;
    p = t.find(kopf, p);
    if (p == std::string::npos) return std::nullopt;
    return protokollmatrix(t, p);
}

// "K[3,4] = 12.5" in the row-by-row form of a big system: name, row, column, value.
struct Eintrag {
    std::string name;
    int zeile, spalte;
    double wert;
};
std::vector<Eintrag> zeilenweiseEintraege(const std::string& text) {
    std::vector<Eintrag> r;
    static const std::regex muster(R"(([A-Za-z_]+)\[(\d+),(\d+)\] = (-?[0-9.]+(?:e[-+]\d+)?))");
    for (std::sregex_iterator it(text.begin(), text.end(), muster), ende; it != ende; ++it)
        r.push_back({(*it)[1], std::stoi((*it)[2]) - 1, std::stoi((*it)[3]) - 1, std::stod((*it)[4])});
    return r;
}

} // namespace

// Every number of every matrix of the Rechenweg against the protocol's listing of
// the same matrix, for all examples.
TEST(Rechenweg, JedeZahlIstDieDesProtokolls) {
    for (int b = 0; b <= 18; ++b) {
        const std::string pfad =
            std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel" + std::to_string(b) + ".txt";
        const std::string text = leseDatei(pfad);
        if (text.empty()) continue;
        SCOPED_TRACE("Beispiel" + std::to_string(b));
        auto r = rechne(text);
        ASSERT_TRUE(r->ok) << r->p.text().substr(0, 2000);
        const std::string& prot = r->p.text();
        // the element listing for the bar matrices before the assembly
        TextProtokoll elementliste;
        AufzeichnendeMeldungen m;
        gebeElementdatenAus(*r->d, elementliste, m);
        const std::string& el = elementliste.text();
        const Rechenweg rw = erstelleRechenweg(*r->d, r->e);
        ASSERT_GE(rw.schritte.size(), 6u);
        const std::size_t ersteOrdnung = prot.find("nach Theorie I. Ordnung:  ([i] = Knoten)");
        ASSERT_NE(ersteOrdnung, std::string::npos);
        int verglichen = 0;
        for (const Rechenschritt& s : rw.schritte) {
            for (const Rechenwegmatrix& mx : s.matrizen) {
                const std::string wo = s.titel + " / " + mx.titel;
                if (const auto k = kSystemkoepfe.find(mx.art); k != kSystemkoepfe.end()) {
                    const std::size_t p = prot.find(k->second, ersteOrdnung);
                    ASSERT_NE(p, std::string::npos) << wo;
                    const auto pm = protokollmatrix(prot, p);
                    ASSERT_TRUE(pm) << wo;
                    verglichen += vergleicheMatrix(mx, *pm, wo);
                } else if (mx.art == "kII") {
                    // the bar listing of the combination's last pass
                    std::size_t p =
                        prot.find("Ausgabe sämtlicher Elementmatrizen nach der Systemberechnung für EK" +
                                  std::to_string(mx.einwirkung) + "-II");
                    ASSERT_NE(p, std::string::npos) << wo;
                    p = prot.find("\n  Stab " + std::to_string(mx.stab) + "\n", p);
                    p = prot.find("Ausgabe der lokalen Stab-Steifigkeitsmatrix (Th. II. Ord.)", p);
                    ASSERT_NE(p, std::string::npos) << wo;
                    const auto pm = protokollmatrix(prot, p);
                    ASSERT_TRUE(pm) << wo;
                    verglichen += vergleicheMatrix(mx, *pm, wo);
                } else if (mx.art == "k" || mx.art == "v" || mx.art == "s") {
                    const std::string kopf = mx.art == "k"
                                                 ? "Ausgabe der lokalen Stab-Steifigkeitsmatrix (Th. I. Ord.)"
                                             : mx.art == "v" ? "Ausgabe der lokalen Stabendverformungen:"
                                                             : "Ausgabe der lokalen Stabendschnittgrößen:";
                    const auto pm = stabmatrix(prot, mx.stab, kopf);
                    ASSERT_TRUE(pm) << wo;
                    verglichen += vergleicheMatrix(mx, *pm, wo);
                } else if ((mx.art == "kglob" || mx.art == "T" || mx.art == "s0") &&
                           r->d->syst.anzEinwKomb == 0) {
                    // the element listing condenses the stiffness it formed last, which
                    // with action combinations is the one under an axial force
                    const Stab2D& st = r->e.stab(mx.stab);
                    if (st.bettX != 0.0 || st.bettZ != 0.0 || st.bettPhi != 0.0) continue;
                    std::size_t p = el.find("\n  Stab " + std::to_string(mx.stab) + "  (Stabtyp");
                    ASSERT_NE(p, std::string::npos) << wo;
                    const std::string kopf = mx.art == "kglob" ? "Stab-Steifigkeitsmatrix im globalen KOS:"
                                             : mx.art == "T"   ? "Transformationsmatrix: (beta"
                                             : st.hatGelenke() ? "modifizierte Lastspalten (SEG"
                                                               : "Lastspalten (rechte Seite)";
                    p = el.find(kopf, p);
                    ASSERT_NE(p, std::string::npos) << wo;
                    const auto pm = protokollmatrix(el, p);
                    ASSERT_TRUE(pm) << wo;
                    verglichen += vergleicheMatrix(mx, *pm, wo);
                }
            }
            // the row-by-row form of a big system
            static const std::map<std::string, std::string> namen = {{"K", "sm"},      {"K_t", "ksmt"},
                                                                     {"K_red", "smt"}, {"P", "klvt"},
                                                                     {"P_red", "lvt"}, {"V", "vvt"}};
            for (const Rechenschritt::Teil& t : s.teile) {
                if (t.matrix >= 0) continue;
                for (const Eintrag& e : zeilenweiseEintraege(t.text)) {
                    const auto n = namen.find(e.name);
                    if (n == namen.end()) continue;
                    const auto pm =
                        protokollmatrix(prot, prot.find(kSystemkoepfe.at(n->second), ersteOrdnung));
                    ASSERT_TRUE(pm);
                    vergleiche(e.wert, (*pm)(e.zeile, e.spalte), pm->cwiseAbs().maxCoeff(),
                               s.titel + " " + e.name + "[" + std::to_string(e.zeile + 1) + "," +
                                   std::to_string(e.spalte + 1) + "]");
                    ++verglichen;
                }
            }
        }
        EXPECT_GT(verglichen, 50);
    }
}

namespace {

// The cell of matrix art (of bar stab) at the source row and column.
std::optional<double> zelle(const Rechenweg& r, const std::string& art, int stab, int zeile, int spalte) {
    for (const Rechenschritt& s : r.schritte)
        for (const Rechenwegmatrix& m : s.matrizen) {
            if (m.art != art || m.stab != stab) continue;
            for (std::size_t i = 0; i < m.zeilen.size(); ++i)
                for (std::size_t j = 0; j < m.spalten.size(); ++j)
                    if (m.zeilen[i] == zeile && m.spalten[j] == spalte) return alsZahl(m.zellen[i][j]);
        }
    return std::nullopt;
}

// E = 21000 kN/cm², A = 100 cm², I = 10000 cm⁴: EA = 2.1e6 kN, EI = 21000 kNm².
const char* const kKopf = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n";
constexpr double EA = 2.1e6, EI = 21000.0;

struct Handwert {
    const char* art;
    int stab, zeile, spalte; // 0-based source rows (system DOF or local DOF)
    double wert;
    const char* was;
};

struct Handfall {
    const char* name;
    std::string text;
    std::vector<Handwert> werte;
};

} // namespace

TEST(Rechenweg, EintraegeWieVonHand) {
    const double l = 4.0, h = 3.0, lb = 5.0, l2 = 6.0, q = 10.0, P = 20.0;
    const double c = std::cos(std::numbers::pi / 6.0), s = std::sin(std::numbers::pi / 6.0);
    std::vector<Handfall> faelle;
    // cantilever, clamped at node 1, P in +z at its tip
    faelle.push_back(
        {"Kragarm",
         std::string("SYST:\nKragarm 2 1 1 1 1 0 1 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n") + kKopf +
             "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 20.0\nRBED:\n1 1 1\n2 1 2\n3 1 3\nENDE:\n",
         {{"k", 1, 0, 0, EA / l, "EA/l"},
          {"k", 1, 1, 1, 12 * EI / (l * l * l), "12EI/l³"},
          {"k", 1, 1, 2, -6 * EI / (l * l), "−6EI/l²"},
          {"k", 1, 2, 5, 2 * EI / l, "2EI/l"},
          {"smt", 0, 4, 5, 6 * EI / (l * l), "K_red[w2,φ2] = 6EI/l²"},
          {"smt", 0, 5, 5, 4 * EI / l, "K_red[φ2,φ2] = 4EI/l"},
          {"klvt", 0, 4, 0, -P, "P[w2] = −F"},
          {"vvt", 0, 4, 0, P * l * l * l / (3 * EI), "w2 = Pl³/3EI"},
          {"vvt", 0, 5, 0, -P * l * l / (2 * EI), "φ2 = −Pl²/2EI"},
          {"s", 1, 2, 0, P * l, "s[φA] = P·l"},
          {"art", 0, 1, 0, -P, "Az1 = −P"}}});
    // two-span beam 4 m + 6 m, pinned at 1, rollers at 2 and 3, q on both spans
    faelle.push_back(
        {"Zweifeldträger",
         std::string("SYST:\nZweifeld 3 1 1 2 1 2 0 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 10.0 0.0\n") +
             kKopf +
             "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\n2 2 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 "
             "2 2\n4 3 "
             "2\nENDE:\n",
         {{"smt", 0, 5, 5, 4 * EI / l + 4 * EI / l2, "K[φ2,φ2] = 4EI/l1 + 4EI/l2"},
          {"smt", 0, 2, 5, 2 * EI / l, "K[φ1,φ2] = 2EI/l1"},
          {"smt", 0, 5, 8, 2 * EI / l2, "K[φ2,φ3] = 2EI/l2"},
          {"sm", 0, 4, 4, 12 * EI / (l * l * l) + 12 * EI / (l2 * l2 * l2), "K[w2,w2]"},
          {"s0", 1, 1, 0, -q * l / 2, "s0[wA] = −ql/2"},
          {"s0", 2, 5, 0, -q * l2 * l2 / 12, "s0[φE] = −ql²/12"},
          {"lvt", 0, 5, 0, -q * l * l / 12 + q * l2 * l2 / 12, "P[φ2] = q(l2² − l1²)/12"},
          {"lvt", 0, 2, 0, q * l * l / 12, "P[φ1] = ql1²/12"}}});
    // portal frame: columns 1–2 and 4–3 (h = 3 m, clamped), beam 2–3 (5 m) hinged at its start
    faelle.push_back(
        {"Portalrahmen mit Gelenk",
         std::string(
             "SYST:\nPortal 4 1 1 3 1 0 1 0 6 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 0.0 -3.0\n3 5.0 -3.0\n4 5.0 "
             "0.0\n") +
             kKopf +
             "STAB:\n1 1 2 1\n2 2 3 1 001000\n3 4 3 1\nLAFA:\n1 H\nKLAS:\n1 2 1 1 10.0\nRBED:\n1 1 1\n2 1 "
             "2\n3 1 "
             "3\n4 4 1\n5 4 2\n6 4 3\nENDE:\n",
         {{"k", 2, 4, 4, 3 * EI / (lb * lb * lb), "k*[wE,wE] = 3EI/l³"},
          {"k", 2, 5, 5, 3 * EI / lb, "k*[φE,φE] = 3EI/l"},
          {"k", 2, 1, 5, -3 * EI / (lb * lb), "k*[wA,φE] = −3EI/l²"},
          {"k", 2, 2, 2, 0.0, "k*[φA,φA] = 0"},
          {"kglob", 1, 0, 0, 12 * EI / (h * h * h), "Stütze global: 12EI/h³ in u"},
          {"kglob", 1, 1, 1, EA / h, "Stütze global: EA/h in w"},
          {"sm", 0, 3, 3, 12 * EI / (h * h * h) + EA / lb, "K[u2,u2] = 12EI/h³ + EA/l"},
          {"sm", 0, 5, 5, 4 * EI / h, "K[φ2,φ2] = 4EI/h (Riegel gelenkig)"},
          {"sm", 0, 8, 8, 4 * EI / h + 3 * EI / lb, "K[φ3,φ3] = 4EI/h + 3EI/l"}}});
    // one bar rising at 30°, clamped at node 1
    faelle.push_back(
        {"geneigter Stab",
         std::string("SYST:\nSchraeg 2 1 1 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 ") +
             std::to_string(l * c) + " " + std::to_string(-l * s) + "\n" + kKopf +
             "STAB:\n1 1 2 1\nLAFA:\n1 g\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 1 3\nENDE:\n",
         {{"T", 1, 0, 0, c, "T[uA,uA] = cos β"},
          {"T", 1, 0, 1, -s, "T[uA,wA] = −sin β"},
          {"kglob", 1, 0, 0, EA / l * c * c + 12 * EI / (l * l * l) * s * s, "EA/l·c² + 12EI/l³·s²"},
          {"kglob", 1, 0, 1, -c * s * (EA / l - 12 * EI / (l * l * l)), "−cs(EA/l − 12EI/l³)"},
          {"kglob", 1, 1, 1, EA / l * s * s + 12 * EI / (l * l * l) * c * c, "EA/l·s² + 12EI/l³·c²"},
          {"kglob", 1, 0, 2, -6 * EI / (l * l) * s, "−6EI/l²·s"},
          {"s0glob", 1, 0, 0, s * (-q * l / 2), "s0_global[uA] = s·(−ql/2)"},
          {"s0glob", 1, 1, 0, c * (-q * l / 2), "s0_global[wA] = c·(−ql/2)"}}});

    for (const Handfall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto r = rechne(f.text);
        ASSERT_TRUE(r->ok) << r->p.text();
        const Rechenweg rw = erstelleRechenweg(*r->d, r->e);
        for (const Handwert& w : f.werte) {
            const auto v = zelle(rw, w.art, w.stab, w.zeile, w.spalte);
            ASSERT_TRUE(v) << w.was;
            // the Rechenweg prints four significant digits
            EXPECT_NEAR(*v, w.wert, 5e-4 * std::abs(w.wert) + 1e-12) << w.was;
        }
    }
}

// The formula lines of a line moment give the fixed-end forces the bar uses: its
// work equals that of +a and −e at the ends and a uniform load (e − a)/l across,
// so a uniform m on a clamped bar gives end shears ∓m and no end moments.
TEST(Rechenweg, FormelnDesStreckenmoments) {
    struct F {
        double a, e;
    };
    const double l = 4.0;
    for (const F& f : {F{3.0, 3.0}, F{2.0, 6.0}}) {
        SCOPED_TRACE(f.e);
        const std::string text =
            std::string("SYST:\nBalken 2 1 1 1 1 1 0 0 6 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n") + kKopf +
            "STAB:\n1 1 2 1\nLAFA:\n1 m\nSLAS:\n1 1 m 1 " + std::to_string(f.a) + " " + std::to_string(f.e) +
            "\nRBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 1\n5 2 2\n6 2 3\nENDE:\n";
        auto r = rechne(text);
        ASSERT_TRUE(r->ok) << r->p.text();
        const std::string t = rechenwegText(erstelleRechenweg(*r->d, r->e));
        const std::map<std::string, double> soll{{"s0[wA]", -(f.a + f.e) / 2.0},
                                                 {"s0[φA]", (f.e - f.a) * l / 12.0},
                                                 {"s0[wE]", (f.a + f.e) / 2.0},
                                                 {"s0[φE]", -(f.e - f.a) * l / 12.0}};
        for (const auto& [name, wert] : soll) {
            const auto p = t.find("    " + name);
            ASSERT_NE(p, std::string::npos) << name;
            const std::string zeile = t.substr(p, t.find('\n', p) - p);
            const auto g = zeile.rfind(" = ");
            EXPECT_NEAR(std::stod(zeile.substr(g + 3)), wert, 1e-3) << zeile;
        }
    }
}

// Every printed matrix has as many column heads as cells in a row and a row head
// per row — also where the load columns include influence lines, whose unit jumps
// are no fixed-end forces of a load case (the text of such a data set once
// read past the cells).
TEST(Rechenweg, MatrizenPassenZuIhrenKoepfen) {
    auto pruefe = [](const Rechenweg& rw) {
        for (const Rechenschritt& s : rw.schritte)
            for (const Rechenwegmatrix& mx : s.matrizen) {
                SCOPED_TRACE(s.titel + " / " + mx.titel);
                EXPECT_EQ(mx.zeilenkopf.size(), mx.zellen.size());
                for (const auto& z : mx.zellen)
                    EXPECT_EQ(z.size(), mx.spaltenkopf.size());
            }
    };
    // clamped cantilever, l = 4, q = 10, and the influence line of the moment at the clamp
    auto r = rechne(std::string("SYST:\nKragarm 2 1 1 1 1 1 0 0 3 0 0 1 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n") +
                    kKopf +
                    "STAB:\n1 1 2 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 1 3\n"
                    "EFLI:\n1 1 001000\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Rechenweg rw = erstelleRechenweg(*r->d, r->e);
    pruefe(rw);
    const Rechenwegmatrix* s0 = nullptr;
    const Rechenwegmatrix* p = nullptr;
    for (const Rechenschritt& s : rw.schritte)
        for (const Rechenwegmatrix& mx : s.matrizen) {
            if (mx.art == "s0") s0 = &mx;
            if (mx.art == "klvt") p = &mx;
        }
    ASSERT_TRUE(s0 && p);
    EXPECT_EQ(s0->spaltenkopf, (std::vector<std::string>{"LF1"}));
    EXPECT_EQ(s0->zellen[1][0], festkomma(-10.0 * 4.0 / 2.0)); // s0[wA] = −q·l/2
    EXPECT_EQ(p->spaltenkopf, (std::vector<std::string>{"LF1", "EL1"}));
    const std::string t = rechenwegText(rw);
    EXPECT_NE(t.find("Festeinspannkräfte s0 (lokal), Stab 1"), std::string::npos);

    int gelesen = 0;
    for (int b = 0; b <= 19; ++b) {
        const std::string text = leseDatei(std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel" +
                                           std::to_string(b) + ".txt");
        if (text.empty()) continue;
        SCOPED_TRACE("Beispiel" + std::to_string(b));
        auto e = rechne(text);
        ASSERT_TRUE(e->ok);
        const Rechenweg ew = erstelleRechenweg(*e->d, e->e);
        pruefe(ew);
        const std::string et = rechenwegText(ew);
        EXPECT_FALSE(et.empty());
        // fixed-point throughout: no value of an example needs the E-notation
        std::smatch m;
        EXPECT_FALSE(std::regex_search(et, m, std::regex("[0-9]e[-+][0-9][^\n]*"))) << m.str();
        ++gelesen;
    }
    EXPECT_EQ(gelesen, 20);
}

// A load in global z on a vertical column: cos 90° gives no transverse part of
// size 1e-16, a negative axial part stands in brackets after the minus of the
// formula; the end forces of an unloaded bar that only moves with its node are
// 0, not the noise of k · v.
TEST(Rechenweg, KeinRauschenInFormelnUndStabendkraeften) {
    auto r = rechne(std::string("SYST:\nWinkel 3 1 1 2 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n"
                                "3 3.0 -4.0\n") +
                    kKopf +
                    "STAB:\n1 1 2 1\n2 2 3 1\nLAFA:\n1 g\nSLAS:\n1 1 z 1 5.0\nRBED:\n1 1 1\n2 1 2\n"
                    "3 1 3\nENDE:\n");
    ASSERT_TRUE(r->ok) << r->p.text();
    const Rechenweg rw = erstelleRechenweg(*r->d, r->e);
    const std::string t = rechenwegText(rw);
    // the column points up (−z): the load 5 kN/m in +z is p = −5 kN/m along it, s0[uA] = −p·l/2 = +10 kN
    EXPECT_NE(t.find("−p·l/2 = −(-5.0) · 4.0 / 2 = 10.00 kN"), std::string::npos) << t;
    EXPECT_EQ(t.find("quer: q ="), std::string::npos);
    EXPECT_FALSE(std::regex_search(t, std::regex("[0-9]e[-+][0-9]"))) << t;
    bool gefunden = false;
    for (const Rechenschritt& s : rw.schritte)
        for (const Rechenwegmatrix& mx : s.matrizen)
            if (mx.art == "s" && mx.stab == 2) {
                gefunden = true;
                for (const auto& z : mx.zellen)
                    EXPECT_EQ(z, (std::vector<std::string>{"0"})) << mx.titel;
            }
    EXPECT_TRUE(gefunden);
    // Beispiel14: bar 3 only moves with its nodes; k · v leaves 1e-13 there
    auto b14 = rechne(leseDatei(std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel14.txt"));
    ASSERT_TRUE(b14->ok);
    const Rechenweg w14 = erstelleRechenweg(*b14->d, b14->e);
    gefunden = false;
    for (const Rechenschritt& s : w14.schritte)
        for (const Rechenwegmatrix& mx : s.matrizen)
            if (mx.art == "s" && mx.stab == 3) {
                gefunden = true;
                for (const auto& z : mx.zellen)
                    EXPECT_EQ(z, (std::vector<std::string>{"0"})) << mx.titel;
            }
    EXPECT_TRUE(gefunden);
}

TEST(Rechenweg, FreiheitsgradeUndGrosseSystemeZeilenweise) {
    // two-span beam: node 1 pinned, 2 and 3 rollers: free φ1, u2, φ2, u3, φ3
    auto r = rechne(kZweifeldtraeger);
    ASSERT_TRUE(r->ok);
    const Rechenweg rw = erstelleRechenweg(*r->d, r->e);
    std::vector<int> freie;
    for (int z : rw.freie)
        freie.push_back(z + 1);
    EXPECT_EQ(freie, (std::vector<int>{3, 4, 6, 7, 9}));
    EXPECT_TRUE(rw.vollstaendig);
    // the cell where both bars meet (φ2, φ2) has both bars; a cell of bar 1 only has it alone
    EXPECT_EQ(rw.staebeAn(3, 3), (std::vector<int>{1, 2}));
    EXPECT_EQ(rw.staebeAn(0, 0), (std::vector<int>{1}));
    EXPECT_TRUE(rw.staebeAn(0, 8).empty());
    const std::string t = rechenwegText(rw);
    for (const char* s :
         {"Schritt 1: Freiheitsgrade", "Schritt 2: Stabsteifigkeiten", "Schritt 3: Zusammenbau",
          "Schritt 4: Lasten", "Schritt 5: Randbedingungen", "Schritt 6: Lösung", "12EI/l³"})
        EXPECT_NE(t.find(s), std::string::npos) << s;

    // a chain of 6 bars clamped at one end has 18 free DOFs: row by row
    std::string text = "SYST:\nKette 7 1 1 6 1 0 1 0 3 0 0 0 0\nKNOT:\n";
    for (int i = 0; i < 7; ++i)
        text += std::to_string(i + 1) + " " + std::to_string(i) + ".0 0.0\n";
    text += std::string(kKopf) + "STAB:\n";
    for (int i = 1; i <= 6; ++i)
        text += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
    text += "LAFA:\n1 P\nKLAS:\n1 7 2 1 1.0\nRBED:\n1 1 1\n2 1 2\n3 1 3\nENDE:\n";
    auto g = rechne(text);
    ASSERT_TRUE(g->ok);
    const Rechenweg gw = erstelleRechenweg(*g->d, g->e);
    EXPECT_FALSE(gw.vollstaendig);
    EXPECT_EQ(gw.freie.size(), 18u);
    const std::string gt = rechenwegText(gw);
    EXPECT_NE(gt.find("Zeile für Zeile"), std::string::npos);
    // the row form names the bars of each entry: K[4,4] gets bars 1 and 2
    EXPECT_NE(gt.find("K[4,4] = " + festkomma(2 * EA / 1.0) + " (Stab 1, 2)"), std::string::npos);

    // a beam held only in u cannot stand: the DOFs, and why nothing follows
    auto m =
        rechne("SYST:\nMech 2 1 1 1 1 0 1 0 1 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n" + std::string(kKopf) +
               "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 1.0\nRBED:\n1 1 1\nENDE:\n");
    ASSERT_FALSE(m->abgebrochen);
    ASSERT_FALSE(m->e.ersteOrdnungGeloest);
    const Rechenweg mw = erstelleRechenweg(*m->d, m->e);
    ASSERT_EQ(mw.schritte.size(), 1u);
    EXPECT_NE(schritttext(mw.schritte[0]).find("kinematisch verschieblich"), std::string::npos);
}

TEST(Rechenweg, Festkomma) {
    struct F {
        double v;
        const char* t;
    };
    for (const F& f :
         {F{149625.0, "149625"}, F{763.94, "763.9"}, F{-1527.75, "-1528"}, F{0.00043711, "0.0004371"},
          F{0.0, "0"}, F{-0.0, "0"}, F{1.0, "1.000"}, F{2.5e-11, "2.500e-11"}})
        EXPECT_EQ(festkomma(f.v), f.t) << f.v;
    EXPECT_EQ(festkomma(1e-12, 1e-10), "0");
}

// The report ends with the Rechenweg: the DOF drawing and every step; a big
// system only its DOFs and where to find the rest.
TEST(Rechenweg, ImBericht) {
    const auto pfad = [](int n) {
        return std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel" + std::to_string(n) + ".txt";
    };
    auto r = rechne(leseDatei(pfad(18)));
    ASSERT_TRUE(r->ok);
    const Bericht b = baueBericht(*r->d, r->e, "Beispiel18.txt");
    std::vector<std::string> kopf;
    bool zeichnung = false, formel = false;
    bool imAnhang = false;
    for (const Berichtsteil& t : b.teile) {
        if (t.art == Berichtsteil::Art::Kapitel)
            imAnhang = t.text == "Anhang: Rechenweg des Weggrößenverfahrens";
        if (!imAnhang) continue;
        if (t.art == Berichtsteil::Art::Abschnitt) kopf.push_back(t.text);
        if (t.art == Berichtsteil::Art::Zeichnung) zeichnung = t.szene->titel.starts_with("Freiheitsgrade");
        if (t.art == Berichtsteil::Art::Festtext)
            for (const std::string& z : t.zeilen)
                formel = formel || z.find("12EI/l³  = 12 · 17547.6 / 6.0³ = 974.9 kN/m") != std::string::npos;
    }
    EXPECT_TRUE(zeichnung);
    EXPECT_TRUE(formel);
    ASSERT_EQ(kopf.size(), 6u);
    EXPECT_EQ(kopf.front(), "Schritt 1: Freiheitsgrade");

    auto g = rechne(leseDatei(pfad(13)));
    ASSERT_TRUE(g->ok);
    const Bericht gb = baueBericht(*g->d, g->e, "Beispiel13.txt");
    std::size_t schritte = 0;
    bool hinweis = false;
    for (const Berichtsteil& t : gb.teile) {
        schritte += t.art == Berichtsteil::Art::Abschnitt && t.text.starts_with("Schritt ");
        hinweis = hinweis ||
                  (t.art == Berichtsteil::Art::Absatz && t.text.find("--rechenweg") != std::string::npos);
    }
    EXPECT_EQ(schritte, 1u);
    EXPECT_TRUE(hinweis);
}

// fravo-batch --rechenweg: the text of the Rechenweg on stdout; a wrong call and
// an input error as for every other run.
TEST(Rechenweg, Kommandozeile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::current_path();
    const auto starte = [&](const std::string& argumente, std::string& aus) {
        const std::string a = (dir / "rechenweg_aus.txt").string(), f = (dir / "rechenweg_err.txt").string();
        const int rc = std::system(("cd " + dir.string() + " && " + std::string(FRAVO_BIN) + "/fravo-batch " +
                                    argumente + " >" + a + " 2>" + f)
                                       .c_str());
        aus = leseDatei(a);
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    const std::string datei = (dir / "rechenweg_zweifeld.txt").string();
    std::ofstream(datei, std::ios::binary) << kZweifeldtraeger;
    auto r = rechne(kZweifeldtraeger);
    ASSERT_TRUE(r->ok);
    std::string aus;
    EXPECT_EQ(starte("--rechenweg " + datei, aus), 0);
    EXPECT_EQ(aus, rechenwegText(erstelleRechenweg(*r->d, r->e)));
    EXPECT_EQ(starte("--rechenweg --uebersicht " + datei, aus), 2);
    EXPECT_EQ(starte("--rechenweg --verifikation", aus), 2);
    const std::string falsch = (dir / "rechenweg_falsch.txt").string();
    std::ofstream(falsch, std::ios::binary) << ersetze(kZweifeldtraeger, "1 1 q 2 5.0", "1 1 Q 2 5.0");
    EXPECT_EQ(starte("--rechenweg " + falsch, aus), 1);
    EXPECT_EQ(aus, "");
}
