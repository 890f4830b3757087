#!/usr/bin/env bash
# The configuration program on the demo store, sending to simulated scales:
# builds everything, copies demo/store to build/vexogui-run, links kelvra,
# VexoGui and the sub-drivers into it, starts simulated scales for its five
# scales and opens VexoGui there (extra arguments go to VexoGui, e.g.
# -STANDARDUSER). What the scales received is in build/vexogui-run/scales/:
# net-trace.txt (every request to the network scales), 21.txt and 22.txt
# (the lines the serial scales took). The simulators stop with VexoGui.
# Needs a desktop; QT_QPA_PLATFORM=offscreen runs it without one.
set -euo pipefail
source "$(dirname "$0")/demo_run.sh"
demo_run vexogui-run

# VexoGui works on the store it stands in, and starts the engine beside it.
ln -s "$bin/VexoGui" VexoGui
ln -s "$bin/kelvra" kelvra
./VexoGui "$@"
