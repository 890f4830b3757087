#!/usr/bin/env bash
# Times skapeth against simulated scales that answer at once:
#   bench/network_road.sh [SCALES [RECORDS]]     (defaults 20 and 1000)
# Each scale gets RECORDS write lines and one line that reads its file back
# (RECORDS records, and the E2 that ends the read). The same requests are
# then sent by bench/network_client.py, a hand-written client with ten
# threads, so that the simulator's and the round trips' share shows beside
# the driver's; the CPU seconds of the driver and of the simulator are
# printed too. Run after a release build; needs python3.
set -euo pipefail
cd "$(dirname "$0")/.."
scales=${1:-20}
records=${2:-1000}
root=$(pwd)
bin=$root/build/bin
work=$(mktemp -d /tmp/kelvra-network-XXXXXX)
trap 'kill $sim 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

ln -s "$bin/skapeth" skapeth
touch skapeth_no_lock.txt
mkdir -p protocol/SK_1
printf '%s\r\n' '1,"PLU",0,4,,"1:99999999",3,' '2,"LEN",7,2,,,,' '3,"NAME",4,8,,,4,' \
  '4,"PRICE",0,3,,,5,0' > protocol/SK_1/25.def
options=()
for ((s = 1; s <= scales; s++)); do
  printf '%d,127.0.0.%d,"SK",1\r\n' "$s" "$s"
  options+=(--scale "$s")
done > netwerk.cfg
awk -v scales="$scales" -v n="$records" 'BEGIN {
  for (s = 1; s <= scales; s++) {
    for (i = 1; i <= n; i++) printf "%d,\"W\",25,%d,\"ART%d\",%d\r\n", s, i, i, i % 999
    printf "%d,\"R\",25,0\r\n", s
  } }' > input.txt

cpu() { awk '{ print ($14 + $15) / 100 }' "/proc/$1/stat"; }

run_simulator() {
  "$bin/netscale" "${options[@]}" --ready ready &
  sim=$!
  for _ in $(seq 200); do [[ -e ready ]] && break; sleep 0.05; done
  rm -f ready
}

run_simulator
start=$(date +%s.%N)
./skapeth -i input.txt -o output.txt -l log.txt -c netwerk.cfg -p progress.txt &
driver=$!
driver_cpu=0
while kill -0 $driver 2>/dev/null; do driver_cpu=$(cpu $driver 2>/dev/null || echo "$driver_cpu"); sleep 0.02; done
wait $driver
end=$(date +%s.%N)
sim_cpu=$(cpu $sim)
kill $sim; wait $sim 2>/dev/null || true
[[ -s log.txt ]] && { echo "the run logged errors:"; head log.txt; exit 1; }
read_back=$(wc -l < output.txt)
requests=$((scales * records * 2 + scales))

run_simulator
client_start=$(date +%s.%N)
python3 "$root/bench/network_client.py" "$scales" "$records"
client_end=$(date +%s.%N)
client_sim_cpu=$(cpu $sim)
kill $sim; wait $sim 2>/dev/null || true

awk -v s="$start" -v e="$end" -v cs="$client_start" -v ce="$client_end" -v n="$requests" \
    -v r="$read_back" -v dc="$driver_cpu" -v sc="$sim_cpu" -v csc="$client_sim_cpu" 'BEGIN {
  t = e - s; c = ce - cs
  printf "skapeth: %d requests (%d records read back) in %.2f s: %.0f requests/s; CPU: driver %.2f s (last sample), simulator %.2f s\n", n, r, t, n / t, dc, sc
  printf "python client, same requests: %.2f s: %.0f requests/s; CPU: simulator %.2f s\n", c, n / c, csc }'
