#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs the whole test suite through CTest,
# then the tests of the browser version (web.sh --test).
cd "$(dirname "$0")"
source ./tools.sh
fravo_installiere
fravo_installiere_testwerkzeuge
fravo_baue "$@"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)") || exit
# the browser version: the core as WebAssembly, the page, its tests in chromium
# against the batch tool just built
bash ./web.sh --test
