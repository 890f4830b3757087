#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (under AddressSanitizer
# and UndefinedBehaviorSanitizer) into build-fuzz/ and runs each on its
# committed seeds (tests/fuzz/corpus/<target>/) and dictionary
# (tests/fuzz/<target>.dict) for SECONDS each. New inputs go to a scratch
# folder; a crash, leak, time-out or memory blow-up is saved under
# build-fuzz/findings/ and fails the run. Each target runs in a scratch
# working folder with its own TMPDIR, since some code under test leaves
# trace files in the working folder and the targets keep scratch files in
# the temporary folder. Targets run two at a time, one a core
# (KELVRA_FUZZ_JOBS=N for another number).
#   tools/fuzz.sh [SECONDS] [TARGET...]      SECONDS defaults to 10
#   tools/fuzz.sh build                      builds the targets only
# KELVRA_FUZZ_BIN=<folder> runs targets built earlier (copied there) instead
# of building, so a long run can go on while the tree is rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
shift || true
bin=${KELVRA_FUZZ_BIN:-}
if [[ -z "$bin" ]]; then
  bash tools/setup.sh
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVRA_SANITIZE=fuzzer >/dev/null
  cmake --build build-fuzz -j2 --target fuzz_targets
  bin=build-fuzz/bin
fi
[[ "$seconds" == build ]] && exit 0
bin=$(realpath "$bin")

targets=("$@")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(ls tests/fuzz/corpus)
fi
root=$PWD
mkdir -p build-fuzz/findings
export ASAN_OPTIONS=detect_leaks=1

# Runs one target; its report goes to build-fuzz/findings/<target>.log.
fuzz_one() {
  local target=$1 scratch log runs
  # In memory where the machine has it: targets that save files force them
  # to the disk, which on a real disk would take most of their time.
  scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
  mkdir "$scratch/corpus" "$scratch/work" "$scratch/tmp"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=65536
                 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$target-")
  [[ -f "tests/fuzz/$target.dict" ]] && options+=(-dict="$root/tests/fuzz/$target.dict")
  log="build-fuzz/findings/$target.log"
  if ! (cd "$scratch/work" && TMPDIR="$scratch/tmp" "$bin/fuzz_$target" "${options[@]}" \
      "$scratch/corpus" "$root/tests/fuzz/corpus/$target") >"$log" 2>&1; then
    rm -rf "$scratch"
    echo "fuzz $target: FOUND something, see $log" >&2
    tail -40 "$log" >&2
    return 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz $target: $runs inputs in ${seconds} s, nothing found"
  rm -rf "$scratch"
}

jobs=${KELVRA_FUZZ_JOBS:-2}
failed=0
running=0
for target in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
