// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the structure by mouse: nodes, bars, supports, hinges and loads made
// with clicks, drags and context menus end up as the text a student would type;
// every edit is one undo step; a dragged node redraws the result drawing live.

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>

#include "Fenster.h"
#include "analysis/Ergebnis.h"
#include "app/Eingabefeld.h"
#include "app/PlotCanvas.h"
#include "app/ProtokollAnsicht.h"
#include "app/Zeichenmodus.h"
#include "input/Einlesen.h"

namespace fravo::test {
namespace {

namespace b = bearbeitung;
using gui::Zeichenmodus;

// The record lines under a keyword, as the reader takes them (up to the next keyword line).
QStringList block(const QString& text, const QString& kw) {
    const QStringList zeilen = text.split('\n');
    QStringList r;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (!zeilen[i].startsWith(kw)) continue;
        for (qsizetype j = i + 1; j < zeilen.size() && !zeilen[j].contains(':'); ++j)
            r << zeilen[j].trimmed();
        break;
    }
    return r;
}

QAction* imMenue(QMenu& m, QStringList pfad) {
    const QString name = pfad.takeFirst();
    for (QAction* a : m.actions()) {
        if (a->text() != name) continue;
        if (pfad.isEmpty()) return a;
        if (a->menu()) return imMenue(*a->menu(), pfad);
    }
    return nullptr;
}

class Zeichnen : public FensterTest {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        w->show();
        QApplication::processEvents();
        zm = w->zeichenmodus;
        // every dialog a test does not answer is cancelled
        zm->dialoge = {};
        zm->zeigeMenue = [this](QMenu& m, const QPoint&) {
            menues.push_back(m.actions().size());
            return pfad.isEmpty() ? nullptr : imMenue(m, pfad);
        };
    }
    void TearDown() override {
        w->actAutomatisch->setChecked(false);
        FensterTest::TearDown();
    }
    QAction* aktion(const QString& text) {
        for (QAction* m : w->menuBar()->actions())
            if (m->menu())
                for (QAction* e : m->menu()->actions())
                    if (e->text() == text) return e;
        return nullptr;
    }
    void neuZeichnen() {
        QAction* a = aktion("Neu (&zeichnen)");
        ASSERT_NE(a, nullptr);
        a->trigger();
        ASSERT_TRUE(zm->aktiv());
    }
    QPointF px(double x, double z) const { return zm->pixelVon(x, z); }
    void sende(QEvent::Type typ, const QPointF& p, Qt::MouseButton knopf, Qt::KeyboardModifiers mod = {}) {
        QWidget* c = w->canvas;
        QMouseEvent e(typ, p, c->mapToGlobal(p), knopf,
                      typ == QEvent::MouseButtonRelease ? Qt::NoButton : knopf, mod);
        QApplication::sendEvent(c, &e);
    }
    void klick(double x, double z, Qt::KeyboardModifiers mod = {}) {
        sende(QEvent::MouseButtonPress, px(x, z), Qt::LeftButton, mod);
        sende(QEvent::MouseButtonRelease, px(x, z), Qt::LeftButton, mod);
    }
    // a drag in steps, each drawn before the next (the live drawing is waited for)
    void ziehe(double x1, double z1, double x2, double z2, Qt::KeyboardModifiers mod = {}, int schritte = 6) {
        const QPointF a = px(x1, z1), e = px(x2, z2);
        sende(QEvent::MouseButtonPress, a, Qt::LeftButton, mod);
        for (int i = 1; i <= schritte; ++i) {
            sende(QEvent::MouseMove, a + (e - a) * (double(i) / schritte), Qt::LeftButton, mod);
            warteAufVorschau();
        }
        sende(QEvent::MouseButtonRelease, e, Qt::LeftButton, mod);
        QApplication::processEvents();
    }
    void warteAufVorschau() {
        for (int i = 0; i < 500 && zm->vorschauLaeuft(); ++i)
            QTest::qWait(2);
        QApplication::processEvents();
    }
    void rechtsklick(double x, double z, const QStringList& menuepfad) {
        pfad = menuepfad;
        const QPoint p = px(x, z).toPoint();
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->canvas->mapToGlobal(p));
        QApplication::sendEvent(w->canvas, &e);
        pfad.clear();
        QApplication::processEvents();
    }
    void taste(int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w->canvas, &e);
    }
    QString text() const { return w->txtDaten->toPlainText(); }
    QString syst() const { return block(text(), "SYST:").value(0); }
    // the line under a keyword of the template, as "Neu (zeichnen)" takes it over
    QString vorlage(const QString& kw) const {
        return block(lese(ordner.datei("inputs/Beispiel0.txt")), kw).value(0);
    }

    Zeichenmodus* zm = nullptr;
    QStringList pfad;
    std::vector<qsizetype> menues;
};

const b::StablastHinzufuegen kQ10{0, "q", 1, {10.0}};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRAVO_TEST_ASAN 1
#endif
#endif
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(FRAVO_TEST_ASAN)
constexpr bool kOptimiert = true;
#else
constexpr bool kOptimiert = false;
#endif

TEST_F(Zeichnen, EinfeldtraegerDerVorlageMitEinerHandvollKlicks) {
    neuZeichnen();
    EXPECT_EQ(syst(), "Tragwerk 0 1 1 0 1 0 0 0 0 0 0 0 0");
    EXPECT_FALSE(w->txtDaten->document()->isModified());
    // two clicks, one drag, two supports and the load: seven actions
    klick(0.0, 0.0);
    klick(6.0, 0.0);
    ziehe(0.0, 0.0, 6.0, 0.0);
    rechtsklick(0.0, 0.0, {"Lager", "festes Gelenklager (u + w)"});
    rechtsklick(6.0, 0.0, {"Lager", "verschiebliches Lager, hält w"});
    zm->dialoge.stablast = [](QWidget*, const Datensatz& d, int stab, int alt) {
        EXPECT_EQ(stab, 1);
        EXPECT_EQ(alt, 0);
        EXPECT_EQ(d.syst.anzStaebe, 1);
        auto e = kQ10;
        e.stab = stab;
        return std::optional(e);
    };
    rechtsklick(3.0, 0.0, {"Stablast hinzufügen ..."});

    EXPECT_EQ(syst(), "Tragwerk 2 1 1 1 1 1 0 0 3 0 0 0 0");
    EXPECT_EQ(block(text(), "KNOT:"), (QStringList{"1 0.0 0.0", "2 6.0 0.0"}));
    EXPECT_EQ(block(text(), "MATE:"), QStringList{vorlage("MATE:")});
    EXPECT_EQ(block(text(), "QUER:"), QStringList{vorlage("QUER:")});
    EXPECT_EQ(block(text(), "STAB:"), QStringList{"1 1 2 1"});
    EXPECT_EQ(block(text(), "SLAS:"), QStringList{"1 1 q 1 10.0"});
    EXPECT_EQ(block(text(), "RBED:"), (QStringList{"1 1 1", "2 1 2", "3 2 2"}));
    EXPECT_TRUE(zm->letzteMeldung().isEmpty()) << zm->letzteMeldung().toStdString();
    EXPECT_TRUE(w->txtDaten->document()->isModified());

    // it checks and calculates without a message: max M = q l² / 8 = 45 kNm at mid-span
    w->clickCalc();
    ASSERT_NE(w->ergebnis, nullptr);
    EXPECT_TRUE(a.boxen.empty()) << a.boxen.front().text.toStdString();
    EXPECT_NEAR(w->ergebnis->zustand(Lastsituation::lf(1), Zg::My, 1, 6), 45.0, 1e-9);
}

TEST_F(Zeichnen, ZweifeldtraegerMitKragarmAusStrichenInDenFreienRaum) {
    neuZeichnen();
    // each drag from the last node into free space makes the next node and bar
    ziehe(0.0, 0.0, 5.0, 0.0);
    ziehe(5.0, 0.0, 10.0, 0.0);
    ziehe(10.0, 0.0, 12.0, 0.0);
    rechtsklick(0.0, 0.0, {"Lager", "festes Gelenklager (u + w)"});
    rechtsklick(5.0, 0.0, {"Lager", "verschiebliches Lager, hält w"});
    rechtsklick(10.0, 0.0, {"Lager", "verschiebliches Lager, hält w"});
    zm->dialoge.stablast = [](QWidget*, const Datensatz&, int stab, int) {
        auto e = kQ10;
        e.stab = stab;
        return std::optional(e);
    };
    for (double x : {2.5, 7.5, 11.0})
        rechtsklick(x, 0.0, {"Stablast hinzufügen ..."});
    EXPECT_EQ(syst(), "Tragwerk 4 1 1 3 1 3 0 0 4 0 0 0 0");
    EXPECT_EQ(block(text(), "KNOT:"), (QStringList{"1 0.0 0.0", "2 5.0 0.0", "3 10.0 0.0", "4 12.0 0.0"}));
    EXPECT_EQ(block(text(), "STAB:"), (QStringList{"1 1 2 1", "2 2 3 1", "3 3 4 1"}));
    EXPECT_EQ(block(text(), "SLAS:"), (QStringList{"1 1 q 1 10.0", "2 2 q 1 10.0", "3 3 q 1 10.0"}));
    EXPECT_EQ(block(text(), "RBED:"), (QStringList{"1 1 1", "2 1 2", "3 2 2", "4 3 2"}));

    w->clickCalc();
    ASSERT_NE(w->ergebnis, nullptr);
    EXPECT_TRUE(a.boxen.empty());
    // the cantilever: M = -q a² / 2 = -20 kNm over the last support, 0 at the free end
    EXPECT_NEAR(w->ergebnis->zustand(Lastsituation::lf(1), Zg::My, 3, 0), -20.0, 1e-9);
    EXPECT_NEAR(w->ergebnis->zustand(Lastsituation::lf(1), Zg::My, 3, 12), 0.0, 1e-9);
}

TEST_F(Zeichnen, JedeBearbeitungIstEinSchrittVonRueckgaengigUndWiederholen) {
    neuZeichnen();
    const QString leer = text();
    klick(0.0, 0.0);
    const QString einKnoten = text();
    klick(4.0, 0.0);
    const QString zweiKnoten = text();
    ziehe(0.0, 0.0, 4.0, 0.0);
    const QString mitStab = text();
    EXPECT_EQ(block(mitStab, "STAB:"), QStringList{"1 1 2 1"});

    QAction* rueck = aktion("&Rückgängig");
    QAction* vor = aktion("&Wiederholen");
    ASSERT_NE(rueck, nullptr);
    ASSERT_NE(vor, nullptr);
    EXPECT_EQ(rueck->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(vor->shortcut(), QKeySequence("Ctrl+Y"));
    rueck->trigger();
    EXPECT_EQ(text(), zweiKnoten);
    rueck->trigger();
    EXPECT_EQ(text(), einKnoten);
    vor->trigger();
    vor->trigger();
    EXPECT_EQ(text(), mitStab);
    QApplication::processEvents();
    // the drawing follows the text: after undo the bar is gone from the data set
    rueck->trigger();
    QApplication::processEvents();
    ASSERT_NE(zm->modell(), nullptr);
    EXPECT_EQ(zm->modell()->syst.anzStaebe, 0);
    // typed text is undone the same way, one step for the typing
    vor->trigger();
    QApplication::processEvents();
    QTextCursor c = w->txtDaten->textCursor();
    c.movePosition(QTextCursor::Start);
    c.insertText("Mein Balken\n");
    EXPECT_TRUE(text().startsWith("Mein Balken\n"));
    rueck->trigger();
    EXPECT_EQ(text(), mitStab);
    rueck->trigger();
    rueck->trigger();
    rueck->trigger();
    EXPECT_EQ(text(), leer);
}

// Undo and redo leave the cursor at the record they take back or bring again,
// from the menu as from Ctrl+Z / Ctrl+Y in the input pane, not at the start
// of the text.
TEST_F(Zeichnen, RueckgaengigZeigtDieZeileDerAenderung) {
    neuZeichnen();
    klick(0.0, 0.0);
    klick(4.0, 0.0);
    klick(8.0, 0.0);
    QApplication::processEvents();
    const auto zeile = [this] { return w->txtDaten->textCursor().block().text(); };
    const auto nr = [this] { return w->txtDaten->textCursor().blockNumber(); };
    ASSERT_EQ(zeile(), "3 8.0 0.0");
    const int knoten3 = nr();
    // undo: the line where node 3 stood; redo: node 3 again
    aktion("&Rückgängig")->trigger();
    EXPECT_EQ(block(text(), "KNOT:").size(), 2);
    EXPECT_GE(nr(), knoten3 - 1);
    EXPECT_LE(nr(), knoten3);
    aktion("&Wiederholen")->trigger();
    EXPECT_EQ(zeile(), "3 8.0 0.0");
    // a moved node, undone by the keys in the input pane
    ziehe(4.0, 0.0, 4.0, -2.0, Qt::ShiftModifier);
    ASSERT_EQ(block(text(), "KNOT:").value(1), "2 4.0 -2.0");
    w->txtDaten->moveCursor(QTextCursor::Start);
    QTest::keyClick(w->txtDaten, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(block(text(), "KNOT:").value(1), "2 4.0 0.0");
    EXPECT_EQ(zeile(), "2 4.0 0.0");
    w->txtDaten->moveCursor(QTextCursor::Start);
    QTest::keyClick(w->txtDaten, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(zeile(), "2 4.0 -2.0");
    // typing is undone as before, one step
    w->txtDaten->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->txtDaten, "abc");
    QTest::keyClick(w->txtDaten, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(text().contains("abc"));
    EXPECT_EQ(block(text(), "KNOT:").value(1), "2 4.0 -2.0");
}

// A bar is split from its context menu at the grid point clicked, and a bar
// drawn onto the middle of another splits that one and joins it there, both
// as one step of undo.
TEST_F(Zeichnen, StabTeilenImMenueUndBeimZiehenAufEinenStab) {
    neuZeichnen();
    ziehe(0.0, 0.0, 6.0, 0.0);
    ASSERT_EQ(block(text(), "STAB:"), QStringList{"1 1 2 1"});
    rechtsklick(2.0, 0.0, {"Stab hier teilen (neuer Knoten bei x = 2.0 m, z = 0.0 m)"});
    EXPECT_EQ(block(text(), "KNOT:"), (QStringList{"1 0.0 0.0", "2 6.0 0.0", "3 2.0 0.0"}));
    EXPECT_EQ(block(text(), "STAB:"), (QStringList{"1 1 3 1", "2 3 2 1"}));
    const QString geteilt = text();
    // from free space onto bar 2 at x = 4 m
    ziehe(2.0, -3.0, 4.0, 0.0);
    EXPECT_EQ(block(text(), "KNOT:"),
              (QStringList{"1 0.0 0.0", "2 6.0 0.0", "3 2.0 0.0", "4 4.0 0.0", "5 2.0 -3.0"}));
    EXPECT_EQ(block(text(), "STAB:"), (QStringList{"1 1 3 1", "2 3 4 1", "3 4 2 1", "4 5 4 1"}));
    ASSERT_NE(zm->modell(), nullptr);
    aktion("&Rückgängig")->trigger();
    EXPECT_EQ(text(), geteilt);
    // a bar drawn from a node of the bar onto the bar itself would lie on it: refused
    ziehe(2.0, 0.0, 4.0, 0.0);
    EXPECT_EQ(text(), geteilt);
    EXPECT_TRUE(zm->letzteMeldung().contains("liegt schon Stab")) << zm->letzteMeldung().toStdString();
}

TEST_F(Zeichnen, WaehlenLoeschenUndVerschieben) {
    neuZeichnen();
    ziehe(0.0, 0.0, 4.0, 0.0);
    ziehe(4.0, 0.0, 4.0, -3.0);
    rechtsklick(0.0, 0.0, {"Lager", "Einspannung (u + w + φ)"});
    rechtsklick(4.0, -3.0, {"Lager", "festes Gelenklager (u + w)"});
    EXPECT_EQ(block(text(), "KNOT:"), (QStringList{"1 0.0 0.0", "2 4.0 0.0", "3 4.0 -3.0"}));
    EXPECT_EQ(block(text(), "RBED:"), (QStringList{"1 1 1", "2 1 2", "3 1 3", "4 3 1", "5 3 2"}));

    // a click selects a node and puts the input pane on its line (the two-way link)
    klick(4.0, -3.0);
    EXPECT_EQ(zm->auswahl(), (Zeichenmodus::Auswahl{Zeichenmodus::Auswahl::Art::knoten, 3}));
    EXPECT_EQ(w->txtDaten->textCursor().block().text(), "3 4.0 -3.0");
    // the selected node follows a drag; the grid of 0.5 m catches it
    ziehe(4.0, -3.0, 6.1, -2.9);
    EXPECT_EQ(block(text(), "KNOT:").value(2), "3 6.0 -3.0");
    // an unselected node is moved with Shift
    ziehe(4.0, 0.0, 3.0, 0.2, Qt::ShiftModifier);
    EXPECT_EQ(block(text(), "KNOT:").value(1), "2 3.0 0.0");
    EXPECT_EQ(block(text(), "STAB:"), (QStringList{"1 1 2 1", "2 2 3 1"}));

    // Entf on the canvas deletes the selected bar; a node takes its bars and supports along
    klick(4.5, -1.5);
    EXPECT_EQ(zm->auswahl(), (Zeichenmodus::Auswahl{Zeichenmodus::Auswahl::Art::stab, 2}));
    taste(Qt::Key_Delete);
    EXPECT_EQ(block(text(), "STAB:"), QStringList{"1 1 2 1"});
    EXPECT_EQ(block(text(), "KNOT:").size(), 3);
    klick(0.0, 0.0);
    taste(Qt::Key_Delete);
    EXPECT_EQ(syst(), "Tragwerk 2 1 1 0 1 0 0 0 2 0 0 0 0");
    EXPECT_EQ(block(text(), "KNOT:"), (QStringList{"1 3.0 0.0", "2 6.0 -3.0"}));
    EXPECT_EQ(block(text(), "RBED:"), (QStringList{"1 2 1", "2 2 2"}));
}

TEST_F(Zeichnen, AbgelehnteBearbeitungLaesstDenTextStehen) {
    neuZeichnen();
    ziehe(0.0, 0.0, 4.0, 0.0);
    const QString vorher = text();
    // a second bar between the same nodes is refused with a message
    ziehe(4.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(text(), vorher);
    EXPECT_FALSE(zm->letzteMeldung().isEmpty());
    // a drag that ends where it began draws nothing
    ziehe(0.0, 0.0, 0.1, 0.1);
    EXPECT_EQ(text(), vorher);
    // undo takes back the bar, not a refused edit
    aktion("&Rückgängig")->trigger();
    EXPECT_EQ(block(text(), "STAB:"), QStringList{});
}

TEST_F(Zeichnen, KoordinatenInDerStatusleisteUndRaster) {
    neuZeichnen();
    QLineEdit* feld = zm->txtKoordinaten;
    ASSERT_TRUE(feld->isVisibleTo(w.get()));
    feld->setText("1.25 -0.5");
    QTest::keyClick(feld, Qt::Key_Return);
    feld->setText("0 0 3.5 0");
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_TRUE(feld->text().isEmpty());
    EXPECT_EQ(block(text(), "KNOT:"), (QStringList{"1 1.25 -0.5", "2 0.0 0.0", "3 3.5 0.0"}));
    EXPECT_EQ(block(text(), "STAB:"), QStringList{"1 2 3 1"});
    // text that is no pair of numbers changes nothing and says why
    feld->setText("1,5 2");
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(block(text(), "KNOT:").size(), 3);
    EXPECT_TRUE(zm->letzteMeldung().contains("Dezimalpunkt")) << zm->letzteMeldung().toStdString();
    EXPECT_EQ(feld->text(), "1,5 2");

    // a click snaps to the grid: 0.5 m, then 2 m
    klick(6.2, 0.7);
    zm->setzeRaster(2.0);
    klick(8.7, -1.2);
    EXPECT_EQ(block(text(), "KNOT:").mid(3), (QStringList{"4 6.0 0.5", "5 8.0 -2.0"}));
    // the grid dialog sets it
    zm->dialoge.raster = [](QWidget*, double aktuell) {
        EXPECT_EQ(aktuell, 2.0);
        return std::optional(0.25);
    };
    zm->aktRaster->trigger();
    EXPECT_EQ(zm->raster(), 0.25);
}

TEST_F(Zeichnen, GelenkeQuerschnittKnotenlastenUndLastfaelle) {
    neuZeichnen();
    ziehe(0.0, 0.0, 5.0, 0.0);
    // the end of a bar: its outer fifth
    EXPECT_EQ(zm->zielBei(px(4.6, 0.0)).art, Zeichenmodus::Ziel::Art::stabende);
    EXPECT_EQ(zm->zielBei(px(4.6, 0.0)).ende, 2);
    EXPECT_EQ(zm->zielBei(px(2.5, 0.0)).art, Zeichenmodus::Ziel::Art::stab);
    rechtsklick(4.6, 0.0, {"Momentengelenk"});
    EXPECT_EQ(block(text(), "STAB:"), QStringList{"1 1 2 1 000001"});
    // the entry is checked now, and a second click takes the hinge away
    rechtsklick(4.6, 0.0, {"Momentengelenk"});
    EXPECT_EQ(block(text(), "STAB:"), QStringList{"1 1 2 1"});
    zm->dialoge.gelenke = [](QWidget*, const Datensatz&, int stab, int ende) {
        EXPECT_EQ(stab, 1);
        EXPECT_EQ(ende, 1);
        return std::optional<std::string>("001000");
    };
    rechtsklick(0.4, 0.0, {"Gelenke an diesem Stabende ..."});
    EXPECT_EQ(block(text(), "STAB:"), QStringList{"1 1 2 1 001000"});

    // a new section with a new material: three records, one step of undo
    zm->dialoge.querschnitt = [](QWidget*, const Datensatz&, int stab) {
        EXPECT_EQ(stab, 1);
        gui::Querschnittswahl q;
        q.werkstoff = b::WerkstoffHinzufuegen{"BETONE", 3000.0, 2.0, 1e-05, 25.0};
        q.querschnitt.flaeche = 1200.0;
        q.querschnitt.traegheitsmoment = 160000.0;
        q.querschnitt.hoehe = 40.0;
        return std::optional(q);
    };
    const QString vorQuerschnitt = text();
    rechtsklick(2.5, 0.0, {"Querschnitt und Werkstoff ..."});
    EXPECT_EQ(block(text(), "MATE:").value(1), "2 BETONE 3000 2 1e-05 25");
    EXPECT_EQ(block(text(), "QUER:").value(1), "2 2 1200 160000 40");
    EXPECT_EQ(block(text(), "STAB:"), QStringList{"1 1 2 2 001000"});
    aktion("&Rückgängig")->trigger();
    EXPECT_EQ(text(), vorQuerschnitt);

    // a nodal load, changed and deleted from the node's menu
    zm->dialoge.knotenlast = [](QWidget*, const Datensatz&, int knoten, int alt) {
        return std::optional(b::KnotenlastHinzufuegen{knoten, 2, 1, alt ? 15.0 : 20.0});
    };
    rechtsklick(5.0, 0.0, {"Knotenlast hinzufügen ..."});
    EXPECT_EQ(block(text(), "KLAS:"), QStringList{"1 2 2 1 20.0"});
    rechtsklick(5.0, 0.0, {"Knotenlast 1: Fz = 20.0 kN, LF 1", "ändern ..."});
    EXPECT_EQ(block(text(), "KLAS:"), QStringList{"1 2 2 1 15.0"});
    rechtsklick(5.0, 0.0, {"Knotenlast 1: Fz = 15.0 kN, LF 1", "löschen"});
    EXPECT_EQ(block(text(), "KLAS:"), QStringList{});

    // a second load case from the dialog of the free plane
    zm->dialoge.lastfaelle = [](QWidget*, const Datensatz& d) {
        EXPECT_EQ(d.syst.anzLastfaelle, 1);
        return std::optional<b::Bearbeitung>(b::LastfallHinzufuegen{"Schnee", std::nullopt, 0.0});
    };
    rechtsklick(3.0, 3.0, {"&Lastfälle und Kombinationen ..."});
    EXPECT_EQ(block(text(), "LAFA:").value(1), "2 Schnee");
}

TEST_F(Zeichnen, StablastenVerschiebungenUndQuerschnittNeuerStaebe) {
    neuZeichnen();
    ziehe(0.0, 0.0, 4.0, 0.0);
    rechtsklick(0.0, 0.0, {"Lager", "Einspannung (u + w + φ)"});
    // a support settlement of 1 cm, then deleted from the node's menu
    zm->dialoge.verformung = [](QWidget*, const Datensatz&, int knoten) {
        return std::optional(b::VerformungHinzufuegen{knoten, 2, 1, 0.01});
    };
    rechtsklick(0.0, 0.0, {"Eingeprägte Verschiebung hinzufügen ..."});
    EXPECT_EQ(block(text(), "VBED:"), QStringList{"1 1 2 1 0.01"});
    EXPECT_EQ(syst().split(' ').value(10), "1"); // anzVerfbed
    rechtsklick(0.0, 0.0, {"Verschiebung 1 löschen (w = 0.01 m, LF 1)"});
    EXPECT_EQ(block(text(), "VBED:"), QStringList{});
    EXPECT_EQ(syst().split(' ').value(10), "0");

    // a member load changed to a linear one, then deleted
    zm->dialoge.stablast = [](QWidget*, const Datensatz&, int stab, int alt) {
        b::StablastHinzufuegen e{stab, "q", 1, {5.0}};
        if (alt == 1) e.werte = {5.0, 8.0};
        return std::optional(e);
    };
    rechtsklick(2.0, 0.0, {"Stablast hinzufügen ..."});
    rechtsklick(2.0, 0.0, {"Stablast 1: q = 5.0, LF 1", "ändern ..."});
    EXPECT_EQ(block(text(), "SLAS:"), QStringList{"1 1 q 1 5.0 8.0"});
    rechtsklick(2.0, 0.0, {"Stablast 1: q = 5.0 … 8.0, LF 1", "löschen"});
    EXPECT_EQ(block(text(), "SLAS:"), QStringList{});

    // the section of the bars drawn next: a new one, which the next bar gets
    zm->dialoge.querschnitt = [](QWidget*, const Datensatz&, int stab) {
        EXPECT_EQ(stab, 0);
        gui::Querschnittswahl q;
        q.querschnitt = b::QuerschnittHinzufuegen{1, 53.8, 5790.0, 27.0, std::nullopt, {}};
        return std::optional(q);
    };
    zm->aktQuerschnitt->trigger();
    EXPECT_EQ(zm->querschnitt(), 2);
    ziehe(4.0, 0.0, 4.0, 3.0);
    EXPECT_EQ(block(text(), "QUER:").value(1), "2 1 53.8 5790 27");
    EXPECT_EQ(block(text(), "STAB:"), (QStringList{"1 1 2 1", "2 2 3 2"}));
}

TEST_F(Zeichnen, NeuZeichnenIstEinGepruefterLeererDatensatz) {
    const std::string vorlage = lese(ordner.datei("inputs/Beispiel0.txt")).toStdString();
    const std::string t = Zeichenmodus::leererDatensatz(vorlage);
    Meldungsliste m;
    const auto d = pruefeEingabedaten(t, m);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(m.liste.empty());
    EXPECT_EQ(d->syst.anzKnoten, 0);
    EXPECT_EQ(d->syst.anzStaebe, 0);
    EXPECT_EQ(d->syst.anzWerkstoffe, 1);
    EXPECT_EQ(d->syst.anzQuerschnitte, 1);
    EXPECT_EQ(d->syst.anzLastfaelle, 1);
    // also a template without these blocks gives a material and a section
    const auto ohne = pruefeEingabedaten(Zeichenmodus::leererDatensatz("nur Text\n"), m);
    ASSERT_NE(ohne, nullptr);
    EXPECT_EQ(ohne->syst.anzQuerschnitte, 1);
}

// Switched on over an empty pane it begins as "Neu (zeichnen)"; the status bar
// names what the pointer is over.
TEST_F(Zeichnen, ZeichnenAufLeeremTextBeginntNeuUndNenntDasZiel) {
    ASSERT_TRUE(text().isEmpty());
    zm->aktZeichnen->setChecked(true);
    ASSERT_TRUE(zm->aktiv());
    EXPECT_TRUE(zm->aktZeichnen->isChecked());
    EXPECT_EQ(syst(), "Tragwerk 0 1 1 0 1 0 0 0 0 0 0 0 0");
    ziehe(0.0, 0.0, 5.0, 0.0);
    sende(QEvent::MouseMove, px(5.0, 0.0) + QPointF(3, 0), Qt::NoButton);
    EXPECT_EQ(zm->lblPosition->text(), "Knoten 2: x = 5.0 m, z = 0.0 m");
    sende(QEvent::MouseMove, px(2.5, 0.0), Qt::NoButton);
    EXPECT_EQ(zm->lblPosition->text(), "Stab 1: x = 2.5 m, z = 0.0 m");
    sende(QEvent::MouseMove, px(0.5, 0.0), Qt::NoButton);
    EXPECT_EQ(zm->lblPosition->text(), "Stab 1, Anfang: x = 0.5 m, z = 0.0 m");
    // while a bar is drawn: its length, here of a 3-4-5 triangle
    sende(QEvent::MouseButtonPress, px(5.0, 0.0), Qt::LeftButton);
    sende(QEvent::MouseMove, px(6.0, 1.0), Qt::LeftButton);
    sende(QEvent::MouseMove, px(8.0, 4.0), Qt::LeftButton);
    EXPECT_EQ(zm->lblPosition->text(), "x = 8.0 m, z = 4.0 m, L = 5.0 m");
    taste(Qt::Key_Escape);
    sende(QEvent::MouseButtonRelease, px(8.0, 4.0), Qt::LeftButton);
    // Esc broke the drag off: no bar
    EXPECT_EQ(block(text(), "STAB:"), QStringList{"1 1 2 1"});
}

// A new node does not move the view; "Gesamtansicht" fits it to the structure.
TEST_F(Zeichnen, AnsichtBleibtStehenUndGesamtansichtPasstSieAn) {
    neuZeichnen();
    klick(0.0, 0.0);
    const QCPRange x0 = w->canvas->xAxis->range();
    klick(8.0, 2.0);
    EXPECT_NEAR(w->canvas->xAxis->range().lower, x0.lower, 1e-9);
    EXPECT_NEAR(w->canvas->xAxis->range().upper, x0.upper, 1e-9);
    // zoomed in on the origin, node 2 is off the canvas until the full view
    w->canvas->xAxis->setRange(-1.0, 1.0);
    w->canvas->yAxis->setRange(-1.0, 1.0);
    w->toolbar->aktVolleAnsicht->trigger();
    EXPECT_LT(w->canvas->xAxis->range().lower, 0.0);
    EXPECT_GT(w->canvas->xAxis->range().upper, 8.0);
    EXPECT_GT(std::max(w->canvas->yAxis->range().lower, w->canvas->yAxis->range().upper), 2.0);
}

TEST_F(Zeichnen, AusserhalbDesZeichnensBleibtDieMausBeimAlten) {
    neuZeichnen();
    klick(0.0, 0.0);
    zm->aktZeichnen->setChecked(false);
    EXPECT_FALSE(zm->aktiv());
    EXPECT_FALSE(zm->txtKoordinaten->isVisibleTo(w.get()));
    const QString vorher = text();
    klick(3.0, 0.0);
    EXPECT_EQ(text(), vorher);
}

// With "Automatisch berechnen" the result drawing on the canvas follows a dragged
// node while it moves: each step is calculated beside the window and drawn when
// its result is there, before (and without) any protocol. On every example at
// least 20 pictures a second (the steps come as fast as the pictures are drawn).
TEST_F(Zeichnen, LiveZeichnungBeimZiehenMitAutomatischBerechnen) {
    w->abwarten = false;
    w->actAutomatisch->setChecked(true);
    for (int beispiel = 1; beispiel <= 16; ++beispiel) {
        SCOPED_TRACE("Beispiel" + std::to_string(beispiel));
        zm->aktZeichnen->setChecked(false);
        w->clickExamOpen(beispiel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->ergebnis != nullptr && !w->laufAktiv(); }, 20000));
        QAction* sgs = nullptr;
        for (QAction* u : w->paintMenu->actions())
            if (u->menu() && u->text().startsWith("Zustandsgrößen am Gesamtsystem"))
                for (QAction* e : u->menu()->actions())
                    if (e->text() == "Schnittgrößen") sgs = e;
        ASSERT_NE(sgs, nullptr);
        sgs->trigger();
        ASSERT_EQ(w->auswahl, "SGS");
        zm->aktZeichnen->setChecked(true);
        ASSERT_EQ(w->auswahl, "SGS");
        warteAufVorschau();
        const qint64 protokoll = w->txtAusgabe->ende();
        const QString vorher = text();
        zm->setzeRaster(0.0);
        // the last node, with Shift, 40 steps of 0.02 of the view's width to the right
        ASSERT_NE(zm->modell(), nullptr);
        const int k = zm->modell()->syst.anzKnoten;
        const Knoten kn = zm->modell()->k[std::size_t(k)];
        const QPointF a = px(kn.x, kn.z);
        const QPointF schritt(0.004 * w->canvas->width(), 0.0);
        sende(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::ShiftModifier);
        // a pointer moving on every 10 ms, as a hand drags: the pictures come as
        // fast as calculation and drawing allow, each of the newest position
        const int schritte = 40;
        for (int i = 1; i <= schritte; ++i) {
            sende(QEvent::MouseMove, a + schritt * (i + 1), Qt::LeftButton, Qt::ShiftModifier);
            QTest::qWait(10);
        }
        warteAufVorschau();
        // the drawing is the result drawing of the moved structure
        ASSERT_FALSE(zm->basis().leer());
        EXPECT_NE(QString::fromStdString(zm->basis().titel).indexOf("-Verlauf"), -1) << zm->basis().titel;
        // nothing was written to the protocol while dragging, and the text is untouched
        EXPECT_EQ(w->txtAusgabe->ende(), protokoll);
        EXPECT_EQ(text(), vorher);
        const Zeichenmodus::Bildrate r = zm->bildrate();
        std::printf("Beispiel%d: Live-Zeichnung beim Ziehen %d Bilder in %.3f s = %.1f Bilder/s\n", beispiel,
                    r.bilder, r.sekunden, r.proSekunde());
        EXPECT_GE(r.bilder, 5);
        // the goal holds for the program as shipped; a sanitizer or debug build is slower
        if (kOptimiert) {
            EXPECT_GE(r.proSekunde(), 20.0);
        }
        // the node's last place in the drawing is where the pointer is
        const double xEnde = w->canvas->xAxis->pixelToCoord((a + schritt * (schritte + 1)).x());
        bool gefunden = false;
        for (const Trefferobjekt& t : zm->basis().trefferobjekte)
            if (t.art == Trefferobjekt::Art::knoten && t.nr == k) {
                gefunden = true;
                EXPECT_NEAR(t.x[0], xEnde, 1e-3 * std::abs(xEnde) + 1e-3);
            }
        EXPECT_TRUE(gefunden);
        sende(QEvent::MouseButtonRelease, a + schritt * (schritte + 1), Qt::LeftButton, Qt::ShiftModifier);
        QApplication::processEvents();
        // released: one edit of the text
        EXPECT_NE(text(), vorher);
        EXPECT_NEAR(zm->modell()->k[std::size_t(k)].x, xEnde, 1e-3 * std::abs(xEnde) + 1e-3);
        aktion("&Rückgängig")->trigger();
        EXPECT_EQ(text(), vorher);
        w->txtDaten->document()->setModified(false);
    }
}

} // namespace
} // namespace fravo::test
