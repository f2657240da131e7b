#pragma once
// The protocol pane as a Protokoll. A command's blocks are collected and handed to
// the pane in one append: each appended paragraph costs the text widget a layout
// pass, and listings of several megabytes would otherwise freeze the window. The
// pane ends up with the same text as with one append per block.

#include <QPlainTextEdit>
#include <QPointer>
#include <string>

#include "protocol/Protokoll.h"

namespace fravo::gui {

class GuiProtokoll : public Protokoll {
  public:
    explicit GuiProtokoll(QPlainTextEdit* pane) : pane_(pane) {}
    ~GuiProtokoll() override { flush(); }
    GuiProtokoll(const GuiProtokoll&) = delete;
    GuiProtokoll& operator=(const GuiProtokoll&) = delete;

    void anhaengen(const std::string& block) override {
        if (anzBloecke_ > 0) puffer_ += '\n';
        puffer_ += block;
        ++anzBloecke_;
    }
    void setzePane(QPlainTextEdit* pane) {
        flush();
        pane_ = pane;
    }
    // Appends the collected blocks to the pane as one paragraph group.
    void flush();

  private:
    QPointer<QPlainTextEdit> pane_;
    std::string puffer_;
    int anzBloecke_ = 0;
};

} // namespace fravo::gui
