#!/usr/bin/env bash
# Builds the tree and runs its tests in each tier: as released, under
# AddressSanitizer with UndefinedBehaviorSanitizer, under ThreadSanitizer,
# the fuzz targets for a few seconds each, and the console programs built
# for Windows with their tests under Wine. Prints the wall time of each
# tier's build and tests at the end.
#   tools/run_tests.sh                every tier (the test command)
#   tools/run_tests.sh release        the release build and its tests only
#   tools/run_tests.sh TIER...        the named tiers: release asan tsan fuzz windows
# A tier's tests run on an existing build too: (cd build && ctest -j4).
# KELVRA_TEST_JOBS=N runs N tests at a time in every tier.
set -euo pipefail
cd "$(dirname "$0")/.."

tiers=("$@")
((${#tiers[@]} > 0)) || tiers=(release asan tsan fuzz windows)
for tier in "${tiers[@]}"; do
  case "$tier" in
    release | asan | tsan | fuzz | windows) ;;
    *) echo "usage: tools/run_tests.sh [release|asan|tsan|fuzz|windows]..." >&2; exit 2 ;;
  esac
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/tools/tsan.supp

# Most tests wait on a scale's time-outs, a child process or the clock, so
# more tests than cores run at a time: four in the release tree, three in
# a sanitizer tree, whose tests keep the cores busier.
times=()
timed() {
  local what=$1 started=$SECONDS
  shift
  "$@"
  times+=("$(printf '%-16s %4d s' "$what" $((SECONDS - started)))")
}
run_ctest() {
  (cd "$1" && ctest -j"${KELVRA_TEST_JOBS:-$2}" --output-on-failure)
}

total=$SECONDS
bash tools/setup.sh
for tier in "${tiers[@]}"; do
  case "$tier" in
    release)
      timed "release build" bash tools/build.sh
      timed "release tests" run_ctest build 4 ;;
    asan)
      timed "asan build" bash tools/build.sh sanitize
      timed "asan tests" run_ctest build-asan 3 ;;
    tsan)
      timed "tsan build" bash tools/build.sh thread
      timed "tsan tests" run_ctest build-tsan 3 ;;
    fuzz)
      timed "fuzz build" bash tools/fuzz.sh build
      timed "fuzz runs" bash tools/fuzz.sh 5 ;;
    windows)
      timed "windows build" bash tools/build.sh windows
      timed "windows tests" run_ctest build-win 2 ;;
  esac
done

echo "--- wall time of each tier ---"
printf '%s\n' "${times[@]}"
printf '%-16s %4d s\n' "all" $((SECONDS - total))
