# Sourced by the desktop tests: a virtual X display of the test's own with a real window
# manager (openbox) on it. Needs: $work (a folder for logs), the array pids (processes to
# end afterwards) and a function fail; desktop_test NAME gives all three.

# The usual start of a desktop test: a private folder $work, removed at the end with every
# process in pids ended, and fail, which names the test, shows the last screens of the trace
# ($work/trace.jsonl) and ends the test.
desktop_test() {
  TEST_NAME=$1
  work=$(mktemp -d)
  pids=()
  trap desktop_test_cleanup EXIT
  fail() {
    echo "$TEST_NAME: FAIL: $*" >&2
    [ -f "$work/trace.jsonl" ] && grep '"screen"' "$work/trace.jsonl" | tail -5 >&2
    exit 1
  }
}
desktop_test_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# Usage: start_x_session FIRST_DISPLAY LAST_DISPLAY [WIDTHxHEIGHT] (1024x768 by default)
start_x_session() {
  # A display number can look free while a server that is going away still holds it, and a
  # window manager that came up against that one goes with it: the next number is tried then.
  local display n tries=0 xvfb wm
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    display=":$n"
    tries=$((tries + 1))
    Xvfb "$display" -screen 0 "${3:-1024x768}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    pids+=($xvfb)
    export DISPLAY=$display
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    if xdpyinfo >/dev/null 2>&1; then
      openbox --sm-disable >"$work/openbox.log" 2>&1 &
      wm=$!
      pids+=($wm)
      for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
      done
      echo "x-session: no window manager on $display:" >&2
      tail -5 "$work/openbox.log" >&2
      kill "$wm" 2>/dev/null || true
    else
      echo "x-session: no X server on $display:" >&2
      tail -5 "$work/xvfb.log" >&2
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    [ "$tries" -ge 3 ] && break
  done
  fail "no X session with a window manager (tried $tries display numbers)"
}

# After WHAT (an Alt+F4, a click on the end button): the program $app ends within 15 s with
# code 0, through the ending screen, and its trace ($work/trace.jsonl) holds no error.
ends_through_ending() {
  local status="" _
  for _ in $(seq 150); do
    if ! kill -0 "$app" 2>/dev/null; then
      set +e; wait "$app"; status=$?; set -e
      break
    fi
    sleep 0.1
  done
  [ -n "$status" ] || fail "the program did not end within 15 s of $1"
  [ "$status" = 0 ] || fail "the program ended with code $status"
  grep -q '"name":"ENDing","op":"load"' "$work/trace.jsonl" || fail "no ending screen"
  if grep -q '"ev":"error"' "$work/trace.jsonl"; then fail "the trace holds an error"; fi
}
