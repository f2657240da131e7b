// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlotCanvas.h"

#include <QContextMenuEvent>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QSpinBox>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#ifdef FRAVO_MIT_SVG
#include <QSvgGenerator>
#endif

#include "app/Dialoge.h"
#include "app/GuiMeldungen.h"
#include "app/SzeneRenderer.h"

namespace fravo::gui {

namespace {

// The grid style: a light grey plot area with white grid lines.
void setzeGitterstil(QCustomPlot* plot) {
    const QColor hintergrund(234, 234, 242);
    const QColor schrift(60, 60, 60);
    plot->setBackground(Qt::white);
    plot->axisRect()->setBackground(hintergrund);
    // Only the bottom and left axes are styled. Their lines and ticks are dropped, so the white
    // grid alone marks the tick positions.
    for (QCPAxis* achse : {plot->xAxis, plot->yAxis}) {
        achse->setBasePen(Qt::NoPen);
        achse->setTickPen(Qt::NoPen);
        achse->setSubTickPen(Qt::NoPen);
        achse->setTickLabelColor(schrift);
        achse->setLabelColor(schrift);
        achse->grid()->setPen(QPen(Qt::white, 1.0));
        // Without a pen of its own the zero line is drawn like the other grid lines.
        achse->grid()->setZeroLinePen(Qt::NoPen);
        achse->grid()->setSubGridVisible(false);
    }
}

} // namespace

// breite and hoehe go in as the suggested size and come out as the chosen one; on Cancel they keep
// their values and the result is false.
bool frageBildgroesse(QWidget* eltern, int& breite, int& hoehe) {
    QDialog dlg(eltern);
    dlg.setWindowTitle("Bildgröße");
    auto* form = new QFormLayout(&dlg);
    auto* vorlage = new QComboBox(&dlg);
    vorlage->addItem("wie die Zeichenfläche", QSize(breite, hoehe));
    vorlage->addItem("Standard (800 x 480)", QSize(800, 480));
    vorlage->addItem("HD (1280 x 720)", QSize(1280, 720));
    vorlage->addItem("Full HD (1920 x 1080)", QSize(1920, 1080));
    vorlage->addItem("4K UHD (3840 x 2160)", QSize(3840, 2160));
    auto* b = new QSpinBox(&dlg);
    auto* h = new QSpinBox(&dlg);
    // The ranges come before the values: a new spin box ends at 99 and would cut 800 down to 99. A
    // suggested size outside the limits is moved to the nearest limit.
    b->setRange(kMinBildBreite, kMaxBildBreite);
    h->setRange(kMinBildHoehe, kMaxBildHoehe);
    b->setSuffix(" Pixel");
    h->setSuffix(" Pixel");
    b->setValue(breite);
    h->setValue(hoehe);
    // A template only fills the two fields, which can still be edited afterwards; the fields alone
    // decide the result. The connection is made after the entries are added, so filling the list
    // does not trigger it.
    QObject::connect(vorlage, &QComboBox::currentIndexChanged, &dlg, [=](int i) {
        const QSize g = vorlage->itemData(i).toSize();
        b->setValue(g.width());
        h->setValue(g.height());
    });
    form->addRow("Vorlage:", vorlage);
    form->addRow("Breite:", b);
    form->addRow("Höhe:", h);
    form->addRow(new QLabel("PNG und JPEG werden in dieser Größe gerastert (Schrift wächst mit),\n"
                            "PDF und SVG als Vektorgrafik geschrieben.",
                            &dlg));
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(knoepfe);
    if (dlg.exec() != QDialog::Accepted) return false;
    breite = b->value();
    hoehe = h->value();
    return true;
}

// The canvas works in two ways: with a stored drawing (hatSzene_), which is laid out again when
// needed, or with ranges set through setzeAnsicht. Methods that change the view, react to a resize
// or save a picture first ask which of the two applies.
PlotCanvas::PlotCanvas(QWidget* parent) : QCustomPlot(parent) {
    // Tick labels with the decimal point of the input and the protocol ("0.8"),
    // whatever the desktop's language; only the canvas, not the dialogs.
    setLocale(QLocale::c());
    setzeGitterstil(this);
    setMinimumSize(200, 120);
    setInteraction(QCP::iRangeZoom, true);
    // the values under the cursor follow the pointer without a pressed button
    setMouseTracking(true);
    // In the mode srmCustom the plot only draws the rubber band and reports it; the zoom itself
    // has to be done here.
    connect(selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect& rect, QMouseEvent*) { zoomeAufRechteck(rect); });
    leeren();
}

// Puts the canvas back to an empty plot with ranges 0 to 1. It does not replot. The stored drawing
// stays in memory, but with hatSzene_ false it is no longer used for hits, resizing or saving.
void PlotCanvas::leeren() {
    hatSzene_ = false;
    meldeCursorwert({}, 0);
    // The margins are computed from the labels again on all four sides, whatever was set before.
    axisRect()->setAutoMargins(QCP::msAll);
    clearPlottables();
    clearItems();
    // the title row, whether set here or by a drawing
    if (plotLayout()->rowCount() > 1)
        if (auto* t = qobject_cast<QCPTextElement*>(plotLayout()->element(0, 0))) {
            // remove also deletes the element; simplify then drops the empty row, so that a row
            // count above 1 again means that there is a title.
            plotLayout()->remove(t);
            plotLayout()->simplify();
        }
    // The element may just have been deleted; with a null pointer setzeTitel makes a new one
    // instead of writing to the old.
    titel_ = nullptr;
    xAxis->setLabel({});
    yAxis->setLabel({});
    xAxis->setRange(0, 1);
    yAxis->setRange(0, 1);
    yAxis->setRangeReversed(false);
    xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    hatAnsicht_ = false;
    gleicheSkalierung_ = false;
}

void PlotCanvas::setzeTitel(const QString& titel) {
    // A title row made by a drawing is taken over instead of adding a second one. With a single
    // row, the element at (0, 0) is the plot area and not a title.
    if (!titel_ && plotLayout()->rowCount() > 1)
        titel_ = qobject_cast<QCPTextElement*>(plotLayout()->element(0, 0));
    if (!titel_) {
        // The new row goes above the plot area, which moves down to row 1.
        plotLayout()->insertRow(0);
        titel_ = new QCPTextElement(this, titel, QFont(font().family(), 11));
        plotLayout()->addElement(0, 0, titel_);
    }
    titel_->setText(titel);
}

void PlotCanvas::setzeAchsenbeschriftung(const QString& x, const QString& z) {
    xAxis->setLabel(x);
    // The drawing's z lies on the plot's y axis.
    yAxis->setLabel(z);
}

// Keeps the given ranges for volleAnsicht and shows them. The minima and maxima stay in ascending
// order even with z pointing down, because only the axis is reversed. The caller has to replot.
void PlotCanvas::setzeAnsicht(double minX, double minZ, double maxX, double maxZ, bool zNachUnten,
                              bool gleicheSkalierung) {
    ansicht_[0] = minX;
    ansicht_[1] = minZ;
    ansicht_[2] = maxX;
    ansicht_[3] = maxZ;
    hatAnsicht_ = true;
    // Must be set before zeigeBereich, which reads it to decide whether the ranges are widened.
    gleicheSkalierung_ = gleicheSkalierung;
    yAxis->setRangeReversed(zNachUnten);
    zeigeBereich(minX, minZ, maxX, maxZ);
}

void PlotCanvas::zeigeSzene(const Szene& s) {
    setzeModus(modus_);
    meldeCursorwert({}, 0); // a new drawing: what was under the cursor is gone
    // volleAnsicht and resizeEvent pass the stored drawing itself, which needs no copy.
    if (&s != &szene_) szene_ = s;
    gezoomt_ = false;
    rendereSzene(*this, szene_);
    hatAnsicht_ = false;
    gleicheSkalierung_ = false;
    hatSzene_ = true;
    // Read back only after rendering: resizeEvent compares the axes with these ranges to see
    // whether the user has moved the view.
    szeneAnsicht_ = {xAxis->range().lower, yAxis->range().lower, xAxis->range().upper, yAxis->range().upper};
    szeneBereich_ = szeneAnsicht_;
    szeneArt_ = s.seitenverhaeltnis;
    szeneVerhaeltnis_ = s.verhaeltnis;
}

// Returns to the whole stored drawing, else to the ranges of setzeAnsicht, which a zoom leaves
// untouched, else to the extent of the plotted data.
void PlotCanvas::volleAnsicht() {
    if (hatSzene_) {
        zeigeSzene(szene_);
        return;
    } else if (hatAnsicht_)
        zeigeBereich(ansicht_[0], ansicht_[1], ansicht_[2], ansicht_[3]);
    else
        rescaleAxes();
    replot();
}

void PlotCanvas::zeigeBereich(double minX, double minZ, double maxX, double maxZ) {
    // The wanted ranges are kept as given, before any widening, so that resizeEvent can fit them
    // again to a new size.
    bereich_[0] = minX;
    bereich_[1] = minZ;
    bereich_[2] = maxX;
    bereich_[3] = maxZ;
    const double mx = 0.5 * (minX + maxX), mz = 0.5 * (minZ + maxZ);
    // The tick labels of the new ranges change the margins and so the size of the
    // plot area; a few rounds find the ranges that fit the area they produce.
    for (int runde = 0; runde < 4; ++runde) {
        double dx = maxX - minX, dz = maxZ - minZ;
        const QRect r = axisRect()->rect();
        if (gleicheSkalierung_) {
            // Widen one of the two ranges so that a metre is equally long both ways.
            const double w = std::max(1, r.width()), h = std::max(1, r.height());
            // The coarser scale wins, so that both ranges fit. Example: 10 x 2 units on 400 x 200
            // pixels give max(0.025, 0.01) = 0.025 units per pixel; dx stays 10 and dz grows to 5,
            // evenly about the centre.
            const double s = std::max(dx / w, dz / h);
            dx = s * w;
            dz = s * h;
        }
        xAxis->setRange(mx - 0.5 * dx, mx + 0.5 * dx);
        yAxis->setRange(mz - 0.5 * dz, mz + 0.5 * dz);
        // Without equal scales the ranges do not depend on the plot area, so one round is enough.
        if (!gleicheSkalierung_) break;
        updateLayout();
        if (axisRect()->rect() == r) break;
    }
}

void PlotCanvas::zoomeAufRechteck(const QRect& rect) {
    // A rectangle of less than 3 pixels is taken for a slip of the mouse; it would zoom in to
    // almost nothing.
    if (rect.width() < 3 || rect.height() < 3) return;
    const double x1 = xAxis->pixelToCoord(rect.left()), x2 = xAxis->pixelToCoord(rect.right());
    const double z1 = yAxis->pixelToCoord(rect.top()), z2 = yAxis->pixelToCoord(rect.bottom());
    if (hatSzene_) {
        // Top and bottom have to be sorted: on a normal axis the top edge has the larger z, on a
        // reversed one the smaller.
        szeneBereich_ = {std::min(x1, x2), std::min(z1, z2), std::max(x1, x2), std::max(z1, z2)};
        // From now on resizeEvent keeps this section and speichereBild saves the plot as shown
        // instead of laying out the whole drawing.
        gezoomt_ = true;
        setzeBereich(*this, szeneBereich_, szeneArt_, szeneVerhaeltnis_);
        replot();
        return;
    }
    zeigeBereich(std::min(x1, x2), std::min(z1, z2), std::max(x1, x2), std::max(z1, z2));
    replot();
}

void PlotCanvas::resizeEvent(QResizeEvent* event) {
    QCustomPlot::resizeEvent(event);
    if (hatSzene_) {
        // a pan moves the ranges: keep what is on the screen now
        const Ansicht jetzt{xAxis->range().lower, yAxis->range().lower, xAxis->range().upper,
                            yAxis->range().upper};
        // Dragging and the mouse wheel change the ranges without setting gezoomt_, hence the
        // comparison. Exact equality works because szeneAnsicht_ was read from the same axes. All
        // this must happen before zeigeSzene, which resets the ranges and gezoomt_.
        const bool verschoben = gezoomt_ || jetzt.minX != szeneAnsicht_.minX ||
                                jetzt.maxX != szeneAnsicht_.maxX || jetzt.minZ != szeneAnsicht_.minZ ||
                                jetzt.maxZ != szeneAnsicht_.maxZ;
        // the labels are laid out anew for the new size
        zeigeSzene(szene_);
        if (verschoben) {
            szeneBereich_ = jetzt;
            gezoomt_ = true;
            setzeBereich(*this, szeneBereich_, szeneArt_, szeneVerhaeltnis_);
            replot();
        }
    } else if (gleicheSkalierung_) {
        updateLayout();
        // Starts from the wanted ranges, not from those on the axes: these are already widened and
        // would grow further with each resize.
        zeigeBereich(bereich_[0], bereich_[1], bereich_[2], bereich_[3]);
        replot();
    }
}

// Dragging and the zoom rectangle both use the pressed mouse button, so at most one is switched
// on. The wheel zoom from the constructor stays active in each mode.
void PlotCanvas::setzeModus(Modus m) {
    modus_ = m;
    setInteraction(QCP::iRangeDrag, m == Modus::Verschieben);
    setSelectionRectMode(m == Modus::Zoomen ? QCP::srmCustom : QCP::srmNone);
}

Treffer PlotCanvas::trefferBei(const QPointF& pixel) const {
    // Outside the plot area, over the labels or the title, nothing is hit.
    if (!hatSzene_ || !axisRect()->rect().contains(pixel.toPoint())) return {};
    const double x = xAxis->pixelToCoord(pixel.x()), z = yAxis->pixelToCoord(pixel.y());
    // a few pixels in drawing units, in each direction (a diagram's vertical
    // scale differs from its horizontal one)
    const double tx = std::abs(xAxis->pixelToCoord(pixel.x() + kTrefferPixel) - x);
    // The absolute value is needed because pixels count downwards: on a normal axis a larger pixel
    // y gives a smaller z and the difference is negative.
    const double tz = std::abs(yAxis->pixelToCoord(pixel.y() + kTrefferPixel) - z);
    return sucheTreffer(szene_, x, z, tx, tz);
}

// Gives the text that mouseMoveEvent would show at this point, but without a tooltip or a signal.
// It is empty without a hit or when the drawing has no auskunft.
QString PlotCanvas::cursortextBei(const QPointF& pixel) const {
    const Treffer t = trefferBei(pixel);
    if (!t || !szene_.auskunft) return {};
    return QString::fromStdString(szene_.auskunft(t));
}

void PlotCanvas::meldeCursorwert(const QString& text, int stab) {
    // Mouse moves come in quick succession; one that leaves the text unchanged sends no signal.
    if (text == cursortext_) return;
    cursortext_ = text;
    emit cursorwert(text, stab);
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* event) {
    QCustomPlot::mouseMoveEvent(event);
    const Treffer t = trefferBei(event->position());
    const QString text = t && szene_.auskunft ? QString::fromStdString(szene_.auskunft(t)) : QString();
    // The number 0 stands for "no stab", also when something else is under the cursor.
    meldeCursorwert(text, t.art == Treffer::Art::stab ? t.nr : 0);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void PlotCanvas::mousePressEvent(QMouseEvent* event) {
    QCustomPlot::mousePressEvent(event);
    // Pressing another button while the left one is held clears the flag, so that the later
    // release does not count as a click.
    gedrueckt_ = event->button() == Qt::LeftButton;
    druckpunkt_ = event->position();
}

void PlotCanvas::mouseReleaseEvent(QMouseEvent* event) {
    QCustomPlot::mouseReleaseEvent(event);
    // a click, not the end of a pan or of a zoom rectangle
    const bool klick = gedrueckt_ && event->button() == Qt::LeftButton && modus_ != Modus::Zoomen &&
                       (event->position() - druckpunkt_).manhattanLength() <= 3.0;
    gedrueckt_ = false;
    if (!klick) return;
    const Treffer t = trefferBei(event->position());
    if (t.art == Treffer::Art::stab) emit stabAngeklickt(t.nr);
    if (t.art == Treffer::Art::knoten) emit knotenAngeklickt(t.nr);
}

void PlotCanvas::contextMenuEvent(QContextMenuEvent* event) {
    // The position in the widget finds the hit; the global one goes along so that a menu can open
    // at the pointer.
    const Treffer t = trefferBei(event->pos());
    if (t.art == Treffer::Art::keiner) return;
    emit kontextmenu(t, event->globalPos());
}

void PlotCanvas::leaveEvent(QEvent* event) {
    QCustomPlot::leaveEvent(event);
    // No more mouse moves arrive once the pointer has left, so the last value has to be cleared
    // here.
    meldeCursorwert({}, 0);
    QToolTip::hideText();
}

// Also supplies the list of formats in the error text of speichereBild, so an entry here needs its
// branch there.
QString PlotCanvas::bildFilter() {
#ifdef FRAVO_MIT_SVG
    return "PNG-Bild (*.png);;PDF-Dokument (*.pdf);;SVG-Grafik (*.svg);;JPEG-Bild (*.jpg)";
#else
    return "PNG-Bild (*.png);;PDF-Dokument (*.pdf);;JPEG-Bild (*.jpg)";
#endif
}

// Returns an empty string on success, otherwise the reason to show. If one of the two sizes is not
// positive, both are replaced by the size of the canvas.
QString PlotCanvas::speichereBild(const QString& pfad, int breite, int hoehe) {
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (breite <= 0 || hoehe <= 0) {
        breite = width();
        hoehe = height();
    }
    // Without a zoom the stored drawing is laid out for the requested size. A zoomed section or a
    // plot without a drawing is written below from the plot itself.
    if (hatSzene_ && !gezoomt_) {
        // the drawing itself, laid out for the picture's size
        std::string fehler;
        if (!speichereSzene(szene_, pfad.toStdString(), &fehler, breite, hoehe))
            return QString::fromStdString(fehler);
        return {};
    }
    const int w = breite, h = hoehe;
    bool ok = false;
    if (endung == "png")
        ok = savePng(pfad, w, h);
    else if (endung == "jpg" || endung == "jpeg")
        ok = saveJpg(pfad, w, h);
    else if (endung == "pdf")
        ok = savePdf(pfad, w, h);
#ifdef FRAVO_MIT_SVG
    else if (endung == "svg") {
        QSvgGenerator gen;
        gen.setFileName(pfad);
        gen.setSize(QSize(w, h));
        gen.setViewBox(QRect(0, 0, w, h));
        QCPPainter painter;
        ok = painter.begin(&gen);
        // begin fails when the file cannot be opened; drawing is then skipped and the common
        // message below reports it.
        if (ok) {
            toPainter(&painter, w, h);
            painter.end();
        }
    }
#endif
    else
        return "Das Bildformat \"" + endung +
               "\" wird nicht unterstützt (möglich: " + bildFilter().replace(";;", ", ") + ").";
    // The writers only return true or false, so no closer reason can be given.
    if (!ok) return "Die Datei konnte nicht geschrieben werden.";
    return {};
}

NavigationsLeiste::NavigationsLeiste(PlotCanvas* canvas, QWidget* parent)
    : QToolBar(parent), canvas_(canvas) {
    setMovable(false);
    setIconSize(QSize(20, 20));
    QStyle* st = style();
    aktVolleAnsicht = addAction(st->standardIcon(QStyle::SP_DirHomeIcon), "Gesamtansicht");
    aktVolleAnsicht->setToolTip("Zur vollständigen Ansicht der Zeichnung zurückkehren");
    addSeparator();
    aktVerschieben = addAction(st->standardIcon(QStyle::SP_ArrowRight), "Verschieben");
    aktVerschieben->setToolTip("Ansicht mit der Maus verschieben");
    aktVerschieben->setCheckable(true);
    aktZoomen = addAction(st->standardIcon(QStyle::SP_FileDialogContentsView), "Zoomen");
    aktZoomen->setToolTip("Ausschnitt mit der Maus aufziehen");
    aktZoomen->setCheckable(true);
    addSeparator();
    aktSpeichern = addAction(st->standardIcon(QStyle::SP_DialogSaveButton), "Bild speichern ...");
    aktSpeichern->setToolTip("Zeichnung als Bild speichern");
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    connect(aktVolleAnsicht, &QAction::triggered, canvas_, &PlotCanvas::volleAnsicht);
    // Checking one button unchecks the other, whose own handler then runs first and already finds
    // this one checked; both calls set the same mode. Unchecking the active button leaves the mode
    // Keiner. So both may be off, but not both on.
    connect(aktVerschieben, &QAction::toggled, this, [this](bool an) {
        if (an) aktZoomen->setChecked(false);
        canvas_->setzeModus(
            an ? PlotCanvas::Modus::Verschieben
               : (aktZoomen->isChecked() ? PlotCanvas::Modus::Zoomen : PlotCanvas::Modus::Keiner));
    });
    connect(aktZoomen, &QAction::toggled, this, [this](bool an) {
        if (an) aktVerschieben->setChecked(false);
        canvas_->setzeModus(
            an ? PlotCanvas::Modus::Zoomen
               : (aktVerschieben->isChecked() ? PlotCanvas::Modus::Verschieben : PlotCanvas::Modus::Keiner));
    });
    connect(aktSpeichern, &QAction::triggered, this, &NavigationsLeiste::speichern);

    // speichern reaches its dialogs only through these three members, filled here with the
    // standard ones. dateiSpeichern is called without a check and must stay set; the other two may
    // be empty.
    dateiSpeichern = standardDialoge().dateiSpeichern;
    bildgroesse = [](QWidget* eltern, int& breite, int& hoehe) {
        return frageBildgroesse(eltern, breite, hoehe);
    };
    dateifehler = [this](const QString& tx1, const QString& pfad, const QString& grund) {
        zeigeDateifehler(this, tx1, pfad, grund);
    };
}

// Asks for the file, then for the size, and writes only after both; cancelling either one ends
// without a file or a message.
void NavigationsLeiste::speichern() {
    const QString pfad = dateiSpeichern(this, "Zeichnung speichern", QDir::currentPath() + "/Zeichnung.png",
                                        PlotCanvas::bildFilter());
    if (pfad.isEmpty()) return;
    // The canvas size is the suggestion, and also the size used when there is no bildgroesse.
    int breite = canvas_->width(), hoehe = canvas_->height();
    if (bildgroesse && !bildgroesse(this, breite, hoehe)) return;
    const QString grund = canvas_->speichereBild(pfad, breite, hoehe);
    if (!grund.isEmpty() && dateifehler)
        dateifehler("Das Bild konnte nicht gespeichert werden.", pfad, grund);
}

} // namespace fravo::gui
