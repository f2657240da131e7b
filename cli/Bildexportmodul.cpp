// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Bildexportmodul.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "app/Bildexport.h"
#include "app/Programmordner.h"

namespace fravo::batch {

// Finds the picture export library for the running program and returns the address of one function
// in it. The folders from modulordnerKandidaten are tried in order, and the first that holds the
// file decides: if loading it or finding the function fails there, the search ends with null and
// no later folder is tried.
void* ladeBildexport(const char* funktion, std::string& fehler) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path programm = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !programm.is_absolute()) {
        fehler = "Der Ordner des Programms ist nicht bekannt (/proc/self/exe fehlt).";
        return nullptr;
    }
    std::string gesucht;
    for (const fs::path& ordner : modulordnerKandidaten(programm.parent_path())) {
        const fs::path modul = ordner / kBildexportModul;
        if (!fs::is_regular_file(modul, ec)) {
            // Each folder tried in vain is kept, so that the last message can name all the paths
            // looked at.
            gesucht += (gesucht.empty() ? "" : ", ") + modul.string();
            continue;
        }
        // RTLD_NOW resolves the module's functions here, so that a missing symbol gives a message
        // now and not a failure in the middle of a drawing.
        void* h = dlopen(modul.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* grund = dlerror();
            fehler = "Der Bildexport " + modul.string() + " lässt sich nicht laden" +
                     (grund ? std::string(" (") + grund + ")." : std::string("."));
            return nullptr;
        }
        if (void* f = dlsym(h, funktion)) return f;
        fehler = "Der Bildexport " + modul.string() + " ist unvollständig (" + funktion + " fehlt).";
        return nullptr;
    }
    fehler = "Der Bildexport " + std::string(kBildexportModul) + " fehlt (gesucht: " + gesucht + ").";
    return nullptr;
}

} // namespace fravo::batch
