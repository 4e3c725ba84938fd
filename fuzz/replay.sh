#!/usr/bin/env bash
# Runs the fuzz build's executables over every kept input (regressions and committed seeds) once.
# The replay test of the normal build runs the same inputs, but against the system's Hunspell and
# Hyphen, which no sanitizer watches: faults inside them show only here.
#   bash fuzz/replay.sh [harness...]        (default: all seven)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD_DIR:-$(dirname "$(dirname "$here")")/build-fuzz}
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen

harnesses=("$@")
((${#harnesses[@]})) || harnesses=(package spell affixline hyphen ini config component)
failed=0
for harness in "${harnesses[@]}"; do
  for input in "$here"/regressions/"$harness"/* "$here"/seeds/"$harness"/*; do
    [ -f "$input" ] || continue
    if ! "$build/bin/fuzz_$harness" "$input" >"$build/replay.log" 2>&1; then
      echo "FAIL $harness: ${input#"$here"/}"
      grep -E 'SUMMARY|Fuzz expectation failed' "$build/replay.log" | head -3
      failed=$((failed + 1))
    fi
  done
done
echo "$failed failed"
[ "$failed" -eq 0 ]
