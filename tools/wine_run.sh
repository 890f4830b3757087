#!/usr/bin/env bash
# Runs a program of the Windows tree under Wine, in the tree's own Wine
# prefix, which the first run makes (later runs wait for it under a lock):
#   tools/wine_run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# ctest of build-win runs every test program this way.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    # Only the run that makes the prefix waits for its server to end
    # (wineboot returns before the registry is on disk): a run that finds it
    # made would wait for the server of the programs running meanwhile.
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
      "$wine" wineboot --init >/dev/null 2>&1
      "$(dirname "$wine")/wineserver" --wait 2>/dev/null || wineserver --wait
    fi
  ) 9>"$WINEPREFIX.lock"
fi
# Wine's own services (services.exe and the like) start with the first
# program of a server's session and end some time after its last one. When
# a test program starts them they inherit its output, which ctest reads to
# its end: ctest then waits for them, and has been seen to wait for good.
# So a server that waits a minute for the next program is started here, and
# its services with a program of no use, both with no file of ours open.
server=$(dirname "$wine")/wineserver
[[ -x $server ]] || server=wineserver
"$server" -p60 </dev/null >/dev/null 2>&1 || true
"$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
# The program's console host may outlive it too, holding what the program
# was given as output. So the program writes into a file of its own, which
# is passed on once it has ended: what called us never waits for a host
# that stays.
output=$(mktemp "${TMPDIR:-/tmp}/kelvra-wine-XXXXXX")
trap 'rm -f "$output"' EXIT
status=0
"$wine" "$@" </dev/null >"$output" 2>&1 || status=$?
cat "$output"
exit "$status"
