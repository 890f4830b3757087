#!/usr/bin/env bash
# The pictures of the window programs under Wine in docs/windows.md: runs
# the Windows installer test on a built Windows tree with screenshots on,
# and turns the window dumps into PNG files in docs/ (netpbm converts them;
# installed here when missing).
#   tools/windows_screenshots.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v xwdtopnm >/dev/null || apt-get install -y -qq --no-install-recommends netpbm >/dev/null
dumps=$(mktemp -d)
trap 'rm -rf "$dumps"' EXIT
version=$(sed -n 's/^project(kelvra VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cmake --build "$root/build-win" --target installer >/dev/null
KELVRA_SCREENSHOTS=$dumps bash "$root/tests/windows_installer_test.sh" "$root/build-win" "$root" "$version"
for window in vexogui kelvraind; do
  xwdtopnm "$dumps/$window.xwd" 2>/dev/null | pnmcrop 2>/dev/null | pnmtopng >"$root/docs/windows-$window.png"
done
ls -l "$root"/docs/windows-*.png
