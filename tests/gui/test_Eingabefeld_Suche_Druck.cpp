// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
// The input pane (line numbers, keywords, jump to a reported line, "Gehe zu
// Zeile"), finding text, the fixed-pitch fonts, the grouped load-situation box,
// saving with suffix and final line break.

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

#include "Fenster.h"
#include "Umgebung.h"
#include "app/Eingabefeld.h"
#include "app/GuiMeldungen.h"
#include "app/Lastauswahl.h"
#include "app/MainWindow.h"
#include "app/SubWindow.h"
#include "app/Suchleiste.h"
#include "app/Textdateien.h"

using fravo::gui::MainWindow;

namespace fravo::test {
namespace {

// Line 6 is the second node; "4,0" is no number.
const char* kKnotenFehler = R"(Traeger mit Tippfehler
SYST:
Traeger 3 1 1 2 1 0 0 0 3 0 0 0 0
KNOT:
1 0.0 0.0
2 4,0 0.0
3 8.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1
2 2 3 1
LAFA:
1 Eigen
RBED:
1 1 1
2 2 2
3 3 2
ENDE:
)";

class Fenster : public FensterTest {
  protected:
    QString zeilentext(QPlainTextEdit* e) { return e->textCursor().block().text(); }
    QAction* aktion(const QString& text) {
        for (QAction* m : w->menuBar()->actions())
            for (QAction* e : m->menu()->actions())
                if (e->text() == text) return e;
        return nullptr;
    }
};

// ---- jump to the line of a message ------------------------------------------

// The jump goes to the line the message carries; what its texts say of lines
// is for the reader and moves nothing.
TEST(Meldungszeile, SprungNachDemFeldNichtNachDemText) {
    const struct {
        Meldung meldung;
        int sprung; // 0: none
    } faelle[] = {
        {Meldung::fehler("Die Eingabe bei KNOT: in Zeile 6 ist fehlerhaft.", "", 6), 6},
        {Meldung::warnung("Warnung", "Der Stab 3 in Zeile 4 ...", 17), 17},
        {Meldung::fehler("Die Auflagerverformung 1 (VBED-Zeile 1)", "", 0), 0},
        {Meldung::warnung("Zeile 4 im Text", "Zeile 9 im Info", 0), 0},
        {Meldung::hinweis("Unter KLAS: stehen Datenzeilen (Zeile 22)", "", 22), 0}, // a note never jumps
    };
    for (const auto& f : faelle) {
        Attrappen a;
        const gui::Dialoge d = a.dialoge();
        gui::GuiMeldungen m(nullptr, d);
        int sprung = 0;
        m.setzeZeilensprung([&](int z) { sprung = z; });
        m.melde(f.meldung);
        EXPECT_EQ(sprung, f.sprung) << f.meldung.tx1;
        ASSERT_EQ(a.boxen.size(), 1u);
        EXPECT_EQ(a.boxen[0].text, QString::fromStdString(f.meldung.tx1)); // the text as it is
    }
}

TEST_F(Fenster, EingabefehlerZeigtDieFehlerhafteZeile) {
    w->txtDaten->setPlainText(kKnotenFehler);
    w->txtDaten->moveCursor(QTextCursor::End);
    EXPECT_FALSE(w->clickCheck(true));
    ASSERT_EQ(a.boxen.size(), 1u);
    ASSERT_TRUE(a.boxen[0].text.contains("Zeile 6")) << a.boxen[0].text.toStdString();
    // The cursor stands at the start of the faulty line, which is marked.
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 6);
    EXPECT_EQ(zeilentext(w->txtDaten), "2 4,0 0.0");
    EXPECT_EQ(w->txtDaten->textCursor().positionInBlock(), 0);
    EXPECT_EQ(w->txtDaten->markierteZeile(), 6);

    // The mark goes with the next edit; the cursor stays.
    w->txtDaten->insertPlainText("x");
    EXPECT_EQ(w->txtDaten->markierteZeile(), 0);

    // A warning about a line jumps as well; a note, a message without a line
    // (whatever its text says), or with a line the text does not have, leaves
    // the cursor alone.
    meldeEingabefehler(w->meldungen, "Warnung", "Ungewoehnlich", false, 3);
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 3);
    meldeInfos(w->meldungen, "Hinweis zu Zeile 9", "", 9);
    meldeEingabefehler(w->meldungen, "Warnung ohne Ort", "Zeile 7", false);
    meldeEingabefehler(w->meldungen, "Warnung", "Zeile 500", false, 500);
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 3);
    EXPECT_EQ(a.boxen.size(), 5u);
}

// The jump comes after the box: the callback must not run while it is open.
TEST(Meldungszeile, SprungErstNachDerBox) {
    Attrappen a;
    gui::Dialoge d = a.dialoge();
    std::vector<QString> ablauf;
    d.zeigeBox = [&](QMessageBox& b) { ablauf.push_back("Box " + b.windowTitle()); };
    gui::GuiMeldungen m(nullptr, d);
    m.setzeZeilensprung([&](int z) { ablauf.push_back("Zeile " + QString::number(z)); });
    EXPECT_THROW(meldeEingabefehler(m, "Fehler in Zeile 2", "", true, 2), Eingabeabbruch);
    EXPECT_EQ(ablauf, (std::vector<QString>{"Box Fehlermeldung", "Zeile 2"}));
}

// ---- input pane -------------------------------------------------------------

TEST_F(Fenster, EingabefeldSchluesselwoerterUndFreitext) {
    w->txtDaten->setPlainText("Freier Titel\nKNOT: vor SYST ist Text\nSYST:\nT 1\nKNOT: Knoten\n  MATE: "
                              "eingerueckt\nENDE:\n");
    QTextDocument* dok = w->txtDaten->document();
    auto formatAm = [&](int zeile) {
        const QTextBlock b = dok->findBlockByNumber(zeile - 1);
        const auto formate = b.layout()->formats();
        return formate.isEmpty() || formate[0].start != 0 ? QTextCharFormat() : formate[0].format;
    };
    const auto* h = w->txtDaten->hervorhebung();
    EXPECT_TRUE(formatAm(1).fontItalic());
    EXPECT_TRUE(formatAm(2).fontItalic()); // no block before SYST:
    EXPECT_EQ(formatAm(3).foreground(), h->formatSchluesselwort.foreground());
    EXPECT_EQ(formatAm(3).fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatAm(4).fontItalic());
    EXPECT_EQ(formatAm(5).foreground(), h->formatSchluesselwort.foreground());
    EXPECT_EQ(formatAm(6).fontWeight(), QTextCharFormat().fontWeight()); // not from the first column
    EXPECT_EQ(formatAm(7).foreground(), h->formatEnde.foreground());
    // Only the keyword is coloured, not the rest of its line.
    EXPECT_EQ(dok->findBlockByNumber(4).layout()->formats()[0].length, 5);

    // Removing SYST: makes the lines below free text again.
    QTextCursor c(dok->findBlockByNumber(2));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText("SYS");
    EXPECT_TRUE(formatAm(5).fontItalic());

    // Numbers in the margin: the margin grows with the number of lines.
    const int schmal = w->txtDaten->randbreite();
    w->txtDaten->setPlainText(QString("x\n").repeated(12000));
    EXPECT_GT(w->txtDaten->randbreite(), schmal);
    EXPECT_GT(w->txtDaten->viewport()->geometry().left(), schmal);
}

TEST_F(Fenster, GeheZuZeileUndRueckgaengig) {
    w->txtDaten->setPlainText(kAchtLastsituationen);
    QAction* gehe = aktion("&Gehe zu Zeile ...");
    ASSERT_NE(gehe, nullptr);
    EXPECT_EQ(gehe->shortcut(), QKeySequence("Ctrl+G"));
    a.zeilen = {12, 0, 9999};
    gehe->trigger();
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 12);
    EXPECT_EQ(zeilentext(w->txtDaten), "STAB:");
    EXPECT_EQ(w->txtDaten->markierteZeile(), 0); // a chosen line is no faulty line
    gehe->trigger();                             // cancelled
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 12);
    gehe->trigger(); // beyond the end: the last line
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), w->txtDaten->blockCount());

    // Undo and redo as the editor has them.
    w->txtDaten->document()->clearUndoRedoStacks();
    const QString vorher = w->txtDaten->toPlainText();
    w->txtDaten->insertPlainText("neu");
    w->txtDaten->undo();
    EXPECT_EQ(w->txtDaten->toPlainText(), vorher);
    w->txtDaten->redo();
    EXPECT_TRUE(w->txtDaten->toPlainText().endsWith("neu"));
}

// ---- finding ----------------------------------------------------------------

TEST(Suchen, VorwaertsRueckwaertsUmDasEndeHerum) {
    QPlainTextEdit e;
    e.setPlainText("KNOT: a\nSTAB: b\nknot c\nENDE:");
    auto treffer = [&] { return std::pair(e.textCursor().blockNumber() + 1, e.textCursor().selectedText()); };
    const std::pair<int, QString> kein{0, ""};
    // Forwards from the start, without regard to case, around the end.
    ASSERT_TRUE(gui::sucheImText(&e, "knot", false));
    EXPECT_EQ(treffer(), std::pair(1, QString("KNOT")));
    ASSERT_TRUE(gui::sucheImText(&e, "knot", false));
    EXPECT_EQ(treffer(), std::pair(3, QString("knot")));
    ASSERT_TRUE(gui::sucheImText(&e, "knot", false));
    EXPECT_EQ(treffer(), std::pair(1, QString("KNOT")));
    // Backwards from line 1 goes around the start to line 3.
    ASSERT_TRUE(gui::sucheImText(&e, "knot", true));
    EXPECT_EQ(treffer(), std::pair(3, QString("knot")));
    ASSERT_TRUE(gui::sucheImText(&e, "knot", true));
    EXPECT_EQ(treffer(), std::pair(1, QString("KNOT")));
    // Not found: the cursor stays.
    EXPECT_FALSE(gui::sucheImText(&e, "LAFA:", false));
    EXPECT_EQ(treffer(), std::pair(1, QString("KNOT")));
    EXPECT_FALSE(gui::sucheImText(&e, "", false));
}

TEST_F(Fenster, SuchenImFokussiertenTextfenster) {
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->txtDaten->setPlainText("SYST:\nKNOT:\nSTAB:\n");
    w->txtAusgabe->setPlainText("Protokoll\nKNOT: eins\nKNOT: zwei\n");

    // Ctrl+F from the protocol pane opens the bar on the protocol.
    w->txtAusgabe->setFocus();
    QTest::keyClick(w->txtAusgabe, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(w->suchleiste->isVisible());
    EXPECT_EQ(w->suchleiste->lblZiel->text(), "Suchen in Ausgabe:");
    // the line of the protocol's selection (the search selects its hit)
    const auto zeile = [&] {
        const std::string t = w->txtAusgabe->utf8Text();
        const auto bis = static_cast<std::size_t>(w->txtAusgabe->markierungAnfang());
        return static_cast<int>(std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(bis), '\n'));
    };
    QTest::keyClicks(w->suchleiste->feld, "KNOT");
    QTest::keyClick(w->suchleiste->feld, Qt::Key_Return);
    EXPECT_EQ(zeile(), 1);
    QTest::keyClick(w->suchleiste->feld, Qt::Key_Return);
    EXPECT_EQ(zeile(), 2);
    QTest::keyClick(w->suchleiste->feld, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(zeile(), 1);
    // The input pane is untouched.
    EXPECT_EQ(w->txtDaten->textCursor().position(), 0);

    // F3 from the input pane searches there for the same text.
    w->txtDaten->setFocus();
    QTest::keyClick(w->txtDaten, Qt::Key_F3);
    EXPECT_EQ(w->suchleiste->lblZiel->text(), "Suchen in Eingabe:");
    EXPECT_EQ(w->txtDaten->textCursor().blockNumber(), 1);
    EXPECT_EQ(w->txtDaten->textCursor().selectedText(), "KNOT");
    EXPECT_TRUE(w->suchleiste->gefunden());
    w->suchleiste->feld->setText("LAFA");
    QTest::keyClick(w->txtDaten, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_FALSE(w->suchleiste->gefunden());
    EXPECT_EQ(w->suchleiste->lblStatus->text(), "Nicht gefunden");
    EXPECT_EQ(w->txtDaten->textCursor().blockNumber(), 1);

    // Escape closes the bar and gives the pane the focus back.
    w->suchleiste->feld->setFocus();
    QTest::keyClick(w->suchleiste->feld, Qt::Key_Escape);
    EXPECT_FALSE(w->suchleiste->isVisible());
}

TEST(Suchen, EditorfensterHatEigeneSuche) {
    auto* s = new gui::SubWindow("Editor - Test");
    s->editor->setPlainText("eins\nzwei\ndrei zwei");
    s->show();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    s->editor->setFocus();
    QTest::keyClick(s->editor, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(s->suchleiste->isVisible());
    QTest::keyClicks(s->suchleiste->feld, "zwei");
    EXPECT_EQ(s->editor->textCursor().blockNumber(), 1);
    QTest::keyClick(s->editor, Qt::Key_F3);
    EXPECT_EQ(s->editor->textCursor().blockNumber(), 2);
    QTest::keyClick(s->editor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(s->editor->textCursor().blockNumber(), 1);
    s->close();
}

// ---- fonts ------------------------------------------------------------------

TEST_F(Fenster, FesteZeichenbreiteInAllenTextfenstern) {
    // A family that no machine has falls back to a fixed-pitch font.
    EXPECT_TRUE(QFontInfo(gui::editorSchrift("Gibt es nicht 4711", 10)).fixedPitch());
    EXPECT_EQ(gui::editorSchrift("Gibt es nicht 4711", 10).pointSize(), 10);
    // The family asked for is used wherever it is installed.
    if (QFontDatabase::hasFamily(w->schriftart) && QFontDatabase::isFixedPitch(w->schriftart)) {
        EXPECT_EQ(QFontInfo(w->txtDaten->font()).family(), w->schriftart);
    }

    w->txtAusgabe->setPlainText("Protokoll");
    w->clickOutProtokoll();
    ASSERT_TRUE(w->subWin);
    for (QWidget* e : {static_cast<QWidget*>(w->txtDaten), static_cast<QWidget*>(w->txtAusgabe),
                       static_cast<QWidget*>(w->subWin->editor)}) {
        EXPECT_TRUE(QFontInfo(e->font()).fixedPitch()) << QFontInfo(e->font()).family().toStdString();
        // Tables line up: a line of blanks is as wide as a line of digits.
        const QFontMetrics fm(e->font());
        EXPECT_EQ(fm.horizontalAdvance(QString(20, ' ')), fm.horizontalAdvance("12345678901234567890"));
    }
    w->subWin->btnTextPlus->click();
    EXPECT_TRUE(QFontInfo(w->subWin->editor->font()).fixedPitch());
    w->subWin->close();
}

// ---- saving -----------------------------------------------------------------

TEST(Speichern, EndungDesGewaehltenDateityps) {
    const QString txt = "Text-Datei (*.txt)", fravo = "fravo-Datei (*.fravo)";
    const struct {
        QString pfad, filter, erwartet;
    } faelle[] = {
        {"/tmp/b3mod", txt, "/tmp/b3mod.txt"},
        {"/tmp/b3mod", fravo, "/tmp/b3mod.fravo"},
        {"/tmp/b3mod", "HTML Datei (*.html)", "/tmp/b3mod.html"},
        {"/tmp/b3mod.txt", fravo, "/tmp/b3mod.txt"}, // a typed suffix stays
        {"/tmp/b3mod.dat", txt, "/tmp/b3mod.dat"},
        {"/tmp/ordner.x/b3mod", txt, "/tmp/ordner.x/b3mod.txt"}, // a dot in a folder is no suffix
        {"/tmp/b3mod", "Alle Dateien (*)", "/tmp/b3mod"},
        {"/tmp/b3mod", "", "/tmp/b3mod"},
        {"", txt, ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(gui::mitEndung(f.pfad, f.filter), f.erwartet)
            << f.pfad.toStdString() << " " << f.filter.toStdString();
}

TEST_F(Fenster, SpeichernUnterMitEndungUndSchlussumbruch) {
    struct Fall {
        const char* name;
        const char* typ; // empty: the dialog's first type
        const char* text;
        const char* datei;
        const char* inhalt;
    };
    const Fall faelle[] = {
        {"b3mod", "", "SYST:\nENDE:", "b3mod.txt", "SYST:\nENDE:\n"},
        {"b4mod", "fravo-Datei (*.fravo)", "SYST:\nENDE:\n", "b4mod.fravo", "SYST:\nENDE:\n"},
        {"b5mod.dat", "Text-Datei (*.txt)", "eine Zeile", "b5mod.dat", "eine Zeile\n"},
        {"b6mod", "", "zwei Leerzeilen\n\n", "b6mod.txt", "zwei Leerzeilen\n\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        w->txtDaten->setPlainText(QString::fromUtf8(f.text));
        a.speichern.push_back(ordner.datei(f.name));
        if (*f.typ) a.speicherTyp.push_back(f.typ);
        w->clickSaveAs();
        EXPECT_EQ(a.speicherFilter.back(), "Text-Datei (*.txt);;fravo-Datei (*.fravo)");
        EXPECT_EQ(lese(ordner.datei(f.datei)), QString::fromUtf8(f.inhalt));
        EXPECT_FALSE(QFile::exists(ordner.datei(f.name)) && QString(f.name) != f.datei);
        // The file written is the current one.
        EXPECT_EQ(w->aktuelleDatei, ordner.datei(f.datei));
    }
    EXPECT_TRUE(a.boxen.empty());
    // Saving again writes the text unchanged, with its one final line break.
    w->txtDaten->setPlainText("neu\n");
    w->clickSave();
    EXPECT_EQ(lese(ordner.datei("b6mod.txt")), "neu\n");

    // The editor window: the suffix of its own types.
    w->txtAusgabe->setPlainText("Protokoll");
    w->clickOutProtokoll();
    a.speichern.push_back(ordner.datei("protokoll"));
    w->subWin->btnSaveAs->click();
    EXPECT_EQ(lese(ordner.datei("protokoll.txt")), "Protokoll\n");
    a.speichern.push_back(ordner.datei("protokoll2"));
    a.speicherTyp.push_back("HTML Datei (*.html)");
    w->subWin->btnSaveAs->click();
    EXPECT_EQ(lese(ordner.datei("protokoll2.html")), "Protokoll\n");
    w->subWin->close();
}

// ---- load-situation box -----------------------------------------------------

TEST_F(Fenster, LastsituationenInGruppenMitGleichemIndex) {
    w->txtDaten->setPlainText(kAchtLastsituationen);
    QSignalSpy aenderungen(w->cboLast, &QComboBox::currentIndexChanged);
    ASSERT_TRUE(w->clickCheck(false));
    // Filling the box changes no choice and reports none.
    EXPECT_EQ(aenderungen.count(), 0);
    EXPECT_EQ(gui::lastsituationIndex(w->cboLast), 0);
    EXPECT_EQ(w->cboLast->currentText().trimmed(), "LF 1");

    // after every situation the envelope over both action combinations
    const QStringList erwartet{"Lastfälle",
                               "LF 1",
                               "LF 2",
                               "Lastkombinationen",
                               "LK 1",
                               "Einflusslinien",
                               "EL 1",
                               "Einwirkungskomb. I. Ordnung",
                               "EK 1-I",
                               "EK 2-I",
                               "Einwirkungskomb. II. Ordnung",
                               "EK 1-II",
                               "EK 2-II",
                               "Grenzlinien",
                               "Grenzlinien EK-II"};
    QStringList zeilen;
    for (int z = 0; z < w->cboLast->count(); ++z)
        zeilen << w->cboLast->itemText(z).trimmed();
    EXPECT_EQ(zeilen, erwartet);

    // Each load situation keeps its index j - 1, which the drawings read.
    const QStringList situationen = gui::lastsituationen(w->cboLast);
    for (int i = 0; i < situationen.size(); ++i) {
        gui::setzeLastsituationIndex(w->cboLast, i);
        EXPECT_EQ(w->cboLast->currentText(), situationen[i]);
        EXPECT_EQ(w->anzeige().last, auswahlsituationen(w->daten->syst)[static_cast<std::size_t>(i)]);
        EXPECT_EQ(gui::lastsituationDerZeile(w->cboLast, gui::zeileDerLastsituation(w->cboLast, i)), i);
    }
    EXPECT_EQ(aenderungen.count(), situationen.size() - 1); // once per change, the first was current
    // Headings cannot be chosen: the arrow keys pass over them.
    gui::setzeLastsituationIndex(w->cboLast, 1); // LF 2
    aenderungen.clear();
    QTest::keyClick(w->cboLast, Qt::Key_Down);
    EXPECT_EQ(w->cboLast->currentText(), "LK 1");
    EXPECT_EQ(aenderungen.count(), 1);
    QTest::keyClick(w->cboLast, Qt::Key_Up);
    EXPECT_EQ(w->cboLast->currentText(), "LF 2");
    EXPECT_EQ(gui::lastsituationDerZeile(w->cboLast, 0), -1);
    EXPECT_FALSE(w->cboLast->model()->flags(w->cboLast->model()->index(0, 0)) & Qt::ItemIsSelectable);

    // After a reset the box has its one item again, without heading.
    w->reset();
    EXPECT_EQ(w->cboLast->count(), 1);
    EXPECT_EQ(gui::lastsituationIndex(w->cboLast), 0);
}

// Printing: test_Drucken.cpp.

} // namespace
} // namespace fravo::test
