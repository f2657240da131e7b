// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small find bar: a field for the text, "Weiter" and "Zurück", a note when the
// text does not occur, and a close button. It searches through a function, so
// it serves a plain-text editor as well as any other view that can search itself.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace fravo::gui {

// Finds text in a plain-text editor from its cursor on, forwards or backwards,
// starting again at the other end when it reaches the end; ignores upper and lower
// case. The match becomes the editor's selection. False when the text does not
// occur (the cursor then stays where it was).
bool sucheImText(QPlainTextEdit* feld, const QString& text, bool rueckwaerts);

class Suchleiste : public QWidget {
    Q_OBJECT
  public:
    // Searches for text; true when found.
    using Suchfunktion = std::function<bool(const QString& text, bool rueckwaerts)>;

    explicit Suchleiste(QWidget* parent = nullptr);

    // The editor to search in.
    void setzeZiel(QPlainTextEdit* feld, const QString& name = {});
    // Any view with a search of its own.
    void setzeZiel(Suchfunktion suche, const QString& name = {});

    // The widget that shows and hides the bar (the bar itself unless it sits in a
    // tool bar, say).
    void setzeRahmen(QWidget* rahmen) { rahmen_ = rahmen; }
    void schliesse();

    // Shows the bar with the focus in its field; a selection of the target editor
    // (one line of it) becomes the text to look for.
    void oeffne();
    // Next or previous match of the field's text; opens the bar when the field is empty.
    bool suche(bool rueckwaerts);
    bool gefunden() const { return gefunden_; }

    QLineEdit* feld;
    QLabel* lblZiel;
    QLabel* lblStatus;
    QToolButton* btnWeiter;
    QToolButton* btnZurueck;
    QToolButton* btnSchliessen;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

  private:
    void zeigeErgebnis(bool ok);
    Suchfunktion suche_;
    QPointer<QPlainTextEdit> editor_;
    bool gefunden_ = true;
    QWidget* rahmen_ = this;
};

} // namespace fravo::gui
