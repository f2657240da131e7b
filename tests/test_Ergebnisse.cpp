// Results exist only after a completed calculation: the result drawings rely on it.

#include <gtest/gtest.h>

#include "Hilfen.h"
#include "analysis/Berechnung.h"
#include "input/Einlesen.h"
#include "protocol/Protokoll.h"

using namespace fravo;
using namespace fravo::test;

TEST(Ergebnisse, NurNachAbgeschlossenerBerechnung) {
    AufzeichnendeMeldungen m;
    TextProtokoll p;
    auto d = pruefeEingabedaten(kZweifeldtraeger, m);
    EXPECT_FALSE(d->ergebnisse);
    EXPECT_TRUE(berechneSystem(*d, p, m));
    EXPECT_TRUE(d->ergebnisse);

    // Without the roller at node 3 the beam is a mechanism: the run stops and
    // no results are marked, also when the data set had results before.
    auto ohneLager = pruefeEingabedaten(
        ersetze(ersetze(kZweifeldtraeger, "0 4 0 1 0 0", "0 3 0 1 0 0"), "4 3 2\n", ""), m);
    ohneLager->ergebnisse = true;
    EXPECT_FALSE(berechneSystem(*ohneLager, p, m));
    EXPECT_FALSE(ohneLager->ergebnisse);
    ASSERT_FALSE(m.mitArt("Hinweis").empty());
}
