#!/usr/bin/env bash
# The whole-road benchmark beside its hand-written equivalents: for each
# size (default 10000 100000 1000000 lines) runs bench/engine_road.sh with
# the engine, with bench/road_awk.sh (the whole road by hand) and with
# bench/road_awk_lean.sh (its forward half, as short as awk allows) on the
# same generated store. It checks that the engine and road_awk.sh leave the
# same sub-driver input, configuration and answer files, the same preset
# database and the same output file, and that the lean script's sub-driver
# files and database agree with them where its shortcuts hold (below a
# million lines), then prints one table row per size: wall seconds, CPU
# seconds (user and system, sub-drivers included) and peak memory. With
# ROAD_REPEAT=R each runner runs R times and the medians are shown. With
# ROAD_SCALES=S in the environment all take the department road of
# engine_road.sh (N commands to a department of S scales; the lean script
# is left out there). Run after a release build:
#   bench/road_compare.sh [N...]
#   ROAD_REPEAT=3 bench/road_compare.sh 1000000
#   ROAD_SCALES=100 bench/road_compare.sh 100 1000 10000
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(10000 100000 1000000)
repeat=${ROAD_REPEAT:-1}
work=$(mktemp -d /tmp/kelvra-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT

field() { sed -n "s/.*$1: \([0-9.]*\).*/\1/p" "$2" | head -1; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# run <runner> <lines>: runs the road `repeat` times, keeps the files of the
# last run in $work/<runner>-<lines> and sets wall, cpu and peak (MiB).
run() {
  local runner=$1 n=$2 walls=() cpus=() peaks=()
  for ((r = 0; r < repeat; r++)); do
    rm -rf "${work:?}/$runner-$n"
    ROAD_RUNNER=$runner bash bench/engine_road.sh "$n" "$work/$runner-$n" > "$work/$runner-$n.txt"
    walls+=("$(field seconds "$work/$runner-$n.txt")")
    cpus+=("$(field "cpu s" "$work/$runner-$n.txt")")
    peaks+=("$(field "peak KiB" "$work/$runner-$n.txt")")
  done
  wall=$(printf '%.2f' "$(median "${walls[@]}")")
  cpu=$(printf '%.2f' "$(median "${cpus[@]}")")
  peak=$(awk -v k="$(median "${peaks[@]}")" 'BEGIN { printf "%.0f", k / 1024 }')
}

disagree() {
  echo "$1 disagree at $2 lines:" >&2
  cat "$3" >&2
  exit 1
}

scales=${ROAD_SCALES:-0}
echo "| lines | records | engine s | engine CPU s | engine MiB | lean awk s | lean awk CPU s | lean awk MiB | awk s | awk MiB | engine / lean wall | engine / lean CPU |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
for n in "${sizes[@]}"; do
  run kelvra "$n"; es=$wall ec=$cpu ep=$peak
  run awk "$n"; as=$wall ap=$peak
  diff -r -q -x log.txt "$work/kelvra-$n" "$work/awk-$n" > "$work/diff-$n.txt" ||
    disagree "the engine and awk" "$n" "$work/diff-$n.txt"
  ls=- lc=- lp=- wallRatio=- cpuRatio=-
  if [[ "$scales" -eq 0 ]]; then
    run lean "$n"; ls=$wall lc=$cpu lp=$peak
    if [[ "$n" -lt 1000000 ]]; then
      for file in plupresets.dat lq/i_lq_0.txt lq/c_lq_0.txt skap/i_skap_0.txt skap/c_skap_0.txt; do
        cmp -s "$work/kelvra-$n/$file" "$work/lean-$n/$file" ||
          disagree "the engine and the lean awk" "$n" <(echo "$file")
      done
    fi
    wallRatio=$(awk -v a="$es" -v b="$ls" 'BEGIN { printf "%.2fx", a / b }')
    cpuRatio=$(awk -v a="$ec" -v b="$lc" 'BEGIN { printf "%.2fx", a / b }')
  fi
  records=$((scales > 0 ? n * scales : n))
  echo "| $n | $records | $es | $ec | $ep | $ls | $lc | $lp | $as | $ap | $wallRatio | $cpuRatio |"
done
