#!/usr/bin/env bash
# Runs the checks of .clang-tidy over every source file of the release
# build. Prints what it finds; fails when it finds anything. The builds
# compile files in batches, but the checks look at each file on its own, so
# they take their compile commands from a tree configured without batches
# (build-tidy/, configured only, never built).
#   tools/tidy.sh [file...]     default: every .cpp file the build compiles
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=OFF >/dev/null
if [[ $# -eq 0 ]]; then
  mapfile -t files < <(git ls-files '*.cpp')
else
  files=("$@")
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
printf '%s\n' "${files[@]}" |
  xargs -P 2 -n 8 clang-tidy -p build-tidy --quiet 2>/dev/null |
  tee "$report"
! grep -q ': \(warning\|error\):' "$report"
