#!/usr/bin/env bash
# Times a serial sub-driver sending N blocks (default 1000) to the simulated
# scale of tools/serial_scale over a pseudo-terminal:
#   bench/serial_road.sh [N [lq30|skap]]
# A pseudo-terminal carries bytes without a wire's delay, so the time per
# block measured here is what the driver (and the simulator) add; the line
# itself would add the wire time printed beside it (10 bits a byte at the
# 9600 baud of the store's comdef.dat). Run after a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000}
protocol=${2:-lq30}
bin=$(pwd)/build/bin
work=$(mktemp -d /tmp/kelvra-serial-XXXXXX)
trap 'kill $scale 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

"$bin/serialscale" --protocol "$protocol" --link "$work/line" --received received.txt --once &
scale=$!
for _ in $(seq 100); do [[ -e line ]] && break; sleep 0.05; done
printf '%s\r\n' "$work/line" "" 9600 8 1 0 > comdef.dat
if [[ "$protocol" == lq30 ]]; then
  program=lq30com; code=51; frame=10; opening=5; reply=2; finish=2
else
  program=skapcom; code=0101; frame=3; opening=6; reply=7; finish=1
fi
awk -v n="$count" -v code="$code" 'BEGIN { for (i = 1; i <= n; i++) printf "%s;PLU %06d;ARTICLE NAME %d;%d\r\n", code, i, i, i % 9999 }' > input.txt

start=$(date +%s.%N)
"$bin/$program" -i input.txt -o output.txt -l log.txt -c comdef.dat -p progress.txt
end=$(date +%s.%N)
sent=$(wc -l < received.txt)
bytes=$(awk -v f="$frame" -v r="$reply" -v o="$opening" -v e="$finish" '{ n += length($0) + f + r } END { print n + o + r + e }' received.txt)
awk -v s="$start" -v e="$end" -v n="$sent" -v b="$bytes" -v p="$program" 'BEGIN {
  t = e - s; wire = b * 10 / 9600
  printf "%s: %d blocks in %.3f s: %.3f ms a block on the pseudo-terminal; the wire at 9600 baud would add %.1f ms a block (%d bytes)\n", p, n, t, t * 1000 / n, wire * 1000 / n, b }'
