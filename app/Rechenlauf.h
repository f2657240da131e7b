// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check or a calculation on a worker thread, beside the window.
//
// The worker gets its own copy of the input text (and shares the checked data
// set, which nobody changes). It reports through three thread-safe channels the
// window reads from its event loop: the protocol blocks (Warteschlange), the
// progress (LaufFortschritt, which also carries the cancel request) and the
// messages (collected and shown as boxes when the run has ended).

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analysis/Berechnung.h"
#include "input/Meldungen.h"
#include "protocol/Durchlauf.h"
#include "protocol/Protokoll.h"

namespace fravo::gui {

// One message raised during a run, in the order it came. The run collects them
// in a Meldungsliste; an input error still ends the run: it is recorded, then
// meldeEingabefehler throws as everywhere.
using Laufmeldung = Meldung;

// The protocol of a run: the worker appends blocks, the window takes them out
// a few megabytes at a time, so a protocol of hundreds of megabytes reaches the
// pane without freezing it.
class Warteschlange : public Protokoll {
  public:
    // A run writes its protocol faster than the pane may take it: beyond this many
    // bytes waiting, the worker waits until the window has taken some.
    static constexpr std::size_t kGrenze = std::size_t(64) << 20;

    void anhaengen(const std::string& block) override;
    // Up to about maxBytes of blocks, in order (at least one block if any).
    std::vector<std::string> entnehme(std::size_t maxBytes);
    bool leer() const;
    // Nobody takes blocks any more (the window goes): a waiting worker goes on,
    // its blocks are dropped.
    void schliesse();

  private:
    mutable std::mutex mutex_;
    std::condition_variable platz_;
    std::deque<std::string> bloecke_;
    std::size_t bytes_ = 0;
    bool geschlossen_ = false;
};

// Progress and cancel request of a run.
class LaufFortschritt : public Fortschritt {
  public:
    void schritt(const std::string& was, int nummer, int anzahl) override;
    bool abbrechen() const override { return abbrechen_.load(); }
    void brichAb() { abbrechen_ = true; }

    struct Stand {
        std::string was;
        int nummer = 0, anzahl = 0;
    };
    Stand stand() const;

  private:
    std::atomic<bool> abbrechen_{false};
    mutable std::mutex mutex_;
    Stand stand_;
};

// What a run does: Pruefen checks with the input echo, Elementdaten checks
// without echo and lists the element data, Berechnen checks without echo when
// asked and calculates (protocol/Durchlauf.h).
using Laufart = Durchlaufart;

struct Laufauftrag {
    Laufart art = Laufart::Berechnen;
    std::string text;                       // the input text (for a check)
    bool pruefen = true;                    // check the text first
    bool echo = false;                      // the check writes the input echo
    std::shared_ptr<const Datensatz> daten; // the data set to use when not checking
};

struct Laufergebnis {
    std::shared_ptr<const Datensatz> daten;   // the new data set when the run checked
    std::shared_ptr<const Ergebnis> ergebnis; // the complete results of a calculation
    bool eingabefehler = false;               // an input error ended the run
    bool umgebungsfehler = false;             // the check could not run (no temporary folder)
    bool abgebrochen = false;                 // the user cancelled
    bool speichermangel = false;              // out of memory
    std::string internerFehler;               // anything unexpected
    std::vector<Meldung> meldungen;
    // a calculation that stopped at a mechanism: the mechanism (drawing "KIN")
    std::shared_ptr<const Mechanismus> mechanismus;
};

// Runs the order on the calling thread (the worker) and reports through p and f.
Laufergebnis fuehreLaufAus(const Laufauftrag& auftrag, Protokoll& p, LaufFortschritt& f);

} // namespace fravo::gui
