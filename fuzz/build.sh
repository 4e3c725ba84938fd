#!/usr/bin/env bash
# Builds the fuzzers: installs clang and libFuzzer, fetches Debian's Hunspell and Hyphen sources,
# and builds them, the engine, the component package and the harnesses with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage instrumentation. The normal build is not
# touched: it keeps linking the system's Hunspell and Hyphen.
#   bash fuzz/build.sh            build into $FUZZ_BUILD_DIR (default: ../build-fuzz beside the checkout)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${FUZZ_BUILD_DIR:-$(dirname "$root")/build-fuzz}
sources=$build/debian-src

sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# clang and libclang-rt-dev bring libFuzzer; dpkg-dev unpacks the sources; python3 makes the
# seeds; the dictionaries of several languages are seeds with other charsets and affix rules.
packages=(clang libclang-rt-dev dpkg-dev cmake ninja-build pkg-config qt6-base-dev libzip-dev python3
          hunspell-en-us hunspell-de-de hunspell-hu hunspell-ru
          hyphen-en-us hyphen-de hyphen-hu hyphen-ru)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# `apt-get source` needs a deb-src entry for the suite the system's packages come from, so that
# the sources match the libraries the normal build links.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  . /etc/os-release
  mirror=$( (grep -rhsoE 'https?://[^ ]*debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/ | head -1 || true) | tr -d ' ')
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "Adding deb-src for $VERSION_CODENAME from $mirror"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" "$VERSION_CODENAME" "$VERSION_CODENAME" |
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/qorspell-fuzz-src.sources >/dev/null
  need_update=1
fi
if ((${#missing[@]})) || [ -n "${need_update:-}" ]; then
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
fi

mkdir -p "$sources"
for pkg in hunspell hyphen; do
  if ! compgen -G "$sources/$pkg-[0-9]*/" >/dev/null; then
    (cd "$sources" && apt-get source -qq "$pkg" >/dev/null) || true
  fi
done
hunspell_src=$(compgen -G "$sources/hunspell-[0-9]*/" | head -1 || true)
hyphen_src=$(compgen -G "$sources/hyphen-[0-9]*/" | head -1 || true)
system_engines=OFF
if [ -n "$hunspell_src" ] && [ -n "$hyphen_src" ]; then
  echo "Hunspell from $hunspell_src, Hyphen from $hyphen_src"
else
  # Without the sources the fuzzers still find crashes and timeouts, but not the silent reads
  # inside Hunspell and Hyphen, which only their instrumented builds show.
  echo "No sources of Hunspell and Hyphen; the fuzzers link the system's libraries" >&2
  system_engines=ON
fi

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHUNSPELL_SOURCE_DIR="$hunspell_src" -DHYPHEN_SOURCE_DIR="$hyphen_src" \
  -DQOR_FUZZ_SYSTEM_ENGINES="$system_engines" >/dev/null
cmake --build "$build" -j"$(nproc)"
# Seeds from the installed dictionaries and from the default package, when the normal build made it.
bash "$here/make-seeds.sh" "$build/seeds" "$root"/build/lib/dictionaries/*.oxt
echo "Fuzzers in $build/bin; run one with: bash fuzz/run.sh <harness> <seconds>"
