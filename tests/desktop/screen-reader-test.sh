#!/usr/bin/env bash
# Keys alone and a screen reader's view, against the real thing: a virtual X display with a
# window manager, a D-Bus session with the accessibility bus and registry, the program at
# scale 2 with Qt's accessibility on, keys sent by xdotool, and a client that reads through
# AT-SPI what has the focus (role, name, place), the title page's text and the order totals.
# usage: screen-reader-test.sh OMBRIX_BINARY SAMPLE_DISC
set -euo pipefail
BIN=$1
DISC=$2
HERE=$(cd "$(dirname "$0")" && pwd)

source "$HERE/x-session.sh"
desktop_test screen-reader-test
start_x_session 291 340 1280x960

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export WORK=$work BIN DISC
# The walk runs inside a D-Bus session of its own, where it starts the accessibility bus.
dbus-run-session -- /usr/bin/python3 "$HERE/screen_reader_walk.py" || fail "the walk failed"
echo "screen-reader-test: ok"
