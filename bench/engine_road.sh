#!/usr/bin/env bash
# Times one whole engine run over a back-office file of N PLU write commands
# (default 100000) for two fake sub-drivers that answer every line:
#   bench/engine_road.sh [N [KEEP]]
# With ROAD_RUNNER=awk in the environment, bench/road_awk.sh does the same
# conversion by hand instead of the engine (for bench/road_compare.sh);
# with ROAD_RUNNER=lean, bench/road_awk_lean.sh does its forward half.
# With ROAD_SCALES=S, the store has S scales (odd ones on skap, even ones on
# lq), all in department 1, and every command is addressed to that
# department instead of a scale: N commands become N x S records.
# Run after a build; uses build/bin/kelvra (or the program ROAD_KELVRA names,
# such as a profiling build) and a scratch store in /tmp.
# With KEEP (a folder), the run's files are copied there (the run log
# without its debug lines' timestamps), so two builds can be compared.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100000}
keep=${2:-}
[[ -n "$keep" ]] && keep=$(mkdir -p "$keep" && cd "$keep" && pwd)
kelvra=${ROAD_KELVRA:-$(pwd)/build/bin/kelvra}
awkRoad=$(pwd)/bench/road_awk.sh
store=$(mktemp -d /tmp/kelvra-road-XXXXXX)
trap 'rm -rf "$store"' EXIT
cd "$store"

crlf() { printf '%s\r\n' "$@"; }
: > _vexo_no_lock_check.txt
crlf '[STORE]' 'NAME=Bench' > vexo.ini
: > plupresets.dat
: > plugins.cfg
mkdir -p protocol/bo
crlf '1,type,DATATYPE,2,1,2,2,2,,,,,' '2,command,CMD,2,1,1,1,1,,,,,' '[DATATYPE]' '01=plu.def' \
     '[CMD]' 'N=WRITE' > protocol/bo/header.def
scaleCount=${ROAD_SCALES:-0}
address='4,scale,SCALE,1,2,;,1,99,,,,,'
[[ "$scaleCount" -gt 0 ]] && address='4,afd,AFD,1,2,;,1,99,,,,,'
crlf '[WRITE, r]' '1,number,PLUNR,1,2,;,1,999999,,,,,' '2,text,PLUNAME,2,2,;,0,30,,,,,' \
     '3,price,PRICE,1,2,;,0,9999,,,,,' "$address" > protocol/bo/plu.def
crlf '[ANSWER, w]' '1,line,LINE,2,2,\r\n,,,A:,,,,' > protocol/bo/answer.def
scales=()
for tag in lq skap; do
  mkdir -p "protocol/$tag/config" "$tag"
  crlf '[WRITE, w]' '1,kind,KIND,2,1,1,1,1,,P,,,' '2,plu,PLUNR,1,2,,1,999999,,,,,"acl(0,6)"' \
       '3,text,PLUNAME,2,2,;,0,20,,,,,' '4,price,PRICE,1,2,\r\n,0,9999,,,,,' > "protocol/$tag/plu.def"
  crlf '1,type,DATATYPE,2,1,2,2,2,,,,,' '[DATATYPE]' 'OK=answer.def' > "protocol/$tag/header.def"
  crlf '[ANSWER, w]' '1,line,LINE,2,2,,,,,,,,' > "protocol/$tag/answer.def"
  crlf '[SOK]' '1,c,CODE,2,2,;,,,,,,,cmp(00)' > "protocol/$tag/log.def"
  : > "protocol/$tag/config/config.def"
  crlf '1,s,SCALE,2,2,;,,,S=,,,,' > "protocol/$tag/config/confgen.def"
  # The fake sub-driver answers every line with OK and logs one SOK line.
  cat > "$tag/fake.sh" <<'SCRIPT'
#!/bin/sh
while [ $# -gt 1 ]; do case "$1" in -i) in=$2;; -o) out=$2;; -l) log=$2;; esac; shift 2; done
sed 's/^/OK/' "$in" > "$out"
printf '00;done\r\n' > "$log"
SCRIPT
  chmod +x "$tag/fake.sh"
done
if [[ "$scaleCount" -gt 0 ]]; then
  for ((s = 1; s <= scaleCount; s++)); do
    tag=lq; ((s % 2)) && tag=skap
    crlf "$s,\"1\",\"T\",0,\"A\",0,0,\"$tag\",\"scale $s\""
  done > config.cfg
else
  crlf '1,"1","T",0,"A",0,0,"skap","one"' '2,"2","T",0,"A",0,0,"lq","two"' > config.cfg
fi
crlf '"Serial","lq",".\\lq\\","fake.sh",1,1000000,60' '"Ethernet","skap",".\\skap\\","fake.sh",1,1000000,60' > subdrivs.cfg
# Scale commands alternate between scales 1 and 2; department commands all
# go to department 1.
awk -v n="$count" -v dept="$scaleCount" 'BEGIN {
  for (i = 1; i <= n; i++)
    printf "01N%d;ARTICLE %d;%d;%d\r\n", (i - 1) % 999999 + 1, i, i % 9999, (dept > 0 ? 1 : i % 2 + 1)
}' > input.txt

run=("$kelvra" -D)
[[ "${ROAD_RUNNER:-kelvra}" == awk ]] && run=(bash "$awkRoad")
[[ "${ROAD_RUNNER:-kelvra}" == lean ]] && run=(bash "${awkRoad%.sh}_lean.sh")
start=$(date +%s.%N)
set +e
# Peak memory needs GNU time (Debian package "time"); without it the run is
# timed only.
if [[ -x /usr/bin/time ]]; then
  /usr/bin/time -f '%M %U %S' -o peak.txt "${run[@]}"
else
  echo "n/a n/a n/a" > peak.txt
  "${run[@]}"
fi
code=$?
set -e
end=$(date +%s.%N)
read -r peakKib userSeconds systemSeconds < <(tail -1 peak.txt)
echo "lines: $count  scales: $scaleCount  exit code: $code  seconds: $(echo "$end - $start" | bc)  peak KiB: $peakKib  cpu s: $(awk -v u="$userSeconds" -v s="$systemSeconds" 'BEGIN { print u + s }')"
echo "answers: $( [[ -f output.txt ]] && wc -l < output.txt || echo none)"
[[ -f log.txt ]] && { echo "status lines: $(grep -vc DBG log.txt)"; grep -v "DBG: FILE" log.txt | head -5; } || true
if [[ -n "$keep" ]]; then
  cp output.txt plupresets.dat "$keep"/ 2>/dev/null || true
  for tag in lq skap; do cp -r "$tag" "$keep/$tag"; done
  [[ -f log.txt ]] && sed 's/^.* DBG: /DBG: /' log.txt > "$keep/log.txt"
  true
fi
