#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the dev preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test headless, then runs every
# fuzz target for about 20 seconds (a finding fails the run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
./fuzz.sh "${QUILLMORE_FUZZ_SMOKE_SECONDS:-20}"
