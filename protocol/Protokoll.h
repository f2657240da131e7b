// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The protocol is a sequence of appended blocks. Each block starts on a new line
// (in an empty protocol on the first one); line breaks inside a block start new
// lines. The window appends to its protocol pane, the batch tool to stdout, the
// tests to a string.

#include <ostream>
#include <string>

namespace fravo {

class Protokoll {
  public:
    virtual ~Protokoll() = default;
    virtual void anhaengen(const std::string& block) = 0;
};

// Collects the protocol text exactly as the pane would hold it.
class TextProtokoll : public Protokoll {
  public:
    void anhaengen(const std::string& block) override {
        if (!leer_) text_ += '\n';
        text_ += block;
        leer_ = false;
    }
    const std::string& text() const { return text_; }
    bool leer() const { return leer_; }
    void leeren() {
        text_.clear();
        leer_ = true;
    }

  private:
    std::string text_;
    bool leer_ = true;
};

// Writes the blocks straight to a stream (the batch tool's stdout), so a protocol
// of hundreds of megabytes is never held in memory; the text is the same.
class StreamProtokoll : public Protokoll {
  public:
    explicit StreamProtokoll(std::ostream& aus) : aus_(aus) {}
    void anhaengen(const std::string& block) override {
        if (!leer_) aus_ << '\n';
        aus_ << block;
        leer_ = false;
    }
    bool leer() const { return leer_; }

  private:
    std::ostream& aus_;
    bool leer_ = true;
};

} // namespace fravo
