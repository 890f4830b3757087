#!/usr/bin/env bash
# The package as a shop gets it: builds the Debian package from this build
# tree, unpacks it into an empty folder tree (as dpkg would install it, but
# without installing), and checks that every program in it starts and
# says its version and usage, every console program has its man page, the
# library dependencies are declared, the desktop entries start what is
# there, and every command-line example of the manuals works as written.
#
# An example is a fenced block right after a line "<!-- example -->" (in
# Markdown) or "; example" (in a man page source). It runs with bash -e in a
# store that kelvra-store made from the packaged demo store, while the
# packaged simulated scales play the store's five scales as a person starts
# them (kelvra-store --simulate: what they get goes to scales/ of the
# store), and must end with exit code 0. Words after "example" change that:
# "exit=N" for another exit code, "folder=empty" to run in an empty folder,
# "scales=none" to start no scales, "store=NAME" to go on in the store of
# the block before: the blocks of one manual marked with the same NAME run
# one after another in one store, with the same scales running, as a
# person types them (each block starts in the store folder, and its words
# other than store= count for the first block only). They must follow each
# other in the manual; once one fails, the rest of them are skipped. A
# block in a list item stands at its item's indentation, marker and fences
# too; its lines lose that indentation.
#
# usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
work=$(mktemp -d)
pids=()
failures=0

stop_scales() {
  ((${#pids[@]} > 0)) && kill "${pids[@]}" 2>/dev/null && wait "${pids[@]}" 2>/dev/null
  pids=()
  return 0
}
trap 'stop_scales; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- the package ------------------------------------------------------------
if ! cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
deb=$(ls "$work"/package/kelvra_"$version"-*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root" || exit 1
bin=$root/usr/bin
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libsodium23 libstdc++6 qt6-qpa-plugins; do
  [[ $depends == *"$library"* ]] || fail "Depends does not name $library: $depends"
done
[[ -f $root/usr/share/kelvra/demo-store/subdrivs.cfg ]] || fail "no demo store"
# The distribution's checks: no error (its warnings are listed in the
# release notes). Lintian warns when run as root; that is no finding.
said=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian: $said"
[[ -f $root/usr/share/doc/kelvra/backoffice.md ]] || fail "no manuals"

# --- every program starts ---------------------------------------------------
export QT_QPA_PLATFORM=offscreen
consoles=(kelvra kelvra-check kelvra-status kelvra-store skapeth lq30com skapcom listpad26 listpad13 hourfill
  tagfill tagdept kelvra-sim-netscale kelvra-sim-serialscale)
for program in "${consoles[@]}" KelvraInd VexoGui; do
  said=$("$bin/$program" --version 2>&1)
  [[ $? -eq 0 && $said == "$program $version" ]] || fail "$program --version said: $said"
  said=$("$bin/$program" --help 2>&1)
  [[ $? -eq 0 && ${said,,} =~ usage|synopsis ]] || fail "$program --help said: $said"
done
for program in "${consoles[@]}"; do
  page=$root/usr/share/man/man1/$program.1.gz
  gzip -dc "$page" 2>/dev/null | grep -q "^\.TH \"$program\" \"1\"" || fail "no man page for $program"
done
[[ $(ls "$bin" | wc -l) -eq $((${#consoles[@]} + 2)) ]] || fail "unexpected programs: $(ls "$bin")"

# --- the window programs and their desktop entries ---------------------------
for window in KelvraInd VexoGui; do
  said=$("$root/usr/lib/kelvra/$window" --version 2>&1)
  [[ $said == "$window $version" ]] || fail "lib/kelvra/$window --version said: $said"
done
for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
  command=$(sed -n 's/^Exec=//p' "$entry")
  [[ $command == KelvraInd || $command == VexoGui ]] || fail "$entry starts $command"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "$entry has no icon $icon"
done
# Started from the menu (in the home folder), the indicator makes the
# store ~/kelvra-store and runs the engine on its back-office file; no
# scale answers here, so the run ends with exit code 5.
mkdir -p "$work/home"
(cd "$work/home" && HOME=$work/home PATH=$bin:$PATH timeout 120 KelvraInd >/dev/null 2>&1)
code=$?
store=$work/home/kelvra-store
[[ $code -eq 5 && -s $store/log.txt && -L $store/VexoGui ]] ||
  fail "KelvraInd from the menu ended with $code"
# Started in a store, it takes that store.
(cd "$store" && HOME=$work/elsewhere PATH=$bin:$PATH timeout 120 KelvraInd -l log2.txt >/dev/null 2>&1)
code=$?
[[ $code -eq 5 && -s $store/log2.txt && ! -e $work/elsewhere ]] ||
  fail "KelvraInd in a store ended with $code"

# --- kelvra-store on a store from elsewhere ---------------------------------
# Paths as the old platform wrote them are linked; one leading out of the
# store, or onto a file of the store's own, is not.
other=$work/other/shop/store
mkdir -p "$other/keep"
echo "the shop's own" >"$other/keep/tagfill"
printf '%s\r\n' '"A","a","./subdrivers/x/","skapeth",1,1,1' '"B","b","..\..\","skapcom",1,1,1' \
  '"C","c","subdrivers\y\","lq30com.exe",1,1,1' '"D","d","keep","tagfill",1,1,1' \
  >"$other/subdrivs.cfg"
"$bin/kelvra-store" --link "$other" 2>"$work/other/said.txt" || fail "kelvra-store --link failed"
[[ $(readlink "$other/subdrivers/x/skapeth") == "$bin/skapeth" ]] || fail "skapeth not linked"
[[ $(readlink "$other/subdrivers/y/lq30com") == "$bin/lq30com" ]] || fail "lq30com not linked"
[[ $(readlink "$other/VexoGui") == "$root/usr/lib/kelvra/VexoGui" ]] || fail "VexoGui not linked"
[[ ! -e $work/other/skapcom ]] || fail "a link was made outside the store"
[[ $(cat "$other/keep/tagfill") == "the shop's own" ]] || fail "a file of the store was replaced"
[[ $(grep -c "not linked" "$work/other/said.txt") -eq 2 ]] || fail "kelvra-store said: $(cat "$work/other/said.txt")"
# A store whose subdrivers folder is a link to a folder outside it gets no
# links made there.
linked=$work/linked/store
mkdir -p "$linked" "$work/linked/outside"
ln -s "$work/linked/outside" "$linked/subdrivers"
cp "$other/subdrivs.cfg" "$linked/subdrivs.cfg"
"$bin/kelvra-store" --link "$linked" 2>"$work/linked/said.txt" || fail "kelvra-store --link failed"
[[ -z $(ls -A "$work/linked/outside") ]] || fail "links were made outside the store: $(ls -R "$work/linked/outside")"
grep -q "its folder is a link that leads out of the store: ./subdrivers/x/skapeth" "$work/linked/said.txt" ||
  fail "kelvra-store said: $(cat "$work/linked/said.txt")"

# --- kelvra-store --simulate ends well --------------------------------------
# However the simulation ends (its seconds run out, ctrl-c, kill), it ends
# with exit code 0, its simulators with it, and takes along the line links
# it made, and only those: a line of the shop's own is never taken over.
# ctrl-c reaches a terminal's foreground job, whose process group is its
# own and does not ignore SIGINT; job control (set -m) gives the background
# job here the same, since a background command of a script without job
# control ignores SIGINT, and no shell can catch a signal ignored at its
# start.
simulated=$work/simulated
PATH=$bin:$PATH kelvra-store "$simulated" >/dev/null || fail "kelvra-store $simulated"
mkdir -p "$simulated/subdrivers/skapc"
ln -s /dev/null "$simulated/subdrivers/skapc/line"
set -m
for how in seconds SIGINT SIGTERM; do
  said=$work/simulated-$how.txt
  if [[ $how == seconds ]]; then
    "$bin/kelvra-store" --simulate "$simulated" 1 >"$said" 2>&1 &
  else
    "$bin/kelvra-store" --simulate "$simulated" >"$said" 2>&1 &
  fi
  job=$!
  for _ in $(seq 300); do
    grep -q "are ready" "$said" && break
    sleep 0.1
  done
  [[ -L $simulated/subdrivers/lq30/line ]] || fail "--simulate ($how) made no line for scale 21"
  case $how in
    SIGINT) kill -INT -- -"$job" ;; # ctrl-c: the whole foreground group
    SIGTERM) kill -TERM "$job" ;;
  esac
  wait "$job"
  code=$?
  [[ $code -eq 0 ]] || fail "--simulate ended with $code at $how: $(cat "$said")"
  [[ ! -L $simulated/subdrivers/lq30/line ]] || fail "--simulate left its line link at $how"
  ! kill -0 -- -"$job" 2>/dev/null || fail "--simulate left simulators running at $how"
  [[ $(readlink "$simulated/subdrivers/skapc/line") == /dev/null ]] ||
    fail "--simulate took over a line of the shop's own at $how"
done
set +m
grep -q "serial scale 22 is not simulated: subdrivers/skapc/line is there already" "$said" &&
  grep -q "simulating the scales 11 12 13 21 of config.cfg as it is now; a scale added to it later is simulated after a new start" "$said" ||
  fail "--simulate did not say which scales it serves: $(cat "$said")"

# --- the launchers start only the installed programs ------------------------
# A store with a program of its own in place of a window program: a link
# elsewhere is made a link to the installed program again, any other file
# is refused and never started.
planted=$work/planted
cp -R "$store" "$planted"
printf '#!/bin/sh\ntouch "%s/ran"\nexit 7\n' "$planted" >"$planted/KelvraInd.new"
chmod +x "$planted/KelvraInd.new"
ln -sfn "$planted/KelvraInd.new" "$planted/KelvraInd"
(cd "$planted" && HOME=$work/elsewhere PATH=$bin:$PATH timeout 120 KelvraInd -l log3.txt >/dev/null 2>&1)
code=$?
[[ $code -eq 5 && ! -e $planted/ran && $(readlink "$planted/KelvraInd") == "$root/usr/lib/kelvra/KelvraInd" ]] ||
  fail "KelvraInd over a foreign link ended with $code"
rm "$planted/KelvraInd"
mv "$planted/KelvraInd.new" "$planted/KelvraInd"
said=$(cd "$planted" && HOME=$work/elsewhere PATH=$bin:$PATH timeout 120 KelvraInd 2>&1)
code=$?
[[ $code -ne 0 && $code -ne 7 && ! -e $planted/ran && $said == *"not the installed KelvraInd"* ]] ||
  fail "a planted KelvraInd: exit code $code, said: $said"
rm "$planted/KelvraInd" "$planted/VexoGui"
printf '#!/bin/sh\ntouch "%s/ran"\n' "$planted" >"$planted/VexoGui"
chmod +x "$planted/VexoGui"
said=$(cd "$planted" && HOME=$work/elsewhere PATH=$bin:$PATH timeout 120 VexoGui 2>&1)
[[ ! -e $planted/ran && $said == *"not the installed VexoGui"* ]] || fail "a planted VexoGui was started: $said"

# --- the manuals' examples --------------------------------------------------
mkdir -p "$work/examples"
(cd "$source" && awk -v out="$work/examples" '
  FNR == 1 { marker = ""; inblock = 0 }
  inblock && /^ *```/ { inblock = 0; close(file); next }
  inblock && substr($0, 1, indent) == pad { $0 = substr($0, indent + 1) }
  # A man page source escapes a backslash with another one.
  inblock && FILENAME ~ /\.scd$/ { gsub(/\\\\/, "\\"); print > file; next }
  inblock { print > file; next }
  /^ *(; example|<!-- example)/ { marker = $0; sub(/^ */, "", marker); where = FILENAME ":" FNR; next }
  /^ *```/ && marker != "" {
    file = sprintf("%s/%03d.sh", out, ++n)
    print where " " marker > (file ".where"); close(file ".where")
    match($0, /^ */); indent = RLENGTH; pad = substr($0, 1, indent)
    printf "" > file; inblock = 1; marker = ""; next
  }
  { marker = "" }
' README.md docs/*.md docs/man/*.scd)

# start_scales STORE SAID: the packaged simulated scales play the scales
# of STORE, started as the manuals tell a person to (what they say goes to
# SAID); returns once they say they are ready.
start_scales() {
  PATH=$bin:$PATH kelvra-store --simulate "$1" >"$2" 2>&1 &
  pids+=($!)
  local simulator=$!
  for _ in $(seq 300); do
    grep -q "simulated scales are ready" "$2" && return 0
    kill -0 "$simulator" 2>/dev/null || break
    sleep 0.05
  done
  sed 's/^/    > /' "$2"
  return 1
}

examples=0
sequence=""       # manual:NAME of the store=NAME blocks whose store is in use
done_sequences=" "
failed_sequence=""
for example in "$work"/examples/*.sh; do
  [[ -e $example ]] || break
  examples=$((examples + 1))
  where=$(cat "$example.where")
  expected=0
  [[ $where =~ exit=([0-9]+) ]] && expected=${BASH_REMATCH[1]}
  name=""
  [[ $where =~ store=([^[:space:]]+) ]] && name="${where%%:*}:${BASH_REMATCH[1]}"
  if [[ -n $name && $name == "$sequence" ]]; then
    if [[ $failed_sequence == "$name" ]]; then
      echo "skipped: the example at ${where%% *}, after a failure in its store"
      continue
    fi
  else
    stop_scales
    [[ -n $sequence ]] && done_sequences+="$sequence "
    sequence=$name
    [[ -n $name && $done_sequences == *" $name "* ]] &&
      fail "the example at ${where%% *}: the blocks of store=${name#*:} do not follow each other"
    place=$work/run-$examples
    mkdir -p "$place"
    if [[ $where == *folder=empty* ]]; then
      folder=$place
    else
      folder=$place/store
      PATH=$bin:$PATH kelvra-store "$folder" >/dev/null || fail "kelvra-store $folder"
      if [[ $where != *scales=none* ]]; then
        start_scales "$folder" "$place/simulate.txt" || fail "$where: the simulated scales did not start"
      fi
    fi
  fi
  (cd "$folder" && PATH=$bin:$build/bin:$PATH timeout 120 bash -e "$example") >"$place/said.txt" 2>&1
  code=$?
  [[ -z $sequence ]] && stop_scales
  if [[ $code -ne $expected ]]; then
    fail "the example at ${where%% *} ended with $code, not $expected:"
    sed 's/^/    | /' "$example"
    sed 's/^/    > /' "$place/said.txt" | head -40
    failed_sequence=$sequence
  fi
done
stop_scales
((examples > 0)) || fail "no examples found"
echo "$examples examples run, $failures failure(s)"
((failures == 0))
