/*
 * Builds the editor window and connects its buttons to the handlers. The handlers reach dialogs
 * only through the std::function members, which the constructor fills with the real dialogs and a
 * caller may replace afterwards. Preview and printing both end in druckeDokument, so they render
 * the same document. Font changes alter schriftgroesse first and then pass through setzeSchrift.
 */
#include "protocol/gui/SubWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/Dialoge.h"
#include "app/GuiMeldungen.h"
#include "app/Textdateien.h"

namespace fravo::gui {

QFont editorSchrift(const QString& familie, int punkte) {
    QFont f(familie);
    // The style hint counts only when the family is not installed; it then steers Qt to a
    // monospaced substitute.
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSize(std::max(1, punkte));
    return f;
}

SubWindow::SubWindow(const QString& headline, const QString& schriftart_, int btn_)
    : QWidget(nullptr), schriftart(schriftart_), btn(btn_) {
    // The window has no parent and deletes itself on closing, so it must be created with new and
    // its pointer must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(headline);
    resize(640, 480);

    editor = new QPlainTextEdit(this);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Needs the editor, so it cannot run before the line that creates it.
    setzeSchrift();

    btnCancel = new QPushButton("Abbrechen", this);
    btnTextPlus = new QPushButton("Schrift +", this);
    btnTextMinus = new QPushButton("Schrift -", this);
    btnSaveAs = new QPushButton("Speichern unter ...", this);
    btnPreview = new QPushButton("Druckvorschau ...", this);
    btnPrint = new QPushButton("Drucken ...", this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(editor, 0, 0, 1, 6);
    const QList<QPushButton*> knoepfe{btnCancel, btnTextPlus, btnTextMinus, btnSaveAs, btnPreview, btnPrint};
    for (int i = 0; i < knoepfe.size(); ++i)
        grid->addWidget(knoepfe[i], 1, i);

    connect(btnCancel, &QPushButton::clicked, this, &SubWindow::handleCancel);
    connect(btnTextPlus, &QPushButton::clicked, this, &SubWindow::handlePlus);
    connect(btnTextMinus, &QPushButton::clicked, this, &SubWindow::handleMinus);
    connect(btnSaveAs, &QPushButton::clicked, this, &SubWindow::handleSaveAs);
    connect(btnPreview, &QPushButton::clicked, this, &SubWindow::handlePreview);
    connect(btnPrint, &QPushButton::clicked, this, &SubWindow::handlePrint);

    // dateiSpeichern must stay set because handleSaveAs calls it directly; the other three may be
    // empty, which skips their step.
    dateiSpeichern = standardDialoge().dateiSpeichern;
    dateifehler = [this](const QString& tx1, const QString& pfad, const QString& grund) {
        zeigeDateifehler(this, tx1, pfad, grund);
    };
    druckvorschau = [](SubWindow* w) {
        QPrintPreviewDialog dlg(w);
        dlg.setWindowTitle("Druckvorschau");
        // The preview emits paintRequested whenever it needs the pages, for instance after a
        // change of page format, so the document is laid out again for the current printer
        // settings.
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, w,
                         [w](QPrinter* printer) { w->druckeDokument(printer); });
        dlg.exec();
    };
    drucken = [](SubWindow* w) {
        // Declared before the dialog, which keeps a pointer to it and writes the user's choices
        // into it.
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dlg(&printer, w);
        dlg.setWindowTitle("Drucken");
        if (dlg.exec() == QDialog::Accepted) w->druckeDokument(&printer);
    };
}

void SubWindow::setzeSchrift() {
    editor->setFont(editorSchrift(schriftart, schriftgroesse));
}

void SubWindow::druckeDokument(QPrinter* printer) {
    editor->print(printer);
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
    const QString pfad = dateiSpeichern(this, "Wählen Sie eine Datei, in der Sie speichern möchten",
                                        QDir::currentPath(), "Text Datei (*.txt);;HTML Datei (*.html)");
    // A cancelled dialog gives an empty path. Four characters or fewer, the length of a bare
    // ".txt", also count as no choice.
    if (pfad.size() <= 4) return;
    // Plain text is written whichever filter was chosen; an empty grund means success.
    const QString grund = schreibeTextdatei(pfad, editor->toPlainText());
    if (!grund.isEmpty() && dateifehler)
        dateifehler("Die Datei konnte nicht gespeichert werden.", pfad, grund);
}

void SubWindow::handlePreview() {
    if (druckvorschau) druckvorschau(this);
}

void SubWindow::handlePrint() {
    if (drucken) drucken(this);
}

} // namespace fravo::gui
