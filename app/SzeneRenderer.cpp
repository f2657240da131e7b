// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SzeneRenderer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <qcustomplot.h>

#include "graphics/Beschriftungslayout.h"

#ifdef FRAVO_MIT_SVG
#include <QSvgGenerator>
#endif

namespace {

// the bytes of a picture through a temporary file that replaces the target only
// when everything was written
bool schreibeSicher(const QString& datei, const QByteArray& daten) {
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(daten) != daten.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

namespace fravo::gui {

namespace {

// Sizes in the scene are points; the figure has 80 pixels per inch.
constexpr double kSchrift = kSchriftPunkte;
constexpr double kTitelSchrift = kTitelSchriftPunkte;
constexpr double kMarkergroesse = 7.0; // plus and cross, points

const QColor kHintergrund(234, 234, 242); // plot area of the grid style
const QColor kGitter(Qt::white);
const QColor kAchsentext(60, 60, 60);
const QColor kStandardflaeche(76, 114, 176); // default fill colour of the style

double px(double punkte) {
    return punkte * kPixelJePunkt;
}

QFont schrift(double punkte, bool kursiv = false, bool fett = false) {
    QFont f;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px(punkte)))));
    f.setItalic(kursiv);
    f.setBold(fett);
    return f;
}

QColor farbe(const std::string& name, double deckkraft) {
    QColor c = name.empty() ? kStandardflaeche : QColor::fromString(name);
    if (!c.isValid()) c = Qt::black;
    c.setAlphaF(static_cast<float>(std::clamp(deckkraft, 0.0, 1.0)));
    return c;
}

QPen stift(const std::string& name, double breite, double deckkraft,
           Linienstil stil = Linienstil::durchgezogen) {
    QPen p(farbe(name, deckkraft), px(breite));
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
    explicit FormatTicker(std::string format, int unterteilung, double von, double bis, double abstand)
        : format_(std::move(format)), unterteilung_(unterteilung), von_(von), bis_(bis), abstand_(abstand) {}
    double grundabstand() const { return abstand_; }
    QString text(double tick) { return getTickLabel(tick, QLocale(), 'g', 6); }
    void setzeUnterteilung(int u) { unterteilung_ = u; }

  protected:
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override {
        if (tick < von_ - 1e-9 || tick > bis_ + 1e-9) return QString();
        if (format_.empty()) return QCPAxisTickerFixed::getTickLabel(tick, locale, formatChar, precision);
        char buf[128];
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
    int getSubTickCount(double) override { return unterteilung_; }

  private:
    std::string format_;
    int unterteilung_;
    double von_, bis_, abstand_;
};

// A fixed tick spacing widened to 2, 5, 10, … times its own until the widest
// label fits between two ticks (the node numbers of a large matrix).
void duenneTeilungAus(QCPAxis* achse, double laengePixel) {
    auto* t = dynamic_cast<FormatTicker*>(achse->ticker().data());
    if (!t || !(t->grundabstand() > 0.0) || !(laengePixel > 0.0)) return;
    const QCPRange r = achse->range();
    const double proEinheit = laengePixel / std::max(r.size(), 1e-300);
    const QFontMetricsF fm(achse->tickLabelFont());
    double breit = 0.0;
    for (double w : {r.lower, r.upper, 0.5 * (r.lower + r.upper)})
        breit = std::max(breit, fm.horizontalAdvance(t->text(std::round(w))));
    breit = std::max(breit, fm.horizontalAdvance("[99]"));
    const bool waagrecht = achse->orientation() == Qt::Horizontal;
    const double bedarf = (waagrecht ? breit : fm.height()) + 6.0;
    double schritt = t->grundabstand();
    for (int i = 0; schritt * proEinheit < bedarf && i < 30; ++i)
        schritt *= (i % 3 == 1) ? 2.5 : 2.0; // 1, 2, 5, 10, 20, 50, …
    t->setTickStep(schritt);
    t->setzeUnterteilung(std::max(0, static_cast<int>(std::lround(schritt / t->grundabstand())) - 1));
}

void setzeTeilung(QCPAxis* achse, const Achsenteilung& t) {
    if (t.abstand <= 0.0 && t.format.empty()) {
        achse->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
        return;
    }
    int unter = 0;
    if (t.abstand > 0.0 && t.nebenabstand > 0.0)
        unter = std::max(0, static_cast<int>(std::lround(t.abstand / t.nebenabstand)) - 1);
    auto* ticker = new FormatTicker(t.format, unter, t.von, t.bis, t.abstand);
    if (t.abstand > 0.0) {
        ticker->setTickStep(t.abstand);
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
    if (g->rowCount() > 1 || g->elementCount() > 1)
        if (auto* t = qobject_cast<QCPTextElement*>(g->element(0, 0))) return t;
    if (!anlegen) return nullptr;
    g->insertRow(0);
    auto* t = new QCPTextElement(&plot, QString());
    g->addElement(0, 0, t);
    return t;
}

// The title, broken into lines that fit, in a band of the height the label
// layout reckoned with (its lines and the distance to the plot area).
void setzeTitel(QCustomPlot& plot, const Szene& s, const Bildgeometrie& g) {
    QCPTextElement* t = titelelement(plot, !s.titel.empty());
    if (!t) return;
    QString text;
    for (const std::string& z : titelzeilen(s.titel, g.breite - 20.0, gemesseneBreite()))
        text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(z);
    t->setText(text);
    t->setFont(schrift(kTitelSchrift));
    t->setTextColor(Qt::black);
    const int abstand = static_cast<int>(std::lround(px(s.titelabstand)));
    t->setMargins(s.titel.empty() ? QMargins() : QMargins(0, 6, 0, abstand));
}

void zeichne(QCustomPlot& plot, const Linie& l) {
    if (l.x.size() < 2) return;
    auto* c = new QCPCurve(plot.xAxis, plot.yAxis);
    c->setData(vektor(l.x), vektor(l.z));
    c->setPen(stift(l.farbe, l.breite, l.deckkraft, l.stil));
    c->setBrush(Qt::NoBrush);
    c->setSelectable(QCP::stNone);
}

// Markers (node crosses, hinges) lie on a layer above the labels.
constexpr const char* kMarkerebene = "symbole";

void zeichne(QCustomPlot& plot, const Marker& m) {
    auto* c = new QCPCurve(plot.xAxis, plot.yAxis);
    c->setLayer(kMarkerebene);
    c->setData(QVector<double>{m.x}, QVector<double>{m.z});
    c->setLineStyle(QCPCurve::lsNone);
    QCPScatterStyle::ScatterShape form = QCPScatterStyle::ssDot;
    if (m.art == Markerart::plus) form = QCPScatterStyle::ssPlus;
    if (m.art == Markerart::kreuz) form = QCPScatterStyle::ssCross;
    if (m.art == Markerart::kreis) form = QCPScatterStyle::ssCircle;
    if (m.art == Markerart::extrem) form = QCPScatterStyle::ssDisc;
    QPen p = stift(m.farbe, m.breite, m.deckkraft);
    if (m.art == Markerart::punkt) p.setWidthF(1.0); // one pixel
    // a hinge is an open circle: the bar line does not run through it
    QBrush fuellung = m.art == Markerart::kreis ? QBrush(Qt::white) : QBrush(Qt::NoBrush);
    if (m.art == Markerart::extrem) fuellung = QBrush(farbe(m.farbe, m.deckkraft));
    const double groesse = m.art == Markerart::extrem ? 0.7 * kMarkergroesse : kMarkergroesse;
    c->setScatterStyle(QCPScatterStyle(form, p, fuellung, px(groesse)));
    c->setSelectable(QCP::stNone);
}

void zeichne(QCustomPlot& plot, const Beschriftung& b) {
    // A label moved off its place: a thin line from its anchor to the nearest
    // point of its box.
    if (b.platziert && b.fuehrungslinie) {
        const double x = std::clamp(b.x, std::min(b.box[0], b.box[2]), std::max(b.box[0], b.box[2]));
        const double z = std::clamp(b.z, std::min(b.box[1], b.box[3]), std::max(b.box[1], b.box[3]));
        auto* l = new QCPItemLine(&plot);
        l->start->setCoords(b.x, b.z);
        l->end->setCoords(x, z);
        l->setPen(QPen(QColor(80, 80, 80, 200), 1.0));
        l->setSelectable(false);
    }
    // The text starts at the point with its baseline on it; the box reaches the
    // margin further out. An invisible tracer holds the point in plot
    // coordinates, the text sits at a pixel offset from it.
    auto* punkt = new QCPItemTracer(&plot);
    punkt->setStyle(QCPItemTracer::tsNone);
    punkt->position->setType(QCPItemPosition::ptPlotCoords);
    punkt->position->setCoords(b.platziert ? b.px : b.x, b.platziert ? b.pz : b.z);
    punkt->setSelectable(false);

    const QFont f = schrift(b.schriftgroesse > 0.0 ? b.schriftgroesse : kSchrift, b.kursiv);
    const int r = static_cast<int>(beschriftungsrand(b));
    auto* t = new QCPItemText(&plot);
    t->position->setParentAnchor(punkt->position);
    t->position->setType(QCPItemPosition::ptAbsolute);
    t->position->setCoords(-r, QFontMetricsF(f).descent() + r);
    t->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    t->setTextAlignment(Qt::AlignLeft);
    t->setText(QString::fromStdString(b.text));
    t->setFont(f);
    t->setColor(Qt::black);
    t->setBrush(QBrush(farbe(b.flaechenfarbe, b.deckkraft)));
    t->setPen(QPen(farbe("black", b.deckkraft), 1.0));
    t->setPadding(QMargins(r, r, r, r));
    t->setClipToAxisRect(false); // the layout keeps it inside; a zoom must not cut it in half
    t->setSelectable(false);
}

void zeichne(QCustomPlot& plot, const Rechteck& r) {
    auto* q = new QCPItemRect(&plot);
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
    x.append(f.x.front());
    z.append(f.z.front());
    c->setData(x, z);
    c->setPen(Qt::NoPen);
    c->setBrush(QBrush(farbe(f.farbe, f.deckkraft)));
    c->setSelectable(QCP::stNone);
}

void layout(QCustomPlot& plot) {
    plot.plotLayout()->update(QCPLayoutElement::upPreparation);
    plot.plotLayout()->update(QCPLayoutElement::upMargins);
    plot.plotLayout()->update(QCPLayoutElement::upLayout);
}

// The note of a drawing without content, centred across the plot area near its top.
void zeichneHinweis(QCustomPlot& plot, const std::string& hinweis) {
    if (hinweis.empty()) return;
    auto* t = new QCPItemText(&plot);
    t->setClipToAxisRect(false);
    t->position->setType(QCPItemPosition::ptAxisRectRatio);
    t->position->setCoords(0.5, kHinweisHoehe);
    t->setPositionAlignment(Qt::AlignCenter);
    t->setTextAlignment(Qt::AlignCenter);
    t->setText(QString::fromStdString(hinweis));
    t->setFont(schrift(kHinweisSchriftPunkte));
    t->setColor(Qt::black);
    t->setBrush(QBrush(QColor(255, 255, 255, 230)));
    t->setPen(QPen(QColor(120, 120, 120), 1.0));
    const int r = static_cast<int>(kHinweisRand);
    t->setPadding(QMargins(r, r, r, r));
    t->setSelectable(false);
}

} // namespace

Textbreite gemesseneBreite() {
    return [](const std::string& text, double punkte, bool kursiv) {
        const QFontMetricsF fm(schrift(punkte, kursiv));
        double w = 0.0;
        for (const QString& z : QString::fromStdString(text).split('\n'))
            w = std::max(w, fm.horizontalAdvance(z));
        return w;
    };
}

void setzeBereich(QCustomPlot& plot, const Ansicht& b, Seitenverhaeltnis art, double verhaeltnis) {
    QCPAxisRect* ar = plot.axisRect();
    // the margins the label layout reckoned with (set by rendereSzene)
    const QVariant gemerkt = plot.property("fravoRaender");
    const QVariant titelHoehe = plot.property("fravoTitelhoehe");
    QMargins m = gemerkt.isValid() ? gemerkt.value<QMargins>() : QMargins(64, 0, 14, 46);
    QCPTextElement* titel = titelelement(plot, false);
    if (titel && titel->text().isEmpty()) titel = nullptr;
    const int th = titelHoehe.isValid() ? titelHoehe.toInt() : 0;
    if (titel) {
        titel->setMinimumSize(0, th);
        titel->setMaximumSize(QWIDGETSIZE_MAX, th);
    }
    ar->setAutoMargins(QCP::msNone);
    ar->setMargins(m);
    plot.xAxis->setRange(b.minX, b.maxX);
    plot.yAxis->setRange(b.minZ, b.maxZ);
    layout(plot);
    const double dx = b.maxX - b.minX, dz = b.maxZ - b.minZ;
    const auto duenne = [&] {
        duenneTeilungAus(plot.xAxis, ar->rect().width());
        duenneTeilungAus(plot.yAxis, ar->rect().height());
    };
    if (art == Seitenverhaeltnis::frei || !(dx > 0.0) || !(dz > 0.0)) {
        duenne();
        return;
    }

    const QRect innen = ar->rect();
    const double w = std::max(1, innen.width()), h = std::max(1, innen.height());
    if (art == Seitenverhaeltnis::gleich) {
        // The view widens to the shape of the plot area, the drawing centred, so
        // the drawing fills the canvas and a metre is as long both ways.
        const double s = std::max(dx / w, dz / h);
        const double mx = 0.5 * (b.minX + b.maxX), mz = 0.5 * (b.minZ + b.maxZ);
        plot.xAxis->setRange(mx - 0.5 * s * w, mx + 0.5 * s * w);
        plot.yAxis->setRange(mz - 0.5 * s * h, mz + 0.5 * s * h);
        duenne();
        return;
    }

    // A fixed ratio: the view stays as given; the plot area shrinks in one
    // direction until a data unit in z is k times as long on the screen as one
    // in x, and the title stays its distance above it.
    const double k = verhaeltnis > 0.0 ? verhaeltnis : 1.0;
    const double soll = dx / (k * dz); // width / height of the plot area
    double sollW = w, sollH = h;
    if (w / h > soll)
        sollW = h * soll;
    else
        sollH = w / soll;
    const int ex = std::max(0, static_cast<int>(std::floor(w - sollW)));
    const int ez = std::max(0, static_cast<int>(std::floor(h - sollH)));
    int oben = ez / 2;
    if (titel) {
        titel->setMinimumSize(0, th + oben);
        titel->setMaximumSize(QWIDGETSIZE_MAX, th + oben);
        QMargins tm = titel->margins();
        tm.setTop(6 + oben);
        titel->setMargins(tm);
        oben = 0;
    }
    ar->setMargins(
        QMargins(m.left() + ex / 2, m.top() + oben, m.right() + ex - ex / 2, m.bottom() + ez - ez / 2));
    layout(plot);
    duenne();
}

void rendereSzene(QCustomPlot& plot, const Szene& szene) {
    plot.clearPlottables();
    plot.clearItems();
    if (!plot.layer(kMarkerebene)) plot.addLayer(kMarkerebene, plot.layer("main"), QCustomPlot::limAbove);
    plot.setCurrentLayer("main");
    plot.plotLayout()->setRowSpacing(0);

    // the labels laid out for this canvas, with the fonts that draw them
    Szene s = szene;
    const QRect vp = plot.viewport();
    const Textbreite mass = gemesseneBreite();
    ordneBeschriftungenAn(s, vp.width(), vp.height(), mass);
    Bildgeometrie g = bildgeometrie(s, vp.width(), vp.height(), mass);
    if (s.seitenverhaeltnis == Seitenverhaeltnis::fest) {
        // the shrinking belongs to setzeBereich; here only the base margins
        Szene frei = s;
        frei.seitenverhaeltnis = Seitenverhaeltnis::frei;
        g = bildgeometrie(frei, vp.width(), vp.height(), mass);
    }
    const bool mitTitel = !s.titel.empty();
    plot.setProperty("fravoRaender",
                     QVariant::fromValue(QMargins(
                         static_cast<int>(g.raender.links), mitTitel ? 0 : static_cast<int>(g.raender.oben),
                         static_cast<int>(g.raender.rechts), static_cast<int>(g.raender.unten))));
    plot.setProperty("fravoTitelhoehe", static_cast<int>(g.raender.oben));

    setzeStil(plot, s);
    setzeTitel(plot, s, g);
    plot.xAxis->setLabel(QString::fromStdString(s.xBeschriftung));
    plot.yAxis->setLabel(QString::fromStdString(s.zBeschriftung));
    setzeTeilung(plot.xAxis, s.xTeilung);
    setzeTeilung(plot.yAxis, s.zTeilung);
    plot.yAxis->setRangeReversed(s.zNachUnten);

    for (const auto& e : s.elemente)
        std::visit([&plot](const auto& p) { zeichne(plot, p); }, e);
    zeichneHinweis(plot, s.hinweis);

    const Ansicht bereich = s.ansicht ? *s.ansicht : inhaltsumgebung(s);
    setzeBereich(plot, bereich, s.seitenverhaeltnis, s.verhaeltnis);
    plot.replot();
}

double bildfaktor(int breite, int hoehe) {
    return std::max(
        1.0, std::min(breite / static_cast<double>(kBildBreite), hoehe / static_cast<double>(kBildHoehe)));
}

void maleSzene(QCPPainter& painter, const Szene& s, const QRectF& ziel, int breite, int hoehe) {
    QCustomPlot plot;
    plot.setLocale(QLocale::c());
    plot.resize(breite, hoehe);
    plot.setViewport(QRect(0, 0, breite, hoehe));
    rendereSzene(plot, s);
    painter.save();
    painter.translate(ziel.topLeft());
    painter.scale(ziel.width() / breite, ziel.height() / hoehe);
    painter.setClipRect(QRectF(0, 0, breite, hoehe), Qt::IntersectClip);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setRenderHint(QPainter::Antialiasing);
    plot.toPainter(&painter, breite, hoehe);
    painter.restore();
}

bool speichereSzene(const Szene& s, const std::string& pfad, std::string* fehler, int breite, int hoehe) {
    const auto fehlschlag = [fehler](const std::string& text) {
        if (fehler) *fehler = text;
        return false;
    };
    const QString datei = QString::fromStdString(pfad);
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (breite < kMinBildBreite || hoehe < kMinBildHoehe || breite > kMaxBildBreite || hoehe > kMaxBildHoehe)
        return fehlschlag("Die Bildgröße " + std::to_string(breite) + " x " + std::to_string(hoehe) +
                          " ist nicht möglich (" + std::to_string(kMinBildBreite) + " x " +
                          std::to_string(kMinBildHoehe) + " bis " + std::to_string(kMaxBildBreite) + " x " +
                          std::to_string(kMaxBildHoehe) + " Pixel).");

    // The drawing is laid out at the size of the standard figure and scaled up,
    // so a large picture has large fonts and lines, not a tiny drawing.
    const double f = bildfaktor(breite, hoehe);
    const int lb = static_cast<int>(std::lround(breite / f)), lh = static_cast<int>(std::lround(hoehe / f));
    QCustomPlot plot;
    plot.setLocale(QLocale::c()); // tick labels with a decimal point, as on the canvas
    plot.resize(lb, lh);
    plot.setViewport(QRect(0, 0, lb, lh));
    rendereSzene(plot, s);

    const auto male = [&](QPaintDevice& geraet) {
        QCPPainter painter;
        if (!painter.begin(&geraet)) return false;
        if (geraet.devType() != QInternal::Image) painter.setMode(QCPPainter::pmVectorized);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(breite / static_cast<double>(lb), hoehe / static_cast<double>(lh));
        plot.toPainter(&painter, lb, lh);
        painter.end();
        return true;
    };

    bool ok = false;
    if (endung == "png" || endung == "jpg" || endung == "jpeg") {
        QImage bild(breite, hoehe, QImage::Format_ARGB32);
        bild.fill(Qt::white);
        bild.setDotsPerMeterX(static_cast<int>(std::lround(80.0 * f / 0.0254)));
        bild.setDotsPerMeterY(static_cast<int>(std::lround(80.0 * f / 0.0254)));
        // Encoded into memory first: a write to a full disk is then the failed
        // commit of the temporary file, the earlier picture stays, and the
        // image library has nothing to complain about on stderr.
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        ok = male(bild) && bild.save(&puffer, endung == "png" ? "PNG" : "JPG") &&
             schreibeSicher(datei, puffer.data());
    } else if (endung == "pdf") {
        // drawn into memory, then written through a temporary file: a full disk
        // is reported and an existing file stays as it was
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&puffer);
            pdf.setResolution(static_cast<int>(std::lround(80.0 * f)));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setPageSize(QPageSize(QSizeF(breite / (80.0 * f), hoehe / (80.0 * f)), QPageSize::Inch));
            ok = male(pdf);
        }
        ok = ok && schreibeSicher(datei, puffer.data());
    }
#ifdef FRAVO_MIT_SVG
    else if (endung == "svg") {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        {
            QSvgGenerator gen;
            gen.setOutputDevice(&puffer);
            gen.setSize(QSize(breite, hoehe));
            gen.setViewBox(QRect(0, 0, breite, hoehe));
            gen.setResolution(static_cast<int>(std::lround(80.0 * f)));
            ok = male(gen);
        }
        ok = ok && schreibeSicher(datei, puffer.data());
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
