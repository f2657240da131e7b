// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What fravo-batch writes besides the protocol: its messages on stderr, the
// data set read as the window reads it, and the exit status of a run whose
// stdout could not take everything.

#include <iostream>
#include <optional>
#include <string>

#include "input/Meldungen.h"
#include "protocol/Eingabeecho.h"

namespace fravo::batch {

// Messages on stderr. There is no cursor to put on the line of a message: where
// neither of its texts names that line, the message text gets it.
class StderrMeldungen : public Meldungsempfaenger {
  public:
    void melde(const Meldung& x) override {
        using Art = Meldung::Art;
        const bool ohneOrt = x.zeile > 0 && !nenntZeile(x.tx1) && !nenntZeile(x.tx2);
        schreibe(x.art == Art::Fehler    ? "Fehlermeldung:"
                 : x.art == Art::Warnung ? "Warnmeldung:"
                                         : "Hinweis:",
                 ohneOrt ? mitZeile(x.tx1, x.zeile) : x.tx1, x.tx2);
    }

    static void schreibe(const char* art, const std::string& tx1, const std::string& tx2) {
        // the protocol so far stands before the message when both go to one file
        std::cout.flush();
        // a message quotes the data set: its control characters must not act on the terminal
        std::cerr << art << '\n' << ohneSteuerzeichen(tx1) << '\n' << ohneSteuerzeichen(tx2) << "\n\n";
    }
};

// An impossible selection: reported like an input error, exit status 1.
int auswahlfehler(const std::string& tx1, const std::string& tx2);

// The data set as the window reads it: a regular file of a data set's size,
// UTF-8 or converted with a note on stderr. A folder, a device, a named pipe, a
// huge or an unreadable file is none: the reason goes to stderr, the caller
// ends with exit status 2.
std::optional<std::string> leseDatei(const std::string& datei);

// stdout that could not take everything (a full disk, a closed pipe) is a
// failed run, not a success.
int mitGeprueftemStdout(int status);

// A file leseDatei could not read (it has said why): a wrong call, exit status 2.
int unlesbar(const std::string&);

} // namespace fravo::batch
