// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GuiProtokoll.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace fravo::gui {

void GuiProtokoll::anhaengen(const std::string& block) {
    if (ansicht_) {
        ansicht_->anhaengen(block);
        return;
    }
    if (anzBloecke_ > 0) puffer_ += '\n';
    puffer_ += block;
    ++anzBloecke_;
}

void GuiProtokoll::setzePane(QPlainTextEdit* pane) {
    flush();
    ansicht_ = nullptr;
    pane_ = pane;
}

void GuiProtokoll::setzePane(ProtokollAnsicht* ansicht) {
    flush();
    pane_ = nullptr;
    ansicht_ = ansicht;
}

void GuiProtokoll::flush() {
    if (anzBloecke_ == 0) return;
    if (pane_) {
        // Like appendPlainText, but an empty first block still counts as a line, as
        // in every other protocol sink.
        QTextDocument* doc = pane_->document();
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::End);
        if (!doc->isEmpty()) cursor.insertBlock();
        cursor.insertText(QString::fromStdString(puffer_));
        cursor.endEditBlock();
        pane_->verticalScrollBar()->setValue(pane_->verticalScrollBar()->maximum());
    }
    // A listing of hundreds of megabytes must not stay reserved after the append.
    std::string().swap(puffer_);
    anzBloecke_ = 0;
}

} // namespace fravo::gui
