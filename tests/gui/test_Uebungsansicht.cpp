// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise pane offscreen: answers typed under the questions of Beispiel 15
// are marked and the answer file round-trips. Hand values: three-moment equation (see the answer files of the
// batch test).

#include <gtest/gtest.h>

#include <QPushButton>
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
    pane.setzeAntwort(0, "−20 kNm"); // LF1 My Stab 3 x=0 = −g·2²/2, with the Unicode minus
    pane.setzeAntwort(2, "19.75");   // LF1 Az Knoten 1 = −19.75 (upwards)
    pane.setzeAntwort(4, "9.69");    // LF2 w Knoten 4 = 9.69 mm, given without unit
    pane.pruefe();                   // no calculation yet: the window is asked for one …
    EXPECT_EQ(rechnen.count(), 1);
    EXPECT_TRUE(pane.wartetAufBerechnung());
    EXPECT_EQ(pane.bewertung(0), "");
    pane.setzeErgebnis(d, nullptr); // (the check of the same run: no result yet)
    EXPECT_TRUE(pane.wartetAufBerechnung());
    pane.setzeErgebnis(d, e); // … and the result marks without a second click
    EXPECT_FALSE(pane.wartetAufBerechnung());
    EXPECT_TRUE(pane.bewertung(0).startsWith("✓")) << pane.bewertung(0).toStdString();
    EXPECT_TRUE(pane.bewertung(2).contains("Vorzeichen")) << pane.bewertung(2).toStdString();
    EXPECT_TRUE(pane.bewertung(4).contains("1000")) << pane.bewertung(4).toStdString();
    EXPECT_FALSE(pane.bewertung(2).contains("19.75")); // a mark, not the solution
    EXPECT_EQ(pane.bewertung(1), "");                  // unanswered: no mark

    // the question list says the unit and which axes are meant
    EXPECT_EQ(pane.frageText(4), "LF2 w Knoten 4  [m, global]");
    EXPECT_TRUE(pane.loesungFreigegeben());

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
    EXPECT_TRUE(antworten.contains("ANTWORT: LF1 My Stab 3 x=0 = −20 kNm")) << antworten.toStdString();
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

// One click on "Prüfen" in the window calculates and marks; the estimate of λ in
// Beispiel 16 is marked with its own tolerance of 10 %.
TEST_F(FensterUebung, EinKlickRechnetUndBewertet) {
    tippe(QString::fromStdString(
        fravo::test::leseDatei(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel16.txt")));
    w->clickUebung(); // "Berechnung / Übung" checks a text not checked yet
    ASSERT_EQ(w->uebung->anzahlFragen(), 5);
    EXPECT_EQ(w->uebung->frageText(0), "EK1 lambda  [Toleranz 10 %]");
    EXPECT_EQ(w->uebung->frageText(3), "EK1-II u Knoten 3  [m, global]");
    w->uebung->setzeAntwort(0, "4,10"); // β = 1.2: 4.10 against λ = 4.313
    w->uebung->pruefe();
    EXPECT_FALSE(w->uebung->wartetAufBerechnung());
    EXPECT_TRUE(w->uebung->bewertung(0).startsWith("✓")) << w->uebung->bewertung(0).toStdString();

    // a changed text is calculated again by the same click: half the load, twice λ
    std::string halb = fravo::test::leseDatei(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel16.txt");
    for (std::size_t p = halb.find("800.0"); p != std::string::npos; p = halb.find("800.0"))
        halb.replace(p, 5, "400.0");
    tippe(QString::fromStdString(halb));
    w->uebung->pruefe();
    EXPECT_TRUE(w->uebung->bewertung(0).startsWith("✗")) << w->uebung->bewertung(0).toStdString();
    EXPECT_TRUE(w->uebung->bewertung(0).contains("halb so groß")) << w->uebung->bewertung(0).toStdString();

    // a run without a result lets the waiting click go
    tippe("kaputt\nSYST:\nnichts\n");
    w->uebung->pruefe();
    EXPECT_FALSE(w->uebung->wartetAufBerechnung());
}

// A homework ("UEBUNG: ohne Lösung") offers no "Lösung zeigen".
TEST_F(FensterUebung, HausaufgabeOhneLoesung) {
    std::string text = fravo::test::leseDatei(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel15.txt");
    text.insert(text.find("FRAGE:"), "UEBUNG: ohne Lösung\n");
    tippe(QString::fromStdString(text));
    ASSERT_TRUE(w->clickCheck(false));
    ASSERT_EQ(w->uebung->anzahlFragen(), 8);
    EXPECT_FALSE(w->uebung->loesungFreigegeben());
    const auto knoepfe = w->uebung->findChildren<QPushButton*>();
    for (const QPushButton* k : knoepfe) {
        if (k->text() == "Lösung zeigen") {
            EXPECT_FALSE(k->isVisibleTo(w->uebung));
        }
    }
    QSignalSpy stelle(w->uebung, &Uebungsansicht::stelleZeigen);
    w->uebung->zeigeLoesung();
    EXPECT_EQ(stelle.count(), 0);
}
