// SPDX-License-Identifier: GPL-3.0-or-later
// Systems that cannot stand: the run ends with an error that names the
// mechanism in words, with the mode, the hinges and the record lines to look
// at; rotations that carry nothing are no mechanism and are held like a hinge.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "analysis/Mechanismus.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// EI = 21000 kNm², EA = 2.1e6 kN; cross-section 2 has I = 0 (a cable).
const std::string kMat = "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n2 1 100 0 30\n";

// The 1-based line of the record nr of the block (its keyword line plus nr).
std::size_t zeileVon(const std::string& text, const std::string& block, int nr) {
    std::istringstream ein(text);
    std::string l;
    for (std::size_t i = 1; std::getline(ein, l); ++i)
        if (l == block) return i + static_cast<std::size_t>(nr);
    return 0;
}

struct Fall {
    const char* name;
    std::string text;
    std::vector<std::string> texte; // the sentences of the (only) mode
    std::vector<double> form;       // the mode, u w φ per node, by hand
    std::vector<int> gelenke;       // hinge nodes of the mode
    std::string ersteStelle;        // block of the first record to look at
    int ersteNr;                    // its number there
};

std::string balken(const std::string& rbed, int anzRb) {
    return "SYST:\nB 2 1 2 1 1 0 1 0 " + std::to_string(anzRb) + " 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n" +
           kMat + "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 10.0\nRBED:\n" + rbed + "ENDE:\n";
}

// Three nodes in a line, 4 m apart, the middle one loaded by kl.
std::string dreiKnoten(const std::string& stab, const std::string& klas, const std::string& rbed, int anzRb) {
    return "SYST:\nD 3 1 2 2 1 0 1 0 " + std::to_string(anzRb) +
           " 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n" + kMat + "STAB:\n" + stab +
           "LAFA:\n1 P\nKLAS:\n" + klas + "RBED:\n" + rbed + "ENDE:\n";
}

const std::string kVerbindung = "Gelenkkette: ";

std::vector<Fall> kinematischeSysteme() {
    const double s = 1.0 / 6.0;
    return {
        // Beispiel 0 without "1 1 1": the beam slides along its axis
        {"fehlendes Lager in u",
         balken("1 1 2\n2 2 2\n", 2),
         {"Knoten 1: Verschiebung u wird von keinem Lager und keinem Stab gehalten: Stab 1 verschiebt sich "
          "als starrer Körper in x-Richtung."},
         {1, 0, 0, 1, 0, 0},
         {},
         "RBED:",
         1},
        // held in u and φ at node 1 only: the beam moves up and down as a whole
        {"fehlendes Lager in w",
         balken("1 1 1\n2 1 3\n", 2),
         {"Knoten 1: Verschiebung w wird von keinem Lager und keinem Stab gehalten: Stab 1 verschiebt sich "
          "als starrer Körper in z-Richtung."},
         {0, 1, 0, 0, 1, 0},
         {},
         "RBED:",
         1},
        // a pin at node 1 and nothing else: the beam turns about it; w2 = 1 is a
        // turn of −1/6 (dw/dx = −φ)
        {"fehlendes Lager in φ",
         balken("1 1 1\n2 1 2\n", 2),
         {"Knoten 1: Verdrehung φ wird von keinem Lager und keinem Stab gehalten: Stab 1 dreht sich als "
          "starrer Körper um Knoten 1."},
         {0, 0, -s, 0, 1, -s},
         {1},
         "RBED:",
         1},
        // portal frame on two pins with a beam hinged at both ends: it sways,
        // the columns (4 m) turning by −1/4 for a sway of 1
        {"Gelenkkette",
         "SYST:\nRahmen 4 1 2 3 1 0 1 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 0.0 -4.0\n3 6.0 -4.0\n4 6.0 0.0\n" +
             kMat +
             "STAB:\n1 1 2 1\n2 2 3 1 001001\n3 4 3 1\nLAFA:\n1 H\nKLAS:\n1 2 1 1 10.0\nRBED:\n1 1 1\n2 1 "
             "2\n3 4 "
             "1\n4 4 2\nENDE:\n",
         {kVerbindung + "Stab 1 dreht um Knoten 1, Stäbe 1 und 2 drehen um Knoten 2, Stäbe 2 und 3 drehen um "
                        "Knoten 3, Stab 3 dreht um Knoten 4."},
         {0, 0, -0.25, 1, 0, -0.25, 1, 0, -0.25, 0, 0, -0.25},
         {1, 2, 3, 4},
         "STAB:",
         2},
        // pins at both ends and a moment hinge between: the middle node drops,
        // bar 1 turning by −1/4, bar 2 by +1/4
        {"drei Gelenke auf einer Geraden",
         dreiKnoten("1 1 2 1 000001\n2 2 3 1\n", "1 2 2 1 10.0\n", "1 1 1\n2 1 2\n3 3 1\n4 3 2\n", 4),
         {kVerbindung +
              "Stab 1 dreht um Knoten 1, Stäbe 1 und 2 drehen um Knoten 2, Stab 2 dreht um Knoten 3.",
          "Die Gelenke an den Knoten 1, 2 und 3 liegen auf einer Geraden."},
         {0, 0, -0.25, 0, 1, 0.25, 0, 0, 0.25},
         {1, 2, 3},
         "STAB:",
         1},
        // a node that no bar uses
        {"freier Knoten",
         "SYST:\nF 3 1 2 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n3 9.0 0.0\n" + kMat +
             "STAB:\n1 1 2 1\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n",
         {"Knoten 3 ist mit keinem Stab verbunden (frei: u, w und φ)."},
         {0, 0, 0, 0, 0, 0, 1, 1, 1},
         {},
         "KNOT:",
         3},
        // two moment hinges meet at node 2 and a moment acts there: the free
        // rotation carries a load, so it is a mechanism
        {"belastete freie Knotenverdrehung",
         dreiKnoten("1 1 2 1 000001\n2 2 3 1 001000\n", "1 2 3 1 10.0\n", "1 1 1\n2 1 2\n3 2 2\n4 3 2\n", 4),
         {"Knoten 2: Verdrehung φ wird von keinem Lager und keinem Stab gehalten (die Stäbe 1 und 2 sind "
          "dort "
          "gelenkig angeschlossen). Auf die Verdrehung wirkt eine Last; nur eine unbelastete freie "
          "Verdrehung "
          "entfällt wie ein Gelenk."},
         {0, 0, 0, 0, 0, 1, 0, 0, 0},
         {2},
         "KLAS:",
         1},
        // a cable (I = 0) at the end of a cantilever, loaded across: its end node
        // is held along the cable only
        {"Seil unter Querlast",
         "SYST:\nS 4 1 2 3 1 0 1 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 3.0 0.0\n3 6.0 0.0\n4 9.0 0.0\n" + kMat +
             "STAB:\n1 1 2 1\n2 2 3 1\n3 3 4 2\nLAFA:\n1 P\nKLAS:\n1 4 2 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 1 "
             "3\nENDE:\n",
         {"Knoten 4: Verschiebung w wird von keinem Lager und keinem Stab gehalten.",
          "Stab 3 hat keine Biegesteifigkeit (I = 0): Als Seil trägt er nach Theorie I. Ordnung keine Last "
          "quer zu seiner Achse."},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
         {},
         "KLAS:",
         1},
    };
}

} // namespace

// Each kinematic system: an error of the run (not an input error that stops the
// command, not a note), the text of the singular system kept, the mechanism in
// words with its mode and hinges, the line of the first record to look at as
// the message's line, and the protocol ending in a section that says where the
// run stopped.
TEST(Mechanismus, KinematischeSystemeInWorten) {
    for (const Fall& f : kinematischeSysteme()) {
        SCOPED_TRACE(f.name);
        auto r = rechne(f.text);
        ASSERT_FALSE(r->abgebrochen);
        EXPECT_FALSE(r->ok);
        const auto fehler = r->m.mitArt("Fehler");
        ASSERT_EQ(fehler.size(), 1u);
        const Meldung& x = fehler.front();
        EXPECT_EQ(x.tx1, "Berechnung nach Theorie I. Ordnung: \nDas System ist instabil. Das "
                         "Gleichungssystem ist singulär.");
        EXPECT_EQ(x.tx2.rfind("Die weitere Berechnung wird abgebrochen und beendet.\n\n", 0), 0u) << x.tx2;
        EXPECT_EQ(x.darstellung, "KIN");
        EXPECT_EQ(x.zeile, zeileVon(f.text, f.ersteStelle, f.ersteNr));
        EXPECT_TRUE(r->m.mitArt("Hinweis").empty() || std::string(f.name) == "Seil unter Querlast");

        const Mechanismus& m = r->e.mechanismus;
        ASSERT_EQ(m.formen.size(), 1u);
        const Mechanismusform& form = m.formen.front();
        EXPECT_EQ(form.texte, f.texte);
        EXPECT_EQ(form.gelenkknoten, f.gelenke);
        ASSERT_EQ(form.v.size(), static_cast<Eigen::Index>(f.form.size()));
        for (std::size_t i = 0; i < f.form.size(); ++i)
            EXPECT_NEAR(form.v(static_cast<Eigen::Index>(i)), f.form[i], 1e-9) << "Zeile " << i;
        for (const std::string& t : f.texte)
            EXPECT_NE(x.tx2.find(t), std::string::npos) << t;
        EXPECT_NE(x.tx2.find("Zu prüfen: Zeile " + std::to_string(x.zeile) + " ("), std::string::npos);

        const std::string p = r->p.text();
        EXPECT_NE(p.find("Abbruch der Berechnung nach Theorie I. Ordnung:\n"), std::string::npos) << p;
        EXPECT_NE(p.find(f.texte.front()), std::string::npos);
        EXPECT_EQ(p.find("Die Berechnung erfolgte"), std::string::npos);
    }
}

// The same mechanism found from the data set alone (the drawing of a data set
// that has not been calculated), and nothing for a structure that stands.
TEST(Mechanismus, AusDemDatensatzAllein) {
    for (const Fall& f : kinematischeSysteme()) {
        SCOPED_TRACE(f.name);
        AufzeichnendeMeldungen m;
        auto d = pruefeEingabedaten(f.text, m);
        const Mechanismus x = untersucheMechanismus(*d);
        ASSERT_EQ(x.formen.size(), 1u);
        EXPECT_EQ(x.formen.front().texte, f.texte);
    }
    AufzeichnendeMeldungen m;
    auto d = pruefeEingabedaten(balken("1 1 1\n2 1 2\n3 2 2\n", 3), m);
    const Mechanismus x = untersucheMechanismus(*d);
    EXPECT_FALSE(x.vorhanden());
    EXPECT_TRUE(x.fehler.empty());
}

// Several independent ways to move: a beam with no support at all moves in u,
// in w and turns, each a mode of its own (the first DOF that moves names it);
// the message counts them.
TEST(Mechanismus, MehrereBewegungsmoeglichkeiten) {
    auto r = rechne(balken("1 1 3 0.0\n", 1));
    ASSERT_FALSE(r->abgebrochen);
    const Mechanismus& m = r->e.mechanismus;
    ASSERT_EQ(m.formen.size(), 3u);
    EXPECT_EQ(
        m.formen[0].texte.front(),
        "Knoten 1: Verschiebung u wird von keinem Lager und keinem Stab gehalten: Stab 1 verschiebt sich als "
        "starrer Körper in x-Richtung.");
    EXPECT_EQ(
        m.formen[1].texte.front(),
        "Knoten 1: Verschiebung w wird von keinem Lager und keinem Stab gehalten: Stab 1 verschiebt sich als "
        "starrer Körper in z-Richtung.");
    EXPECT_EQ(m.formen[2].texte.front(),
              "Knoten 1: Verdrehung φ wird von keinem Lager und keinem Stab gehalten: Stab 1 dreht sich als "
              "starrer Körper um Knoten 1.");
    const auto fehler = r->m.mitArt("Fehler");
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_NE(fehler[0].tx2.find("(ein Mechanismus mit 3 Bewegungsmöglichkeiten):\nBewegungsmöglichkeit 1: "),
              std::string::npos)
        << fehler[0].tx2;
    EXPECT_NE(fehler[0].tx2.find("\nBewegungsmöglichkeit 3: "), std::string::npos);
    // the record to look at: the (empty) spring at node 1
    EXPECT_EQ(fehler[0].zeile, zeileVon(balken("1 1 3 0.0\n", 1), "RBED:", 1));
}

// A long list of every bar is "the whole system": a beam of three bars on
// rollers only slides as a whole.
TEST(Mechanismus, DasGanzeSystem) {
    auto r = rechne(
        "SYST:\nG 4 1 2 3 1 0 1 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n4 12.0 0.0\n" + kMat +
        "STAB:\n1 1 2 1\n2 2 3 1\n3 3 4 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 10.0\nRBED:\n1 1 2\n2 2 2\n3 3 "
        "2\n4 4 2\nENDE:\n");
    ASSERT_EQ(r->e.mechanismus.formen.size(), 1u);
    EXPECT_EQ(r->e.mechanismus.formen[0].texte,
              std::vector<std::string>{
                  "Knoten 1: Verschiebung u wird von keinem Lager und keinem Stab gehalten: Das "
                  "ganze System (alle 3 Stäbe) verschiebt sich als starrer Körper in x-Richtung."});
}

// An unloaded rotation that only hinged bars meet is held like a hinge, with a
// note naming the node: two simply supported spans under q = 10 kN/m over
// l = 4 m (reactions ql/2 = 20 kN, no moment at the hinges), and the same with
// a moment hinge 001000 at a pinned support (M = ql²/8 = 20 kNm at midspan).
TEST(Mechanismus, UnbelasteteFreieDrehungEntfaelltWieEinGelenk) {
    const std::string zwei = "SYST:\nD 3 1 2 2 1 1 0 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n" +
                             kMat +
                             "STAB:\n1 1 2 1 000001\n2 2 3 1 001000\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\n"
                             "RBED:\n1 1 1\n2 1 2\n3 2 2\n4 3 2\nENDE:\n";
    auto r = rechne(zwei);
    ASSERT_TRUE(r->ok) << r->p.text();
    ASSERT_EQ(r->m.liste.size(), 1u);
    EXPECT_EQ(r->m.liste[0].art, "Hinweis");
    EXPECT_EQ(
        r->m.liste[0].tx1,
        "Berechnung nach Theorie I. Ordnung: \nDie Verdrehung φ an Knoten 2 wird von keinem Stab und keinem "
        "Lager gehalten.");
    EXPECT_EQ(r->m.liste[0].zeile, zeileVon(zwei, "KNOT:", 2));
    EXPECT_EQ(r->e.syst.freieDrehungen, std::vector<int>{2});
    EXPECT_NEAR(r->art(1, 2, 0), -20.0, 1e-9);
    EXPECT_NEAR(r->art(2, 2, 0), -20.0, 1e-9);
    EXPECT_NEAR(r->art(3, 2, 0), 0.0, 1e-9);
    EXPECT_EQ(r->vvt(2, 3, 0), 0.0);
    EXPECT_EQ(r->art(2, 3, 0), 0.0);
    const Lastsituation lf1 = Lastsituation::lf(1);
    EXPECT_NEAR(r->zustand(lf1, Zg::My, 1, 6), 20.0, 1e-9);
    EXPECT_NEAR(r->zustand(lf1, Zg::My, 1, 12), 0.0, 1e-9);
    EXPECT_NEAR(r->zustand(lf1, Zg::My, 2, 0), 0.0, 1e-9);
    EXPECT_NE(
        r->p.text().find("\n  Hinweis: Die Verdrehung φ an Knoten 2 wird von keinem Stab und keinem Lager "
                         "gehalten.\n"),
        std::string::npos);

    auto e =
        rechne("SYST:\nE 2 1 2 1 1 1 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n" + kMat +
               "STAB:\n1 1 2 1 001000\nLAFA:\n1 q\nSLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n");
    ASSERT_TRUE(e->ok) << e->p.text();
    EXPECT_EQ(e->e.syst.freieDrehungen, std::vector<int>{1});
    EXPECT_NEAR(e->zustand(lf1, Zg::My, 1, 6), 20.0, 1e-9);
    EXPECT_NEAR(e->art(1, 2, 0), -20.0, 1e-9);
}

namespace {

// Fixed-base column 1–2 (h = 5 m) and a leaning column 4–3 (hinged at both
// ends, pinned at its base), tied at the top by a beam 2–3 (b = 6 m) hinged at
// the column: P at the column, Q at the leaning column. halten: the base
// rotation of the leaning column held by a support instead of left free.
std::string pendelstuetze(double p, double q, bool halten) {
    std::ostringstream t;
    t.precision(17);
    t << "SYST:\nPendel 4 1 1 3 1 0 2 0 " << (halten ? 6 : 5)
      << " 0 0 0 1\nKNOT:\n1 0.0 0.0\n2 0.0 -5.0\n3 6.0 -5.0\n4 6.0 0.0\n"
         "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
         "STAB:\n1 1 2 1\n2 2 3 1 001000\n3 4 3 1 001001\nLAFA:\n1 P\nKLAS:\n1 2 2 1 "
      << p << "\n2 3 2 1 " << q << "\nRBED:\n1 1 1\n2 1 2\n3 1 3\n4 4 1\n5 4 2\n"
      << (halten ? "6 4 3\n" : "") << "EWKO:\n1 1.0\nENDE:\n";
    return t.str();
}

// The critical factor by hand: the column's top under λP has the lateral
// stiffness k_c = EI/h³ · ε³ cos ε / (sin ε − ε cos ε), ε = h √(λP/EI); the
// leaning column adds −λQ/h (its end moments are zero, so V = N·ψ), reaching the
// column through the beam's axial stiffness EA/b in series. Buckling where the
// sum vanishes, below the cantilever's own load (ε < π/2).
double kritischerFaktorPendelrahmen(double p, double q) {
    const double ei = 21000.0, ea = 2.1e6, h = 5.0, b = 6.0;
    auto summe = [&](double lambda) {
        const double e = h * std::sqrt(lambda * p / ei);
        const double kc = ei / (h * h * h) * e * e * e * std::cos(e) / (std::sin(e) - e * std::cos(e));
        const double ka = ea / b, kq = -lambda * q / h;
        return kc + ka * kq / (ka + kq);
    };
    double lo = 1e-6, hi = std::pow(std::numbers::pi / 2.0 / h, 2) * ei / p * (1.0 - 1e-12);
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (lo + hi);
        (summe(m) > 0.0 ? lo : hi) = m;
    }
    return 0.5 * (lo + hi);
}

} // namespace

// The leaning-column frame: the base rotation of the leaning column carries
// nothing; left free it is held like a hinge (a note, no mechanism) and the
// exact critical factor is the one of the frame with that rotation held by a
// support, and the closed form.
TEST(Mechanismus, PendelstuetzeKritischerFaktor) {
    const double p = 400.0, q = 300.0;
    const double soll = kritischerFaktorPendelrahmen(p, q);
    ASSERT_GT(soll, 2.0);
    ASSERT_LT(soll, 3.5);
    auto frei = rechne(pendelstuetze(p, q, false));
    ASSERT_TRUE(frei->ok) << frei->p.text();
    EXPECT_EQ(frei->e.syst.freieDrehungen, std::vector<int>{4});
    ASSERT_EQ(frei->m.mitArt("Hinweis").size(), 1u);
    EXPECT_TRUE(frei->m.mitArt("Fehler").empty());
    auto gehalten = rechne(pendelstuetze(p, q, true));
    ASSERT_TRUE(gehalten->ok) << gehalten->p.text();
    EXPECT_TRUE(gehalten->e.syst.freieDrehungen.empty());

    const double lf = frei->e.syst.knickergebnis(0).lambdaExakt;
    const double lg = gehalten->e.syst.knickergebnis(0).lambdaExakt;
    EXPECT_NEAR(lf, soll, 1e-7 * soll);
    EXPECT_NEAR(lg, soll, 1e-7 * soll);
    EXPECT_NEAR(lf, lg, 1e-9 * soll);
    // the determinant scan of the linearly scaled matrix finds the same factor
    // for both (the held row is the same unit row)
    EXPECT_NEAR(frei->e.syst.knickergebnis(0).knickfaktor(), gehalten->e.syst.knickergebnis(0).knickfaktor(),
                1e-9);
    // and the second-order results agree
    const Lastsituation ek = Lastsituation::ekII(1);
    for (int st = 1; st <= 3; ++st)
        for (int i = 0; i <= 12; i += 6)
            EXPECT_NEAR(frei->zustand(ek, Zg::N, st, i), gehalten->zustand(ek, Zg::N, st, i), 1e-9);
}

// A singular second-order pass (no mechanism: the first order stands) keeps its
// note, and the protocol says where the run stopped.
TEST(Mechanismus, AbbruchNachTheorieIIImProtokoll) {
    Ergebnis e;
    e.abbruch = "Theorie II. Ordnung, Einwirkungskombination EK2, Iteration 3";
    e.ersteOrdnungGeloest = false;
    TextProtokoll p;
    Datensatz d;
    schreibeProtokoll(d, e, p);
    const std::string titel =
        "Abbruch der Berechnung nach Theorie II. Ordnung, Einwirkungskombination EK2, Iteration 3:";
    EXPECT_EQ(p.text(), "\n" + titel + "\n" + std::string(titel.size(), '-') +
                            "\n  Das System ist instabil. Das Gleichungssystem ist singulär.\n"
                            "  Die Berechnung endet hier; es folgen keine weiteren Ergebnisse.");
}
