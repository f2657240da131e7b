// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises: questions in the free text, their right values from the calculation
// and the marks of students' answers, against hand values of the propped
// cantilever (L = 6 m, q = 10 kN/m, EI = 21000 kNm², clamped at node 1).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "analysis/Uebung.h"
#include "analysis/Zustand.h"
#include "graphics/Uebungsfrage.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

std::string kragtraeger(const std::string& fragen) {
    return fragen +
           "SYST:\nTraeger 2 1 1 1 1 1 0 0 4 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n"
           "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\nSTAB:\n1 1 2 1\nLAFA:\n1 q\n"
           "SLAS:\n1 1 q 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 1 3\n4 2 2\nENDE:\n";
}

} // namespace

// Propped cantilever: M(0) = −qL²/8 = −45 kNm, M(L) = 0, field moment 9qL²/128 at
// x = 5L/8, reaction at the prop 3qL/8 = 22.5 kN (acting upwards: −22.5 in z).
TEST(Uebung, BewertungsregelnAmEingespanntenTraeger) {
    auto r = rechne(kragtraeger("Hausaufgabe 3\nFRAGE: LF1 My Stab 1 x=0\nFRAGE: LF1 Az Knoten 2\n"
                                "FRAGE: LF1 My Stab 1 x = 3.75\n"));
    ASSERT_TRUE(r->ok) << r->p.text();
    ASSERT_EQ(r->d->fragen.size(), 3u);
    const auto ende = loesung(r->d->fragen[0], *r->d, r->e);
    const auto lager = loesung(r->d->fragen[1], *r->d, r->e);
    const auto feld = loesung(r->d->fragen[2], *r->d, r->e);
    ASSERT_TRUE(ende && lager && feld);
    EXPECT_NEAR(ende->wert, -45.0, 1e-9);
    EXPECT_NEAR(lager->wert, -22.5, 1e-9);
    EXPECT_NEAR(feld->wert, 9.0 * 360.0 / 128.0, 1e-9);

    const struct {
        int frage;
        const char* antwort;
        bool richtig;
        const char* fehlerart; // part of the slip named
    } faelle[] = {
        {0, "-45", true, ""},
        {0, "-45 kNm", true, ""},
        {0, "-45000 Nm", true, ""},
        {0, "-44,7", true, ""},  // inside 1 %
        {0, "-44.4", false, ""}, // outside 1 % and 0.5 % of 45
        {0, "45", false, "Vorzeichen"},
        {0, "-45000", false, "1000"},
        {0, "-90", false, "Faktor 2"},
        {0, "-22.5", false, "Faktor 2"},
        {0, "-180", false, "Faktor 4"},
        {0, "0", false, "anderen Stabende"},
        {1, "-22.5 kN", true, ""},
        {1, "-22500 N", true, ""},
        {1, "22.5", false, "Vorzeichen"},
        {2, "25.3", true, ""},
        {2, "25.3 mm", false, "Einheit"}, // a length unit for a moment: no mark at all
    };
    for (const auto& f : faelle) {
        const Uebungsfrage& q = r->d->fragen[static_cast<std::size_t>(f.frage)];
        const auto& l = f.frage == 0 ? *ende : f.frage == 1 ? *lager : *feld;
        std::string fehler;
        const auto wert = leseAntwortwert(f.antwort, q, fehler);
        if (!wert) {
            EXPECT_NE(fehler.find(f.fehlerart), std::string::npos) << f.antwort << ": " << fehler;
            continue;
        }
        const Bewertung b = bewerte(*wert, l);
        EXPECT_EQ(b.richtig, f.richtig) << q.text << " = " << f.antwort;
        EXPECT_NE(b.fehlerart.find(f.fehlerart), std::string::npos) << f.antwort << ": " << b.fehlerart;
    }
}

// A question on something the data set lacks is an input error with its line.
TEST(Uebung, FrageOhneGegenstandIstEingabefehler) {
    const struct {
        const char* frage;
        const char* teil;
    } faelle[] = {
        {"FRAGE: LF1 My Stab 5 x=1.0", "Stab 5"},
        {"FRAGE: LF3 My Stab 1 x=1.0", "Lastfall 3"},
        {"FRAGE: LF1 My Stab 1 x=7.0", "liegt nicht auf Stab 1"},
        {"FRAGE: LF1 Ax Knoten 2", "nicht gelagert"},
        {"FRAGE: EK1-II w Knoten 2", "Einwirkungskombination 1"},
        {"FRAGE: LF1 Moment Stab 1 x=1.0", "keine Größe"},
        {"FRAGE: LF1 My Stab 1", "x=3.0"},
    };
    for (const auto& f : faelle) {
        auto r = rechne(kragtraeger(std::string("Aufgabe\n") + f.frage + "\n"));
        ASSERT_TRUE(r->abgebrochen) << f.frage;
        ASSERT_FALSE(r->m.liste.empty());
        const auto& m = r->m.liste.back();
        EXPECT_NE(m.tx1.find("(Zeile 2)"), std::string::npos) << m.tx1;
        EXPECT_NE(m.tx2.find(f.teil), std::string::npos) << f.frage << ": " << m.tx2;
    }
}

// An answer file: the answers with their questions, malformed lines named.
TEST(Uebung, Antwortdatei) {
    const Antwortdatei a = leseAntwortdatei("Name: Erika\nANTWORT: LF1 My Stab 1 x=0 = -45 kNm\r\n"
                                            "ANTWORT: LF1 Az Knoten 2 = 22,5\nANTWORT: LF1 My Stab 1 x=0\n");
    ASSERT_EQ(a.antworten.size(), 2u);
    EXPECT_EQ(a.antworten[0].frage.normalform(), "LF1 My Stab 1 x=0");
    EXPECT_DOUBLE_EQ(a.antworten[0].wert, -45.0);
    EXPECT_EQ(a.antworten[1].frage.normalform(), "LF1 Az Knoten 2");
    EXPECT_DOUBLE_EQ(a.antworten[1].wert, 22.5);
    ASSERT_EQ(a.fehler.size(), 1u);
    EXPECT_EQ(a.fehler[0].rfind("Zeile 4:", 0), 0u) << a.fehler[0];
}

// Questions made by pointing at a drawing: the value under the cursor in the
// drawing's load situation and quantity, as a FRAGE: line the reader takes back.
TEST(Uebung, FrageAusDemCursor) {
    auto r = rechne(kragtraeger(""));
    ASSERT_TRUE(r->ok);
    const struct {
        const char* auswahl;
        int kg;
        Treffer t;
        const char* frage; // "" for none
    } faelle[] = {
        {"SGS", 2, {Treffer::Art::stab, 1, 3.75, 0.0}, "LF1 My Stab 1 x=3.75"},
        {"SGS", 1, {Treffer::Art::stab, 1, 2.0004, 0.0}, "LF1 Vz Stab 1 x=2"},
        {"VGS", 0, {Treffer::Art::knoten, 2, 0.0, 0.0}, "LF1 w Knoten 2"},
        {"AGS", 0, {Treffer::Art::knoten, 2, 0.0, 0.0}, "LF1 Az Knoten 2"},
        {"AGS", 0, {Treffer::Art::stab, 1, 1.0, 0.0}, ""},
        {"SYO", 0, {Treffer::Art::stab, 1, 1.0, 0.0}, ""},
        {"SGS", 4, {Treffer::Art::stab, 1, 1.0, 0.0}, "LF1 Vz Stab 1 x=1"}, // Vz-II of a load case is Vz
    };
    for (const auto& f : faelle) {
        Anzeige a;
        a.auswahl = f.auswahl;
        a.kg = f.kg;
        const auto frage = uebungsfrageAusCursor(*r->d, a, f.t);
        EXPECT_EQ(frage.value_or(""), f.frage) << f.auswahl;
        if (!frage) continue;
        std::string fehler;
        const auto wieder = leseUebungsfrage(*frage, fehler);
        ASSERT_TRUE(wieder) << fehler;
        EXPECT_EQ(wieder->normalform(), *frage);
    }
    // in an action combination the box's N-II and Vz-II are asked as such
    // (Beispiel 16: two load cases, so EK1 is the third situation, EK1-II the fourth)
    auto b16 = rechne(leseDatei(std::string(FRAVO_BIN) + "/inputs/Beispiel16.txt"));
    ASSERT_TRUE(b16->ok);
    Anzeige a;
    a.auswahl = "SGS";
    a.kg = 4;
    a.last = Lastsituation::ekII(1);
    const auto frage = uebungsfrageAusCursor(*b16->d, a, {Treffer::Art::stab, 1, 2.5, 0.0});
    EXPECT_EQ(frage.value_or(""), "EK1-II Vz-II Stab 1 x=2.5");
    std::string fehler;
    EXPECT_TRUE(leseUebungsfrage(frage.value_or(""), fehler)) << fehler;
}

namespace {

// The value of a question asked of a calculation (the question read as a data
// set would hold it, its reference filled in by the reader).
const Uebungsfrage& frage(const Rechnung& r, const std::string& normalform) {
    for (const Uebungsfrage& f : r.d->fragen)
        if (f.normalform() == normalform) return f;
    throw std::runtime_error("keine Frage " + normalform);
}

// The mark of one typed answer: "✓", "✗ slip", or "? reason" when unreadable.
std::string markeFuer(const Rechnung& r, const std::string& normalform, const std::string& antwort) {
    const Uebungsfrage& f = frage(r, normalform);
    std::string fehler;
    const auto wert = leseAntwortwert(antwort, f, fehler);
    if (!wert) return "? " + fehler;
    const auto l = loesung(f, *r.d, r.e);
    if (!l) return "? kein Wert";
    const Bewertung b = bewerte(*wert, *l);
    return b.richtig ? "✓" : "✗ " + b.fehlerart;
}

std::string beispiel(int n, const std::string& fragen = "") {
    return fragen + leseDatei(std::string(FRAVO_BIN) + "/inputs/Beispiel" + std::to_string(n) + ".txt");
}

// A cantilever of L = 4 m (EI = 21000·8356 cm⁴ = 17547.6 kNm²), clamped at node 1:
// LF1 an end moment of 20 kNm (My = 20 kNm all along, Vz = 0), LF2 a distributed
// moment m = 10 kNm/m (My = m·(L − x), Vz = 0).
std::string kragarmMitMomenten(const std::string& fragen) {
    return "Kragarm unter Momenten\n" + fragen +
           "SYST:\nKrag 2 1 1 1 2 1 1 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n"
           "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 53.8 8356 30\nSTAB:\n1 1 2 1\n"
           "LAFA:\n1 Endmoment\n2 Streckenmoment\nSLAS:\n1 1 m 2 10.0\nKLAS:\n1 2 3 1 20.0\n"
           "RBED:\n1 1 1\n2 1 2\n3 1 3\nENDE:\n";
}

} // namespace

// Every form of an answer a student types, against hand values. Beispiel 15
// (three-moment equation): LK1 My Stab 1 x=2.5 = 1.35·18.125 + 1.5·5 = 31.96875
// kNm, LK1 Az Knoten 3 = −104.06 kN, LF1 My Stab 3 x=0 = −g·2²/2 = −20 kNm,
// LF2 w Knoten 4 = 9.69 mm. Beispiel 16: λ = 4.313; β = 1.2 estimates 4.10.
// The cantilever under moments: the shear force is zero, its computed value
// rounding noise.
TEST(Uebung, AntwortformenUndBewertung) {
    auto b15 = rechne(beispiel(15));
    auto b16 = rechne(beispiel(16));
    auto krag = rechne(kragarmMitMomenten("FRAGE: LF1 Vz Stab 1 x=4\nFRAGE: LF1 Vz Stab 1 x=1\n"
                                          "FRAGE: LF2 Vz Stab 1 x=1\nFRAGE: LF1 My Stab 1 x=1\n"
                                          "FRAGE: LF2 My Stab 1 x=1\nFRAGE: LF1 phi Knoten 2\n"));
    ASSERT_TRUE(b15->ok && b16->ok && krag->ok);
    // the teacher's 10 % on the estimate of λ
    EXPECT_EQ(frage(*b16, "EK1 lambda").toleranzProzent, 10.0);
    const auto lambda = loesung(frage(*b16, "EK1 lambda"), *b16->d, b16->e);
    ASSERT_TRUE(lambda);
    EXPECT_NEAR(lambda->wert, 4.313, 0.001);

    const struct {
        const Rechnung* r;
        const char* frage;
        const char* antwort;
        const char* marke; // the mark starts with it ("✓", "✗ …", "? …")
    } faelle[] = {
        // the Unicode minus, the dash, spaces that are no blanks
        {b15.get(), "LF1 My Stab 3 x=0", "−20", "✓"},
        {b15.get(), "LF1 My Stab 3 x=0", "–20 kNm", "✓"},
        {b15.get(), "LF1 My Stab 3 x=0", "−20\u00A0kNm", "✓"},
        {b15.get(), "LF1 My Stab 3 x=0", "20", "✗ Vorzeichen falsch"},
        // unit words in any case where the case means nothing
        {b15.get(), "LK1 Az Knoten 3", "-104.06 KN", "✓"},
        {b15.get(), "LK1 Az Knoten 3", "-104.06 kn", "✓"},
        {b15.get(), "LK1 Az Knoten 3", "-104060 N", "✓"},
        {b15.get(), "LK1 Az Knoten 3", "-0.10406 MN", "✓"},
        {b15.get(), "LK1 My Stab 1 x=2.5", "31.97 KNM", "✓"},
        {b15.get(), "LK1 My Stab 1 x=2.5", "31.97 kN·m", "✓"},
        {b15.get(), "LK1 My Stab 1 x=2.5", "31.97 kN", "? Die Einheit „kN“ passt nicht zu My (in kNm)."},
        // m and mm stay as written: MM could be megametres
        {b15.get(), "LF2 w Knoten 4", "9.69 mm", "✓"},
        {b15.get(), "LF2 w Knoten 4", "0,969 cm", "✓"},
        {b15.get(), "LF2 w Knoten 4", "9.69 MM", "? Die Einheit „MM“ passt nicht"},
        {b15.get(), "LF2 w Knoten 4", "9.69", "✗ um den Faktor 1000"},
        // calculations as typed, with point or comma, products and brackets
        {b15.get(), "LK1 My Stab 1 x=2.5", "1.35*18.125+1.5*5", "✓"},
        {b15.get(), "LK1 My Stab 1 x=2.5", "1,35 * 18,125 + 1,5 * 5 kNm", "✓"},
        {b15.get(), "LK1 My Stab 1 x=2.5", "1,35·18,125 + 1,5×5", "✓"},
        {b15.get(), "LK1 My Stab 1 x=2.5", "(10*5^2/8 - 26.25/2)*1.35", "? „(10*5^2/8"},
        {b15.get(), "LK1 My Stab 1 x=2.5", "(10*5*5/8 - 26.25/2)*1.35 + 1.5*(-20/4)*-1", "✓"},
        {b15.get(), "LK1 My Stab 1 x=2.5", "2*(1.35*18.125+1.5*5)", "✗ doppelt so groß"},
        {b15.get(), "LF1 Az Knoten 1", "-(10*5/2 - 26.25/5)", "✓"},
        {b15.get(), "LF1 Az Knoten 1", "-79/4", "✓"},
        {b15.get(), "LF1 Az Knoten 1", "1.35*", "? „1.35*“ ist kein Zahlenwert"},
        {b15.get(), "LF1 Az Knoten 1", "(2+3", "? „(2+3“ ist kein Zahlenwert"},
        {b15.get(), "LF1 Az Knoten 1", "2(3)", "? „2(3)“ ist kein Zahlenwert"},
        {b15.get(), "LF1 Az Knoten 1", "1/0", "? „1/0“ ergibt keinen endlichen Wert"},
        {b15.get(), "LF1 Az Knoten 1", "  ", "? Nach „=“ fehlt der Wert."},
        {b15.get(), "LF1 Az Knoten 1", "2e-3 kN", "✗"},
        // the teacher's tolerance: 4.10 is 4.9 % below 4.313
        {b16.get(), "EK1 lambda", "4.10", "✓"},
        {b16.get(), "EK1 lambda", "3.8", "✗"},
        // noise: the shear force of a cantilever under moments is zero; 0.001 kN is not
        {krag.get(), "LF1 Vz Stab 1 x=4", "0", "✓"},
        {krag.get(), "LF1 Vz Stab 1 x=1", "0 kN", "✓"},
        {krag.get(), "LF2 Vz Stab 1 x=1", "0", "✓"},
        {krag.get(), "LF2 Vz Stab 1 x=1", "0.001", "✗"},
        {krag.get(), "LF1 My Stab 1 x=1", "20", "✓"},
        {krag.get(), "LF1 My Stab 1 x=1", "0", "✗"},
        {krag.get(), "LF2 My Stab 1 x=1", "10*(4-1)", "✓"},
        // φ at the tip: M·L/EI = 20·4/17547.6
        {krag.get(), "LF1 phi Knoten 2", "4.559 mrad", "✓"},
        {krag.get(), "LF1 phi Knoten 2", "0.004559 RAD", "✓"},
        {krag.get(), "LF1 phi Knoten 2", "4.559 MRAD", "? Die Einheit „MRAD“ passt nicht"},
    };
    for (const auto& f : faelle) {
        const std::string m = markeFuer(*f.r, f.frage, f.antwort);
        EXPECT_EQ(m.rfind(f.marke, 0), 0u) << f.frage << " = " << f.antwort << ": " << m;
    }
    // the plain question on λ keeps the usual 1 %
    std::string fehler;
    const auto ohneToleranz = leseUebungsfrage("EK1 lambda", fehler);
    ASSERT_TRUE(ohneToleranz) << fehler;
    const auto l1 = loesung(*ohneToleranz, *b16->d, b16->e);
    ASSERT_TRUE(l1);
    EXPECT_FALSE(bewerte(4.10, *l1).richtig);
    EXPECT_TRUE(bewerte(4.30, *l1).richtig);

    // the noise floor follows the forces of the situation: 1e-6 of the end moment
    // over the length (20 kNm / 4 m = 5 kN), not of the shear force's own noise
    const auto vz = loesung(frage(*krag, "LF1 Vz Stab 1 x=4"), *krag->d, krag->e);
    ASSERT_TRUE(vz);
    EXPECT_LE(std::abs(vz->wert), 1e-9);
    EXPECT_NEAR(vz->rauschgrenze, 5e-6, 1e-9);
}

// The slips of axes and of force definitions: at the inclined node 2 of
// Beispiel 6 (30°) the roller holds the node's own z direction, so the node
// moves along its x axis: u = cos 30°·u_t, w = −sin 30°·u_t. The question asks
// global u; the protocol's node vector gives u_t. The reaction stands in the node
// axes (Az_t alone); its global parts are sin 30°·Az_t and cos 30°·Az_t.
// Beispiel 16, EK1 at the top of bar 1: Vz-II = N·sin φ + Vz·cos φ.
TEST(Uebung, AchsenUndQuerkraftDerZweitenOrdnung) {
    auto b6 = rechne(beispiel(6, "FRAGE: LF1 u Knoten 2\nFRAGE: LF1 w Knoten 2\nFRAGE: LF1 Az Knoten 2\n"));
    auto b16 = rechne(beispiel(16, "FRAGE: EK1 Vz Stab 1 x=2.5\nFRAGE: EK1 Vz-II Stab 1 x=2.5\n"
                                   "FRAGE: EK1-II N-II Stab 1 x=2.5\nFRAGE: EK1-II Vz-I Stab 1 x=0\n"));
    ASSERT_TRUE(b6->ok && b16->ok);
    const double c = std::cos(std::numbers::pi / 6.0), s = std::sin(std::numbers::pi / 6.0);
    const auto u = loesung(frage(*b6, "LF1 u Knoten 2"), *b6->d, b6->e);
    const auto w = loesung(frage(*b6, "LF1 w Knoten 2"), *b6->d, b6->e);
    const auto az = loesung(frage(*b6, "LF1 Az Knoten 2"), *b6->d, b6->e);
    ASSERT_TRUE(u && w && az);
    ASSERT_GT(std::abs(u->wert), 1e-6);
    EXPECT_NEAR(w->wert, -s / c * u->wert, 1e-9); // along the roller path
    const double ut = u->wert / c;

    const auto z = zustandAnStelle(b16->e, *b16->d, 1, spalte(b16->d->syst, Lastsituation::ek(1)), 2.5);
    ASSERT_TRUE(z);
    const double n = (*z)[index(Zg::N)], vz = (*z)[index(Zg::Vz)], phi = (*z)[index(Zg::Phi)];
    const double vzII = n * std::sin(phi) + vz * std::cos(phi);
    ASSERT_GT(std::abs(vzII - vz), 0.05 * std::abs(vz)); // apart by more than the tolerance

    const auto zahl = [](double v) {
        char t[40];
        std::snprintf(t, sizeof t, "%.10g", v);
        return std::string(t);
    };
    const struct {
        const Rechnung* r;
        std::string frage, antwort;
        const char* marke;
    } faelle[] = {
        {b6.get(), "LF1 u Knoten 2", zahl(u->wert), "✓"},
        {b6.get(), "LF1 u Knoten 2", zahl(ut), "✗ in Knotenachsen statt global"},
        {b6.get(), "LF1 w Knoten 2", "0", "✗ in Knotenachsen statt global"}, // w_t = 0 on the roller
        {b6.get(), "LF1 Az Knoten 2", zahl(az->wert), "✓"},
        {b6.get(), "LF1 Az Knoten 2", zahl(c * az->wert), "✗ global statt in Knotenachsen"},
        {b16.get(), "EK1 Vz Stab 1 x=2.5", zahl(vz), "✓"},
        {b16.get(), "EK1 Vz Stab 1 x=2.5", zahl(vzII), "✗ Vz-II statt Vz-I"},
        {b16.get(), "EK1 Vz-II Stab 1 x=2.5", zahl(vzII), "✓"},
        {b16.get(), "EK1 Vz-II Stab 1 x=2.5", zahl(vz), "✗ Vz-I statt Vz-II"},
    };
    for (const auto& f : faelle) {
        const std::string m = markeFuer(*f.r, f.frage, f.antwort);
        EXPECT_EQ(m.rfind(f.marke, 0), 0u) << f.frage << " = " << f.antwort << ": " << m;
    }

    // the question list says which axes and which force are meant
    EXPECT_EQ(frage(*b6, "LF1 u Knoten 2").bezug, "global, nicht in den Knotenachsen (30°)");
    EXPECT_EQ(frage(*b6, "LF1 Az Knoten 2").bezug, "in den Knotenachsen (30°)");
    EXPECT_EQ(frage(*b16, "EK1 Vz Stab 1 x=2.5").bezug, "Vz-I, quer zur unverformten Stabachse");
    EXPECT_EQ(frage(*b16, "EK1 Vz-II Stab 1 x=2.5").bezug, "quer zur verformten Stabachse");
    EXPECT_EQ(frage(*b16, "EK1-II N-II Stab 1 x=2.5").normalform(), "EK1-II N-II Stab 1 x=2.5");
    // Vz-I is Vz: an answer to one is an answer to the other
    EXPECT_EQ(frage(*b16, "EK1-II Vz Stab 1 x=0").text, "EK1-II Vz-I Stab 1 x=0");
}

// Tolerances and the homework switch as the reader takes them, and what it
// refuses with the line.
TEST(Uebung, ToleranzUndOhneLoesung) {
    {
        auto r = rechne(
            kragtraeger("Hausaufgabe\nUEBUNG: ohne Lösung\nFRAGE: LF1 My Stab 1 x=0 toleranz = 5 %\n"));
        ASSERT_TRUE(r->ok);
        ASSERT_EQ(r->d->fragen.size(), 1u);
        EXPECT_TRUE(r->d->fragen[0].loesungVerborgen);
        EXPECT_EQ(r->d->fragen[0].toleranzProzent, 5.0);
        EXPECT_EQ(r->d->fragen[0].normalform(), "LF1 My Stab 1 x=0");
    }
    {
        // another word after UEBUNG: is a warning with its line; the data set goes on
        auto r = rechne(kragtraeger("Aufgabe\nUEBUNG: mit Lösung\nFRAGE: LF1 My Stab 1 x=0\n"));
        ASSERT_TRUE(r->ok);
        EXPECT_FALSE(r->d->fragen[0].loesungVerborgen);
        ASSERT_EQ(r->m.mitArt("Warnung").size(), 1u);
        EXPECT_NE(r->m.mitArt("Warnung")[0].tx1.find("(Zeile 2)"), std::string::npos);
    }
    const struct {
        const char* frage;
        const char* teil;
    } fehler[] = {
        {"FRAGE: EK1 lambda toleranz=10", "in Prozent"},
        {"FRAGE: LF1 My Stab 1 x=0 toleranz=0%", "größer als 0"},
        {"FRAGE: LF1 My Stab 1 x=0 toleranz=150%", "höchstens 100"},
        {"FRAGE: LF1 My Stab 1 x=0 toleranz=5% toleranz=6%", "nur einmal"},
        {"FRAGE: LF1 Vz-II Stab 1 x=0", "nur bei Einwirkungskombinationen"},
    };
    for (const auto& f : fehler) {
        auto r = rechne(kragtraeger(std::string("Aufgabe\n") + f.frage + "\n"));
        ASSERT_TRUE(r->abgebrochen) << f.frage;
        const auto& m = r->m.liste.back();
        EXPECT_NE(m.tx1.find("(Zeile 2)"), std::string::npos) << m.tx1;
        EXPECT_NE(m.tx2.find(f.teil), std::string::npos) << f.frage << ": " << m.tx2;
    }
}

// Answer files as students send them: a second answer, a slipped colon, "==",
// the tolerance set by the answer, free text, a huge and a hostile answer.
TEST(Uebung, AntwortdateiMitFehlern) {
    const std::string riesig(10u << 20, '7');
    const std::string text = "Antworten von Erika\n"                         // 1: free text
                             "ANTWORT: LF1 My Stab 1 x=0 = -40\n"            // 2: replaced
                             "ANTWORT LF1 Az Knoten 2 = -22.5\n"             // 3: no colon
                             "ANTWORT: LF1 Az Knoten 2 == -22.5\n"           // 4: ==
                             "antwort: LF1 My Stab 1 x = 0 = -45 kNm\n"      // 5: counts
                             "ANTWORT: LF1 Az Knoten 2 toleranz=50% = -20\n" // 6: not the student's
                             "ANTWORT: LF1 My Stab 1 x=3.75 = \x1b[2J" +
                             riesig + "\n"; // 7
    const Antwortdatei a = leseAntwortdatei(text);
    ASSERT_EQ(a.antworten.size(), 1u);
    EXPECT_DOUBLE_EQ(a.antworten[0].wert, -45.0);
    EXPECT_EQ(a.antworten[0].frage.zeile, 5u);
    ASSERT_EQ(a.doppelt.size(), 1u);
    EXPECT_EQ(a.doppelt[0].rfind("Zeile 2:", 0), 0u) << a.doppelt[0];
    EXPECT_NE(a.doppelt[0].find("es zählt die letzte (Zeile 5)"), std::string::npos) << a.doppelt[0];
    ASSERT_EQ(a.fehler.size(), 4u);
    EXPECT_EQ(a.fehler[0].rfind("Zeile 3: „ANTWORT“ ohne Doppelpunkt", 0), 0u) << a.fehler[0];
    EXPECT_EQ(a.fehler[1].rfind("Zeile 4: „==“", 0), 0u) << a.fehler[1];
    EXPECT_EQ(a.fehler[2].rfind("Zeile 6: Die Toleranz legt die Frage fest", 0), 0u) << a.fehler[2];
    EXPECT_EQ(a.fehler[3].rfind("Zeile 7: „␛[2J777", 0), 0u) << a.fehler[3].substr(0, 80);
    EXPECT_LT(a.fehler[3].size(), 400u);
    EXPECT_NE(a.fehler[3].find("…“"), std::string::npos);
    EXPECT_EQ(a.fehler[3].find('\x1b'), std::string::npos);

    // the table of the batch: the answer that counts, the replaced one named
    auto r = rechne(kragtraeger("Aufgabe\nFRAGE: LF1 My Stab 1 x=0\nFRAGE: LF1 Az Knoten 2\n"));
    ASSERT_TRUE(r->ok);
    const Uebungsauswertung aus = werteUebungAus(*r->d, r->e, a);
    EXPECT_EQ(aus.richtig, 1);
    EXPECT_EQ(aus.gesamt, 2);
    EXPECT_NE(aus.tabelle.find("Doppelte Antwort, Zeile 2:"), std::string::npos) << aus.tabelle;
    EXPECT_EQ(aus.tabelle.find("stellt der Datensatz nicht"), std::string::npos) << aus.tabelle;
    EXPECT_LT(aus.tabelle.size(), 4000u);

    // the shortening counts characters, not bytes, and keeps short texts whole
    EXPECT_EQ(alsZitat("−20 kNm"), "−20 kNm");
    EXPECT_EQ(alsZitat(std::string(61, 'x')), std::string(60, 'x') + "…");
    EXPECT_EQ(alsZitat(std::string(60, 'x')), std::string(60, 'x'));
    EXPECT_EQ(alsZitat("a\x07"
                       "b\x7f"),
              "a␇b␡");
}
