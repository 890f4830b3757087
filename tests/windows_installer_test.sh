#!/usr/bin/env bash
# The Windows installer (made beforehand) as a shop runs it, under Wine in a fresh prefix with
# a virtual screen (Xvfb), against the Linux tree's simulated scales:
# - a silent install (/S /STORE=C:\Shop\Store) puts the programs into
#   Program Files, makes the store from the demo store with its programs
#   and each sub-driver in its work folder, and the Start menu entries;
# - VexoGui.exe, started in the store as the standard user, sends the date
#   and time to every scale through kelvra.exe, driven by its keys, and
#   closes; no store file changes but the engine's own run files;
# - KelvraInd.exe runs kelvra.exe on the store and ends with its exit code,
#   for a run that reaches every scale and for one that cannot start;
# - the nightly job of the manuals runs the engine and passes its exit code on;
# - a silent uninstall removes the programs and the entries and leaves the
#   store's files as they were.
# With KELVRA_SCREENSHOTS=DIR it leaves a picture of each window there
# (X window dumps; tools/windows_screenshots.sh makes the manual's PNGs).
#   tests/windows_installer_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
work=$(mktemp -d /tmp/kelvra-windows-installer-XXXXXX)
prefix=$work/prefix
store=$prefix/drive_c/Shop/Store
scales=$work/scales
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
wine() { bash "$source/tools/wine_run.sh" "$prefix" "$@" 2>>"$work/wine-errors.txt"; }

installer=$build/kelvra-$version-setup.exe
[[ -f $installer ]] || { echo "no $installer: cmake --build $build --target installer"; exit 1; }

# A screen of our own, on a display number the server chooses.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

wine "$installer" /S '/STORE=C:\Shop\Store' || fail "the silent install failed"
programs=$prefix/drive_c/Program\ Files/Kelvra
menu=$prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Kelvra
for file in "$programs"/{kelvra,VexoGui,KelvraInd,netscale,uninstall}.exe "$programs/docs/windows.md" \
  "$store"/{config.cfg,kelvra.exe,VexoGui.exe,KelvraInd.exe,kelvra-check.exe} \
  "$store"/subdrivers/{net/skapeth.exe,lq30/lq30com.exe,skapc/skapcom.exe} \
  "$menu"/{VexoGui,KelvraInd,Manuals,Uninstall}.lnk; do
  [[ -s $file ]] || fail "the install made no ${file#"$prefix/"}"
done
((failures == 0)) || exit 1

# The store's serial scales on COM ports mapped onto the simulated lines.
source "$source/tools/demo_run.sh"
sed -i 's#"subdrivers/lq30/line"#"COM21"#; s#"subdrivers/skapc/line"#"COM22"#' "$store/config.cfg"
start_demo_scales "$source/build/bin" "$store" "$scales" || exit 1
ln -sfn "$store/subdrivers/lq30/line" "$prefix/dosdevices/com21"
ln -sfn "$store/subdrivers/skapc/line" "$prefix/dosdevices/com22"

# The store's files but those each engine run writes anew.
store_files() {
  (cd "$store" && find . -type f ! -path './subdrivers/*' ! -name '*.exe' \
    ! -name 'log*.txt' ! -name 'output*.txt' ! -name 'progress*.txt' ! -name 'journal.txt' \
    ! -name 'vexogui_*.txt' -print0 | sort -z | xargs -0 sha1sum)
}
snapshot() {
  [[ -n ${KELVRA_SCREENSHOTS:-} ]] && xwd -root -silent >"$KELVRA_SCREENSHOTS/$1.xwd"
}
# Waits up to a minute for a window of this title and prints its id.
window_of() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# True once each of the five scales has taken a date and time: the
# network scales' clock request (F1 2A), the LQ30's record 67 and the
# SKAP's record 0111, each with the date.
every_scale_has_the_time() {
  local scale date='[0-9]{2}-[0-9]{2}-20[0-9]{2};'
  for scale in 11 12 13; do
    grep -q "^$scale > F1 2A" "$scales/net-trace.txt" 2>/dev/null || return 1
  done
  grep -Eq "^67;$date" "$scales/21.txt" 2>/dev/null && grep -Eq "^0111;$date" "$scales/22.txt" 2>/dev/null
}

before=$(store_files)
(cd "$store" && wine 'C:\Shop\Store\VexoGui.exe' -STANDARDUSER) &
vexo=$!
if main=$(window_of "VEXO configuration"); then
  xdotool windowfocus --sync "$main"
  # From the store tree to the sheet's tabs, on to "Store date and time",
  # then "Check all" and "Send".
  xdotool key --delay 300 Tab Right alt+c
  snapshot vexogui
  xdotool key alt+s
  for _ in $(seq 1200); do every_scale_has_the_time && break; sleep 0.1; done
  every_scale_has_the_time || fail "not every scale got the date and time: $(cat "$scales"/{net-trace,21,22}.txt)"
  # The window takes keys again once the last send has ended.
  for _ in $(seq 300); do
    [[ -z $(xdotool search --onlyvisible --name "Sending to the scales" 2>/dev/null) ]] && break
    sleep 0.1
  done
  xdotool windowfocus --sync "$main" key alt+F4
else
  fail "VexoGui showed no window"
fi
for _ in $(seq 300); do kill -0 "$vexo" 2>/dev/null || break; sleep 0.1; done
kill -0 "$vexo" 2>/dev/null && { fail "VexoGui did not close"; kill "$vexo"; }
after=$(store_files)
[[ $before == "$after" ]] || fail "VexoGui changed store files: $(diff <(echo "$before") <(echo "$after"))"

# KelvraInd ends with the engine's exit code: 0 for the demo job, and the
# engine's own code for an input file that does not exist.
rm -f "$store/log.txt" "$store/output.txt"
# An error box would wait for its OK: no run may take two minutes.
(cd "$store" && timeout 120 bash "$source/tools/wine_run.sh" "$prefix" 'C:\Shop\Store\KelvraInd.exe' \
  -i input.txt -o output.txt -l log.txt -p progress.txt 2>>"$work/wine-errors.txt") &
indicator=$!
[[ -n ${KELVRA_SCREENSHOTS:-} ]] && window_of "Progress Indicator" >/dev/null && snapshot kelvraind
wait "$indicator"
code=$?
[[ $code -eq 0 ]] && grep -q '^SOK,net,0' <(tr -d '\r' <"$store/log.txt") ||
  fail "KelvraInd on the demo job: exit code $code, log: $(cat "$store/log.txt")"
(cd "$store" && wine 'C:\Shop\Store\kelvra.exe' -i missing.txt -l missing-log.txt)
engine_code=$?
(cd "$store" && timeout 120 bash "$source/tools/wine_run.sh" "$prefix" 'C:\Shop\Store\KelvraInd.exe' \
  -i missing.txt -l missing-log.txt 2>>"$work/wine-errors.txt")
code=$?
[[ $engine_code -ne 0 && $code -eq $engine_code ]] ||
  fail "KelvraInd on a missing input file ended with $code, the engine with $engine_code"

# The nightly job of the manuals, on this store.
rm -f "$store/output.txt"
wine cmd /c "C:\\Program Files\\Kelvra\\docs\\nightly.bat" 'C:\Shop\Store'
code=$?
[[ $code -eq 0 && -s $store/output.txt ]] || fail "nightly.bat ended with $code"
rm -f "$store/missing-log.txt" "$store/nightly-failures.txt"

data=$(store_files)
wine 'C:\Program Files\Kelvra\uninstall.exe' /S || fail "the silent uninstall failed"
# The uninstaller copies itself away and returns at once: wait for the copy.
for _ in $(seq 300); do [[ -e $programs ]] || break; sleep 0.1; done
[[ ! -e $programs && ! -e $menu ]] || fail "the uninstall left $(ls "$programs" "$menu" 2>&1)"
[[ ! -e $store/kelvra.exe && ! -e $store/subdrivers/net/skapeth.exe ]] ||
  fail "the uninstall left programs in the store"
[[ $(store_files) == "$data" ]] || fail "the uninstall changed the store's files"

((failures == 0)) && echo "the Windows installer and window programs work"
exit $((failures > 0))
