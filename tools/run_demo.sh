#!/usr/bin/env bash
# The main job on the demo store: builds everything, copies demo/store to
# build/demo-run, starts simulated scales for its five scales (three network
# scales for skapeth on 127.0.0.11 to .13, an LQ30 and a SKAP serial scale
# on pseudo-terminals), runs kelvra on the store's back-office file and
# shows what happened: the status lines, the output file, and what each
# simulated scale now holds. Every simulator is stopped at the end.
set -euo pipefail
#   tools/run_demo.sh [FOLDER]   the copy in FOLDER (an absolute path) instead
source "$(dirname "$0")/demo_run.sh"
demo_run "${1:-demo-run}"

set +e
"$bin/kelvra" -i input.txt -o output.txt -l log.txt -p progress.txt
exit_code=$?
set -e

echo "--- back-office file (input.txt) ---"
tr -d '\r' < input.txt
echo "--- status lines (log.txt) ---"
tr -d '\r' < log.txt
echo "--- output file (output.txt) ---"
tr -d '\r' < output.txt
echo "--- exit code: $exit_code ---"

# What the network scales hold, read back with skapeth itself through the
# netwerk.cfg the engine generated for them.
for scale in 11 12 13; do
  for file in 25 26 27 28 29 2A; do printf '%s,"R",%s,0\r\n' "$scale" "$file"; done
done > scales/read.txt
(cd subdrivers/net && ./skapeth -i ../../scales/read.txt -o ../../scales/held.txt \
  -l ../../scales/read-log.txt -c c_net_0.txt -p ../../scales/read-progress.txt)
for scale in 11 12 13; do
  echo "--- network scale $scale now holds (scale,file,fields) ---"
  tr -d '\r' < scales/held.txt | grep "^$scale," || true
done
for scale in 21 22; do
  echo "--- serial scale $scale received ---"
  cat "scales/$scale.txt"
done

# A serial scale answers a read only when it is the first line of its run,
# so reads from serial scales go in a back-office file of their own; each
# gives back the PLUs it was sent (kept in scales/<n>-plus.txt).
set +e
"$bin/kelvra" -i readback.txt -o readback-output.txt -l readback-log.txt -p progress.txt
readback_code=$?
set -e
echo "--- a second run reads the PLUs of the serial scales back (readback.txt) ---"
tr -d '\r' < readback.txt
echo "--- status lines (readback-log.txt) ---"
tr -d '\r' < readback-log.txt
echo "--- output file (readback-output.txt) ---"
tr -d '\r' < readback-output.txt
echo "--- exit code: $readback_code ---"
[[ $exit_code -ne 0 ]] && exit "$exit_code"
exit "$readback_code"
