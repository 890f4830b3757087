#!/usr/bin/env bash
# Builds everything three times, as released, under AddressSanitizer with
# UndefinedBehaviorSanitizer, and under ThreadSanitizer, and runs every test
# in each build; then builds the fuzz targets and runs each for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/tools/tsan.supp

bash tools/build.sh
(cd build && ctest -j2 --output-on-failure)

bash tools/build.sh sanitize
(cd build-asan && ctest -j2 --output-on-failure)

bash tools/build.sh thread
(cd build-tsan && ctest -j2 --output-on-failure)

bash tools/fuzz.sh 5
