#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release preset's benchmarks and the command-line tool, and prints
# the user-path table: open, redraw, export and import, save of a synthesised
# 6 MiB image of each mode against zlib in the same run, and peak memory.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target benchmarks quillmore-cli >/dev/null
exec build/release/bench/bench_user_path
