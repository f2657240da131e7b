// SPDX-License-Identifier: GPL-3.0-or-later
// Printing that can be read: the protocol at 10 pt down to 7 pt, landscape
// where its lines need it, wide tables in column groups, page numbers; only the
// last run when the user chooses so. Printed to PDF files with QPrinter, the
// dialogs answered at once.

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "Fenster.h"
#include "Umgebung.h"
#include "analysis/Berechnung.h"
#include "app/SubWindow.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"
#include "protocol/Rechenprotokoll.h"

namespace fravo::test {
namespace {

QString protokoll(int beispiel) {
    QFile f(QString(FRAVO_RUNTIME) + "/inputs/Beispiel" + QString::number(beispiel) + ".txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    Meldungsliste m;
    const auto d = pruefeEingabedaten(f.readAll().toStdString(), m);
    TextProtokoll p;
    gebeEingabedatenAus(*d, p);
    schreibeProtokoll(*d, berechne(*d, m), p);
    return QString::fromStdString(p.text());
}

struct PdfDrucker {
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    explicit PdfDrucker(const QString& name = "p.pdf") {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    QString datei() const { return printer.outputFileName(); }
};

// pages of a PDF file: its page objects (not the page tree)
int seitenImPdf(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray b = f.readAll();
    int n = 0;
    for (qsizetype p = 0; (p = b.indexOf("/Type /Page", p)) >= 0; ++p)
        n += b.mid(p, 12) != "/Type /Pages";
    return n;
}

// every block laid out on one line within the usable width
void keineZeileUmbrochen(const QTextDocument& dok, double nutzbar) {
    for (QTextBlock b = dok.begin(); b.isValid(); b = b.next()) {
        ASSERT_EQ(b.layout()->lineCount(), 1) << b.text().left(40).toStdString();
        EXPECT_LE(b.layout()->lineAt(0).naturalTextWidth(), nutzbar) << b.text().left(40).toStdString();
    }
}

QFont schrift() {
    return gui::editorSchrift("Lucida Console", 10);
}

TEST(Drucken, SchriftgroesseUndSeitenlage) {
    {
        // the input data: portrait at 10 pt
        PdfDrucker d;
        const QString text = "SYST:\nTraeger 3 1 1 2 2 1 0 0 4 0 1 1 2\nKNOT:\n1 0.0 0.0\n";
        gui::richteDruckerEin(d.printer, text, schrift());
        EXPECT_EQ(d.printer.pageLayout().orientation(), QPageLayout::Portrait);
        const auto dok = gui::baueDruckdokument(text, schrift(), d.printer);
        EXPECT_DOUBLE_EQ(dok->defaultFont().pointSizeF(), gui::kDruckGroesste);
    }
    {
        // Beispiel 15: the distribution tables (165 characters) need landscape and
        // fit there whole, in a size between 7 and 10 pt
        PdfDrucker d;
        const QString text = protokoll(15);
        gui::richteDruckerEin(d.printer, text, schrift());
        EXPECT_EQ(d.printer.pageLayout().orientation(), QPageLayout::Landscape);
        const auto dok = gui::baueDruckdokument(text, schrift(), d.printer);
        EXPECT_GE(dok->defaultFont().pointSizeF(), gui::kDruckKleinste);
        EXPECT_LE(dok->defaultFont().pointSizeF(), gui::kDruckGroesste);
        EXPECT_EQ(dok->toPlainText(), text); // nothing split
        dok->pageCount();
        keineZeileUmbrochen(*dok, dok->pageSize().width() - 2 * dok->documentMargin());
        // a fixed-pitch font measured on the printer: 165 columns fill most of the line
        EXPECT_GT(QFontMetricsF(dok->defaultFont(), &d.printer).horizontalAdvance(QString(165, 'M')),
                  0.7 * (dok->pageSize().width() - 2 * dok->documentMargin()));
    }
    {
        // Beispiel 13: 884 columns; at 7 pt landscape the matrix tables go in
        // column groups, no line of a table wraps
        PdfDrucker d;
        const QString text = protokoll(13);
        gui::richteDruckerEin(d.printer, text, schrift());
        const auto dok = gui::baueDruckdokument(text, schrift(), d.printer);
        EXPECT_DOUBLE_EQ(dok->defaultFont().pointSizeF(), gui::kDruckKleinste);
        EXPECT_TRUE(dok->toPlainText().contains("… Fortsetzung der Tabelle: Spalten "));
        dok->pageCount();
        for (QTextBlock b = dok->begin(); b.isValid(); b = b.next()) {
            if (b.text().startsWith("        +") || b.text().startsWith("        |")) {
                ASSERT_EQ(b.layout()->lineCount(), 1) << b.text().left(40).toStdString();
            }
        }
    }
}

TEST(Drucken, EditorfensterDrucktSeitenMitNummernUndWahlDesLaufs) {
    const QString lauf1 = protokoll(15);
    const QString lauf2 = protokoll(1);
    gui::SubWindow fenster("Editor - Ausgabeprotokoll");
    fenster.editor->setPlainText(lauf1 + "\n" + lauf2);
    int gefragt = 0, laeufe = 0;
    gui::Druckumfang antwort = gui::Druckumfang::LetzterLauf;
    fenster.druckumfang = [&](QWidget*, int n) {
        ++gefragt;
        laeufe = n;
        return antwort;
    };
    QString ausgabe;
    int dialoge = 0;
    fenster.druckdialog = [&](QWidget*, QPrinter& p) {
        ++dialoge;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(ausgabe);
        return true;
    };
    QTemporaryDir dir;

    // only the last run
    EXPECT_EQ(fenster.druckText(), lauf2);
    EXPECT_EQ(laeufe, 2);
    ausgabe = dir.filePath("letzter.pdf");
    fenster.handlePrint();
    EXPECT_EQ(dialoge, 1);
    const int letzter = seitenImPdf(ausgabe);
    EXPECT_GE(letzter, 2);

    // all runs: more pages
    antwort = gui::Druckumfang::Alles;
    ausgabe = dir.filePath("alle.pdf");
    fenster.handlePrint();
    EXPECT_GT(seitenImPdf(ausgabe), letzter);

    // cancelled: no print dialog, no file
    antwort = gui::Druckumfang::Abbrechen;
    ausgabe = dir.filePath("keiner.pdf");
    EXPECT_TRUE(fenster.druckText().isNull());
    fenster.handlePrint();
    EXPECT_EQ(dialoge, 2);
    EXPECT_FALSE(QFileInfo::exists(ausgabe));

    // one run: no question
    gefragt = 0;
    fenster.editor->setPlainText(lauf2);
    EXPECT_EQ(fenster.druckText(), lauf2);
    EXPECT_EQ(gefragt, 0);

    // as many pages as the document has, each with its number
    PdfDrucker d;
    gui::richteDruckerEin(d.printer, lauf2, fenster.editor->font());
    const auto dok = gui::baueDruckdokument(lauf2, fenster.editor->font(), d.printer);
    fenster.druckeText(&d.printer, lauf2);
    EXPECT_EQ(seitenImPdf(d.datei()), dok->pageCount());
}

} // namespace
} // namespace fravo::test
