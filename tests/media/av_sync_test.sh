#!/usr/bin/env bash
# Plays the sample disc's sync video to its end in real time, in a real window under Xvfb,
# into a private PulseAudio daemon with a null sink, and checks that the pictures move and
# that each flash and its click come out together.
# Usage: av_sync_test.sh PATH/TO/ombrix_av_sync VIDEO [MAX_ERROR_MS]
set -euo pipefail

program="$1"
video="$2"
max_error="${3:-40}"
. "$(dirname "$0")/pulse_null_sink.sh"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    stop_null_sink
}
trap cleanup EXIT
start_null_sink

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$pulse_work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$fd" display || { echo "Xvfb did not start"; cat "$pulse_work/xvfb.log"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

out="$(timeout 60 "$program" "$video" ombrix_null)" || { echo "$out"; echo "could not measure"; exit 1; }
echo "$out"

python3 - "$max_error" <<PY
import re, sys
out = """$out"""
painted, distinct, frames = map(int, re.search(r"frames: painted (\d+) distinct (\d+) of (\d+)", out).groups())
worst = float(re.search(r"worst \|error\| ([\d.]+) ms", out).group(1))
# The pictures move: nearly every frame of the file reached the screen as a picture of its own.
if distinct < frames * 0.9:
    sys.exit("only %d distinct pictures of %d frames reached the screen" % (distinct, frames))
if worst > float(sys.argv[1]):
    sys.exit("sound and picture came out %.1f ms apart (allowed %s ms)" % (worst, sys.argv[1]))
PY
