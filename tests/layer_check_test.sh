#!/usr/bin/env bash
# Shows that tools/check_layers.sh passes a tree in order and fails on each
# kind of wrong include, and that an include planted across each line of
# tools/layers.txt fails. Each case is a tiny tree of its own, checked
# against the real tools/layers.txt.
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
  engine/base/d_test.cpp:tests/support/s.h tests/support/s.h:engine/base/d.h \
  configurator/gui/pages/store/p.cpp:common/e.h
check upward 1 "engine/protocol/c.h includes engine/run/a.h: engine/protocol may not use engine/run" \
  engine/protocol/c.h:engine/run/a.h engine/run/a.h:
check side_by_side 1 "engine/store may not use engine/translate" \
  engine/store/a.cpp:engine/translate/b.h engine/translate/b.h:
check through_support 1 "includes engine/translate/b.h (through tests/support/t.h)" \
  engine/base/d_test.cpp:tests/support/s.h tests/support/s.h:tests/support/t.h \
  tests/support/t.h:engine/translate/b.h engine/translate/b.h:
check part_of_a_folder_beside 1 "indicator may not use configurator/gui/base" \
  indicator/a.cpp:configurator/gui/base/b.h configurator/gui/base/b.h:
check inside_one_folder 0 "" \
  configurator/gui/pages/a.cpp:configurator/gui/base/b.h configurator/gui/base/b.h: \
  configurator/main.cpp:configurator/gui/pages/a.h configurator/gui/pages/a.h:
check lower_to_tests 1 "common may not use tests" common/a.cpp:tests/b.h tests/b.h:

# An include across each line: for every folder of the list, a folder it
# may not use. A folder added to the list needs a line here.
across=(
  "platform common" "common engine/base" "engine/base engine/macro"
  "engine/macro engine/protocol" "engine/protocol engine/translate"
  "engine/translate engine/store" "engine/store engine/translate" "engine/run engine/check"
  "engine/check engine/status" "engine/status engine/base" "subdrivers engine/base"
  "plugins engine/base" "configurator/data engine/run" "progress engine/base"
  "indicator configurator/gui/base" "configurator/gui/base configurator/gui/send"
  "configurator/gui/send configurator/gui/dialogs" "configurator/gui/dialogs configurator/gui/pages"
  "configurator/gui/pages configurator/gui/pages/store"
  "configurator/gui/pages/store configurator/gui/pages/scale"
  "configurator/gui/pages/department configurator/gui/pages/store"
  "configurator/gui/pages/scale configurator/gui/pages/department"
  "configurator/gui configurator" "configurator indicator"
)
covered=" "
for pair in "${across[@]}"; do
  read -r folder other <<<"$pair"
  check "across_${folder//\//_}" 1 "$folder may not use $other" \
    "$folder/planted.cpp:$other/planted.h" "$other/planted.h:"
  covered+="$folder "
done
while read -r folder rest; do
  folder=${folder%:}
  [[ $rest == "*" || $covered == *" $folder "* ]] && continue
  echo "FAIL: no planted include across the line of $folder"
  failures=$((failures + 1))
done < <(grep -Ev '^[[:space:]]*(#|$)' "$here/tools/layers.txt")

[[ $failures -eq 0 ]] && echo "layer check: all cases as expected"
exit $((failures > 0))
