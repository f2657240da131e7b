// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the program on a data-set text: check → input echo → calculation
// → protocol, or check → element listing. The window's worker, fravo-batch, the
// benchmarks, the verification and the fuzzers all go through here, so the
// order of the steps and the text they write is the same everywhere.
//
// The steps throw what they throw (Eingabeabbruch for an input error,
// Umgebungsfehler when the check finds no temporary folder, Berechnungsabbruch
// when cancelled, std::bad_alloc): each caller ends its command in its own way.
// What a run reached before it stopped stays readable: the data set of a check
// that passed, also when the calculation after it failed.

#include <memory>
#include <string>

#include "analysis/Berechnung.h"
#include "input/Datensatz.h"

namespace fravo {

class Protokoll;
class Meldungen;
struct Ergebnis;

// What a run does after the check.
enum class Durchlaufart {
    Pruefen,      // only the check
    Elementdaten, // the element listing of the checked data set
    Berechnen,    // the calculation and its protocol
};

struct Durchlaufoptionen {
    Durchlaufart art = Durchlaufart::Berechnen;
    bool echo = true;                   // the check writes the input echo
    Uhr uhr = lokaleZeit;               // the time stamp of the calculation
    Fortschritt* fortschritt = nullptr; // steps and cancel request (the window's worker)
};

class Durchlauf {
  public:
    // p: where echo, listing and protocol go; none writes nothing (a run for its
    // results alone). m: the messages of every step.
    Durchlauf(Protokoll* p, Meldungen& m, Durchlaufoptionen o = {});

    // Checks text, then does the run's work on the data set.
    void fuehreAus(const std::string& text);
    // The run's work on a data set checked before (no check, no echo).
    void fuehreAus(std::shared_ptr<const Datensatz> geprueft);

    // The data set the run worked on: the one its check made, or the one it was
    // given; empty until then.
    const std::shared_ptr<const Datensatz>& daten() const { return daten_; }
    // The results of its calculation, complete or cut short (Ergebnis::vollstaendig);
    // empty without one.
    const std::shared_ptr<const Ergebnis>& ergebnis() const { return ergebnis_; }

  private:
    void arbeite();

    Protokoll* p_;
    Meldungen& m_;
    Durchlaufoptionen o_;
    std::shared_ptr<const Datensatz> daten_;
    std::shared_ptr<const Ergebnis> ergebnis_;
};

} // namespace fravo
