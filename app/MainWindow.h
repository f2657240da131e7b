// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: input pane, protocol pane, drawing canvas with its display
// controls, the menus and the commands behind them. The window owns the data set.

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "analysis/Ergebnis.h"
#include "app/Darstellungsmenue.h"
#include "app/Dialoge.h"
#include "app/Eingabefeld.h"
#include "app/GuiMeldungen.h"
#include "app/GuiProtokoll.h"
#include "app/Lastzugregler.h"
#include "app/Mechanismusanimation.h"
#include "app/ProtokollAnsicht.h"
#include "app/Rechenlauf.h"
#include "app/Uebungsbereich.h"
#include "graphics/Anzeige.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"
#include "protocol/Ergebnisuebersicht.h"

namespace fravo::gui {

class PlotCanvas;
class NavigationsLeiste;
class SubWindow;
class Hilfefenster;
class Suchleiste;
class Meldungsleiste;
class Uebungsansicht;
class Rechenwegansicht;
class Wiederherstellung;
class Dateiwaechter;
class Uebersichtsansicht;
class Steuerleiste;
class Laufsteuerung;
class Zeichenmodus;

inline constexpr const char* kTitel = "FRAVO-Statiklehrprogramm";
inline constexpr const char* kVersion = "V6.2024";

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // appPath: the folder with inputs/, helpfiles/, images/ and the menu icons
    // (the working directory at start). dialoge: the modal dialogs to use.
    explicit MainWindow(const QString& appPath, Dialoge dialoge = standardDialoge());
    ~MainWindow() override;

    // What the commands of the other parts and the tests reach: the state of the
    // window, its panes and the widgets of its parts, the menus, the commands.
    // The rest, with the wiring of the parts, is private.

    // State of the window
    QString auswahl = "VGS";
    QString schriftart = "Lucida Console";
    int schrift = 10;
    QString aktuelleDatei = "leer";

    // The data set of the last completed check; empty before the first one.
    std::shared_ptr<const Datensatz> daten;
    // A check has given the window its data set (and the boxes their items).
    bool datenGeprueft() const { return daten != nullptr; }
    // The results of the last completed calculation of that data set; empty
    // before one and after a new check.
    std::shared_ptr<const Ergebnis> ergebnis;
    // The mechanism of the last calculation of that data set, when it stopped
    // at one (the drawing "KIN" shows it); empty otherwise.
    std::shared_ptr<const Mechanismus> mechanismus;

    // Widgets
    Eingabefeld* txtDaten;
    ProtokollAnsicht* txtAusgabe;
    QDockWidget* fenster1;
    QDockWidget* fenster2;
    QTreeWidget* gliederungsbaum;
    PlotCanvas* canvas;
    NavigationsLeiste* toolbar;
    QComboBox* cboGrafikformat;
    QComboBox* cboStab;
    QComboBox* cboLast;
    QComboBox* cboKG;
    QComboBox* cboVG;
    QLabel* lblMS;
    QSlider* sliMS;
    QPointer<SubWindow> subWin;
    QPointer<Hilfefenster> hilfeWin;
    // The find bar under the text panes; it searches the pane that had the focus.
    Suchleiste* suchleiste;
    // Under the input pane: the message of an automatic run, in full.
    Meldungsleiste* meldungsleiste;
    // The exercise pane (Uebungsbereich.h): the questions of the data set and the
    // student's answers.
    Uebungsbereich* fenster4;
    Uebungsansicht* uebung;
    // The slider of the load train (Lastzugregler.h), shown with the drawing LZE.
    Lastzugregler* lastzugregler = nullptr;
    // The result overview, a tab beside the protocol; a click on a line shows its
    // load situation, bar and place in the drawing (MainWindow_Ausgabe.cpp).
    QDockWidget* fenster5 = nullptr;
    Uebersichtsansicht* uebersicht = nullptr;
    // The window "Rechenweg" (menu Berechnung), made when first opened.
    Rechenwegansicht* rechenweg = nullptr;

    QMenu* fileMenu;
    // "Bearbeiten": undo, redo and drawing by mouse (Zeichenmodus.h)
    QMenu* editMenu = nullptr;
    Zeichenmodus* zeichenmodus = nullptr;
    // "Darstellung": the drawings of the catalogue (Darstellungsmenue.h)
    Darstellungsmenue* paintMenu;
    QMenu* outMenu;
    QMenu* helpMenu;
    // "Zuletzt geöffnet" in the file menu (ZuletztGeoeffnet.h)
    QMenu* zuletztMenu = nullptr;

    Dialoge dialoge;
    GuiMeldungen meldungen;
    GuiProtokoll protokoll;

    // The display state of the controls, as the drawings read it.
    Anzeige anzeige() const;
    // Writes "FRAGE: frage" into the free text above SYST: (context menu of a value).
    void uebernehmeUebungsfrage(const QString& frage);

    // Recovery copies of unsaved text in ordner: written every 30 s and before
    // every run, removed when the text is saved or discarded. Off until called
    // (the program turns it on; tests give a folder of their own).
    void aktiviereWiederherstellung(const QString& ordner);
    // Writes the copy now (or removes it when nothing is unsaved).
    void sichereWiederherstellung();
    // After a crash: offers every copy other windows left behind, one after
    // another (restore, keep for later, discard); none is removed unseen.
    void bieteWiederherstellungAn();
    // The program is ended by a signal (logout, shutdown): the text is secured
    // in its recovery copy, which the next start offers.
    void sichereVorDemEnde();
    // The file of the input text as it was opened or saved; it asks when another
    // window or program has changed the file since (pruefeDateiAufAenderung).
    Dateiwaechter* dateiwaechter = nullptr;
    // The window came to the front: a file changed on disk is offered to reload.
    void pruefeDateiAufAenderung();
    // Out of memory on the window thread: the text is secured, the student told.
    void meldeSpeichermangelImFenster();
    std::unique_ptr<Wiederherstellung> wiederherstellung;

    // Size and position of the window and the layout of its docks: restores what
    // the last window left in the settings and saves them when this one closes.
    // Off until called (the program turns it on; tests give settings of their own).
    void merkeFensterlage();
    void sichereFensterlage();

  public slots:
    void reset();
    void clickExamOpen(int fileNr);
    void clickNew(const QString& fn);
    void clickOpen();
    // Opens the data-set file pfad (a file named on the command line); a file that
    // cannot be read is reported and the window stays as it was.
    bool oeffneDatei(const QString& pfad);
    void clickSave();
    void clickSaveAs();
    void clickExit();
    // Check-and-load on the worker; with abwarten: true when the data set was
    // taken over, else true when the run started.
    bool clickCheck(bool bPrint);
    void clickListElementData();
    void clickCalc();
    void clickTextPlus();
    void clickTextMinus();
    void clickAusgabeClear();
    void clickShowTextfenster();
    void clickGeheZuZeile();
    void clickSuchen();
    void clickWeitersuchen();
    void clickRueckwaertsSuchen();
    void clickOutEingabedaten();
    void clickOutProtokoll();
    void clickHelpGUI();
    void clickHelpEingabe();
    void clickHelpBerechnung();
    void clickHelpDarstellung();
    void clickHelpAusgabe();
    void clickHelpHinweise();
    void clickUeber();
    // "Datei → Bericht als PDF …" and "Darstellung → Drucken …"
    void clickBerichtPdf();
    void clickDruckeZeichnung();
    // An entry of "Zuletzt geöffnet": a file that is gone is reported and leaves the list.
    void clickZuletzt(const QString& pfad);

    // Stops the run in progress at its next step; its results are dropped.
    void clickAbbrechen();
    void clickAutomatisch(bool an);
    void clickUebung();
    // "&Rechenweg": the method step by step for the calculated data set.
    void clickRechenweg();

  public:
    // Check and calculation run on a worker thread; the window stays responsive
    // and keeps its last results until the run ends. Tests set abwarten, so that
    // a command returns when its run has ended (the event loop runs meanwhile).
    bool abwarten = false;
    // "Berechnungsergebnisse ...": a protocol above this size (bytes of UTF-8) is
    // saved to a file instead of opened in the editor window.
    qint64 editorGrenze = qint64(16) << 20;
    bool laufAktiv() const;
    // the progress of a run (Laufsteuerung.h), as the tests reach it
    QPushButton* btnAbbrechen = nullptr;
    QLabel* lblLauf = nullptr;
    // "the results shown belong to the text before the last change"
    QLabel* lblVeraltet = nullptr;
    QAction* actAutomatisch = nullptr;

  signals:
    // A run on the worker has ended and its results are taken over.
    void laufFertig();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

  private slots:
    // A change in the control bar redraws the drawing on the canvas; wechsel:
    // another load situation or quantity.
    void onChangeSliScal();
    void onChangeCbos(bool wechsel);

  private:
    // appPath: the folder with inputs/, helpfiles/, images/ and the menu icons
    QString appPath;
    QWidget* fenster0;
    // The outline of the protocol beside the protocol pane: a click shows that part.
    QDockWidget* fenster3;
    QMenu* calcMenu;
    QMenu* viewMenu;
    // The control bar under the canvas (Steuerleiste.h)
    Steuerleiste* steuerleiste;
    // The run on the worker (Laufsteuerung.h)
    Laufsteuerung* lauf = nullptr;
    QProgressBar* fortschrittsbalken = nullptr;
    // Waits, with the event loop running, until the run in progress has ended.
    void warteAufLauf();

    // The window title for a data-set file; its "[*]" shows a "*" while the input
    // text has unsaved changes.
    static QString titelFuer(const QString& datei);
    // Brings line zeile of the input pane into view, cursor on it and marked.
    void zeigeEingabezeile(int zeile);
    // Highlights in the drawing the object of the record line the input cursor is
    // on (a bar under STAB:, a node under KNOT:), where the drawing shows the
    // system in its own coordinates; anything else takes the highlight away.
    void hebeSatzHervor();
    // Marks points (one: a disc; two: a line) in the drawing on the canvas.
    void markiere(const QVector<double>& x, const QVector<double>& z);
    // Points the find bar at the pane the user works in (the protocol pane when it
    // has the focus, else the input pane); true when the target changed.
    bool waehleSuchziel();

    QWidget* suchziel_ = nullptr;
    QPointer<QObject> hervorhebung_; // the plottable of the highlight; the canvas deletes it on redraw

    // ---- the run on the worker ----
    // Starts it with the recovery copy secured; false while one is busy.
    bool starteLauf(Laufauftrag auftrag, bool live);
    // What a finished run means for the window: its data set, results,
    // messages, the exercise and the drawing.
    void uebernimmLauf(Laufergebnis r);
    void zeigeLaufmeldungen(const std::vector<Laufmeldung>& liste);
    void aktualisiereVeraltet();
    bool laufErfolg_ = false;      // the last run did what it was started for
    QList<QAction*> laufAktionen_; // check, element data, calculation: off while a run is busy
    std::uint64_t textRevision_ = 0;
    std::uint64_t pruefRevision_ = 0;    // revision of the text of the last check
    std::uint64_t ergebnisRevision_ = 0; // revision of the text of the results
    bool zeichnungGezeigt_ = false;
    // "KIN" on the canvas swings its mode; any other drawing stops it.
    Mechanismusanimation* animation_ = nullptr;
    Mechanismus gezeigterMechanismus_;
    void animiereMechanismus(bool an);
    Anzeige gezeigt_; // the controls of the drawing on the canvas
    void speichereProtokoll();
    void aktualisiereGliederung();
    std::size_t gezeigteGliederung_ = 0;
    std::vector<QTreeWidgetItem*> gliederungsstapel_; // the last item of each level
    QTimer* gliederungsTimer_ = nullptr;
    // the pane "Ergebnisübersicht": built once, written for the results on show
    void baueErgebnisuebersicht();
    void aktualisiereUebersicht();
    void zeigeUebersichtsziel(const Uebersichtsziel& z);
    std::weak_ptr<const Ergebnis> uebersichtZu_;
    void initUI();
    void verbindeTeile();
    void baueMenues();
    void aktualisiereZuletztMenue();
    bool fensterlageMerken_ = false;
    void baueDarstellungsmenue();
    void baueSteuerleiste();
    void baueZeichenmodus();
    QAction* neueAktion(QMenu* menu, const QString& text, const QString& icon, const QString& shortcut,
                        const QString& tip);
    // Asks before a changed input text is thrown away; false when the user cancels
    // or saving failed.
    bool aenderungenVerwerfenErlaubt();
    // The save commands; true when the text is on disk.
    bool speichere();
    // titel, start: caption and start folder of the dialog (empty: the usual ones)
    bool speichereUnter(const QString& titel = {}, const QString& start = {});
    bool istVorlage(const QString& datei) const;
    void ladeText(const QString& datei, const QString& text);
    // Loads the current file again from disk; false when it cannot be read.
    bool ladeNeu();
    // The question about a file changed on disk.
    QString frageDateiGeaendert(bool vorDemSpeichern) const;
    void setzeSchriften();
    void oeffneEditor(const QString& titel, const QString& text);
    void oeffneHilfe(const char* seite);
    // Redraws the drawing named by the selection code (no drawing exists yet).
    // anpassen: fit the scale to the values, as from the menu
    void zeichneNachCode(const QString& code, bool ausMenue, bool anpassen = false);
    // Runs a command: an input error has been shown and ends only the command;
    // anything unexpected is reported instead of ending the program.
    template <class F> void fuehreAus(const char* befehl, F&& f);
};

template <class F> inline void MainWindow::fuehreAus(const char* befehl, F&& f) {
    try {
        f();
    } catch (const Eingabeabbruch&) {
        // The box has been shown; the command ends, the text stays for correction.
        statusBar()->showMessage("Eingabefehler: Korrektur im Eingabefenster erforderlich.");
    } catch (const std::bad_alloc&) {
        protokoll.flush();
        meldeSpeichermangel(meldungen);
    } catch (const std::exception& e) {
        protokoll.flush();
        meldungen.eingabefehler(std::string("Der Befehl \"") + befehl + "\" wurde abgebrochen.",
                                std::string("Interner Fehler: ") + e.what(), true);
    }
    protokoll.flush();
}

} // namespace fravo::gui
