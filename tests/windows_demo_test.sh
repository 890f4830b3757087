#!/usr/bin/env bash
# The demo store's main job and its read-back run, once with the Linux
# programs and once with the Windows programs under Wine (the network
# scales through skapeth.exe, the serial scales through lq30com.exe and
# skapcom.exe on COM ports mapped onto the simulated scales' lines), against
# the same simulated scales: the status lines and the output files must be
# the same bytes. Needs the Linux tree (build/) and the Windows tree (build-win/).
#   tests/windows_demo_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d /tmp/kelvra-windows-demo-XXXXXX)
trap 'rm -rf "$work"' EXIT
export KELVRA_DEMO_BUILT=1

bash "$source/tools/run_demo.sh" "$work/linux" > "$work/linux.out" 2>&1 ||
  { cat "$work/linux.out"; echo "the Linux demo failed"; exit 1; }
bash "$source/tools/run_demo_windows.sh" "$work/windows" > "$work/windows.out" 2>&1 ||
  { cat "$work/windows.out"; echo "the Windows demo failed"; exit 1; }

status=0
for file in log.txt output.txt readback-log.txt readback-output.txt; do
  if ! cmp -s "$work/linux/$file" "$work/windows/$file"; then
    echo "$file differs (Linux, then Windows):"
    diff <(tr -d '\r' < "$work/linux/$file") <(tr -d '\r' < "$work/windows/$file") || true
    status=1
  fi
done
# The delivery journal of the two runs, and what kelvra-status makes of it,
# the same but for the times of the runs.
untimed() { tr -d '\r' | sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/TIME/g'; }
if ! diff <(untimed < "$work/linux/journal.txt") <(untimed < "$work/windows/journal.txt"); then
  echo "journal.txt differs (Linux, then Windows)"
  status=1
fi
linux_status=$(cd "$work/linux" && "$source/build/bin/kelvra-status" | untimed) || true
windows_status=$(cd "$work/windows" && bash "$source/tools/wine_run.sh" \
  "$source/build-win/wine-prefix" "$source/build-win/bin/kelvra-status.exe" 2>/dev/null | untimed) ||
  true
if [[ $linux_status != "$windows_status" || $windows_status != *"delivered"* ]]; then
  echo "kelvra-status said on Linux:"; echo "$linux_status"
  echo "and on Windows:"; echo "$windows_status"
  status=1
fi
# The runs did something: both scales' lines and the network scales' reads.
grep -q '^SOK,net,0' "$work/windows/log.txt" || { echo "no network run"; status=1; }
grep -q '^SOK,lq30,0' "$work/windows/log.txt" || { echo "no LQ30 run"; status=1; }
grep -q '^SOK,skapc,0' "$work/windows/readback-log.txt" || { echo "no SKAP read-back"; status=1; }
[[ -s $work/windows/readback-output.txt ]] || { echo "nothing read back"; status=1; }
exit $status
