#!/usr/bin/env bash
# Plays a tone through the media back end into a private PulseAudio daemon with a null sink,
# records the sink's monitor and checks that the recording carries the tone for its length.
# Usage: pulse_null_sink_test.sh PATH/TO/ombrix_media_play
set -euo pipefail

player="$1"
. "$(dirname "$0")/pulse_null_sink.sh"
trap stop_null_sink EXIT
start_null_sink
work="$pulse_work"

# 1 kHz for one second at 22.05 kHz mono: the player resamples it to what the sink takes.
sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 1.0 sine 1000 vol 0.5

start_recording "$work/rec.wav"
sleep 0.5
"$player" "$work/tone.wav" | tee "$work/player.out"
sleep 1
stop_recording
grep -q "device: yes" "$work/player.out" || { echo "the player used no sound device"; exit 1; }
[ -n "${OMBRIX_KEEP_RECORDING:-}" ] && cp "$work/rec.wav" "$OMBRIX_KEEP_RECORDING"

python3 - "$work/rec.wav" <<'PY'
import math, struct, sys, wave
w = wave.open(sys.argv[1])
rate = w.getframerate()
data = w.readframes(w.getnframes())
samples = struct.unpack("<%dh" % (len(data) // 2), data)
win = rate // 20  # 50 ms windows

def power_at(block, hz):
    # Goertzel filter: the strength of one frequency in the block.
    k = 2 * math.cos(2 * math.pi * hz / rate)
    s1 = s2 = 0.0
    for x in block:
        s1, s2 = x + k * s1 - s2, s1
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / len(block)

tone_windows = 0
for i in range(0, len(samples) - win, win):
    block = samples[i:i + win]
    if sum(x * x for x in block) / win < 1e4:
        continue
    if power_at(block, 1000) > 20 * max(power_at(block, 600), power_at(block, 1700)):
        tone_windows += 1
seconds = tone_windows * 0.05
print("recorded %.2f s of 1 kHz in %.2f s of recording" % (seconds, len(samples) / rate))
if not 0.8 <= seconds <= 1.2:
    sys.exit("the recording does not carry the one-second tone")
PY

# A device that never plays (the sink is suspended): the sound still ends, after the grace
# a new stream gets to start.
pactl suspend-sink ombrix_null 1
out="$(timeout 15 "$player" "$work/tone.wav" || true)"
echo "$out"
pactl suspend-sink ombrix_null 0
echo "$out" | grep -q "^position: 1000$" || { echo "the sound did not end on a stuck device"; exit 1; }
took="$(echo "$out" | sed -n 's/^took: \([0-9]*\) ms$/\1/p')"
[ -n "$took" ] && [ "$took" -lt 4500 ] || { echo "the sound took ${took:-?} ms to end on a stuck device"; exit 1; }

# The sound server dies in the middle of a sound: the player goes on silently and the sound
# still ends on time.
sox -n -r 22050 -c 1 -b 16 "$work/long.wav" synth 2.0 sine 1000 vol 0.5
( sleep 0.7; kill -9 "$pulse_pid" ) &
killer=$!
out="$(timeout 15 "$player" "$work/long.wav" || true)"
wait "$killer" || true
echo "$out"
echo "$out" | grep -q "^position: 2000$" || { echo "the player did not end the sound on time"; exit 1; }
