/*
 * Runs the engine one frame at a time: Step advances the clock, then calls the lifecycle,
 * routines, delayed calls, scene changes and the hooked phases in a fixed order. Hooks sit in
 * per-phase lists sorted by order, and AddHook and RemoveHook leave a list's layout alone while
 * its phase runs, settling the changes afterwards. Reset empties the subsystems and hooks, then
 * rebuilds from the installed systems and tells the reset listeners, both of which outlive it.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A FramePhase value indexes an array of this size, and Step runs five phases, so a new phase
// needs this raised too.
constexpr int kPhaseCount = 5;

struct Hook {
    int id;
    int order;
    std::function<void()> fn;
    bool alive;
};

struct Phase {
    std::vector<Hook> hooks;
    std::vector<Hook> added; // added while the phase runs
    bool running = false;
    // Some hook has alive == false, so Settle has something to erase.
    bool dead = false;
};

struct State {
    Phase phases[kPhaseCount];
    struct System {
        std::string name;
        std::function<void()> install;
        std::function<void()> reset;
    };
    std::vector<System> systems;
    std::vector<std::pair<int, std::function<void()>>> resetListeners;
    // Shared by hooks and reset listeners, and not rewound by Reset, so an id kept from before a
    // Reset matches no later hook.
    int nextId = 1;
    bool inFrame = false;
};

State& S() {
    static auto* s = new State();
    return *s;
}

void Insert(std::vector<Hook>& hooks, Hook hook) {
    // upper_bound puts equal orders in the order they were added: with 0, 0, 5 present, a new 0
    // lands at index 2.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), hook.order,
                               [](int order, const Hook& h) { return order < h.order; });
    hooks.insert(at, std::move(hook));
}

void Settle(Phase& p) {
    if (p.dead) {
        p.hooks.erase(std::remove_if(p.hooks.begin(), p.hooks.end(), [](const Hook& h) { return !h.alive; }),
                      p.hooks.end());
        p.dead = false;
    }
    for (auto& h : p.added)
        Insert(p.hooks, std::move(h));
    p.added.clear();
}

void RunPhase(FramePhase phase) {
    Phase& p = S().phases[static_cast<int>(phase)];
    if (p.hooks.empty()) return;
    p.running = true;
    // A destructor, so the phase is settled even when a hook throws.
    struct Done {
        Phase& p;
        ~Done() {
            p.running = false;
            Settle(p);
        }
    } done{p};
    for (size_t i = 0; i < p.hooks.size(); ++i) {
        // A hook removed by an earlier one in the same pass is skipped here, though its entry is
        // still in the list.
        if (p.hooks[i].alive) p.hooks[i].fn();
    }
}

} // namespace

int Runtime::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    State& s = S();
    Phase& p = s.phases[static_cast<int>(phase)];
    Hook hook{s.nextId++, order, std::move(fn), true};
    int id = hook.id;
    if (p.running) {
        p.added.push_back(std::move(hook));
    } else {
        Insert(p.hooks, std::move(hook));
    }
    return id;
}

void Runtime::RemoveHook(int id) {
    for (Phase& p : S().phases) {
        for (auto& h : p.hooks) {
            if (h.id != id || !h.alive) continue;
            h.alive = false;
            p.dead = true;
            // A hook that removes itself is still running: free it once the phase is over.
            if (!p.running) Settle(p);
            return;
        }
        for (auto it = p.added.begin(); it != p.added.end(); ++it) {
            if (it->id == id) {
                // Still waiting to join the phase, so it isn't being run and can be erased at
                // once.
                p.added.erase(it);
                return;
            }
        }
    }
}

void Runtime::Step(double realSeconds) {
    State& s = S();
    if (s.inFrame) {
        Log::Error("Runtime::Step called from inside a frame; ignored");
        return;
    }
    s.inFrame = true;
    // Clears the flag on an exception too; otherwise every later Step would be refused.
    struct Leave {
        ~Leave() { S().inFrame = false; }
    } leave;

    // Goes first because routines compare the frame count and clocks with those stored when they
    // suspended.
    Time::Advance(realSeconds);
    RunPhase(FramePhase::Input);
    detail::Lifecycle::RunStarts();
    detail::Lifecycle::RunUpdates();
    RunPhase(FramePhase::AfterUpdate);
    RoutineScheduler::Tick();
    detail::Lifecycle::RunLateUpdates();
    RunPhase(FramePhase::AfterLateUpdate);
    DelayedCalls::Tick();
    RunPhase(FramePhase::EndOfFrame);
    detail::Lifecycle::FlushDestroys();
    SceneManager::ProcessPending();
    // Flushed again so that what the scene change destroyed need not wait for the next frame.
    detail::Lifecycle::FlushDestroys();
    RunPhase(FramePhase::Render);
}

void Runtime::ReserveComponentRoom(size_t more) {
    detail::Lifecycle::ReserveLive(more);
}

void Runtime::ReserveCallRoom(size_t more) {
    DelayedCalls::Reserve(more);
}

double Runtime::SecondsUntilDue() {
    if (detail::Lifecycle::StartsPending() || SceneManager::HasPending()) return 0;
    // Infinity means nothing waits on a clock, so with no timed routine and a delayed call due in
    // 0.5 the result is 0.5.
    return std::min(RoutineScheduler::SecondsUntilDue(), DelayedCalls::SecondsUntilDue());
}

bool Runtime::InFrame() {
    return S().inFrame;
}

void Runtime::Reset() {
    State& s = S();
    SceneManager::ResetState();
    detail::Lifecycle::FlushDestroys();
    detail::Lifecycle::Reset();
    RoutineScheduler::Clear();
    DelayedCalls::Clear();
    for (Phase& p : s.phases) {
        p.hooks.clear();
        p.added.clear();
        p.dead = false;
    }
    Templates::ClearHooks();
    Time::Reset();
    // Copies: a system's functions may install another system.
    auto systems = s.systems;
    // All resets run before the first install, so no system's reset can undo what another has just
    // installed.
    for (auto& system : systems) {
        if (system.reset) system.reset();
    }
    for (auto& system : systems)
        system.install();
    // Also a copy, so listeners may add or remove others; one removed during this loop is still
    // called.
    auto listeners = s.resetListeners;
    for (auto& [id, fn] : listeners)
        fn();
}

bool Runtime::InstallSystem(std::string_view name, std::function<void()> install,
                            std::function<void()> reset) {
    State& s = S();
    for (const auto& system : s.systems) {
        if (system.name == name) return false;
    }
    // Listed before install runs, so a nested call with the same name returns false instead of
    // recursing.
    s.systems.push_back({std::string(name), install, std::move(reset)});
    install();
    return true;
}

int Runtime::AddResetListener(std::function<void()> fn) {
    State& s = S();
    int id = s.nextId++;
    s.resetListeners.emplace_back(id, std::move(fn));
    return id;
}

void Runtime::RemoveResetListener(int id) {
    auto& l = S().resetListeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

} // namespace engine
