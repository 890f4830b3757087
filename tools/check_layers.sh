#!/usr/bin/env bash
# Fails when a source file includes a header of a layer that is not below
# its own (tools/layers.txt gives the order).
#   tools/check_layers.sh [tree]      default: this source tree
# Headers under tests/support/ serve every layer's unit tests, so including
# one counts as including what it includes: a unit test may use only the
# support headers that stay below its own layer.
set -euo pipefail
tree=${1:-$(dirname "$0")/..}
layers=${LAYERS_FILE:-$(dirname "$0")/layers.txt}
cd "$tree"

mapfile -t sources < <(find . \( -name .git -o -name 'build*' \) -prune -o \
  -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
[[ ${#sources[@]} -gt 0 ]] || { echo "no sources under $tree" >&2; exit 2; }

# Every quoted include as "file<TAB>header".
grep -H -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "${sources[@]}" /dev/null |
  sed -E 's/^([^:]*):.*"([^"]*)"$/\1\t\2/' |
  awk -F'\t' -v layersFile="$layers" '
    function layerOf(path,   best, n, prefix) {
      best = -1; n = 0
      for (prefix in level) {
        if ((path == prefix || index(path, prefix "/") == 1) && length(prefix) > n) {
          best = level[prefix]; n = length(prefix); folderOf[path] = prefix
        }
      }
      return best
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
      n = 0
      while ((getline line < layersFile) > 0) {
        if (line ~ /^[[:space:]]*(#|$)/) continue
        n++; split(line, names, /[[:space:]]+/)
        for (i in names) if (names[i] != "") level[names[i]] = n
      }
      if (n == 0) { print "no layers in " layersFile > "/dev/stderr"; exit 2 }
    }
    {
      count[$1]++; included[$1, count[$1]] = $2
      files[$1] = 1
    }
    END {
      bad = 0
      for (file in files) {
        reachCount[file] = 0
        for (i = 1; i <= count[file]; i++) {
          k = included[file, i]
          reachCount[file]++; reach[file, reachCount[file]] = k; via[file, reachCount[file]] = ""
          if (k ~ /^tests\/support\// && file !~ /^tests\/support\//) expand(file, k)
        }
        own = layerOf(file); ownFolder = folderOf[file]
        if (own < 0) continue
        for (i = 1; i <= reachCount[file]; i++) {
          k = reach[file, i]
          if (k !~ /\//) continue          # a header beside the file
          other = layerOf(k); otherFolder = folderOf[k]
          if (other < 0) continue           # not one of ours
          if (otherFolder == ownFolder) continue
          if (k ~ /^tests\/support\//) continue  # judged by what it includes
          how = via[file, i] == "" ? "" : " (through " via[file, i] ")"
          if (other >= own) {
            printf "%s includes %s%s: %s is not below %s\n", file, k, how, otherFolder, ownFolder
            bad = 1
            continue
          }
          # A folder inside another is a part of it: it is below only
          # what the folder holding it is below.
          for (prefix in level) {
            if (index(otherFolder, prefix "/") != 1 || level[prefix] < own) continue
            if (ownFolder == prefix || index(ownFolder, prefix "/") == 1) continue
            printf "%s includes %s%s: %s is part of %s, which is not below %s\n", file, k, how,
                   otherFolder, prefix, ownFolder
            bad = 1
          }
        }
      }
      exit bad
    }'
