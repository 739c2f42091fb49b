#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the release preset and makes the Debian
# package quillmore_VERSION_ARCH.deb in this folder with CPack.
# Usage: ./package.sh
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
rm -f build/release/quillmore_*.deb
(cd build/release && cpack -G DEB)
package=$(basename build/release/quillmore_*.deb)
mv "build/release/$package" .
dpkg-deb --info "$package" | sed -n 's/^ \(Package\|Version\|Architecture\|Installed-Size\|Depends\):/\1:/p'
echo "Made $PWD/$package"
