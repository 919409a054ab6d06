#!/usr/bin/env bash
# Idle reset in real time with real programs: a visitor fills in the post order form, then
# starts a demonstration whose program starts a child of its own that ignores the polite
# request to end, and walks away. A minute after the last input the catalogue ends the
# program and its child (asked, then forced), forgets the visitor, and shows the launcher;
# the next visitor's START works as the first one's did.
# usage: idle-reset-test.sh OMBRIX_BINARY SAMPLE_DISC
set -euo pipefail
BIN=$1
DISC=$2

work=$(mktemp -d)
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  for f in "$work"/parent.pid "$work"/child.pid; do
    [ -s "$f" ] && kill -9 "$(cat "$f")" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "idle-reset-test: FAIL: $*" >&2; exit 1; }

# The sample disc, its demonstration programs replaced by one that starts a child and waits.
cp -al "$DISC" "$work/disc" 2>/dev/null || cp -a "$DISC" "$work/disc"
for exe in "$work"/disc/demo/*.exe; do
  rm -f "$exe"
  cat >"$exe" <<DEMO
#!/bin/sh
echo \$\$ >"$work/parent.pid"
sh -c 'trap "" TERM; echo \$\$ >"$work/child.pid"; while :; do sleep 1; done' &
while :; do sleep 1; done
DEMO
  chmod +x "$exe"
done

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
click List3 line 2
click Image2
waitfor HANBAI6P
type Text1(0) 見本 花子
type Text1(2) 架空県見本市1-1
click Image4
waitfor Menu
down Image3(0)
waitfor Junle1
down Image5(0)
waitfor list1
down Picture3 line 0
waitfor View1
wait 300
click Image7
waitfor StartMenu 90000
dump
click Command3
waitfor Menu
dump
SCRIPT

mkdir -p -m 700 "$work/runtime"
started=$(date +%s)
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen "$BIN" --disc "$work/disc" \
  --idle-reset 1 --script "$work/script.txt" --trace "$work/trace.jsonl" >"$work/app.log" 2>&1 &
app=$!

# The program and its child run while the visitor is away.
for _ in $(seq 300); do [ -s "$work/child.pid" ] && break; sleep 0.1; done
[ -s "$work/parent.pid" ] && [ -s "$work/child.pid" ] || {
  cat "$work/app.log" >&2; fail "the demonstration did not start its program and child"; }
parent=$(cat "$work/parent.pid")
child=$(cat "$work/child.pid")
kill -0 "$parent" && kill -0 "$child" || fail "the program or its child is not running"
echo "demonstration running: program $parent, its child $child"

# The script ends after the reset and the next visitor's START.
for _ in $(seq 1200); do
  grep -q '"top":"Menu"' "$work/trace.jsonl" 2>/dev/null && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
took=$(($(date +%s) - started))
grep -q '"top":"Menu"' "$work/trace.jsonl" || { cat "$work/app.log" >&2; fail "no second visitor's menu"; }
echo "reset and the next START done after $took s"

# The reset came a minute after the last input, and ended the program's whole group.
python3 - "$work/trace.jsonl" <<'PY'
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
def first(pred, after=-1):
    return next(i for i, e in enumerate(ev) if i > after and pred(e))
start = first(lambda e: e["ev"] == "process" and e["op"] == "start")
reset = first(lambda e: e["ev"] == "reset", start)
assert ev[reset]["reason"] == "idle", ev[reset]
end = first(lambda e: e["ev"] == "process" and e["op"] == "end", start)
assert end > reset, "the program ended before the reset"
# The last input was the press on the demonstration button; its click sound's play, a moment
# after the press in the same handler, marks it in the trace (so the idle time measured from
# it may come out a few milliseconds short of the minute).
last_input = max(e["t"] for e in ev[:start] if e["ev"] == "media" and e["op"] == "play"
                 and e.get("file") == "parts/WAV/pi.wav")
idle = ev[reset]["t"] - last_input
assert 59950 <= idle <= 62000, f"reset {idle} ms after the last input"
launcher = first(lambda e: e["ev"] == "screen" and e["name"] == "StartMenu" and e["op"] == "show", reset)
dumps = [e for e in ev if e["ev"] == "dump"]
assert dumps[0]["top"] == "StartMenu", dumps[0]["top"]
state = dumps[0]["state"]
for k in ("CustomerName", "AddressLine1"):
    assert state[k] == "", (k, state[k])
assert state["CartCount"] == 0, state["CartCount"]
assert dumps[1]["top"] == "Menu"
assert not any(e["ev"] == "error" for e in ev), [e for e in ev if e["ev"] == "error"]
print(f"reset {idle} ms after the last input; the program ended after it; the launcher showed;"
      " the visitor's name, address and cart are gone")
PY
# Still running: there and not a zombie left for a parent that is gone to collect.
runs() { local st; st=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${st:0:1}" != Z ]; }
for p in "$parent" "$child"; do
  if runs "$p"; then ps -o pid,ppid,pgid,stat,cmd -p "$p" >&2; fail "process $p still runs after the reset"; fi
done
# The script's end ends the run, normally.
status=0
wait "$app" || status=$?
app=""
[ "$status" = 0 ] || fail "the catalogue ended with code $status"
echo "idle-reset-test: the program and its child ended, the visitor forgotten, the next one served: ok"
