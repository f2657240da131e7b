/*
 * Shows a text in a window of its own, with search, font size, saving and printing. The buttons
 * and keys lead to small handlers, and those for saving and printing call through function members
 * that the constructor fills with the real dialogs. Both the preview and the printer end in
 * druckeDokument, which builds a separate document from the editor's text and font, shrunk until
 * the widest line fits the page.
 */
#include "app/SubWindow.h"

#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>

#include "app/GuiMeldungen.h"
#include "app/Suchleiste.h"
#include "app/Textdateien.h"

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

void richteDruckerEin(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
}

std::unique_ptr<QTextDocument> baueDruckdokument(const QString& text, const QFont& schrift,
                                                 const QPagedPaintDevice& geraet) {
    auto dok = std::make_unique<QTextDocument>();
    // The document is laid out in screen pixels, in which it also measures its
    // fonts; printing scales its page onto the paper. So the page is the device's
    // printable area in screen pixels, and a line fits the paper when it fits here.
    const QScreen* schirm = QGuiApplication::primaryScreen();
    const qreal dpi = schirm ? schirm->logicalDotsPerInchX() : 96.0;
    // Device dots become inches and then screen pixels: 6600 dots at 600 dpi are 11 inches, or
    // 1056 pixels at 96 dpi.
    const QSizeF seite(qreal(geraet.width()) / geraet.logicalDpiX() * dpi,
                       qreal(geraet.height()) / geraet.logicalDpiY() * dpi);
    // A margin of 0.8 cm, about 30 pixels at 96 dpi. A page 1056 pixels wide then leaves roughly
    // 993 for the text.
    const qreal rand = dpi * 0.8 / 2.54;
    dok->setPageSize(seite);
    dok->setDocumentMargin(rand);
    // A little room for the layout's rounding.
    const qreal breite = seite.width() - 2 * rand - 2;

    QFont f = schrift;
    // pointSizeF() is -1 for a font whose size was set in pixels; 10 points stand in, as the
    // scaling below needs a positive size.
    const qreal groesse = f.pointSizeF() > 0 ? f.pointSizeF() : 10.0;
    f.setPointSizeF(groesse);
    const QStringList zeilen = text.split('\n');
    qsizetype breiteste = -1;
    qreal maxBreite = 0;
    {
        const QFontMetricsF fm(f);
        // Lines are compared by measured width, not by their number of characters, as tabs or
        // characters from a substitute font can differ in width. The index is kept so that the
        // fitting below measures just this one line again. For an empty text it stays -1 and the
        // font is not scaled.
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const qreal b = fm.horizontalAdvance(zeilen[i]);
            if (b > maxBreite) {
                maxBreite = b;
                breiteste = i;
            }
        }
    }
    if (maxBreite > breite && breiteste >= 0) {
        // The advance grows almost linearly with the size; hinting may add a little,
        // which the steps below take off.
        qreal p = groesse * breite / maxBreite;
        // For 10 points, 993 pixels of room and a line of 1200, p starts at about 8.28. If the
        // line still measures too wide, 8.11 is tried next, and so on down to the floor of 2
        // points.
        for (int schritt = 0; schritt < 50 && p > 2.0; ++schritt) {
            f.setPointSizeF(p);
            if (QFontMetricsF(f).horizontalAdvance(zeilen[breiteste]) <= breite) break;
            p *= 0.98;
        }
        f.setPointSizeF(std::max(p, 2.0));
    }
    dok->setDefaultFont(f);
    // Should a line still not fit (a font of 2 points), it wraps instead of being cut.
    QTextOption option = dok->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    dok->setDefaultTextOption(option);
    dok->setPlainText(text);
    return dok;
}

SubWindow::SubWindow(const QString& headline, const QString& schriftart_, int btn_)
    : QWidget(nullptr), schriftart(schriftart_), btn(btn_) {
    // The window deletes itself when closed, so it has to be created with new, and a pointer to it
    // must not be used after closing.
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
    // The editor and the search bar span six columns, one for each button in the row below.
    // Another button needs wider spans here. While hidden, the search bar takes up no space in the
    // layout.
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
    // The preview emits paintRequested whenever it has to draw the pages anew, for example after a
    // change of paper or orientation. Each time the document is built again for the printer passed
    // in, so the font size suits the new page.
    druckvorschau = [](SubWindow* w) {
        QPrinter printer(QPrinter::HighResolution);
        richteDruckerEin(printer);
        QPrintPreviewDialog dlg(&printer, w);
        dlg.setWindowTitle("Druckvorschau");
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, w,
                         [w](QPrinter* p) { w->druckeDokument(p); });
        dlg.exec();
    };
    drucken = [](SubWindow* w) {
        QPrinter printer(QPrinter::HighResolution);
        richteDruckerEin(printer);
        QPrintDialog dlg(&printer, w);
        dlg.setWindowTitle("Drucken");
        // The document is built after the dialog has been accepted, so the printer and paper
        // chosen there determine its page size.
        if (dlg.exec() == QDialog::Accepted) w->druckeDokument(&printer);
    };
}

void SubWindow::setzeSchrift() {
    editor->setFont(editorSchrift(schriftart, schriftgroesse));
}

// The editor's current font is the starting size, so enlarging the text on screen also enlarges
// the print until its widest line fills the page.
void SubWindow::druckeDokument(QPrinter* printer) {
    const auto dok = baueDruckdokument(editor->toPlainText(), editor->font(), *printer);
    dok->print(printer);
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
