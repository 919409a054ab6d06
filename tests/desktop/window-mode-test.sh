#!/usr/bin/env bash
# --window under a real window manager: every screen is a decorated window titled "Ombrix" in
# the same place, centred at first and then where the user moved it; the window manager's
# close request (Alt+F4) on a screen other than the menu ends the catalogue as Alt+F4 does on
# the menu: the ending screen, then the program ends.
# usage: window-mode-test.sh OMBRIX_BINARY SAMPLE_DISC
set -euo pipefail
BIN=$1
DISC=$2

source "$(dirname "$0")/x-session.sh"
desktop_test window-mode-test
start_x_session 241 290

# Each stop gives the test three seconds to look and to move the window.
cat >"$work/script.txt" <<'SCRIPT'
click Command3
waitfor Menu
wait 3000
down Image3(0)
waitfor Junle1
wait 3000
click Image3
waitfor Menu
wait 3000
down Image3(0)
waitfor Junle1
wait 30000
SCRIPT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb "$BIN" --disc "$DISC" --window --scale 1 --script "$work/script.txt" \
  --trace "$work/trace.jsonl" >"$work/app.log" 2>&1 &
app=$!
pids+=($app)

# Waits for the n-th enable of a screen, then prints its window: id x y (client area).
screen_window() {
  local name=$1 n=$2 win=""
  for _ in $(seq 200); do
    local seen
    seen=$(grep -c "\"name\":\"$name\",\"op\":\"enable\"" "$work/trace.jsonl" 2>/dev/null || true)
    if [ "${seen:-0}" -ge "$n" ]; then
      sleep 0.5
      win=$(xdotool search --onlyvisible --name '^Ombrix$' 2>/dev/null | tail -1 || true)
      [ -n "$win" ] && break
    fi
    sleep 0.1
  done
  [ -n "$win" ] || fail "$name did not come up (time $n)"
  local geom
  geom=$(xwininfo -id "$win")
  echo "$win $(awk '/Absolute upper-left X:/ {print $4}' <<<"$geom") $(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geom") $(awk '/Width:/ {print $2}' <<<"$geom") $(awk '/Height:/ {print $2}' <<<"$geom")"
}

read -r win x y w h < <(screen_window Menu 1)
echo "menu: $win at $x,$y ${w}x${h}"
[ "$w" = 640 ] && [ "$h" = 480 ] || fail "the menu window is ${w}x${h}"
# Decorated by the window manager: a frame with a title bar.
extents=$(xprop -id "$win" _NET_FRAME_EXTENTS)
top=$(sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p' <<<"$extents")
[ -n "$top" ] && [ "$top" -gt 0 ] || fail "no window frame: $extents"
# Centred on the 1024 x 768 display (within the frame's own height).
cx=$((x + w / 2)); cy=$((y + h / 2))
[ $((cx - 512)) -ge -2 ] && [ $((cx - 512)) -le 2 ] && [ $((cy - 384)) -ge -40 ] && [ $((cy - 384)) -le 40 ] ||
  fail "the menu is not centred: centre at $cx,$cy"

read -r win2 x2 y2 _ _ < <(screen_window Junle1 1)
echo "genres: $win2 at $x2,$y2"
[ "$x2" = "$x" ] && [ "$y2" = "$y" ] || fail "the genre screen came up at $x2,$y2, the menu was at $x,$y"
# The user moves the window; the next screen comes up where it was left.
xdotool windowmove "$win2" 37 21
sleep 0.5
read -r _ mx my _ _ < <(xwininfo -id "$win2" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print "w", x, y, 0, 0}')
echo "moved to $mx,$my"
[ "$mx" != "$x" ] || [ "$my" != "$y" ] || fail "the window did not move"
read -r win3 x3 y3 _ _ < <(screen_window Menu 2)
echo "menu again: $win3 at $x3,$y3"
[ "$x3" = "$mx" ] && [ "$y3" = "$my" ] || fail "the menu came back at $x3,$y3, the window was left at $mx,$my"
read -r win4 x4 y4 _ _ < <(screen_window Junle1 2)
[ "$x4" = "$mx" ] && [ "$y4" = "$my" ] || fail "the genre screen came back at $x4,$y4"

# Alt+F4 on the genre screen: the window manager's close request ends the catalogue.
xdotool windowactivate --sync "$win4" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+F4
ends_through_ending "Alt+F4 on the genre screen"
echo "window-mode-test: decorated, centred, kept in place, closed through the ending: ok"
