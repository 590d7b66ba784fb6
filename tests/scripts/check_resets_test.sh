#!/usr/bin/env bash
# The reset check must refuse a global reference that no reset clears and a reset that goes to the
# runtime past GameReset, and let the registered forms and plain members pass. Each case plants
# its lines in a small tree of its own.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-resets.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# plant NAME FILE TEXT: a fresh tree with TEXT (lines split at "|") in FILE.
plant() {
    local tree="$work/$1"
    mkdir -p "$(dirname "$tree/$2")"
    tr '|' '\n' <<<"$3" >"$tree/$2"
    echo "$tree"
}

failed=0
refused=(
    'game/world/Shop.h;    static inline engine::Ref<Shop> instance;'
    'game/world/Shop.cpp;engine::Ref<Shop> shown;'
    'game/world/Shop.cpp;    static engine::Ref<Shop> last = engine::Ref<Shop>();'
    'game/world/Shop.h;    static inline engine::Ref<Shop> instance;|    static inline const bool instanceReset = GameReset::Clears(other);'
    'game/world/Shop.cpp;    static const bool installed = engine::Runtime::InstallSystem("Shop", [] {}, [] {});'
    'game/world/Shop.cpp;    engine::Runtime::AddResetListener([] { Shop::Reset(); });'
)
for i in "${!refused[@]}"; do
    tree="$(plant "refused$i" "${refused[$i]%%;*}" "${refused[$i]#*;}")"
    if "$check" "$tree" >/dev/null 2>&1; then
        echo "not refused: ${refused[$i]}"
        failed=1
    fi
done

passed=(
    'game/world/Shop.h;    static inline engine::Ref<Shop> instance;|    static inline const bool instanceReset = GameReset::Clears(instance);'
    'game/world/Shop.cpp;engine::Ref<Shop> shown;|[[maybe_unused]] const bool shownReset = GameReset::Clears(shown);'
    'game/world/Shop.h;    engine::Ref<engine::Label> label_Price;|    std::vector<engine::Ref<Item>> items;'
    'game/world/Shop.cpp;    engine::Ref<Shop> self(this);'
    'game/data/GameReset.cpp;    return engine::Runtime::InstallSystem(name, std::move(install));'
)
for i in "${!passed[@]}"; do
    tree="$(plant "passed$i" "${passed[$i]%%;*}" "${passed[$i]#*;}")"
    if ! out="$("$check" "$tree" 2>&1)"; then
        echo "refused but registered: ${passed[$i]}"
        echo "$out"
        failed=1
    fi
done

[ "$failed" -eq 0 ] && echo "the reset check refuses ${#refused[@]} globals outside the reset and passes ${#passed[@]} forms"
exit "$failed"
