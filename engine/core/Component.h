#pragma once
// Behaviour attached to an object. Hooks run in this order: OnCreate (once, when the object is made
// active or first activated) -> OnEnable (each activation) -> OnStart (first active frame, before
// the first Update) -> Update / LateUpdate each frame -> OnDisable -> OnDestroy.
#include <functional>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;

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
    // Calls fn once after the given game (or real) seconds, unless cancelled (through the handle,
    // alone, or all of them with CancelInvokes) or the owner is destroyed first.
    InvokeHandle Invoke(float seconds, std::function<void()> fn, bool realTime = false);
    void CancelInvokes();

protected:
    Component() = default;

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
    int updateIndex_ = -1;           // place in the update list while live
    std::vector<uint32_t> routines_; // scheduler slots of this owner's routines
};

} // namespace engine
