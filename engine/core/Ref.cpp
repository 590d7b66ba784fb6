/*
 * Hands out slots from one growing vector, reusing the index freed last before adding another.
 * Release changes the generation before listing the slot, so its next owner is never taken for the
 * former one.
 */
#include "engine/core/Ref.h"

namespace engine::detail {
namespace {

// Never freed: objects may still be deleted during static destruction at exit.
std::vector<uint32_t>& FreeSlots() {
    static auto* list = new std::vector<uint32_t>();
    return *list;
}

} // namespace

std::vector<TrackSlot>& TrackTable::Slots() {
    // One element is there from the start, so the first Acquire gets index 1.
    static auto* slots = new std::vector<TrackSlot>(1);
    return *slots;
}

uint32_t TrackTable::Acquire(Tracked* target) {
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    if (!freeSlots.empty()) {
        uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        // The generation stays as Release left it.
        slots[index].target = target;
        return index;
    }
    slots.push_back({target, 1});
    return static_cast<uint32_t>(slots.size() - 1);
}

void TrackTable::Release(uint32_t index) {
    TrackSlot& s = Slots()[index];
    s.target = nullptr;
    if (++s.generation == 0) s.generation = 1; // 0 is the empty Ref's generation
    FreeSlots().push_back(index);
}

void TrackTable::Renew(uint32_t index) {
    TrackSlot& s = Slots()[index];
    if (++s.generation == 0) s.generation = 1;
}

} // namespace engine::detail
