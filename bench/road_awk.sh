#!/usr/bin/env bash
# The road of bench/engine_road.sh done by hand: the same conversion as the
# engine's definitions there describe, written as awk, in the store folder
# that engine_road.sh prepared (run from that folder). It reads input.txt,
# checks the same ranges, writes each sub-driver's input and configuration
# file and the preset database, runs the same fake sub-drivers, and turns
# their answers into output.txt, so its files can be compared byte for byte
# with the engine's and its time set beside the engine's.
set -euo pipefail
byDepartment=0
grep -q ',AFD,' protocol/bo/plu.def && byDepartment=1
LC_ALL=C awk -F';' -v byDepartment="$byDepartment" '
  BEGIN {
    # config.cfg: scale number -> sub-driver tag, department -> its scales in
    # file order (one department per scale here); subdrivs.cfg gives the order.
    while ((getline line < "config.cfg") > 0) {
      sub(/\r$/, "", line); split(line, f, ","); gsub(/"/, "", f[2]); gsub(/"/, "", f[8])
      tagOf[f[1]] = f[8]; scalesOf[f[2]] = scalesOf[f[2]] " " f[1]
    }
    while ((getline line < "subdrivs.cfg") > 0) {
      sub(/\r$/, "", line); split(line, f, ","); gsub(/"/, "", f[2]); order[++tags] = f[2]
    }
    while ((getline line < "plupresets.dat") > 0) db[++entries] = line "\n"
  }
  {
    sub(/\r$/, "")
    if (substr($1, 1, 3) != "01N") { print "unknown command at line " NR > "/dev/stderr"; exit 3 }
    plu = substr($1, 4) + 0; name = $2; price = $3 + 0; address = $4 + 0
    if (plu < 1 || plu > 999999 || length(name) > 30 || price < 0 || price > 9999 || address < 1 || address > 99) {
      print "value out of range at line " NR > "/dev/stderr"; exit 4
    }
    # A department command goes to each of its scales in turn.
    count = byDepartment ? split(scalesOf[address], targets, " ") : split(address, targets, " ")
    if (count == 0) { print "department not configured at line " NR > "/dev/stderr"; exit 5 }
    target = sprintf("P%06d%s;%d\r\n", plu, name, price)
    for (t = 1; t <= count; t++) write(targets[t] + 0, plu, name, target)
  }
  function write(scale, plu, name, target,    tag, key) {
    tag = tagOf[scale]
    if (tag == "") { print "scale not configured at line " NR > "/dev/stderr"; exit 5 }
    # A line equal to the one before it for the sub-driver is sent once; the
    # configuration file names the scales of the lines sent.
    if (target != last[tag]) {
      printf "%s", target > (tag "/i_" tag "_0.txt"); last[tag] = target
      if (!((tag, scale) in seen)) { seen[tag, scale] = 1; scales[tag] = scales[tag] "S=" scale ";\r\n" }
    }
    # A write moves the PLU to the end of the database with its new name.
    key = scale SUBSEP plu
    if (key in at) delete db[at[key]]
    db[++entries] = "\"" scale "\",\"" plu "\",\"" name "\",\"\",\"\"\r\n"; at[key] = entries
  }
  END {
    for (i = 1; i <= entries; i++) if (i in db) printf "%s", db[i] > "plupresets.dat"
    close("plupresets.dat")
    for (t = 1; t <= tags; t++) {
      tag = order[t]
      if (!(tag in last)) continue
      close(tag "/i_" tag "_0.txt")
      printf "%s", scales[tag] > (tag "/c_" tag "_0.txt"); close(tag "/c_" tag "_0.txt")
    }
  }' input.txt
: > output.txt
for tag in $(cut -d, -f2 subdrivs.cfg | tr -d '"'); do
  [[ -f "$tag/i_${tag}_0.txt" ]] || continue
  "./$tag/fake.sh" -i "./$tag/i_${tag}_0.txt" -o "./$tag/o_${tag}_0.txt" \
    -c "./$tag/c_${tag}_0.txt" -l "./$tag/l_${tag}_0.txt"
  LC_ALL=C awk '{ print "A:" substr($0, 3) }' "$tag/o_${tag}_0.txt" >> output.txt
done
