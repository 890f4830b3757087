# Sourced by run_demo.sh, run_demo_windows.sh and run_vexogui.sh: builds everything, makes
# build/<name> a fresh copy of the demo store with the built sub-drivers in
# their work folders, and starts simulated scales for its five scales
# (three network scales on 127.0.0.11 to .13, an LQ30 and a SKAP serial
# scale on pseudo-terminals), stopped when the calling script ends. What
# the scales received goes to scales/ of the copy: net-trace.txt (every
# request to the network scales), 21.txt and 22.txt (the lines the serial
# scales took); a serial scale keeps the PLUs it is sent in
# scales/<n>-plus.txt and gives them back when asked. On return the current
# folder is the copy.

# demo_run NAME: NAME may also be an absolute path. With KELVRA_DEMO_BUILT=1
# in the environment nothing is built (a test that runs on a built tree).
demo_run() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  [[ ${KELVRA_DEMO_BUILT:-} == 1 ]] || bash "$root/tools/build.sh" >/dev/null
  bin=$root/build/bin
  run=$root/build/$1
  [[ $1 == /* ]] && run=$1
  rm -rf "$run"
  cp -r "$root/demo/store" "$run"
  cd "$run"

  # The sub-drivers are found in their work folders, as subdrivs.cfg says.
  mkdir -p subdrivers/net subdrivers/lq30 subdrivers/skapc scales
  ln -s "$bin/skapeth" subdrivers/net/skapeth
  ln -s "$bin/lq30com" subdrivers/lq30/lq30com
  ln -s "$bin/skapcom" subdrivers/skapc/skapcom

  pids=()
  trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
  start_demo_scales "$bin" . scales
}

# start_demo_scales BIN STORE SCALES: starts the simulated scales of a store
# made from the demo store (programs from BIN, what they received in the
# folder SCALES), adds their process ids to `pids` and waits until they
# listen. config.cfg names the serial lines subdrivers/<tag>/line.
start_demo_scales() {
  local bin=$1 store=$2 scales=$3
  mkdir -p "$scales"
  "$bin/netscale" --scale 11 --scale 12 --scale 13 --trace "$scales/net-trace.txt" \
    --ready "$scales/ready" &
  pids+=($!)
  "$bin/serialscale" --protocol lq30 --link "$store/subdrivers/lq30/line" \
    --received "$scales/21.txt" --records "$scales/21-plus.txt" &
  pids+=($!)
  "$bin/serialscale" --protocol skap --link "$store/subdrivers/skapc/line" \
    --received "$scales/22.txt" --records "$scales/22-plus.txt" &
  pids+=($!)
  for _ in $(seq 200); do
    [[ -e $scales/ready && -e $store/subdrivers/lq30/line && -e $store/subdrivers/skapc/line ]] &&
      return 0
    sleep 0.05
  done
  echo "the simulated scales did not start" >&2
  return 1
}
