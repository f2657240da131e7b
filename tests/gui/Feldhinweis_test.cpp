// SPDX-License-Identifier: GPL-3.0-or-later
// The line above the input pane: the fields of the record line under the
// cursor with the current one bold, and with "Automatisch berechnen" a count
// that does not match shown at once in the panel under the pane.

#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "Fenster.h"
#include "app/Eingabefeld.h"
#include "app/Feldhinweisleiste.h"
#include "app/Meldungsleiste.h"

namespace fravo::test {
namespace {

// KNOT: holds two lines as SYST: says (line 3: the counts).
const char* const kText = R"(Einfeldtraeger
SYST:
E 2 1 1 1 1 0 0 0 3 0 0 0 0
KNOT:
1 0.0 0.0
2 6.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 IPE300
STAB:
1 1 2 1
LAFA:
1 L
RBED:
1 1 1
2 1 2
3 2 2
ENDE:
)";

class Feldhinweis : public FensterTest {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        leiste = w->findChild<gui::Feldhinweisleiste*>("feldhinweise");
        ASSERT_NE(leiste, nullptr);
    }
    void TearDown() override {
        w->actAutomatisch->setChecked(false);
        FensterTest::TearDown();
    }
    // The cursor to line zeile (1-based), column spalte.
    void cursor(int zeile, int spalte) {
        QTextCursor c(w->txtDaten->document()->findBlockByNumber(zeile - 1));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, spalte);
        w->txtDaten->setTextCursor(c);
    }
    gui::Feldhinweisleiste* leiste = nullptr;
};

} // namespace

// The hint follows the cursor a moment after it moves; the current field is
// bold, and a line that is no record line leaves the line empty.
TEST_F(Feldhinweis, ZeigtDieFelderDerZeileMitDemAktuellenFett) {
    tippe(kText);
    cursor(5, 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !leiste->hinweis().isEmpty(); }, 2000));
    EXPECT_EQ(leiste->hinweis(), "KNOT: Nummer · x [m] · **z [m]** · Neigung [Grad]");
    EXPECT_TRUE(leiste->text().contains("<b><u>z [m]</u></b>")) << leiste->text().toStdString();
    EXPECT_FALSE(leiste->text().contains("<b><u>x [m]</u></b>"));

    cursor(10, 4); // the profile name of QUER: and what the table gives for it
    leiste->aktualisiere();
    EXPECT_EQ(leiste->hinweis(),
              "QUER: Nummer · Werkstoff · **Profil (IPE, HEA, HEB, HEM)** – A = 53.812 cm², Iy = "
              "8356.11 cm⁴, h = 30.0 cm, hu = h/2");

    cursor(3, 2); // the count of the nodes
    leiste->aktualisiere();
    EXPECT_TRUE(leiste->hinweis().startsWith("SYST: Name · **Knoten (KNOT: 2)** · Werkstoffe (MATE: 1)"))
        << leiste->hinweis().toStdString();
    EXPECT_TRUE(leiste->text().contains("rgb(0, 110, 0)")); // a count that matches is green

    cursor(1, 0); // free text
    leiste->aktualisiere();
    EXPECT_TRUE(leiste->hinweis().isEmpty());
    EXPECT_TRUE(leiste->text().isEmpty());
}

// With "Automatisch berechnen" a count that no longer matches its block shows
// in the hint line at once (before the automatic run), whatever line the
// cursor is in, with a link to the line of the counts; once it matches again
// it goes. Without it the counts are not checked while typing.
TEST_F(Feldhinweis, AnzahlfehlerSofortImAutomatikbetrieb) {
    w->actAutomatisch->setChecked(true);
    tippe(QString(kText).replace("1 0.0 0.0\n2 6.0 0.0\n", "1 0.0 0.0\n2 6.0 0.0\n3 9.0 0.0\n"));
    cursor(1, 0); // free text: no hint, but the count
    leiste->aktualisiere();
    EXPECT_EQ(leiste->anzahlfehler(),
              "Unter SYST: sind für KNOT: 2 Zeilen angegeben, unter KNOT: (Zeile 4) stehen 3; die weiteren "
              "werden nicht gelesen.");
    EXPECT_TRUE(leiste->text().contains("<a href=\"zeile:3\">Zeile 3</a>")) << leiste->text().toStdString();
    // the link puts the cursor on the counts
    int gewaehlt = 0;
    QObject::connect(leiste, &gui::Feldhinweisleiste::zeileGewaehlt, [&](int z) { gewaehlt = z; });
    emit leiste->linkActivated("zeile:3");
    EXPECT_EQ(gewaehlt, 3);
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 3);
    EXPECT_TRUE(w->meldungsleiste->isHidden()); // the panel stays for the automatic run

    cursor(3, 2);
    leiste->aktualisiere();
    EXPECT_TRUE(leiste->hinweis().contains("**Knoten (KNOT: 3 Zeilen statt 2)**"))
        << leiste->hinweis().toStdString();

    tippe(kText);
    leiste->aktualisiere();
    EXPECT_TRUE(leiste->anzahlfehler().isEmpty());
    EXPECT_FALSE(leiste->text().contains("passt nicht"));

    w->actAutomatisch->setChecked(false);
    tippe(QString(kText).replace("E 2 1 1", "E 3 1 1"));
    leiste->aktualisiere();
    EXPECT_TRUE(leiste->anzahlfehler().isEmpty());
    // on the SYST: line the hint still shows the count in red
    cursor(3, 2);
    leiste->aktualisiere();
    EXPECT_TRUE(leiste->text().contains("rgb(190, 0, 0)"));
    EXPECT_TRUE(leiste->hinweis().contains("**Knoten (KNOT: 2 Zeilen statt 3)**"));
}

// The quick fix beside a count message sets the counts of the SYST: line from
// the lines the blocks hold: only that line changes, in one step of Rückgängig.
TEST_F(Feldhinweis, SchnellkorrekturSetztDieAnzahlen) {
    w->actAutomatisch->setChecked(true);
    const QString falsch = QString(kText)
                               .replace("1 0.0 0.0\n2 6.0 0.0\n", "1 0.0 0.0\n2 6.0 0.0\n3 9.0 0.0\n")
                               .replace("3 2 2\n", "3 2 2\n4 3 2\n");
    tippe(falsch);
    cursor(12, 0);
    leiste->aktualisiere();
    ASSERT_TRUE(leiste->text().contains("<a href=\"anzahlen\">Anzahlen aus den Zeilen setzen</a>"));
    emit leiste->linkActivated("anzahlen");
    const QString richtig =
        QString(falsch).replace("E 2 1 1 1 1 0 0 0 3 0 0 0 0", "E 3 1 1 1 1 0 0 0 4 0 0 0 0");
    EXPECT_EQ(w->txtDaten->toPlainText(), richtig);
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 12); // the cursor stays in its line
    EXPECT_TRUE(leiste->anzahlfehler().isEmpty());
    EXPECT_FALSE(leiste->text().contains("anzahlen"));
    w->txtDaten->undo();
    EXPECT_EQ(w->txtDaten->toPlainText(), falsch);

    // on the SYST: line the link stands beside the red counts, also without
    // the automatic run
    w->actAutomatisch->setChecked(false);
    cursor(3, 0);
    leiste->aktualisiere();
    EXPECT_TRUE(leiste->text().contains("href=\"anzahlen\""));
    // a fix made from the SYST: line leaves the cursor in the count it stood in
    cursor(3, 2);
    leiste->setzeAnzahlen();
    EXPECT_EQ(w->txtDaten->toPlainText(), richtig);
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 3);
    EXPECT_EQ(w->txtDaten->textCursor().positionInBlock(), 2);
    // a text without SYST: counts to set: the reason shows, nothing changes
    tippe("KNOT:\n1 0.0 0.0\n");
    leiste->setzeAnzahlen();
    EXPECT_EQ(w->txtDaten->toPlainText(), "KNOT:\n1 0.0 0.0\n");
    EXPECT_TRUE(leiste->text().contains("keine Zeile SYST:")) << leiste->text().toStdString();
}

// A text of many megabytes is not read at every keystroke: the line says that
// its hints are off.
TEST_F(Feldhinweis, SehrGrosserTextOhneHinweise) {
    QString gross = kText;
    const QString zeile = QString(99999, 'x') + "\n";
    while (gross.size() <= 4'000'000)
        gross += zeile;
    w->txtDaten->setPlainText(gross);
    cursor(5, 9);
    leiste->aktualisiere();
    EXPECT_TRUE(leiste->hinweis().isEmpty());
    EXPECT_TRUE(leiste->text().contains("ausgeschaltet"));
    w->txtDaten->setPlainText(kText);
    cursor(5, 9);
    leiste->aktualisiere();
    EXPECT_EQ(leiste->hinweis(), "KNOT: Nummer · x [m] · **z [m]** · Neigung [Grad]");
}

} // namespace fravo::test
