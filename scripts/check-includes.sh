#!/usr/bin/env bash
# Checks the include order of the sources under a root (default: the repository): engine/ includes
# nothing from game/, and each folder of engine/ and of game/ includes only itself and the folders
# before it in the lists below. Every spelling of an include counts: "game/x.h", <game/x.h>,
# "../battle_ui/x.h", "./x.h". A quoted name is looked up beside the including file first, then
# from the root, as the compiler does; a name in angle brackets from the root only.
# Prints each include out of order and exits 1 when there is one.
#   scripts/check-includes.sh [ROOT]
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root"

engine_layers=(math core audio save render tween world ui app)
game_layers=(data text common fx battle battle_ui world shell scenes)

# Every include of the sources under the given folders, one line each: FILE:LINE:TARGET, TARGET
# the included file's path from the root with "." and ".." resolved.
includes() {
    local files
    mapfile -t files < <(find "$@" \( -name '*.cpp' -o -name '*.h' \) -type f 2>/dev/null | sort)
    [ "${#files[@]}" -gt 0 ] || return 0
    awk '
      function norm(p,   n, parts, out, i, k, r) {
          n = split(p, parts, "/"); k = 0
          for (i = 1; i <= n; i++) {
              if (parts[i] == "" || parts[i] == ".") continue
              if (parts[i] == "..") { if (k == 0) return ""; k--; continue }
              out[++k] = parts[i]
          }
          r = out[1]
          for (i = 2; i <= k; i++) r = r "/" out[i]
          return r
      }
      function exists(p,   line, ok) {
          ok = (getline line < p) >= 0
          close(p)
          return ok
      }
      match($0, /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^<>"]+[>"]/) {
          s = substr($0, RSTART, RLENGTH)
          quoted = index(s, "\"") > 0
          sub(/^[^<"]*[<"]/, "", s)
          sub(/[>"]$/, "", s)
          here = FILENAME
          sub(/[^\/]*$/, "", here)
          t = ""
          if (quoted) {
              beside = norm(here s)
              if (beside != "" && exists(beside)) t = beside
          }
          if (t == "") t = norm(s)
          if (t != "") print FILENAME ":" FNR ":" t
      }' "${files[@]}"
}

bad=0

# engine/ never reaches game/.
if [ -d engine ]; then
    hits="$(includes engine | awk -F: '$3 ~ /^game\//')"
    if [ -n "$hits" ]; then
        echo "$hits"
        echo "engine/ includes game code (the lines above)"
        bad=1
    fi
fi

# layers TOP LAYER...: lowest first, a folder of TOP may include itself and the folders before it,
# never one after it, and every folder of TOP must be in the list.
layers() {
    local top="$1" i later hits dir name
    shift
    local list=("$@")
    [ -d "$top" ] || return 0
    for i in "${!list[@]}"; do
        [ -d "$top/${list[$i]}" ] || continue
        for later in "${list[@]:$((i + 1))}"; do
            hits="$(includes "$top/${list[$i]}" | awk -F: -v p="$top/$later/" 'index($3, p) == 1')"
            if [ -n "$hits" ]; then
                echo "$hits"
                echo "$top/${list[$i]} must not include $top/$later (the lines above)"
                bad=1
            fi
        done
    done
    for dir in "$top"/*/; do
        [ -d "$dir" ] || continue
        name="$(basename "$dir")"
        if [[ " ${list[*]} " != *" $name "* ]]; then
            echo "$top/$name is not in the layer list of scripts/check-includes.sh"
            bad=1
        fi
    done
}
layers engine "${engine_layers[@]}"
layers game "${game_layers[@]}"

[ "$bad" -eq 0 ] || echo "includes out of order (above)"
exit "$bad"
