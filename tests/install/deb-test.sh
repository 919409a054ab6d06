#!/usr/bin/env bash
# Builds the .deb with cpack, installs it as a user would (apt-get install ./file.deb), runs the
# installed program's --version and the disc check on the sample disc image, then removes the
# package and checks that its files are gone. Needs root or passwordless sudo; exits 77
# (skipped) where neither is available.
# usage: deb-test.sh BUILD_DIR SAMPLE_DISC_ISO
set -euo pipefail
build=$1
iso=$2
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo > /dev/null && sudo -n true 2> /dev/null; then
  SUDO=(sudo -n)
else
  echo "skipped: needs root or passwordless sudo"
  exit 77
fi
if dpkg-query -W -f='${Status}' ombrix 2> /dev/null | grep -q "install ok installed"; then
  echo "an ombrix package is already installed here; not touching it"
  exit 1
fi

work=$(mktemp -d)
chmod 755 "$work" # apt's unprivileged download user reads the package from here
cleanup() {
  "${SUDO[@]}" apt-get remove -y -qq ombrix > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work" > /dev/null)
deb=$(ls "$work"/ombrix_*.deb)
chmod 644 "$deb"
# Depends must name the shared libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libavformat59 libiso9660-11 libicu72 qt6-qpa-plugins; do
  grep -q "$lib" <<< "$depends" || { echo "Depends lacks $lib: $depends"; exit 1; }
done

export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "$deb" > "$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; exit 1; }
files=$(dpkg -L ombrix | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ "$(command -v ombrix)" = /usr/bin/ombrix ] || { echo "ombrix is not /usr/bin/ombrix"; exit 1; }
/usr/bin/ombrix --version | grep -qx "ombrix [0-9.]*"
QT_QPA_PLATFORM=offscreen /usr/bin/ombrix --check-disc "$iso" > "$work/check.txt" 2>&1 ||
  { cat "$work/check.txt"; echo "the installed disc check failed"; exit 1; }
grep -q "the disc is complete" "$work/check.txt"
if grep -q "codec library" "$work/check.txt"; then cat "$work/check.txt"; exit 1; fi
for f in /usr/share/applications/org.ombrix.Ombrix.desktop /usr/share/man/man1/ombrix.1 \
         /usr/share/metainfo/org.ombrix.Ombrix.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/org.ombrix.Ombrix.svg; do
  grep -qx "$f" <<< "$files" || { echo "the package lacks $f"; exit 1; }
done

"${SUDO[@]}" apt-get remove -y -qq ombrix > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
if dpkg-query -W -f='${Status}' ombrix 2> /dev/null | grep -q "install ok installed"; then
  echo "still installed after removal"; exit 1
fi
while read -r f; do
  [ ! -e "$f" ] || { echo "left behind: $f"; exit 1; }
done <<< "$files"
echo "installed, ran and removed cleanly"
