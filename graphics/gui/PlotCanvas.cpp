/*
 * Shows drawings in a plot widget and gives them a toolbar for panning, zooming, returning to the
 * full view and saving. The canvas works in two ways: it shows a Szene, whose ranges and aspect
 * are handled by setzeBereich, or content placed on it directly, whose ranges are handled by
 * zeigeBereich. The flag hatSzene_ decides which way zooming, resizing and the full view take. In
 * both ways the full view is stored apart from the current one, so zooming can be undone. The
 * toolbar keeps no view state of its own; it switches the canvas mode and asks the canvas to write
 * the image.
 */
#include "graphics/gui/PlotCanvas.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyle>
#include <algorithm>

#ifdef FRAVO_MIT_SVG
#include <QSvgGenerator>
#endif

#include "app/Dialoge.h"
#include "app/GuiMeldungen.h"
#include "graphics/gui/SzeneRenderer.h"

namespace fravo::gui {

namespace {

// The grid style: a light grey plot area with white grid lines.
void setzeGitterstil(QCustomPlot* plot) {
    // These colours equal the renderer's kHintergrund and kAchsentext, so an empty canvas looks
    // like one that shows a scene; change them together.
    const QColor hintergrund(234, 234, 242);
    const QColor schrift(60, 60, 60);
    plot->setBackground(Qt::white);
    plot->axisRect()->setBackground(hintergrund);
    for (QCPAxis* achse : {plot->xAxis, plot->yAxis}) {
        achse->setBasePen(Qt::NoPen);
        achse->setTickPen(Qt::NoPen);
        achse->setSubTickPen(Qt::NoPen);
        achse->setTickLabelColor(schrift);
        achse->setLabelColor(schrift);
        achse->grid()->setPen(QPen(Qt::white, 1.0));
        achse->grid()->setZeroLinePen(Qt::NoPen);
        achse->grid()->setSubGridVisible(false);
    }
}

} // namespace

// leeren() runs last and gives the view flags and the axes their starting state. Zooming with the
// wheel is on in all modes, while setzeModus() switches only dragging and the selection rectangle.
PlotCanvas::PlotCanvas(QWidget* parent) : QCustomPlot(parent) {
    setzeGitterstil(this);
    setMinimumSize(200, 120);
    setInteraction(QCP::iRangeZoom, true);
    connect(selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect& rect, QMouseEvent*) { zoomeAufRechteck(rect); });
    leeren();
}

void PlotCanvas::leeren() {
    hatSzene_ = false;
    // setzeBereich() may have left fixed margins behind for the last scene; without this, new
    // content would inherit them.
    axisRect()->setAutoMargins(QCP::msAll);
    clearPlottables();
    clearItems();
    // the title row, whether set here or by a drawing
    if (plotLayout()->rowCount() > 1)
        if (auto* t = qobject_cast<QCPTextElement*>(plotLayout()->element(0, 0))) {
            // remove() deletes the element, which is why titel_ is set to null below. simplify()
            // drops the empty row, so that the plot area is back in row 0 and a later title can be
            // inserted above it.
            plotLayout()->remove(t);
            plotLayout()->simplify();
        }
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

// Takes over a title that the renderer put in row 0 before making one of its own, so the layout
// never gets two title rows. A newly inserted row moves the plot area down to row 1.
void PlotCanvas::setzeTitel(const QString& titel) {
    if (!titel_ && plotLayout()->rowCount() > 1)
        titel_ = qobject_cast<QCPTextElement*>(plotLayout()->element(0, 0));
    if (!titel_) {
        plotLayout()->insertRow(0);
        titel_ = new QCPTextElement(this, titel, QFont(font().family(), 11));
        plotLayout()->addElement(0, 0, titel_);
    }
    titel_->setText(titel);
}

void PlotCanvas::setzeAchsenbeschriftung(const QString& x, const QString& z) {
    xAxis->setLabel(x);
    yAxis->setLabel(z);
}

// Stores the full view for volleAnsicht() and shows it. After a scene, leeren() has to come first,
// because hatSzene_ stays set here and would win in volleAnsicht(). The scaling flag is set before
// zeigeBereich(), which reads it.
void PlotCanvas::setzeAnsicht(double minX, double minZ, double maxX, double maxZ, bool zNachUnten,
                              bool gleicheSkalierung) {
    ansicht_[0] = minX;
    ansicht_[1] = minZ;
    ansicht_[2] = maxX;
    ansicht_[3] = maxZ;
    hatAnsicht_ = true;
    gleicheSkalierung_ = gleicheSkalierung;
    yAxis->setRangeReversed(zNachUnten);
    zeigeBereich(minX, minZ, maxX, maxZ);
}

void PlotCanvas::zeigeSzene(const Szene& s) {
    setzeModus(modus_);
    rendereSzene(*this, s);
    hatAnsicht_ = false;
    gleicheSkalierung_ = false;
    hatSzene_ = true;
    // The ranges are read back from the axes, not from the scene, because a scene without a view
    // gets its ranges computed during rendering. szeneAnsicht_ stays as the full view, while
    // szeneBereich_ follows zooming and resizing.
    szeneAnsicht_ = {xAxis->range().lower, yAxis->range().lower, xAxis->range().upper, yAxis->range().upper};
    szeneBereich_ = szeneAnsicht_;
    szeneArt_ = s.seitenverhaeltnis;
    szeneVerhaeltnis_ = s.verhaeltnis;
}

void PlotCanvas::volleAnsicht() {
    if (hatSzene_) {
        szeneBereich_ = szeneAnsicht_;
        setzeBereich(*this, szeneBereich_, szeneArt_, szeneVerhaeltnis_);
    } else if (hatAnsicht_)
        zeigeBereich(ansicht_[0], ansicht_[1], ansicht_[2], ansicht_[3]);
    else
        rescaleAxes();
    replot();
}

// Stores the requested range before any widening, so a resize starts again from the request and
// the range does not grow with each resize.
void PlotCanvas::zeigeBereich(double minX, double minZ, double maxX, double maxZ) {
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
            // The direction that needs more metres per pixel sets the scale. For 10 by 10 metres
            // on 400 by 200 pixels, s is max(0.025, 0.05) = 0.05, so x is widened to 20 metres
            // around its centre and z stays at 10.
            const double s = std::max(dx / w, dz / h);
            dx = s * w;
            dz = s * h;
        }
        xAxis->setRange(mx - 0.5 * dx, mx + 0.5 * dx);
        yAxis->setRange(mz - 0.5 * dz, mz + 0.5 * dz);
        if (!gleicheSkalierung_) break;
        updateLayout();
        if (axisRect()->rect() == r) break;
    }
}

void PlotCanvas::zoomeAufRechteck(const QRect& rect) {
    // A rectangle under 3 pixels either way counts as a click; zooming to it would give a nearly
    // empty range.
    if (rect.width() < 3 || rect.height() < 3) return;
    const double x1 = xAxis->pixelToCoord(rect.left()), x2 = xAxis->pixelToCoord(rect.right());
    const double z1 = yAxis->pixelToCoord(rect.top()), z2 = yAxis->pixelToCoord(rect.bottom());
    if (hatSzene_) {
        // min and max put the corners in order whichever way the rectangle was drawn and whether
        // or not the z axis is reversed.
        szeneBereich_ = {std::min(x1, x2), std::min(z1, z2), std::max(x1, x2), std::max(z1, z2)};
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
        szeneBereich_ = {xAxis->range().lower, yAxis->range().lower, xAxis->range().upper,
                         yAxis->range().upper};
        // The margins that keep the aspect were computed for the old size and must be worked out
        // again, even though the ranges stay the same.
        setzeBereich(*this, szeneBereich_, szeneArt_, szeneVerhaeltnis_);
        replot();
    } else if (gleicheSkalierung_) {
        // The plot area needs its new size before zeigeBereich() measures it.
        updateLayout();
        zeigeBereich(bereich_[0], bereich_[1], bereich_[2], bereich_[3]);
        replot();
    }
}

// With srmCustom the rectangle only reports itself through accepted, which leads to
// zoomeAufRechteck(). The library's own zoom mode would set the ranges directly and bypass the
// aspect handling.
void PlotCanvas::setzeModus(Modus m) {
    modus_ = m;
    setInteraction(QCP::iRangeDrag, m == Modus::Verschieben);
    setSelectionRectMode(m == Modus::Zoomen ? QCP::srmCustom : QCP::srmNone);
}

// The double semicolons separate the entries as Qt file dialogs expect, and speichereBild() turns
// them into commas for its message. A format listed here needs a branch there.
QString PlotCanvas::bildFilter() {
#ifdef FRAVO_MIT_SVG
    return "PNG-Bild (*.png);;PDF-Dokument (*.pdf);;SVG-Grafik (*.svg);;JPEG-Bild (*.jpg)";
#else
    return "PNG-Bild (*.png);;PDF-Dokument (*.pdf);;JPEG-Bild (*.jpg)";
#endif
}

// Returns an empty string on success and otherwise the reason as text for the user. The suffix
// alone chooses the format, regardless of case; a path without a suffix ends in the message about
// unsupported formats.
QString PlotCanvas::speichereBild(const QString& pfad) {
    const QString endung = QFileInfo(pfad).suffix().toLower();
    const int w = width(), h = height();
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
        // A view box equal to the size makes one plot pixel one SVG unit.
        gen.setViewBox(QRect(0, 0, w, h));
        QCPPainter painter;
        ok = painter.begin(&gen);
        if (ok) {
            toPainter(&painter, w, h);
            painter.end();
        }
    }
#endif
    else
        return "Das Bildformat \"" + endung +
               "\" wird nicht unterstützt (möglich: " + bildFilter().replace(";;", ", ") + ").";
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
    // Turning one mode on unchecks the other, whose own handler then runs first. If zooming was on
    // and panning is clicked, the zoom handler finds panning already checked and sets Verschieben,
    // and this handler sets it again. Only when both are off does the mode become Keiner.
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

    // speichern() reaches its dialogs only through these two callables, which start out with the
    // standard ones.
    dateiSpeichern = standardDialoge().dateiSpeichern;
    dateifehler = [this](const QString& tx1, const QString& pfad, const QString& grund) {
        zeigeDateifehler(this, tx1, pfad, grund);
    };
}

void NavigationsLeiste::speichern() {
    const QString pfad = dateiSpeichern(this, "Zeichnung speichern", QDir::currentPath() + "/Zeichnung.png",
                                        PlotCanvas::bildFilter());
    // An empty path means the dialog was cancelled, which is not an error.
    if (pfad.isEmpty()) return;
    const QString grund = canvas_->speichereBild(pfad);
    if (!grund.isEmpty() && dateifehler)
        dateifehler("Das Bild konnte nicht gespeichert werden.", pfad, grund);
}

} // namespace fravo::gui
