// The bar and load-situation boxes follow the data set: each row of a load
// situation carries the situation it names, and the choices are kept by their
// names.

#include <QComboBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/Lastauswahl.h"

using namespace fravo;
using namespace fravo::gui;

namespace {

QStringList zeilen(const QComboBox* box) {
    QStringList z;
    for (int i = 0; i < box->count(); ++i)
        z << box->itemText(i).trimmed();
    return z;
}

} // namespace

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
