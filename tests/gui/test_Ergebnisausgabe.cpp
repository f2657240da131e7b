// SPDX-License-Identifier: GPL-3.0-or-later
// The readable outputs of the window: the pane "Ergebnisübersicht" and what a
// click on its lines shows, "Bericht als PDF …" and "Darstellung → Drucken …",
// with dialogs that answer at once.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <gtest/gtest.h>

#include "Fenster.h"
#include "Umgebung.h"
#include "analysis/Berechnung.h"
#include "app/Lastauswahl.h"
#include "app/MainWindow.h"
#include "app/Uebersichtsansicht.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"

namespace fravo::test {
namespace {

class Ergebnisausgabe : public FensterTest {
  protected:
    // Beispiel 15 opened, calculated, the overview pane in front
    void rechneBeispiel15() {
        const QString pfad = ordner.datei("Beispiel15.txt");
        QFile::copy(QString(FRAVO_RUNTIME) + "/inputs/Beispiel15.txt", pfad);
        a.oeffnen.push_back(pfad);
        w->clickOpen();
        w->clickCalc();
        ASSERT_TRUE(w->ergebnis);
        w->show();
        w->fenster5->show();
        w->fenster5->raise();
        QApplication::processEvents();
        // the overview is written on a worker thread
        w->uebersicht->warte();
        ASSERT_FALSE(w->uebersicht->uebersicht().zeilen.empty());
    }
    int zeile(const QString& text, int ab = 0) {
        const auto& z = w->uebersicht->uebersicht().zeilen;
        for (int i = ab; i < static_cast<int>(z.size()); ++i)
            if (QString::fromStdString(z[static_cast<std::size_t>(i)]).startsWith(text)) return i;
        return -1;
    }
    static int seiten(const QString& datei) {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        const QByteArray b = f.readAll();
        int n = 0;
        for (qsizetype p = 0; (p = b.indexOf("/Type /Page", p)) >= 0; ++p)
            n += b.mid(p, 12) != "/Type /Pages";
        return n;
    }
};

TEST_F(Ergebnisausgabe, UebersichtZeigtAufStabUndStelle) {
    EXPECT_EQ(w->fenster5->windowTitle(), " ERGEBNISÜBERSICHT");
    EXPECT_TRUE(w->uebersicht->text->toPlainText().startsWith("Die Ergebnisübersicht erscheint nach"));
    rechneBeispiel15();
    const QString t = w->uebersicht->text->toPlainText();
    EXPECT_TRUE(t.startsWith("ERGEBNISÜBERSICHT Zweifeldtraeger_Kragarm"));
    EXPECT_TRUE(t.contains("        My [kNm]        19.5    1.975       -26.3    5.000"));

    // the span moment of bar 2 in LF 1: the moment diagram of LF 1, bar 2 chosen
    const int lf1 = zeile("Lastfall 1: Ausbaulast");
    const int stab2 = zeile("  2     N [kN]", lf1);
    ASSERT_GT(stab2, 0);
    const int my = zeile("        My [kNm]", stab2);
    ASSERT_GT(my, stab2);
    w->uebersicht->waehleZeile(my);
    EXPECT_EQ(w->auswahl, "SGS");
    EXPECT_EQ(w->cboKG->currentIndex(), 2);
    EXPECT_EQ(gui::gewaehlteLastsituation(w->cboLast), Lastsituation::lf(1));
    EXPECT_EQ(w->cboStab->currentIndex(), 1);

    // a reaction of LK 1: the support reactions of LK 1
    const int lk1 = zeile("Lastkombination 1");
    const int az3 = zeile("  3       Az", lk1);
    ASSERT_GT(az3, lk1);
    w->uebersicht->waehleZeile(az3);
    EXPECT_EQ(w->auswahl, "AGS");
    EXPECT_EQ(gui::gewaehlteLastsituation(w->cboLast), Lastsituation::lk(1));

    // the largest displacement of LF 2 (the cantilever tip): the deflected shape
    const int lf2 = zeile("Lastfall 2: Einzellast");
    const int weg = zeile("größte Verschiebung", lf2);
    w->uebersicht->waehleZeile(weg);
    EXPECT_EQ(w->auswahl, "VGS");
    EXPECT_EQ(gui::gewaehlteLastsituation(w->cboLast), Lastsituation::lf(2));
    EXPECT_TRUE(a.boxen.empty());

    // a new data set takes the overview away
    w->reset();
    EXPECT_TRUE(w->uebersicht->text->toPlainText().startsWith("Die Ergebnisübersicht erscheint nach"));
}

TEST_F(Ergebnisausgabe, BerichtAlsPdf) {
    // without a calculation: a note, no dialog
    w->clickBerichtPdf();
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].text, "Für den Bericht ist das System zuerst zu berechnen.");
    EXPECT_TRUE(a.speicherCaptions.empty());
    a.boxen.clear();

    rechneBeispiel15();
    const QString pdf = ordner.datei("mein Bericht"); // the suffix follows the file type
    a.speichern.push_back(pdf);
    w->clickBerichtPdf();
    EXPECT_TRUE(a.boxen.empty());
    ASSERT_FALSE(a.speicherCaptions.empty());
    EXPECT_EQ(a.speicherCaptions.back(), "Bericht als PDF speichern");
    EXPECT_EQ(a.speicherFilter.back(), "PDF-Datei (*.pdf)");
    EXPECT_GE(seiten(pdf + ".pdf"), 5);

    // never over the data set
    a.speichern.push_back(ordner.datei("Beispiel15.txt"));
    a.speicherTyp.push_back("Alle Dateien (*)");
    w->clickBerichtPdf();
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].text, "Der Bericht wurde nicht gespeichert.");
    QFile f(ordner.datei("Beispiel15.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("Beispiel 15"));
}

TEST_F(Ergebnisausgabe, ZeichnungDrucken) {
    int dialoge = 0;
    const QString pdf = ordner.datei("zeichnung.pdf");
    w->dialoge.drucken = [&](QWidget*, QPrinter& p) {
        ++dialoge;
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    // nothing on the canvas: nothing to print
    w->clickDruckeZeichnung();
    EXPECT_EQ(dialoge, 0);

    rechneBeispiel15();
    w->uebersicht->waehleZeile(zeile("Lastfall 1: Ausbaulast"));
    ASSERT_NE(w->auswahl, "NEW");
    w->clickDruckeZeichnung();
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(seiten(pdf), 1);
    EXPECT_GT(QFileInfo(pdf).size(), 5000);
    EXPECT_TRUE(a.boxen.empty());
}

// The overview is written on a worker thread: the newest request wins, and a
// pane that goes away while it writes waits for it.
TEST(Uebersichtsansicht, SpaetererAuftragGewinnt) {
    const auto rechne = [](int n) {
        QFile f(QString(FRAVO_RUNTIME) + "/inputs/Beispiel" + QString::number(n) + ".txt");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        Meldungsliste m;
        std::shared_ptr<const Datensatz> d = pruefeEingabedaten(f.readAll().toStdString(), m);
        auto e = std::make_shared<const Ergebnis>(berechne(*d, m));
        return std::pair{d, e};
    };
    const auto [d13, e13] = rechne(13);
    const auto [d15, e15] = rechne(15);
    gui::Uebersichtsansicht pane;
    pane.schreibe(d13, e13);
    pane.schreibe(d15, e15);
    pane.warte();
    EXPECT_TRUE(pane.text->toPlainText().startsWith("ERGEBNISÜBERSICHT Zweifeldtraeger_Kragarm"));
    // a hint supersedes a writing in progress
    pane.schreibe(d13, e13);
    pane.zeigeHinweis("neu geprüft");
    pane.warte();
    EXPECT_EQ(pane.text->toPlainText(), "neu geprüft");
    {
        gui::Uebersichtsansicht weg;
        weg.schreibe(d13, e13);
    }
}

} // namespace
} // namespace fravo::test
