#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Quillmore needs to build, run and test, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev zlib1g-dev libdeflate-dev
  # Translations: lupdate and lrelease with their CMake functions; the check
  # for texts outside tr() is a Python script.
  qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools qt6-translations-l10n python3
  # Charts of a table's column (Qt Charts' CMake package also needs Qt OpenGL's).
  qt6-charts-dev libqt6opengl6-dev
  libpng-dev libimagequant-dev
  # Pictures of another size scaled on import (stb_image_resize).
  libstb-dev
  libsimpleini-dev libicu-dev
  libcli11-dev nlohmann-json3-dev
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev
  # Disc images: ZSO blocks, and the tests' images (genisoimage, whose isoinfo
  # reads them back too) with the independent readers 7z and libcdio.
  liblz4-dev genisoimage p7zip-full libiso9660-dev libudf-dev
  # Player patches of disc images (run by the programs, and applied back by the tests).
  xdelta3
  locales
  # Made at build time: the manual pages and the icon's PNG sizes.
  help2man librsvg2-bin
  # The installed tree's checks.
  desktop-file-utils appstream shared-mime-info
  # The Debian package (CPack and dpkg-shlibdeps).
  dpkg-dev file
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
