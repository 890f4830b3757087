#!/usr/bin/env bash
# Builds every program into <build folder>/bin.
#   tools/build.sh            release build in build/
#   tools/build.sh sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   tools/build.sh thread     ThreadSanitizer build in build-tsan/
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
  "")
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j2 ;;
  *)
    echo "usage: tools/build.sh [sanitize|thread]" >&2
    exit 2 ;;
esac
