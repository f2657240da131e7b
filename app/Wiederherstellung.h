#pragma once
// Recovery copies of unsaved input text, as editors keep them: written in the
// background while the student works (and before every run), offered again on
// the next start when the program ended without saving (a crash, a killed
// process), removed when the text is saved or its changes are discarded.

#include <QDateTime>
#include <QList>
#include <QString>

namespace fravo::gui {

class Wiederherstellung {
  public:
    // ordner: where the copies live (created when needed); every running window
    // keeps its own copy there, named by its process.
    explicit Wiederherstellung(QString ordner);

    // Writes this window's copy of text, which belongs to the file datei (empty
    // for a new data set). The old copy stays intact if the write fails.
    bool sichere(const QString& text, const QString& datei);
    // Removes this window's copy (the text was saved or its changes discarded).
    void entferne();

    struct Kopie {
        QString pfad;  // the copy itself
        QString datei; // the data-set file the text belongs to, empty for a new one
        QDateTime zeit;
        QString text;
    };
    // Copies left behind by windows that are no longer running, newest first.
    QList<Kopie> verwaist() const;
    static void loesche(const Kopie& k);

    QString eigenerPfad() const { return eigene_; }

  private:
    QString ordner_, eigene_;
};

} // namespace fravo::gui
