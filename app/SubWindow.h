#pragma once
// The editor window: a copy of the input or of the protocol in a window of its
// own, with a font size of its own, finding text, saving under a new name, print
// preview and printing.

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

    // Dialogs, replaceable so a test never waits on a modal window.
    std::function<Speicherziel(QWidget*, const QString& caption, const QString& verzeichnis,
                               const QString& filter)>
        speicherziel;
    std::function<void(const QString& tx1, const QString& pfad, const QString& grund)> dateifehler;
    std::function<void(SubWindow*)> druckvorschau;
    std::function<void(SubWindow*)> drucken;

    // Prints the editor's text: every column of the widest line fits the page width.
    void druckeDokument(QPrinter* printer);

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

// A new printer for the protocol: landscape, since its tables are wide.
void richteDruckerEin(QPrinter& printer);

// The text as a document for the page size of the device, in a fixed-pitch font no
// larger than schrift and just small enough that the widest line fits the page
// width, so no column is cut off or wrapped.
std::unique_ptr<QTextDocument> baueDruckdokument(const QString& text, const QFont& schrift,
                                                 const QPagedPaintDevice& geraet);

} // namespace fravo::gui
