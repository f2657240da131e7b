// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Temporary files: the folders they may go to, and files without a name.
//
// A file is made without a name in its folder (O_TMPFILE, else removed right
// after it was created): it goes with its last descriptor, however the program
// ends, and nobody else sees it or leaves it behind. The folder is the one
// TMPDIR names; when TMPDIR is unset or empty, or its folder cannot take the
// file (missing, not a folder, not writable, full), the system's folder for
// temporary files comes next.

#include <string>
#include <string_view>
#include <vector>

namespace fravo {

// A folder that could not take a temporary file, and why.
struct TemporaererVersuch {
    std::string ordner;
    bool ausTmpdir = false; // the folder named by TMPDIR
    std::string schritt;    // "angelegt", "geschrieben" or "gelesen"
    std::string grund;      // the system's reason (strerror)
};

// The folders in the order they are tried: TMPDIR (when set and not empty), then
// the system's folder (P_tmpdir, /tmp). Each folder once, without a trailing "/".
std::vector<std::string> ordnerFuerTemporaereDateien();

// Replaces the system's folders tried after TMPDIR; an empty list restores
// P_tmpdir and /tmp. For tests: the /tmp of a machine always takes a file, and a
// test of what happens when no folder does sets folders of its own.
void setzeSystemordnerFuerTemporaereDateien(std::vector<std::string> ordner);

// Opens a new file without a name for reading and writing in the folder
// (close-on-exec); -1 with errno set when the folder cannot make one. praefix
// names the file for the moment between creating and removing it, where the
// system has no files without a name.
int oeffneNamenloseDatei(const std::string& ordner, std::string_view praefix);

// Opens a new file without a name in the first folder for temporary files that
// can make one; -1 when none can. versuche (when given) receives a line for
// each folder that failed; ordner (when given) the folder used.
int oeffneTemporaereDatei(std::string_view praefix, std::vector<TemporaererVersuch>* versuche = nullptr,
                          std::string* ordner = nullptr);

// The text written into a temporary file and read back from it. A folder that
// cannot make the file, or whose file cannot take the whole text (full, a file
// size limit), gives way to the next. false when none took it; versuche then
// holds one line per folder tried.
bool durchTemporaereDatei(std::string_view text, std::string_view praefix, std::string& gelesen,
                          std::vector<TemporaererVersuch>& versuche);

// The folders and reasons of the failed attempts as lines for a message:
// "  /tmp: Die Datei kann nicht geschrieben werden (No space left on device)".
std::string beschreibeVersuche(const std::vector<TemporaererVersuch>& versuche);

// Removes files "<praefix>XXXXXX" (six characters, as mkstemp makes them) of
// this user that are older than alterSekunden in the folders for temporary
// files: the leftovers of programs that were killed while they had one. Returns
// the number removed.
int entferneAlteReste(std::string_view praefix, long alterSekunden);

} // namespace fravo
