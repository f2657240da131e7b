// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor window: a copy of the input or of the protocol in a window of its
// own, with a font size of its own, finding text, saving under a new name, print
// preview and printing.
//
// Printing is readable whatever the protocol: a fixed-pitch font of 10 pt down to
// 7 pt (never smaller), the page turned to landscape where its lines need it,
// matrix tables wider than the page split into column groups
// (protocol/Druckaufbereitung.h) instead of shrinking the page, page numbers at
// the foot. A protocol of several runs prints its last run or all of them, as
// the user chooses.

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/Dialoge.h"

class QPrinter;
class QPagedPaintDevice;
class QTextDocument;

namespace fravo::gui {

class Suchleiste;

class SubWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SubWindow(const QString& headline = "Editor", const QString& schriftart = "Lucida Console",
                       int btn = 1);

    QString schriftart;
    int schriftgroesse = 10;
    int btn = 1;
    // A plain-text editor: protocols of several megabytes stay responsive.
    QPlainTextEdit* editor;
    Suchleiste* suchleiste;
    QPushButton* btnCancel;
    QPushButton* btnTextPlus;
    QPushButton* btnTextMinus;
    QPushButton* btnSaveAs;
    QPushButton* btnPreview;
    QPushButton* btnPrint;

    // Dialogs, replaceable so a test never waits on a modal window (the window
    // that opens the editor puts in its own, Dialoge.h).
    std::function<Speicherziel(QWidget*, const QString& caption, const QString& verzeichnis,
                               const QString& filter)>
        speicherziel;
    std::function<void(const QString& tx1, const QString& pfad, const QString& grund)> dateifehler;
    std::function<bool(QWidget*, QPrinter&)> druckdialog;
    std::function<void(QWidget*, QPrinter&, const std::function<void(QPrinter*)>&)> vorschaudialog;
    std::function<Druckumfang(QWidget*, int laeufe)> druckumfang;
    // The two print commands as a whole; by default the dialogs above.
    std::function<void(SubWindow*)> druckvorschau;
    std::function<void(SubWindow*)> drucken;

    // What the print commands print: the editor's text, or its last run when it
    // holds several and the user chose so; a null text when the user cancelled.
    QString druckText();
    // Prints the text on the printer (as the print commands do).
    void druckeDokument(QPrinter* printer);
    void druckeText(QPrinter* printer, const QString& text);

  public slots:
    void handleCancel();
    void handlePlus();
    void handleMinus();
    void handleSaveAs();
    void handlePreview();
    void handlePrint();

  private:
    void setzeSchrift();
};

// The font of the text panes and the editor window: the family when it is
// installed as a fixed-pitch font, otherwise the system's fixed-pitch font. The
// protocol's tables only line up in a fixed-pitch font.
QFont editorSchrift(const QString& familie, int punkte);

// Printed text: 10 pt at most, 7 pt at least.
inline constexpr double kDruckGroesste = 10.0, kDruckKleinste = 7.0;

// Turns the printer for the text: portrait when its widest line fits a portrait
// line at 8 pt, else landscape (the distribution tables of the protocol).
void richteDruckerEin(QPrinter& printer, const QString& text, const QFont& schrift);

// The text as a document laid out on the pages of the device (in screen pixels,
// scaled onto the paper when printed, 15 mm margins): in the family of schrift at the largest size from 10 pt
// down to 7 pt at which its widest line fits; where it does not fit at 7 pt, its matrix tables are split into
// column groups that do, and any other line that is still wider wraps.
std::unique_ptr<QTextDocument> baueDruckdokument(const QString& text, const QFont& schrift,
                                                 const QPagedPaintDevice& geraet);

} // namespace fravo::gui
