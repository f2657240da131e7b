// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: menu table, start state and reset, file commands, check and
// calculation, font commands, editor window and help pages.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

#include "Fenster.h"
#include "Umgebung.h"
#include "app/Hilfefenster.h"
#include "app/Lastauswahl.h"
#include "app/MainWindow.h"
#include "app/PlotCanvas.h"
#include "app/SubWindow.h"

using fravo::gui::Antwort;
using fravo::gui::MainWindow;
using fravo::gui::SubWindow;

namespace fravo::test {
namespace {

class Hauptfenster : public FensterTest {
  protected:
    // "[*]": where Qt shows the "*" of unsaved changes (nothing while there are none)
    QString titel(const QString& datei) { return "FRAVO-Statiklehrprogramm (" + datei + ")[*]"; }
    // Opens a data set through "Öffnen ..." with the given text.
    QString oeffne(const QString& text, const QString& name = "daten.txt") {
        const QString pfad = ordner.datei(name);
        schreibe(pfad, text);
        a.oeffnen.push_back(pfad);
        w->clickOpen();
        return pfad;
    }
    QStringList eintraege(QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
};

struct Eintrag {
    const char* text;
    const char* shortcut;
    const char* tip;
};

TEST_F(Hauptfenster, MenueTabelleMitEindeutigenTastenkuerzeln) {
    const QList<QAction*> menues = w->menuBar()->actions();
    const QStringList titel{"&Datei",       "&Bearbeiten", "&Berechnung", "&Ansicht",
                            "&Darstellung", "&Ausgabe",    "&Hilfe"};
    ASSERT_EQ(menues.size(), titel.size());
    for (int i = 0; i < titel.size(); ++i)
        EXPECT_EQ(menues[i]->text(), titel[i]);

    // Plain items of each menu, in order; submenus are checked below.
    const std::vector<std::vector<Eintrag>> tabelle = {
        {{"&Neu", "Ctrl+N", "Neues Tragwerk"},
         {"Neu (&zeichnen)", "",
          "Neues Tragwerk mit der Maus zeichnen: leeres Raster mit Werkstoff und Querschnitt der Vorlage"},
         {"&Öffnen ...", "Ctrl+O", "Öffne bestehenden Datensatz"},
         {"Beispieldateien", "", ""},
         {"Zuletzt geöffnet", "", ""},
         {"&Speichern", "Ctrl+S", "Speichere aktuellen Datensatz"},
         {"&Speichern unter ...", "Ctrl+Shift+S", "Speichere als neuen Datensatz"},
         {"Bericht als PDF ...", "",
          "System, Lasten, Zeichnungen und Ergebnisübersicht der Berechnung als PDF-Datei"},
         {"&Anwendung beenden", "Ctrl+Q", "Beende Programm"}},
        {{"&Rückgängig", "Ctrl+Z", "Die letzte Änderung am Eingabetext zurücknehmen (auch eine gezeichnete)"},
         {"&Wiederholen", "Ctrl+Y", "Die zuletzt zurückgenommene Änderung wiederholen"},
         {"", "", ""},
         {"&Zeichnen", "F6", "Das Tragwerk mit der Maus zeichnen: Knoten, Stäbe, Lager, Gelenke und Lasten"},
         {"&Raster ...", "", "Rasterabstand für das Einrasten neuer und verschobener Knoten"},
         {"&Querschnitt neuer Stäbe ...", "", "Der Querschnitt, den neu gezeichnete Stäbe erhalten"},
         {"&Lastfälle und Kombinationen ...", "",
          "Lastfälle, Lastkombinationen und Einwirkungskombinationen anlegen oder löschen"},
         {"Auswahl &löschen\tEntf", "",
          "Den gewählten Knoten (mit seinen Stäben, Lagern und Lasten) oder Stab löschen"}},
        {{"&Plausibilitätsprüfung", "Ctrl+P", "Plausibilitätsprüfung der Eingabedaten"},
         {"&Elementdaten", "Ctrl+E", "Anzeige der Elementdaten"},
         {"Berechnung des &Systems", "F5", "Kalkulation und Anzeige der Berechnungsergebnisse"},
         {"", "", ""},
         {"Automatisch berechnen", "",
          "Nach jeder Änderung des Eingabetextes automatisch prüfen und berechnen"},
         {"Ü&bung", "", "Übungsfragen des Datensatzes beantworten und die eigenen Werte prüfen lassen"},
         {"&Rechenweg", "",
          "Das Weggrößenverfahren Schritt für Schritt am berechneten System: Freiheitsgrade, Stabmatrizen, "
          "Zusammenbau, Lasten, Randbedingungen, Lösung"}},
        {{"Schrift ver&kleinern", "Shift+K", "Text verkleinern"},
         {"Schrift ver&größern", "Shift+G", "Text vergrößern"},
         {"Ausgabeprotokoll &löschen", "Shift+L", "Ausgabeprotokoll löschen"},
         {"&Textfenster anzeigen", "Shift+T", "Textfenster mit Ein- und Ausgabedaten anzeigen"},
         {"", "", ""},
         {"&Suchen ...", "Ctrl+F", "Text im Eingabe- oder Ausgabefenster suchen"},
         {"&Weitersuchen", "F3", "Nächste Fundstelle"},
         {"&Rückwärts suchen", "Shift+F3", "Vorige Fundstelle"},
         {"&Gehe zu Zeile ...", "Ctrl+G", "Springe zu einer Zeile des Datensatzes"}},
        {{"System", "", ""},
         {"Systemmatrix", "", ""},
         {"Einwirkungen", "", ""},
         {"Zustandsgrößen am Einzelstab", "", ""},
         {"Zustandsgrößen am Gesamtsystem", "", ""},
         {"Knicklast und Knickfigur", "", ""},
         {"", "", ""},
         {"Maßstab beim Wechsel anpassen", "", ""},
         {"Drucken ...", "", "Die Zeichnung auf der Zeichenfläche drucken"}},
        {{"Eingabedaten ...", "Ctrl+Shift+E", "Ausgabe der Eingabedaten"},
         {"Berechnungsergebnisse ...", "Ctrl+A", "Ausgabe des Berechnungsergebnisse"}},
        {{"Programmoberfläche ...", "F1", "Hilfe zur Dateneingabe"},
         {"Dateneingabe ...", "Ctrl+D", "Hilfe zur Dateneingabe"},
         {"Systemberechnung ...", "Ctrl+B", "Hilfe zur Systemberechnung"},
         {"Darstellung ...", "Ctrl+Shift+D", "Hilfe zur grafischen Darstellung der Ergebnisse"},
         {"Ausgabe ...", "Ctrl+Shift+A", "Hilfe zur Ausgabe"},
         {"Allgemeine Hinweise ...", "Ctrl+H", "Allgemeine Hinweise"},
         {"", "", ""},
         {"Über FRAVO ...", "", "Version, Lizenz und Autoren des Programms"}},
    };
    QStringList alleKuerzel;
    for (int m = 0; m < menues.size(); ++m) {
        const QList<QAction*> items = menues[m]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(tabelle[m].size())) << titel[m].toStdString();
        for (size_t i = 0; i < tabelle[m].size(); ++i) {
            const Eintrag& e = tabelle[m][i];
            SCOPED_TRACE(e.text);
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(e.text));
            EXPECT_EQ(items[i]->shortcut(), QKeySequence(e.shortcut));
            EXPECT_EQ(items[i]->statusTip(), QString::fromUtf8(e.tip));
            if (!items[i]->shortcut().isEmpty()) alleKuerzel << items[i]->shortcut().toString();
        }
    }
    // A shortcut that two actions share fires neither of them.
    EXPECT_EQ(alleKuerzel.size(), QSet<QString>(alleKuerzel.begin(), alleKuerzel.end()).size());

    QMenu* beispiele = w->fileMenu->actions()[3]->menu();
    ASSERT_NE(beispiele, nullptr);
    // 1 … 16, the exercise on the Rechenweg, 18, and the load train, 19 (17 when it is there)
    const int anzahl = 18 + (QFileInfo::exists(QString(FRAVO_RUNTIME) + "/inputs/Beispiel17.txt") ? 1 : 0);
    ASSERT_EQ(beispiele->actions().size(), anzahl);
    EXPECT_TRUE(beispiele->actions()[anzahl - 2]->text().startsWith("Beispiel18: Übung"));
    EXPECT_TRUE(beispiele->actions().back()->text().startsWith("Beispiel19: Dreifeldträger"));
    // each entry names what the example shows: the first line of its file
    EXPECT_EQ(beispiele->actions()[0]->text(),
              "Beispiel1: Zweifeldtraeger, freier Text vor dem ersten Block");
    EXPECT_EQ(beispiele->actions()[2]->text(),
              "Beispiel3: Portalrahmen (eingespannter und gelenkiger Stützenfuß)");
    EXPECT_TRUE(beispiele->actions()[9]->text().startsWith("Beispiel10: Zweigelenkrahmen"));
    EXPECT_TRUE(beispiele->actions()[13]->text().startsWith("Beispiel14: Verifikation"));
    EXPECT_TRUE(beispiele->actions()[14]->text().startsWith("Beispiel15: Übung"));
    const QStringList gesamt{"Biegelinie",
                             "Schnittgrößen",
                             "Auflagerreaktionen",
                             "Bettungen",
                             "Ausnutzungsgrad",
                             "Imperfektionen",
                             "Lastzug auf Einflusslinie",
                             "Grenzlinien des Lastzugs",
                             "Schnittgrößen unter dem Lastzug"};
    const QList<QAction*> gs = w->paintMenu->actions()[4]->menu()->actions();
    ASSERT_EQ(gs.size(), gesamt.size());
    for (int i = 0; i < gesamt.size(); ++i)
        EXPECT_EQ(gs[i]->text(), gesamt[i]);

    EXPECT_FALSE(w->paintMenu->isEnabled());
    EXPECT_FALSE(w->outMenu->isEnabled());
    EXPECT_TRUE(w->fileMenu->isEnabled());
    // The status tips have a place to appear.
    EXPECT_NE(w->findChild<QStatusBar*>(), nullptr);
}

TEST_F(Hauptfenster, StartzustandUndReset) {
    EXPECT_EQ(w->windowTitle(), "FRAVO-Statiklehrprogramm (V6.2024)[*]");
    EXPECT_EQ(w->aktuelleDatei, "leer");
    EXPECT_EQ(w->auswahl, "VGS");
    EXPECT_FALSE(w->datenGeprueft());
    EXPECT_EQ(w->fenster1->windowTitle(), " DATENEINGABE");
    EXPECT_EQ(w->fenster2->windowTitle(), " AUSGABEPROTOKOLL");
    EXPECT_EQ(eintraege(w->cboStab), QStringList{"Stab 1  "});
    EXPECT_EQ(eintraege(w->cboLast), QStringList{"LF 1    "});
    EXPECT_EQ(eintraege(w->cboKG),
              (QStringList{"N (x)    ", "Vz (x)   ", "My (x)   ", "N-II (x) ", "Vz-II (x)"}));
    EXPECT_EQ(eintraege(w->cboVG), (QStringList{"u (x)   ", "w (x)   ", QString::fromUtf8("φ (x)   ")}));
    EXPECT_EQ(w->cboGrafikformat->currentText(), "Format: 1/1");
    EXPECT_EQ(w->lblMS->text(), "Maßstab: 1:1  ");
    EXPECT_EQ(w->sliMS->value(), 30);

    oeffne(kAchtLastsituationen);
    ASSERT_TRUE(w->clickCheck(true));
    // A completed calculation opens the result menus and stamps the protocol.
    w->clickCalc();
    EXPECT_TRUE(a.boxen.empty());
    EXPECT_TRUE(w->paintMenu->isEnabled());
    EXPECT_TRUE(w->outMenu->isEnabled());
    EXPECT_TRUE(w->txtAusgabe->toPlainText().contains("Die Berechnung erfolgte am "));
    w->reset();
    EXPECT_TRUE(w->txtDaten->toPlainText().isEmpty());
    EXPECT_TRUE(w->txtAusgabe->toPlainText().isEmpty());
    EXPECT_EQ(w->auswahl, "NEW");
    EXPECT_FALSE(w->datenGeprueft());
    EXPECT_EQ(eintraege(w->cboStab), QStringList{"Stab 1"});
    EXPECT_EQ(eintraege(w->cboLast), QStringList{"LF 1"});
    EXPECT_FALSE(w->paintMenu->isEnabled());
    EXPECT_FALSE(w->outMenu->isEnabled());
}

TEST_F(Hauptfenster, MassstabText) {
    const std::vector<std::pair<int, const char*>> faelle = {
        {30, "Maßstab  1.0 : 1  "},
        {20, "Maßstab 1 : 10.0  "},
        {0, "Maßstab 1 : 1000.0  "},
        {60, "Maßstab  1000.0 : 1  "},
    };
    for (const auto& [wert, text] : faelle) {
        w->sliMS->setValue(wert == 30 ? 31 : 30);
        w->sliMS->setValue(wert);
        EXPECT_EQ(w->lblMS->text(), QString::fromUtf8(text)) << wert;
    }
}

TEST_F(Hauptfenster, OeffnenAbgebrochenLaesstAllesStehen) {
    const QString pfad = oeffne("Mein Text\n");
    w->txtAusgabe->setPlainText("Protokoll");
    const QString titelVorher = w->windowTitle();
    w->clickOpen(); // no answer queued: cancelled
    EXPECT_EQ(a.oeffnenAufrufe, 2);
    EXPECT_EQ(w->txtDaten->toPlainText(), "Mein Text\n");
    EXPECT_EQ(w->txtAusgabe->toPlainText(), "Protokoll");
    EXPECT_EQ(w->windowTitle(), titelVorher);
    EXPECT_EQ(w->aktuelleDatei, pfad);

    // A file that cannot be read: a warning with the path, nothing else changes.
    a.oeffnen.push_back(ordner.datei("gibtsnicht.txt"));
    w->clickOpen();
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].titel, "Warnmeldung");
    EXPECT_TRUE(a.boxen[0].info.contains(ordner.datei("gibtsnicht.txt")));
    EXPECT_EQ(w->txtDaten->toPlainText(), "Mein Text\n");
    EXPECT_EQ(w->aktuelleDatei, pfad);
}

TEST_F(Hauptfenster, BeispielLadenHaengtLeerzeichenAnUndSetztTitel) {
    schreibe(ordner.datei("inputs/Beispiel3.txt"), "SYST:\nZeile 2\nletzte");
    w->clickExamOpen(3);
    EXPECT_EQ(w->txtDaten->toPlainText(), "SYST: \nZeile 2 \nletzte");
    EXPECT_EQ(w->aktuelleDatei, ordner.pfad() + "/inputs/Beispiel3.txt");
    EXPECT_EQ(w->windowTitle(), titel(w->aktuelleDatei));
    EXPECT_EQ(w->auswahl, "NEW");

    // A missing example is reported with its path; the pane keeps its text.
    QFile::remove(ordner.datei("inputs/Beispiel7.txt"));
    w->clickExamOpen(7);
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].titel, "Warnmeldung");
    EXPECT_TRUE(a.boxen[0].info.contains(ordner.pfad() + "/inputs/Beispiel7.txt"));
    EXPECT_EQ(w->txtDaten->toPlainText(), "SYST: \nZeile 2 \nletzte");
}

TEST_F(Hauptfenster, SpeichernOhneDateiUndAufVorlageFragtNachNamen) {
    // Right after the start there is no file: no file "leer" is written.
    tippe("Text ohne Datei");
    w->clickSave();
    EXPECT_EQ(a.speicherCaptions.size(), 1u);
    EXPECT_FALSE(QFile::exists(ordner.datei("leer")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("leer")));

    // "Neu" loads the template; saving it asks for a name and leaves it intact.
    const QString vorlage = lese(ordner.datei("inputs/Beispiel0.txt"));
    a.frage.push_back(Antwort::Nein);
    w->clickExamOpen(0);
    ASSERT_EQ(a.fragen, 1);
    EXPECT_EQ(w->aktuelleDatei, ordner.datei("inputs/Beispiel0.txt"));
    w->txtDaten->appendPlainText("Geaendert");
    const QString neu = ordner.datei("eigenes.txt");
    a.speichern.push_back(neu);
    w->clickSave();
    EXPECT_EQ(lese(ordner.datei("inputs/Beispiel0.txt")), vorlage);
    EXPECT_TRUE(lese(neu).endsWith("Geaendert\n"));
    // ... and the new file is the current one: title and next "Speichern".
    EXPECT_EQ(w->aktuelleDatei, neu);
    EXPECT_EQ(w->windowTitle(), titel(neu));
    w->txtDaten->appendPlainText("Zweite Zeile");
    const size_t dialogeVorher = a.speicherCaptions.size();
    w->clickSave();
    EXPECT_EQ(a.speicherCaptions.size(), dialogeVorher);
    EXPECT_TRUE(lese(neu).endsWith("Geaendert\nZweite Zeile\n"));
    EXPECT_TRUE(a.boxen.empty());
}

TEST_F(Hauptfenster, SpeichernUnterWirdAktuelleDatei) {
    const QString alt = oeffne("alter Text");
    w->txtDaten->setPlainText("neuer Text");
    const QString neu = ordner.datei("neu.fravo");
    a.speichern.push_back(neu);
    w->clickSaveAs();
    EXPECT_EQ(a.speicherCaptions.back(), "Wählen Sie eine Datei, in der Sie speichern möchten");
    EXPECT_EQ(lese(neu), "neuer Text\n");
    EXPECT_EQ(w->aktuelleDatei, neu);
    EXPECT_EQ(w->windowTitle(), titel(neu));
    w->txtDaten->setPlainText("dritter Text");
    w->clickSave();
    EXPECT_EQ(lese(alt), "alter Text");
    EXPECT_EQ(lese(neu), "dritter Text\n");

    // A cancelled dialog writes nothing and keeps the current file.
    w->clickSaveAs();
    EXPECT_EQ(w->aktuelleDatei, neu);
}

TEST_F(Hauptfenster, FehlgeschlagenesSpeichernMeldetUndLaesstAlteDateiStehen) {
    const QString pfad = oeffne("alter Inhalt\n");
    tippe(QString(20000, 'x'));

    // A file-size limit makes the write itself fail halfway, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    rlimit grenze = alt;
    grenze.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &grenze);
    w->clickSave();
    setrlimit(RLIMIT_FSIZE, &alt);

    EXPECT_EQ(lese(pfad), "alter Inhalt\n");
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].titel, "Warnmeldung");
    EXPECT_EQ(a.boxen[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(a.boxen[0].info.contains(pfad));
    EXPECT_TRUE(a.boxen[0].info.contains("Grund: "));
    // The text is still unsaved, so leaving asks.
    EXPECT_TRUE(w->txtDaten->document()->isModified());

    // A target in a folder that does not exist.
    a.speichern.push_back(ordner.datei("fehlt/x.txt"));
    w->clickSaveAs();
    ASSERT_EQ(a.boxen.size(), 2u);
    EXPECT_TRUE(a.boxen[1].info.contains(ordner.datei("fehlt/x.txt")));
    EXPECT_EQ(w->aktuelleDatei, pfad);
}

TEST_F(Hauptfenster, GeaenderterTextWirdNichtStillVerworfen) {
    const QString pfad = oeffne("Original");
    // Unchanged text: no question.
    w->clickExamOpen(1);
    EXPECT_EQ(a.fragen, 0);

    tippe("Meine Arbeit");
    // Abbrechen: everything stays.
    a.frage.push_back(Antwort::Abbrechen);
    w->clickExamOpen(2);
    EXPECT_EQ(w->txtDaten->toPlainText(), "Meine Arbeit");
    a.frage.push_back(Antwort::Abbrechen);
    a.oeffnen.push_back(pfad);
    w->clickOpen();
    EXPECT_EQ(a.oeffnenAufrufe, 1); // the dialog never opened
    EXPECT_EQ(w->txtDaten->toPlainText(), "Meine Arbeit");
    a.oeffnen.clear();
    a.frage.push_back(Antwort::Abbrechen);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(a.fragen, 3);

    // Ja: the text is saved to its file, then the example is loaded.
    a.frage.push_back(Antwort::Ja);
    w->clickExamOpen(2);
    EXPECT_EQ(lese(ordner.datei("inputs/Beispiel1.txt")), "Meine Arbeit\n");
    EXPECT_EQ(w->aktuelleDatei, ordner.datei("inputs/Beispiel2.txt"));

    // Nein: the change is dropped.
    tippe("Wegwerfen");
    a.frage.push_back(Antwort::Nein);
    w->clickNew("Beispiel0.txt");
    EXPECT_EQ(w->aktuelleDatei, ordner.datei("inputs/Beispiel0.txt"));
    EXPECT_EQ(a.fragen, 5);
}

TEST_F(Hauptfenster, PruefungFuelltAuswahllistenEinmal) {
    oeffne(kAchtLastsituationen);
    ASSERT_TRUE(w->clickCheck(true));
    EXPECT_TRUE(a.boxen.empty());
    EXPECT_TRUE(w->datenGeprueft());
    EXPECT_EQ(eintraege(w->cboStab), (QStringList{"Stab 1", "Stab 2"}));
    EXPECT_EQ(gui::lastsituationen(w->cboLast),
              (QStringList{"LF 1", "LF 2", "LK 1", "EL 1", "EK 1-I", "EK 2-I", "EK 1-II", "EK 2-II",
                           "Grenzlinien EK-II"}));
    // the check passes the text through a temporary file of its own, not one in the program folder
    EXPECT_FALSE(QFile::exists(ordner.datei("ZEMRA.tmp")));
    const QString echo = w->txtAusgabe->toPlainText();
    EXPECT_FALSE(echo.isEmpty());

    // A second check echoes again and leaves the lists alone.
    ASSERT_TRUE(w->clickCheck(true));
    EXPECT_EQ(w->txtAusgabe->toPlainText(), echo + "\n" + echo);
    EXPECT_EQ(gui::lastsituationen(w->cboLast).size(), 9);
    // Without echo the protocol stays as it is.
    ASSERT_TRUE(w->clickCheck(false));
    EXPECT_EQ(w->txtAusgabe->toPlainText(), echo + "\n" + echo);
    // the system drawings need no calculation: the menu is open after a check
    EXPECT_TRUE(w->paintMenu->isEnabled());
}

TEST_F(Hauptfenster, EingabefehlerBeendetNurDenBefehl) {
    oeffne(kAchtLastsituationen);
    ASSERT_TRUE(w->clickCheck(false));
    const Datensatz* alt = w->daten.get();

    // 13 fields in the SYST line.
    QString kaputt = QString::fromUtf8(kAchtLastsituationen);
    kaputt.replace("Traeger 3 1 1 2 2 1 0 0 4 0 1 1 2", "Traeger 3 1 1 2 2 1 0 0 4 0 1 1");
    w->txtDaten->setPlainText(kaputt);
    EXPECT_FALSE(w->clickCheck(true));
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(a.boxen[0].titel, "Fehlermeldung");
    EXPECT_EQ(a.boxen[0].text, " Fehler beim Einlesen der Systemdaten (SYST) (Zeile 3)");
    EXPECT_EQ(a.boxen[0].info, " Die Anzahl der erforderlichen Parameter ist 14, nicht 13");
    // The text and the data set of the last good check are kept.
    EXPECT_EQ(w->txtDaten->toPlainText(), kaputt);
    EXPECT_EQ(w->daten.get(), alt);
    EXPECT_TRUE(w->datenGeprueft());

    // Element data always reads the pane again, so it stops at the same error.
    w->clickListElementData();
    EXPECT_EQ(a.boxen.size(), 2u);
    EXPECT_EQ(w->daten.get(), alt);

    // A calculation without any completed check stops at the error, menus stay off.
    w->reset();
    w->txtDaten->setPlainText(kaputt);
    w->clickCalc();
    EXPECT_EQ(a.boxen.size(), 3u);
    EXPECT_FALSE(w->datenGeprueft());
    EXPECT_FALSE(w->paintMenu->isEnabled());
    EXPECT_FALSE(w->outMenu->isEnabled());
}

// The "Darstellung" entries of the system and the matrix draw on the canvas and set
// the controls; a command's format preset draws once, without a second pass.
TEST_F(Hauptfenster, SystemUndMatrixZeichnen) {
    oeffne(kAchtLastsituationen);
    w->clickCalc();
    ASSERT_TRUE(w->paintMenu->isEnabled());
    auto eintrag = [&](const QString& menue, const QString& text) -> QAction* {
        for (QAction* m : w->paintMenu->actions())
            if (m->menu() && m->menu()->title() == menue)
                for (QAction* e : m->menu()->actions())
                    if (e->text() == text) return e;
        return nullptr;
    };
    auto titelDerZeichnung = [&]() -> QString {
        if (w->canvas->plotLayout()->rowCount() < 2) return {};
        auto* t = qobject_cast<QCPTextElement*>(w->canvas->plotLayout()->element(0, 0));
        // a narrow canvas breaks a title onto two lines
        return t ? t->text().replace('\n', ' ') : QString();
    };

    eintrag("System", "ohne Stabinformationen")->trigger();
    EXPECT_EQ(w->auswahl, "SYO");
    EXPECT_EQ(titelDerZeichnung(), "Systemdarstellung (Traeger)");
    EXPECT_GT(w->canvas->plottableCount(), 0);
    EXPECT_TRUE(w->cboGrafikformat->isEnabled());
    EXPECT_FALSE(w->cboLast->isEnabled());
    EXPECT_TRUE(a.boxen.empty());

    eintrag("System", "mit Stabinformationen")->trigger();
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].titel, "Stabinformation");
    EXPECT_TRUE(w->cboStab->isEnabled());
    // Another bar in the box redraws with the information of that bar.
    w->cboStab->setCurrentIndex(1);
    EXPECT_EQ(a.boxen.size(), 2u);

    eintrag("Systemmatrix", "mit Randbedingungen")->trigger();
    EXPECT_EQ(w->auswahl, "MRB");
    EXPECT_EQ(titelDerZeichnung(), "Belegung der Systemmatrix");
    EXPECT_FALSE(w->cboGrafikformat->isEnabled());
    EXPECT_EQ(a.boxen.size(), 2u);

    // After a reset nothing is drawn by the controls.
    w->reset();
    w->cboGrafikformat->setCurrentIndex(0);
    EXPECT_EQ(titelDerZeichnung(), "");
}

// Two columns tied by a steep link; under 400 kN at the short one the
// second-order iteration finds no equilibrium.
const char* kDivergiert = R"(SYST:
Kippt 5 1 2 4 1 0 3 0 6 0 0 0 1
KNOT:
1 0.0 0.0
2 0.0 -0.5
3 0.0 -1.0
4 0.5 0.0
5 0.5 -5.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 0.0
QUER:
1 1 1000000 10000 30
2 1 1000000 1000 20
STAB:
1 1 2 2
2 2 3 2
3 4 5 1
4 3 5 1 001001
LAFA:
1 P
KLAS:
1 3 2 1 4000.0
2 5 2 1 600.0
3 3 1 1 400.0
RBED:
1 1 1
2 1 2
3 1 3
4 4 1
5 4 2
6 4 3
EWKO:
1 1.0
ENDE:
)";

// The run says that the iteration diverged; the second-order choice of that
// combination refuses to draw with its reason and the box returns to the
// drawing that stays on the canvas.
TEST_F(Hauptfenster, DivergierteKombinationZeichnetNichtsUndNimmtDieWahlZurueck) {
    oeffne(kDivergiert);
    w->clickCalc();
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].text,
              "Berechnung nach Theorie II. Ordnung: Die Iteration divergiert – das System ist "
              "unter dieser Einwirkungskombination instabil.");
    ASSERT_TRUE(w->paintMenu->isEnabled());
    for (QAction* m : w->paintMenu->actions())
        if (m->menu() && m->menu()->title() == "Zustandsgrößen am Gesamtsystem")
            for (QAction* e : m->menu()->actions())
                if (e->text() == "Schnittgrößen") e->trigger();
    ASSERT_EQ(w->auswahl, "SGS");
    EXPECT_EQ(gui::lastsituationIndex(w->cboLast), 0);
    gui::setzeLastsituationIndex(w->cboLast, 2); // EK 1-II
    ASSERT_EQ(a.boxen.size(), 2u);
    EXPECT_EQ(a.boxen[1].text,
              "Für diese Einwirkungskombination gibt es keine Ergebnisse nach Theorie II. Ordnung.");
    EXPECT_EQ(gui::lastsituationIndex(w->cboLast), 0);
    gui::setzeLastsituationIndex(w->cboLast, 1); // EK 1-I draws
    EXPECT_EQ(a.boxen.size(), 2u);
    EXPECT_EQ(gui::lastsituationIndex(w->cboLast), 1);
}

TEST_F(Hauptfenster, SchriftbefehleBleibenBeiMindestensEinemPunkt) {
    EXPECT_TRUE(QFontInfo(w->txtDaten->font()).fixedPitch());
    EXPECT_TRUE(QFontInfo(w->txtAusgabe->font()).fixedPitch());
    w->clickTextPlus();
    EXPECT_EQ(w->schrift, 11);
    EXPECT_EQ(w->txtAusgabe->font().pointSize(), 11);
    for (int i = 0; i < 15; ++i)
        w->clickTextMinus();
    EXPECT_EQ(w->schrift, 1);
    EXPECT_EQ(w->txtDaten->font().pointSize(), 1);
}

// A protocol too large for the editor window goes into a file instead (the
// window would block for minutes copying hundreds of megabytes); the file holds
// the protocol byte for byte, a failed write says so, a cancel writes nothing.
TEST_F(Hauptfenster, GrossesProtokollWirdGespeichertStattImEditorGeoeffnet) {
    const QString text = "Ausgabeprotokoll mit Umlauten: äöü ß\n| 1.000E+00 |";
    w->txtAusgabe->setPlainText(text);
    w->editorGrenze = 10; // bytes

    a.speichern.push_back(ordner.datei("gross"));
    w->clickOutProtokoll();
    EXPECT_FALSE(w->subWin);
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].text, "Das Ausgabeprotokoll ist mit 1 MB zu groß für das Editorfenster.");
    EXPECT_EQ(lese(ordner.datei("gross.txt")), text);

    a.speichern.push_back(ordner.datei("fehlt/gross.txt"));
    w->clickOutProtokoll();
    ASSERT_EQ(a.boxen.size(), 3u);
    EXPECT_EQ(a.boxen[2].text, "Die Datei konnte nicht gespeichert werden.");

    w->clickOutProtokoll(); // the save dialog cancelled
    EXPECT_EQ(a.boxen.size(), 4u);
    EXPECT_FALSE(w->subWin);

    w->editorGrenze = qint64(16) << 20;
    w->clickOutProtokoll();
    ASSERT_TRUE(w->subWin);
    EXPECT_EQ(w->subWin->editor->toPlainText(), text);
    w->subWin->close();
}

TEST_F(Hauptfenster, EditorfensterEinesZurZeit) {
    w->txtAusgabe->setPlainText("erstes Protokoll");
    w->clickOutProtokoll();
    QPointer<SubWindow> erstes = w->subWin;
    ASSERT_TRUE(erstes);
    w->txtAusgabe->appendPlainText("mehr");
    w->clickOutProtokoll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(erstes.isNull());
    ASSERT_TRUE(w->subWin);
    EXPECT_EQ(w->subWin->windowTitle(), "Editor - Ausgabeprotokoll");
    EXPECT_EQ(w->subWin->editor->toPlainText(), "erstes Protokoll\nmehr");
    // The editor holds a copy.
    w->subWin->editor->setPlainText("im Editor geaendert");
    EXPECT_EQ(w->txtAusgabe->toPlainText(), "erstes Protokoll\nmehr");

    w->txtDaten->setPlainText("Eingabe");
    w->clickOutEingabedaten();
    EXPECT_EQ(w->subWin->windowTitle(), "Editor - Eingabedaten");
    EXPECT_EQ(w->subWin->editor->toPlainText(), "Eingabe");
}

TEST_F(Hauptfenster, HilfeseitenImHilfefenster) {
    using Befehl = void (MainWindow::*)();
    const std::vector<std::pair<Befehl, const char*>> seiten = {
        {&MainWindow::clickHelpGUI, "hf_Oberflaeche.html"},
        {&MainWindow::clickHelpEingabe, "hf_Eingabe.html"},
        {&MainWindow::clickHelpBerechnung, "hf_Berechnung.html"},
        {&MainWindow::clickHelpDarstellung, "hf_Darstellung.html"},
        {&MainWindow::clickHelpAusgabe, "hf_Ausgabe.html"},
        {&MainWindow::clickHelpHinweise, "hf_Hinweise.html"},
    };
    for (const auto& [befehl, seite] : seiten) {
        (w.get()->*befehl)();
        ASSERT_TRUE(w->hilfeWin);
        EXPECT_TRUE(w->hilfeWin->isVisible());
        EXPECT_EQ(QFileInfo(w->hilfeWin->aktuelleDatei()).canonicalFilePath(),
                  QFileInfo(ordner.datei(QString("helpfiles/") + seite)).canonicalFilePath());
        EXPECT_FALSE(w->hilfeWin->browser->toPlainText().isEmpty());
    }
    // No browser is needed, and there is one help window.
    EXPECT_TRUE(a.urls.empty());
    EXPECT_EQ(w->findChildren<gui::Hilfefenster*>().size(), 1);
    EXPECT_TRUE(a.boxen.empty());

    // Back and forward through the pages seen, the start page, a link.
    gui::Hilfefenster* h = w->hilfeWin;
    auto angezeigt = [&] { return QFileInfo(h->aktuelleDatei()).fileName(); };
    h->btnZurueck->click();
    EXPECT_EQ(angezeigt(), "hf_Ausgabe.html");
    h->btnVor->click();
    EXPECT_EQ(angezeigt(), "hf_Hinweise.html");
    h->btnStart->click();
    EXPECT_EQ(angezeigt(), "hf_Oberflaeche.html");
    emit h->browser->anchorClicked(QUrl("hf_Eingabe.html"));
    EXPECT_EQ(angezeigt(), "hf_Eingabe.html");
    // A web address goes to the browser; the help window stays where it was.
    emit h->browser->anchorClicked(QUrl("https://example.org/"));
    ASSERT_EQ(a.urls.size(), 1u);
    EXPECT_EQ(a.urls[0], QUrl("https://example.org/"));
    EXPECT_EQ(angezeigt(), "hf_Eingabe.html");
    // "Im Browser öffnen" hands the page on display to the browser.
    h->btnImBrowser->click();
    ASSERT_EQ(a.urls.size(), 2u);
    EXPECT_EQ(QFileInfo(a.urls[1].toLocalFile()).fileName(), "hf_Eingabe.html");
    EXPECT_TRUE(a.boxen.empty());

    // A missing page is reported; the window keeps the page it shows.
    QFile::remove(ordner.datei("helpfiles/hf_Ausgabe.html"));
    w->clickHelpAusgabe();
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].titel, "Warnmeldung");
    EXPECT_TRUE(a.boxen[0].info.contains(ordner.datei("helpfiles/hf_Ausgabe.html")));
    EXPECT_EQ(angezeigt(), "hf_Eingabe.html");
    // So is a link to it, and a browser that does not start.
    emit h->browser->anchorClicked(QUrl("hf_Ausgabe.html"));
    EXPECT_EQ(a.boxen.size(), 2u);
    a.browserOk = false;
    h->btnImBrowser->click();
    EXPECT_EQ(a.boxen.size(), 3u);
}

} // namespace
} // namespace fravo::test

namespace fravo::test {
namespace {

// The "Ansicht" shortcuts are plain capitals; in the input pane they must stay
// letters, or nobody could type "KNOT:" or "LAFA:".
TEST_F(Hauptfenster, GrossbuchstabenImEingabefensterSindText) {
    w->show();
    QApplication::setActiveWindow(w.get());
    w->txtDaten->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClicks(w->txtDaten, "KLGT");
    EXPECT_EQ(w->txtDaten->toPlainText(), "KLGT");
    EXPECT_EQ(w->schrift, 10);

    // Outside the text panes the same keys are the menu commands.
    w->canvas->setFocus();
    QTest::keyClick(w->canvas, Qt::Key_G, Qt::ShiftModifier);
    EXPECT_EQ(w->schrift, 11);
}

} // namespace
} // namespace fravo::test

namespace fravo::test {
namespace {

QAction* darstellung(MainWindow& w, const QString& menue, const QString& text) {
    for (QAction* m : w.paintMenu->actions())
        if (m->menu() && m->menu()->title() == menue)
            for (QAction* e : m->menu()->actions())
                if (e->text() == text) return e;
    return nullptr;
}

QString titelDerZeichnung(MainWindow& w) {
    if (w.canvas->plotLayout()->rowCount() < 2) return {};
    auto* t = qobject_cast<QCPTextElement*>(w.canvas->plotLayout()->element(0, 0));
    return t ? t->text().replace('\n', ' ') : QString();
}

// A file that cannot be written any more (an installed example, a folder that is
// gone): "Speichern" asks for a new name instead of failing, and the text lands there.
TEST_F(Hauptfenster, NichtBeschreibbareDateiFragtNachNeuemNamen) {
    QDir().mkpath(ordner.datei("stick"));
    oeffne("erster Text\n", "stick/daten.txt");
    ASSERT_TRUE(QDir(ordner.datei("stick")).removeRecursively());
    tippe("geänderter Text");
    const QString neu = ordner.datei("gerettet.txt");
    a.speichern.push_back(neu);
    w->clickSave();
    ASSERT_EQ(a.speicherCaptions.size(), 1u);
    EXPECT_EQ(a.speicherCaptions[0],
              "„daten.txt“ kann nicht überschrieben werden: Wählen Sie eine Datei, in der "
              "Sie speichern möchten");
    EXPECT_EQ(lese(neu), "geänderter Text\n");
    EXPECT_EQ(w->aktuelleDatei, neu);
    EXPECT_FALSE(w->txtDaten->document()->isModified());
    EXPECT_TRUE(a.boxen.empty());

    // a read-only file (the administrator's examples; root may write anything)
    if (geteuid() != 0) {
        const QString fest = oeffne("fest\n", "fest.txt");
        QFile::setPermissions(fest, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        tippe("neu");
        a.speichern.push_back(ordner.datei("frei.txt"));
        w->clickSave();
        EXPECT_EQ(a.speicherCaptions.size(), 2u);
        EXPECT_EQ(lese(fest), "fest\n");
        EXPECT_EQ(lese(ordner.datei("frei.txt")), "neu\n");
    }
}

// A file named on the command line: loaded with its name in the title; a missing
// one is reported and the window stays as it was.
TEST_F(Hauptfenster, DateiVonDerBefehlszeile) {
    const QString pfad = ordner.datei("aufruf.fravo");
    schreibe(pfad, "Aufruf\nSYST:\n");
    ASSERT_TRUE(w->oeffneDatei(pfad));
    EXPECT_EQ(w->txtDaten->toPlainText(), "Aufruf\nSYST:\n");
    EXPECT_EQ(w->windowTitle(), titel(pfad));
    EXPECT_FALSE(w->oeffneDatei(ordner.datei("fehlt.fravo")));
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_TRUE(a.boxen[0].info.contains(ordner.datei("fehlt.fravo")));
    EXPECT_EQ(w->txtDaten->toPlainText(), "Aufruf\nSYST:\n");
    EXPECT_EQ(w->aktuelleDatei, pfad);
}

// "Bild speichern" with a name typed without suffix: the suffix of the image type
// chosen is added, and the picture is written.
TEST_F(Hauptfenster, BildSpeichernErgaenztDieEndung) {
    oeffne(kAchtLastsituationen);
    w->clickCalc();
    darstellung(*w, "System", "ohne Stabinformationen")->trigger();
    w->toolbar->bildgroesse = [](QWidget*, int& b, int& h) {
        b = 200;
        h = 120;
        return true;
    };
    struct Fall {
        const char* name;
        const char* typ;
        const char* datei;
    };
    for (const Fall& f :
         {Fall{"bild", "PNG-Bild (*.png)", "bild.png"}, Fall{"doku", "PDF-Dokument (*.pdf)", "doku.pdf"},
          Fall{"mit.jpg", "PNG-Bild (*.png)", "mit.jpg"}}) {
        a.speichern.push_back(ordner.datei(f.name));
        a.speicherTyp.push_back(f.typ);
        w->toolbar->speichern();
        EXPECT_GT(QFileInfo(ordner.datei(f.datei)).size(), 0) << f.datei;
    }
    EXPECT_TRUE(a.boxen.empty()) << a.boxen[0].info.toStdString();
}

// Knicklasten from the menu with a load case chosen: of several action
// combinations the status bar asks for an EK-II in the Kombinationsfeld (no box),
// and the box is free for that choice, which then draws.
TEST_F(Hauptfenster, KnicklastenWarnungLaesstDasKombinationsfeldFrei) {
    w->clickExamOpen(10); // a two-hinged frame with two EK that buckles
    w->clickCalc();
    darstellung(*w, "System", "ohne Stabinformationen")->trigger();
    ASSERT_FALSE(w->cboLast->isEnabled());
    for (const char* code : {"Knicklasten", "Knickfigur"}) {
        SCOPED_TRACE(code);
        a.boxen.clear();
        gui::setzeLastsituationIndex(w->cboLast, 0); // LF 1
        darstellung(*w, "Knicklast und Knickfigur", code)->trigger();
        EXPECT_TRUE(a.boxen.empty()) << a.boxen[0].text.toStdString();
        EXPECT_TRUE(
            w->statusBar()->currentMessage().contains("Wählen Sie im Kombinationsfeld eine EKn-II aus"))
            << w->statusBar()->currentMessage().toStdString();
        EXPECT_TRUE(w->cboLast->isEnabled());
        // the system drawing is gone: the canvas waits for the choice
        EXPECT_EQ(titelDerZeichnung(*w), "");
        // LF 1 to LF 3, EK 1-I, EK 2-I, EK 1-II: the sixth situation
        gui::setzeLastsituationIndex(w->cboLast, 5);
        EXPECT_TRUE(a.boxen.empty());
        EXPECT_NE(titelDerZeichnung(*w), "");
        darstellung(*w, "System", "ohne Stabinformationen")->trigger();
    }
    // chosen in the Kombinationsfeld instead, a first-order situation is refused
    // with a box whose detail speaks of the drawing
    darstellung(*w, "Knicklast und Knickfigur", "Knicklasten")->trigger();
    gui::setzeLastsituationIndex(w->cboLast, 0);
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_TRUE(a.boxen[0].info.contains("Kombinationsfeld"));
    EXPECT_FALSE(a.boxen[0].details.contains("unübliche Zeilen")) << a.boxen[0].details.toStdString();
}

// With a single action combination, Knicklasten from the menu draws its EK-II at
// once, whatever load situation was chosen.
TEST_F(Hauptfenster, KnicklastenDerEinzigenEinwirkungskombination) {
    w->clickExamOpen(16);
    w->clickCalc();
    for (const char* code : {"Knicklasten", "Knickfigur"}) {
        SCOPED_TRACE(code);
        darstellung(*w, "System", "ohne Stabinformationen")->trigger();
        gui::setzeLastsituationIndex(w->cboLast, 0);
        a.boxen.clear();
        darstellung(*w, "Knicklast und Knickfigur", code)->trigger();
        EXPECT_TRUE(a.boxen.empty());
        EXPECT_NE(titelDerZeichnung(*w), "");
        EXPECT_TRUE(w->cboLast->currentText().endsWith("-II")) << w->cboLast->currentText().toStdString();
    }
    EXPECT_TRUE(titelDerZeichnung(*w).contains("Einwirkungskombination 1"))
        << titelDerZeichnung(*w).toStdString();
}

// A click on a bar in the drawing selects it and puts the input pane on its
// record under STAB: (bar 2 of the data set stands in line 14).
TEST_F(Hauptfenster, KlickAufStabZeigtSeineZeile) {
    oeffne(kAchtLastsituationen);
    w->clickCalc();
    darstellung(*w, "System", "ohne Stabinformationen")->trigger();
    emit w->canvas->stabAngeklickt(2);
    EXPECT_EQ(w->cboStab->currentIndex(), 1);
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 14);
    EXPECT_EQ(w->txtDaten->textCursor().block().text(), "2 2 3 1");
    emit w->canvas->stabAngeklickt(1);
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 13);

    // ... and the record under the cursor shows in the drawing: bar 1 from node 1
    // (0, 0) to node 2 (4, 0), node 3 at (8, 0); off the records nothing
    auto hervorhebung = [&]() -> std::vector<std::pair<double, double>> {
        for (int i = 0; i < w->canvas->plottableCount(); ++i)
            if (auto* c = qobject_cast<QCPCurve*>(w->canvas->plottable(i));
                c && c->name() == "Hervorhebung") {
                std::vector<std::pair<double, double>> p;
                for (auto it = c->data()->constBegin(); it != c->data()->constEnd(); ++it)
                    p.push_back({it->key, it->value});
                return p;
            }
        return {};
    };
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(hervorhebung(), (P{{0.0, 0.0}, {4.0, 0.0}}));
    w->txtDaten->zeigeZeile(7, false); // KNOT: in line 4, node 3 in line 7
    EXPECT_EQ(hervorhebung(), (P{{8.0, 0.0}}));
    // a member load on its bar, a support at its node
    w->txtDaten->zeigeZeile(19, false); // SLAS 1 on bar 1
    EXPECT_EQ(hervorhebung(), (P{{0.0, 0.0}, {4.0, 0.0}}));
    w->txtDaten->zeigeZeile(23, false); // RBED 3 at node 2
    EXPECT_EQ(hervorhebung(), (P{{4.0, 0.0}}));
    w->txtDaten->zeigeZeile(1, false);
    EXPECT_TRUE(hervorhebung().empty());
    // a click on a node puts the input pane on its record line; in the drawing of
    // member loads a click on a bar on its load (LF 2 on display: SLAS 1, line 19)
    emit w->canvas->knotenAngeklickt(3);
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 7);
    darstellung(*w, "Einwirkungen", "Stablasten")->trigger();
    gui::setzeLastsituationIndex(w->cboLast, 1);
    emit w->canvas->stabAngeklickt(1);
    EXPECT_EQ(w->txtDaten->aktuelleZeile(), 19);
}

// The window opens within the screen's free area; at 1000 × 600 the controls
// under the drawing keep a usable size.
TEST_F(Hauptfenster, FenstergroesseUndSteuerleiste) {
    const QRect frei = w->screen()->availableGeometry();
    EXPECT_LE(w->width(), frei.width());
    EXPECT_LE(w->height(), frei.height());
    w->resize(1000, 600);
    w->show();
    QCoreApplication::processEvents();
    EXPECT_GE(w->sliMS->width(), 100);
    for (QComboBox* c : {w->cboGrafikformat, w->cboStab, w->cboLast, w->cboKG, w->cboVG})
        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->currentText().toStdString();
    EXPECT_LE(w->width(), 1000);
    // the scale goes to a row of its own rather than squeezing the input pane
    EXPECT_GE(w->txtDaten->width(), 200);
    w->hide();
}

} // namespace
} // namespace fravo::test
