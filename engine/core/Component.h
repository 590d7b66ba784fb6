#pragma once
// Behaviour attached to an object. Hooks run in this order: OnCreate (once, when the object is made
// active or first activated) -> OnEnable (each activation) -> OnStart (first active frame, before
// the first Update) -> Update / LateUpdate each frame -> OnDisable -> OnDestroy.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineIds.h"

namespace engine {

class Object;
class Transform;
class CloneMap;

namespace detail {
class Lifecycle;
}

class Component : public detail::Tracked {
public:
    virtual ~Component();

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Runs the routine at once up to its first wait. On an inactive or destroyed owner it does
    // nothing and gives a handle that reads as done.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    // Room for n routines running at once, so that starting them later allocates nothing (a
    // component known to run many, given its room when it is made). RoutineRoom says how many fit.
    void ReserveRoutines(size_t n) { routines_.reserve(n); }
    size_t RoutineRoom() const { return routines_.capacity(); }
    // Calls fn once after the given game (or real) seconds, unless cancelled (through the handle,
    // alone, or all of them with CancelInvokes) or the owner is destroyed first.
    InvokeHandle Invoke(float seconds, std::function<void()> fn, bool realTime = false);
    void CancelInvokes();
    // For a component kept and used again as a new one (a pooled fighter, say): Refs taken to it
    // so far read empty from now on. Call it while nothing of its own (routines, invokes) runs.
    void ForgetRefs() { RenewTrack(); }

    // The copy hook of Object::Clone. A component that can be copied returns a fresh copy of its
    // settings, not attached to any object; the default (nullptr) leaves it out of copies, with a
    // warning. Most components write `return CloneOf(*this);` (their copy constructor).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Runs on the copy once the whole tree is copied, before its OnCreate: points references
    // into the original tree at their copies (`target = map.Map(target);`).
    virtual void OnCloned(const CloneMap& map) { (void)map; }

protected:
    Component() = default;
    // Copies the settings a subclass's copy constructor copies; the copy starts unattached, with
    // no routines, delayed calls or lifecycle state of its own. Only the enabled flag carries over.
    Component(const Component& other)
        : detail::Tracked(other), enabled_(other.enabled_), frameHooks_(other.frameHooks_) {}
    Component& operator=(const Component&) = delete;
    // nullptr when original is of a subclass of T that has no copy hook of its own (no slicing).
    template <class T> static std::unique_ptr<Component> CloneOf(const T& original) {
        if (typeid(original) != typeid(T)) return nullptr;
        return std::make_unique<T>(original);
    }

private:
    friend class Object;
    friend class detail::Lifecycle;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false; // OnCreate has run
    bool live_ = false;    // OnEnable has run without a matching OnDisable
    bool started_ = false; // OnStart has run
    bool destroyCalled_ = false;
    // Whether its Update or LateUpdate may do anything: only such components go in the update
    // list, which every frame walks twice (most components have neither). Set from the type it
    // is made as (Object::AddComponent); made any other way, it counts as having them.
    bool frameHooks_ = true;
    int updateIndex_ = -1;        // place in the update list while live
    detail::RoutineIds routines_; // scheduler slots of this owner's routines
};

namespace detail {
// False when T takes both Update and LateUpdate from Component as they are (empty); true when
// either is T's own or a base's between, or when that cannot be told (an overloaded name).
template <class T> consteval bool HasFrameHooks() {
    if constexpr (requires {
                      &T::Update;
                      &T::LateUpdate;
                  })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()> ||
               !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
} // namespace detail

} // namespace engine
