// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SubWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>
#include <cmath>

#include "app/GuiMeldungen.h"
#include "app/Suchleiste.h"
#include "app/Textdateien.h"
#include "protocol/Druckaufbereitung.h"

namespace fravo::gui {

QFont editorSchrift(const QString& familie, int punkte) {
    QFont f;
    if (QFontDatabase::hasFamily(familie) && QFontDatabase::isFixedPitch(familie)) {
        f = QFont(familie);
    } else {
        // The family asked for is rarely installed outside Windows; a font matched
        // for its name would be proportional and break the tables.
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // QFontInfo describes the font actually matched, which can differ from the one requested.
        // If no family in the list qualifies either, the system font found above stays in use.
        if (!QFontInfo(f).fixedPitch()) {
            const QStringList familien = QFontDatabase::families();
            for (const QString& fam : familien)
                if (QFontDatabase::isFixedPitch(fam) && !QFontDatabase::isPrivateFamily(fam)) {
                    f = QFont(fam);
                    break;
                }
        }
    }
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // Qt accepts only point sizes above 0.
    f.setPointSize(std::max(1, punkte));
    return f;
}

namespace {

constexpr double kRandMm = 15.0;

// A fixed-pitch font of the family at the size.
QFont druckschrift(const QFont& schrift, double punkte) {
    QFont f = schrift;
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(punkte);
    return f;
}

// The document is laid out in screen pixels, in which it also measures its
// fonts; printing scales its pages onto the paper. So a page is the device's
// printable area in screen pixels, and a line fits the paper when it fits here.
double layoutDpi() {
    const QScreen* schirm = QGuiApplication::primaryScreen();
    return schirm ? schirm->logicalDotsPerInchX() : 96.0;
}

QSizeF seitengroesse(const QPaintDevice& geraet) {
    const double dpi = layoutDpi();
    return {geraet.width() / static_cast<double>(geraet.logicalDpiX()) * dpi,
            geraet.height() / static_cast<double>(geraet.logicalDpiY()) * dpi};
}

double druckrand() {
    return kRandMm / 25.4 * layoutDpi();
}

// The width of a line of text on the page of the device (screen pixels).
double nutzbareBreite(const QPaintDevice& geraet) {
    return seitengroesse(geraet).width() - 2.0 * druckrand() - 2.0; // room for the layout's rounding
}

// The characters a line takes at the size (a fixed-pitch font: all as wide as "M").
std::size_t zeichenJeZeile(const QFont& schrift, double punkte, double breite) {
    const double m = QFontMetricsF(druckschrift(schrift, punkte)).horizontalAdvance(QLatin1Char('M'));
    return m > 0.0 ? static_cast<std::size_t>(breite / m) : 0;
}

} // namespace

void richteDruckerEin(QPrinter& printer, const QString& text, const QFont& schrift) {
    printer.setPageOrientation(QPageLayout::Portrait);
    const std::size_t breiteste = breitesteZeile(text.toStdString());
    if (breiteste > zeichenJeZeile(schrift, 8.0, nutzbareBreite(printer)))
        printer.setPageOrientation(QPageLayout::Landscape);
}

std::unique_ptr<QTextDocument> baueDruckdokument(const QString& text, const QFont& schrift,
                                                 const QPagedPaintDevice& geraet) {
    auto dok = std::make_unique<QTextDocument>();
    dok->setPageSize(seitengroesse(geraet));
    dok->setDocumentMargin(druckrand());
    const double breite = nutzbareBreite(geraet);

    const std::string utf8 = text.toStdString();
    const std::size_t breiteste = breitesteZeile(utf8);
    double punkte = kDruckKleinste;
    for (double p = kDruckGroesste; p >= kDruckKleinste; p -= 0.5)
        if (breiteste <= zeichenJeZeile(schrift, p, breite)) {
            punkte = p;
            break;
        }
    QString inhalt = text;
    const std::size_t platz = zeichenJeZeile(schrift, punkte, breite);
    // wider than the page at the smallest size: the tables go in column groups
    if (breiteste > platz) inhalt = QString::fromStdString(teileBreiteTabellen(utf8, platz));
    dok->setDefaultFont(druckschrift(schrift, punkte));
    // a line that is still wider (no table) wraps instead of being cut
    QTextOption option = dok->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    dok->setDefaultTextOption(option);
    dok->setPlainText(inhalt);
    return dok;
}

SubWindow::SubWindow(const QString& headline, const QString& schriftart_, int btn_)
    : QWidget(nullptr), schriftart(schriftart_), btn(btn_) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(headline);
    resize(640, 480);

    editor = new QPlainTextEdit(this);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    setzeSchrift();
    suchleiste = new Suchleiste(this);
    suchleiste->setzeZiel(editor);
    suchleiste->hide();

    btnCancel = new QPushButton("Abbrechen", this);
    btnTextPlus = new QPushButton("Schrift +", this);
    btnTextMinus = new QPushButton("Schrift -", this);
    btnSaveAs = new QPushButton("Speichern unter ...", this);
    btnPreview = new QPushButton("Druckvorschau ...", this);
    btnPrint = new QPushButton("Drucken ...", this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(editor, 0, 0, 1, 6);
    grid->addWidget(suchleiste, 1, 0, 1, 6);
    const QList<QPushButton*> knoepfe{btnCancel, btnTextPlus, btnTextMinus, btnSaveAs, btnPreview, btnPrint};
    for (int i = 0; i < knoepfe.size(); ++i)
        grid->addWidget(knoepfe[i], 2, i);

    // Finding text: the window's own keys, as it is a window of its own.
    auto taste = [this](const QKeySequence& k, auto&& f) {
        auto* a = new QAction(this);
        a->setShortcut(k);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, f);
        addAction(a);
    };
    taste(QKeySequence("Ctrl+F"), [this] { suchleiste->oeffne(); });
    taste(QKeySequence("F3"), [this] { suchleiste->suche(false); });
    taste(QKeySequence("Shift+F3"), [this] { suchleiste->suche(true); });

    connect(btnCancel, &QPushButton::clicked, this, &SubWindow::handleCancel);
    connect(btnTextPlus, &QPushButton::clicked, this, &SubWindow::handlePlus);
    connect(btnTextMinus, &QPushButton::clicked, this, &SubWindow::handleMinus);
    connect(btnSaveAs, &QPushButton::clicked, this, &SubWindow::handleSaveAs);
    connect(btnPreview, &QPushButton::clicked, this, &SubWindow::handlePreview);
    connect(btnPrint, &QPushButton::clicked, this, &SubWindow::handlePrint);

    speicherziel = standardDialoge().speicherziel;
    dateifehler = [this](const QString& tx1, const QString& pfad, const QString& grund) {
        zeigeDateifehler(this, tx1, pfad, grund);
    };
    const Dialoge d = standardDialoge();
    druckdialog = d.drucken;
    vorschaudialog = d.druckvorschau;
    druckumfang = d.druckumfang;
    druckvorschau = [](SubWindow* w) {
        const QString text = w->druckText();
        if (text.isNull()) return;
        QPrinter printer(QPrinter::HighResolution);
        richteDruckerEin(printer, text, w->editor->font());
        if (w->vorschaudialog)
            w->vorschaudialog(w, printer, [w, text](QPrinter* p) { w->druckeText(p, text); });
    };
    drucken = [](SubWindow* w) {
        const QString text = w->druckText();
        if (text.isNull()) return;
        QPrinter printer(QPrinter::HighResolution);
        richteDruckerEin(printer, text, w->editor->font());
        if (w->druckdialog && w->druckdialog(w, printer)) w->druckeText(&printer, text);
    };
}

void SubWindow::setzeSchrift() {
    editor->setFont(editorSchrift(schriftart, schriftgroesse));
}

QString SubWindow::druckText() {
    const QString text = editor->toPlainText();
    const std::string utf8 = text.toStdString();
    const auto laeufe = laufanfaenge(utf8);
    if (laeufe.size() < 2 || !druckumfang) return text;
    switch (druckumfang(this, static_cast<int>(laeufe.size()))) {
    case Druckumfang::LetzterLauf:
        return QString::fromStdString(std::string(letzterLauf(utf8)));
    case Druckumfang::Alles:
        return text;
    case Druckumfang::Abbrechen:
        break;
    }
    return QString();
}

void SubWindow::druckeDokument(QPrinter* printer) {
    druckeText(printer, editor->toPlainText());
}

void SubWindow::druckeText(QPrinter* printer, const QString& text) {
    const auto dok = baueDruckdokument(text, editor->font(), *printer);
    QPainter p;
    if (!p.begin(printer)) return;
    // the pages, laid out in screen pixels, onto the paper
    const double dpi = layoutDpi();
    p.scale(printer->logicalDpiX() / dpi, printer->logicalDpiY() / dpi);
    const QSizeF seite = dok->pageSize();
    const int seiten = dok->pageCount();
    const double rand = druckrand();
    // the footer in the pixels of the layout, as the text (8 pt)
    QFont fuss = dok->defaultFont();
    fuss.setPixelSize(std::max(1, static_cast<int>(std::lround(8.0 / 72.0 * dpi))));
    for (int i = 0; i < seiten; ++i) {
        if (i > 0 && !printer->newPage()) break;
        p.save();
        p.translate(0, -i * seite.height());
        const QRectF ausschnitt(0, i * seite.height(), seite.width(), seite.height());
        p.setClipRect(ausschnitt);
        QAbstractTextDocumentLayout::PaintContext kontext;
        kontext.clip = ausschnitt;
        kontext.palette.setColor(QPalette::Text, Qt::black);
        dok->documentLayout()->draw(&p, kontext);
        p.restore();
        // the page number in the lower margin
        p.setFont(fuss);
        p.setPen(Qt::black);
        p.drawText(QRectF(rand, seite.height() - rand * 0.75, seite.width() - 2 * rand, rand * 0.5),
                   Qt::AlignRight | Qt::AlignVCenter, QString("Seite %1 von %2").arg(i + 1).arg(seiten));
    }
    p.end();
}

void SubWindow::handleCancel() {
    close();
}

void SubWindow::handlePlus() {
    ++schriftgroesse;
    setzeSchrift();
}

void SubWindow::handleMinus() {
    // A font of 0 points or less is no font; the smallest size is 1 point.
    if (schriftgroesse > 1) --schriftgroesse;
    setzeSchrift();
}

void SubWindow::handleSaveAs() {
    const Speicherziel ziel = speicherziel(this, "Wählen Sie eine Datei, in der Sie speichern möchten",
                                           QDir::currentPath(), "Text Datei (*.txt);;HTML Datei (*.html)");
    // An empty path, or one of up to four characters such as a bare ".txt", counts as no choice
    // and nothing is written.
    if (ziel.pfad.size() <= 4) return;
    const QString pfad = mitEndung(ziel.pfad, ziel.filter);
    // An empty reason means success; any other text is passed on to the error message together
    // with the path.
    const QString grund = schreibeTextdatei(pfad, editor->toPlainText());
    if (!grund.isEmpty() && dateifehler)
        dateifehler("Die Datei konnte nicht gespeichert werden.", pfad, grund);
}

void SubWindow::handlePreview() {
    // An empty function member turns the button into a no-op instead of throwing
    // std::bad_function_call.
    if (druckvorschau) druckvorschau(this);
}

void SubWindow::handlePrint() {
    if (drucken) drucken(this);
}

} // namespace fravo::gui
