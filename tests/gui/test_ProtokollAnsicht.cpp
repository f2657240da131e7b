// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol view: its text, search, selection and copy, scrolling, and a
// protocol of millions of lines.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

#include "Umgebung.h"
#include "app/GuiProtokoll.h"
#include "app/ProtokollAnsicht.h"
#include "app/Seitenspeicher.h"
#include "app/SubWindow.h"
#include "base/Temporaerdatei.h"

namespace fravo::test {
namespace {

using gui::ProtokollAnsicht;

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// A shown view in the font of the window, with room for a few lines.
struct GezeigteAnsicht {
    ProtokollAnsicht v;
    GezeigteAnsicht(const std::string& text = {}) {
        v.setSchrift(gui::editorSchrift("Courier New", 10));
        v.resize(400, 200);
        v.show();
        if (!text.empty()) v.anhaengen(text);
        QCoreApplication::processEvents(); // scroll bars and scrolling follow there
    }
    QPoint punkt(qint64 zeile, qint64 spalte) const {
        // The left edge of a cell is the gap before its character.
        const QRectF z = v.zelle(zeile, spalte);
        return QPoint(int(z.left() + 1), int(z.center().y()));
    }
};

// The text of the view with the block semantics of the protocol, written out by
// hand; a QPlainTextEdit fed by the protocol sink holds the same.
TEST(Protokollansicht, TextNachBlockregeln) {
    struct Fall {
        std::vector<std::string> bloecke;
        const char* text;
        qint64 zeilen;
    };
    const Fall faelle[] = {
        {{"a"}, "a", 1},
        {{"a", "b\nc", "", "d"}, "a\nb\nc\n\nd", 5},
        {{"", "x"}, "\nx", 2},
        {{""}, "", 1},
        {{"\nmit Umbruch vorn", "Ende\n"}, "\nmit Umbruch vorn\nEnde\n", 4},
        {{"Größe σ = 1,5", "φ – λ\nÄÖÜß"}, "Größe σ = 1,5\nφ – λ\nÄÖÜß", 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        ProtokollAnsicht v;
        QPlainTextEdit pane;
        {
            gui::GuiProtokoll zurAnsicht(&v), zumPane(&pane);
            for (const auto& b : f.bloecke) {
                zurAnsicht.anhaengen(b);
                zumPane.anhaengen(b);
            }
        }
        EXPECT_EQ(v.utf8Text(), f.text);
        EXPECT_EQ(v.text(), u8(f.text));
        EXPECT_EQ(v.toPlainText(), pane.toPlainText());
        EXPECT_EQ(v.zeilenanzahl(), f.zeilen);

        // A later command starts on a new line; a cleared view on the first.
        v.anhaengen("weiter");
        EXPECT_EQ(v.utf8Text(), std::string(f.text) + "\nweiter");
        v.leeren();
        EXPECT_EQ(v.zeilenanzahl(), 0);
        v.anhaengen("neu");
        EXPECT_EQ(v.utf8Text(), "neu");
    }

    // The names of the text widget behave as there.
    ProtokollAnsicht v;
    v.setPlainText("erstes Protokoll");
    v.appendPlainText(u8("mehr für σ"));
    EXPECT_EQ(v.toPlainText(), u8("erstes Protokoll\nmehr für σ"));
    v.clear();
    EXPECT_TRUE(v.toPlainText().isEmpty());
}

// A text of several pages: bytes across page ends come back whole.
TEST(Protokollansicht, TextUeberSeitengrenzen) {
    std::string soll;
    ProtokollAnsicht v;
    for (int i = 0; i < 40000; ++i) { // 40000 lines of 40 to 49 bytes: about 1.8 MB
        const std::string b = "Zeile " + std::to_string(i) + ": Maß σ – " + std::string(i % 10 + 20, '.');
        soll += (i ? "\n" : "") + b;
        v.anhaengen(b);
    }
    EXPECT_EQ(v.utf8Text(), soll);
    EXPECT_EQ(v.text(), QString::fromStdString(soll));
    EXPECT_EQ(v.zeilenanzahl(), 40000);
    QTemporaryDir dir;
    QFile f(dir.filePath("prot.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(v.schreibe(f));
    f.close();
    EXPECT_EQ(lese(f.fileName()).toStdString(), soll);
}

TEST(Protokollansicht, SucheVorUndZurueckMitUmlauf) {
    GezeigteAnsicht g;
    ProtokollAnsicht& v = g.v;
    // Byte offsets: "Knoten 1\n" 0..8, "Stab 1 Maß\n" 9..20 (ß has two bytes),
    // "Knoten 2" 21..28, "Stab 2 Maß" 30..
    v.anhaengen("Knoten 1\nStab 1 Maß");
    v.anhaengen("Knoten 2\nStab 2 Maß");
    struct Schritt {
        const char* text;
        bool rueckwaerts;
        qint64 anfang;
    };
    const Schritt schritte[] = {
        {"Knoten", false, 0}, {"Knoten", false, 21}, {"Knoten", false, 0}, // wraps at the end
        {"Knoten", true, 21},                                              // wraps at the start
        {"Knoten", true, 0},  {"Maß", false, 16},    {"Maß", false, 37},
        {"Maß", false, 16},   {"Maß", true, 37},     {"2\nStab", false, 28},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(std::string(s.text) + (s.rueckwaerts ? " zurück" : " vor"));
        ASSERT_TRUE(v.suche(u8(s.text), s.rueckwaerts));
        EXPECT_EQ(v.markierungAnfang(), s.anfang);
        EXPECT_EQ(v.markierungEnde(), s.anfang + qint64(std::strlen(s.text)));
        EXPECT_EQ(v.markierterText(), u8(s.text));
    }
    // Nothing found: the selection stays.
    EXPECT_FALSE(v.suche("fehlt", false));
    EXPECT_FALSE(v.suche("", false));
    EXPECT_EQ(v.markierterText(), "2\nStab");
}

// Hits across the end of a page of storage and far down: found both ways and
// scrolled into sight.
TEST(Protokollansicht, SucheUeberSeitengrenzeUndWeitUnten) {
    GezeigteAnsicht g;
    ProtokollAnsicht& v = g.v;
    const qint64 seite = qint64(1) << 20;
    // 1 MiB - 3 dots, then the word: it starts 3 bytes before the page end.
    v.anhaengen(std::string(size_t(seite - 3), '.') + "GESUCHT" + std::string(50, '.'));
    std::string zeilen;
    for (int i = 0; i < 5000; ++i)
        zeilen += "Zeile\n";
    v.anhaengen(zeilen + "am Ende steht Wort");
    for (bool rueckwaerts : {false, true}) {
        v.markiere(0, 0);
        ASSERT_TRUE(v.suche("GESUCHT", rueckwaerts));
        EXPECT_EQ(v.markierungAnfang(), seite - 3);
        EXPECT_EQ(v.verticalScrollBar()->value(), 0);
        EXPECT_GT(v.horizontalScrollBar()->value(), 0);
    }
    ASSERT_TRUE(v.suche("Wort", false));
    EXPECT_EQ(v.markierterText(), "Wort");
    // The hit on line 5002 stands on the last row in sight.
    EXPECT_EQ(v.verticalScrollBar()->value(), v.verticalScrollBar()->maximum());
    EXPECT_EQ(v.zeilenanzahl(), 5002);
}

TEST(Protokollansicht, MarkierenUndKopierenMitUmlauten) {
    GezeigteAnsicht g("Größe  σ\nφ = 1,5 λ\n– Ende");
    ProtokollAnsicht& v = g.v;
    QClipboard* cb = QGuiApplication::clipboard();

    // Click before "ö" (column 2 though byte 2), shift+click before " Ende".
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, g.punkt(0, 2));
    QTest::mouseClick(v.viewport(), Qt::LeftButton, Qt::ShiftModifier, g.punkt(2, 1));
    EXPECT_EQ(v.markierterText(), u8("öße  σ\nφ = 1,5 λ\n–"));
    cb->clear();
    QTest::keyClick(&v, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(cb->text(), u8("öße  σ\nφ = 1,5 λ\n–"));

    // Dragging from the end of line 2 back to column 4 of line 1.
    QTest::mousePress(v.viewport(), Qt::LeftButton, {}, g.punkt(1, 30));
    QTest::mouseMove(v.viewport(), g.punkt(1, 4));
    QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, g.punkt(1, 4));
    EXPECT_EQ(v.markierterText(), u8("1,5 λ"));
    v.copy();
    EXPECT_EQ(cb->text(), u8("1,5 λ"));

    // A double click takes the number between the blanks.
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, g.punkt(1, 5));
    EXPECT_EQ(v.markierterText(), "1,5");

    QTest::keyClick(&v, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(v.markierterText(), u8("Größe  σ\nφ = 1,5 λ\n– Ende"));
}

// The window has Ctrl+A for another command; with the focus in the pane the
// keys select all there, while the window's other shortcuts still work.
TEST(Protokollansicht, FensterkuerzelUndEigeneTasten) {
    QWidget fenster;
    auto* v = new ProtokollAnsicht(&fenster);
    v->resize(300, 200);
    int ctrlA = 0, shiftL = 0;
    auto* a = new QAction(&fenster);
    a->setShortcut(QKeySequence("Ctrl+A"));
    QObject::connect(a, &QAction::triggered, [&] { ++ctrlA; });
    fenster.addAction(a);
    auto* l = new QAction(&fenster);
    l->setShortcut(QKeySequence("Shift+L"));
    QObject::connect(l, &QAction::triggered, [&] { ++shiftL; });
    fenster.addAction(l);
    fenster.show();
    fenster.activateWindow();
    if (!QTest::qWaitForWindowActive(&fenster)) GTEST_SKIP() << "no active window on this platform";
    v->setFocus();
    v->anhaengen("Zeile 1\nZeile 2");

    QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(v->markierterText(), "Zeile 1\nZeile 2");
    EXPECT_EQ(ctrlA, 0);
    QTest::keyClick(v, Qt::Key_L, Qt::ShiftModifier);
    EXPECT_EQ(shiftL, 1);
    EXPECT_EQ(v->toPlainText(), "Zeile 1\nZeile 2");
}

// Scrolling: keys, and a width in characters, not bytes.
TEST(Protokollansicht, BlaetternUndBreite) {
    std::string text;
    for (int i = 1; i <= 1000; ++i)
        text += "Zeile " + std::to_string(i) + "\n";
    GezeigteAnsicht g(text + std::string(200, 'a'));
    ProtokollAnsicht& v = g.v;
    QScrollBar* vs = v.verticalScrollBar();
    // After the append the end is in sight.
    ASSERT_GT(vs->maximum(), 0);
    EXPECT_EQ(vs->value(), vs->maximum());
    EXPECT_EQ(vs->maximum(), 1001 - vs->pageStep());

    QTest::keyClick(&v, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(vs->value(), 0);
    QTest::keyClick(&v, Qt::Key_PageDown);
    EXPECT_EQ(vs->value(), vs->pageStep());
    QTest::keyClick(&v, Qt::Key_PageUp);
    EXPECT_EQ(vs->value(), 0);
    QTest::keyClick(&v, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(vs->value(), vs->maximum());

    // 200 "a" and 200 "ä" (400 bytes) are equally wide.
    const int breiteA = v.horizontalScrollBar()->maximum();
    ASSERT_GT(breiteA, 0);
    v.leeren();
    std::string umlaute;
    for (int i = 0; i < 200; ++i)
        umlaute += "ä";
    v.anhaengen(umlaute);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.horizontalScrollBar()->maximum(), breiteA);
    QTest::keyClick(&v, Qt::Key_End);
    EXPECT_EQ(v.horizontalScrollBar()->value(), breiteA);

    // The font comes from outside; a larger one shows fewer lines per page.
    const int seite = vs->pageStep();
    v.setSchrift(gui::editorSchrift("Courier New", 20));
    EXPECT_LT(vs->pageStep(), seite);
}

long rssKiB() {
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> felder = f.readAll().split(' ');
    return felder.size() > 1 ? felder[1].toLong() * 4 : -1; // pages of 4 KiB
}

// Two million lines in one block: the append returns at once, the index is
// built in slices that leave the event loop free, and text plus index take
// about the size of the text.
TEST(Protokollansicht, ZweiMillionenZeilen) {
    const int n = 2'000'000;
    std::string block;
    block.reserve(size_t(n) * 64);
    for (int i = 0; i < n; ++i) {
        block += "  Stab " + std::to_string(i % 99 + 1) + "  x = 0.500 m  N = -12.345 kN  σ = 1.234 MN/m² ";
        block += std::to_string(i);
        if (i + 1 < n) block += '\n';
    }
    GezeigteAnsicht g;
    ProtokollAnsicht& v = g.v;
    const long rssVorher = rssKiB();

    QElapsedTimer uhr;
    uhr.start();
    v.anhaengen(block);
    const qint64 anhaengenMs = uhr.elapsed();
    EXPECT_FALSE(v.bereit()); // the index is left to the event loop

    qint64 laengsteRunde = 0;
    while (!v.bereit()) {
        uhr.restart();
        QCoreApplication::processEvents();
        laengsteRunde = std::max(laengsteRunde, uhr.elapsed());
    }
    EXPECT_LT(laengsteRunde, 250) << "ms in one turn of the event loop";
    uhr.restart();
    v.viewport()->repaint();
    EXPECT_LT(uhr.elapsed(), 250) << "ms for a paint";
    const long rssNachher = rssKiB();

    // The append costs about a copy of the block into fresh memory (which is all
    // that a machine whose memory is slow to map spends its time on).
    uhr.restart();
    const std::string kopie(block);
    const qint64 kopieMs = uhr.elapsed();
    EXPECT_LT(anhaengenMs, 2 * kopieMs + 100) << "ms for the append, " << kopieMs << " ms for a copy";

    EXPECT_EQ(v.zeilenanzahl(), n);
    EXPECT_EQ(v.verticalScrollBar()->value(), v.verticalScrollBar()->maximum());
    EXPECT_EQ(v.groesse(), qint64(block.size()));
    EXPECT_LT(v.speicherbedarf(), qint64(block.size()) * 13 / 10);
    if (rssVorher > 0) {
        EXPECT_LT((rssNachher - rssVorher) * 1024, qint64(block.size()) * 3 / 2);
    }

    // The hit ends the line before the last; it is scrolled into sight.
    ASSERT_TRUE(v.suche("σ = 1.234 MN/m² 1999998", true));
    EXPECT_EQ(v.markierungEnde(), qint64(block.rfind('\n')));
    const QScrollBar* vs = v.verticalScrollBar();
    EXPECT_LE(vs->value(), n - 2);
    EXPECT_GT(vs->value() + vs->pageStep(), n - 2);
}

// Beyond its memory limit the text goes into a temporary file, page by page: the
// text reads back byte for byte, the memory held stays at the limit plus the page
// cache, and clearing gives both back. Cut back into the part on file, appending
// goes on from there.
TEST(Protokollansicht, TextAufDateiKuerzenUndLeeren) {
    const qint64 seite = gui::Seitenspeicher::kSeite;
    ProtokollAnsicht v;
    v.setzeSpeichergrenze(2 * seite);
    std::string soll;
    std::vector<qint64> groessen;      // size after every block
    for (int i = 0; i < 120000; ++i) { // about 6 MB in blocks of a few lines
        std::string b = "Block " + std::to_string(i) + " σ";
        for (int k = 0; k < i % 4; ++k)
            b += "\n  Zeile " + std::to_string(k) + std::string(size_t(i % 13), '-');
        soll += (i ? "\n" : "") + b;
        v.anhaengen(b);
        groessen.push_back(qint64(soll.size()));
    }
    const qint64 zeilen = qint64(std::count(soll.begin(), soll.end(), '\n')) + 1;
    EXPECT_EQ(v.utf8Text(), soll);
    EXPECT_EQ(v.zeilenanzahl(), zeilen);
    EXPECT_GE(v.aufDatei(), qint64(soll.size()) - 3 * seite);
    EXPECT_LE(v.speicherbedarf(), (3 + gui::Seitenspeicher::kCacheSeiten) * seite);
    ASSERT_TRUE(v.suche("Block 12 σ", false));
    EXPECT_EQ(v.markierungAnfang(), qint64(soll.find("Block 12 σ")));
    ASSERT_TRUE(v.suche("Block 119998 σ", true));
    EXPECT_EQ(v.markierungAnfang(), qint64(soll.find("Block 119998 σ")));

    // back to the size after a block in the middle of a page on file, then on
    const qint64 n = groessen[50000];
    ASSERT_NE(n % seite, 0);
    v.kuerzeAuf(n);
    soll.resize(size_t(n));
    EXPECT_EQ(v.utf8Text(), soll);
    EXPECT_EQ(v.zeilenanzahl(), qint64(std::count(soll.begin(), soll.end(), '\n')) + 1);
    for (int i = 0; i < 30000; ++i) {
        const std::string b = "Neu " + std::to_string(i) + std::string(size_t(i % 50), '+');
        soll += "\n" + b;
        v.anhaengen(b);
    }
    EXPECT_EQ(v.utf8Text(), soll);
    EXPECT_EQ(v.zeilenanzahl(), qint64(std::count(soll.begin(), soll.end(), '\n')) + 1);
    ASSERT_TRUE(v.suche("Neu 29999", false));
    EXPECT_EQ(v.markierungAnfang(), qint64(soll.rfind("Neu 29999")));

    v.leeren();
    EXPECT_EQ(v.aufDatei(), 0);
    EXPECT_EQ(v.speicherbedarf(), 0);
    v.anhaengen("wieder da");
    EXPECT_EQ(v.utf8Text(), "wieder da");
}

// The temporary file has no name from the start: nothing is left in the
// temporary folder, also while the text is on file.
TEST(Protokollansicht, KeineDateiImTemporaerenOrdner) {
    QTemporaryDir tmp;
    const QByteArray alt = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    {
        ProtokollAnsicht v;
        v.setzeSpeichergrenze(gui::Seitenspeicher::kSeite);
        v.anhaengen(std::string(size_t(5 * gui::Seitenspeicher::kSeite), 'x'));
        EXPECT_GT(v.aufDatei(), 0);
        EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    if (alt.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", alt);
}

// TMPDIR for the lifetime of the object.
class Tmpdir {
  public:
    explicit Tmpdir(const QString& pfad) : alt_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(pfad));
    }
    ~Tmpdir() {
        if (alt_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", alt_);
    }

  private:
    QByteArray alt_;
};

// A run as the pane gets it from a check and a calculation: the banner, lines
// of one width, the time stamp. Every run of the same line count has the same size.
std::string lauf(int nr, int zeilen) {
    char zeile[64];
    std::string s = " *************  NUR FÜR STUDIENZWECKE  *************\n";
    for (int i = 0; i < zeilen; ++i) {
        std::snprintf(zeile, sizeof zeile, "Lauf %02d Zeile %05d ", nr, i);
        s += zeile + std::string(40, '-') + "\n";
    }
    std::snprintf(zeile, sizeof zeile, "  Die Berechnung erfolgte am 01.02.2026 um 10:00:%02d Uhr", nr);
    return s + zeile;
}

// runs from..bis as the view joins them
std::string laeufe(int von, int bis, int zeilen) {
    std::string s;
    for (int nr = von; nr <= bis; ++nr) {
        if (nr > von) s.push_back('\n');
        s.append(lauf(nr, zeilen));
    }
    return s;
}

// MB as the line in front of the text gives them: whole megabytes, rounded up
std::string mb(qint64 bytes) {
    return std::to_string((bytes + 999999) / 1000000);
}

std::string entferntZeile(int laeufe, qint64 bytes, qint64 grenze, const QString& ordner) {
    return (laeufe == 1
                ? "*** Der älteste Lauf (" + mb(bytes) + " MB) wurde"
                : "*** Die ältesten " + std::to_string(laeufe) + " Läufe (" + mb(bytes) + " MB) wurden") +
           " aus dem Ausgabeprotokoll entfernt; es behält ältere Läufe bis zu " + mb(grenze) + " MB" +
           (ordner.isEmpty() ? std::string() : " (Ordner " + ordner.toStdString() + ")") + ". ***";
}

// Beyond the bound the oldest runs go, as few as bring the text within it; the
// line in front says how many and how much. What stays reads byte for byte,
// keeps its positions (a mark taken before still cuts at the same place), its
// outline and its search; the file reuses the places of the runs that went.
TEST(Protokollansicht, GrenzeEntferntDieAeltestenLaeufe) {
    const qint64 seite = gui::Seitenspeicher::kSeite;
    QTemporaryDir tmp;
    const Tmpdir t(tmp.path());
    const int zeilen = 24000;                            // a run of 1.46 MB
    const qint64 s = qint64(lauf(1, zeilen).size()) + 1; // a run and its line break
    // 4.5 runs: after the fifth the first goes, four stay
    const qint64 grenze = s * 9 / 2;
    ProtokollAnsicht v;
    v.setzeSpeichergrenze(2 * seite);
    v.setzeProtokollgrenze(grenze);
    EXPECT_EQ(v.protokollgrenze(), grenze);
    qint64 markeVor10 = -1;
    for (int nr = 1; nr <= 10; ++nr) {
        if (nr == 10) markeVor10 = v.ende();
        v.anhaengen(lauf(nr, zeilen));
        EXPECT_LE(v.groesse(), grenze) << "nach Lauf " << nr;
        if (nr == 5) {
            EXPECT_EQ(v.utf8Text(), entferntZeile(1, s, grenze, tmp.path()) + "\n" + laeufe(2, 5, zeilen));
        }
    }
    const std::string zeile = entferntZeile(6, 6 * s, grenze, tmp.path());
    EXPECT_EQ(v.utf8Text(), zeile + "\n" + laeufe(7, 10, zeilen));
    EXPECT_EQ(v.ende(), 10 * s - 1);
    EXPECT_EQ(v.anfang(), 6 * s - qint64(zeile.size()) - 1);
    EXPECT_EQ(v.zeilenanzahl(), 1 + 4 * (zeilen + 2));
    // 10 runs of 1.5 MB went through a file of about 5 runs
    EXPECT_GT(v.aufDatei(), 0);
    EXPECT_LE(v.dateigroesse(), grenze + s + 2 * seite);

    // the outline starts with the first run kept; runs keep their numbers
    const auto& e = v.gliederung().eintraege();
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.front().ebene, 0);
    EXPECT_EQ(e.front().text, "Lauf 7");
    EXPECT_EQ(e.front().byte, 6 * s);
    EXPECT_EQ(std::count_if(e.begin(), e.end(), [](const auto& x) { return x.ebene == 0; }), 4);
    // positions count from the first byte ever written
    ASSERT_TRUE(v.suche("Lauf 08 Zeile 00010 ", false));
    EXPECT_EQ(v.markierungAnfang(), 7 * s + qint64(lauf(8, zeilen).find("Lauf 08 Zeile 00010 ")));
    EXPECT_FALSE(v.suche("Lauf 06 Zeile", false));
    v.springeZu(e.front().byte);
    EXPECT_EQ(v.markierterText(), " *************  NUR FÜR STUDIENZWECKE  *************");
    v.selectAll();
    EXPECT_EQ(v.markierterText().toStdString(), v.utf8Text());

    // a mark taken before the last removal cuts where it did
    v.kuerzeAuf(markeVor10);
    EXPECT_EQ(v.utf8Text(), zeile + "\n" + laeufe(7, 9, zeilen));
    EXPECT_EQ(v.zeilenanzahl(), 1 + 3 * (zeilen + 2));
    v.anhaengen(lauf(10, zeilen));
    v.anhaengen(lauf(11, zeilen));
    EXPECT_EQ(v.utf8Text(), entferntZeile(7, 7 * s, grenze, tmp.path()) + "\n" + laeufe(8, 11, zeilen));

    v.leeren();
    EXPECT_EQ(v.aufDatei(), 0);
    EXPECT_EQ(v.dateigroesse(), 0);
    EXPECT_EQ(v.anfang(), 0);
    v.anhaengen("neu");
    EXPECT_EQ(v.utf8Text(), "neu");
}

// 2 GB, or a tenth of the space in the folder (free and the file's own), but
// never less than the text held in memory.
TEST(Protokollansicht, AutomatischeGrenze) {
    const qint64 mib = qint64(1) << 20, gib = qint64(1) << 30;
    struct Fall {
        qint64 frei, datei, imSpeicher, grenze;
    };
    const Fall faelle[] = {
        {100 * gib, 0, 32 * mib, 2 * gib},                     // a large disk: 2 GB
        {5'000'000'000, 1'000'000'000, 32 * mib, 600'000'000}, // a tenth of 6 GB
        {100'000'000, 0, 32 * mib, 32 * mib},                  // a nearly full disk: the part in memory
        {-1, 0, 32 * mib, 2 * gib},                            // not known (no file yet)
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ProtokollAnsicht::automatischeGrenze(f.frei, f.datei, f.imSpeicher), f.grenze)
            << f.frei << " frei, " << f.datei << " in der Datei";
}

// A folder that fills up (the file takes 5 pages): the notice under the text
// says so, the bound shrinks to what the file held then plus the part in
// memory, and the oldest runs go. Nothing of the runs kept is lost.
TEST(Protokollansicht, VollerOrdnerWirdGemeldet) {
    const qint64 seite = gui::Seitenspeicher::kSeite;
    QTemporaryDir tmp;
    const Tmpdir t(tmp.path());
    const int zeilen = 24600; // a run of 1.5 MB
    const qint64 s = qint64(lauf(1, zeilen).size()) + 1;
    GezeigteAnsicht g;
    ProtokollAnsicht& v = g.v;
    v.setzeSpeichergrenze(2 * seite);
    v.setzeDateikapazitaet(5);
    v.setzeProtokollgrenze(100 * seite);
    v.anhaengen(lauf(1, zeilen));
    EXPECT_TRUE(v.hinweis().isEmpty());
    for (int nr = 2; nr <= 8; ++nr)
        v.anhaengen(lauf(nr, zeilen));
    // the sixth page found the folder full: 5 pages in the file, 2 in memory,
    // that is 4 runs of 1.5 MB (5 would be 7.5 MB)
    const qint64 grenze = 7 * seite;
    EXPECT_EQ(v.protokollgrenze(), grenze);
    EXPECT_EQ(v.utf8Text(), entferntZeile(4, 4 * s, grenze, tmp.path()) + "\n" + laeufe(5, 8, zeilen));
    EXPECT_EQ(v.dateigroesse(), 5 * seite);
    const QString voll = "Der Ordner " + tmp.path() + " für temporäre Dateien ist voll (" +
                         QString::fromLocal8Bit(std::strerror(ENOSPC)) + ").";
    EXPECT_TRUE(v.hinweis().startsWith(voll + " Das Ausgabeprotokoll behält darum nur so viel"))
        << v.hinweis().toStdString();
    QCoreApplication::processEvents();
    const auto* leiste = v.findChild<QLabel*>("protokollHinweis");
    ASSERT_NE(leiste, nullptr);
    EXPECT_TRUE(leiste->isVisible());
    // the notice takes a strip under the text, the text keeps the rest
    EXPECT_LE(v.viewport()->geometry().bottom(), leiste->geometry().top());
    v.leeren();
    EXPECT_TRUE(v.hinweis().isEmpty());
    EXPECT_FALSE(leiste->isVisible());
}

// No folder takes the file: the text stays in memory, the notice says so, and
// only the youngest run is kept.
TEST(Protokollansicht, KeinOrdnerFuerDieDatei) {
    const qint64 seite = gui::Seitenspeicher::kSeite;
    QTemporaryDir tmp;
    const QString datei = tmp.filePath("keine_mappe");
    schreibe(datei, "x");
    const Tmpdir t(datei);
    setzeSystemordnerFuerTemporaereDateien({"/nicht/vorhanden"});
    const int zeilen = 24600;
    const qint64 s = qint64(lauf(1, zeilen).size()) + 1;
    ProtokollAnsicht v;
    v.setzeSpeichergrenze(2 * seite);
    for (int nr = 1; nr <= 3; ++nr)
        v.anhaengen(lauf(nr, zeilen));
    setzeSystemordnerFuerTemporaereDateien({});
    EXPECT_EQ(v.utf8Text(), entferntZeile(2, 2 * s, 2 * seite, {}) + "\n" + lauf(3, zeilen));
    EXPECT_EQ(v.aufDatei(), 0);
    EXPECT_LE(v.speicherbedarf(), s + 2 * seite);
    EXPECT_TRUE(v.hinweis().startsWith(
        "Kein Ordner für temporäre Dateien nimmt die Datei des Protokolls an: " + datei + " ("))
        << v.hinweis().toStdString();
    EXPECT_TRUE(v.hinweis().contains("/nicht/vorhanden (")) << v.hinweis().toStdString();
    EXPECT_TRUE(v.hinweis().contains("behält nur den jüngsten Lauf")) << v.hinweis().toStdString();
}

// A cleared protocol gives its memory back to the system (the pages of a
// protocol held in memory, 256 MB), also where what the window keeps (here a
// block of 64 KiB after every page, 16 MB in all) lies between them in the heap.
TEST(Protokollansicht, LeerenGibtDenSpeicherZurueck) {
#if defined(__GLIBC__)
    ProtokollAnsicht v;
    v.setzeSpeichergrenze(qint64(1) << 40); // all in memory
    const std::string block(size_t(1) << 20, 'x');
    // A page freed once, as in a window that has cleared or cut its protocol
    // before: the C library then takes pages from its heap instead of mapping
    // each on its own.
    v.anhaengen(block);
    v.leeren();
    const long vorher = rssKiB();
    std::vector<std::unique_ptr<char[]>> bleibt;
    for (int i = 0; i < 256; ++i) {
        v.anhaengen(block);
        bleibt.push_back(std::make_unique<char[]>(64 << 10));
    }
    const long voll = rssKiB();
    ASSERT_GT(voll - vorher, 200 * 1024);
    v.leeren();
    EXPECT_LT(rssKiB() - vorher, 48 * 1024) << "KiB still held of " << voll - vorher;
#else
    GTEST_SKIP() << "only glibc gives freed memory back on request";
#endif
}

// The outline of the protocol: runs, underlined headings, bars and the load
// situations of their lists, each with the byte its line starts at; a table
// border or a long underline is no heading. Cut back, the entries behind go.
TEST(Protokollansicht, Gliederung) {
    const std::string lauf = " *************  NUR FÜR STUDIENZWECKE  *************\n\n"
                             "Kontrollausgabe für 3 Stäbe:\n"
                             "----------------------------\n"
                             "+-------+\n| STAB: |\n+-------+";
    const std::string liste = "Ausgabe der Verläufe der lokalen Zustandsgrößen für EK1-II :\n"
                              "------------------------------------------------------------\n\n"
                              "  Stab 12\n\n"
                              "    Ausgabe der lokalen Größen für EK1-I:\n"
                              "kurz\n"
                              "--------------------------\n"
                              "  Die Berechnung erfolgte am 15.12.2026 um 19:46:19 Uhr";
    ProtokollAnsicht v;
    v.anhaengen(lauf);
    v.anhaengen(liste);
    v.anhaengen(lauf);
    const std::string text = lauf + "\n" + liste + "\n" + lauf;
    const auto zweiter = qint64(lauf.size() + 1 + liste.size() + 1);
    struct Soll {
        int ebene;
        std::string text;
        qint64 byte;
    };
    const std::vector<Soll> soll = {
        {0, "Lauf 1", 0},
        {1, "Kontrollausgabe für 3 Stäbe", qint64(text.find("Kontrollausgabe"))},
        {1, "Ausgabe der Verläufe der lokalen Zustandsgrößen für EK1-II", qint64(lauf.size() + 1)},
        {2, "Stab 12", qint64(text.find("  Stab 12"))},
        {3, "EK1-I", qint64(text.find("    Ausgabe der lokalen"))},
        {1, "Berechnet am 15.12.2026 um 19:46:19 Uhr", qint64(text.find("  Die Berechnung"))},
        {0, "Lauf 2", zweiter},
        {1, "Kontrollausgabe für 3 Stäbe", zweiter + qint64(lauf.find("Kontrollausgabe"))},
    };
    auto pruefe = [&](std::size_t anzahl) {
        const auto& e = v.gliederung().eintraege();
        ASSERT_EQ(e.size(), anzahl);
        for (std::size_t i = 0; i < anzahl; ++i) {
            SCOPED_TRACE(soll[i].text);
            EXPECT_EQ(e[i].ebene, soll[i].ebene);
            EXPECT_EQ(e[i].text, soll[i].text);
            EXPECT_EQ(e[i].byte, soll[i].byte);
        }
    };
    pruefe(soll.size());
    // a jump shows the line at the top of the pane, marked
    v.springeZu(soll[3].byte);
    EXPECT_EQ(v.markierterText(), "  Stab 12");
    v.kuerzeAuf(zweiter - 1);
    pruefe(6);
    v.anhaengen(lauf);
    pruefe(soll.size());
    v.leeren();
    EXPECT_TRUE(v.gliederung().eintraege().empty());
}

} // namespace
} // namespace fravo::test
