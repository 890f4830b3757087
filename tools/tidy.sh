#!/usr/bin/env bash
# Runs the checks of .clang-tidy over every source file of the release
# build (run tools/build.sh first). Prints what it finds; fails when it
# finds anything.
#   tools/tidy.sh [file...]     default: every .cpp file the build compiles
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/compile_commands.json ]] || { echo "build first: bash tools/build.sh" >&2; exit 2; }
if [[ $# -eq 0 ]]; then
  mapfile -t files < <(git ls-files '*.cpp')
else
  files=("$@")
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
printf '%s\n' "${files[@]}" |
  xargs -P 2 -n 8 clang-tidy -p build --quiet 2>/dev/null |
  tee "$report"
! grep -q ': \(warning\|error\):' "$report"
