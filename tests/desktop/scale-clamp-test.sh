#!/usr/bin/env bash
# --scale 3 on a 1920 x 1080 display under a real window manager: the program says in one line
# that the scale does not fit and takes 2, so the button bar stays on the display: a real click
# on the end button where it lies at scale 2 ends the program through the ending screen.
# usage: scale-clamp-test.sh OMBRIX_BINARY SAMPLE_DISC
set -euo pipefail
BIN=$1
DISC=$2

source "$(dirname "$0")/x-session.sh"
desktop_test scale-clamp-test
start_x_session 141 190 1920x1080

cat >"$work/script.txt" <<'SCRIPT'
click Command3
waitfor Menu
wait 30000
SCRIPT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb "$BIN" --disc "$DISC" --scale 3 --script "$work/script.txt" \
  --trace "$work/trace.jsonl" >"$work/out.log" 2>"$work/err.log" &
app=$!
pids+=($app)

for _ in $(seq 200); do
  grep -q '"name":"Menu","op":"enable"' "$work/trace.jsonl" 2>/dev/null && break
  sleep 0.1
done
grep -q '"name":"Menu","op":"enable"' "$work/trace.jsonl" || fail "the main menu did not come up"
warning=$(grep -c "scale 3 does not fit the 1920 x 1080 display; using 2" "$work/err.log" || true)
[ "$warning" = 1 ] || fail "no one-line warning: $(cat "$work/err.log")"
sleep 0.5
# The end button's centre (design 582.5, 451.5) on the canvas centred at scale 2.
xdotool mousemove 1485 963 click 1
ends_through_ending "a click on the end button"
echo "scale-clamp-test: --scale 3 on 1920 x 1080 takes 2 with a warning; the end button is in reach: ok"
