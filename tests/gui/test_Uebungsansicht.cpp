// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise pane offscreen: answers typed under the questions of Beispiel 15
// are marked and the answer file round-trips. Hand values: three-moment equation (see the answer files of the
// batch test).

#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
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

// "Lösung zeigen" at a point load inside the bar: where the value jumps, both
// sides are right answers, so both are shown. Simply supported beam, l = 6 m,
// a point moment M0 = 12 kNm (counterclockwise) at a = 2 m: the reactions are a
// couple of M0/l = 2 kN, so My = 2·2 = 4 kNm just before the load and
// 4 − 12 = −8 kNm just after it. A point force makes no jump of My: one value,
// P = 30 kN at 3 m in the second load case, My = P·a·b/l = 30·3·3/6 = 45 kNm.
TEST(Uebungsansicht, LoesungAmLastpunktNenntBeideSeiten) {
    const std::string text = "FRAGE: LF1 My Stab 1 x=2.0\nFRAGE: LF2 My Stab 1 x=3.0\n"
                             "SYST:\nTraeger 2 1 1 1 2 2 0 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n2 6.0 0.0\n"
                             "MATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 IPE300\nSTAB:\n1 1 2 1\n"
                             "LAFA:\n1 Moment\n2 Kraft\nSLAS:\n1 1 M 1 12.0 2.0\n2 1 P 2 30.0 3.0\n"
                             "RBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n";
    fravo::test::AufzeichnendeMeldungen m;
    std::shared_ptr<const Datensatz> d = pruefeEingabedaten(text, m);
    auto e = std::make_shared<const Ergebnis>(berechne(*d, m));
    ASSERT_TRUE(e->vollstaendig);

    Uebungsansicht pane;
    pane.setzeFragen(d->fragen);
    pane.setzeErgebnis(d, e);
    auto* tabelle = pane.findChild<QTableWidget*>();
    ASSERT_NE(tabelle, nullptr);
    tabelle->setCurrentCell(0, 0);
    pane.zeigeLoesung();
    EXPECT_EQ(pane.bewertung(0), "Lösung: LF1 My Stab 1 x=2 = 4 kNm vor dem Lastpunkt, -8 kNm dahinter");
    tabelle->setCurrentCell(1, 0);
    pane.zeigeLoesung();
    EXPECT_EQ(pane.bewertung(1), "Lösung: LF2 My Stab 1 x=3 = 45 kNm");
}

// The rows stay where the student types: the answer column is in view at a
// narrow pane, and a long mark after "Prüfen" changes no row height (it is
// elided in its row and shown in full below the table for the current row).
TEST(Uebungsansicht, ZeilenBleibenStehenUndDieAntwortspalteSichtbar) {
    const std::string text = fravo::test::leseDatei(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel15.txt");
    fravo::test::AufzeichnendeMeldungen m;
    std::shared_ptr<const Datensatz> d = pruefeEingabedaten(text, m);
    auto e = std::make_shared<const Ergebnis>(berechne(*d, m));
    ASSERT_TRUE(e->vollstaendig);

    Uebungsansicht pane;
    pane.setzeFragen(d->fragen);
    pane.setzeErgebnis(d, e);
    auto* tabelle = pane.findChild<QTableWidget*>();
    ASSERT_NE(tabelle, nullptr);
    const int n = pane.anzahlFragen();
    ASSERT_GE(n, 5);

    for (const int breite : {900, 420, 300}) {
        pane.resize(breite, 500);
        pane.show();
        QCoreApplication::processEvents();
        const QRect sichtbar = tabelle->viewport()->rect();
        const QRect antwort = tabelle->visualItemRect(tabelle->item(0, 1));
        EXPECT_GE(antwort.left(), sichtbar.left()) << breite;
        EXPECT_LE(antwort.right(), sichtbar.right()) << breite;
        EXPECT_GE(antwort.width(), 60) << breite;
    }

    std::vector<int> vorher;
    for (int i = 0; i < n; ++i)
        vorher.push_back(tabelle->rowHeight(i));
    // a mark of a wrong input is a long sentence; a right one is short
    pane.setzeAntwort(0, "−20 kNm");
    pane.setzeAntwort(1, "zwanzig Kilonewtonmeter ungefähr, vielleicht etwas mehr oder weniger");
    pane.setzeAntwort(2, "19.75");
    pane.pruefe();
    QCoreApplication::processEvents();
    ASSERT_FALSE(pane.bewertung(1).isEmpty());
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(tabelle->rowHeight(i), vorher[static_cast<std::size_t>(i)]) << i;
    // the row of a later answer is still the row the student sees it in
    for (int i = 0; i + 1 < n; ++i)
        EXPECT_EQ(tabelle->rowViewportPosition(i + 1) - tabelle->rowViewportPosition(i), vorher[0]) << i;

    // the full mark of the current row is readable below the table
    tabelle->setCurrentCell(1, 1);
    const auto texte = pane.findChildren<QLabel*>();
    const bool ganz = std::any_of(texte.begin(), texte.end(), [&](const QLabel* l) {
        return l->text().contains(pane.bewertung(1).toHtmlEscaped()) && l->text().contains("LF1");
    });
    EXPECT_TRUE(ganz);
}
