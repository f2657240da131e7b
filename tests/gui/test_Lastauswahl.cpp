// SPDX-License-Identifier: GPL-3.0-or-later
// The bar and load-situation boxes follow the data set: after every check they
// list what it has, each row of a load situation carries the situation it
// names, and the choices are kept by their names.

#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "Fenster.h"
#include "app/Lastauswahl.h"
#include "graphics/Zeichnungen.h"

using namespace fravo;
using namespace fravo::gui;
using namespace fravo::test;

namespace {

// A beam with nS bars of 4 m on rollers and nLF load cases, each a uniform load
// on bar 1, and one action combination of all load cases.
QString traeger(int nS, int nLF) {
    QString t = "Traeger\nSYST:\nTraeger " + QString::number(nS + 1) + " 1 1 " + QString::number(nS) + " " +
                QString::number(nLF) + " " + QString::number(nLF) + " 0 0 " + QString::number(nS + 2) +
                " 0 0 0 1\nKNOT:\n";
    for (int k = 1; k <= nS + 1; ++k)
        t += QString::number(k) + " " + QString::number(4.0 * (k - 1), 'f', 1) + " 0.0\n";
    t += "MATE:\n1 STAHL1 21000 23.5 1.2e-05\nQUER:\n1 1 28.5 1940 20\nSTAB:\n";
    for (int s = 1; s <= nS; ++s)
        t += QString::number(s) + " " + QString::number(s) + " " + QString::number(s + 1) + " 1\n";
    t += "LAFA:\n";
    for (int l = 1; l <= nLF; ++l)
        t += QString::number(l) + " Last" + QString::number(l) + "\n";
    t += "SLAS:\n";
    for (int l = 1; l <= nLF; ++l)
        t +=
            QString::number(l) + " 1 q " + QString::number(l) + " " + QString::number(5.0 * l, 'f', 1) + "\n";
    t += "RBED:\n1 1 1\n2 1 2\n";
    for (int k = 2; k <= nS + 1; ++k)
        t += QString::number(k + 1) + " " + QString::number(k) + " 2\n";
    t += "EWKO:\n1";
    for (int l = 1; l <= nLF; ++l)
        t += " 1.0";
    return t + "\nENDE:\n";
}

// The texts of the situations, without the blanks the window's first row has.
QStringList situationen(const QComboBox* box) {
    QStringList z;
    for (const QString& t : lastsituationen(box))
        z << t.trimmed();
    return z;
}

QStringList zeilen(const QComboBox* box) {
    QStringList z;
    for (int i = 0; i < box->count(); ++i)
        z << box->itemText(i).trimmed();
    return z;
}

class Auswahlboxen : public FensterTest {
  protected:
    // The title of the internal-force drawing for what the controls show.
    std::string titel() {
        const Zeichnung z = zeichneAuswahl("SGS", w->daten.get(), w->ergebnis.get(), w->anzeige());
        return z.szene ? z.szene->titel : "";
    }
    // Waits with the event loop running until pred holds (at most ms).
    template <class P> bool warte(P pred, int ms = 20000) {
        QElapsedTimer t;
        t.start();
        while (!pred() && t.elapsed() < ms)
            QTest::qWait(10);
        return pred();
    }
    void waehle(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
    }
};

} // namespace

// Edited from 2 bars and 1 load case to 3 bars and 2 load cases, F5 checks the
// text again: the boxes list the new data set, and "EK 1-I" still draws the
// first-order state of action combination 1 (it is a column further on now).
TEST_F(Auswahlboxen, NachDerAenderungDesDatensatzesPassenDieListen) {
    tippe(traeger(2, 1));
    w->clickCalc();
    ASSERT_TRUE(w->ergebnis);
    EXPECT_EQ(w->cboStab->count(), 2);
    EXPECT_EQ(situationen(w->cboLast), (QStringList{"LF 1", "EK 1-I", "EK 1-II"}));
    waehle(w->cboLast, "EK 1-I");
    waehle(w->cboStab, "Stab 2");
    EXPECT_EQ(titel(), "N(I)-Verlauf [kN] ( 1.000-fach überhöht), Einwirkungskombination 1 (Th. I. Ord.)");

    tippe(traeger(3, 2));
    w->clickCalc();
    ASSERT_TRUE(w->ergebnis);
    EXPECT_EQ(zeilen(w->cboStab), (QStringList{"Stab 1", "Stab 2", "Stab 3"}));
    EXPECT_EQ(situationen(w->cboLast), (QStringList{"LF 1", "LF 2", "EK 1-I", "EK 1-II"}));
    EXPECT_EQ(zeilen(w->cboLast), (QStringList{"Lastfälle", "LF 1", "LF 2", "Einwirkungskomb. I. Ordnung",
                                               "EK 1-I", "Einwirkungskomb. II. Ordnung", "EK 1-II"}));
    // the choices stay where they still exist, and the item draws what it names
    EXPECT_EQ(w->cboLast->currentText(), "EK 1-I");
    EXPECT_EQ(w->cboStab->currentText(), "Stab 2");
    EXPECT_EQ(titel(), "N(I)-Verlauf [kN] ( 1.000-fach überhöht), Einwirkungskombination 1 (Th. I. Ord.)");

    // back to fewer: a vanished choice goes to the last one of its kind
    waehle(w->cboStab, "Stab 3");
    waehle(w->cboLast, "LF 2");
    tippe(traeger(2, 1));
    w->clickCalc();
    EXPECT_EQ(zeilen(w->cboStab), (QStringList{"Stab 1", "Stab 2"}));
    EXPECT_EQ(w->cboStab->currentText(), "Stab 2");
    EXPECT_EQ(situationen(w->cboLast), (QStringList{"LF 1", "EK 1-I", "EK 1-II"}));
    EXPECT_EQ(w->cboLast->currentText().trimmed(), "LF 1");
    EXPECT_EQ(titel(), "N(I)-Verlauf [kN] ( 1.000-fach überhöht), Lastfall 1");
}

// The same when "Automatisch berechnen" runs after typing.
TEST_F(Auswahlboxen, AutomatischerLaufFuelltDieListenNeu) {
    w->abwarten = false;
    w->actAutomatisch->setChecked(true);
    tippe(traeger(2, 1));
    ASSERT_TRUE(warte([&] { return w->ergebnis != nullptr && !w->laufAktiv(); }));
    waehle(w->cboLast, "EK 1-II");
    tippe(traeger(3, 2));
    ASSERT_TRUE(warte([&] { return w->ergebnis != nullptr && !w->laufAktiv() && w->cboStab->count() == 3; }));
    w->actAutomatisch->setChecked(false);
    EXPECT_EQ(situationen(w->cboLast), (QStringList{"LF 1", "LF 2", "EK 1-I", "EK 1-II"}));
    EXPECT_EQ(w->cboLast->currentText(), "EK 1-II");
    EXPECT_EQ(titel(), "N(I)-Verlauf [kN] ( 1.000-fach überhöht), Einwirkungskombination 1 (Th. II. Ord.)");
}

TEST(Lastauswahl, GruppenUeberschriftenUndWahlNachDemNamen) {
    QComboBox box;
    box.addItem("LF 1    ", QVariant::fromValue(Lastsituation::lf(1)));
    QSignalSpy aenderungen(&box, &QComboBox::currentIndexChanged);
    using L = Lastsituation;

    // one group needs no heading; the row that stays keeps its text
    fuelleLastsituationen(&box, {L::lf(1), L::lf(2), L::lf(3)});
    EXPECT_EQ(zeilen(&box), (QStringList{"LF 1", "LF 2", "LF 3"}));
    EXPECT_EQ(box.itemText(0), "LF 1    ");
    EXPECT_EQ(gewaehlteLastsituation(&box), L::lf(1));
    ASSERT_TRUE(waehleLastsituation(&box, L::lf(3)));
    EXPECT_FALSE(waehleLastsituation(&box, L::lk(1)));
    EXPECT_EQ(gewaehlteLastsituation(&box), L::lf(3));
    aenderungen.clear();

    // more groups: headings, and the choice by its name
    fuelleLastsituationen(&box, {L::lf(1), L::lf(2), L::lf(3), L::lk(1), L::ek(1), L::ekII(1)});
    EXPECT_EQ(zeilen(&box), (QStringList{"Lastfälle", "LF 1", "LF 2", "LF 3", "Lastkombinationen", "LK 1",
                                         "Einwirkungskomb. I. Ordnung", "EK 1-I",
                                         "Einwirkungskomb. II. Ordnung", "EK 1-II"}));
    EXPECT_EQ(box.currentText(), "LF 3");
    EXPECT_EQ(lastsituationIndex(&box), 2);
    EXPECT_FALSE(box.model()->flags(box.model()->index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_EQ(lastsituationenDerBox(&box),
              (std::vector<L>{L::lf(1), L::lf(2), L::lf(3), L::lk(1), L::ek(1), L::ekII(1)}));

    // a vanished choice: the last of its kind, else the first
    ASSERT_TRUE(waehleLastsituation(&box, L::ekII(1)));
    aenderungen.clear();
    fuelleLastsituationen(&box, {L::lf(1), L::lf(2), L::lk(1)});
    EXPECT_EQ(box.currentText().trimmed(), "LF 1");
    ASSERT_TRUE(waehleLastsituation(&box, L::lf(2)));
    aenderungen.clear();
    fuelleLastsituationen(&box, {L::lf(1), L::lk(1)});
    EXPECT_EQ(box.currentText().trimmed(), "LF 1");
    ASSERT_TRUE(waehleLastsituation(&box, L::lk(1)));
    aenderungen.clear();
    fuelleLastsituationen(&box, {L::lf(1), L::lk(1), L::lk(2)});
    EXPECT_EQ(box.currentText(), "LK 1");
    ASSERT_TRUE(waehleLastsituation(&box, L::lk(2)));
    aenderungen.clear();
    fuelleLastsituationen(&box, {L::lf(1), L::lf(2), L::lk(1)});
    EXPECT_EQ(box.currentText(), "LK 1");
    // filling reports no change: the drawing that follows reads the box
    EXPECT_EQ(aenderungen.count(), 0);

    // a data set without any load situation: the one row the window starts with
    fuelleLastsituationen(&box, {});
    EXPECT_EQ(zeilen(&box), QStringList{"LF 1"});
    EXPECT_EQ(gewaehlteLastsituation(&box), L::lf(1));
}

TEST(Lastauswahl, StabauswahlFolgtDerAnzahlDerStaebe) {
    QComboBox box;
    box.addItem("Stab 1  ");
    fuelleStabauswahl(&box, 3);
    EXPECT_EQ(zeilen(&box), (QStringList{"Stab 1", "Stab 2", "Stab 3"}));
    EXPECT_EQ(box.itemText(0), "Stab 1  ");
    box.setCurrentIndex(1);
    QSignalSpy aenderungen(&box, &QComboBox::currentIndexChanged);
    fuelleStabauswahl(&box, 4);
    EXPECT_EQ(box.currentIndex(), 1);
    fuelleStabauswahl(&box, 1);
    EXPECT_EQ(zeilen(&box), QStringList{"Stab 1"});
    EXPECT_EQ(box.currentIndex(), 0);
    fuelleStabauswahl(&box, 0); // no bar: the one row stays
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(aenderungen.count(), 0);
}
