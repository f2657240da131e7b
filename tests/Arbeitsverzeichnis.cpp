// SPDX-License-Identifier: GPL-3.0-or-later
// CTest runs the test cases as parallel processes. Every check writes its
// temporary file into the working directory, so each process gets a working
// directory of its own; otherwise two checks could read each other's text.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/Temporaerdatei.h"

namespace {

struct EigenesArbeitsverzeichnis {
    EigenesArbeitsverzeichnis() {
        // where TMPDIR names no folder, the system's one, as for the check
        for (const std::string& ordner : fravo::ordnerFuerTemporaereDateien()) {
            std::string muster = ordner + "/fravo_test_XXXXXX";
            if (char* dir = ::mkdtemp(muster.data())) {
                pfad = dir;
                std::filesystem::current_path(pfad);
                break;
            }
        }
    }
    ~EigenesArbeitsverzeichnis() {
        std::error_code ec;
        if (!pfad.empty()) std::filesystem::remove_all(pfad, ec);
    }
    std::string pfad;
};

const EigenesArbeitsverzeichnis arbeitsverzeichnis;

} // namespace
