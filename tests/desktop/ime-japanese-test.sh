#!/usr/bin/env bash
# Japanese typed through a real input method into a customer screen's text box: a virtual X
# display, a private D-Bus session, ibus-daemon with the Anthy engine (the Mozc engine refuses
# to run as root), the program with QT_IM_MODULE=ibus. Keys typed on the X display go
# through ibus to Anthy, which composes hiragana; Return commits them into the box that has
# the focus, and the screen stores them when it is left.
# usage: ime-japanese-test.sh OMBRIX_BINARY SAMPLE_DISC
set -euo pipefail
BIN=$1
DISC=$2

for tool in Xvfb openbox ibus-daemon ibus dbus-run-session dconf xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "ime-japanese-test: $tool missing (scripts/install-deps)" >&2; exit 1; }
done
[ -x /usr/libexec/ibus-engine-anthy ] || { echo "ime-japanese-test: ibus-anthy missing" >&2; exit 1; }

if [ -z "${IME_TEST_WORK:-}" ]; then
  # Everything below runs in a D-Bus session of its own, whose services (the settings store,
  # the engine) see a home and runtime folder of this test only: nothing of the user's
  # settings is read or written.
  IME_TEST_WORK=$(mktemp -d)
  export PATH=/usr/bin:/bin:/usr/sbin:/sbin
  export IME_TEST_WORK
  export HOME="$IME_TEST_WORK/home"
  export XDG_RUNTIME_DIR="$IME_TEST_WORK/runtime"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
  mkdir -p "$HOME" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  # The Anthy library keeps a lock file in the account's own home whatever HOME says; a
  # folder it has to create for that is removed again afterwards.
  account_home=$(getent passwd "$(id -u)" | cut -d: -f6)
  anthy_dir_was_there=0
  [ -e "$account_home/.anthy" ] && anthy_dir_was_there=1
  set +e
  dbus-run-session -- bash "$0" "$@"
  status=$?
  [ "$anthy_dir_was_there" = 1 ] || rm -rf "$account_home/.anthy"
  if [ -n "${KEEP_IME_TEST:-}" ]; then echo "kept $IME_TEST_WORK" >&2; else rm -rf "$IME_TEST_WORK"; fi
  exit $status
fi

work=$IME_TEST_WORK
pids=()
cleanup() {
  ibus exit >/dev/null 2>&1 || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
fail() {
  echo "ime-japanese-test: FAIL: $*" >&2
  [ -f "$work/trace.jsonl" ] && tail -c 3000 "$work/trace.jsonl" >&2
  [ -f "$work/ibus.log" ] && tail -20 "$work/ibus.log" >&2
  [ -f "$work/ibus-engine.log" ] && tail -5 "$work/ibus-engine.log" >&2
  exit 1
}

# The engine is a Python program of the system: the system's interpreter runs it.
export PATH=/usr/bin:/bin:/usr/sbin:/sbin

source "$(dirname "$0")/x-session.sh"
start_x_session 141 190

# Anthy starts in hiragana input (its own default is Latin).
dconf write /org/freedesktop/ibus/engine/anthy/common/input-mode 0 || fail "dconf cannot write"
ibus-daemon --panel=disable --xim=false --replace --daemonize --cache=refresh >"$work/ibus.log" 2>&1
sleep 1
engine=""
for _ in $(seq 100); do
  # Setting the engine may report failure although it took: ask which engine is set.
  ibus engine anthy >>"$work/ibus-engine.log" 2>&1 || true
  engine=$(ibus engine 2>>"$work/ibus-engine.log" || true)
  [ "$engine" = anthy ] && break
  sleep 0.2
done
[ "$engine" = anthy ] || fail "ibus did not take the Anthy engine"

# To the post screen, whose first text box has the focus; the keys come from outside.
cat >"$work/script.txt" <<'SCRIPT'
click Command3
waitfor Menu
click Image2
waitfor HANBAI
click Image5
waitfor HANBAI2
click Image5
waitfor HANBAI3
click Image7(0)
waitfor HANBAI5
click List3 line 0
click Image2
waitfor HANBAI6P
waitfor HANBAI5 60000
dump
SCRIPT

QT_LOGGING_RULES="${IME_TEST_LOGGING:-}" QT_IM_MODULE=ibus QT_QPA_PLATFORM=xcb "$BIN" --disc "$DISC" --scale 1 --script "$work/script.txt" \
  --trace "$work/trace.jsonl" >"$work/app.log" 2>&1 &
app=$!
pids+=($app)

for _ in $(seq 300); do
  grep -q '"name":"HANBAI6P","op":"enable"' "$work/trace.jsonl" 2>/dev/null && break
  sleep 0.1
done
grep -q '"name":"HANBAI6P","op":"enable"' "$work/trace.jsonl" || fail "the post screen did not come up"
# The search walks the window tree; a window that goes away meanwhile (the input method's own)
# makes it fail with BadWindow, so it is tried again, as the window test does.
win=""
for _ in $(seq 50); do
  win=$(xdotool search --onlyvisible --name '^Ombrix$' 2>/dev/null | tail -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window of the program"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 1

# Anthy composes "やまだ" from the keys, Return commits it; then the back button, which
# stores the fields. The canvas lies in the middle of the 1024 x 768 display.
xdotool type --delay 80 yamada
sleep 0.5
xdotool key Return
sleep 0.5
xdotool mousemove $((192 + 441)) $((144 + 450)) click 1

for _ in $(seq 300); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "the program did not end"
set +e; wait "$app"; status=$?; set -e
[ "$status" = 0 ] || fail "the program ended with code $status"
python3 - "$work/trace.jsonl" <<'PY' || fail "the name typed through the input method was not stored"
import json, sys
dumps = [e for e in map(json.loads, open(sys.argv[1], encoding="utf-8")) if e["ev"] == "dump"]
name = dumps[-1]["state"]["CustomerName"] if dumps else None
print("CustomerName:", name)
sys.exit(0 if name == "やまだ" else 1)
PY
echo "ime-japanese-test: Japanese through ibus and Anthy reached the order: ok"
