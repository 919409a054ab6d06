#!/usr/bin/env bash
# --pixel-exact on real displays: the canvas read back from the X server's picture of the
# screen at 2x (1920 x 1080), at 3x (2560 x 1440) and at a device pixel ratio of 2 set from
# outside (QT_SCALE_FACTOR=2) is, pixel for pixel, a nearest-neighbour enlargement of the same
# screen at 1x: the launcher, the main menu, a title's page (text drawn by the program) and the
# fax form filled in (standard fields and drop-downs; the last field typed in lets the focus
# go, so that no blinking text cursor is caught). Without the option the title page at
# 2x is not such an enlargement (its text is drawn at the display's resolution). --scale fit
# fills the height of 1920 x 1080, sharp or (--smooth) smooth.
# usage: pixel-exact-test.sh OMBRIX_BINARY SAMPLE_DISC
set -euo pipefail
BIN=$1
DISC=$2

source "$(dirname "$0")/x-session.sh"
desktop_test pixel-exact-test

# The screens and the scripts that reach them; each script ends waiting on its screen.
declare -A reach
reach[StartMenu]=""
reach[Menu]=$'click Command3\nwaitfor Menu'
reach[View1]=$'click Command3\nwaitfor Menu\nclick Image3(0)\nwaitfor Junle1\nclick Image5(2)
waitfor list1\nclick Picture3 line 4\nwaitfor View1'
reach[HANBAI6F]=$'click Command3\nwaitfor Menu\nclick Image2\nwaitfor HANBAI\nclick Image5
waitfor HANBAI2\nclick Image5\nwaitfor HANBAI3\nclick Image7(2)\nwaitfor HANBAI5
click List3 line 0
click Image2\nwaitfor HANBAI6F\ntype Text1(0) 見本 花子\ntype Text1(1) 123-4567
type Text1(2) 東京都架空区見本町1-2-3\ntype Text1(4) 03-0000-0000'
screens=(StartMenu Menu View1 HANBAI6F)

# Runs the catalogue (with the environment ENVS and the options OPTS) until SCREEN is enabled
# and still, then saves the X server's picture of the whole display as OUT.
ENVS=()
OPTS=()
shoot() {
  local screen=$1 out=$2
  printf '%s\nwait 60000\n' "${reach[$screen]}" >"$work/script.txt"
  rm -f "$work/trace.jsonl"
  mkdir -p -m 700 "$work/runtime"
  env XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "${ENVS[@]}" "$BIN" --disc "$DISC" \
    "${OPTS[@]}" --script "$work/script.txt" --trace "$work/trace.jsonl" >"$work/app.log" 2>&1 &
  local app=$!
  pids+=($app)
  # The launcher is never disabled: it is ready once shown.
  local op=enable
  [ "$screen" = StartMenu ] && op=show
  local want="\"name\":\"$screen\",\"op\":\"$op\""
  for _ in $(seq 300); do
    grep -q "$want" "$work/trace.jsonl" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "$want" "$work/trace.jsonl" || { cat "$work/app.log" >&2; fail "$screen did not come up"; }
  # The script's last input is in; the screen settles (the typed fields, the lit buttons).
  sleep 1.5
  import -window root "$out"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  if grep -q '"ev":"error"' "$work/trace.jsonl"; then fail "$screen: the trace holds an error"; fi
}

# The canvas (WIDTHxHEIGHT+X+Y) of a display picture, cut out.
cut() { convert "$1" -crop "$2" +repage "$3"; }

# How many pixels differ between the enlarged 1x canvas and the canvas at SCALE.
differing() {
  local ref=$1 shot=$2 scale=$3
  convert "$ref" -scale "$((scale * 100))%" "$work/enlarged.png"
  compare -metric AE "$work/enlarged.png" "$shot" null: 2>&1 || true
}

# 1x: a display of 1024 x 768, the canvas in its middle.
pids=()
start_x_session 311 340 1024x768
xdotool mousemove 0 0
OPTS=(--pixel-exact)
for s in "${screens[@]}"; do
  shoot "$s" "$work/root.png"
  if [ "$s" = StartMenu ]; then
    # The launcher is smaller than the canvas: its own lit box.
    box=$(convert "$work/root.png" -format "%@" info:)
    echo "$box" >"$work/launcher-box"
    cut "$work/root.png" "$box" "$work/$s-1x.png"
  else
    cut "$work/root.png" 640x480+192+144 "$work/$s-1x.png"
  fi
done
for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
wait 2>/dev/null || true

# The launcher's size at a scale: its 1x box enlarged.
launcher_box() {
  local scale=$1 box w h
  box=$(cat "$work/launcher-box")
  w=${box%%x*}; box=${box#*x}; h=${box%%+*}
  echo "$((w * scale))x$((h * scale))"
}

# One display: WIDTHxHEIGHT, the scale, the canvas's place there, X display numbers, and how
# the scale is asked for (--scale N, or QT_SCALE_FACTOR from outside).
check_display() {
  local display=$1 scale=$2 canvas=$3 how=$6
  pids=()
  start_x_session "$4" "$5" "$display"
  xdotool mousemove 0 0
  ENVS=()
  OPTS=(${7:---pixel-exact})
  if [ "$how" = env ]; then ENVS=("QT_SCALE_FACTOR=$scale"); else OPTS+=(--scale "$scale"); fi
  for s in "${screens[@]}"; do
    shoot "$s" "$work/root.png"
    if [ "$s" = StartMenu ]; then
      # The launcher's own box, found the same way; its size is the 1x box enlarged.
      local box
      box=$(convert "$work/root.png" -format "%@" info:)
      [ "${box%%+*}" = "$(launcher_box "$scale")" ] ||
        fail "$display ($how): the launcher is $box, not $(launcher_box "$scale")"
      cut "$work/root.png" "$box" "$work/shot.png"
    else
      cut "$work/root.png" "$canvas" "$work/shot.png"
    fi
    local n
    n=$(differing "$work/$s-1x.png" "$work/shot.png" "$scale")
    echo "$display at ${scale}x ($how): $s differs from the enlarged 1x screen in $n pixels"
    [ "$n" = 0 ] || { cp "$work/shot.png" "/tmp/pixel-exact-$s-$scale-$how.png" 2>/dev/null || true
      fail "$display ($how): $s is not an exact enlargement ($n pixels differ)"; }
  done
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

check_display 1920x1080 2 1280x960+320+60 341 370 option
check_display 2560x1440 3 1920x1440+320+0 341 370 option
check_display 1920x1080 2 1280x960+320+60 341 370 env
# Today's look, for contrast: the title page's text is drawn at the display's resolution.
pids=()
start_x_session 341 370 1920x1080
xdotool mousemove 0 0
ENVS=()
OPTS=(--scale 2)
shoot View1 "$work/root.png"
cut "$work/root.png" 1280x960+320+60 "$work/shot.png"
n=$(differing "$work/View1-1x.png" "$work/shot.png" 2)
echo "1920x1080 at 2x without --pixel-exact: View1 differs from the enlarged 1x screen in $n pixels"
[ "$n" -gt 0 ] || fail "without --pixel-exact the title page is already an exact enlargement"
# --scale fit on 1920 x 1080: the canvas 2.25 times larger fills the display's height in its
# middle. Sharp, the menu (pictures only) shows no colour that the 1x menu does not have;
# with --smooth it shows blended ones.
colours() { convert "$1" -unique-colors -depth 8 txt:- | awk 'NR > 1 {print $3}' | sort -u; }
colours "$work/Menu-1x.png" >"$work/colours-1x"
for look in sharp smooth; do
  OPTS=(--scale fit)
  [ "$look" = smooth ] && OPTS+=(--smooth)
  shoot Menu "$work/root.png"
  box=$(convert "$work/root.png" -format "%@" info:)
  echo "1920x1080 --scale fit ($look): canvas $box"
  # Qt lays out at 1920 / 2.25 = 853.3 logical pixels: the middle is reached to a display pixel.
  case "$box" in
    1440x1080+239+0 | 1440x1080+240+0) ;;
    *) fail "--scale fit ($look): the canvas is at $box, not 1440x1080 in the middle" ;;
  esac
  cut "$work/root.png" "$box" "$work/shot.png"
  new=$(colours "$work/shot.png" | comm -13 "$work/colours-1x" - | wc -l)
  echo "1920x1080 --scale fit ($look): $new colours that the 1x menu does not have"
  if [ "$look" = sharp ]; then
    [ "$new" = 0 ] || fail "--scale fit: sharp enlarging made $new new colours"
  else
    [ "$new" -gt 0 ] || fail "--scale fit --smooth: no blended colour"
  fi
done
echo "pixel-exact-test: at 2x, 3x and a device pixel ratio of 2 every screen is the 1x screen enlarged; --scale fit fills the height, sharp or smooth: ok"
