#!/usr/bin/env bash
# The main job on the demo store: builds everything, copies demo/store to
# build/demo-run, starts simulated scales for its five scales (three network
# scales for skapeth on 127.0.0.11 to .13, an LQ30 and a SKAP serial scale
# on pseudo-terminals), runs kelvra on the store's back-office file and
# shows what happened: the status lines, the output file, and what each
# simulated scale now holds. Every simulator is stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash tools/build.sh >/dev/null
bin=$root/build/bin
run=$root/build/demo-run
rm -rf "$run"
cp -r demo/store "$run"
cd "$run"

# The sub-drivers are found in their work folders, as subdrivs.cfg says.
mkdir -p subdrivers/net subdrivers/lq30 subdrivers/skapc
ln -s "$bin/skapeth" subdrivers/net/skapeth
ln -s "$bin/lq30com" subdrivers/lq30/lq30com
ln -s "$bin/skapcom" subdrivers/skapc/skapcom
mkdir scales
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
"$bin/netscale" --scale 11 --scale 12 --scale 13 --trace scales/net-trace.txt \
  --ready scales/ready &
pids+=($!)
# config.cfg names the serial lines subdrivers/<tag>/line.
# A serial scale gives back, when asked, the PLU lines of scales/<n>-plus.txt,
# which this script fills from what the scale received.
"$bin/serialscale" --protocol lq30 --link subdrivers/lq30/line --received scales/21.txt \
  --records scales/21-plus.txt &
pids+=($!)
"$bin/serialscale" --protocol skap --link subdrivers/skapc/line --received scales/22.txt \
  --records scales/22-plus.txt &
pids+=($!)
for _ in $(seq 200); do
  [[ -e scales/ready && -e subdrivers/lq30/line && -e subdrivers/skapc/line ]] && break
  sleep 0.05
done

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
# so reads from serial scales go in a back-office file of their own.
grep -E '^(51|0101);' scales/21.txt > scales/21-plus.txt || true
grep -E '^(51|0101);' scales/22.txt > scales/22-plus.txt || true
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
