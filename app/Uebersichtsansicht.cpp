#include "app/Uebersichtsansicht.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace fravo::gui {

Uebersichtsansicht::Uebersichtsansicht(QWidget* parent) : QWidget(parent) {
    text = new QPlainTextEdit(this);
    text->setObjectName("txtUebersicht");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setStyleSheet("color: black; background-color: white");
    text->setToolTip(
        "Ergebnisübersicht: ein Klick auf eine Zeile zeigt Lastsituation, Stab und Stelle in der "
        "Zeichnung");
    // a click and Enter choose a line; the cursor keys only move
    text->viewport()->installEventFilter(this);
    text->installEventFilter(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(text);
    zeigeHinweis("Die Ergebnisübersicht erscheint nach der Berechnung des Systems (F5).");
}

void Uebersichtsansicht::setzeUebersicht(Ergebnisuebersicht u) {
    const int oben = text->verticalScrollBar()->value();
    u_ = std::move(u);
    QString t = QString::fromStdString(u_.text());
    if (t.endsWith('\n')) t.chop(1);
    text->setPlainText(t);
    text->verticalScrollBar()->setValue(oben);
}

void Uebersichtsansicht::zeigeHinweis(const QString& hinweis) {
    u_ = Ergebnisuebersicht{};
    text->setPlainText(hinweis);
}

Uebersichtsziel Uebersichtsansicht::zielDerZeile(int zeile) const {
    if (zeile < 0 || zeile >= static_cast<int>(u_.ziele.size())) return {};
    return u_.ziele[static_cast<std::size_t>(zeile)];
}

void Uebersichtsansicht::waehleZeile(int zeile) {
    const Uebersichtsziel z = zielDerZeile(zeile);
    if (!z.gesetzt) return;
    const QTextBlock b = text->document()->findBlockByNumber(zeile);
    if (b.isValid()) {
        QTextCursor c(b);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        text->setTextCursor(c);
    }
    emit zielGewaehlt(z);
}

bool Uebersichtsansicht::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == text->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && !text->textCursor().hasSelection())
            waehleZeile(text->cursorForPosition(m->position().toPoint()).blockNumber());
    } else if (objekt == text && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            waehleZeile(text->textCursor().blockNumber());
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

} // namespace fravo::gui
