#!/usr/bin/env bash
# Builds everything twice, as released and under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

bash tools/build.sh
(cd build && ctest -j2 --output-on-failure)

bash tools/build.sh sanitize
(cd build-asan && ctest -j2 --output-on-failure)
