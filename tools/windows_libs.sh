#!/usr/bin/env bash
# Builds the two libraries the window programs need for Windows, Qt and
# libsodium, for MinGW-w64 from the distribution's own source packages,
# once per machine, into a cache outside the tree:
#   ~/.cache/kelvra/qt-<version>-mingw         static Qt: Core, Gui, Widgets, Test
#   ~/.cache/kelvra/libsodium-<version>-mingw  static libsodium
# Prints the two install folders, one per line, for tools/build.sh.
# KELVRA_CACHE=DIR puts the cache elsewhere. A folder is used only when
# its build ended: it is built under a temporary name and renamed last.
# On this machine's two cores the first run takes about 30 minutes.
set -euo pipefail

cache=${KELVRA_CACHE:-$HOME/.cache/kelvra}
mkdir -p "$cache"

# Source packages come from the same archive as the binary ones.
add_source_entry() {
  local entry=/etc/apt/sources.list.d/kelvra-sources.sources
  [[ -e $entry ]] && return
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$entry"
  apt-get update -qq
}

source_version() {
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | head -1
}

# Unpacks a source package into a fresh folder and prints that folder.
fetch_source() {
  local package=$1 work=$2
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -qq --download-only "$package" >/dev/null &&
    dpkg-source --no-check -x ./*.dsc src >/dev/null)
  echo "$work/src"
}

# Runs a build step with its output in a log, shown in part when it fails.
logged() {
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "failed: $* (whole log: $log)" >&2
    return 1
  fi
}

build_qt() {
  local prefix=$1 work=$cache/work-qt source
  source=$(fetch_source qt6-base "$work")
  # The distribution's tarball leaves out the tablet header, and with
  # OpenGL off the Windows platform plugin does not compile, so OpenGL
  # keeps its default (loaded at run time).
  logged "$work/build.log" cmake -S "$source" -B "$work/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF
  logged "$work/build.log" cmake --build "$work/build" -j2
  logged "$work/build.log" cmake --install "$work/build"
  mv "$prefix.partial" "$prefix"
  rm -rf "$work"
}

build_sodium() {
  local prefix=$1 work=$cache/work-sodium source
  source=$(fetch_source libsodium "$work")
  local log=$work/build.log
  cd "$source"
  logged "$log" ./autogen.sh -s
  logged "$log" ./configure --host=x86_64-w64-mingw32 --disable-shared --prefix="$prefix.partial" \
    CC=x86_64-w64-mingw32-gcc-posix
  logged "$log" make -j2
  logged "$log" make install
  cd - >/dev/null
  mv "$prefix.partial" "$prefix"
  rm -rf "$work"
}

cd "$(dirname "$0")/.."
add_source_entry
qt=$cache/qt-$(source_version qt6-base)-mingw
sodium=$cache/libsodium-$(source_version libsodium)-mingw
if [[ ! -d $qt ]]; then
  echo "building Qt for Windows into $qt (once per machine, about 25 minutes)" >&2
  rm -rf "$qt.partial"
  build_qt "$qt"
fi
if [[ ! -d $sodium ]]; then
  echo "building libsodium for Windows into $sodium (once per machine)" >&2
  rm -rf "$sodium.partial"
  build_sodium "$sodium"
fi
echo "$qt"
echo "$sodium"
