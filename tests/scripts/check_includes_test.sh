#!/usr/bin/env bash
# The include-order check must refuse an include out of order in every spelling, and let the
# includes of the right order pass. Each case plants one include in a small tree of its own.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-includes.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# plant NAME FILE LINE: a fresh tree with a header in each of a few folders and LINE in FILE.
plant() {
    local tree="$work/$1"
    mkdir -p "$tree"/engine/{core,ui} "$tree"/game/{data,battle,battle_ui}
    for h in engine/core/Object.h engine/ui/Label.h game/data/Card.h game/battle/Fight.h game/battle_ui/CardView.h; do
        echo "#pragma once" >"$tree/$h"
    done
    mkdir -p "$(dirname "$tree/$2")"
    printf '%s\n' "$3" >>"$tree/$2"
    echo "$tree"
}

failed=0
refused=(
    'game/battle/Fight.cpp|#include "game/battle_ui/CardView.h"'
    'game/battle/Fight.cpp|#include <game/battle_ui/CardView.h>'
    'game/battle/Fight.cpp|#include "../battle_ui/CardView.h"'
    'game/battle/Fight.cpp|#include "./../battle_ui/CardView.h"'
    'game/battle/Fight.cpp|  #  include   "game/battle/../battle_ui/CardView.h"'
    'game/data/Card.cpp|#include "../battle/Fight.h"'
    'engine/core/Object.cpp|#include <game/data/Card.h>'
    'engine/core/Object.cpp|#include "../../game/data/Card.h"'
    'engine/core/Object.cpp|#include "../ui/Label.h"'
    'engine/core/Object.cpp|#include <engine/ui/Label.h>'
)
for i in "${!refused[@]}"; do
    tree="$(plant "refused$i" "${refused[$i]%%|*}" "${refused[$i]#*|}")"
    if "$check" "$tree" >/dev/null 2>&1; then
        echo "not refused: ${refused[$i]}"
        failed=1
    fi
done

passed=(
    'game/battle_ui/CardView.cpp|#include "../battle/Fight.h"'
    'game/battle_ui/CardView.cpp|#include <game/data/Card.h>'
    'game/battle/Fight.cpp|#include "Fight.h"'
    'game/battle/Fight.cpp|#include "engine/ui/Label.h"'
    'engine/ui/Label.cpp|#include "../core/Object.h"'
    'engine/ui/Label.cpp|#include <vector>'
)
for i in "${!passed[@]}"; do
    tree="$(plant "passed$i" "${passed[$i]%%|*}" "${passed[$i]#*|}")"
    if ! out="$("$check" "$tree" 2>&1)"; then
        echo "refused but in order: ${passed[$i]}"
        echo "$out"
        failed=1
    fi
done

# A folder the lists do not name is refused, so a new folder cannot slip past the order.
tree="$(plant unlisted game/newfolder/Thing.cpp '#include "game/data/Card.h"')"
if "$check" "$tree" >/dev/null 2>&1; then
    echo "not refused: a game/ folder the layer list lacks"
    failed=1
fi

[ "$failed" -eq 0 ] && echo "the include check refuses ${#refused[@]} spellings out of order and passes ${#passed[@]} in order"
exit "$failed"
