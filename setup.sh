#!/usr/bin/env bash
# Installs what the project needs on Debian (when missing), configures and builds.
#   bash setup.sh          install and build
#   bash setup.sh demo     ... then start the demo window; without a display, write its
#                          screenshots offscreen and check samples/sample.txt instead
#   bash setup.sh test     ... then run every test
# WARNINGS_AS_ERRORS=ON makes every compiler warning fail the build (CI sets it).
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libhunspell-dev libhyphen-dev libzip-dev
          hunspell hunspell-en-us hyphen-en-us libbenchmark-dev fonts-dejavu-core valgrind)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

build=${BUILD_DIR:-build}
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -z "${WARNINGS_AS_ERRORS:-}" ] || cmake_args+=(-DCMAKE_COMPILE_WARNING_AS_ERROR="$WARNINGS_AS_ERRORS")
cmake -S . -B "$build" -G Ninja "${cmake_args[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

case "${1:-}" in
  demo)
    demo="$build/bin/qorspell-demo"
    # A display that Qt can open: the demo's own --version starts the platform and exits.
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ] \
       && "$demo" --version >/dev/null 2>&1; then
      echo "--- starting $demo"
      exec "$demo"
    fi
    echo "--- no display: the demo writes its screenshots offscreen"
    QT_QPA_PLATFORM=offscreen "$demo" --screenshot "$build/screenshots" \
      || echo "(the screenshots could not be written; the check goes on)" >&2
    echo "--- qorspell check samples/sample.txt"
    # Exit status 1 means "misspellings found", which is what the sample is for.
    "$build/bin/qorspell" check samples/sample.txt || [ $? -eq 1 ]
    ;;
  test)
    cd "$build" && ctest --output-on-failure -j"$(nproc)"
    ;;
  "") ;;
  *) echo "usage: bash setup.sh [demo|test]" >&2; exit 2 ;;
esac
