#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the release preset and starts the editor on
# the given file or, without one, on the demo game.dtz the build makes.
# Usage: ./run.sh [game.dtz]
set -euo pipefail
# A relative file name means the caller's folder, not this one.
if [[ $# -gt 0 && $1 != /* ]]; then
  set -- "$PWD/$1" "${@:2}"
fi
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [[ $# -eq 0 ]]; then
  set -- "$PWD/build/release/demo/game.dtz"
fi
exec build/release/src/app/quillmore "$@"
