// The exercise pane offscreen: answers typed under the questions of Beispiel 15
// are marked and the answer file round-trips. Hand values: three-moment equation (see the answer files of the
// batch test).

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "analysis/Berechnung.h"
#include "app/Uebungsansicht.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/Protokoll.h"

#include "../Hilfen.h"
#include "Fenster.h"
#include "app/MainWindow.h"

using namespace fravo;
using namespace fravo::gui;

TEST(Uebungsansicht, PruefenBewertetOhneDieLoesungZuZeigen) {
    const std::string text = fravo::test::leseDatei(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel15.txt");
    fravo::test::AufzeichnendeMeldungen m;
    std::shared_ptr<const Datensatz> d = pruefeEingabedaten(text, m);
    auto e = std::make_shared<const Ergebnis>(berechne(*d, m));
    ASSERT_TRUE(e->vollstaendig);

    Uebungsansicht pane;
    pane.setzeFragen(d->fragen);
    ASSERT_EQ(pane.anzahlFragen(), 8);
    QSignalSpy rechnen(&pane, &Uebungsansicht::berechnungNoetig);
    pane.pruefe(); // no calculation yet: the window is asked for one
    EXPECT_EQ(rechnen.count(), 1);

    pane.setzeErgebnis(d, e);
    pane.setzeAntwort(0, "-20 kNm"); // LF1 My Stab 3 x=0 = −g·2²/2
    pane.setzeAntwort(2, "19.75");   // LF1 Az Knoten 1 = −19.75 (upwards)
    pane.setzeAntwort(4, "9.69");    // LF2 w Knoten 4 = 9.69 mm, given without unit
    pane.pruefe();
    EXPECT_TRUE(pane.bewertung(0).startsWith("✓")) << pane.bewertung(0).toStdString();
    EXPECT_TRUE(pane.bewertung(2).contains("Vorzeichen")) << pane.bewertung(2).toStdString();
    EXPECT_TRUE(pane.bewertung(4).contains("1000")) << pane.bewertung(4).toStdString();
    EXPECT_FALSE(pane.bewertung(2).contains("19.75")); // a mark, not the solution
    EXPECT_EQ(pane.bewertung(1), "");                  // unanswered: no mark

    // "Prüfen" keeps the answers beside the data set; a new pane takes them up
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString datei = tmp.filePath("Beispiel15.antworten.txt");
    pane.setzeAntwortdatei(datei);
    pane.pruefe();
    Uebungsansicht spaeter;
    spaeter.setzeFragen(d->fragen);
    spaeter.setzeAntwortdatei(datei);
    EXPECT_EQ(spaeter.antwortenText(), pane.antwortenText());

    // the answers as an answer file and back into a fresh pane
    const QString antworten = pane.antwortenText();
    EXPECT_TRUE(antworten.contains("ANTWORT: LF1 Az Knoten 1 = 19.75")) << antworten.toStdString();
    Uebungsansicht neu;
    neu.setzeFragen(d->fragen);
    neu.uebernehmeAntworten(antworten);
    EXPECT_EQ(neu.antwortenText(), antworten);
}

namespace {
using FensterUebung = fravo::test::FensterTest;
}

// A question taken over from a drawing stands above SYST: and is asked after the
// next check in the pane.
TEST_F(FensterUebung, FrageAusDerZeichnungWirdGestellt) {
    tippe(QString::fromUtf8(fravo::test::kAchtLastsituationen));
    w->uebernehmeUebungsfrage("LF1 My Stab 1 x=2");
    EXPECT_TRUE(w->txtDaten->toPlainText().contains("FRAGE: LF1 My Stab 1 x=2\nSYST:"));
    ASSERT_TRUE(w->clickCheck(false));
    EXPECT_EQ(w->uebung->anzahlFragen(), 1);
    EXPECT_TRUE(w->fenster4->isVisibleTo(w.get()));
}
