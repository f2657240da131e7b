// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "app/Darstellungsmenue.h"
#include "app/Dateiwaechter.h"
#include "app/Feldhinweisleiste.h"
#include "app/Lastauswahl.h"
#include "app/Laufsteuerung.h"
#include "app/Meldungsleiste.h"
#include "app/PlotCanvas.h"
#include "app/Rechenwegansicht.h"
#include "app/Steuerleiste.h"
#include "app/SubWindow.h"
#include "app/Suchleiste.h"
#include "app/Textdateien.h"
#include "app/Uebersichtsansicht.h"
#include "app/Uebungsansicht.h"
#include "app/Wiederherstellung.h"
#include "app/Zeichenmodus.h"
#include "graphics/Darstellungen.h"
#include "graphics/Massstabwahl.h"
#include "graphics/Mechanismusdarstellung.h"
#include "graphics/Uebungsfrage.h"
#include "graphics/Zeichnungen.h"

namespace fravo::gui {

namespace {

// The menu entry of an example: its name and the first line of the file, the
// free text that says what the example shows ("Beispiel3: Portalrahmen ...").
QString beispieltitel(const QString& pfad, int n) {
    const QString name = "Beispiel" + QString::number(n);
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return name;
    QString titel = QString::fromUtf8(f.readLine(400)).trimmed();
    static const QRegularExpression vorspann("^Beispiel\\s*\\d+\\s*:\\s*");
    titel.remove(vorspann);
    if (titel.isEmpty() || EingabeHervorhebung::schluesselwortAm(titel) != QString()) return name;
    if (titel.size() > 70) titel = titel.left(69) + "…";
    return name + ": " + titel;
}

} // namespace

QString MainWindow::titelFuer(const QString& datei) {
    // a "[*]" in the path itself is written twice, so Qt shows it as it is
    return QString(kTitel) + " (" + QString(datei).replace("[*]", "[*][*]") + ")[*]";
}

MainWindow::MainWindow(const QString& appPath_, Dialoge dialoge_)
    : dialoge(std::move(dialoge_)), meldungen(this, dialoge, [this] { protokoll.flush(); }),
      protokoll(nullptr), appPath(appPath_) {
    initUI();
    // another window or program writing the file of the input text is noticed
    dateiwaechter = new Dateiwaechter(this);
    connect(dateiwaechter, &Dateiwaechter::pruefen, this, &MainWindow::pruefeDateiAufAenderung);
}

MainWindow::~MainWindow() {
    lauf->halteAn();
    if (subWin) subWin->close();
}

void MainWindow::initUI() {
    setWindowTitle(titelFuer(kVersion));
    setWindowIcon(QIcon(appPath + "/images/autor.png"));
    setStyleSheet("background-color: rgb(200, 200, 200)");

    baueMenues();

    txtDaten = new Eingabefeld(this);
    txtDaten->setObjectName("txtDaten");
    // the "*" in the title: the input text has changes that are not saved
    connect(txtDaten, &QPlainTextEdit::modificationChanged, this, &QWidget::setWindowModified);
    txtDaten->setStyleSheet("color: black; background-color: white");
    fenster1 = new QDockWidget(" DATENEINGABE", this);
    fenster1->setObjectName("fenster1");
    auto* eingabe = new QWidget(fenster1);
    auto* eingabeSpalte = new QVBoxLayout(eingabe);
    eingabeSpalte->setContentsMargins(0, 0, 0, 0);
    eingabeSpalte->setSpacing(2);
    eingabeSpalte->addWidget(txtDaten, 1);
    meldungsleiste = new Meldungsleiste(eingabe);
    eingabeSpalte->addWidget(meldungsleiste);
    connect(meldungsleiste, &Meldungsleiste::zeileGewaehlt, this, [this](int z) { zeigeEingabezeile(z); });
    // the fields of the record line under the cursor, above the pane
    auto* feldhinweise = new Feldhinweisleiste(txtDaten, eingabe);
    feldhinweise->automatik = [this] { return actAutomatisch && actAutomatisch->isChecked(); };
    connect(feldhinweise, &Feldhinweisleiste::zeileGewaehlt, this, [this](int z) { zeigeEingabezeile(z); });
    connect(actAutomatisch, &QAction::toggled, feldhinweise, &Feldhinweisleiste::aktualisiere);
    eingabeSpalte->insertWidget(0, feldhinweise);
    fenster1->setWidget(eingabe);
    fenster1->setStyleSheet("background-color: rgb(220, 220, 220)");
    fenster1->setFloating(false);

    // A read-only view painted line by line: protocols of hundreds of megabytes
    // stay responsive.
    txtAusgabe = new ProtokollAnsicht(this);
    txtAusgabe->setObjectName("txtAusgabe");
    txtAusgabe->setStyleSheet("color: black");
    fenster2 = new QDockWidget(" AUSGABEPROTOKOLL", this);
    fenster2->setObjectName("fenster2");
    fenster2->setWidget(txtAusgabe);
    fenster2->setStyleSheet("background-color: rgb(220, 220, 220)");
    fenster2->setFloating(false);
    protokoll.setzePane(txtAusgabe);

    gliederungsbaum = new QTreeWidget(this);
    gliederungsbaum->setObjectName("gliederungsbaum");
    gliederungsbaum->setHeaderHidden(true);
    gliederungsbaum->setUniformRowHeights(true);
    gliederungsbaum->setStyleSheet("color: black; background-color: white");
    gliederungsbaum->setToolTip("Gliederung des Ausgabeprotokolls: ein Klick zeigt den Abschnitt");
    fenster3 = new QDockWidget(" GLIEDERUNG", this);
    fenster3->setObjectName("fenster3");
    fenster3->setWidget(gliederungsbaum);
    fenster3->setStyleSheet("background-color: rgb(220, 220, 220)");
    connect(gliederungsbaum, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        fenster2->show();
        fenster2->raise();
        txtAusgabe->springeZu(item->data(0, Qt::UserRole).toLongLong());
    });
    connect(gliederungsbaum, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        txtAusgabe->springeZu(item->data(0, Qt::UserRole).toLongLong());
    });
    // a protocol of thousands of headings goes into the list in portions
    gliederungsTimer_ = new QTimer(this);
    gliederungsTimer_->setSingleShot(true);
    gliederungsTimer_->setInterval(0);
    connect(gliederungsTimer_, &QTimer::timeout, this, &MainWindow::aktualisiereGliederung);
    connect(txtAusgabe, &ProtokollAnsicht::gliederungGeaendert, this, &MainWindow::aktualisiereGliederung);
    setzeSchriften();
    // After the box of a message about a data-set line, that line is in view.
    meldungen.setzeZeilensprung([this](int zeile) { zeigeEingabezeile(zeile); });
    // "Mechanismus zeigen" in the box of a system that cannot stand draws it
    meldungen.setzeDarstellungsaufruf(
        [this](const std::string& code) { zeichneNachCode(QString::fromStdString(code), true); });

    canvas = new PlotCanvas(this);
    animation_ = new Mechanismusanimation(this, [this](double f) {
        if (daten && auswahl == "KIN")
            canvas->zeigeSzene(zeichneMechanismusbild(*daten, gezeigterMechanismus_, anzeige(), f));
    });
    toolbar = new NavigationsLeiste(canvas, this);
    // A picture name typed without suffix gets the one of the chosen image type.
    toolbar->dateiSpeichern = [this](QWidget* eltern, const QString& caption, const QString& start,
                                     const QString& filter) {
        const Speicherziel z = dialoge.speicherziel(eltern, caption, start, filter);
        return mitEndung(z.pfad, z.filter);
    };
    toolbar->dateifehler = [this](const QString& tx1, const QString& pfad, const QString& grund) {
        meldungen.dateifehler(tx1, pfad, grund);
    };

    baueSteuerleiste();
    baueZeichenmodus();
    // values under the cursor in the status bar; a click on a bar selects it
    connect(canvas, &PlotCanvas::cursorwert, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    // the record under the input cursor shows in the drawing
    connect(txtDaten, &QPlainTextEdit::cursorPositionChanged, this, &MainWindow::hebeSatzHervor);
    // a click on a bar selects it and puts the input pane on its record line
    // a right click on a value: a teacher takes it over as an exercise question
    connect(canvas, &PlotCanvas::kontextmenu, this, [this](const Treffer& t, const QPoint& wo) {
        if (!daten || !ergebnis || !zeichnungGezeigt_) return;
        const auto frage = uebungsfrageAusCursor(*daten, anzeige(), t);
        if (!frage) return;
        QMenu menue(this);
        QAction* uebernehmen = menue.addAction("Als Übungsfrage übernehmen");
        uebernehmen->setStatusTip(QString::fromStdString("FRAGE: " + *frage));
        if (menue.exec(wo) == uebernehmen) uebernehmeUebungsfrage(QString::fromStdString(*frage));
    });
    // a click on a node or a bar puts the input pane on the line of the record
    // it stands for in the drawing (a support, a load of the load case on
    // display, ...; graphics/Darstellungen.h), else on the node or bar itself
    const auto zeigeSatz = [this](const Satzverweis& v) {
        if (const int zeile = txtDaten->zeileDesSatzes(QString::fromStdString(v.block), v.nr); zeile > 0) {
            fenster1->show();
            txtDaten->zeigeZeile(zeile, false);
        }
    };
    connect(canvas, &PlotCanvas::knotenAngeklickt, this, [this, zeigeSatz](int nr) {
        const Darstellung* z = sucheDarstellung(auswahl.toStdString());
        zeigeSatz(daten ? satzDesKnotens(z, *daten, anzeige(), nr) : Satzverweis{"KNOT:", nr});
    });
    connect(canvas, &PlotCanvas::stabAngeklickt, this, [this, zeigeSatz](int nr) {
        if (nr >= 1 && nr <= cboStab->count()) cboStab->setCurrentIndex(nr - 1);
        const Darstellung* z = sucheDarstellung(auswahl.toStdString());
        zeigeSatz(daten ? satzDesStabs(z, *daten, anzeige(), nr) : Satzverweis{"STAB:", nr});
    });

    fenster0 = new QWidget(this);
    auto* spalte = new QVBoxLayout(fenster0);
    spalte->addWidget(toolbar);
    spalte->addWidget(canvas, 1);
    spalte->addWidget(steuerleiste);
    fenster0->installEventFilter(this);
    fenster0->setStyleSheet("background-color: rgb(200, 200, 200); color: black");
    setCentralWidget(fenster0);
    addDockWidget(Qt::LeftDockWidgetArea, fenster1);
    addDockWidget(Qt::BottomDockWidgetArea, fenster2);
    addDockWidget(Qt::BottomDockWidgetArea, fenster3);
    splitDockWidget(fenster3, fenster2, Qt::Horizontal);

    // The exercise pane, beside the input pane; it opens by itself for a data set
    // with questions and from the menu "Berechnung / Übung".
    fenster4 = new Uebungsbereich(this);
    uebung = fenster4->ansicht;
    addDockWidget(Qt::LeftDockWidgetArea, fenster4);
    // a tab beside the input pane: the questions need the height of the pane
    tabifyDockWidget(fenster1, fenster4);
    fenster4->hide();

    // The load train moves by its slider; the drawing LZE follows it.
    lastzugregler = new Lastzugregler(this);
    addDockWidget(Qt::BottomDockWidgetArea, lastzugregler);
    // one row under the protocol, not a column of its own beside the panes
    // at the foot, which would leave the result overview a narrow strip
    splitDockWidget(fenster2, lastzugregler, Qt::Vertical);
    lastzugregler->hide();
    connect(lastzugregler, &Lastzugregler::stellungGeaendert, this, [this] {
        if (auswahl == "LZE" || auswahl == "LZS") zeichneNachCode(auswahl, false);
    });

    // The status bar shows the status tips of the menu items.
    statusBar()->setStyleSheet("background-color: rgb(200, 200, 200); color: black");
    statusBar()->showMessage("Bereit");

    // One find bar for both text panes, at the foot of the window beside the
    // status messages; it shows up when it is needed.
    suchleiste = new Suchleiste(this);
    statusBar()->addPermanentWidget(suchleiste);
    suchleiste->hide();
    suchleiste->setzeZiel(txtDaten, "Eingabe");
    suchziel_ = txtDaten;
    // a long search through the protocol shows how far it has come
    connect(txtAusgabe, &ProtokollAnsicht::suchfortschritt, this, [this](int prozent) {
        if (prozent < 100) suchleiste->lblStatus->setText("Suche ... " + QString::number(prozent) + " %");
    });

    // A run on the worker: what it does, how far it is, and a way to stop it.
    lblVeraltet = new QLabel("Die angezeigten Ergebnisse gehören zum Text vor der letzten Änderung "
                             "(F5 berechnet neu).",
                             this);
    lblVeraltet->setStyleSheet("color: rgb(160, 0, 0)");
    lblVeraltet->hide();
    statusBar()->addPermanentWidget(lblVeraltet);
    lauf = new Laufsteuerung(this, protokoll, txtAusgabe, statusBar(), actAutomatisch);
    lblLauf = lauf->lblLauf;
    fortschrittsbalken = lauf->fortschrittsbalken;
    btnAbbrechen = lauf->btnAbbrechen;
    for (QAction* a : laufAktionen_)
        lauf->sperreWaehrendLauf(a);
    // Every change of the input text: the results shown may belong to an older
    // text; with "Automatisch berechnen" a run follows shortly after typing stops.
    connect(txtDaten, &QPlainTextEdit::textChanged, this, [this] {
        ++textRevision_;
        aktualisiereVeraltet();
        lauf->textGeaendert();
    });

    // A start size that shows input, drawing and protocol side by side, at most
    // the screen's free area (without panels) less room for the window frame.
    QSize groesse(1280, 860);
    if (const QScreen* bildschirm = screen()) {
        const QSize frei = bildschirm->availableGeometry().size() - QSize(16, 48);
        groesse = groesse.boundedTo(frei.expandedTo(QSize(640, 400)));
    }
    resize(groesse);
    const int eingabebreite = std::min(420, groesse.width() / 3);
    steuerleiste->ordne(groesse.width() - eingabebreite - 40 >= steuerleiste->breiteEinerZeile());
    resizeDocks({fenster1}, {eingabebreite}, Qt::Horizontal);
    resizeDocks({fenster2}, {std::min(250, groesse.height() / 4)}, Qt::Vertical);
    const int gliederungsbreite = std::min(260, groesse.width() / 5);
    resizeDocks({fenster3, fenster2}, {gliederungsbreite, groesse.width() - gliederungsbreite},
                Qt::Horizontal);
    // the result overview as a tab of the protocol's place, once that is sized
    baueErgebnisuebersicht();

    aktuelleDatei = "leer";
    verbindeTeile();
}

// The parts of the window and what their signals do: the one place where the
// control bar, the drawing menu, the exercise pane and the run are wired.
void MainWindow::verbindeTeile() {
    // the control bar: a change redraws, "Maßstab anpassen" fits the scale
    connect(steuerleiste, &Steuerleiste::auswahlGeaendert, this, &MainWindow::onChangeCbos);
    connect(steuerleiste, &Steuerleiste::sliderGeaendert, this, &MainWindow::onChangeSliScal);
    // fits the scale to the values of the drawing on the canvas again
    connect(steuerleiste, &Steuerleiste::massstabAnpassen, this, [this] {
        if (!daten) return;
        const int v = passenderSliderwert(auswahl.toStdString(), *daten, ergebnis.get(), anzeige());
        if (v >= 0) sliMS->setValue(v);
    });

    // the drawing menu: a chosen entry draws; drawings of results once there are results
    paintMenu->mitErgebnissen = [this] { return daten && ergebnis; };
    connect(paintMenu, &Darstellungsmenue::gewaehlt, this,
            [this](const QString& code) { zeichneNachCode(code, true); });

    // One click on "Prüfen" calculates and marks: the pane marks when the result
    // arrives; a run that only checked is followed by the calculation, and one
    // that ended without a result lets the waiting click go.
    connect(uebung, &Uebungsansicht::berechnungNoetig, this, [this] {
        clickCalc();
        if (!abwarten && uebung->wartetAufBerechnung())
            statusBar()->showMessage("Die Übung wird berechnet – die Bewertung folgt.", 8000);
    });
    connect(this, &MainWindow::laufFertig, uebung, [this] {
        if (!uebung->wartetAufBerechnung()) return;
        if (lauf->art() != Laufart::Berechnen && laufErfolg_)
            clickCalc();
        else
            uebung->berechnungOhneErgebnis();
    });
    connect(uebung, &Uebungsansicht::stelleZeigen, this,
            [this](int stab, double x, int knoten, const QString& text) {
                if (stab >= 1 && stab <= cboStab->count()) cboStab->setCurrentIndex(stab - 1);
                statusBar()->showMessage(text, 15000);
                // the place in a drawing of the whole system
                const Darstellung* z = sucheDarstellung(auswahl.toStdString());
                if (!daten || !zeichnungGezeigt_ || !z || !z->imSystem) return;
                if (const auto p = stelleImSystem(*daten, stab, x, knoten)) markiere({p->first}, {p->second});
            });

    // the run: what a finished run brings, and the automatic run after typing
    lauf->uebernimm = [this](Laufergebnis r) { uebernimmLauf(std::move(r)); };
    lauf->automatischerLauf = [this] {
        if (txtDaten->toPlainText().trimmed().isEmpty()) return;
        Laufauftrag auftrag;
        auftrag.art = Laufart::Berechnen;
        auftrag.pruefen = true;
        auftrag.text = txtDaten->toPlainText().toStdString();
        starteLauf(std::move(auftrag), true);
    };
}

QAction* MainWindow::neueAktion(QMenu* menu, const QString& text, const QString& icon,
                                const QString& shortcut, const QString& tip) {
    auto* a = new QAction(text, this);
    if (!icon.isEmpty()) a->setIcon(QIcon(appPath + "/" + icon));
    if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
    if (!tip.isEmpty()) a->setStatusTip(tip);
    menu->addAction(a);
    return a;
}

void MainWindow::baueMenues() {
    menuBar()->setStyleSheet("background-color: rgb(180, 180, 90)");
    fileMenu = menuBar()->addMenu("&Datei");
    calcMenu = menuBar()->addMenu("&Berechnung");
    viewMenu = menuBar()->addMenu("&Ansicht");
    paintMenu = new Darstellungsmenue("&Darstellung", menuBar());
    menuBar()->addMenu(paintMenu);
    outMenu = menuBar()->addMenu("&Ausgabe");
    helpMenu = menuBar()->addMenu("&Hilfe");

    // Datei
    auto* a = neueAktion(fileMenu, "&Neu", "ico_neu.png", "Ctrl+N", "Neues Tragwerk");
    connect(a, &QAction::triggered, this, [this] { clickExamOpen(0); });
    a = neueAktion(fileMenu, "&Öffnen ...", "ico_viewfile.png", "Ctrl+O", "Öffne bestehenden Datensatz");
    connect(a, &QAction::triggered, this, &MainWindow::clickOpen);
    QMenu* beispiele = fileMenu->addMenu("Beispieldateien");
    beispiele->setStyleSheet(kMenuStil);
    // 1–10 teaching examples, 11–14 verification, 15–16 and 18 exercises, 19
    // envelopes and a load train; an example beyond 16 that is not installed has
    // no entry
    for (int n = 1; n <= 19; ++n) {
        if (n > 16 && !QFileInfo::exists(appPath + "/inputs/Beispiel" + QString::number(n) + ".txt"))
            continue;
        a = beispiele->addAction(
            beispieltitel(appPath + "/inputs/Beispiel" + QString::number(n) + ".txt", n));
        connect(a, &QAction::triggered, this, [this, n] { clickExamOpen(n); });
    }
    // the files opened or saved last, fresh each time the menu opens (another
    // FRAVO window may have added one)
    zuletztMenu = fileMenu->addMenu("Zuletzt geöffnet");
    zuletztMenu->setStyleSheet(kMenuStil);
    connect(fileMenu, &QMenu::aboutToShow, this, &MainWindow::aktualisiereZuletztMenue);
    aktualisiereZuletztMenue();
    a = neueAktion(fileMenu, "&Speichern", "ico_save.png", "Ctrl+S", "Speichere aktuellen Datensatz");
    connect(a, &QAction::triggered, this, &MainWindow::clickSave);
    a = neueAktion(fileMenu, "&Speichern unter ...", "ico_saveas.png", "Ctrl+Shift+S",
                   "Speichere als neuen Datensatz");
    connect(a, &QAction::triggered, this, &MainWindow::clickSaveAs);
    a = neueAktion(fileMenu, "Bericht als PDF ...", "", "",
                   "System, Lasten, Zeichnungen und Ergebnisübersicht der Berechnung als PDF-Datei");
    a->setObjectName("actBerichtPdf");
    connect(a, &QAction::triggered, this, &MainWindow::clickBerichtPdf);
    a = neueAktion(fileMenu, "&Anwendung beenden", "ico_home.png", "Ctrl+Q", "Beende Programm");
    connect(a, &QAction::triggered, this, &MainWindow::clickExit);

    // Berechnung. A shortcut that two actions share fires neither, so each key
    // belongs to one action only.
    a = neueAktion(calcMenu, "&Plausibilitätsprüfung", "ico_view.png", "Ctrl+P",
                   "Plausibilitätsprüfung der Eingabedaten");
    // after the check the system drawing is shown (it needs no calculation)
    connect(a, &QAction::triggered, this, [this] { clickCheck(true); });
    laufAktionen_ << a;
    a = neueAktion(calcMenu, "&Elementdaten", "ico_viewfile.png", "Ctrl+E", "Anzeige der Elementdaten");
    connect(a, &QAction::triggered, this, &MainWindow::clickListElementData);
    laufAktionen_ << a;
    a = neueAktion(calcMenu, "Berechnung des &Systems", "ico_calc.png", "F5",
                   "Kalkulation und Anzeige der Berechnungsergebnisse");
    connect(a, &QAction::triggered, this, &MainWindow::clickCalc);
    laufAktionen_ << a;
    calcMenu->addSeparator();
    actAutomatisch = neueAktion(calcMenu, "Automatisch berechnen", "", "",
                                "Nach jeder Änderung des Eingabetextes automatisch prüfen und berechnen");
    actAutomatisch->setCheckable(true);
    actAutomatisch->setChecked(QSettings().value("automatischBerechnen", false).toBool());
    connect(actAutomatisch, &QAction::toggled, this, &MainWindow::clickAutomatisch);
    a = neueAktion(calcMenu, "Ü&bung", "", "",
                   "Übungsfragen des Datensatzes beantworten und die eigenen Werte prüfen lassen");
    connect(a, &QAction::triggered, this, &MainWindow::clickUebung);
    a = neueAktion(calcMenu, "&Rechenweg", "", "",
                   "Das Weggrößenverfahren Schritt für Schritt am berechneten System: Freiheitsgrade, "
                   "Stabmatrizen, Zusammenbau, Lasten, Randbedingungen, Lösung");
    connect(a, &QAction::triggered, this, &MainWindow::clickRechenweg);

    // Ansicht
    a = neueAktion(viewMenu, "Schrift ver&kleinern", "ico_view.png", "Shift+K", "Text verkleinern");
    connect(a, &QAction::triggered, this, &MainWindow::clickTextMinus);
    a = neueAktion(viewMenu, "Schrift ver&größern", "ico_add.png", "Shift+G", "Text vergrößern");
    connect(a, &QAction::triggered, this, &MainWindow::clickTextPlus);
    a = neueAktion(viewMenu, "Ausgabeprotokoll &löschen", "ico_symbol.png", "Shift+L",
                   "Ausgabeprotokoll löschen");
    connect(a, &QAction::triggered, this, &MainWindow::clickAusgabeClear);
    a = neueAktion(viewMenu, "&Textfenster anzeigen", "ico_symbol.png", "Shift+T",
                   "Textfenster mit Ein- und Ausgabedaten anzeigen");
    connect(a, &QAction::triggered, this, &MainWindow::clickShowTextfenster);
    viewMenu->addSeparator();
    a = neueAktion(viewMenu, "&Suchen ...", "", "Ctrl+F", "Text im Eingabe- oder Ausgabefenster suchen");
    connect(a, &QAction::triggered, this, &MainWindow::clickSuchen);
    a = neueAktion(viewMenu, "&Weitersuchen", "", "F3", "Nächste Fundstelle");
    connect(a, &QAction::triggered, this, &MainWindow::clickWeitersuchen);
    a = neueAktion(viewMenu, "&Rückwärts suchen", "", "Shift+F3", "Vorige Fundstelle");
    connect(a, &QAction::triggered, this, &MainWindow::clickRueckwaertsSuchen);
    a = neueAktion(viewMenu, "&Gehe zu Zeile ...", "", "Ctrl+G", "Springe zu einer Zeile des Datensatzes");
    connect(a, &QAction::triggered, this, &MainWindow::clickGeheZuZeile);

    baueDarstellungsmenue();

    // Ausgabe
    a = neueAktion(outMenu, "Eingabedaten ...", "", "Ctrl+Shift+E", "Ausgabe der Eingabedaten");
    connect(a, &QAction::triggered, this, &MainWindow::clickOutEingabedaten);
    a = neueAktion(outMenu, "Berechnungsergebnisse ...", "", "Ctrl+A", "Ausgabe des Berechnungsergebnisse");
    connect(a, &QAction::triggered, this, &MainWindow::clickOutProtokoll);

    // Hilfe
    a = neueAktion(helpMenu, "Programmoberfläche ...", "", "F1", "Hilfe zur Dateneingabe");
    connect(a, &QAction::triggered, this, &MainWindow::clickHelpGUI);
    a = neueAktion(helpMenu, "Dateneingabe ...", "", "Ctrl+D", "Hilfe zur Dateneingabe");
    connect(a, &QAction::triggered, this, &MainWindow::clickHelpEingabe);
    a = neueAktion(helpMenu, "Systemberechnung ...", "", "Ctrl+B", "Hilfe zur Systemberechnung");
    connect(a, &QAction::triggered, this, &MainWindow::clickHelpBerechnung);
    a = neueAktion(helpMenu, "Darstellung ...", "", "Ctrl+Shift+D",
                   "Hilfe zur grafischen Darstellung der Ergebnisse");
    connect(a, &QAction::triggered, this, &MainWindow::clickHelpDarstellung);
    a = neueAktion(helpMenu, "Ausgabe ...", "", "Ctrl+Shift+A", "Hilfe zur Ausgabe");
    connect(a, &QAction::triggered, this, &MainWindow::clickHelpAusgabe);
    a = neueAktion(helpMenu, "Allgemeine Hinweise ...", "", "Ctrl+H", "Allgemeine Hinweise");
    connect(a, &QAction::triggered, this, &MainWindow::clickHelpHinweise);
    helpMenu->addSeparator();
    a = neueAktion(helpMenu, "Über FRAVO ...", "", "", "Version, Lizenz und Autoren des Programms");
    a->setMenuRole(QAction::AboutRole);
    connect(a, &QAction::triggered, this, &MainWindow::clickUeber);

    paintMenu->setEnabled(false);
    outMenu->setEnabled(false);
}

void MainWindow::baueDarstellungsmenue() {
    QAction* drucken = paintMenu->addAction("Drucken ...");
    drucken->setObjectName("actZeichnungDrucken");
    drucken->setStatusTip("Die Zeichnung auf der Zeichenfläche drucken");
    connect(drucken, &QAction::triggered, this, &MainWindow::clickDruckeZeichnung);
}

// Drawing by mouse: the menu "Bearbeiten" (undo, redo, Zeichnen), the button
// beside the canvas tools and "Neu (zeichnen)" in the file menu.
void MainWindow::baueZeichenmodus() {
    Zeichenumgebung u;
    u.canvas = canvas;
    u.text = txtDaten;
    u.leiste = statusBar();
    u.anzeige = [this] { return anzeige(); };
    u.waehleDarstellung = [this](const std::string& code) {
        auswahl = QString::fromStdString(code);
        if (const Darstellung* c = sucheDarstellung(code)) steuerleiste->gebeFrei(c->steuerung);
        animation_->stoppe();
        zeichnungGezeigt_ = true;
    };
    u.automatisch = [this] { return actAutomatisch && actAutomatisch->isChecked(); };
    u.zeigeZeile = [this](int zeile) {
        fenster1->show();
        txtDaten->zeigeZeile(zeile, false);
    };
    u.setzeSlider = [this](int wert) { steuerleiste->setzeSlider(wert); };
    zeichenmodus = new Zeichenmodus(std::move(u), this);
    editMenu = new QMenu("&Bearbeiten", menuBar());
    menuBar()->insertMenu(calcMenu->menuAction(), editMenu);
    zeichenmodus->fuelleMenue(editMenu);
    toolbar->addSeparator();
    toolbar->addAction(zeichenmodus->aktZeichnen);
    connect(toolbar->aktVolleAnsicht, &QAction::triggered, zeichenmodus, &Zeichenmodus::zeigeAlles);

    auto* neu = new QAction("Neu (&zeichnen)", this);
    neu->setStatusTip("Neues Tragwerk mit der Maus zeichnen: leeres Raster mit Werkstoff und Querschnitt der "
                      "Vorlage");
    QAction* nachNeu = fileMenu->actions().value(1);
    fileMenu->insertAction(nachNeu, neu);
    connect(neu, &QAction::triggered, this, [this] {
        clickExamOpen(0);
        // cancelled, or the template could not be read: nothing new
        if (!istVorlage(aktuelleDatei) || txtDaten->document()->isModified()) return;
        txtDaten->setPlainText(
            QString::fromStdString(Zeichenmodus::leererDatensatz(txtDaten->toPlainText().toStdString())));
        txtDaten->document()->setModified(false);
        zeichenmodus->schalte(false);
        zeichenmodus->schalte(true);
    });
    zeichenmodus->beiLeeremText = [neu] { neu->trigger(); };
}

void MainWindow::baueSteuerleiste() {
    steuerleiste = new Steuerleiste(this);
    cboGrafikformat = steuerleiste->cboGrafikformat;
    cboStab = steuerleiste->cboStab;
    cboLast = steuerleiste->cboLast;
    cboKG = steuerleiste->cboKG;
    cboVG = steuerleiste->cboVG;
    lblMS = steuerleiste->lblMS;
    sliMS = steuerleiste->sliMS;
}

void MainWindow::reset() {
    txtDaten->clear();
    txtDaten->document()->setModified(false);
    protokoll.flush();
    txtAusgabe->clear();
    lauf->vergissAutomatik();
    animation_->stoppe();
    if (zeichenmodus) zeichenmodus->vergiss();
    canvas->leeren();
    canvas->replot();
    auswahl = "NEW";
    steuerleiste->leere();
    paintMenu->setEnabled(false);
    outMenu->setEnabled(false);
    daten.reset();
    ergebnis.reset();
    mechanismus.reset();
    zeichnungGezeigt_ = false;
    meldungsleiste->verberge();
    aktualisiereVeraltet();
    aktualisiereUebersicht();
}

void MainWindow::setzeSchriften() {
    const QFont f = editorSchrift(schriftart, schrift);
    txtDaten->setFont(f);
    txtAusgabe->setFont(f);
    if (uebersicht) uebersicht->text->setFont(f);
}

void MainWindow::clickTextPlus() {
    ++schrift;
    setzeSchriften();
}

void MainWindow::clickTextMinus() {
    // A font of 0 points or less is no font: the panes stop at 1 point.
    if (schrift > 1) --schrift;
    setzeSchriften();
}

void MainWindow::clickAusgabeClear() {
    protokoll.flush();
    txtAusgabe->clear();
    lauf->vergissAutomatik();
}

void MainWindow::clickShowTextfenster() {
    fenster1->show();
    fenster2->show();
    fenster3->show();
}

// Brings the outline up to the headings of the protocol pane: new ones are added
// (a few thousand per turn of the event loop), after a cut or a clear it is built anew.
void MainWindow::aktualisiereGliederung() {
    const auto& e = txtAusgabe->gliederung().eintraege();
    // fewer headings (cleared, cut back), or another first one (the oldest runs went)
    QTreeWidgetItem* erster = gliederungsbaum->topLevelItem(0);
    if (e.size() < gezeigteGliederung_ ||
        (erster && (e.empty() || erster->data(0, Qt::UserRole).toLongLong() != e[0].byte))) {
        gliederungsbaum->clear();
        gliederungsstapel_.clear();
        gezeigteGliederung_ = 0;
    }
    const std::size_t bis = std::min(e.size(), gezeigteGliederung_ + 5000);
    for (std::size_t i = gezeigteGliederung_; i < bis; ++i) {
        const int ebene = std::clamp(e[i].ebene, 0, 3);
        gliederungsstapel_.resize(size_t(ebene));
        // a part without a parent of its own (a listing without a run) hangs on the nearest level
        QTreeWidgetItem* eltern = nullptr;
        for (auto it = gliederungsstapel_.rbegin(); it != gliederungsstapel_.rend() && !eltern; ++it)
            eltern = *it;
        auto* item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(gliederungsbaum);
        item->setText(0, QString::fromStdString(e[i].text));
        item->setToolTip(0, item->text(0));
        item->setData(0, Qt::UserRole, e[i].byte);
        if (ebene <= 1 && eltern) eltern->setExpanded(true);
        gliederungsstapel_.push_back(item);
    }
    gezeigteGliederung_ = bis;
    if (bis < e.size()) gliederungsTimer_->start();
}

void MainWindow::zeigeEingabezeile(int zeile) {
    fenster1->show();
    fenster1->raise();
    if (txtDaten->zeigeZeile(zeile)) txtDaten->setFocus();
}

void MainWindow::clickGeheZuZeile() {
    if (!dialoge.zeileWaehlen) return;
    const int zeile = dialoge.zeileWaehlen(this, txtDaten->aktuelleZeile(), txtDaten->blockCount());
    if (zeile <= 0) return;
    fenster1->show();
    fenster1->raise();
    txtDaten->zeigeZeile(std::min(zeile, txtDaten->blockCount()), false);
    txtDaten->setFocus();
}

// The one place that decides which pane a find command searches.
bool MainWindow::waehleSuchziel() {
    QWidget* fokus = QApplication::focusWidget();
    const bool imProtokoll = fokus && (fokus == txtAusgabe || txtAusgabe->isAncestorOf(fokus));
    const bool imEingabefeld = fokus && (fokus == txtDaten || txtDaten->isAncestorOf(fokus));
    if (imProtokoll && suchziel_ != txtAusgabe) {
        ProtokollAnsicht* v = txtAusgabe;
        suchleiste->setzeZiel([v](const QString& t, bool rueckwaerts) { return v->suche(t, rueckwaerts); },
                              "Ausgabe");
        suchziel_ = txtAusgabe;
        return true;
    }
    if (imEingabefeld && suchziel_ != txtDaten) {
        suchleiste->setzeZiel(txtDaten, "Eingabe");
        suchziel_ = txtDaten;
        return true;
    }
    return false;
}

void MainWindow::clickSuchen() {
    // The protocol may hold text not yet handed to its pane.
    protokoll.flush();
    waehleSuchziel();
    suchleiste->oeffne();
}

void MainWindow::clickWeitersuchen() {
    protokoll.flush();
    waehleSuchziel();
    suchleiste->suche(false);
}

void MainWindow::clickRueckwaertsSuchen() {
    protokoll.flush();
    waehleSuchziel();
    suchleiste->suche(true);
}

void MainWindow::hebeSatzHervor() {
    if (hervorhebung_) {
        canvas->removePlottable(static_cast<QCPAbstractPlottable*>(hervorhebung_.data()));
        canvas->replot();
    }
    // while drawing by mouse the record under the cursor is selected there
    if (zeichenmodus && zeichenmodus->aktiv()) return;
    // drawings of the whole system in metres, x to the right and z down
    const Darstellung* darstellung = sucheDarstellung(auswahl.toStdString());
    if (!daten || !zeichnungGezeigt_ || !darstellung || !darstellung->imSystem) return;
    // the keyword line above the cursor and the record number below it
    QTextBlock b = txtDaten->textCursor().block();
    int nr = 0;
    QString kw;
    for (; b.isValid(); b = b.previous(), ++nr) {
        kw = EingabeHervorhebung::schluesselwortAm(b.text());
        if (!kw.isEmpty()) break;
    }
    if (kw.isEmpty() || nr < 1) return;
    // a support, nodal load or prescribed displacement shows at its node, a member
    // load or imperfection on its bar
    auto knotenVon = [&](int k) -> int { return k >= 1 && k < int(daten->k.size()) ? k : 0; };
    int knoten = 0, stab = 0;
    if (kw == "KNOT:") knoten = knotenVon(nr);
    if (kw == "RBED:" && nr < int(daten->rb.size())) knoten = knotenVon(daten->rb[size_t(nr)].knNr);
    if (kw == "KLAS:" && nr < int(daten->klast.size())) knoten = knotenVon(daten->klast[size_t(nr)].knNr);
    if (kw == "VBED:" && nr < int(daten->eav.size())) knoten = knotenVon(daten->eav[size_t(nr)].knNr);
    if (kw == "STAB:") stab = nr;
    if (kw == "SLAS:" && nr < int(daten->slast.size())) stab = daten->slast[size_t(nr)].stNr;
    if (kw == "IMPF:" && nr < int(daten->imp.size())) stab = daten->imp[size_t(nr)].stNr;
    if (stab >= 1) {
        nr = stab;
        kw = "STAB:";
    } else if (knoten >= 1) {
        nr = knoten;
        kw = "KNOT:";
    }
    QVector<double> x, z;
    if (kw == "STAB:" && nr >= 1 && nr < int(daten->s.size())) {
        const auto& st = daten->s[size_t(nr)];
        if (st.ak < 1 || st.ek < 1 || st.ak >= int(daten->k.size()) || st.ek >= int(daten->k.size())) return;
        x = {daten->k[size_t(st.ak)].x, daten->k[size_t(st.ek)].x};
        z = {daten->k[size_t(st.ak)].z, daten->k[size_t(st.ek)].z};
    } else if (kw == "KNOT:" && nr < int(daten->k.size())) {
        x = {daten->k[size_t(nr)].x};
        z = {daten->k[size_t(nr)].z};
    } else {
        return;
    }
    markiere(x, z);
}

void MainWindow::markiere(const QVector<double>& x, const QVector<double>& z) {
    if (hervorhebung_) {
        canvas->removePlottable(static_cast<QCPAbstractPlottable*>(hervorhebung_.data()));
        hervorhebung_ = nullptr;
    }
    auto* kurve = new QCPCurve(canvas->xAxis, canvas->yAxis);
    kurve->setData(x, z);
    kurve->setPen(QPen(QColor(255, 140, 0, 170), 7, Qt::SolidLine, Qt::RoundCap));
    kurve->setScatterStyle(x.size() == 1
                               ? QCPScatterStyle(QCPScatterStyle::ssDisc, QColor(255, 140, 0, 170), 16)
                               : QCPScatterStyle());
    kurve->setSelectable(QCP::stNone);
    kurve->setName("Hervorhebung");
    hervorhebung_ = kurve;
    canvas->replot();
}

bool MainWindow::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == fenster0 && e->type() == QEvent::Resize) {
        steuerleiste->ordne(fenster0->width() >= steuerleiste->breiteEinerZeile());
    }
    return QMainWindow::eventFilter(objekt, e);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!aenderungenVerwerfenErlaubt()) {
        event->ignore();
        return;
    }
    if (subWin) subWin->close();
    // saved or discarded: nothing left to recover
    if (wiederherstellung) wiederherstellung->entferne();
    sichereFensterlage();
    event->accept();
}

void MainWindow::uebernehmeUebungsfrage(const QString& frage) {
    // into the free text, just above SYST: (the reader skips it; the check reads it)
    QTextBlock b = txtDaten->document()->firstBlock();
    while (b.isValid() && !b.text().startsWith("SYST:"))
        b = b.next();
    QTextCursor c(b.isValid() ? b : txtDaten->document()->firstBlock());
    c.movePosition(QTextCursor::StartOfBlock);
    c.insertText("FRAGE: " + frage + "\n");
    statusBar()->showMessage("Übungsfrage übernommen: " + frage + " (vor SYST:)", 8000);
}

void MainWindow::clickUebung() {
    fenster4->zeige();
    // the questions of the text on screen: a text not checked since it changed is checked first
    if (daten && textRevision_ == pruefRevision_)
        uebung->setzeFragen(daten->fragen);
    else if (!laufAktiv() && !txtDaten->toPlainText().trimmed().isEmpty())
        clickCheck(false);
}

void MainWindow::clickRechenweg() {
    if (!rechenweg) rechenweg = new Rechenwegansicht(this);
    rechenweg->zeige(daten, ergebnis);
    rechenweg->show();
    rechenweg->raise();
    rechenweg->activateWindow();
}

void MainWindow::meldeSpeichermangelImFenster() {
    sichereWiederherstellung();
    clickAbbrechen();
    QMessageBox box(QMessageBox::Warning, "Warnmeldung",
                    "Der Arbeitsspeicher reicht für diesen Schritt nicht.", QMessageBox::Ok, this);
    box.setInformativeText("Der Schritt wurde abgebrochen; der eingegebene Text ist erhalten" +
                           QString(wiederherstellung ? " und gesichert" : "") +
                           ". Speichern Sie ihn und verkleinern Sie den Datensatz oder löschen Sie das "
                           "Ausgabeprotokoll.");
    dialoge.zeigeBox(box);
}

// ---- display controls -------------------------------------------------------

Anzeige MainWindow::anzeige() const {
    return steuerleiste->anzeige(auswahl.toStdString());
}

void MainWindow::onChangeSliScal() {
    const Darstellung* c = sucheDarstellung(auswahl.toStdString());
    if (c && c->sliderZeichnet) zeichneNachCode(auswahl, false);
}

void MainWindow::onChangeCbos(bool wechsel) {
    if (auswahl == "NEW") return;
    // "Maßstab beim Wechsel anpassen": a new load situation or quantity gets a
    // scale that fits its values
    zeichneNachCode(auswahl, false, wechsel && paintMenu->massstabBeimWechsel());
}

// The drawing skeleton on the window's side: the drawing is made for the
// controls it will have (selection code, presets, a scale that fits its values),
// and only a drawing that is shown sets them: a refused one leaves controls,
// scale label and canvas as they were. Presets are made without notification, so
// nothing draws twice and no warning is repeated.
void MainWindow::zeichneNachCode(const QString& code, bool ausMenue, bool anpassen) {
    const Darstellung* c = sucheDarstellung(code.toStdString());
    if (!c) return;
    // while drawing by mouse the canvas shows the text as it stands
    if (zeichenmodus && zeichenmodus->aktiv()) {
        zeichenmodus->zeigeDarstellung(code.toStdString(), ausMenue || anpassen);
        return;
    }
    fuehreAus("Zeichnung", [&] {
        Anzeige a = anzeige();
        a.auswahl = code.toStdString();
        if (code == "LZE" || code == "LZS") {
            lastzugregler->passeAn(daten.get(), ergebnis.get());
            a.zugstellung = lastzugregler->stellung();
            // from the menu in another load situation: the first influence line
            if (code == "LZE" && ausMenue && daten && a.last.art != Lastsituation::Art::EL &&
                daten->syst.anzELinien > 0) {
                a.last = Lastsituation::el(1);
                const QSignalBlocker sperre(cboLast);
                waehleLastsituation(cboLast, a.last);
            }
        }
        if (c->formatVorgabe >= 0) a.formatIndex = c->formatVorgabe;
        const bool vorgabe = (ausMenue || anpassen) && c->sliderVorgabe >= 0;
        if (vorgabe)
            a.slider = daten ? passenderSliderwert(a.auswahl, *daten, ergebnis.get(), a) : c->sliderVorgabe;
        Zeichnung z = zeichneAuswahl(a.auswahl, daten.get(), ergebnis.get(), a);
        // The buckling drawings need the second-order state of an action combination.
        // Chosen from the menu in another load situation, the only one there is is
        // taken at once; of several, the status bar asks for one.
        const bool wartetAufEK = ausMenue && z.warnung && !z.szene && c->steuerung.last && daten &&
                                 ergebnis && c->nurZweiteOrdnung && daten->syst.anzEinwKomb > 0;
        if (wartetAufEK && daten->syst.anzEinwKomb == 1) {
            a.last = Lastsituation::ekII(1);
            if (vorgabe) a.slider = passenderSliderwert(a.auswahl, *daten, ergebnis.get(), a);
            z = zeichneAuswahl(a.auswahl, daten.get(), ergebnis.get(), a);
            if (z.szene) {
                const QSignalBlocker sperre(cboLast);
                waehleLastsituation(cboLast, a.last);
            }
        }
        if (z.warnung && !wartetAufEK) meldungen.zeichenwarnung(z.warnung->tx1, z.warnung->tx2);
        if (!z.szene) {
            if (wartetAufEK) {
                // the drawing is chosen all the same, with its controls and an empty
                // canvas, so that the choice asked for in the Kombinationsfeld draws it
                statusBar()->showMessage(
                    QString::fromStdString(z.warnung->tx1 + " " + z.warnung->tx2).simplified(), 15000);
                auswahl = code;
                steuerleiste->gebeFrei(c->steuerung);
                animation_->stoppe();
                canvas->leeren();
                canvas->replot();
                zeichnungGezeigt_ = false;
                return;
            }
            // a choice in the controls that draws nothing is taken back, so the
            // controls keep describing the drawing on the canvas
            if (!ausMenue && zeichnungGezeigt_ && code == auswahl) steuerleiste->stelleEin(gezeigt_);
            return;
        }

        auswahl = code;
        steuerleiste->gebeFrei(c->steuerung);
        if (vorgabe) steuerleiste->setzeSlider(a.slider);
        if (c->formatVorgabe >= 0) steuerleiste->setzeFormat(c->formatVorgabe);
        canvas->zeigeSzene(*z.szene);
        zeichnungGezeigt_ = true;
        animiereMechanismus(code == "KIN");
        if ((code == "LZE" || code == "LZS") && ausMenue && lastzugregler->hatLastzug())
            lastzugregler->show();
        // a diagram off the canvas or a flat line: say how to fit it
        if (daten) {
            const std::string hinweis = massstabHinweis(a.auswahl, *daten, ergebnis.get(), a);
            if (!hinweis.empty()) statusBar()->showMessage(QString::fromStdString(hinweis), 10000);
        }
        hebeSatzHervor();
        gezeigt_ = anzeige();
        if (!z.stabinformation.empty()) {
            QMessageBox box(this);
            box.setWindowTitle("Stabinformation");
            box.setText(QString::fromStdString(z.stabinformation));
            box.setStandardButtons(QMessageBox::Ok);
            dialoge.zeigeBox(box);
        }
    });
}

// The mechanism of the data set on show (the one of the last calculation, else
// found from the data set) swings while "KIN" stays on the canvas.
void MainWindow::animiereMechanismus(bool an) {
    if (!an || !daten) {
        animation_->stoppe();
        return;
    }
    gezeigterMechanismus_ = mechanismus ? *mechanismus : mechanismusFuer(*daten, ergebnis.get());
    if (gezeigterMechanismus_.vorhanden())
        animation_->starte();
    else
        animation_->stoppe();
}

} // namespace fravo::gui
