// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Uebersichtsansicht.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <exception>
#include <mutex>
#include <new>

#include "analysis/Ergebnis.h"
#include "input/Datensatz.h"

namespace fravo::gui {

// Has a worker thread write the overview of a calculation and shows it in a read-only pane whose
// lines can be chosen by click or Enter. schreibe starts a worker or parks the request; the worker
// queues its outcome to fertig, which runs on the pane's thread, joins the worker, shows the
// outcome if its number is still current and starts a parked request. u_, nummer_ and ausstehend_
// are touched on the pane's thread alone. The flag here tells the worker whether the pane still
// exists; both sides hold it by shared_ptr, and the mutex guards it.
struct Uebersichtsansicht::Verbindung {
    std::mutex m;
    bool lebt = true;
};

Uebersichtsansicht::Uebersichtsansicht(QWidget* parent)
    : QWidget(parent), verbindung_(std::make_shared<Verbindung>()) {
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

Uebersichtsansicht::~Uebersichtsansicht() {
    {
        // The lock must be released before the join: the worker takes it at its end, so joining
        // under it would deadlock.
        const std::lock_guard<std::mutex> sperre(verbindung_->m);
        verbindung_->lebt = false;
    }
    if (thread_.joinable()) thread_.join();
}

void Uebersichtsansicht::schreibe(std::shared_ptr<const Datensatz> d, std::shared_ptr<const Ergebnis> e) {
    if (!d || !e) return;
    // Raised even when the request is only parked, so the writing in progress becomes stale: with
    // 3 running, a new call makes this 4 and fertig(3) shows nothing.
    ++nummer_;
    if (u_.zeilen.empty()) text->setPlainText("Die Ergebnisübersicht wird geschrieben ...");
    Auftrag a{std::move(d), std::move(e)};
    // one worker at a time: the newest request follows the one in progress
    if (thread_.joinable())
        ausstehend_ = std::move(a);
    else
        starte(std::move(a));
}

void Uebersichtsansicht::starte(Auftrag a) {
    const std::uint64_t nummer = nummer_;
    thread_ = std::thread([this, a = std::move(a), nummer, v = verbindung_] {
        Ergebnisuebersicht u;
        QString fehler;
        // An exception leaving a thread function ends the program, so failures travel to the pane
        // as text.
        try {
            u = schreibeErgebnisuebersicht(*a.d, *a.e);
        } catch (const std::bad_alloc&) {
            fehler = "Für die Ergebnisübersicht reicht der Arbeitsspeicher nicht.";
        } catch (const std::exception& x) {
            fehler = "Die Ergebnisübersicht konnte nicht geschrieben werden: " + QString::fromUtf8(x.what());
        }
        // the pane takes it on its own thread, when it still exists
        const std::lock_guard<std::mutex> sperre(v->m);
        if (!v->lebt) return;
        // Queued while the lock is held, so the destructor cannot finish between the check of lebt
        // and the use of this.
        QMetaObject::invokeMethod(
            this,
            [this, nummer, u = std::move(u), fehler]() mutable { fertig(nummer, std::move(u), fehler); },
            Qt::QueuedConnection);
    });
}

void Uebersichtsansicht::fertig(std::uint64_t nummer, Ergebnisuebersicht u, QString fehler) {
    // Must come before starte, because assigning to a thread that is still joinable terminates the
    // program.
    if (thread_.joinable()) thread_.join();
    if (nummer == nummer_) {
        if (!fehler.isEmpty())
            zeigeHinweis(fehler);
        else
            setzeUebersicht(std::move(u));
    }
    if (ausstehend_) {
        Auftrag a = std::move(*ausstehend_);
        ausstehend_.reset();
        starte(std::move(a));
        // No geschrieben yet: warte goes on until the parked request is done too.
        return;
    }
    emit geschrieben();
}

void Uebersichtsansicht::warte() {
    // The signal only ends the inner loop; a slot may have started another writing, so the thread
    // is asked again.
    while (thread_.joinable()) {
        QEventLoop schleife;
        connect(this, &Uebersichtsansicht::geschrieben, &schleife, &QEventLoop::quit);
        if (thread_.joinable()) schleife.exec();
    }
}

void Uebersichtsansicht::setzeUebersicht(Ergebnisuebersicht u) {
    // Replacing the text resets the scroll position; setValue limits the old one to the new range.
    const int oben = text->verticalScrollBar()->value();
    u_ = std::move(u);
    QString t = QString::fromStdString(u_.text());
    if (t.endsWith('\n')) t.chop(1);
    text->setPlainText(t);
    text->verticalScrollBar()->setValue(oben);
}

void Uebersichtsansicht::zeigeHinweis(const QString& hinweis) {
    // a writing in progress is superseded
    ++nummer_;
    // Loses nothing when fertig reports an error: parking a request raises nummer_, so the numbers
    // would have differed there.
    ausstehend_.reset();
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
        // Releasing the button after dragging over text leaves a selection, which is for copying
        // and chooses no line.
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
