#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzzers of a FRAVO_FUZZ build for a number of seconds in all
# (default 60):
#
#     tests/fuzz/fuzz.sh [SEKUNDEN] [weitere libFuzzer-Optionen ...]
#
# The time is shared: a quarter to the reader alone (fravo_fuzz_lesen, hundreds
# of inputs a second), a third to the whole program (fravo_fuzz): check,
# calculation, every drawing at its preset scale, label layout and JSON; the rest
# in equal parts to the answer files of the exercises (fravo_fuzz_antworten),
# the command line of fravo-batch (fravo_fuzz_aufruf) and the display lists
# (fravo_fuzz_szene). The build folder is build-san unless FRAVO_FUZZ_BAU names
# another. New corpus entries go to <build>/fuzz-korpus-<name>, findings to
# <build>/fuzz-funde/; the examples in runtime/inputs, the data sets in
# tests/fuzz/saat, the answer files in tests/daten/uebung and the kept findings
# in tests/fuzz/funde are the seeds.
# Exits non-zero on any crash, leak, sanitizer report, timeout (10 s per input)
# or an input that needs more than 2 GB.
set -euo pipefail
cd "$(dirname "$0")/../.."
bau="${FRAVO_FUZZ_BAU:-build-san}"
sekunden="${1:-60}"
[ $# -gt 0 ] && shift
# seconds of a share of the whole, at least one
anteil() { local s=$(( sekunden * $1 / 100 )); echo $(( s > 0 ? s : 1 )); }
lesen=$(anteil 25)
ganz=$(anteil 35)
rest=$(( sekunden - lesen - ganz ))
drittel=$(( rest / 3 > 0 ? rest / 3 : 1 ))
mkdir -p "$bau/fuzz-funde"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
gemeinsam=(-timeout=10 -rss_limit_mb=2048 -detect_leaks=1 -artifact_prefix="$bau/fuzz-funde/"
           -print_final_stats=1)
datensatz=-dict=tests/fuzz/fravo.dict
# ZIEL SEKUNDEN [Optionen und Saatordner]: the corpus folder comes first, so that
# libFuzzer writes its new entries there and never into a seed folder.
lauf() {
    local ziel=$1 zeit=$2
    shift 2
    mkdir -p "$bau/fuzz-korpus-$ziel"
    "$bau/bin/fravo_fuzz_$ziel" "$bau/fuzz-korpus-$ziel" -max_total_time="$zeit" "${gemeinsam[@]}" "$@"
}
lauf lesen "$lesen" "$datensatz" "$@" runtime/inputs tests/fuzz/saat tests/fuzz/funde
# the whole program keeps its corpus folder of earlier versions
mkdir -p "$bau/fuzz-korpus"
"$bau/bin/fravo_fuzz" -max_total_time="$ganz" "${gemeinsam[@]}" "$datensatz" "$@" "$bau/fuzz-korpus" \
    runtime/inputs tests/fuzz/saat tests/fuzz/funde
lauf antworten "$drittel" -dict=tests/fuzz/antworten.dict "$@" tests/daten/uebung
lauf aufruf "$drittel" -close_fd_mask=3 "$@"
lauf szene "$(( rest - 2 * drittel > 0 ? rest - 2 * drittel : 1 ))" "$@"
