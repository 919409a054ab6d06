#!/bin/sh
# Builds one target that must not compile and checks that the compiler names the reason.
# usage: expect-compile-error.sh BUILD_DIR TARGET PATTERN
out=$(cmake --build "$1" --target "$2" 2>&1)
rc=$?
printf '%s\n' "$out"
if [ "$rc" -eq 0 ]; then
  echo "expect-compile-error: $2 compiled, but it must not" >&2
  exit 1
fi
if ! printf '%s\n' "$out" | grep -q "$3"; then
  echo "expect-compile-error: $2 failed, but not on '$3'" >&2
  exit 1
fi
echo "expect-compile-error: $2 fails on '$3', as it must"
