#pragma once
// While Object::Clone copies a tree: which object or component of the original became which copy.
// Components use it in OnCloned to point their references into the copied tree.
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
public:
    // The copy of something in the original tree; nullptr for anything outside it.
    template <class T> T* Find(const T* original) const {
        if (!original) return nullptr;
        auto it = copies_.find(static_cast<const detail::Tracked*>(original));
        return it == copies_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // A reference into the original tree becomes one to the copy; any other stays as it was.
    template <class T> Ref<T> Map(const Ref<T>& ref) const {
        T* copy = Find(ref.Get());
        return copy ? Ref<T>(copy) : ref;
    }
    template <class T> T* Map(T* original) const {
        T* copy = Find(original);
        return copy ? copy : original;
    }

    void Add(const detail::Tracked* original, detail::Tracked* copy) { copies_[original] = copy; }

private:
    std::unordered_map<const detail::Tracked*, detail::Tracked*> copies_;
};

} // namespace engine
