#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the dev preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test headless, then runs every
# fuzz target over a fixed number of inputs from a fixed seed (a finding fails
# the run; the same inputs every time, so a run never fails by chance).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)" "$@"
./fuzz.sh --smoke
