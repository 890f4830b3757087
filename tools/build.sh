#!/usr/bin/env bash
# Builds every program into <build folder>/bin.
#   tools/build.sh            release build in build/
#   tools/build.sh sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   tools/build.sh thread     ThreadSanitizer build in build-tsan/
#   tools/build.sh windows    every program for 64-bit Windows in build-win/ (MinGW-w64), with Qt
#                             and libsodium built once per machine (tools/windows_libs.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
case "${1:-}" in
  sanitize)
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVRA_SANITIZE=address >/dev/null
    cmake --build build-asan -j2 ;;
  thread)
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRA_SANITIZE=thread >/dev/null
    cmake --build build-tsan -j2 ;;
  windows)
    libraries=$(bash tools/windows_libs.sh | paste -sd ';')
    cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DKELVRA_WINDOWS_LIBS="$libraries" >/dev/null
    cmake --build build-win -j2 ;;
  "")
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j2 ;;
  *)
    echo "usage: tools/build.sh [sanitize|thread|windows]" >&2
    exit 2 ;;
esac
