#!/usr/bin/env bash
# Shows that tools/check_layers.sh fails on each kind of wrong include and
# passes a tree in order. Each case is a tiny tree of its own.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check <name> <expected exit code> <expected text or ""> <file:include>...
check() {
  local name=$1 expected=$2 text=$3
  shift 3
  local tree="$work/$name"
  mkdir -p "$tree"
  for entry in "$@"; do
    local file=${entry%%:*} include=${entry#*:}
    mkdir -p "$tree/$(dirname "$file")"
    [[ -n "$include" ]] && echo "#include \"$include\"" >> "$tree/$file" || touch "$tree/$file"
  done
  local output code
  output=$(bash "$here/tools/check_layers.sh" "$tree" 2>&1)
  code=$?
  if [[ $code -ne $expected || ( -n "$text" && "$output" != *"$text"* ) ]]; then
    echo "FAIL $name: exit code $code (expected $expected), output: $output"
    failures=$((failures + 1))
  fi
}

check in_order 0 "" \
  engine/run/a.cpp:engine/translate/b.h engine/translate/b.h:engine/protocol/c.h \
  engine/protocol/c.h:engine/base/d.h engine/base/d.h:common/e.h common/e.h:platform/f.h \
  platform/f.h:sys/types.h plugins/listpad/g.cpp:plugins/frame/h.h plugins/frame/h.h: \
  engine/base/d_test.cpp:tests/support/s.h tests/support/s.h:engine/base/d.h
check upward 1 "engine/protocol/c.h includes engine/run/a.h: engine/run is not below engine/protocol" \
  engine/protocol/c.h:engine/run/a.h engine/run/a.h:
check side_by_side 1 "engine/translate is not below engine/store" \
  engine/store/a.cpp:engine/translate/b.h engine/translate/b.h:
check through_support 1 "includes engine/translate/b.h (through tests/support/t.h)" \
  engine/base/d_test.cpp:tests/support/s.h tests/support/s.h:tests/support/t.h \
  tests/support/t.h:engine/translate/b.h engine/translate/b.h:
check part_of_a_folder_beside 1 \
  "configurator/gui/base is part of configurator, which is not below indicator" \
  indicator/a.cpp:configurator/gui/base/b.h configurator/gui/base/b.h:
check inside_one_folder 0 "" \
  configurator/gui/pages/a.cpp:configurator/gui/base/b.h configurator/gui/base/b.h: \
  configurator/main.cpp:configurator/gui/pages/a.h configurator/gui/pages/a.h:
check lower_to_tests 1 "tests is not below common" common/a.cpp:tests/b.h tests/b.h:

[[ $failures -eq 0 ]] && echo "layer check: all cases as expected"
exit $((failures > 0))
