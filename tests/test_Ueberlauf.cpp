// SPDX-License-Identifier: GPL-3.0-or-later
// Finite inputs whose products overflow, absurd values and oversized counts: each
// ends with a message that names the cause (and the record where there is one),
// never with inf or nan in the protocol.

#include <gtest/gtest.h>

#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// A beam (0, 0)–(6, 0) on two supports with one nodal load; every piece can be
// replaced by a case.
struct Teile {
    // The counts have to go with the blocks: the first number is the nodes, the seventh the KLAS
    // lines, the ninth the RBED lines, the eleventh the load combinations. A case that adds a line
    // raises its count too.
    std::string syst = "Balken 2 1 1 1 1 0 1 0 3 0 0 0 0";
    std::string knot = "1 0.0 0.0\n2 6.0 0.0\n";
    std::string mate = "1 STAHL1 21000 23.5 1.2e-05 0.0\n";
    std::string quer = "1 1 100 10000 30\n";
    std::string stab = "1 1 2 1\n";
    std::string lafa = "1 P\n";
    std::string klas = "1 2 2 1 10.0\n";
    std::string rbed = "1 1 1\n2 1 2\n3 2 2\n";
    // Further blocks with their own heading, placed before ENDE.
    std::string rest;
    // Every piece but syst brings its own line end; without it the next heading would run into the
    // last record.
    std::string text() const {
        return "SYST:\n" + syst + "\nKNOT:\n" + knot + "MATE:\n" + mate + "QUER:\n" + quer + "STAB:\n" +
               stab + "LAFA:\n" + lafa + "KLAS:\n" + klas + "RBED:\n" + rbed + rest + "ENDE:\n";
    }
};

bool nichtEndlichImText(const std::string& t) {
    // The search minds case, and the blank in " inf" keeps words that merely contain these letters
    // from matching.
    for (const char* w : {"NAN", "INF", "nan", " inf"})
        if (t.find(w) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(Ueberlauf, JedeUrsacheMitMeldungOhneNichtEndlicheZahlen) {
    struct Fall {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*aendere)(Teile&);
        const char* erwartet; // part of the message
    };
    const Fall faelle[] = {
        {"LAFA-Faktor mal Last",
         [](Teile& t) {
             // Each factor is finite, but 1e300 · 1e300 = 1e600 lies beyond the largest double,
             // about 1.8e308.
             t.lafa = "1 P 1e300\n";
             t.klas = "1 2 2 1 1e300\n";
         },
         "Knotenlast 1"},
        {"zwei Lasten 1.7e308 am Knoten",
         [](Teile& t) {
             // Two loads are announced; each fits, their sum of 3.4e308 does not, so the message
             // has to name the second.
             t.syst = "Balken 2 1 1 1 1 0 2 0 3 0 0 0 0";
             t.klas = "1 2 2 1 1.7e308\n2 2 2 1 1.7e308\n";
         },
         "Knotenlast 2"},
        {"LAKO-Faktor mal Last",
         [](Teile& t) {
             // The eleventh number announces the LAKO line; 1e10 · 1e300 = 1e310 overflows.
             t.syst = "Balken 2 1 1 1 1 0 1 0 3 0 1 0 0";
             t.klas = "1 2 2 1 1e10\n";
             t.rest = "LAKO:\n1 1e300\n";
         },
         "Knotenlast 1"},
        {"Koordinaten 1e300", [](Teile& t) { t.knot = "1 -1e300 0.0\n2 1e300 0.0\n"; }, "nicht darstellbar"},
        {"101 Lastkombinationen", [](Teile& t) { t.syst = "Balken 2 1 1 1 1 0 1 0 3 0 101 0 0"; },
         "Lastkombinationen ist auf 99 begrenzt"},
        {"Anzahl 2e9", [](Teile& t) { t.syst = "Balken 2000000000 1 1 1 1 0 1 0 3 0 0 0 0"; }, "zu groß"},
        {"negative Bettung",
         [](Teile& t) {
             t.stab = "1 1 2 1 000000 0 -100 0\n";
             t.knot = "1 0.0 0.0\n2 1.0 0.0\n";
         },
         "nicht negativ"},
        {"Knotenneigung 1e300", [](Teile& t) { t.knot = "1 0.0 0.0 1e300\n2 6.0 0.0\n"; }, "Neigung"},
        {"Feder 1e300", [](Teile& t) { t.rbed = "1 1 1\n2 1 2\n3 2 2 1e300\n"; }, "unrealistisch groß"},
    };
    for (const Fall& f : faelle) {
        // Fresh pieces for each case, so no change carries over to the next.
        Teile t;
        f.aendere(t);
        auto r = rechne(t.text());
        EXPECT_TRUE(r->abgebrochen) << f.name << "\n" << r->p.text();
        std::string alle;
        // Both parts of each message are joined, so the expected words may stand in either.
        for (const auto& m : r->m.liste)
            alle += m.tx1 + " " + m.tx2 + "\n";
        EXPECT_NE(alle.find(f.erwartet), std::string::npos) << f.name << ": " << alle;
        // An overflow must not be passed off as an unstable system.
        EXPECT_EQ(alle.find("instabil"), std::string::npos) << f.name << ": " << alle;
        EXPECT_FALSE(nichtEndlichImText(r->p.text())) << f.name;
    }
}
