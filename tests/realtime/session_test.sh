#!/usr/bin/env bash
# A real-time session on a tone copy of the sample disc: a private PulseAudio daemon with a
# null sink, its monitor recorded while the program walks the screens of SCRIPT; then the trace
# and the recording are held against the catalogue's sound rules (sound_check.py).
# Usage: session_test.sh OMBRIX TONE_TIMELINE SAMPLE_DISC SCRIPT
# OMBRIX_KEEP=DIR keeps the trace, the recording and the report there.
set -euo pipefail

program="$1"
timeline="$2"
disc="$3"
script="$4"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../media/pulse_null_sink.sh"
rec_pid=""
cleanup() {
    [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null || true
    stop_null_sink
}
trap cleanup EXIT
start_null_sink
work="$pulse_work"

python3 "$here/make_tone_disc.py" "$disc" "$work/disc"

parec -d ombrix_null.monitor --latency-msec=20 --rate=44100 --channels=1 --format=s16le \
    --file-format=wav "$work/rec.wav" &
rec_pid=$!
rec_start=$(date +%s%3N)
sleep 0.5
run_start=$(date +%s%3N)
status=0
# Demonstration programs from the disc end by themselves after two seconds.
OMBRIX_SAMPLE_PROGRAM_MS=2000 QT_QPA_PLATFORM=offscreen timeout 600 "$program" \
    --disc "$work/disc" --script "$script" --trace "$work/trace.jsonl" \
    --print-to "$work/form.pdf" 2>"$work/stderr.txt" || status=$?
sleep 1
kill -INT "$rec_pid"
wait "$rec_pid" 2>/dev/null || true
rec_pid=""
if [ "$status" -ne 0 ]; then
    echo "the program exited with $status"
    grep '"error"' "$work/trace.jsonl" || true
    tail -5 "$work/stderr.txt"
    exit 1
fi

mapfile -t freqs < <(python3 -c '
import json, sys
t = json.load(open(sys.argv[1]))
for name in sorted(t):
    print(t[name]["hz"])' "$work/disc/tones.json")
"$timeline" "$work/rec.wav" "${freqs[@]}" >"$work/timeline.txt"
check_status=0
python3 "$here/sound_check.py" --tones "$work/disc/tones.json" --timeline "$work/timeline.txt" \
    --run "$work/trace.jsonl:$((run_start - rec_start))" --report "$work/report.json" \
    || check_status=$?
if [ -n "${OMBRIX_KEEP:-}" ]; then
    mkdir -p "$OMBRIX_KEEP"
    cp "$work/trace.jsonl" "$work/rec.wav" "$work/timeline.txt" "$work/report.json" \
        "$work/disc/tones.json" "$OMBRIX_KEEP/"
fi
exit "$check_status"
