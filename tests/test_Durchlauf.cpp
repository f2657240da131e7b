// SPDX-License-Identifier: GPL-3.0-or-later
// One run on a data-set text (protocol/Durchlauf.h): the steps the window, the
// batch tool and the benchmarks share, and what a run keeps when it stops early.

#include <gtest/gtest.h>

#include <string>

#include "Hilfen.h"
#include "analysis/Berechnung.h"
#include "analysis/Ergebnis.h"
#include "input/Einlesen.h"
#include "protocol/Durchlauf.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"
#include "protocol/Rechenprotokoll.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// Cancels at the first question, after recording the steps it was told.
class AbbrechenderFortschritt : public Fortschritt {
  public:
    void schritt(const std::string& was, int, int) override { schritte += was + ";"; }
    bool abbrechen() const override { return true; }
    std::string schritte;
};

Durchlaufoptionen optionen(Durchlaufart art, bool echo) {
    Durchlaufoptionen o;
    o.art = art;
    o.echo = echo;
    o.uhr = festeUhr;
    return o;
}

// The parts written one after another, as the run must write them.
std::string erwartet(bool echo, bool elementdaten, bool protokoll) {
    AufzeichnendeMeldungen m;
    TextProtokoll p;
    const auto d = pruefeEingabedaten(kZweifeldtraeger, m);
    if (echo) gebeEingabedatenAus(*d, p);
    if (elementdaten) gebeElementdatenAus(*d, p, m);
    if (protokoll) rechneMitProtokoll(*d, p, m);
    return p.text();
}

} // namespace

// Each kind of run writes its steps in the order check echo, listing or
// protocol; a run without echo leaves the echo out, nothing else.
TEST(Durchlauf, SchreibtDieSchritteInIhrerReihenfolge) {
    const struct {
        Durchlaufart art;
        bool echo;
        bool elementdaten, protokoll, ergebnis;
    } faelle[] = {
        {Durchlaufart::Pruefen, true, false, false, false},
        {Durchlaufart::Pruefen, false, false, false, false},
        {Durchlaufart::Elementdaten, false, true, false, false},
        {Durchlaufart::Berechnen, true, false, true, true},
        {Durchlaufart::Berechnen, false, false, true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(int(f.art)) + (f.echo ? " mit Echo" : " ohne Echo"));
        AufzeichnendeMeldungen m;
        TextProtokoll p;
        Durchlauf lauf(&p, m, optionen(f.art, f.echo));
        lauf.fuehreAus(kZweifeldtraeger);
        EXPECT_EQ(p.text(), erwartet(f.echo, f.elementdaten, f.protokoll));
        ASSERT_TRUE(lauf.daten());
        EXPECT_EQ(lauf.daten()->syst.anzStaebe, 2);
        EXPECT_EQ(bool(lauf.ergebnis()), f.ergebnis);
        if (f.ergebnis) {
            EXPECT_TRUE(lauf.ergebnis()->vollstaendig);
        }
    }
}

// A run for its results alone writes nothing and calculates the same: the
// protocol written afterwards from its result is the one a run with protocol writes.
TEST(Durchlauf, OhneProtokollDieselbenErgebnisse) {
    AufzeichnendeMeldungen m;
    Durchlauf still(nullptr, m, optionen(Durchlaufart::Berechnen, true));
    still.fuehreAus(kZweifeldtraeger);
    ASSERT_TRUE(still.ergebnis());
    TextProtokoll nachher;
    schreibeProtokoll(*still.daten(), *still.ergebnis(), nachher);
    EXPECT_EQ(nachher.text(), erwartet(false, false, true));
}

// A data set checked before is worked on as it is: no second check (no second
// echo, no second round of messages), the same object.
TEST(Durchlauf, GepruefterDatensatzOhneNeuePruefung) {
    AufzeichnendeMeldungen m;
    std::shared_ptr<const Datensatz> d = pruefeEingabedaten(kZweifeldtraeger, m);
    const std::size_t meldungenDerPruefung = m.liste.size();
    TextProtokoll p;
    Durchlauf lauf(&p, m, optionen(Durchlaufart::Berechnen, true));
    lauf.fuehreAus(d);
    EXPECT_EQ(lauf.daten(), d);
    EXPECT_EQ(p.text(), erwartet(false, false, true));
    EXPECT_EQ(m.liste.size(), meldungenDerPruefung);
}

// Cancelled right after the check: the echo stands, the checked data set is
// kept (the window takes it over), nothing is calculated.
TEST(Durchlauf, AbbruchNachDerPruefungBehaeltDenDatensatz) {
    AufzeichnendeMeldungen m;
    TextProtokoll p;
    AbbrechenderFortschritt f;
    Durchlaufoptionen o = optionen(Durchlaufart::Berechnen, true);
    o.fortschritt = &f;
    Durchlauf lauf(&p, m, o);
    EXPECT_THROW(lauf.fuehreAus(kZweifeldtraeger), Berechnungsabbruch);
    EXPECT_EQ(f.schritte, "Plausibilitätsprüfung;");
    ASSERT_TRUE(lauf.daten());
    EXPECT_FALSE(lauf.ergebnis());
    EXPECT_EQ(p.text(), erwartet(true, false, false));
}

// An input error in the check: the command ends with it, the run has no data set.
TEST(Durchlauf, EingabefehlerOhneDatensatz) {
    AufzeichnendeMeldungen m;
    TextProtokoll p;
    Durchlauf lauf(&p, m, optionen(Durchlaufart::Berechnen, true));
    EXPECT_THROW(lauf.fuehreAus(ersetze(kZweifeldtraeger, "2 2 3 1 001000", "2 2 7 1 001000")),
                 Eingabeabbruch);
    EXPECT_FALSE(lauf.daten());
    EXPECT_FALSE(lauf.ergebnis());
    EXPECT_FALSE(m.mitArt("Fehler").empty());
}
