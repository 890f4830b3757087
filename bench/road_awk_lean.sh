#!/usr/bin/env bash
# The forward half of bench/engine_road.sh's road, as short as awk allows:
# each command becomes its sub-driver's line (a repeat of the line before
# it is sent once), the configuration files name the scales, and the preset
# database gets one entry a command, streamed straight to the file; then
# the same fake sub-drivers run. It holds nothing but the scales seen, so
# its time is what reading, cutting and writing the lines costs. Unlike
# bench/road_awk.sh it checks no range and does not move a PLU already in
# the database: on the road's empty database and its distinct PLUs (up to
# 999,999 lines) the database comes out the same. Run from a store folder
# made by engine_road.sh (ROAD_RUNNER=lean).
set -euo pipefail
LC_ALL=C awk -F';' '
  BEGIN {
    while ((getline line < "config.cfg") > 0) {
      split(line, f, ","); gsub(/"/, "", f[8]); tagOf[f[1]] = f[8]
    }
  }
  {
    scale = $4 + 0; tag = tagOf[scale]; plu = substr($1, 4) + 0
    target = sprintf("P%06d%s;%d\r\n", plu, $2, $3)
    if (target != last[tag]) {
      printf "%s", target > (tag "/i_" tag "_0.txt"); last[tag] = target
      if (!((tag, scale) in seen)) { seen[tag, scale] = 1; scales[tag] = scales[tag] "S=" scale ";\r\n" }
    }
    printf "\"%d\",\"%d\",\"%s\",\"\",\"\"\r\n", scale, plu, $2 > "plupresets.dat"
  }
  END { for (tag in scales) printf "%s", scales[tag] > (tag "/c_" tag "_0.txt") }' input.txt
for tag in lq skap; do
  [[ -f "$tag/i_${tag}_0.txt" ]] || continue
  "./$tag/fake.sh" -i "./$tag/i_${tag}_0.txt" -o "./$tag/o_${tag}_0.txt" \
    -c "./$tag/c_${tag}_0.txt" -l "./$tag/l_${tag}_0.txt"
done
