/*
 * Turns a Szene into the plottables, items and axis settings of a QCustomPlot, for the canvas on
 * the screen as well as for an image written without a window. rendereSzene() first clears the
 * plot, then sets style, title, labels and ticks, adds the elements in their order and fits the
 * range last, because the margins depend on everything before. setzeBereich() does that fitting
 * and can be called again alone when only the visible range or the widget size changes. It keeps
 * the aspect by shrinking the plot area, not by widening the ranges. Line widths and text sizes
 * arrive in points and pass through px() on the way to pixels.
 */
#include "graphics/gui/SzeneRenderer.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <qcustomplot.h>

#ifdef FRAVO_MIT_SVG
#include <QSvgGenerator>
#endif

namespace fravo::gui {

namespace {

// Sizes in the scene are points; the figure has 80 pixels per inch.
constexpr double kPixelJePunkt = 80.0 / 72.0;
constexpr double kSchrift = 10.0;      // default text size, points
constexpr double kTitelSchrift = 13.0; // title, points
constexpr double kMarkergroesse = 7.0; // plus and cross, points

const QColor kHintergrund(234, 234, 242); // plot area of the grid style
const QColor kGitter(Qt::white);
const QColor kAchsentext(60, 60, 60);
const QColor kStandardflaeche(76, 114, 176); // default fill colour of the style

double px(double punkte) {
    return punkte * kPixelJePunkt;
}

// Sizes are set in pixels, so the text does not depend on the screen's resolution. The default of
// 10 points gives 11.1 and is rounded to 11 pixels; the lower limit of 1 is there because QFont
// does not accept zero.
QFont schrift(double punkte, bool kursiv = false, bool fett = false) {
    QFont f;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px(punkte)))));
    f.setItalic(kursiv);
    f.setBold(fett);
    return f;
}

// An empty name gives the default fill colour and a name Qt cannot read gives black, so the caller
// always gets a valid colour. The opacity is clamped because setAlphaF expects a value from 0 to
// 1.
QColor farbe(const std::string& name, double deckkraft) {
    QColor c = name.empty() ? kStandardflaeche : QColor::fromString(name);
    if (!c.isValid()) c = Qt::black;
    c.setAlphaF(static_cast<float>(std::clamp(deckkraft, 0.0, 1.0)));
    return c;
}

QPen stift(const std::string& name, double breite, double deckkraft,
           Linienstil stil = Linienstil::durchgezogen) {
    QPen p(farbe(name, deckkraft), px(breite));
    // Flat caps keep the dashes at their exact length. At a width of 1.5 points, or 1.67 pixels, a
    // dash is about 6.2 and a gap about 2.7 pixels long.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::RoundJoin);
    if (stil == Linienstil::gestrichelt) p.setDashPattern({3.7, 1.6}); // in line widths
    return p;
}

QVector<double> vektor(const std::vector<double>& v) {
    return QVector<double>(v.begin(), v.end());
}

// Fixed tick spacing with labels written by a printf format ("[%d]").
class FormatTicker : public QCPAxisTickerFixed {
  public:
    explicit FormatTicker(std::string format, int unterteilung)
        : format_(std::move(format)), unterteilung_(unterteilung) {}

  protected:
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override {
        if (format_.empty()) return QCPAxisTickerFixed::getTickLabel(tick, locale, formatChar, precision);
        char buf[128];
        // The conversion letter decides which type is passed, since printf reads an int for %d and
        // a double for %f; a mismatch would be undefined behaviour. Just one value is passed, so a
        // format may hold one conversion. A tick at 2.9999999 with "[%d]" is rounded to "[3]", and
        // a format without a conversion is used as fixed text.
        const auto prozent = format_.find('%');
        const auto art =
            prozent == std::string::npos ? std::string::npos : format_.find_first_of("dieEfFgG", prozent + 1);
        if (art == std::string::npos) return QString::fromStdString(format_);
        if (format_[art] == 'd' || format_[art] == 'i')
            std::snprintf(buf, sizeof buf, format_.c_str(), static_cast<int>(std::lround(tick)));
        else
            std::snprintf(buf, sizeof buf, format_.c_str(), tick);
        return QString::fromUtf8(buf);
    }
    // The number of minor ticks comes from the scene and does not change with the tick step.
    int getSubTickCount(double) override { return unterteilung_; }

  private:
    std::string format_;
    int unterteilung_;
};

// With neither a spacing nor a format the axis goes back to the automatic ticker, which also
// removes a ticker left by an earlier scene. A format without a spacing keeps the fixed ticker's
// default step.
void setzeTeilung(QCPAxis* achse, const Achsenteilung& t) {
    if (t.abstand <= 0.0 && t.format.empty()) {
        achse->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
        return;
    }
    int unter = 0;
    // Counts the minor ticks between two major ones: a spacing of 10 with a minor spacing of 2
    // gives 5 parts and so 4 ticks.
    if (t.abstand > 0.0 && t.nebenabstand > 0.0)
        unter = std::max(0, static_cast<int>(std::lround(t.abstand / t.nebenabstand)) - 1);
    auto* ticker = new FormatTicker(t.format, unter);
    if (t.abstand > 0.0) {
        ticker->setTickStep(t.abstand);
        // ssNone holds the spacing at the given value however far the view is zoomed.
        ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    }
    achse->setTicker(QSharedPointer<QCPAxisTicker>(ticker));
}

// The light grid style: grey plot area, white grid lines, no axis lines; ticks
// only where the scene asks for them.
void setzeStil(QCustomPlot& plot, const Szene& s) {
    plot.setBackground(Qt::white);
    plot.axisRect()->setBackground(kHintergrund);
    for (QCPAxis* achse : {plot.xAxis, plot.yAxis}) {
        achse->setBasePen(Qt::NoPen);
        achse->setTickLabelColor(kAchsentext);
        achse->setLabelColor(kAchsentext);
        achse->setLabelFont(schrift(kSchrift));
        achse->setTickLabelFont(schrift(s.teilstrichSchrift > 0.0 ? s.teilstrichSchrift : kSchrift));
        achse->grid()->setPen(QPen(kGitter, 1.0));
        achse->grid()->setZeroLinePen(Qt::NoPen);
        achse->grid()->setSubGridVisible(false);
        achse->grid()->setVisible(s.gitter);
        // Both branches set the pens, because the plot is reused and would otherwise keep the
        // ticks of the scene before. The lengths go outwards, with 0 inside the plot area; the
        // default of 3.5 points becomes 4 pixels, and 2 for minor ticks.
        if (s.teilstrichBreite > 0.0) {
            const QPen p(kAchsentext, px(s.teilstrichBreite));
            achse->setTickPen(p);
            achse->setSubTickPen(QPen(kAchsentext, px(0.5 * s.teilstrichBreite)));
            const int laenge =
                static_cast<int>(std::lround(px(s.teilstrichLaenge > 0.0 ? s.teilstrichLaenge : 3.5)));
            achse->setTickLength(0, laenge);
            achse->setSubTickLength(0, laenge / 2);
        } else {
            achse->setTickPen(Qt::NoPen);
            achse->setSubTickPen(Qt::NoPen);
        }
    }
    plot.xAxis2->setVisible(false);
    plot.yAxis2->setVisible(false);
}

// The title element in the first row of the layout; the canvas may have made it.
QCPTextElement* titelelement(QCustomPlot& plot, bool anlegen) {
    QCPLayoutGrid* g = plot.plotLayout();
    // With a single element the first cell holds the plot area itself. The cast also yields null
    // for anything there that is not a text element.
    if (g->rowCount() > 1 || g->elementCount() > 1)
        if (auto* t = qobject_cast<QCPTextElement*>(g->element(0, 0))) return t;
    if (!anlegen) return nullptr;
    g->insertRow(0);
    auto* t = new QCPTextElement(&plot, QString());
    g->addElement(0, 0, t);
    return t;
}

void setzeTitel(QCustomPlot& plot, const Szene& s) {
    // A new element is made only for a scene with a title. An existing one is emptied rather than
    // removed, so a pointer the canvas holds to it stays valid.
    QCPTextElement* t = titelelement(plot, !s.titel.empty());
    if (!t) return;
    t->setText(QString::fromStdString(s.titel));
    t->setFont(schrift(kTitelSchrift));
    t->setTextColor(Qt::black);
    const int abstand = static_cast<int>(std::lround(px(s.titelabstand)));
    t->setMargins(s.titel.empty() ? QMargins() : QMargins(0, 6, 0, abstand));
}

void zeichne(QCustomPlot& plot, const Linie& l) {
    if (l.x.size() < 2) return;
    // A curve keeps the points in the given order, where a graph would sort them by x; vertical
    // and closed lines need this. The plot owns the curve and deletes it in clearPlottables().
    auto* c = new QCPCurve(plot.xAxis, plot.yAxis);
    c->setData(vektor(l.x), vektor(l.z));
    c->setPen(stift(l.farbe, l.breite, l.deckkraft, l.stil));
    c->setBrush(Qt::NoBrush);
    c->setSelectable(QCP::stNone);
}

void zeichne(QCustomPlot& plot, const Marker& m) {
    // A curve of one point without a line shows just its scatter symbol, which keeps its pixel
    // size when the view is zoomed.
    auto* c = new QCPCurve(plot.xAxis, plot.yAxis);
    c->setData(QVector<double>{m.x}, QVector<double>{m.z});
    c->setLineStyle(QCPCurve::lsNone);
    QCPScatterStyle::ScatterShape form = QCPScatterStyle::ssDot;
    if (m.art == Markerart::plus) form = QCPScatterStyle::ssPlus;
    if (m.art == Markerart::kreuz) form = QCPScatterStyle::ssCross;
    QPen p = stift(m.farbe, m.breite, m.deckkraft);
    if (m.art == Markerart::punkt) p.setWidthF(1.0); // one pixel
    c->setScatterStyle(QCPScatterStyle(form, p, Qt::NoBrush, px(kMarkergroesse)));
    c->setSelectable(QCP::stNone);
}

void zeichne(QCustomPlot& plot, const Beschriftung& b) {
    // The text starts at the point with its baseline on it; the box reaches the
    // margin further out. An invisible tracer holds the point in plot
    // coordinates, the text sits at a pixel offset from it.
    auto* punkt = new QCPItemTracer(&plot);
    punkt->setStyle(QCPItemTracer::tsNone);
    punkt->position->setType(QCPItemPosition::ptPlotCoords);
    punkt->position->setCoords(b.x, b.z);
    punkt->setSelectable(false);

    const QFont f = schrift(b.schriftgroesse > 0.0 ? b.schriftgroesse : kSchrift, b.kursiv);
    // The same r serves as padding and as offset, so the two cancel out and the text itself starts
    // at the point. A margin of 3 points gives 3.33 + 1, rounded to 4 pixels.
    const int r = std::max(1, static_cast<int>(std::lround(px(b.rand) + 1.0)));
    auto* t = new QCPItemText(&plot);
    t->position->setParentAnchor(punkt->position);
    t->position->setType(QCPItemPosition::ptAbsolute);
    // Pixel offsets count downwards: the lower edge of the box goes below the point by the descent
    // and the padding, which puts the baseline on it. The coordinates are set after the anchor and
    // the type, since changing those converts the coordinates already there.
    t->position->setCoords(-r, QFontMetricsF(f).descent() + r);
    t->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    t->setTextAlignment(Qt::AlignLeft);
    t->setText(QString::fromStdString(b.text));
    t->setFont(f);
    t->setColor(Qt::black);
    t->setBrush(QBrush(farbe(b.flaechenfarbe, b.deckkraft)));
    t->setPen(QPen(farbe("black", b.deckkraft), 1.0));
    t->setPadding(QMargins(r, r, r, r));
    t->setClipToAxisRect(false); // a label near the edge stays readable beyond the plot area
    t->setSelectable(false);
}

void zeichne(QCustomPlot& plot, const Rechteck& r) {
    auto* q = new QCPItemRect(&plot);
    // The two corners are opposite ones in data coordinates; which of them is on top on the screen
    // depends on the direction of the z axis.
    q->topLeft->setCoords(r.x, r.z);
    q->bottomRight->setCoords(r.x + r.breite, r.z + r.hoehe);
    q->setPen(r.randfarbe.empty() ? QPen(Qt::NoPen) : stift(r.randfarbe, 1.0, r.deckkraft));
    q->setBrush(r.gefuellt ? QBrush(farbe(r.flaechenfarbe, r.deckkraft)) : QBrush(Qt::NoBrush));
    q->setSelectable(false);
}

void zeichne(QCustomPlot& plot, const Flaeche& f) {
    if (f.x.size() < 3) return;
    auto* c = new QCPCurve(plot.xAxis, plot.yAxis);
    QVector<double> x = vektor(f.x), z = vektor(f.z);
    // Repeating the first corner closes the outline, so a triangle is passed on as four points.
    x.append(f.x.front());
    z.append(f.z.front());
    c->setData(x, z);
    c->setPen(Qt::NoPen);
    c->setBrush(QBrush(farbe(f.farbe, f.deckkraft)));
    c->setSelectable(QCP::stNone);
}

// The content's bounding box, for scenes without a view.
Ansicht umgebung(const Szene& s) {
    // The limits start reversed, so the first point sets all four. Labels count only with their
    // anchor point, not with the extent of their text.
    double minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    const auto nimm = [&](double x, double z) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    };
    for (const auto& e : s.elemente) {
        if (const auto* l = std::get_if<Linie>(&e))
            for (std::size_t i = 0; i < l->x.size(); ++i)
                nimm(l->x[i], l->z[i]);
        else if (const auto* m = std::get_if<Marker>(&e))
            nimm(m->x, m->z);
        else if (const auto* b = std::get_if<Beschriftung>(&e))
            nimm(b->x, b->z);
        else if (const auto* r = std::get_if<Rechteck>(&e)) {
            nimm(r->x, r->z);
            nimm(r->x + r->breite, r->z + r->hoehe);
        } else if (const auto* f = std::get_if<Flaeche>(&e))
            for (std::size_t i = 0; i < f->x.size(); ++i)
                nimm(f->x[i], f->z[i]);
    }
    // Without any point the minimum is still above the maximum, and the unit square stands in.
    if (!(minX <= maxX)) return {0.0, 0.0, 1.0, 1.0};
    // Adds 5 percent on each side, so 0 to 20 becomes -1 to 21. The small lower limit keeps
    // content without extent, such as a horizontal line, from giving an empty range.
    const double rx = std::max(0.05 * (maxX - minX), 1e-9), rz = std::max(0.05 * (maxZ - minZ), 1e-9);
    return {minX - rx, minZ - rz, maxX + rx, maxZ + rz};
}

// Runs the library's three layout phases without painting, so that margins and the size of the
// plot area can be read right afterwards.
void layout(QCustomPlot& plot) {
    plot.plotLayout()->update(QCPLayoutElement::upPreparation);
    plot.plotLayout()->update(QCPLayoutElement::upMargins);
    plot.plotLayout()->update(QCPLayoutElement::upLayout);
}

} // namespace

void setzeBereich(QCustomPlot& plot, const Ansicht& b, Seitenverhaeltnis art, double verhaeltnis) {
    QCPAxisRect* ar = plot.axisRect();
    // An earlier call may have fixed the margins and raised the title's top margin. Both go back
    // to their normal state before measuring; otherwise the area would shrink further with each
    // call.
    ar->setAutoMargins(QCP::msAll);
    // A title stays its fixed distance above the plot area, also when the area
    // shrinks to keep the aspect: the title row takes the space above it.
    QCPTextElement* titel = titelelement(plot, false);
    if (titel && !titel->text().isEmpty()) {
        QMargins tm = titel->margins();
        tm.setTop(6);
        titel->setMargins(tm);
    } else {
        titel = nullptr;
    }
    plot.xAxis->setRange(b.minX, b.maxX);
    plot.yAxis->setRange(b.minZ, b.maxZ);
    layout(plot);
    const double dx = b.maxX - b.minX, dz = b.maxZ - b.minZ;
    // A free aspect, or a range without extent that would make the ratio below meaningless, keeps
    // the automatic margins.
    if (art == Seitenverhaeltnis::frei || !(dx > 0.0) || !(dz > 0.0)) return;

    // The view stays as given; the plot area shrinks in one direction until a
    // data unit in z is k times as long on the screen as one in x.
    const double k = art == Seitenverhaeltnis::fest && verhaeltnis > 0.0 ? verhaeltnis : 1.0;
    const QRect innen = ar->rect();
    const double w = std::max(1, innen.width()), h = std::max(1, innen.height());
    // Example: 20 by 5 units with k = 1 need a ratio of 4. An area of 600 by 300 pixels has only
    // 2, so its height becomes 600 / 4 = 150 and ez is 150.
    const double soll = dx / (k * dz); // width / height of the plot area
    double sollW = w, sollH = h;
    if (w / h > soll)
        sollW = h * soll;
    else
        sollH = w / soll;
    const int ex = std::max(0, static_cast<int>(std::lround(w - sollW)));
    const int ez = std::max(0, static_cast<int>(std::lround(h - sollH)));
    const QMargins m = ar->margins();
    // The automatic margins must be off, or the next layout pass would overwrite the ones set
    // below.
    ar->setAutoMargins(QCP::msNone);
    int oben = ez / 2;
    // The upper half of the spare height goes above the title instead of between title and plot
    // area. With ez = 150 its top margin becomes 6 + 75.
    if (titel) {
        QMargins tm = titel->margins();
        tm.setTop(6 + oben);
        titel->setMargins(tm);
        oben = 0;
    }
    // The right and bottom sides take the odd pixel: a spare width of 5 is split into 2 and 3.
    ar->setMargins(
        QMargins(m.left() + ex / 2, m.top() + oben, m.right() + ex - ex / 2, m.bottom() + ez - ez / 2));
    layout(plot);
}

void rendereSzene(QCustomPlot& plot, const Szene& s) {
    plot.clearPlottables();
    plot.clearItems();
    // New plottables and items join the current layer and are painted in order of creation, so
    // later elements of the scene cover earlier ones.
    plot.setCurrentLayer("main");
    setzeStil(plot, s);
    setzeTitel(plot, s);
    plot.xAxis->setLabel(QString::fromStdString(s.xBeschriftung));
    plot.yAxis->setLabel(QString::fromStdString(s.zBeschriftung));
    setzeTeilung(plot.xAxis, s.xTeilung);
    setzeTeilung(plot.yAxis, s.zTeilung);
    plot.yAxis->setRangeReversed(s.zNachUnten);

    // The overload of zeichne() is chosen by the element's type. A new type needs an overload
    // here, which the compiler demands, and a branch in umgebung(), which it does not: without one
    // the type is left out of the computed view.
    for (const auto& e : s.elemente)
        std::visit([&plot](const auto& p) { zeichne(plot, p); }, e);

    const Ansicht bereich = s.ansicht ? *s.ansicht : umgebung(s);
    setzeBereich(plot, bereich, s.seitenverhaeltnis, s.verhaeltnis);
    plot.replot();
}

// Returns false with the reason in fehler, which may be null and is not touched on success. The
// plot is a widget, so a QApplication must exist although nothing is shown.
bool speichereSzene(const Szene& s, const std::string& pfad, std::string* fehler, int breite, int hoehe) {
    const auto fehlschlag = [fehler](const std::string& text) {
        if (fehler) *fehler = text;
        return false;
    };
    const QString datei = QString::fromStdString(pfad);
    const QString endung = QFileInfo(datei).suffix().toLower();
    QCustomPlot plot;
    plot.resize(breite, hoehe);
    // A widget that is never shown gets no resize event in time, so the layout size is set by
    // hand. Saving uses the same width and height, because the margins were fitted to them.
    plot.setViewport(QRect(0, 0, breite, hoehe));
    rendereSzene(plot, s);

    bool ok = false;
    if (endung == "png")
        ok = plot.savePng(datei, breite, hoehe, 1.0, -1, 80);
    else if (endung == "jpg" || endung == "jpeg")
        ok = plot.saveJpg(datei, breite, hoehe, 1.0, -1, 80);
    else if (endung == "pdf")
        ok = plot.savePdf(datei, breite, hoehe);
#ifdef FRAVO_MIT_SVG
    else if (endung == "svg") {
        QSvgGenerator gen;
        gen.setFileName(datei);
        gen.setSize(QSize(breite, hoehe));
        gen.setViewBox(QRect(0, 0, breite, hoehe));
        // Matches the 80 pixels per inch on which kPixelJePunkt is based, so sizes in points stay
        // true in the file.
        gen.setResolution(80);
        QCPPainter painter;
        ok = painter.begin(&gen);
        if (ok) {
            plot.toPainter(&painter, breite, hoehe);
            painter.end();
        }
    }
#endif
    else {
#ifdef FRAVO_MIT_SVG
        const char* moeglich = "png, pdf, svg, jpg";
#else
        const char* moeglich = "png, pdf, jpg";
#endif
        return fehlschlag("Das Bildformat \"" + endung.toStdString() +
                          "\" wird nicht unterstützt (möglich: " + moeglich + ").");
    }
    if (!ok) return fehlschlag("Die Datei " + pfad + " konnte nicht geschrieben werden.");
    return true;
}

} // namespace fravo::gui
