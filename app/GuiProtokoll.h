// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The protocol pane as a Protokoll.
//
// The protocol view (ProtokollAnsicht) takes every block as it comes: appending
// there is a copy plus a line index, so nothing is held twice.
//
// A QPlainTextEdit gets a command's blocks collected into one append instead:
// each appended paragraph costs the text widget a layout pass, and listings of
// several megabytes would otherwise freeze the window. The pane ends up with the
// same text as with one append per block.

#include <QPlainTextEdit>
#include <QPointer>
#include <cstddef>
#include <string>

#include "app/ProtokollAnsicht.h"
#include "protocol/Protokoll.h"

namespace fravo::gui {

class GuiProtokoll : public Protokoll {
  public:
    explicit GuiProtokoll(std::nullptr_t = nullptr) {}
    explicit GuiProtokoll(QPlainTextEdit* pane) : pane_(pane) {}
    explicit GuiProtokoll(ProtokollAnsicht* ansicht) : ansicht_(ansicht) {}
    ~GuiProtokoll() override { flush(); }
    GuiProtokoll(const GuiProtokoll&) = delete;
    GuiProtokoll& operator=(const GuiProtokoll&) = delete;

    void anhaengen(const std::string& block) override;
    void setzePane(QPlainTextEdit* pane);
    void setzePane(ProtokollAnsicht* ansicht);
    // Appends the blocks collected for a QPlainTextEdit as one paragraph group;
    // the view has them already.
    void flush();

  private:
    QPointer<QPlainTextEdit> pane_;
    QPointer<ProtokollAnsicht> ansicht_;
    std::string puffer_;
    int anzBloecke_ = 0;
};

} // namespace fravo::gui
