// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Suchleiste.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace fravo::gui {

// Finds text in an editor or another searchable view and shows the outcome in a small bar.
// Buttons, Enter and Shift+Enter lead to suche, which calls the function stored by setzeZiel and
// passes its result to zeigeErgebnis. With an editor as target that function is sucheImText, and
// typing in the field searches at once as well. A target must be set before a search can succeed.
// Showing and hiding act on rahmen_, which may be a widget around the bar.
bool sucheImText(QPlainTextEdit* feld, const QString& text, bool rueckwaerts) {
    if (!feld || text.isEmpty()) return false;
    QTextDocument::FindFlags flags;
    if (rueckwaerts) flags |= QTextDocument::FindBackward;
    QTextDocument* dok = feld->document();
    // From a selection on, forwards starts behind it and backwards before it, so
    // repeated calls step from match to match.
    QTextCursor treffer = dok->find(text, feld->textCursor(), flags);
    // Second try from the other end, so the search wraps. In "abc abc" with the second match
    // selected, forwards finds nothing behind position 7, starts again at 0 and selects the first.
    // A sole match is found again and still counts as success.
    if (treffer.isNull()) {
        QTextCursor ende(dok);
        if (rueckwaerts) ende.movePosition(QTextCursor::End);
        treffer = dok->find(text, ende, flags);
    }
    if (treffer.isNull()) return false;
    feld->setTextCursor(treffer);
    feld->ensureCursorVisible();
    return true;
}

Suchleiste::Suchleiste(QWidget* parent) : QWidget(parent) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(4, 2, 4, 2);
    lblZiel = new QLabel("Suchen:", this);
    feld = new QLineEdit(this);
    feld->setPlaceholderText("Suchtext");
    feld->setClearButtonEnabled(true);
    feld->setMinimumWidth(180);
    btnZurueck = new QToolButton(this);
    btnZurueck->setText("Zurück");
    btnZurueck->setToolTip("Vorheriger Treffer (Umschalt+F3)");
    btnWeiter = new QToolButton(this);
    btnWeiter->setText("Weiter");
    btnWeiter->setToolTip("Nächster Treffer (F3)");
    lblStatus = new QLabel(this);
    btnSchliessen = new QToolButton(this);
    btnSchliessen->setText("×");
    btnSchliessen->setToolTip("Suchleiste schließen (Esc)");
    btnSchliessen->setAutoRaise(true);
    zeile->addWidget(lblZiel);
    zeile->addWidget(feld);
    zeile->addWidget(btnZurueck);
    zeile->addWidget(btnWeiter);
    zeile->addWidget(lblStatus, 1);
    zeile->addWidget(btnSchliessen);

    feld->installEventFilter(this);
    connect(btnWeiter, &QToolButton::clicked, this, [this] { suche(false); });
    connect(btnZurueck, &QToolButton::clicked, this, [this] { suche(true); });
    connect(feld, &QLineEdit::returnPressed, this, [this] { suche(false); });
    connect(btnSchliessen, &QToolButton::clicked, this, &Suchleiste::schliesse);
    // In an editor the match grows with the typed text: each letter searches again
    // from the start of the current match.
    connect(feld, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A target given as a function has no cursor to set back, so there the search waits for
        // Enter or a button.
        if (!editor_) return;
        if (text.isEmpty()) {
            zeigeErgebnis(true);
            return;
        }
        QTextCursor c = editor_->textCursor();
        // Dropping the selection lets a longer text match at the same place: with "Ha" found at 10
        // to 12, typing "l" searches from 10 and can find "Hal" there, whereas a search from 12
        // would skip it.
        c.setPosition(c.selectionStart());
        editor_->setTextCursor(c);
        zeigeErgebnis(sucheImText(editor_, text, false));
    });
}

void Suchleiste::schliesse() {
    rahmen_->hide();
    if (editor_) editor_->setFocus();
}

void Suchleiste::setzeZiel(QPlainTextEdit* feld_, const QString& name) {
    editor_ = feld_;
    suche_ = [feld_](const QString& text, bool rueckwaerts) { return sucheImText(feld_, text, rueckwaerts); };
    lblZiel->setText(name.isEmpty() ? "Suchen:" : "Suchen in " + name + ":");
}

void Suchleiste::setzeZiel(Suchfunktion suche, const QString& name) {
    // Without an editor the bar does not search while typing, take over a selection or hand the
    // focus back on closing.
    editor_ = nullptr;
    suche_ = std::move(suche);
    lblZiel->setText(name.isEmpty() ? "Suchen:" : "Suchen in " + name + ":");
}

void Suchleiste::oeffne() {
    if (editor_) {
        // setText does not emit textEdited, so taking over the selection starts no search. Without
        // a usable selection the field keeps its last text.
        const QString auswahl = editor_->textCursor().selectedText();
        // A selection across lines holds paragraph separators; it is no search text.
        if (!auswahl.isEmpty() && !auswahl.contains(QChar::ParagraphSeparator)) feld->setText(auswahl);
    }
    // Clears a "Nicht gefunden" left from an earlier search; true here means no failure to show,
    // not a match.
    zeigeErgebnis(true);
    rahmen_->show();
    feld->setFocus();
    feld->selectAll();
}

bool Suchleiste::suche(bool rueckwaerts) {
    if (feld->text().isEmpty()) {
        oeffne();
        return false;
    }
    // The bar shows the outcome, but the focus stays where the user works.
    rahmen_->show();
    // An empty std::function would throw when called, so a bar without a target reports "not
    // found" instead.
    const bool ok = suche_ && suche_(feld->text(), rueckwaerts);
    zeigeErgebnis(ok);
    return ok;
}

void Suchleiste::zeigeErgebnis(bool ok) {
    gefunden_ = ok;
    lblStatus->setText(ok ? QString() : "Nicht gefunden");
    lblStatus->setStyleSheet(ok ? QString() : "color: rgb(170, 0, 0)");
    feld->setStyleSheet(ok ? "background-color: white; color: black"
                           : "background-color: rgb(255, 210, 210); color: black");
}

void Suchleiste::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        schliesse();
        // Returning without the base class keeps the event accepted, so Escape does not travel on
        // to the parent widget.
        return;
    }
    QWidget::keyPressEvent(e);
}

bool Suchleiste::eventFilter(QObject* objekt, QEvent* e) {
    // The field would take Shift+Enter as a plain Enter and search forwards.
    if (objekt == feld && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & Qt::ShiftModifier)) {
            suche(true);
            // true keeps the event from the field; otherwise its returnPressed would follow with a
            // forward search and undo the step back.
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

} // namespace fravo::gui
