#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree with prefix /usr into a temporary DESTDIR and checks
# what a desktop and a user find there: the desktop entry and the metainfo pass
# their validators, the file type package declares *.dtz, the icon is there in
# every size, the manual pages are there, and both programs tell their version
# without a display.
# Usage: check_install.sh CMAKE BUILD_DIR APP_ID VERSION
set -uo pipefail
cmake=$1 build=$2 id=$3 version=$4

destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT
root=$destdir/usr
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR=$destdir "$cmake" --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

# Validators print nothing (no error, warning or hint) for a clean file.
desktop=$root/share/applications/$id.desktop
if [[ -f $desktop ]]; then
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate"
  [[ -z $report ]] && echo "desktop entry: valid" || fail "desktop-file-validate says: $report"
  grep -qx 'Exec=quillmore %f' "$desktop" || fail "the desktop entry does not start 'quillmore %f'"
  grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
else
  fail "no desktop entry $desktop"
fi

metainfo=$root/share/metainfo/$id.metainfo.xml
if [[ -f $metainfo ]]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
  # The tree as a whole: the desktop entry the metainfo launches is there.
  appstreamcli validate-tree --no-net "$root" >/dev/null || fail "appstreamcli validate-tree"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
else
  fail "no metainfo $metainfo"
fi

# The MIME package is compiled as the desktop compiles it; its type is the one
# the desktop entry and the metainfo name.
mime_package=$root/share/mime/packages/$id.xml
if [[ -f $mime_package ]]; then
  XDG_DATA_DIRS=$root/share update-mime-database "$root/share/mime" || fail "update-mime-database"
  mime_type=$(sed -n 's/^[0-9]*:\([^:]*\):\*\.dtz$/\1/p' "$root/share/mime/globs2")
  if [[ -n $mime_type ]]; then
    echo "*.dtz: $mime_type"
    grep -q '<comment>' "$root/share/mime/$mime_type.xml" || fail "$mime_type has no comment"
    grep -q "^MimeType=$mime_type;" "$desktop" || fail "the desktop entry does not open $mime_type"
    grep -q "^MimeType=.*;application/x-cd-image;" "$desktop" || fail "the desktop entry does not open disc images"
    grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metainfo does not provide $mime_type"
  else
    fail "the MIME package declares no *.dtz glob"
  fi
else
  fail "no MIME package $mime_package"
fi

# The icon: the SVG, and every PNG as large as its folder says (the PNG header's width and height).
[[ -s $root/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon"
for size in 16 32 48 256; do
  [[ -f $root/share/icons/hicolor/${size}x${size}/apps/$id.png ]] || fail "no ${size}x${size} icon"
done
for png in "$root"/share/icons/hicolor/*x*/apps/"$id".png; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ "${width}x${height}" == "$folder" ]] || fail "$folder icon is ${width}x${height}"
done

for program in quillmore quillmore-cli; do
  page=$root/share/man/man1/$program.1.gz
  if [[ -f $page ]]; then
    gzip -cd "$page" | grep -q "^\.TH ${program^^} \"1\"" || fail "$page is no manual page of $program"
    gzip -cd "$page" | grep -q 'version' || fail "$page does not list --version"
  else
    fail "no manual page $page"
  fi
  # No display: the editor answers these before it opens any window.
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/$program" --version 2>&1)
  [[ $said == "$program $version" ]] && echo "$said" || fail "$program --version says '$said'"
done
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/quillmore" --help 2>&1)
[[ $help == Usage:*quillmore*file* ]] || fail "quillmore --help says '$help'"

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed tree: every check passed"
