#!/usr/bin/env bash
# The cost of an export: ombrix --export of the sample disc against the same transcodes done
# alone with the ffmpeg command (the same encoders and settings: VP9 realtime, cpu-used 8,
# crf 33, Opus 96 kb/s, 48 kHz stereo), one after another as a person would run them. Prints
# the median of RUNS runs of each and their ratio; the goal is at most 1.2.
# usage: bench/export_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
runs="${2:-3}"
disc="$build/sample-disc"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The videos an export transcodes: the product videos and every demonstration video.
videos=("$disc"/mpeg/tolvi01.mpg "$disc"/mpeg/tolvi03.mpg)
for f in "$disc"/demo/*; do
  case "${f,,}" in *.mpg|*.avi) videos+=("$f") ;; esac
done

seconds() { python3 -c 'import time; print(time.monotonic())'; }
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

ours=() theirs=()
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/site"
  t0=$(seconds)
  "$build/ombrix" --export "$work/site" --disc "$disc" >/dev/null 2>&1
  t1=$(seconds)
  ours+=("$(python3 -c "print($t1 - $t0)")")

  t0=$(seconds)
  for v in "${videos[@]}"; do
    ffmpeg -nostdin -loglevel error -y -i "$v" -c:v libvpx-vp9 -deadline realtime -cpu-used 8 \
      -crf 33 -b:v 0 -row-mt 1 -c:a libopus -b:a 96k -ar 48000 -ac 2 \
      "$work/$(basename "$v").webm"
  done
  t1=$(seconds)
  theirs+=("$(python3 -c "print($t1 - $t0)")")
done

a=$(median "${ours[@]}")
b=$(median "${theirs[@]}")
echo "videos transcoded:            ${#videos[@]}"
echo "ombrix --export (whole site): $(printf '%.2f' "$a") s   (runs: ${ours[*]})"
echo "ffmpeg transcodes alone:      $(printf '%.2f' "$b") s   (runs: ${theirs[*]})"
echo "ratio export / ffmpeg:        $(python3 -c "print(f'{$a / $b:.2f}')")   (goal: at most 1.2)"
