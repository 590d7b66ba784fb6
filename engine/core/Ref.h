#pragma once
// Weak, checked references to objects and components. Every trackable thing owns a slot in one
// table; a slot's generation changes when its owner is deleted, so a Ref made earlier reads empty
// afterwards without any bookkeeping on the Ref's side (two integers, freely copyable).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

class Tracked;

struct TrackSlot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
};

// The slot table. Slot 0 is never used, so a default Ref reads empty.
class TrackTable {
public:
    static uint32_t Acquire(Tracked* target);
    static void Release(uint32_t index);
    // Changes a slot's generation while its owner lives on: Refs made earlier read empty.
    static void Renew(uint32_t index);
    static Tracked* Lookup(uint32_t index, uint32_t generation) {
        const auto& slots = Slots();
        if (index == 0 || index >= slots.size()) return nullptr;
        const TrackSlot& s = slots[index];
        return s.generation == generation ? s.target : nullptr;
    }
    static uint32_t Generation(uint32_t index) { return Slots()[index].generation; }

private:
    static std::vector<TrackSlot>& Slots();
};

// Base of Object and Component: gives each one a slot for the lifetime of its memory.
class Tracked {
public:
    // A copy is a new thing with a slot of its own (Refs to the original never read the copy).
    Tracked(const Tracked&) : trackIndex_(TrackTable::Acquire(this)) {}
    Tracked& operator=(const Tracked&) = delete;
    uint32_t TrackIndex() const { return trackIndex_; }

protected:
    Tracked() : trackIndex_(TrackTable::Acquire(this)) {}
    ~Tracked() { TrackTable::Release(trackIndex_); }
    // For a thing kept and used again as if new: every Ref made to it so far reads empty, as it
    // would had the thing been deleted and another made in its place.
    void RenewTrack() { TrackTable::Renew(trackIndex_); }

private:
    uint32_t trackIndex_;
};

} // namespace detail

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    template <class U>
    requires(!std::is_same_v<U, T>) Ref(const Ref<U>& other) { Assign(other.Get()); }

    T* Get() const {
        detail::Tracked* t = detail::TrackTable::Lookup(index_, generation_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        index_ = 0;
        generation_ = 0;
    }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    void Assign(T* p) {
        if (!p) return;
        const detail::Tracked* t = p;
        index_ = t->TrackIndex();
        generation_ = detail::TrackTable::Generation(index_);
    }
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
