#!/usr/bin/env bash
# The canvas on real displays under a real window manager, read back from the X server's own
# picture of the screen (import -window root): at 2x on 1920 x 1080 and at 3x on 2560 x 1440
# it lies exactly in the middle, to the pixel. Alt+Enter (a real key through the X server)
# turns the full-screen catalogue into a window of the canvas size and back, and the canvas is
# exactly centred again afterwards.
# usage: display-scale-test.sh OMBRIX_BINARY SAMPLE_DISC
set -euo pipefail
BIN=$1
DISC=$2

source "$(dirname "$0")/x-session.sh"
desktop_test display-scale-test

cat >"$work/script.txt" <<'SCRIPT'
click Command3
waitfor Menu
wait 60000
SCRIPT

# The box of everything that is not black on the display: WIDTHxHEIGHT+X+Y.
lit_box() {
  import -window root "$work/root.png"
  convert "$work/root.png" -format "%@" info:
}

# Waits until the top window of the catalogue has this size.
window_size_is() {
  local want=$1 win size=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Ombrix$' 2>/dev/null | tail -1 || true)
    if [ -n "$win" ]; then
      size=$(xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
      [ "$size" = "$want" ] && return 0
    fi
    sleep 0.1
  done
  echo "window size $size" >&2
  return 1
}

# One display: WIDTHxHEIGHT, the scale, the canvas box expected, the X display numbers.
check_display() {
  local display=$1 scale=$2 want=$3
  local width=${display%x*} height=${display#*x}
  local cw=$((640 * scale)) ch=$((480 * scale))
  pids=()
  start_x_session "$4" "$5" "$display"
  rm -f "$work/trace.jsonl"
  XDG_RUNTIME_DIR="$work/runtime-$scale" QT_QPA_PLATFORM=xcb "$BIN" --disc "$DISC" \
    --scale "$scale" --script "$work/script.txt" --trace "$work/trace.jsonl" \
    >"$work/app.log" 2>&1 &
  app=$!
  pids+=($app)
  for _ in $(seq 200); do
    grep -q '"name":"Menu","op":"enable"' "$work/trace.jsonl" 2>/dev/null && break
    sleep 0.1
  done
  grep -q '"name":"Menu","op":"enable"' "$work/trace.jsonl" || fail "$display: the menu did not come up"
  window_size_is "$display" || fail "$display: the menu does not fill the display"
  sleep 1
  local box
  box=$(lit_box)
  echo "$display at ${scale}x: canvas $box"
  [ "$box" = "$want" ] || fail "$display at ${scale}x: the canvas is at $box, not $want"

  # Alt+Enter: a window of the canvas size; again: the whole display, the canvas centred.
  xdotool key --clearmodifiers alt+Return
  window_size_is "${cw}x${ch}" || fail "$display: Alt+Enter did not give a ${cw}x${ch} window"
  xdotool key --clearmodifiers alt+Return
  window_size_is "$display" || fail "$display: the second Alt+Enter did not fill the display"
  sleep 1
  box=$(lit_box)
  echo "$display after Alt+Enter twice: canvas $box"
  [ "$box" = "$want" ] || fail "$display after Alt+Enter twice: the canvas is at $box, not $want"
  grep -q '"ev":"display","mode":"window"' "$work/trace.jsonl" || fail "no window mode in the trace"
  if grep -q '"ev":"error"' "$work/trace.jsonl"; then fail "the trace holds an error"; fi
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

mkdir -p -m 700 "$work/runtime-2" "$work/runtime-3"
check_display 1920x1080 2 1280x960+320+60 311 340
check_display 2560x1440 3 1920x1440+320+0 341 370
echo "display-scale-test: exactly centred at 2x and 3x, Alt+Enter to a window and back: ok"
