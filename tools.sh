# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: installs the Debian packages the build needs
# (only when one is missing) and builds the programs into build/bin.
set -euo pipefail

FRAVO_PAKETE=(cmake g++ make libeigen3-dev qt6-base-dev libgl-dev libqcustomplot-dev libgtest-dev
              qt6-svg-dev qt6-translations-l10n)

fravo_installiere() {
    local fehlend=()
    for p in "${FRAVO_PAKETE[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || fehlend+=("$p")
    done
    [ ${#fehlend[@]} -eq 0 ] && return 0
    echo "Installiere: ${fehlend[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${fehlend[@]}"
}

fravo_baue() {
    local cache=()
    command -v ccache >/dev/null && cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${cache[@]}" "$@"
    cmake --build build -j"$(nproc)"
}

# clang with its runtime libraries (sanitizers, libFuzzer) for the sanitizer build
# and the fuzzer that .ci/run adds after the normal suite.
FRAVO_PRUEFPAKETE=(clang libclang-rt-dev clang-format)

fravo_installiere_pruefwerkzeuge() {
    local FRAVO_PAKETE=("${FRAVO_PRUEFPAKETE[@]}")
    fravo_installiere
}

# Debian's checkers of the desktop files (menu entry, AppStream metainfo), which
# the suite runs where they are installed; test.sh installs them.
FRAVO_TESTPAKETE=(appstream desktop-file-utils)

fravo_installiere_testwerkzeuge() {
    local FRAVO_PAKETE=("${FRAVO_TESTPAKETE[@]}")
    fravo_installiere
}

# The browser version (web.sh): Debian's emscripten compiles the core, Debian's
# chromium runs the browser tests; Node.js with npm builds the page from the
# npm registry.
FRAVO_WEBPAKETE=(emscripten chromium nodejs)

fravo_installiere_webwerkzeuge() {
    local FRAVO_PAKETE=("${FRAVO_WEBPAKETE[@]}")
    command -v npm >/dev/null || FRAVO_PAKETE+=(npm)
    fravo_installiere
}
