# Sourced by scripts that need a sound server: start_null_sink starts a PulseAudio daemon of
# their own (own runtime folder, home and socket, so no other sound server or client on the
# machine is touched) with one null sink "ombrix_null", points PULSE_SERVER at it and stops
# it when the script exits. start_recording records its monitor. Needs bash.

pulse_work=""
pulse_pid=""
rec_pid=""

stop_null_sink() {
    stop_recording
    if [ -n "$pulse_pid" ]; then
        kill "$pulse_pid" 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
        pulse_pid=""
    fi
    [ -n "$pulse_work" ] && rm -rf "$pulse_work"
    pulse_work=""
}

start_null_sink() {
    pulse_work="$(mktemp -d /tmp/ombrix-pulse.XXXXXX)"
    export HOME="$pulse_work/home" XDG_RUNTIME_DIR="$pulse_work/run"
    export XDG_CONFIG_HOME="$pulse_work/home/.config"
    export PULSE_RUNTIME_PATH="$pulse_work/run/pulse" PULSE_STATE_PATH="$pulse_work/state"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
    chmod 700 "$XDG_RUNTIME_DIR"
    local socket="$pulse_work/run/native"
    pulseaudio --daemonize=no --exit-idle-time=-1 --system=false -n --use-pid-file=no \
        --log-target=file:"$pulse_work/pulse.log" \
        --load="module-null-sink sink_name=ombrix_null rate=44100 channels=2" \
        --load="module-native-protocol-unix socket=$socket auth-anonymous=1" &
    pulse_pid=$!
    export PULSE_SERVER="unix:$socket"
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    if ! pactl info >/dev/null 2>&1; then
        echo "pulseaudio did not start" >&2
        cat "$pulse_work/pulse.log" >&2
        return 1
    fi
    pactl set-default-sink ombrix_null
}

# Records the sink's monitor (44.1 kHz mono, 16-bit) into FILE.wav until stop_recording.
start_recording() {
    parec -d ombrix_null.monitor --latency-msec=20 --rate=44100 --channels=1 --format=s16le \
        --file-format=wav "$1" &
    rec_pid=$!
}

stop_recording() {
    if [ -n "$rec_pid" ]; then
        kill -INT "$rec_pid" 2>/dev/null || true
        wait "$rec_pid" 2>/dev/null || true
        rec_pid=""
    fi
}
