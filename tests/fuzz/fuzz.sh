#!/usr/bin/env bash
# Runs the fuzzer of a FRAVO_FUZZ build for a number of seconds (default 60):
#
#     tests/fuzz/fuzz.sh [SEKUNDEN] [weitere libFuzzer-Optionen ...]
#
# The build folder is build-san unless FRAVO_FUZZ_BAU names another. New corpus
# entries go to <build>/fuzz-korpus, findings to <build>/fuzz-funde/; the examples
# in runtime/inputs are the seed corpus. Exits non-zero on any crash, leak,
# sanitizer report, timeout (10 s per input) or an input that needs more than 2 GB.
set -euo pipefail
cd "$(dirname "$0")/../.."
bau="${FRAVO_FUZZ_BAU:-build-san}"
sekunden="${1:-60}"
[ $# -gt 0 ] && shift
mkdir -p "$bau/fuzz-korpus" "$bau/fuzz-funde"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$bau/bin/fravo_fuzz" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -detect_leaks=1 \
    -dict=tests/fuzz/fravo.dict -artifact_prefix="$bau/fuzz-funde/" -print_final_stats=1 "$@" \
    "$bau/fuzz-korpus" runtime/inputs
