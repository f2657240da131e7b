#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# FRAVO in the browser: builds the core as WebAssembly (Debian's emscripten)
# and the page (Vite) into the static folder web/dist/, which any web server
# can serve, or a student can open from a local copy through a local server.
#   ./web.sh            build web/dist/
#   ./web.sh --serve    build, then serve it on http://127.0.0.1:8038/ (PORT=…)
#   ./web.sh --test     build, then the browser tests (Playwright with Debian's
#                       chromium; they compare with build/bin/fravo-batch)
# The WebAssembly build goes to build-wasm/ (FRAVO_WASM_BAU=… for another folder).
set -euo pipefail
cd "$(dirname "$0")"
source ./tools.sh
fravo_installiere_webwerkzeuge

# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
bau=$(realpath -m "${FRAVO_WASM_BAU:-build-wasm}")
emcmake cmake -S web/core -B "$bau" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bau" -j"$(nproc)"

cd web
# the packages exactly as package-lock.json names them
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
fi
rm -rf public/kern public/hilfe
mkdir -p public/kern
cp "$bau/fravo_core.mjs" "$bau/fravo_core.wasm" public/kern/
cp -r ../runtime/helpfiles public/hilfe
npm run --silent build

case "${1:-}" in
--serve)
    exec node tests/server.mjs dist "${PORT:-8038}"
    ;;
--test)
    FRAVO_BATCH=${FRAVO_BATCH:-$(cd .. && pwd)/build/bin/fravo-batch} \
        FRAVO_GROSSDATENSATZ=${FRAVO_GROSSDATENSATZ:-$(cd .. && pwd)/build/bin/fravo-grossdatensatz} \
        node --test --test-concurrency=1 tests/browser.test.mjs
    ;;
"") ;;
*)
    echo "web.sh: unbekannte Option $1 (möglich: --serve, --test)" >&2
    exit 2
    ;;
esac
