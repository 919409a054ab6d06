#!/usr/bin/env bash
# Prints how long generating the sample disc takes, its peak memory (where /usr/bin/time
# exists), and how big the disc is.
# Usage: bench/sample-disc.sh [BUILD_DIR]   (the generator must be built)
set -euo pipefail
BUILD="${1:-build}"
GEN="$BUILD/tools/sample-disc/ombrix_disc_gen"
PROGRAM="$BUILD/tools/sample-disc/ombrix_sample_program"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

TIMER=()
if [ -x /usr/bin/time ]; then TIMER=(/usr/bin/time -f "%M" -o "$OUT/mem"); fi

for run in 1 2 3; do
  start=$(date +%s%N)
  "${TIMER[@]}" env QT_QPA_PLATFORM=offscreen "$GEN" --out "$OUT/disc" --program "$PROGRAM" 2>/dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  mem=""
  if [ -f "$OUT/mem" ]; then mem=", peak memory $(( $(cat "$OUT/mem") / 1024 )) MB"; fi
  printf 'run %d: %d.%03d s%s\n' "$run" $((ms / 1000)) $((ms % 1000)) "$mem"
done
printf 'disc: %s in %d files\n' "$(du -sh "$OUT/disc" | cut -f1)" "$(find "$OUT/disc" -type f | wc -l)"
