#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer, UBSan) and runs
# every fuzz target, one after the other. What a target finds goes to
# build/fuzz/findings/TARGET/ and fails the run; keep such an input in
# fuzz/regressions/TARGET/, where the tests replay it.
#
# Usage: ./fuzz.sh [SECONDS]   random runs of SECONDS each (default 600), for people
#        ./fuzz.sh --smoke     the tests' run: a fixed seed and a fixed number of
#                              inputs per target over a fresh seed corpus and the
#                              kept regressions, so it gives the same result every time
set -euo pipefail
cd "$(dirname "$0")"
smoke=false
seconds=600
if [[ ${1:-} == --smoke ]]; then
  smoke=true
elif [[ $# -gt 0 ]]; then
  seconds=$1
fi
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Inputs per target in the smoke run: about ten seconds each on the build machine.
declare -A smoke_runs=(
  [fuzz_cells]=2000000
  [fuzz_grid_apply]=1500
  [fuzz_inflate]=60000
  [fuzz_open]=4000
  [fuzz_settings]=800
  [fuzz_tm2_import]=50000
)

corpus=build/fuzz/corpus
if $smoke; then
  # The corpus a smoke run starts from is always the seeds alone: inputs an
  # earlier run added would change what the fixed seed does.
  corpus=build/fuzz/smoke-corpus
  rm -rf "$corpus"
fi
build/fuzz/fuzz/make-fuzz-seeds "$corpus"
for target in build/fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  findings=build/fuzz/findings/$name
  mkdir -p "$findings" "$corpus/$name"
  if $smoke; then
    limit=(-seed=1 -runs="${smoke_runs[$name]:-2000}")
    echo "== $name: ${smoke_runs[$name]:-2000} inputs, seed 1"
  else
    limit=(-max_total_time="$seconds")
    echo "== $name: $seconds s"
  fi
  kept=()
  [[ -d fuzz/regressions/$name ]] && kept=(fuzz/regressions/"$name")
  "$target" "${limit[@]}" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus/$name" "${kept[@]}" 2>&1 | grep -v '^#[0-9]' || {
    echo "$name found a fault; the input is in $findings/" >&2
    exit 1
  }
done
