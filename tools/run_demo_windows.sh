#!/usr/bin/env bash
# The main job on the demo store with the Windows programs, under Wine:
# builds the Linux tree (for the simulated scales) and the Windows tree,
# makes build-win/demo-run a fresh copy of the demo store with the Windows
# sub-drivers (.exe) in their work folders, names the serial scales' lines
# COM21 and COM22 (mapped in the tree's Wine prefix onto the simulated
# scales' pseudo-terminals), starts the same simulated scales as the Linux
# demo and runs kelvra.exe on the store's back-office file, then on its
# read-back file. Prints the status lines and output file of each run.
#   tools/run_demo_windows.sh [FOLDER]   the copy in FOLDER (an absolute path) instead
# With KELVRA_DEMO_BUILT=1 in the environment nothing is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/demo_run.sh"
if [[ ${KELVRA_DEMO_BUILT:-} != 1 ]]; then
  bash "$root/tools/build.sh" >/dev/null
  bash "$root/tools/build.sh" windows >/dev/null
fi
bin=$root/build/bin
winBin=$root/build-win/bin
prefix=$root/build-win/wine-prefix
run=${1:-$root/build-win/demo-run}

rm -rf "$run"
cp -r "$root/demo/store" "$run"
cd "$run"
mkdir -p subdrivers/net subdrivers/lq30 subdrivers/skapc scales
cp "$winBin/skapeth.exe" subdrivers/net/
cp "$winBin/lq30com.exe" subdrivers/lq30/
cp "$winBin/skapcom.exe" subdrivers/skapc/
sed -i 's#"subdrivers/lq30/line"#"COM21"#; s#"subdrivers/skapc/line"#"COM22"#' config.cfg

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
start_demo_scales "$bin" . scales
# Wine's own messages go to a file of the run.
wine() { bash "$root/tools/wine_run.sh" "$prefix" "$@" 2>>"$run/wine-errors.txt"; }
wine cmd /c exit 0  # makes the prefix on the first run
ln -sfn "$run/subdrivers/lq30/line" "$prefix/dosdevices/com21"
ln -sfn "$run/subdrivers/skapc/line" "$prefix/dosdevices/com22"

set +e
wine "$winBin/kelvra.exe" -i input.txt -o output.txt -l log.txt -p progress.txt
exit_code=$?
grep -E '^(51|0101);' scales/21.txt > scales/21-plus.txt
grep -E '^(51|0101);' scales/22.txt > scales/22-plus.txt
wine "$winBin/kelvra.exe" -i readback.txt -o readback-output.txt -l readback-log.txt \
  -p progress.txt
readback_code=$?
set -e
for run in "" readback-; do
  echo "--- status lines (${run}log.txt) ---"
  tr -d '\r' < "${run}log.txt"
  echo "--- output file (${run}output.txt) ---"
  tr -d '\r' < "${run}output.txt"
done
echo "--- exit codes: $exit_code $readback_code ---"
[[ $exit_code -ne 0 ]] && exit "$exit_code"
exit "$readback_code"
