// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the files beside the program lie: the examples (inputs/), the help pages
// (helpfiles/), the window icon (images/), the menu icons and the picture export
// module of the batch tool.
//
// In the build tree they stand next to the programs (build/bin/inputs, ...); an
// installed program finds them in the share folder of its prefix
// (/usr/bin/fravo → /usr/share/fravo). The working directory plays no part, so the
// programs work when started from any folder. Plain C++: the batch tool uses this
// without Qt.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef FRAVO_DATENORDNER_RELATIV
#define FRAVO_DATENORDNER_RELATIV "../share/fravo"
#endif
#ifndef FRAVO_MODULORDNER_RELATIV
#define FRAVO_MODULORDNER_RELATIV "../lib/fravo"
#endif

namespace fravo {

// The share folder of an installation, seen from the folder of the programs.
inline constexpr const char* kDatenordnerRelativ = FRAVO_DATENORDNER_RELATIV;
// The folder of the loadable modules (the picture export of the batch tool) in an
// installation, seen from the folder of the programs.
inline constexpr const char* kModulordnerRelativ = FRAVO_MODULORDNER_RELATIV;

// The folder of the running program: the executable the system started (through
// links to it), else argv[0] read as the shell found it (a path, or a name on PATH).
inline std::filesystem::path programmordner(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path selbst = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && selbst.is_absolute()) return selbst.parent_path();
    const std::string name = argv0 ? argv0 : "";
    if (name.find('/') != std::string::npos)
        return fs::weakly_canonical(fs::absolute(name, ec), ec).parent_path();
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        for (;;) {
            const auto p = rest.find(':');
            const fs::path ordner(std::string(rest.substr(0, p)));
            if (!ordner.empty() && fs::is_regular_file(ordner / name, ec)) return fs::absolute(ordner, ec);
            if (p == std::string_view::npos) break;
            rest.remove_prefix(p + 1);
        }
    }
    return fs::current_path(ec);
}

// The folders that may hold the program's files, in the order they are tried.
inline std::vector<std::filesystem::path> datenordnerKandidaten(const std::filesystem::path& programm) {
    return {programm, (programm / kDatenordnerRelativ).lexically_normal()};
}

// The folders that may hold a loadable module, in the order they are tried:
// beside the program (the build tree), then the library folder of the install.
// Both absolute when the program's folder is: a module is never looked for in the
// working directory or along the loader's search path.
inline std::vector<std::filesystem::path> modulordnerKandidaten(const std::filesystem::path& programm) {
    return {programm, (programm / kModulordnerRelativ).lexically_normal()};
}

// The first candidate that holds the examples; without any, the folder of the
// program (the messages about a missing file then name a place beside it).
inline std::filesystem::path datenordner(const std::filesystem::path& programm) {
    std::error_code ec;
    for (const auto& k : datenordnerKandidaten(programm))
        if (std::filesystem::is_directory(k / "inputs", ec)) return k;
    return programm;
}

} // namespace fravo
