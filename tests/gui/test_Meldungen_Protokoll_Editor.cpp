// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes, the protocol pane and the editor window on their own.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "Umgebung.h"
#include "app/GuiMeldungen.h"
#include "app/GuiProtokoll.h"
#include "app/SubWindow.h"
#include "protocol/Protokoll.h"

namespace fravo::test {
namespace {

// The boxes end up in a.boxen through the dialogs that Attrappen supplies, so the three calls are
// made first and their boxes compared afterwards in one loop.
TEST(Meldungsboxen, SymbolTitelTexteUndDetails) {
    Attrappen a;
    const gui::Dialoge d = a.dialoge();
    gui::GuiMeldungen m(nullptr, d);

    // The last argument decides whether the run ends: true throws Eingabeabbruch, false returns to
    // the caller. The box of the throwing call is still expected as the first entry below, so it
    // has to be shown before the throw.
    EXPECT_THROW(meldeEingabefehler(m, "Fehlertext", "Info 1", true), Eingabeabbruch);
    meldeEingabefehler(m, "Warntext", "Info 2", false);
    meldeInfos(m, "Hinweistext", "Info 3");

    struct Erwartet {
        QMessageBox::Icon icon;
        const char* titel;
        const char* text;
        const char* info;
        const char* details;
    };
    // The rows stand in the order of the three calls, because box i is compared with row i.
    const Erwartet erwartet[] = {
        {QMessageBox::Critical, "Fehlermeldung", "Fehlertext", "Info 1",
         "Korrektur im Eingabefenster erforderlich.\nDie Prüfung bzw. Berechnung wird abgebrochen;\n"
         "der Datensatz bleibt zur Korrektur im Eingabefenster stehen."},
        {QMessageBox::Information, "Warnmeldung", "Warntext", "Info 2",
         "Der Datensatz enthält unübliche Zeilen.\nDie Prüfung bzw. Berechnung wird fortgesetzt.\n"},
        {QMessageBox::Information, "Hinweis", "Hinweistext", "Info 3", "Allgemeiner Hinweis.\n"},
    };
    // A fatal check, since the loop would index past the end of a.boxen if a box were missing.
    ASSERT_EQ(a.boxen.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(erwartet[i].titel);
        EXPECT_EQ(a.boxen[i].icon, erwartet[i].icon);
        EXPECT_EQ(a.boxen[i].titel, QString::fromUtf8(erwartet[i].titel));
        EXPECT_EQ(a.boxen[i].text, QString::fromUtf8(erwartet[i].text));
        EXPECT_EQ(a.boxen[i].info, QString::fromUtf8(erwartet[i].info));
        EXPECT_EQ(a.boxen[i].details, QString::fromUtf8(erwartet[i].details));
    }
}

// The pane holds exactly the text that a protocol collected block by block holds,
// also for empty blocks, blocks with line breaks and a pane that had text before.
TEST(Protokollfenster, GepuffertGleicherTextWieBlockweise) {
    // An empty first block is the delicate case: the pane's text is still empty after it, so the
    // text alone does not tell whether a block is already there.
    const std::vector<std::vector<std::string>> folgen = {
        {"a"},
        {"a", "b\nc", "", "d"},
        {"", "x"},
        {"\nmit Umbruch vorn", "Ende\n"},
    };
    for (const auto& bloecke : folgen) {
        QPlainTextEdit pane;
        // The reference takes the same blocks as the pane, so both must agree on where line breaks
        // go.
        TextProtokoll soll;
        {
            gui::GuiProtokoll p(&pane);
            for (const auto& b : bloecke) {
                p.anhaengen(b);
                soll.anhaengen(b);
            }
        } // the destructor flushes
        EXPECT_EQ(pane.toPlainText().toStdString(), soll.text());

        // A second command appends on a new line.
        gui::GuiProtokoll p(&pane);
        p.anhaengen("weiter");
        // This p is still alive when the pane is read, so its text has to be flushed by hand.
        p.flush();
        soll.anhaengen("weiter");
        EXPECT_EQ(pane.toPlainText().toStdString(), soll.text());
    }
}

TEST(Protokollfenster, VieleMegabyteInEinemZug) {
    QPlainTextEdit pane;
    gui::GuiProtokoll p(&pane);
    const std::string zeile(99, '-');
    for (int i = 0; i < 60000; ++i)
        p.anhaengen(zeile); // about 6 MB
    p.flush();
    EXPECT_EQ(pane.document()->blockCount(), 60000);
    // Each line has 99 characters and a break follows every line but the last: 60000 * 99 + 59999
    // = 5999999.
    EXPECT_EQ(pane.toPlainText().size(), 60000 * 100 - 1);
}

TEST(Editorfenster, KnoepfeSchriftUndSpeichern) {
    QTemporaryDir dir;
    QString fehler;
    QString antwort;
    // Created with new because the window is deleted through its own cancel button at the end of
    // the test.
    auto* w = new gui::SubWindow("Editor - Test");
    // The lambda holds antwort by reference, so assigning antwort before a click on btnSaveAs sets
    // the path which that save receives.
    w->speicherziel = [&](QWidget*, const QString&, const QString&, const QString& filter) {
        EXPECT_EQ(filter, "Text Datei (*.txt);;HTML Datei (*.html)");
        return gui::Speicherziel{antwort, "HTML Datei (*.html)"};
    };
    w->dateifehler = [&](const QString&, const QString& pfad, const QString&) { fehler = pfad; };

    EXPECT_EQ(w->windowTitle(), "Editor - Test");
    EXPECT_EQ(w->size(), QSize(640, 480));
    const QStringList knoepfe{"Abbrechen",           "Schrift +",         "Schrift -",
                              "Speichern unter ...", "Druckvorschau ...", "Drucken ..."};
    const QPushButton* ist[] = {w->btnCancel, w->btnTextPlus, w->btnTextMinus,
                                w->btnSaveAs, w->btnPreview,  w->btnPrint};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ist[i]->text(), knoepfe[i]);

    EXPECT_EQ(w->schriftgroesse, 10);
    // Nine clicks lead from 10 to 1, and the tenth must leave the size at 1.
    for (int i = 0; i < 10; ++i)
        w->btnTextMinus->click();
    EXPECT_EQ(w->schriftgroesse, 1);
    w->btnTextPlus->click();
    EXPECT_EQ(w->editor->font().pointSize(), 2);

    // Plain text with umlauts and Greek letters, whatever the filter.
    const QString text = QString::fromUtf8("Größe φ σ α\nzweite Zeile");
    w->editor->setPlainText(text);
    antwort = dir.filePath("p.html");
    w->btnSaveAs->click();
    // The file ends with a line break that the editor's text does not have.
    EXPECT_EQ(lese(antwort), text + "\n");
    // Four characters or a cancelled dialog write nothing.
    for (const QString& kurz : {QString("a.tx"), QString()}) {
        antwort = kurz;
        w->btnSaveAs->click();
        EXPECT_FALSE(kurz.isEmpty() && QFile::exists(kurz));
    }
    // The name is relative, so a file written by mistake would lie in the working directory and
    // not in dir.
    EXPECT_FALSE(QFile::exists("a.tx"));
    // The folder fehlt was never created, so the file cannot be opened and the path must arrive
    // through dateifehler.
    antwort = dir.filePath("fehlt/p.txt");
    w->btnSaveAs->click();
    EXPECT_EQ(fehler, antwort);

    // QPointer becomes null when its object is destroyed, which makes the deletion visible without
    // touching w again.
    QPointer<gui::SubWindow> zeiger(w);
    w->show();
    w->btnCancel->click();
    // No event loop runs here, so the deferred deletion has to be delivered explicitly; w is
    // dangling afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(zeiger.isNull());
}

} // namespace
} // namespace fravo::test
