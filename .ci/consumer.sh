#!/usr/bin/env bash
# Installs a build into a temporary prefix and builds and runs the example consumer against the
# installation only, twice: through find_package(QorSpell) and through pkg-config. Each run
# checks a word with the installed default dictionaries. Before that, one translation unit
# including every installed header shows that the public headers need nothing left out; after
# it, the installed tool lists a misspelled word with the installed engine and dictionaries.
#   bash .ci/consumer.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d "${TMPDIR:-/tmp}/qor-pack-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name qorspell.pc)")
export PKG_CONFIG_PATH

# The consumer makes an edit widget offscreen; Qt wants its runtime folder private.
mkdir -m 700 "$work/xdg-runtime"
# The consumer prints the dictionaries folder it used, which must be the installed one.
run_consumer() {
  local output
  output=$(QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/xdg-runtime" "$1")
  echo "$output"
  [[ $output == "$prefix"/* ]] || { echo "the consumer did not use the installed dictionaries" >&2; exit 1; }
}

echo "--- every installed header in one translation unit"
find "$prefix/include/qorspell" -name '*.h' -printf '#include <%P>\n' | sort >"$work/all_headers.cpp"
# shellcheck disable=SC2046 # pkg-config's flags are separate words
g++ -std=c++20 -fsyntax-only -Wall -Wextra $(pkg-config --cflags qorspell) "$work/all_headers.cpp"

echo "--- consumer through find_package(QorSpell)"
cmake -S examples/consumer -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
run_consumer "$work/cmake/consumer"

echo "--- consumer through pkg-config"
# shellcheck disable=SC2046
g++ -std=c++20 examples/consumer/main.cpp -o "$work/consumer-pkgconfig" \
  $(pkg-config --cflags --libs qorspell) -Wl,-rpath,"$(pkg-config --variable=libdir qorspell)"
run_consumer "$work/consumer-pkgconfig"

echo "--- the installed tool, with the installed engine and dictionaries"
# The tool links the package's non-visual part itself; it finds the engine and the dictionaries
# in the installed library folder, relative to itself.
listed=$(echo "recieve receive" | env -u LD_LIBRARY_PATH "$prefix/bin/qorspell" -l)
[ "$listed" = recieve ] || { echo "the installed tool listed '$listed'" >&2; exit 1; }
echo "$listed"
