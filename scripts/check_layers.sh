#!/usr/bin/env bash
# Fails on an include that reaches upward between the project's libraries, or between the layers
# inside a library. The library order is the top-level CMakeLists.txt's ZS_FOLDERS list: a library
# includes itself and those listed before it. A library whose layers README.md states (a line
# "  - `LIB/` layers: a < b < c" in its Layout section) keeps its root files below every layer (or
# where the line puts ".", when the library's front door sits on top of its layers), and
# a file in a layer includes its own layer, the root and the layers before it; a sub-folder missing
# from the line is reported. Tests, benchmarks and fuzz targets sit above everything and are not
# checked.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=$(sed -n '/set(ZS_FOLDERS/,/)/p' CMakeLists.txt | sed -e 's/set(ZS_FOLDERS//' -e 's/)//' | tr -s ' \n' ' ')
[ -n "${folders// /}" ] || { echo "check_layers: no ZS_FOLDERS list in CMakeLists.txt"; exit 1; }

# "lib|a b c" per library with stated layers.
layers=$(sed -n 's/^ *- `\([^`]*\)\/` layers: \(.*\)$/\1|\2/p' README.md | tr -d '<' | tr -s ' ')

existing=()
for f in $folders; do [ -d "$f" ] && existing+=("$f"); done

grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.in' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' \
    "${existing[@]}" |
  awk -v folders="$folders" -v layers="$layers" '
    BEGIN {
      n = split(folders, list, " "); for (i = 1; i <= n; ++i) rank[list[i]] = i
      m = split(layers, lines, "\n")
      for (i = 1; i <= m; ++i) {
        split(lines[i], kv, "|"); k = split(kv[2], subs, " ")
        stated[kv[1]] = 1
        for (j = 1; j <= k; ++j) layer[kv[1] "|" subs[j]] = j
      }
    }
    # The longest listed folder that is a prefix of the path.
    function lib(path,    i, best) {
      best = ""
      for (i = 1; i <= n; ++i)
        if ((path == list[i] || index(path, list[i] "/") == 1) && length(list[i]) > length(best)) best = list[i]
      return best
    }
    # The layer of a path inside its library: "." for the root files.
    function layerOf(path, l,    rest) {
      rest = substr(path, length(l) + 2)
      return index(rest, "/") ? substr(rest, 1, index(rest, "/") - 1) : "."
    }
    # The root files rank below every layer, unless the line places them ("." among the layers).
    function layerRank(l, s) { return ((l "|" s) in layer) ? layer[l "|" s] : (s == "." ? 0 : -1) }
    {
      split($0, parts, ":"); file = parts[1]; line = parts[2]
      match($0, /"[^"]+"/); target = substr($0, RSTART + 1, RLENGTH - 2)
      own = lib(file); to = lib(target)
      if (own != "" && to != "" && rank[to] > rank[own]) {
        printf "%s:%s: %s includes %s, from %s, which comes after it in ZS_FOLDERS\n", file, line, own, target, to
        bad = 1
      }
      if (own != "" && own == to && (own in stated)) {
        from = layerOf(file, own); into = layerOf(target, own)
        if (layerRank(own, from) < 0) {
          if (!((own "|" from) in told)) printf "%s: %s/%s/ is not in the layers README.md states for %s\n", file, own, from, own
          told[own "|" from] = 1; bad = 1
        } else if (layerRank(own, into) > layerRank(own, from) && from != into) {
          printf "%s:%s: %s/ includes %s, from the layer %s/, which comes after it in README.md\n", file, line, own "/" from, target, into
          bad = 1
        }
      }
    }
    END { exit bad }'
