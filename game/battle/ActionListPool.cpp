#include "game/battle/ActionListPool.h"

#include <utility>

namespace {

// Lists run side by side (power firings are not awaited), a few dozen at the most.
constexpr size_t MaxKept = 64;
// A buffer grown for an unusually long list is let go rather than kept for ever.
constexpr size_t MaxKeptCapacity = 64;
// A new buffer has room for a card row's repeated hits.
constexpr size_t FirstCapacity = 8;

// Never freed: a routine stopped while the program's statics go may still give its list back.
std::vector<std::vector<Action>>& Kept() {
    static auto* kept = [] {
        auto* v = new std::vector<std::vector<Action>>();
        v->reserve(MaxKept);
        return v;
    }();
    return *kept;
}

} // namespace

std::vector<Action> ActionListPool::Take() {
    auto& kept = Kept();
    if (kept.empty()) {
        std::vector<Action> list;
        list.reserve(FirstCapacity);
        return list;
    }
    std::vector<Action> list = std::move(kept.back());
    kept.pop_back();
    return list;
}

void ActionListPool::Give(std::vector<Action>&& list) {
    std::vector<Action> buffer = std::move(list);
    buffer.clear();
    auto& kept = Kept();
    if (buffer.capacity() == 0 || buffer.capacity() > MaxKeptCapacity || kept.size() >= MaxKept) return;
    kept.push_back(std::move(buffer));
}
