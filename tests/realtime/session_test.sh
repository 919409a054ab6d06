#!/usr/bin/env bash
# A real-time session on a tone copy of the sample disc: a private PulseAudio daemon with a
# null sink, its monitor recorded while the program walks the screens; then the traces and the
# recording are held against the catalogue's sound rules (sound_check.py).
# Usage: session_test.sh OMBRIX TONE_TIMELINE SAMPLE_DISC SCRIPT
#        session_test.sh OMBRIX TONE_TIMELINE SAMPLE_DISC --walk MINUTES [SEED]
# The first walks the screens of SCRIPT; the second takes a random walk (walk.py) for MINUTES.
# OMBRIX_KEEP=DIR keeps the traces, the recording, its timeline and the report there.
set -euo pipefail

program="$1"
timeline="$2"
disc="$3"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../media/pulse_null_sink.sh"
trap stop_null_sink EXIT
start_null_sink
work="$pulse_work"
mkdir -p "$work/out"

python3 "$here/make_tone_disc.py" "$disc" "$work/disc"

start_recording "$work/rec.wav"
rec_start=$(date +%s%3N)
sleep 0.5
status=0
if [ "$4" = "--walk" ]; then
    python3 "$here/walk.py" --program "$program" --disc "$work/disc" --minutes "$5" \
        --seed "${6:-1}" --out "$work/out" --rec-start "$rec_start" || status=$?
else
    run_start=$(date +%s%3N)
    # Demonstration programs from the disc end by themselves after two seconds.
    OMBRIX_SAMPLE_PROGRAM_MS=2000 QT_QPA_PLATFORM=offscreen timeout 600 "$program" \
        --disc "$work/disc" --script "$4" --trace "$work/out/run-1.jsonl" \
        --print-to "$work/out/form.pdf" 2>"$work/out/stderr.txt" || status=$?
    echo "$work/out/run-1.jsonl:$((run_start - rec_start))" >"$work/out/runs.txt"
    if [ "$status" -ne 0 ]; then
        echo "the program exited with $status"
        grep '"error"' "$work/out/run-1.jsonl" || true
    fi
fi
sleep 1
stop_recording

mapfile -t freqs < <(python3 -c '
import json, sys
t = json.load(open(sys.argv[1]))
for name in sorted(t):
    print(t[name]["hz"])' "$work/disc/tones.json")
"$timeline" "$work/rec.wav" "${freqs[@]}" >"$work/timeline.txt"
runs=()
while read -r run; do runs+=(--run "$run"); done <"$work/out/runs.txt"
check_status=0
python3 "$here/sound_check.py" --tones "$work/disc/tones.json" --timeline "$work/timeline.txt" \
    "${runs[@]}" --report "$work/out/report.json" || check_status=$?
if [ -n "${OMBRIX_KEEP:-}" ]; then
    mkdir -p "$OMBRIX_KEEP"
    cp "$work"/out/* "$work/rec.wav" "$work/timeline.txt" "$work/disc/tones.json" \
        "$OMBRIX_KEEP/"
    echo "kept in $OMBRIX_KEEP"
fi
[ "$status" -eq 0 ] && [ "$check_status" -eq 0 ]
