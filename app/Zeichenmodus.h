// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the structure by mouse ("Bearbeiten → Zeichnen"). On a grid with
// snap, a click adds a node, a drag from a node (or from free space) adds a
// bar with the current cross-section, a click selects, Entf deletes, a drag of
// the selected node (or any node with Shift) moves it; a right click offers
// what can be set at a node, a bar end, a bar or the free plane. Coordinates
// may also be typed in the status bar.
//
// The text stays the source: every graphical edit is one pure text edit of the
// core (input/Textbearbeitung.h), put into the input pane as one undo step, so
// Ctrl+Z / Ctrl+Y undo and redo text and drawing alike; the input pane then
// shows the line of the changed record. The drawing shows the data set of the
// text as it stands (a silent check of every version); with "Automatisch
// berechnen" a result drawing stays on the canvas and follows a dragged node
// live, calculated beside the window (ZeichenmodusVorschau.h).

#include <QObject>
#include <QPointF>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Zeichendialoge.h"
#include "graphics/Anzeige.h"
#include "graphics/Szene.h"
#include "input/Datensatz.h"
#include "input/Textbearbeitung.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QWidget;

namespace fravo::gui {

class Eingabefeld;
class PlotCanvas;
class Vorschaurechnung;

// What the drawing mode needs of the window.
struct Zeichenumgebung {
    PlotCanvas* canvas = nullptr;
    Eingabefeld* text = nullptr;
    QStatusBar* leiste = nullptr;
    // the state of the controls, with the selection code of the drawing
    std::function<Anzeige()> anzeige;
    // makes code the drawing of the window (selection code and controls)
    std::function<void(const std::string& code)> waehleDarstellung;
    // "Automatisch berechnen" is on
    std::function<bool()> automatisch;
    // the input pane on line zeile (1-based) of the changed record
    std::function<void(int zeile)> zeigeZeile;
    // the scale slider to a value, without redrawing
    std::function<void(int wert)> setzeSlider;
};

class Zeichenmodus : public QObject {
    Q_OBJECT
  public:
    Zeichenmodus(Zeichenumgebung u, QWidget* fenster);
    ~Zeichenmodus() override;

    // "Zeichnen" (checkable), "Raster ...", "Querschnitt neuer Stäbe ...",
    // "Lastfälle und Kombinationen ...", "Auswahl löschen" (Entf on the canvas).
    QAction* aktZeichnen;
    QAction* aktRaster;
    QAction* aktQuerschnitt;
    QAction* aktLastfaelle;
    QAction* aktLoeschen;
    // Puts the actions into the menu "Bearbeiten".
    void fuelleMenue(QMenu* menue);

    bool aktiv() const { return aktiv_; }
    void schalte(bool an);
    // The window was reset for another data set: its drawing, view and
    // selection are forgotten; the next text gets a view of its own.
    void vergiss();
    // "Gesamtansicht": the view fits the structure again.
    void zeigeAlles();

    // Grid spacing in m; 0: no snapping.
    double raster() const { return raster_; }
    void setzeRaster(double m);
    // The cross-section of the bars drawn next.
    int querschnitt() const { return querschnitt_; }
    void setzeQuerschnitt(int nr) { querschnitt_ = nr; }

    // Applies edits to the input text as one undo step (several: one after
    // another, e.g. a new material, its section and the section of a bar); on
    // refusal the text stays and the message is shown. True when applied.
    bool wendeAn(const bearbeitung::Bearbeitung& b);
    bool wendeAn(const std::vector<bearbeitung::Bearbeitung>& liste);
    // The edits of a chosen new cross-section: its material first when that is
    // new too (the section then takes its number), then the section.
    static std::vector<bearbeitung::Bearbeitung> querschnittKette(const Querschnittswahl& q);
    // The message of the last refused edit (empty after a successful one).
    QString letzteMeldung() const { return meldung_; }

    // What is selected.
    struct Auswahl {
        enum class Art { keine, knoten, stab };
        Art art = Art::keine;
        int nr = 0;
        bool operator==(const Auswahl&) const = default;
    };
    Auswahl auswahl() const { return auswahl_; }
    void waehle(Auswahl a);
    // Deletes what is selected (a node with its bars, supports and loads).
    void loescheAuswahl();

    // What lies under a pixel of the canvas: a node, the end of a bar (ende 1 or
    // 2) or a bar, from the data set of the text.
    struct Ziel {
        enum class Art { keins, knoten, stabende, stab };
        Art art = Art::keins;
        int nr = 0;
        int ende = 0;
    };
    Ziel zielBei(const QPointF& pixel) const;
    // The point a click at the pixel means: a node near it, else the grid point.
    bearbeitung::Punkt punktBei(const QPointF& pixel, int ohneKnoten = 0) const;
    // The pixel of a point of the drawing (for the tests and the mouse).
    QPointF pixelVon(double x, double z) const;

    // The data set of the text as it stands; empty while the text does not pass
    // the check (the reason: modellmeldung()).
    const std::shared_ptr<const Datensatz>& modell() const { return modell_; }
    QString modellmeldung() const { return modellmeldung_; }

    // The drawing on the canvas with the grid below and the selection above, in
    // the view of the drawing mode (a new or moved node does not move the view).
    Szene ueberlagere(Szene s) const;
    // The drawing under the overlay, as it was last drawn.
    const Szene& basis() const { return basis_; }
    // The window wants drawing code on the canvas (from the menu, the controls,
    // after a run): in the drawing mode the drawing mode draws it.
    void zeigeDarstellung(const std::string& code, bool ausMenue);

    // The text of "Neu (zeichnen)" made from the template: its material,
    // cross-section and load case, no nodes, bars or loads.
    static std::string leererDatensatz(const std::string& vorlage);

    // Switched on over an empty input pane: makes a new data set to draw on
    // (the window's "Neu (zeichnen)", which switches the mode on itself).
    std::function<void()> beiLeeremText;

    // The dialogs (replaceable in the tests).
    Zeichendialoge dialoge;
    // The context menus: the window shows them modally; tests answer them. Gets
    // the menu and returns the chosen action (nullptr: none).
    std::function<QAction*(QMenu& menue, const QPoint& global)> zeigeMenue;

    // How often the live drawing of a drag was redrawn, and over how long.
    struct Bildrate {
        int bilder = 0;
        double sekunden = 0.0;
        double proSekunde() const { return sekunden > 0 ? bilder / sekunden : 0.0; }
    };
    Bildrate bildrate() const { return bildrate_; }
    // The results shown live belong to the text the drag would make (tests).
    bool vorschauLaeuft() const;

    // status-bar widgets: the cursor position and the coordinate input
    QLabel* lblPosition;
    QLineEdit* txtKoordinaten;

  signals:
    // The canvas was drawn anew (tests wait on it).
    void gezeichnet();

  protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

  private:
    void textGeaendert();
    void aktualisiereModell();
    void zeichne();
    void zeigeBasis(Szene s, std::shared_ptr<const Datensatz> daten);
    void drueckeMaus(const QPointF& px, Qt::KeyboardModifiers mod);
    void bewegeMaus(const QPointF& px, bool gedrueckt);
    void loeseMaus(const QPointF& px);
    void zeigeKontextmenue(const QPointF& px, const QPoint& global);
    void menueKnoten(QMenu& m, int knoten);
    void menueStab(QMenu& m, int stab, int ende);
    void menueFlaeche(QMenu& m);
    // an entry of a context menu and what it does
    QAction* eintrag(QMenu& m, const QString& text, std::function<void()> f);
    std::map<QAction*, std::function<void()>> aktionen_;
    bearbeitung::Punkt klickpunkt_;
    void koordinatenEingegeben();
    void nimmZurueck(bool rueck);
    // The point of bar st a click at p means: p itself when it lies on the bar
    // axis, else the foot of the perpendicular from p.
    bearbeitung::Punkt punktAufStab(int st, bearbeitung::Punkt p) const;
    void vorschauFertig();
    void setzeText(const std::string& neu);
    void meldeFehler(const QString& text);
    std::string aktuellerCode() const;
    bool brauchtRechnung(const std::string& code) const;
    void passeAnsichtAn();
    QWidget* eltern() const;

    Zeichenumgebung u_;
    bool aktiv_ = false;
    double raster_ = 0.5;
    int querschnitt_ = 1;
    QString meldung_;
    Auswahl auswahl_;

    std::string text_; // the text of the model
    std::shared_ptr<const Datensatz> modell_;
    QString modellmeldung_;
    std::optional<Ansicht> ansicht_;
    Szene basis_; // the drawing under the overlay
    bool hatBasis_ = false;
    std::shared_ptr<const Datensatz> angezeigt_; // the data set of basis_
    bool zeichnetGerade_ = false;
    bool einpassen_ = false;        // the next drawing takes ansicht_, not the view on the screen
    QTimer* rasterTimer_ = nullptr; // the grid after a zoom or pan
    QTimer* textTimer_ = nullptr;   // the model after typing or undo

    // the mouse
    bool gedrueckt_ = false;
    enum class Ziehen { nichts, stab, verschieben };
    Ziehen ziehen_ = Ziehen::nichts;
    QPointF startPixel_;
    Ziel startZiel_;
    bearbeitung::Punkt startPunkt_, jetztPunkt_;
    bool shift_ = false;

    // the live drawing of a drag
    Vorschaurechnung* vorschau_ = nullptr;
    std::string vorschauText_; // the text the drag makes
    std::chrono::steady_clock::time_point ziehBeginn_;
    Bildrate bildrate_;
    // a drawing chosen from the menu: its scale is fitted to the first result
    bool massstabAnpassen_ = false;
};

} // namespace fravo::gui
