#!/usr/bin/env bash
# Fails when a source file includes a header of a folder that its own
# folder may not use (tools/layers.txt names, for each folder, the folders
# it may include).
#   tools/check_layers.sh [tree]      default: this source tree
# LAYERS_FILE=FILE takes the list from FILE instead.
# Headers under tests/support/ serve every layer's unit tests, so including
# one counts as including what it includes: a unit test may use only the
# support headers that stay within what its folder may use.
set -euo pipefail
tree=${1:-$(dirname "$0")/..}
layers=$(cd "$(dirname "${LAYERS_FILE:-$(dirname "$0")/layers.txt}")" && pwd)/$(basename "${LAYERS_FILE:-layers.txt}")
cd "$tree"

mapfile -t sources < <(find . \( -name .git -o -name 'build*' \) -prune -o \
  -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
[[ ${#sources[@]} -gt 0 ]] || { echo "no sources under $tree" >&2; exit 2; }

# Every quoted include as "file<TAB>header".
grep -H -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "${sources[@]}" /dev/null |
  sed -E 's/^([^:]*):.*"([^"]*)"$/\1\t\2/' |
  awk -F'\t' -v layersFile="$layers" '
    # The longest folder listed that holds the path, or "".
    function folderOf(path,   folder, best) {
      best = ""
      for (folder in listed) {
        if ((path == folder || index(path, folder "/") == 1) && length(folder) > length(best)) {
          best = folder
        }
      }
      return best
    }
    # Marks every folder that `folder` reaches through its line, once.
    function reachFrom(origin, folder,   i) {
      for (i = 1; i <= direct[folder]; i++) {
        if ((origin SUBSEP uses[folder, i]) in may) continue
        may[origin, uses[folder, i]] = 1
        reachFrom(origin, uses[folder, i])
      }
    }
    # Adds to reach[file] everything the support header reaches, once.
    function expand(file, header,   i, k) {
      if ((file SUBSEP header) in seen) return
      seen[file SUBSEP header] = 1
      for (i = 1; i <= count[header]; i++) {
        k = included[header, i]
        reachCount[file]++; reach[file, reachCount[file]] = k; via[file, reachCount[file]] = header
        if (k ~ /^tests\/support\//) expand(file, k)
      }
    }
    BEGIN {
      while ((getline line < layersFile) > 0) {
        if (line ~ /^[[:space:]]*(#|$)/) continue
        if (line !~ /^[^:[:space:]]+:/) { print "not a layer line: " line > "/dev/stderr"; exit 2 }
        folder = substr(line, 1, index(line, ":") - 1)
        listed[folder] = 1; direct[folder] = 0
        n = split(substr(line, index(line, ":") + 1), names, /[[:space:]]+/)
        for (i = 1; i <= n; i++) {
          if (names[i] == "") continue
          if (names[i] == "*") { everything[folder] = 1; continue }
          direct[folder]++; uses[folder, direct[folder]] = names[i]
        }
      }
      if (length(listed) == 0) { print "no layers in " layersFile > "/dev/stderr"; exit 2 }
      for (folder in listed) {
        for (i = 1; i <= direct[folder]; i++) {
          if (!(uses[folder, i] in listed)) {
            print folder " may use " uses[folder, i] ", which has no line" > "/dev/stderr"; exit 2
          }
        }
        reachFrom(folder, folder)
      }
    }
    {
      count[$1]++; included[$1, count[$1]] = $2
      files[$1] = 1
    }
    END {
      bad = 0
      for (file in files) {
        own = folderOf(file)
        if (own == "" || own in everything) continue
        reachCount[file] = 0
        for (i = 1; i <= count[file]; i++) {
          k = included[file, i]
          reachCount[file]++; reach[file, reachCount[file]] = k; via[file, reachCount[file]] = ""
          if (k ~ /^tests\/support\//) expand(file, k)
        }
        for (i = 1; i <= reachCount[file]; i++) {
          k = reach[file, i]
          if (k !~ /\//) continue              # a header beside the file
          other = folderOf(k)
          if (other == "" || other == own) continue
          if (k ~ /^tests\/support\//) continue  # judged by what it includes
          if ((own SUBSEP other) in may) continue
          how = via[file, i] == "" ? "" : " (through " via[file, i] ")"
          printf "%s includes %s%s: %s may not use %s\n", file, k, how, own, other
          bad = 1
        }
      }
      exit bad
    }'
