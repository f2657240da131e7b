// SPDX-License-Identifier: GPL-3.0-or-later
// The tutor on the steps of the Rechenweg: questions for a stiffness entry, an
// entry of the reduced system matrix, a fixed-end force, a displacement and an
// end force, their right values against the hand calculation of Beispiel 18
// (portal of two bars, 3 free DOFs) and the slips that fit each step.

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/Uebung.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// IPE 300: EA = 21000 · 53.8 kN, EI = 21000 · 8356 / 10⁴ kNm²; column h = 4 m, beam l = 6 m
constexpr double EA = 1129800.0, EI = 17547.6, h = 4.0, l = 6.0, q = 10.0;

std::unique_ptr<Rechnung> beispiel18() {
    return rechne(leseDatei(std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel18.txt"));
}

const Uebungsfrage& frage(const Datensatz& d, const std::string& normalform) {
    for (const Uebungsfrage& f : d.fragen)
        if (f.normalform() == normalform) return f;
    throw std::runtime_error("keine Frage " + normalform);
}

} // namespace

TEST(RechenwegUebung, ZwischenwerteWieVonHand) {
    auto r = beispiel18();
    ASSERT_TRUE(r->ok) << r->p.text();
    ASSERT_EQ(r->d->fragen.size(), 10u);
    // The reduced system at node 2 (u2, w2, φ2), K·V = −P:
    //   [12EI/h³ + EA/l, 0, 6EI/h²; 0, EA/h + 12EI/l³, −6EI/l²; 6EI/h², −6EI/l², 4EI/h + 4EI/l]
    //   LF1: P = [0, −ql/2, ql²/12] → V = [3.51760e-05, 9.52800e-05, −1.024168e-03] (Gauss by hand)
    //   beam end moment s[φA] = 2EI/l·0 + 4EI/l·φ2 − 6EI/l²·w2 + ql²/12 = 17.7402 kNm
    struct F {
        const char* frage;
        double wert;
        const char* einheit;
    };
    const F faelle[] = {
        {"k Stab 2 lokal 2 3", -6 * EI / (l * l), "kN/rad"},
        {"k Stab 1 global 1 3", -6 * EI / (h * h), "kN/rad"}, // s·k(wA,φA) with s = sin 90°
        {"Kred 1 1", 12 * EI / (h * h * h) + EA / l, "kN/m"},
        {"Kred 3 3", 4 * EI / h + 4 * EI / l, "kNm/rad"},
        {"LF1 s0 Stab 2 3", q * l * l / 12, "kNm"},
        {"LF1 V 6", -1.024168e-03, "rad"},
        {"LF1 s Stab 2 3", 17.7402, "kNm"},
        {"LF2 V 4", 1.052033e-04, "m"},
        {"LF1 My Stab 2 x=0", -17.7402, "kNm"},
    };
    for (const F& f : faelle) {
        const Uebungsfrage& fr = frage(*r->d, f.frage);
        EXPECT_STREQ(fr.einheit(), f.einheit) << f.frage;
        const auto lo = loesung(fr, *r->d, r->e);
        ASSERT_TRUE(lo) << f.frage;
        EXPECT_NEAR(lo->wert, f.wert, 2e-5 * std::abs(f.wert)) << f.frage;
        EXPECT_TRUE(bewerte(f.wert * 1.004, *lo).richtig) << f.frage;
    }
}

TEST(RechenwegUebung, FehlerartenDerSchritte) {
    auto r = beispiel18();
    ASSERT_TRUE(r->ok);
    struct F {
        const char* frage;
        double antwort;
        const char* fehlerart; // the start of the slip named
    };
    const double s0 = q * l * l / 12;
    const F faelle[] = {
        // −6EI/l² asked: 6EI/l (l instead of l²), 12EI/l², the other sign
        {"k Stab 2 lokal 2 3", -6 * EI / l, "um den Faktor l zu groß"},
        {"k Stab 2 lokal 2 3", -6 * EI / (l * l * l), "um den Faktor l zu klein"},
        {"k Stab 2 lokal 2 3", -12 * EI / (l * l), "Faktor 12 statt 6"},
        {"k Stab 2 lokal 2 3", -4 * EI / (l * l), "Faktor 4 statt 6"},
        {"k Stab 2 lokal 2 3", 6 * EI / (l * l), "Vorzeichen falsch"},
        // the column's global entry: the local one (0), or the angle with the wrong sign
        {"k Stab 1 global 1 3", 0.0, "Transformation vergessen"},
        {"k Stab 1 global 1 3", 6 * EI / (h * h), "Vorzeichen des Winkels"},
        // row and column 3 counted in the full matrix: φ1, held, 4EI/h of the column
        {"Kred 3 3", 4 * EI / h, "gehaltene Freiheitsgrade nicht gestrichen"},
        // ql²/8 instead of ql²/12, ql/12 instead of ql²/12
        {"LF1 s0 Stab 2 3", q * l * l / 8, "ql²/8"},
        {"LF1 s0 Stab 2 3", q * l / 12, "um den Faktor l zu klein"},
        // k·v without s0
        {"LF1 s Stab 2 3", 17.7402 - s0, "Festeinspannkräfte s0 vergessen"},
        {"LF1 V 6", 1.024168e-03, "Vorzeichen falsch"},
    };
    for (const F& f : faelle) {
        const auto lo = loesung(frage(*r->d, f.frage), *r->d, r->e);
        ASSERT_TRUE(lo) << f.frage;
        const Bewertung b = bewerte(f.antwort, *lo);
        EXPECT_FALSE(b.richtig) << f.frage << " = " << f.antwort;
        EXPECT_EQ(b.fehlerart.rfind(f.fehlerart, 0), 0u)
            << f.frage << " = " << f.antwort << ": " << b.fehlerart;
    }
}

TEST(RechenwegUebung, FragenUndAntwortenLesen) {
    struct F {
        const char* text;
        const char* normalform; // "" when the question is refused
    };
    const F faelle[] = {
        {"k Stab 2 lokal 2 3", "k Stab 2 lokal 2 3"},
        {"k stab 2 GLOBAL 6 6", "k Stab 2 global 6 6"},
        {"kred 2 3", "Kred 2 3"},
        {"LF1 s0 Stab 1 2", "LF1 s0 Stab 1 2"},
        {"LK1 s Stab 1 5", "LK1 s Stab 1 5"},
        {"LF2 V 5", "LF2 V 5"},
        {"k Stab 2 lokal 7 1", ""},
        {"k Stab 2 2 3", ""},
        {"Kred 2", ""},
        {"EK1 s0 Stab 1 2", ""},
        {"LF1 V 0", ""},
        {"LF1 s Stab 1", ""},
    };
    for (const F& f : faelle) {
        std::string fehler;
        const auto q = leseUebungsfrage(f.text, fehler);
        EXPECT_EQ(q.has_value(), *f.normalform != '\0') << f.text << ": " << fehler;
        if (q) {
            EXPECT_EQ(q->normalform(), f.normalform);
        } else {
            EXPECT_FALSE(fehler.empty()) << f.text;
        }
    }
    // an answer in the stiffness's unit; a Kred answer knows no DOFs and takes any stiffness unit
    const Antwortdatei a =
        leseAntwortdatei("ANTWORT: k Stab 2 lokal 2 3 = -2924.6 kN/rad\n"
                         "ANTWORT: Kred 3 3 = 29246 kNm/rad\nANTWORT: LF1 V 6 = -1.024 mrad\n"
                         "ANTWORT: LF1 s0 Stab 2 3 = 30 kN\n");
    ASSERT_EQ(a.antworten.size(), 3u);
    EXPECT_DOUBLE_EQ(a.antworten[0].wert, -2924.6);
    EXPECT_DOUBLE_EQ(a.antworten[1].wert, 29246.0);
    EXPECT_DOUBLE_EQ(a.antworten[2].wert, -1.024e-3);
    ASSERT_EQ(a.fehler.size(), 1u); // a moment in kN
    EXPECT_NE(a.fehler[0].find("(in kNm)"), std::string::npos) << a.fehler[0];
    // a Kred answer in a unit that is no stiffness: the message names the units that
    // are, not the one of a translational entry
    const Antwortdatei b = leseAntwortdatei("ANTWORT: Kred 3 3 = 29246 kNm\n");
    ASSERT_EQ(b.fehler.size(), 1u);
    EXPECT_NE(b.fehler[0].find("eine Steifigkeit: kN/m, kN/rad, kNm/m oder kNm/rad"), std::string::npos)
        << b.fehler[0];
    EXPECT_EQ(b.fehler[0].find("(in kN/m)"), std::string::npos) << b.fehler[0];
    // a power is no unit: the message says how to write it
    const Antwortdatei c = leseAntwortdatei("ANTWORT: LF1 s0 Stab 2 3 = 10*6^2/12\n");
    ASSERT_EQ(c.fehler.size(), 1u);
    EXPECT_NE(c.fehler[0].find("6*6 statt 6^2"), std::string::npos) << c.fehler[0];
    EXPECT_EQ(c.fehler[0].find("Einheit"), std::string::npos) << c.fehler[0];
    // a question the data set cannot answer is an input error with its line
    auto zuGross =
        rechne(ersetze(leseDatei(std::string(FRAVO_TESTDATEN) + "/../../runtime/inputs/Beispiel18.txt"),
                       "FRAGE: Kred 3 3", "FRAGE: Kred 4 4"));
    EXPECT_TRUE(zuGross->abgebrochen);
    ASSERT_FALSE(zuGross->m.liste.empty());
    EXPECT_NE(zuGross->m.liste.back().tx2.find("3 Zeilen und Spalten"), std::string::npos);
}

TEST(RechenwegUebung, Auswertung) {
    auto r = beispiel18();
    ASSERT_TRUE(r->ok);
    const Antwortdatei a = leseAntwortdatei("ANTWORT: k Stab 2 lokal 2 3 = -6*17547.6/36\n"
                                            "ANTWORT: Kred 3 3 = 17547.6\n");
    const Uebungsauswertung w = werteUebungAus(*r->d, r->e, a);
    EXPECT_EQ(w.gesamt, 10);
    EXPECT_EQ(w.richtig, 1) << w.tabelle;
    EXPECT_NE(w.tabelle.find("gehaltene Freiheitsgrade nicht gestrichen"), std::string::npos) << w.tabelle;
}
