#!/usr/bin/env bash
# Prints the media back end figures twice: on the silent output (no sound server) and on a
# private PulseAudio null sink. Usage: bench/run_media_bench.sh [BUILD_DIR] [VIDEO.mpg]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
shift || true
bench="$build/bench/ombrix_media_bench"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

echo "== silent output"
PULSE_SERVER=unix:/nonexistent/ombrix-no-sound "$bench" "$@" 2>/dev/null

echo "== PulseAudio null sink"
. "$here/../tests/media/pulse_null_sink.sh"
trap stop_null_sink EXIT
start_null_sink
"$bench" "$@" 2>/dev/null
