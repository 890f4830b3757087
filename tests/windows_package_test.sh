#!/usr/bin/env bash
# The Windows zip as a shop gets it: builds it from the Windows tree,
# unpacks it into an empty folder, and checks that it holds the fourteen
# programs at its top and nothing else that runs there, the demo store with
# each sub-driver in its work folder, the manuals with the man pages as
# text and the nightly job, and the README with Windows line ends; that
# every program starts under Wine and says its version and usage; and that
# a store copied from the packaged demo store passes kelvra-check.
#   tests/windows_package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
work=$(mktemp -d /tmp/kelvra-windows-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
wine() { bash "$source/tools/wine_run.sh" "$build/wine-prefix" "$@" 2>/dev/null; }

cmake --build "$build" --target package >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; exit 1; }
unzip -q "$build/kelvra-$version-win64.zip" -d "$work" || exit 1
top=$work

programs=(kelvra kelvra-check kelvra-status skapeth lq30com skapcom listpad26 listpad13 hourfill tagfill tagdept
  VexoGui KelvraInd netscale)
[[ $(cd "$top" && ls ./*.exe | wc -l) -eq ${#programs[@]} ]] || fail "programs: $(ls "$top")"
for program in "${programs[@]}"; do
  said=$(wine "$top/$program.exe" --version | tr -d '\r')
  [[ $said == "$program $version" ]] || fail "$program.exe --version said: $said"
  said=$(wine "$top/$program.exe" --help | tr -d '\r')
  [[ ${said,,} =~ usage|synopsis ]] || fail "$program.exe --help said: $said"
done
for file in README.txt demo-store/vexo.ini demo-store/subdrivs.cfg docs/windows.md \
  docs/backoffice.md docs/README.md docs/man/kelvra.txt docs/man/kelvra-sim-netscale.txt \
  docs/nightly.bat demo-store/subdrivers/net/skapeth.exe demo-store/subdrivers/lq30/lq30com.exe \
  demo-store/subdrivers/skapc/skapcom.exe; do
  [[ -s $top/$file ]] || fail "no $file"
done
grep -q "Kelvra $version for Windows" "$top/README.txt" || fail "README.txt names no version"
for text in README.txt docs/man/kelvra.txt docs/nightly.bat; do
  [[ $(grep -c $'\r$' "$top/$text") -eq $(wc -l <"$top/$text") ]] || fail "$text has lines without CR LF"
done
grep -q "^EXIT STATUS" <(tr -d '\r' <"$top/docs/man/kelvra.txt") || fail "the kelvra man page as text: $(head -5 "$top/docs/man/kelvra.txt")"

store=$work/store
cp -r "$top/demo-store" "$store"
said=$(cd "$store" && wine "$top/kelvra-check.exe" | tr -d '\r')
[[ $? -eq 0 && $said == *"0 error(s)"* ]] || fail "kelvra-check on the demo store said: $said"

((failures == 0)) && echo "the Windows package is whole"
exit $((failures > 0))
