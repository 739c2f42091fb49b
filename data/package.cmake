# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack from the install rules: quillmore_VERSION_ARCH.deb.
# Its run-time dependencies are worked out from the binaries by dpkg-shlibdeps;
# the menu, file type, icon and manual page caches are refreshed by the
# triggers of the packages that own them, so it needs no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmore)
set(CPACK_PACKAGE_VENDOR Ravelin)
set(CPACK_PACKAGE_CONTACT "Ravelin <quillmore@ravelin.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://ravelin.example.org)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the game.dtz of LCS and VCS")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillmore opens, shows and edits game.dtz, the zlib-packed data container of the
PlayStation games LCS and VCS (PS2 and PSP builds): the textures of its texture
dictionaries, exchanged as TIM2, PNG or BMP files, and its handling, weapon,
particle and pedestrian tables, in spreadsheet-like grids. The command-line tool
quillmore-cli does the same for scripts and makes and applies mod patches.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins (X11, Wayland) at run time, out of the binaries' sight;
# without them the editor opens no window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
