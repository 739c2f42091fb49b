#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer, UBSan) and runs
# every fuzz target, one after the other, for SECONDS each (default 600).
# Seeds come from the test support's synthesisers; what a target finds goes to
# build/fuzz/findings/TARGET/ and fails the run.
# Usage: ./fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-600}
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

corpus=build/fuzz/corpus
build/fuzz/fuzz/make-fuzz-seeds "$corpus"
for target in build/fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  findings=build/fuzz/findings/$name
  mkdir -p "$findings"
  echo "== $name: $seconds s"
  "$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus/$name" 2>&1 | grep -v '^#[0-9]' || {
    echo "$name found a fault; the input is in $findings/" >&2
    exit 1
  }
done
