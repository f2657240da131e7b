// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of drawings: one row per drawing with its menu entry, its
// controls and what the window asks of it (a scale to fit, the record of a
// clicked object, whether it shows the whole system).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Hilfen.h"
#include "graphics/Darstellungen.h"
#include "graphics/Knickdarstellung.h"
#include "input/Einlesen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// Three nodes on a line, two bars; two load cases and a combination of each kind.
// Supports 1, 2 at node 1 and 3 at node 3; member load 1 on bar 2 in LF 1 and 2
// on bar 1 in LF 2; nodal load 1 at node 2 in LF 1 and 2 at node 3 in LF 2; the
// prescribed displacement of node 3 in LF 2; the imperfection of bar 2 in LF 2.
const std::string kRahmen = "SYST:\nRahmen 3 1 1 2 2 2 2 1 3 1 1 0 1\n"
                            "KNOT:\n1 0.0 0.0\n2 4.0 0.0\n3 8.0 0.0\n"
                            "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
                            "STAB:\n1 1 2 1\n2 2 3 1\n"
                            "LAFA:\n1 Eigen\n2 Verkehr\n"
                            "SLAS:\n1 2 q 1 5.0\n2 1 q 2 3.0\n"
                            "KLAS:\n1 2 2 1 10.0\n2 3 1 2 4.0\n"
                            "IMPF:\n1 2 2 0 200 0.0\n"
                            "RBED:\n1 1 1\n2 1 2\n3 3 2\n"
                            "VBED:\n1 3 2 2 0.01\n"
                            "LAKO:\n1 1.0 1.0\n"
                            "EWKO:\n1 1.0 1.0\n"
                            "ENDE:\n";

std::set<std::string> codes(bool (*test)(const Darstellung&)) {
    std::set<std::string> c;
    for (const Darstellung& z : darstellungen())
        if (test(z)) c.insert(z.code);
    return c;
}

} // namespace

TEST(Darstellungen, MenueInDerReihenfolgeDesKatalogs) {
    const struct {
        const char* code;
        const char* menue;
    } erwartet[] = {
        {"SYO", "System / ohne Stabinformationen"},
        {"SYM", "System / mit Stabinformationen"},
        {"KIN", "System / Mechanismus"},
        {"FHG", "System / Freiheitsgrade"},
        {"MAT", "Systemmatrix / ohne Randbedingungen"},
        {"MRB", "Systemmatrix / mit Randbedingungen"},
        {"STL", "Einwirkungen / Stablasten"},
        {"KNL", "Einwirkungen / Knotenlasten"},
        {"EAV", "Einwirkungen / eingeprägte Verschiebungen"},
        {"ELI", "Einwirkungen / Ersatzlasten für Imperfektion"},
        {"VES", "Zustandsgrößen am Einzelstab / Verformungen"},
        {"SES", "Zustandsgrößen am Einzelstab / Schnittgrößen"},
        {"BES", "Zustandsgrößen am Einzelstab / Bettungen"},
        {"NES", "Zustandsgrößen am Einzelstab / Ausnutzungsgrad"},
        {"IES", "Zustandsgrößen am Einzelstab / Imperfektion"},
        {"VGS", "Zustandsgrößen am Gesamtsystem / Biegelinie"},
        {"SGS", "Zustandsgrößen am Gesamtsystem / Schnittgrößen"},
        {"AGS", "Zustandsgrößen am Gesamtsystem / Auflagerreaktionen"},
        {"BGS", "Zustandsgrößen am Gesamtsystem / Bettungen"},
        {"NGS", "Zustandsgrößen am Gesamtsystem / Ausnutzungsgrad"},
        {"IGS", "Zustandsgrößen am Gesamtsystem / Imperfektionen"},
        {"LZE", "Zustandsgrößen am Gesamtsystem / Lastzug auf Einflusslinie"},
        {"LZG", "Zustandsgrößen am Gesamtsystem / Grenzlinien des Lastzugs"},
        {"LZS", "Zustandsgrößen am Gesamtsystem / Schnittgrößen unter dem Lastzug"},
        {"KLA", "Knicklast und Knickfigur / Knicklasten"},
        {"KFG", "Knicklast und Knickfigur / Knickfigur"},
    };
    const auto alle = darstellungen();
    ASSERT_EQ(alle.size(), std::size(erwartet));
    for (std::size_t i = 0; i < alle.size(); ++i) {
        EXPECT_STREQ(alle[i].code, erwartet[i].code);
        EXPECT_EQ(menuetext(alle[i]), erwartet[i].menue) << alle[i].code;
        EXPECT_EQ(sucheDarstellung(erwartet[i].code), &alle[i]);
        // every drawing draws, and has a value under the cursor where it scales
        EXPECT_NE(alle[i].zeichne, nullptr) << alle[i].code;
        // a scale is fitted to the values it draws
        EXPECT_EQ(alle[i].sliderVorgabe >= 0, alle[i].groessteOrdinate != nullptr) << alle[i].code;
        if (alle[i].sliderVorgabe >= 0) {
            EXPECT_NE(alle[i].auskunft, nullptr) << alle[i].code;
        }
    }
}

TEST(Darstellungen, EigenschaftenDerZeilen) {
    // a checked data set is enough for the system, matrix and action drawings
    EXPECT_EQ(codes([](const Darstellung& z) { return !z.brauchtErgebnisse; }),
              (std::set<std::string>{"SYO", "SYM", "KIN", "FHG", "MAT", "MRB", "STL", "KNL", "EAV", "ELI"}));
    // drawn over the system in its own metres: a record or a place can be marked
    EXPECT_EQ(codes([](const Darstellung& z) { return z.imSystem; }),
              (std::set<std::string>{"SYO", "SYM", "KIN", "FHG", "STL", "KNL", "EAV", "ELI", "VGS", "SGS",
                                     "AGS", "BGS", "NGS", "IGS", "LZE", "LZG", "LZS", "KFG"}));
    EXPECT_EQ(codes([](const Darstellung& z) { return z.nurZweiteOrdnung; }),
              (std::set<std::string>{"KLA", "KFG"}));
    EXPECT_EQ(codes([](const Darstellung& z) { return z.uebungsfrage != nullptr; }),
              (std::set<std::string>{"VGS", "SGS", "AGS"}));
    // the matrix is square
    EXPECT_EQ(codes([](const Darstellung& z) { return z.formatVorgabe >= 0; }),
              (std::set<std::string>{"MAT", "MRB"}));
    EXPECT_EQ(sucheDarstellung("MAT")->formatVorgabe, kFormatQuadratisch);

    // the buckled shape is mirrored below 30 and vanishes at 30; the others scale by 10^((v − 30) / 10)
    const Darstellung& kfg = *sucheDarstellung("KFG");
    EXPECT_DOUBLE_EQ(skalenfaktor(kfg, 40), 10.0);
    EXPECT_DOUBLE_EQ(skalenfaktor(kfg, 20), -10.0);
    EXPECT_DOUBLE_EQ(skalenfaktor(kfg, 30), 0.0);
    EXPECT_DOUBLE_EQ(skalenfaktor(*sucheDarstellung("SGS"), 20), 0.1);
    EXPECT_DOUBLE_EQ(skalenfaktor(*sucheDarstellung("SGS"), 30), 1.0);
}

TEST(Darstellungen, AngeklicktesObjektFuehrtZuSeinemSatz) {
    AufzeichnendeMeldungen m;
    auto d = pruefeEingabedaten(kRahmen, m);
    ASSERT_TRUE(d);
    Anzeige lf1, lf2, lk1;
    lf1.last = Lastsituation::lf(1);
    lf2.last = Lastsituation::lf(2);
    lk1.last = Lastsituation::lk(1);
    const struct {
        const char* code;
        const Anzeige* a;
        bool knoten;
        int nr;
        Satzverweis satz;
    } faelle[] = {
        // the supports: the first condition of the node, in every load situation
        {"AGS", &lk1, true, 1, {"RBED:", 1}},
        {"AGS", &lf1, true, 3, {"RBED:", 3}},
        {"AGS", &lf1, true, 2, {"KNOT:", 2}}, // no support there
        // nodal loads and prescribed displacements of the load case on display
        {"KNL", &lf1, true, 2, {"KLAS:", 1}},
        {"KNL", &lf2, true, 3, {"KLAS:", 2}},
        {"KNL", &lf2, true, 2, {"KNOT:", 2}},
        {"KNL", &lk1, true, 2, {"KNOT:", 2}}, // a combination has no records of its own
        {"EAV", &lf2, true, 3, {"VBED:", 1}},
        {"EAV", &lf1, true, 3, {"KNOT:", 3}},
        // member loads of the load case, imperfections of any
        {"STL", &lf1, false, 2, {"SLAS:", 1}},
        {"STL", &lf2, false, 1, {"SLAS:", 2}},
        {"STL", &lf2, false, 2, {"STAB:", 2}},
        {"IGS", &lf1, false, 2, {"IMPF:", 1}},
        {"IGS", &lf1, false, 1, {"STAB:", 1}},
        // elsewhere the node or the bar itself
        {"SGS", &lf1, true, 1, {"KNOT:", 1}},
        {"SGS", &lf1, false, 2, {"STAB:", 2}},
        {"KNL", &lf1, false, 1, {"STAB:", 1}},
        {"AGS", &lf1, false, 1, {"STAB:", 1}},
    };
    for (const auto& f : faelle) {
        const Darstellung* z = sucheDarstellung(f.code);
        ASSERT_NE(z, nullptr);
        const Satzverweis s = f.knoten ? satzDesKnotens(z, *d, *f.a, f.nr) : satzDesStabs(z, *d, *f.a, f.nr);
        EXPECT_EQ(s, f.satz) << f.code << (f.knoten ? " Knoten " : " Stab ") << f.nr << " in "
                             << f.a->last.kurzname() << ": " << s.block << s.nr;
    }
    // without a drawing (after a reset) the node itself
    EXPECT_EQ(satzDesKnotens(sucheDarstellung("NEW"), *d, lf1, 2), (Satzverweis{"KNOT:", 2}));
}
