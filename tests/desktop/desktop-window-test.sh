#!/usr/bin/env bash
# The catalogue under a real window manager on a virtual X display:
#  - a screen asks the window manager for the full-screen state, so that it covers the whole
#    display (no panel or dock over the canvas);
#  - Alt+F4 pressed on the desktop reaches the main menu as the window manager's close
#    request, and takes the road of the key: the ending screen, then the program ends.
# usage: desktop-window-test.sh OMBRIX_BINARY SAMPLE_DISC
set -euo pipefail
BIN=$1
DISC=$2

source "$(dirname "$0")/x-session.sh"
desktop_test desktop-window-test
start_x_session 91 140

cat >"$work/script.txt" <<'SCRIPT'
click Command3
waitfor Menu
wait 30000
SCRIPT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb "$BIN" --disc "$DISC" --scale 1 --script "$work/script.txt" \
  --trace "$work/trace.jsonl" >"$work/app.log" 2>&1 &
app=$!
pids+=($app)

# The main menu's window: mapped, in the full-screen state, as large as the display.
win=""
for _ in $(seq 200); do
  if grep -q '"name":"Menu","op":"enable"' "$work/trace.jsonl" 2>/dev/null; then
    win=$(xdotool search --onlyvisible --name '^Ombrix$' 2>/dev/null | tail -1 || true)
    [ -n "$win" ] && break
  fi
  sleep 0.1
done
[ -n "$win" ] || fail "the main menu did not come up"
sleep 0.5
state=$(xprop -id "$win" _NET_WM_STATE)
echo "window $win: $state"
grep -q "_NET_WM_STATE_FULLSCREEN" <<<"$state" || fail "the menu is not in the full-screen state"
geom=$(xwininfo -id "$win")
width=$(awk '/Width:/ {print $2}' <<<"$geom")
height=$(awk '/Height:/ {print $2}' <<<"$geom")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geom")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geom")
echo "window geometry: ${width}x${height} at ${x},${y}"
[ "$width" = 1024 ] && [ "$height" = 768 ] && [ "$x" = 0 ] && [ "$y" = 0 ] ||
  fail "the menu does not cover the display"

# Alt+F4 through the window manager: it closes the active window by asking it to close.
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+F4
ends_through_ending "Alt+F4"
grep -q '"name":"Menu","op":"unload"' "$work/trace.jsonl" || fail "the menu was not unloaded"
echo "desktop-window-test: full-screen state and close request as the key: ok"
