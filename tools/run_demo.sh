#!/usr/bin/env bash
# Runs the engine on the demo store: builds it, copies demo/store to
# build/demo-run, runs kelvra there with debug lines, and shows the run log,
# the output file and the exit code.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh >/dev/null
rm -rf build/demo-run
cp -r demo/store build/demo-run
cd build/demo-run

set +e
../bin/kelvra -D
exit_code=$?
set -e

echo "--- run log (log.txt) ---"
tr -d '\r' < log.txt
if [[ -f output.txt ]]; then
  echo "--- output file (output.txt) ---"
  tr -d '\r' < output.txt
fi
echo "--- exit code: $exit_code ---"
