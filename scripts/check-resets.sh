#!/usr/bin/env bash
# Checks that the game's globals go back to their start through GameReset (game/data/GameReset.h)
# at every runtime reset: a reference (engine::Ref) held by a static or at file scope is cleared
# with GameReset::Clears in its own file, and no file of game/ but game/data/GameReset.cpp goes to
# the runtime's reset itself (Runtime::InstallSystem, Runtime::AddResetListener).
# Prints each one that fails and exits 1 when there is one.
#   scripts/check-resets.sh [ROOT]
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root"
[ -d game ] || exit 0
mapfile -t files < <(find game \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
[ "${#files[@]}" -gt 0 ] || exit 0
bad=0

# FILE:LINE:NAME of each reference declared static (a class's, a function's) or at file scope
# (no indent: namespaces are not indented). Members of a class are indented and not static.
refs="$(awk '
    /^[[:space:]]*((static|inline|thread_local)[[:space:]]+)*engine::Ref<[^;]*>[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(=[^;]*|\{[^;]*\})?;/ {
        if ($0 !~ /^[^[:space:]]/ && $0 !~ /^[[:space:]]*((inline|thread_local)[[:space:]]+)*static[[:space:]]/) next
        name = $0
        sub(/[[:space:]]*(=[^;]*|\{[^;]*\})?;.*$/, "", name)
        sub(/.*>[[:space:]]*/, "", name)
        print FILENAME ":" FNR ":" name
    }' "${files[@]}")"
while IFS=: read -r file line name; do
    [ -n "$file" ] || continue
    if ! grep -qF "GameReset::Clears($name)" "$file"; then
        echo "$file:$line: $name is not cleared at a reset (GameReset::Clears($name) in the same file)"
        bad=1
    fi
done <<<"$refs"

# The one way into the runtime's reset.
direct="$(grep -nHE '(InstallSystem|AddResetListener)[[:space:]]*\(' "${files[@]}" | grep -v '^game/data/GameReset\.cpp:' || true)"
if [ -n "$direct" ]; then
    echo "$direct"
    echo "game/ goes to the runtime's reset itself (the lines above): use GameReset::Add or GameReset::Installs"
    bad=1
fi

[ "$bad" -eq 0 ] || echo "globals outside the game's one reset (above)"
exit "$bad"
