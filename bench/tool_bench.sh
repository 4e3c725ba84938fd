#!/usr/bin/env bash
# The tool against aspell and Hunspell, each run on the same input in the same session:
#   - "-l" on the 4 MB batch text (Debian's copyright files, as bench/BatchText.cpp builds it);
#   - start-up: "-l" on one word.
# Also checks that the tool lists the same misspelled words as BASE_TOOL (an earlier build of
# it) when that is given. Needs hyperfine, hunspell with en_US, aspell with aspell-en.
#   bench/tool_bench.sh [build folder]     (BASE_TOOL=/path/to/older/qorspell to compare)
set -euo pipefail
export LC_ALL=C
build=${1:-build}
tool=$build/bin/qorspell
package=$build/lib/dictionaries/en_US.oxt
for program in hyperfine hunspell aspell; do
  command -v "$program" >/dev/null || { echo "$program is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 4 MiB of the copyright files in glob order, cut after the last whole line.
{ cat /usr/share/doc/*/copyright 2>/dev/null || true; } | head -c 4194304 | perl -0777 -pe 's/[^\n]*\z//' >"$work/text"
echo one >"$work/word"
echo "batch text: $(wc -c <"$work/text") bytes, $(wc -w <"$work/text") words"

ours="$tool --package $package -l"
hunspell="hunspell -d /usr/share/hunspell/en_US -l"
aspell="aspell --lang=en_US list"

if [[ -n ${BASE_TOOL:-} ]]; then
  $ours <"$work/text" | sort -u >"$work/ours"
  "$BASE_TOOL" --package "$package" -l <"$work/text" | sort -u >"$work/base"
  if cmp -s "$work/ours" "$work/base"; then
    echo "same misspelled words as $BASE_TOOL: $(wc -l <"$work/ours") distinct"
  else
    echo "misspelled words differ from $BASE_TOOL:"; diff "$work/base" "$work/ours" | head -20
  fi
fi

peers=()
[[ -n ${BASE_TOOL:-} ]] && peers+=(-n "qorspell before" "$BASE_TOOL --package $package -l <$work/text")
hyperfine -w 1 -r "${RUNS:-10}" -n "qorspell -l" "$ours <$work/text" "${peers[@]}" \
  -n "aspell list" "$aspell <$work/text" -n "hunspell -l" "$hunspell <$work/text"

peers=()
[[ -n ${BASE_TOOL:-} ]] && peers+=(-n "qorspell before" "$BASE_TOOL --package $package -l <$work/word")
hyperfine -w 3 -r "${RUNS:-20}" -n "qorspell -l, one word" "$ours <$work/word" "${peers[@]}" \
  -n "aspell list, one word" "$aspell <$work/word" -n "hunspell -l, one word" "$hunspell <$work/word"
