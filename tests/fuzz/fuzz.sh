#!/usr/bin/env bash
# Runs the fuzzers of a FRAVO_FUZZ build for a number of seconds (default 60):
#
#     tests/fuzz/fuzz.sh [SEKUNDEN] [weitere libFuzzer-Optionen ...]
#
# The first half of the time goes to the reader alone (fravo_fuzz_lesen, hundreds
# of inputs a second), the second half to the whole program (fravo_fuzz): check,
# calculation and every drawing. The build folder is build-san unless
# FRAVO_FUZZ_BAU names another. New corpus entries go to <build>/fuzz-korpus-lesen
# and <build>/fuzz-korpus, findings to <build>/fuzz-funde/; the examples in
# runtime/inputs and the kept findings in tests/fuzz/funde are the seeds. Exits
# non-zero on any crash, leak, sanitizer report, timeout (10 s per input) or an
# input that needs more than 2 GB.
set -euo pipefail
cd "$(dirname "$0")/../.."
bau="${FRAVO_FUZZ_BAU:-build-san}"
sekunden="${1:-60}"
[ $# -gt 0 ] && shift
haelfte=$(( (sekunden + 1) / 2 ))
mkdir -p "$bau/fuzz-korpus" "$bau/fuzz-korpus-lesen" "$bau/fuzz-funde"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
gemeinsam=(-timeout=10 -rss_limit_mb=2048 -detect_leaks=1 -dict=tests/fuzz/fravo.dict
           -artifact_prefix="$bau/fuzz-funde/" -print_final_stats=1)
"$bau/bin/fravo_fuzz_lesen" -max_total_time="$haelfte" "${gemeinsam[@]}" "$@" \
    "$bau/fuzz-korpus-lesen" runtime/inputs tests/fuzz/funde
"$bau/bin/fravo_fuzz" -max_total_time="$(( sekunden - haelfte > 0 ? sekunden - haelfte : 1 ))" \
    "${gemeinsam[@]}" "$@" "$bau/fuzz-korpus" runtime/inputs tests/fuzz/funde
