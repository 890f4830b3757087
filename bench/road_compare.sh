#!/usr/bin/env bash
# The whole-road benchmark beside its hand-written equivalent: for each size
# (default 10000 100000 1000000 lines) runs bench/engine_road.sh with the
# engine and with bench/road_awk.sh on the same generated store, checks that
# both leave the same sub-driver input, configuration and answer files, the
# same preset database and the same output file, and prints one table row
# per size. With ROAD_SCALES=S in the environment both take the department
# road of engine_road.sh (N commands to a department of S scales). Run after
# a release build:
#   bench/road_compare.sh [N...]
#   ROAD_SCALES=100 bench/road_compare.sh 100 1000 10000
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(10000 100000 1000000)
work=$(mktemp -d /tmp/kelvra-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT

field() { sed -n "s/.*$1: \([0-9.]*\).*/\1/p" "$2" | head -1; }

scales=${ROAD_SCALES:-0}
echo "| lines | records | engine s | engine records/s | engine peak MiB | awk s | awk peak MiB | engine / awk |"
echo "|---|---|---|---|---|---|---|---|"
for n in "${sizes[@]}"; do
  bash bench/engine_road.sh "$n" "$work/engine-$n" > "$work/engine-$n.txt"
  ROAD_RUNNER=awk bash bench/engine_road.sh "$n" "$work/awk-$n" > "$work/awk-$n.txt"
  if ! diff -r -q -x log.txt "$work/engine-$n" "$work/awk-$n" > "$work/diff-$n.txt"; then
    echo "the engine and awk disagree at $n lines:" >&2
    cat "$work/diff-$n.txt" >&2
    exit 1
  fi
  es=$(field seconds "$work/engine-$n.txt")
  ek=$(field "peak KiB" "$work/engine-$n.txt")
  as=$(field seconds "$work/awk-$n.txt")
  ak=$(field "peak KiB" "$work/awk-$n.txt")
  awk -v n="$n" -v s="$scales" -v es="$es" -v ek="$ek" -v as="$as" -v ak="$ak" 'BEGIN {
    r = s > 0 ? n * s : n
    printf "| %d | %d | %.2f | %.0f | %.0f | %.2f | %.0f | %.1fx |\n", n, r, es, r / es, ek / 1024, as, ak / 1024, es / as }'
done
