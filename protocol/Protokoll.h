#pragma once
// The protocol is a sequence of appended blocks. Each block starts on a new line
// (in an empty protocol on the first one); line breaks inside a block start new
// lines. The window appends to its protocol pane, the batch tool to stdout, the
// tests to a string.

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

} // namespace fravo
