// SPDX-License-Identifier: GPL-3.0-or-later
// The load situation as one value: its names in the box, in exercise questions
// and in drawing titles, its group heading, its column, and the list of all
// situations of a data set.

#include <gtest/gtest.h>

#include <vector>

#include "input/Lastsituation.h"

using namespace fravo;

namespace {

// 2 load cases, 1 load combination, 1 influence line, 2 action combinations:
// eight load situations, columns 0 … 7.
Systemdaten achtLastsituationen() {
    return Systemdaten("x", 2, 1, 1, 3, 2, 0, 0, 0, 3, 0, 1, 1, 2);
}

} // namespace

TEST(Lastsituation, NamenGruppeUndSpalteJederSituation) {
    const Systemdaten sy = achtLastsituationen();
    const struct {
        Lastsituation ls;
        const char* kurzname;
        const char* kuerzel;
        const char* titel;
        const char* gruppe;
        int spalte;
    } faelle[] = {
        {Lastsituation::lf(1), "LF 1", "LF1", ", Lastfall 1", "Lastfälle", 0},
        {Lastsituation::lf(2), "LF 2", "LF2", ", Lastfall 2", "Lastfälle", 1},
        {Lastsituation::lk(1), "LK 1", "LK1", ", Lastkombination 1", "Lastkombinationen", 2},
        {Lastsituation::el(1), "EL 1", "EL1", ", Einflusslinie 1", "Einflusslinien", 3},
        {Lastsituation::ek(1), "EK 1-I", "EK1", ", Einwirkungskombination 1 (Th. I. Ord.)",
         "Einwirkungskomb. I. Ordnung", 4},
        {Lastsituation::ek(2), "EK 2-I", "EK2", ", Einwirkungskombination 2 (Th. I. Ord.)",
         "Einwirkungskomb. I. Ordnung", 5},
        {Lastsituation::ekII(1), "EK 1-II", "EK1-II", ", Einwirkungskombination 1 (Th. II. Ord.)",
         "Einwirkungskomb. II. Ordnung", 6},
        {Lastsituation::ekII(2), "EK 2-II", "EK2-II", ", Einwirkungskombination 2 (Th. II. Ord.)",
         "Einwirkungskomb. II. Ordnung", 7},
    };
    std::vector<Lastsituation> erwartet;
    for (const auto& f : faelle) {
        EXPECT_EQ(f.ls.kurzname(), f.kurzname);
        EXPECT_EQ(f.ls.kuerzel(), f.kuerzel);
        EXPECT_EQ(f.ls.titelzusatz(), f.titel);
        EXPECT_EQ(titelzusatz(sy, f.ls), f.titel);
        EXPECT_EQ(f.ls.gruppe(), f.gruppe);
        EXPECT_EQ(spalte(sy, f.ls), f.spalte) << f.kurzname;
        EXPECT_EQ(lastsituation(sy, f.spalte), f.ls) << f.spalte;
        erwartet.push_back(f.ls);
    }
    // the order of the box and of the columns
    EXPECT_EQ(alleLastsituationen(sy), erwartet);
    EXPECT_EQ(anzLastsituationen(sy), 8);
}

TEST(Lastsituation, ErsteOrdnungUndLastfallnummer) {
    const Systemdaten sy = achtLastsituationen();
    EXPECT_EQ(Lastsituation::ekII(2).ersteOrdnung(), Lastsituation::ek(2));
    EXPECT_EQ(Lastsituation::ek(2).ersteOrdnung(), Lastsituation::ek(2));
    EXPECT_EQ(Lastsituation::lk(1).ersteOrdnung(), Lastsituation::lk(1));
    EXPECT_TRUE(Lastsituation::ekII(1).istZweiteOrdnung());
    EXPECT_FALSE(Lastsituation::ek(1).istZweiteOrdnung());
    EXPECT_TRUE(Lastsituation::ek(1).istEinwirkungskombination());
    EXPECT_FALSE(Lastsituation::lk(1).istEinwirkungskombination());
    // only a load case of the data set has load records
    EXPECT_EQ(lastfallnummer(sy, Lastsituation::lf(2)), 2);
    EXPECT_EQ(lastfallnummer(sy, Lastsituation::lf(3)), 0);
    EXPECT_EQ(lastfallnummer(sy, Lastsituation::lk(1)), 0);
    EXPECT_EQ(lastfallnummer(sy, Lastsituation::ek(1)), 0);
}

TEST(Lastsituation, WasDerDatensatzNichtHatHatKeineSpalte) {
    const Systemdaten sy = achtLastsituationen();
    for (const Lastsituation ls : {Lastsituation::lf(0), Lastsituation::lf(3), Lastsituation::lk(2),
                                   Lastsituation::el(2), Lastsituation::ek(3), Lastsituation::ekII(3)}) {
        EXPECT_EQ(spalte(sy, ls), -1) << ls.kurzname();
        EXPECT_EQ(titelzusatz(sy, ls), "") << ls.kurzname();
    }
    // the columns around the range map to situations the data set does not have
    EXPECT_EQ(spalte(sy, lastsituation(sy, 8)), -1);
    EXPECT_EQ(spalte(sy, lastsituation(sy, -1)), -1);
    // without action combinations the influence line is the last
    const Systemdaten ohneEK("x", 2, 1, 1, 1, 1, 0, 0, 0, 3, 0, 0, 1, 0);
    EXPECT_EQ(alleLastsituationen(ohneEK), (std::vector{Lastsituation::lf(1), Lastsituation::el(1)}));
    EXPECT_EQ(spalte(ohneEK, Lastsituation::ek(1)), -1);
    EXPECT_EQ(spalte(ohneEK, lastsituation(ohneEK, 2)), -1);
}
