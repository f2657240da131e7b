// Exercises: questions in the free text, their right values from the calculation
// and the marks of students' answers, against hand values of the propped
// cantilever (L = 6 m, q = 10 kN/m, EI = 21000 kNm², clamped at node 1).

#include <gtest/gtest.h>

#include "analysis/Uebung.h"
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
}
