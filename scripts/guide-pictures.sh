#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the user guide's pictures anew from the program itself: builds the dev
# preset's picture maker and the demo file, then shows the window on a virtual
# display (Qt's offscreen platform) and saves each picture into OUTDIR
# (default docs/guide/pictures). Home and XDG folders are temporary, so the
# pictures never depend on the user's own settings.
#
# scripts/guide-pictures.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs/guide/pictures}")"
cmake --preset dev >/dev/null
cmake --build --preset dev --target guide-pictures demo-dtz
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    build/dev/tests/app/guide-pictures build/dev/demo/game.dtz "$out"
