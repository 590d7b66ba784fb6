#pragma once
// Engine-internal: drives the component hooks. Not for game code.
//
// Components added while a build is open (a scene builder, a template builder) get OnCreate and
// OnEnable only when the outermost build closes, so builders can configure components first and
// every OnCreate of a load runs before any OnStart.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Object;

namespace detail {

class Lifecycle {
public:
    static void ComponentAdded(Component* c);
    // Brings the hooks of a subtree in line with its active flags.
    static void SyncTree(Object& root);
    static void SyncComponent(Component* c);

    static void BeginBuild();
    static void EndBuild();
    // Closes a build whose builder threw: its components get no hooks (their tree is deleted).
    static void AbortBuild();
    static bool Building();
    // Called from ~Component, whatever path deletes it.
    static void ComponentGone(Component* c);

    static void RunStarts();
    // Room in the update list for `more` components than it holds now.
    static void ReserveLive(size_t more);
    static bool StartsPending();
    static void RunUpdates();
    static void RunLateUpdates();

    static void QueueDestroy(Object* obj);
    // Queues an object already marked destroyed that left the subtree it was destroyed with.
    static void KeepDestroyed(Object* obj);
    // Tears down queued objects (OnDisable, OnDestroy, delete); loops until no new ones appear.
    static void FlushDestroys();
    // OnDisable and OnDestroy for a whole subtree, then deletes it.
    static void DestroyNow(Object* obj);
    static void Reset();

private:
    static void Sync(std::vector<Component*>& list);
    static void Collect(Object& root, std::vector<Component*>& out);
    static void MarkDestroyed(Object& obj, bool dying);
    static void AddLive(Component* c);
    static void RemoveLive(Component* c);
};

// Keeps a build open for a scope, and closes it when a builder throws.
class BuildScope {
public:
    BuildScope() { Lifecycle::BeginBuild(); }
    ~BuildScope() {
        if (!closed_) Lifecycle::AbortBuild();
    }
    void Close() {
        closed_ = true;
        Lifecycle::EndBuild();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    bool closed_ = false;
};

} // namespace detail
} // namespace engine
