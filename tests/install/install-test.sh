#!/usr/bin/env bash
# cmake --install into a private prefix: every file in its standard place, the desktop entry
# and the AppStream metadata valid, the manual page readable, and the installed program runs.
# usage: install-test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
id=org.ombrix.Ombrix
for f in bin/ombrix share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg \
         share/metainfo/$id.metainfo.xml share/man/man1/ombrix.1; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
# The entry's icon names the installed icon, and its program is the installed one.
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
# Japanese desktops show the entry in Japanese.
for key in 'Name\[ja\]' 'Comment\[ja\]'; do
  grep -q "^$key=" "$prefix/share/applications/$id.desktop" || { echo "no $key in the desktop entry"; exit 1; }
done
grep -qx "Exec=ombrix" "$prefix/share/applications/$id.desktop"
MANWIDTH=80 man -l "$prefix/share/man/man1/ombrix.1" 2>/dev/null | grep -q -- "--check-disc"
"$prefix/bin/ombrix" --version | grep -qx "ombrix [0-9.]*"
# The installed program finds its codec library: the disc check decodes every video with it.
[ -n "$(find "$prefix" -name libombrix_codecs.so)" ] || { echo "not installed: the codec library"; exit 1; }
[ -n "$(find "$prefix" -name libombrix_transcoder.so)" ] || { echo "not installed: the transcoder library"; exit 1; }
QT_QPA_PLATFORM=offscreen "$prefix/bin/ombrix" --check-disc "$build/sample-disc" > "$prefix/check.txt" 2>&1 ||
  { cat "$prefix/check.txt"; echo "the installed disc check failed"; exit 1; }
grep -q "the disc is complete" "$prefix/check.txt"
if grep -q "codec library" "$prefix/check.txt"; then cat "$prefix/check.txt"; exit 1; fi
echo "installed and valid"
