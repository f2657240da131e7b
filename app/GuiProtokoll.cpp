#include "app/GuiProtokoll.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace fravo::gui {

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
    puffer_.clear();
    anzBloecke_ = 0;
}

} // namespace fravo::gui
