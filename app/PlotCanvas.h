// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing canvas: one plot with one axes, in a light grid style, and the
// navigation toolbar above it (full view, pan, zoom, save as image).

#include <QToolBar>
#include <functional>
#include <qcustomplot.h>

#include "graphics/Szene.h"
#include "graphics/Treffer.h"

namespace fravo::gui {

class PlotCanvas : public QCustomPlot {
    Q_OBJECT
  public:
    explicit PlotCanvas(QWidget* parent = nullptr);

    // 10 x 6 inches at 80 dots per inch.
    static constexpr int kBreite = 800;
    static constexpr int kHoehe = 480;
    QSize sizeHint() const override { return {kBreite, kHoehe}; }

    enum class Modus { Keiner, Verschieben, Zoomen };

    // Removes every primitive, the title, the axis labels and the view settings.
    void leeren();
    void setzeTitel(const QString& titel);
    void setzeAchsenbeschriftung(const QString& x, const QString& z);
    // Fixes the view to the extent; z grows downwards when zNachUnten is set, and
    // with gleicheSkalierung a metre in x is as long on the screen as a metre in z.
    // The extent is also what "full view" returns to.
    void setzeAnsicht(double minX, double minZ, double maxX, double maxZ, bool zNachUnten = true,
                      bool gleicheSkalierung = true);
    // Draws a drawing; its view is what "full view" returns to, and its aspect is
    // kept when the window is resized or a part is zoomed.
    void zeigeSzene(const Szene& s);
    void volleAnsicht();
    void setzeModus(Modus m);
    Modus modus() const { return modus_; }
    // Writes the picture; the kind follows the suffix (png, jpg, pdf, and svg where
    // available). A drawing is written at breite × hoehe pixels (0: the size of
    // the canvas) with fonts scaled for large pictures. Returns the reason of a
    // failure, or an empty text.
    QString speichereBild(const QString& pfad, int breite = 0, int hoehe = 0);
    static QString bildFilter();

    // What lies under the pixel (widget coordinates) of the drawing on the canvas:
    // a bar with its x, or a node, within a few pixels; and the drawing's text of
    // it (empty when there is none).
    Treffer trefferBei(const QPointF& pixel) const;
    QString cursortextBei(const QPointF& pixel) const;
    static constexpr double kTrefferPixel = 5.0;

  signals:
    // The text of what lies under the mouse pointer and the bar there (0: none);
    // an empty text when the pointer leaves it. Sent when the text changes.
    void cursorwert(const QString& text, int stab);
    // A click (without dragging) on a bar.
    void stabAngeklickt(int stab);
    // a click on a node of the structure (number of the data set)
    void knotenAngeklickt(int knoten);
    // a right click on a bar or node: the window offers what it can do there
    void kontextmenu(const fravo::Treffer& treffer, const QPoint& global);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void zeigeBereich(double minX, double minZ, double maxX, double maxZ);
    void zoomeAufRechteck(const QRect& rect);
    QCPTextElement* titel_ = nullptr;
    Modus modus_ = Modus::Keiner;
    bool hatAnsicht_ = false;
    // the drawing on the canvas (set by zeigeSzene)
    bool hatSzene_ = false;
    bool gezoomt_ = false;
    Szene szene_;
    Ansicht szeneAnsicht_;
    Ansicht szeneBereich_;
    Seitenverhaeltnis szeneArt_ = Seitenverhaeltnis::frei;
    double szeneVerhaeltnis_ = 1.0;
    bool gleicheSkalierung_ = false;
    double ansicht_[4] = {0, 0, 1, 1}; // the extent of the drawing
    double bereich_[4] = {0, 0, 1, 1}; // the part of it on the screen
    // the values under the cursor
    void meldeCursorwert(const QString& text, int stab);
    QString cursortext_;
    QPointF druckpunkt_;
    bool gedrueckt_ = false;
};

// The dialog "Bildgröße": width and height of a saved picture in pixels, with
// presets up to 4K; false when cancelled.
bool frageBildgroesse(QWidget* eltern, int& breite, int& hoehe);

// The navigation toolbar of a canvas.
class NavigationsLeiste : public QToolBar {
    Q_OBJECT
  public:
    explicit NavigationsLeiste(PlotCanvas* canvas, QWidget* parent = nullptr);

    QAction* aktVolleAnsicht;
    QAction* aktVerschieben;
    QAction* aktZoomen;
    QAction* aktSpeichern;

    // Dialogs, replaceable so a test never waits on a modal window.
    std::function<QString(QWidget*, const QString& caption, const QString& verzeichnis,
                          const QString& filter)>
        dateiSpeichern;
    std::function<void(const QString& tx1, const QString& pfad, const QString& grund)> dateifehler;
    // Asks for the size of the picture (pixels), starting from the given one;
    // false when the user cancels.
    std::function<bool(QWidget*, int& breite, int& hoehe)> bildgroesse;

  public slots:
    void speichern();

  private:
    PlotCanvas* canvas_;
};

} // namespace fravo::gui
