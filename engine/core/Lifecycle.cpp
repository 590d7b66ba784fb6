/*
 * Runs component hooks by comparing each component's recorded state with the flags of its object.
 * Additions and activity changes go straight to Sync, or gather in a pending list while a build is
 * open. Sync feeds the update list and the start queue, which RunStarts, RunUpdates and
 * RunLateUpdates then walk; destroyed objects wait in a queue until FlushDestroys. The lists hold
 * raw component pointers, so a component being deleted must pass through ComponentGone, which
 * blanks its entries without moving the others.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace engine::detail {
namespace {

int buildDepth = 0;
std::vector<Component*> pending; // added or re-activated while a build is open
std::vector<Component*> live;    // update order; holes are nullptr until compacted
bool liveHoles = false;
std::vector<Component*> startQueue; // enabled, OnStart not run yet
std::vector<Ref<Object>> destroyQueue;
// Swapped with destroyQueue for each round, so an OnDestroy that queues more objects never grows
// the list being walked.
std::vector<Ref<Object>> destroyBatch;

// Hooks may activate other trees while a sync runs, so each nesting level has its own list.
// A deque keeps references to outer levels valid while it grows.
std::deque<std::vector<Component*>> scratchPool;
size_t scratchDepth = 0;

// Borrows the next free list for one scope. Scopes nest, so the depth works as a stack, and the
// lists stay in the pool where ComponentGone can reach them.
class Scratch {
public:
    Scratch() {
        if (scratchDepth == scratchPool.size()) scratchPool.emplace_back();
        list_ = &scratchPool[scratchDepth++];
        list_->clear();
    }
    ~Scratch() {
        list_->clear();
        --scratchDepth;
    }
    std::vector<Component*>& List() { return *list_; }

private:
    std::vector<Component*>* list_;
};

} // namespace

void Lifecycle::Collect(Object& root, std::vector<Component*>& out) {
    for (auto& c : root.components_)
        out.push_back(c.get());
    for (auto& child : root.children_)
        Collect(*child, out);
}

// New entries go to the end, and the stored index lets RemoveLive find its slot without a search.
void Lifecycle::AddLive(Component* c) {
    if (!c->frameHooks_) return; // its Update and LateUpdate are Component's own, empty
    c->updateIndex_ = static_cast<int>(live.size());
    live.push_back(c);
}

// Leaves a hole because erasing would shift the entries an update loop is walking and make their
// stored indices wrong. The -1 turns a second call into a no-op.
void Lifecycle::RemoveLive(Component* c) {
    if (c->updateIndex_ >= 0) {
        live[static_cast<size_t>(c->updateIndex_)] = nullptr;
        c->updateIndex_ = -1;
        liveHoles = true;
    }
}

void Lifecycle::Sync(std::vector<Component*>& list) {
    // Pass 1: every OnCreate of the batch before any OnEnable.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        Object& o = *c->object_;
        if (!c->created_ && o.activeInHierarchy_ && !o.dying_) {
            // Set before the hook, so a nested sync started from OnCreate does not run it again.
            c->created_ = true;
            c->OnCreate();
        }
    }
    // Pass 2: enable or disable to match the flags as they are now (earlier hooks may have
    // changed them).
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        Object& o = *c->object_;
        // enabled_ is left out on purpose of the routine check below: disabling just the component
        // runs OnDisable but lets its routines go on.
        bool running = o.activeInHierarchy_ && !o.dying_;
        bool want = running && c->enabled_ && c->created_;
        if (want && !c->live_) {
            c->live_ = true;
            AddLive(c);
            // A component disabled and enabled again before its start is queued twice; started_
            // makes RunStarts skip the second entry.
            if (!c->started_) startQueue.push_back(c);
            c->OnEnable();
        } else if (!want && c->live_) {
            c->live_ = false;
            RemoveLive(c);
            c->OnDisable();
        }
        // An inactive owner's routines stop where they wait.
        if (!running && !c->routines_.empty()) RoutineScheduler::StopAll(c);
    }
}

void Lifecycle::ComponentAdded(Component* c) {
    if (buildDepth > 0) {
        pending.push_back(c);
        return;
    }
    Scratch s;
    s.List().push_back(c);
    Sync(s.List());
}

void Lifecycle::SyncTree(Object& root) {
    if (buildDepth > 0) {
        // A component may land in pending more than once in a build. Sync acts only on
        // differences, so the repeats do nothing.
        Collect(root, pending);
        return;
    }
    Scratch s;
    Collect(root, s.List());
    Sync(s.List());
}

void Lifecycle::SyncComponent(Component* c) {
    ComponentAdded(c);
}

void Lifecycle::BeginBuild() {
    ++buildDepth;
}

void Lifecycle::EndBuild() {
    if (--buildDepth > 0) return;
    Scratch s;
    // Empties pending before any hook runs, so a hook that opens a build of its own collects into
    // a separate list.
    s.List().swap(pending);
    Sync(s.List());
}

void Lifecycle::AbortBuild() {
    // An inner abort leaves pending alone, as it also holds components of the outer build; the
    // inner ones blank their entries when they are deleted.
    if (--buildDepth > 0) return;
    pending.clear();
}

bool Lifecycle::Building() {
    return buildDepth > 0;
}

void Lifecycle::ComponentGone(Component* c) {
    RemoveLive(c);
    c->live_ = false;
    if (!c->started_) std::replace(startQueue.begin(), startQueue.end(), c, static_cast<Component*>(nullptr));
    if (!pending.empty()) std::replace(pending.begin(), pending.end(), c, static_cast<Component*>(nullptr));
    for (auto& list : scratchPool)
        std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
    if (!c->routines_.empty()) RoutineScheduler::StopAll(c);
    DelayedCalls::Cancel(c);
}

bool Lifecycle::StartsPending() {
    return !startQueue.empty();
}

// Closes the holes first, keeping the order: [A, null, B] becomes [A, B] and B's index goes from 2
// to 1. This moves entries, so it must not be called from inside an update pass.
void Lifecycle::RunStarts() {
    if (liveHoles) {
        size_t w = 0;
        for (Component* c : live) {
            if (!c) continue;
            c->updateIndex_ = static_cast<int>(w);
            live[w++] = c;
        }
        live.resize(w);
        liveHoles = false;
    }
    // OnStart may enable more components; they start in this same pass.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i];
        // One disabled before its start is passed over here and queued again by Sync when it is
        // next enabled.
        if (c && c->live_ && !c->started_) {
            c->started_ = true;
            c->OnStart();
        }
    }
    startQueue.clear();
}

void Lifecycle::ReserveLive(size_t more) {
    live.reserve(live.size() + more);
}

void Lifecycle::RunUpdates() {
    // The count is fixed up front: components enabled during the pass are appended beyond it and
    // wait for the next one. Indexing stays valid if the list reallocates.
    size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live[i];
        if (c && c->started_) c->Update();
    }
}

void Lifecycle::RunLateUpdates() {
    size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live[i];
        // A component first enabled during RunUpdates is already listed, but gets no LateUpdate
        // until its OnStart has run.
        if (c && c->started_) c->LateUpdate();
    }
}

void Lifecycle::MarkDestroyed(Object& obj, bool dying) {
    obj.destroyed_ = true;
    if (dying) obj.dying_ = true;
    for (auto& child : obj.children_)
        MarkDestroyed(*child, dying);
}

void Lifecycle::QueueDestroy(Object* obj) {
    if (!obj || obj->destroyed_) return;
    // Marks without dying_, so hooks such as Update go on until the flush; only routines and
    // delayed calls stop now.
    MarkDestroyed(*obj, false);
    Scratch s;
    Collect(*obj, s.List());
    for (Component* c : s.List()) {
        if (!c->routines_.empty()) RoutineScheduler::StopAll(c);
        DelayedCalls::Cancel(c);
    }
    destroyQueue.emplace_back(obj);
}

void Lifecycle::KeepDestroyed(Object* obj) {
    if (obj && obj->destroyed_) destroyQueue.emplace_back(obj);
}

void Lifecycle::DestroyNow(Object* obj) {
    // With dying_ set on the whole subtree, Sync sees nothing as running and disables every live
    // component in it.
    MarkDestroyed(*obj, true);
    {
        Scratch s;
        Collect(*obj, s.List());
        Sync(s.List()); // OnDisable, routines stop
        for (Component* c : s.List()) {
            // OnDestroy pairs with OnCreate: a component whose object was never active gets
            // neither.
            if (c && c->created_ && !c->destroyCalled_) {
                c->destroyCalled_ = true;
                c->OnDestroy();
            }
        }
    }
    std::unique_ptr<Object> owned = obj->Detach();
    owned.reset();
}

void Lifecycle::FlushDestroys() {
    // OnDestroy may destroy more; a few rounds settle any sane tree.
    for (int round = 0; round < 64 && !destroyQueue.empty(); ++round) {
        destroyBatch.swap(destroyQueue);
        for (auto& ref : destroyBatch) {
            // The reference is empty when the object already went with an earlier entry, for
            // instance as a child of it.
            if (Object* o = ref.Get()) DestroyNow(o);
        }
        destroyBatch.clear();
    }
    if (!destroyQueue.empty()) {
        Log::Error("Destroy keeps queueing objects from OnDestroy; " + std::to_string(destroyQueue.size()) +
                   " left for the next frame");
    }
}

// Drops queued destroys without running their hooks, and leaves the update list and the start
// queue as they are.
void Lifecycle::Reset() {
    buildDepth = 0;
    pending.clear();
    destroyQueue.clear();
    destroyBatch.clear();
}

} // namespace engine::detail
