// SPDX-License-Identifier: GPL-3.0-or-later
// Check and calculation on the worker: F5 calculates the text on screen, a run
// can be cancelled and keeps the previous results, the messages of a run come
// in one box, and "Automatisch berechnen" works without boxes.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "Fenster.h"
#include "Umgebung.h"
#include "app/MainWindow.h"
#include "app/Meldungsleiste.h"
#include "bench/Grossdatensatz.h"

using namespace fravo;
using namespace fravo::gui;
using namespace fravo::test;

namespace {

class Rechenlauf : public FensterTest {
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

// Two bedded bars of 4 m: two warnings of the check.
const char* kZweiWarnungen = R"(Gebettet
SYST:
Gebettet 3 1 1 2 1 0 0 0 3 0 0 0 0
KNOT:
1 0.0 0.0
2 4.0 0.0
3 8.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1 000000 0 100 0
2 2 3 1 000000 0 100 0
LAFA:
1 Last
RBED:
1 1 1
2 1 2
3 3 2
ENDE:
)";

} // namespace

TEST_F(Rechenlauf, F5RechnetDenTextDerAufDemBildschirmSteht) {
    tippe(lese(ordner.datei("inputs/Beispiel3.txt")));
    w->clickCalc();
    ASSERT_TRUE(w->ergebnis);
    const Eigen::VectorXd alt = w->ergebnis->syst.art.col(1); // LF 2: only the load on bar 2
    EXPECT_FALSE(w->lblVeraltet->isVisibleTo(w.get()));

    // the student changes the load by a factor of ten
    QString text = w->txtDaten->toPlainText();
    ASSERT_TRUE(text.contains("1 2 Z 2 8.0"));
    tippe(text.replace("1 2 Z 2 8.0", "1 2 Z 2 80.0"));
    // until the next calculation the window says whose results it shows
    EXPECT_TRUE(w->lblVeraltet->isVisibleTo(w.get()));

    w->clickCalc();
    ASSERT_TRUE(w->ergebnis);
    EXPECT_FALSE(w->lblVeraltet->isVisibleTo(w.get()));
    const Eigen::VectorXd neu = w->ergebnis->syst.art.col(1);
    ASSERT_GT(alt.cwiseAbs().maxCoeff(), 1.0);
    EXPECT_LT((neu - 10.0 * alt).cwiseAbs().maxCoeff(), 1e-9 * neu.cwiseAbs().maxCoeff());
    EXPECT_TRUE(a.boxen.empty());
}

TEST_F(Rechenlauf, AbbrechenBehaeltDieVorigenErgebnisseUndDasFensterBleibtBedienbar) {
    tippe(lese(ordner.datei("inputs/Beispiel1.txt")));
    w->clickCalc();
    ASSERT_TRUE(w->ergebnis);
    const auto vorher = w->ergebnis;

    // the largest second-order data set runs for seconds: cancel it on the way
    tippe(QString::fromStdString(bench::grossdatensatzII()));
    w->abwarten = false;
    int takte = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] { ++takte; });
    takt.start(20);
    w->clickCalc();
    ASSERT_TRUE(w->laufAktiv());
    EXPECT_TRUE(w->btnAbbrechen->isVisibleTo(w.get()));
    // the event loop runs while the worker calculates
    ASSERT_TRUE(warte([&] { return w->lblLauf->text().startsWith("Theorie"); }));
    EXPECT_GT(takte, 0);
    QTest::mouseClick(w->btnAbbrechen, Qt::LeftButton);
    ASSERT_TRUE(warte([&] { return !w->laufAktiv(); }));
    EXPECT_EQ(w->ergebnis, vorher);
    EXPECT_EQ(w->statusBar()->currentMessage(), "Berechnung abgebrochen.");
    EXPECT_FALSE(w->btnAbbrechen->isVisibleTo(w.get()));
    EXPECT_TRUE(a.boxen.empty());
}

TEST_F(Rechenlauf, MehrereMeldungenInEinerBox) {
    tippe(kZweiWarnungen);
    ASSERT_TRUE(w->clickCheck(true));
    ASSERT_EQ(a.boxen.size(), 1u);
    const Box& b = a.boxen[0];
    EXPECT_EQ(b.titel, "Warnmeldung");
    EXPECT_EQ(b.icon, QMessageBox::Information);
    EXPECT_EQ(b.text, "Die Prüfung bzw. Berechnung hat 2 Meldungen ergeben:");
    EXPECT_TRUE(b.info.startsWith("1. Warnmeldung: Warnung")) << b.info.toStdString();
    EXPECT_TRUE(b.info.contains("Der Stab 1 ist gebettet."));
    EXPECT_TRUE(b.info.contains("2. Warnmeldung: Warnung"));
    EXPECT_TRUE(b.info.contains("Der Stab 2 ist gebettet."));
    EXPECT_LT(b.info.indexOf("Stab 1"), b.info.indexOf("Stab 2"));
}

TEST_F(Rechenlauf, AutomatischBerechnenOhneMeldungsboxen) {
    w->abwarten = false;
    w->actAutomatisch->setChecked(true);
    tippe(lese(ordner.datei("inputs/Beispiel1.txt")));
    ASSERT_TRUE(warte([&] { return w->ergebnis != nullptr && !w->laufAktiv(); }));
    // An input error goes in full to the panel under the input pane, not into a
    // box: its line is marked as after F5, the cursor stays where the user types.
    QString text = w->txtDaten->toPlainText();
    const int i = text.indexOf("KNOT:");
    const int einfuegen = text.indexOf('\n', i) + 1;
    const int fehlerzeile = int(text.left(einfuegen).count('\n')) + 1;
    text.insert(einfuegen, "1 abc 0.0\n");
    tippe(text);
    const int cursor = w->txtDaten->textCursor().position();
    ASSERT_TRUE(warte([&] { return w->meldungsleiste->isVisibleTo(w.get()); }));
    EXPECT_EQ(w->meldungsleiste->art(), gui::Meldungsleiste::Art::Fehler);
    EXPECT_EQ(w->meldungsleiste->zeile(), fehlerzeile);
    EXPECT_TRUE(w->meldungsleiste->text().startsWith("Eingabefehler: "))
        << w->meldungsleiste->text().toStdString();
    EXPECT_TRUE(w->meldungsleiste->text().contains("Zeile " + QString::number(fehlerzeile)));
    EXPECT_TRUE(w->meldungsleiste->text().contains("abc")) << w->meldungsleiste->text().toStdString();
    EXPECT_EQ(w->txtDaten->markierteZeile(), fehlerzeile);
    EXPECT_EQ(w->txtDaten->textCursor().position(), cursor);
    EXPECT_TRUE(a.boxen.empty());
    // the corrected text calculates, and the message goes
    text.remove(einfuegen, QString("1 abc 0.0\n").size());
    tippe(text);
    ASSERT_TRUE(warte([&] { return !w->meldungsleiste->isVisibleTo(w.get()) && !w->laufAktiv(); }));
    w->actAutomatisch->setChecked(false);
}

// With "Automatisch berechnen" every automatic run replaces the protocol of the
// automatic run before it; what F5 wrote stays, and so does everything written
// before. One "Die Berechnung erfolgte am" closes each calculation's protocol.
TEST_F(Rechenlauf, AutomatischerLaufErsetztDenVorigen) {
    w->abwarten = false;
    auto laeufe = [&] { return int(w->txtAusgabe->toPlainText().count("Die Berechnung erfolgte am")); };
    auto aktuell = [&] { return !w->laufAktiv() && w->ergebnis && !w->lblVeraltet->isVisibleTo(w.get()); };
    const QString text = lese(ordner.datei("inputs/Beispiel1.txt"));
    w->txtAusgabe->anhaengen("vorher geschrieben");
    w->actAutomatisch->setChecked(true);
    int n = 0;
    auto tippeUndWarte = [&] {
        tippe(text + QString(++n, ' '));
        ASSERT_TRUE(warte([&] { return w->lblVeraltet->isVisibleTo(w.get()) || !w->ergebnis; }, 2000));
        ASSERT_TRUE(warte(aktuell));
    };
    for (int i = 0; i < 3; ++i)
        tippeUndWarte();
    EXPECT_EQ(laeufe(), 1);
    EXPECT_TRUE(w->txtAusgabe->toPlainText().startsWith("vorher geschrieben\n"));

    w->clickCalc();
    ASSERT_TRUE(warte([&] { return !w->laufAktiv(); }));
    EXPECT_EQ(laeufe(), 2);
    tippeUndWarte();
    EXPECT_EQ(laeufe(), 3);
    tippeUndWarte();
    EXPECT_EQ(laeufe(), 3);
    // a run that stops at an input error writes nothing: the last protocol stays,
    // and the next automatic run still replaces it
    QString fehlerhaft = text;
    fehlerhaft.insert(fehlerhaft.indexOf('\n', fehlerhaft.indexOf("KNOT:")) + 1, "1 abc 0.0\n");
    tippe(fehlerhaft);
    ASSERT_TRUE(warte([&] { return w->meldungsleiste->isVisibleTo(w.get()) && !w->laufAktiv(); }));
    EXPECT_EQ(laeufe(), 3);
    tippeUndWarte();
    EXPECT_EQ(laeufe(), 3);

    w->clickAusgabeClear();
    tippeUndWarte();
    EXPECT_EQ(laeufe(), 1);
    w->actAutomatisch->setChecked(false);
}

// A note of an automatic run (here: a load under KLAS: whose count is 0) stands
// in the panel too, with the jump to its line; the run itself calculates.
TEST_F(Rechenlauf, HinweisEinesAutomatischenLaufs) {
    w->abwarten = false;
    w->actAutomatisch->setChecked(true);
    QString text = lese(ordner.datei("inputs/Beispiel1.txt"));
    text.replace("Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0", "Zweifeldtraeger 3 1 1 2 2 2 0 0 4 0 1 0 0");
    tippe(text);
    ASSERT_TRUE(warte([&] { return w->ergebnis != nullptr && !w->laufAktiv(); }));
    ASSERT_TRUE(w->meldungsleiste->isVisibleTo(w.get()));
    EXPECT_EQ(w->meldungsleiste->art(), Meldungsleiste::Art::Hinweis);
    EXPECT_EQ(w->meldungsleiste->zeile(), 22); // the load line under KLAS: (line 21)
    EXPECT_TRUE(w->meldungsleiste->text().startsWith("Hinweis: Unter KLAS: stehen Datenzeilen"))
        << w->meldungsleiste->text().toStdString();
    EXPECT_TRUE(a.boxen.empty());
    w->actAutomatisch->setChecked(false);
}
