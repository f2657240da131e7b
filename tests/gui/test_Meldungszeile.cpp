// SPDX-License-Identifier: GPL-3.0-or-later
// The line of a message as the window uses it: the cursor of the input pane, the
// marked line and the panel under the pane follow the line the message carries,
// also for a message of the calculation about a record.

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "Fenster.h"
#include "Umgebung.h"
#include "app/GuiMeldungen.h"
#include "app/Meldungsleiste.h"

namespace fravo::test {
namespace {

// Prescribed displacement 2 (line 21) acts on node 2 in direction 2, which is
// held by a spring only; displacement 1 (line 20) has its rigid support.
const char* const kVerformungAnFeder = R"(Auflagerverformung an einer Feder
SYST:
V 2 1 1 1 1 0 0 0 3 2 0 0 0
KNOT:
1 0.0 0.0
2 4.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 0.0
QUER:
1 1 100 10000 30
STAB:
1 1 2 1
LAFA:
1 L
RBED:
1 1 1
2 1 2
3 2 2 100.0
VBED:
1 1 2 1 0.01
2 2 2 1 0.01
ENDE:
)";
constexpr int kVbedZeile = 21;

class Zeilenfeld : public FensterTest {
  protected:
    // Waits with the event loop running until pred holds (at most ms).
    template <class P> bool warte(P pred, int ms = 20000) {
        QElapsedTimer t;
        t.start();
        while (!pred() && t.elapsed() < ms)
            QTest::qWait(10);
        return pred();
    }
};

// The calculation names the prescribed displacement by its record; the box
// names the record's own line, and the pane goes there, not to line 2 (the
// place of the record in its block).
TEST_F(Zeilenfeld, AuflagerverformungOhneStarresLagerZeigtIhreZeile) {
    tippe(kVerformungAnFeder);
    w->txtDaten->moveCursor(QTextCursor::Start);
    w->clickCalc();
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].titel, "Fehlermeldung");
    EXPECT_TRUE(a.boxen[0].info.startsWith("Die Auflagerverformung 2 (Zeile 21: Knoten 2, Art 2)"))
        << a.boxen[0].info.toStdString();
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), kVbedZeile);
    EXPECT_EQ(w->txtDaten->markierteZeile(), kVbedZeile);
}

// With "Automatisch berechnen" the same message stands in the panel, whose
// button and marked line are the record's line.
TEST_F(Zeilenfeld, AutomatischerLaufZeigtDieZeileImMeldungsfeld) {
    w->abwarten = false;
    w->actAutomatisch->setChecked(true);
    tippe(kVerformungAnFeder);
    ASSERT_TRUE(warte([&] { return w->meldungsleiste->isVisibleTo(w.get()) && !w->laufAktiv(); }));
    EXPECT_EQ(w->meldungsleiste->art(), gui::Meldungsleiste::Art::Fehler);
    EXPECT_EQ(w->meldungsleiste->zeile(), kVbedZeile);
    EXPECT_EQ(w->txtDaten->markierteZeile(), kVbedZeile);
    EXPECT_TRUE(a.boxen.empty());
    w->actAutomatisch->setChecked(false);
}

} // namespace
} // namespace fravo::test
