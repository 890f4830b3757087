#!/usr/bin/env bash
# The configuration program on the demo store, sending to simulated scales:
# builds everything, copies demo/store to build/vexogui-run, links kelvra,
# VexoGui and the sub-drivers into it, starts simulated scales for its five
# scales and opens VexoGui there (extra arguments go to VexoGui, e.g.
# -STANDARDUSER). What the scales received is in build/vexogui-run/scales/:
# net-trace.txt (every request to the network scales), 21.txt and 22.txt
# (the lines the serial scales took). The simulators stop with VexoGui.
# Needs a desktop; QT_QPA_PLATFORM=offscreen runs it without one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash tools/build.sh >/dev/null
bin=$root/build/bin
run=$root/build/vexogui-run
rm -rf "$run"
cp -r demo/store "$run"
cd "$run"

# VexoGui works on the store it stands in, and starts the engine beside it.
ln -s "$bin/VexoGui" VexoGui
ln -s "$bin/kelvra" kelvra
mkdir -p subdrivers/net subdrivers/lq30 subdrivers/skapc scales
ln -s "$bin/skapeth" subdrivers/net/skapeth
ln -s "$bin/lq30com" subdrivers/lq30/lq30com
ln -s "$bin/skapcom" subdrivers/skapc/skapcom
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
"$bin/netscale" --scale 11 --scale 12 --scale 13 --trace scales/net-trace.txt \
  --ready scales/ready &
pids+=($!)
"$bin/serialscale" --protocol lq30 --link subdrivers/lq30/line --received scales/21.txt &
pids+=($!)
"$bin/serialscale" --protocol skap --link subdrivers/skapc/line --received scales/22.txt &
pids+=($!)
for _ in $(seq 200); do
  [[ -e scales/ready && -e subdrivers/lq30/line && -e subdrivers/skapc/line ]] && break
  sleep 0.05
done
./VexoGui "$@"
