// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live drawing of the drawing mode: the text a drag makes is checked (and,
// for a result drawing, calculated) on a worker thread beside the window,
// without protocol and without message boxes. A newer text supersedes one that
// waits; the window takes only the answer to the newest, and draws it at once.

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "input/Datensatz.h"

namespace fravo {
struct Ergebnis;
}

namespace fravo::gui {

class Vorschaurechnung : public QObject {
    Q_OBJECT
  public:
    struct Antwort {
        std::uint64_t nr = 0;
        std::shared_ptr<const Datensatz> daten;   // empty when the check refused the text
        std::shared_ptr<const Ergebnis> ergebnis; // complete results, when asked for and found
        std::string meldung;                      // the first error of check or calculation
    };

    explicit Vorschaurechnung(QObject* eltern);
    ~Vorschaurechnung() override;

    // Queues the text; rechnen: calculate as well. Returns the number of the order.
    std::uint64_t starte(std::string text, bool rechnen);
    // The newest answer there is (taken out); a newer order may still be at work.
    std::optional<Antwort> nimm();
    // An order is queued or being worked on, or its answer not yet taken.
    bool beschaeftigt() const;

  signals:
    // An answer has arrived (on the window's thread).
    void fertig();

  private:
    void arbeite();

    mutable std::mutex mutex_;
    std::condition_variable wecker_;
    bool ende_ = false;
    bool wartet_ = false;
    bool arbeitet_ = false;
    std::uint64_t nummer_ = 0;
    std::string text_;
    bool rechnen_ = false;
    std::atomic<bool> ueberholt_{false}; // the window goes: the calculation stops
    std::optional<Antwort> antwort_;
    std::thread thread_;
};

} // namespace fravo::gui
