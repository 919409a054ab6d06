#!/usr/bin/env bash
# Plays a tone through the media back end into a private PulseAudio daemon with a null sink,
# records the sink's monitor and checks that the recording carries the tone for its length.
# Usage: pulse_null_sink_test.sh PATH/TO/ombrix_media_play
set -euo pipefail

player="$1"
work="$(mktemp -d /tmp/ombrix-pulse.XXXXXX)"
pulse_pid=""
rec_pid=""
cleanup() {
    [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null || true
    if [ -n "$pulse_pid" ]; then
        kill "$pulse_pid" 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A daemon of our own: its own runtime folder, home and socket, so no other sound server or
# client on the machine is touched.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
export PULSE_RUNTIME_PATH="$work/run/pulse" PULSE_STATE_PATH="$work/state"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
chmod 700 "$XDG_RUNTIME_DIR"
socket="$work/run/native"
pulseaudio --daemonize=no --exit-idle-time=-1 --system=false -n --use-pid-file=no \
    --disallow-module-loading=false --log-target=file:"$work/pulse.log" \
    --load="module-null-sink sink_name=ombrix_null rate=44100 channels=2" \
    --load="module-native-protocol-unix socket=$socket auth-anonymous=1" &
pulse_pid=$!
export PULSE_SERVER="unix:$socket"
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "pulseaudio did not start"; cat "$work/pulse.log"; exit 1; }
pactl set-default-sink ombrix_null

# 1 kHz for one second at 22.05 kHz mono: the player resamples it to what the sink takes.
sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 1.0 sine 1000 vol 0.5

parec -d ombrix_null.monitor --latency-msec=20 --rate=44100 --channels=1 --format=s16le --file-format=wav \
    "$work/rec.wav" &
rec_pid=$!
sleep 0.5
"$player" "$work/tone.wav" | tee "$work/player.out"
sleep 1
kill -INT "$rec_pid"
wait "$rec_pid" 2>/dev/null || true
rec_pid=""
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
    energy = sum(x * x for x in block)
    if energy / win < 1e4:
        continue
    at_tone = power_at(block, 1000)
    off_tone = max(power_at(block, 600), power_at(block, 1700))
    if at_tone > 20 * off_tone:
        tone_windows += 1
seconds = tone_windows * 0.05
for i in range(0, len(samples) - win, win):
    pass
print("recorded %.2f s of 1 kHz in %.2f s of recording" % (seconds, len(samples) / rate))
if not 0.8 <= seconds <= 1.2:
    sys.exit("the recording does not carry the one-second tone")
PY
