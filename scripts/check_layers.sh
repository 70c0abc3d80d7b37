#!/usr/bin/env bash
# Fails on an include that reaches upward between the project's libraries. The order is the
# top-level CMakeLists.txt's ZS_FOLDERS list: a library includes itself and those listed before it.
# Tests, benchmarks and fuzz targets sit above everything and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=$(sed -n '/set(ZS_FOLDERS/,/)/p' CMakeLists.txt | sed -e 's/set(ZS_FOLDERS//' -e 's/)//' | tr -s ' \n' ' ')
[ -n "${folders// /}" ] || { echo "check_layers: no ZS_FOLDERS list in CMakeLists.txt"; exit 1; }

existing=()
for f in $folders; do [ -d "$f" ] && existing+=("$f"); done

grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.in' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' \
    "${existing[@]}" |
  awk -v folders="$folders" '
    BEGIN { n = split(folders, list, " "); for (i = 1; i <= n; ++i) rank[list[i]] = i }
    # The longest listed folder that is a prefix of the path.
    function lib(path,    i, best) {
      best = ""
      for (i = 1; i <= n; ++i)
        if ((path == list[i] || index(path, list[i] "/") == 1) && length(list[i]) > length(best)) best = list[i]
      return best
    }
    {
      split($0, parts, ":"); file = parts[1]; line = parts[2]
      match($0, /"[^"]+"/); target = substr($0, RSTART + 1, RLENGTH - 2)
      own = lib(file); to = lib(target)
      if (own != "" && to != "" && rank[to] > rank[own]) {
        printf "%s:%s: %s includes %s, from %s, which comes after it in ZS_FOLDERS\n", file, line, own, target, to
        bad = 1
      }
    }
    END { exit bad }'
