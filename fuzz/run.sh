#!/usr/bin/env bash
# Runs one fuzzer for a while over its seeds and prints the figures.
#   bash fuzz/run.sh <harness> <seconds> [libFuzzer options...]
# Harnesses: package spell affixline hyphen ini config component. New inputs go to
# $FUZZ_BUILD_DIR/corpus/<harness>, inputs that crash to $FUZZ_BUILD_DIR/artifacts/<harness>.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD_DIR:-$(dirname "$(dirname "$here")")/build-fuzz}
harness=${1:?usage: bash fuzz/run.sh <harness> <seconds> [libFuzzer options...]}
seconds=${2:?usage: bash fuzz/run.sh <harness> <seconds> [libFuzzer options...]}
shift 2

fuzzer=$build/bin/fuzz_$harness
[ -x "$fuzzer" ] || { echo "no fuzzer $fuzzer; run fuzz/build.sh first" >&2; exit 2; }

# An input slower than this many seconds is a finding: no engine call may take more than a second,
# and an input makes a few dozen of them under the sanitizers' slowdown ($FUZZ_TIMEOUT overrides).
timeout=${FUZZ_TIMEOUT:-10}
# Inputs large enough for real dictionary files, small enough that mutations stay quick.
case $harness in
  package) max_len=262144 ;;
  spell|hyphen) max_len=65536 ;;
  *) max_len=16384 ;;
esac
# Real pattern files repeat patterns, and each repetition leaks inside Hyphen's loader (the one
# suppressed leak). libFuzzer then runs a full leak check with symbolization after nearly every
# input, which makes the hyphenation fuzzer three times slower; it checks leaks only when asked
# (bash fuzz/run.sh hyphen <seconds> -detect_leaks=1). The replay tests still check its inputs.
leaks=()
[ "$harness" = hyphen ] && leaks=(-detect_leaks=0)

corpus=$build/corpus/$harness
artifacts=$build/artifacts/$harness
logs=$build/logs
mkdir -p "$corpus" "$artifacts" "$logs"
seeds=("$here/seeds/$harness")
[ -d "$build/seeds/$harness" ] && seeds+=("$build/seeds/$harness")
dict=()
[ -f "$here/dicts/$harness.dict" ] && dict=(-dict="$here/dicts/$harness.dict")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1}
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
# The INI harness writes a file per input: keep that in memory where there is a tmpfs.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

log=$logs/$harness-$(date +%Y%m%d-%H%M%S).log
stamp=$(mktemp)
echo "fuzz_$harness for ${seconds}s, corpus $corpus, log $log"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len="$max_len" \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "${dict[@]}" "${leaks[@]}" "$@" \
  "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?

# The figures from libFuzzer's last status line ("#<executions> ... cov: <edges> ft: <features>
# corp: <inputs>"), in fork mode too, and the inputs it wrote to the artifacts folder.
last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
execs=${execs:-$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$last")}
findings=$(find "$artifacts" -type f -newer "$stamp" | wc -l)
rm -f "$stamp"
echo "harness:    $harness"
echo "time:       ${seconds}s"
echo "executions: ${execs:-?} ($(( ${execs:-0} / seconds ))/s)"
echo "coverage:   $(grep -oE 'cov: [0-9]+ ft: [0-9]+' <<<"$last" || echo '?')"
echo "corpus:     $(grep -oE 'corp: [0-9]+(/[0-9]+[a-zA-Z]*)?' <<<"$last" || echo '?')"
echo "findings:   $findings (exit status $status)"
if [ "$findings" -gt 0 ] || [ "$status" -ne 0 ]; then
  grep -E 'SUMMARY|Fuzz expectation failed|Test unit written|^==[0-9]+== ERROR' "$log" | head -10
  echo "reproduce: $fuzzer <artifact>, or QOR_FUZZ_HARNESS=$harness QOR_FUZZ_REPLAY=<artifact> <sanitizer build>/bin/tst_fuzz_replay_$harness"
  status=1
fi
exit "$status"
