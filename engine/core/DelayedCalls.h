#pragma once
// Engine-internal: calls made after a delay (Component::Invoke, delayed Destroy).
#include <functional>

namespace engine {

class Component;

class DelayedCalls {
public:
    // owner may be nullptr for engine-owned calls.
    static void Add(Component* owner, double seconds, bool realTime, std::function<void()> fn);
    static void Cancel(Component* owner);
    static void Tick();
    static void Clear();
};

} // namespace engine
