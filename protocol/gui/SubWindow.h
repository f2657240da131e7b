#pragma once
// The editor window: a copy of the input or of the protocol in a window of its
// own, with a font size of its own, saving under a new name, print preview and
// printing.

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QPrinter;

namespace fravo::gui {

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
    QPushButton* btnCancel;
    QPushButton* btnTextPlus;
    QPushButton* btnTextMinus;
    QPushButton* btnSaveAs;
    QPushButton* btnPreview;
    QPushButton* btnPrint;

    // Dialogs, replaceable so a test never waits on a modal window.
    std::function<QString(QWidget*, const QString& caption, const QString& verzeichnis,
                          const QString& filter)>
        dateiSpeichern;
    std::function<void(const QString& tx1, const QString& pfad, const QString& grund)> dateifehler;
    std::function<void(SubWindow*)> druckvorschau;
    std::function<void(SubWindow*)> drucken;

    // Prints the editor's document.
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

// The editor font: the family with a fixed-pitch fallback, since the protocol's
// tables only line up in a fixed-pitch font.
QFont editorSchrift(const QString& familie, int punkte);

} // namespace fravo::gui
