/*
 * Keeps the table of registered scenes and the list of loaded ones, and carries out loads and
 * unloads in two stages. Load, LoadAdditive, LoadAsync and Unload just queue a Request;
 * ProcessPending later takes the queue in order, runs preparations and hands loads to Build and
 * unloads to UnloadNow. A background load whose activation is held goes to a second queue and
 * comes round again at the next call. Everything works on one State, which builders, listeners and
 * object hooks may change while they run, hence the copies made before calling them.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

struct Request {
    enum class Kind { Replace, Additive, Unload } kind;
    std::string name;
    std::shared_ptr<SceneLoad> progress; // background loads only
    size_t prepared = 0;                 // preparations run for this load
};

struct State {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::map<std::string, std::vector<SceneManager::Preparation>, std::less<>> preparations;
    std::vector<std::unique_ptr<Scene>> loaded;
    Scene* active = nullptr;
    // Set only while a builder runs; Active() then prefers it to `active`.
    Scene* building = nullptr;
    std::vector<Request> requests;
    // Background loads that ProcessPending put back because their activation was not allowed yet.
    std::vector<Request> held;
    std::vector<std::pair<int, std::function<void(Scene&)>>> listeners;
    std::vector<std::pair<int, SceneManager::FailedListener>> failedListeners;
    int nextListener = 1;
};

// Never freed: see Ref.cpp.
State& S() {
    static auto* s = new State();
    return *s;
}

// Makes a load of an unknown name fail in the caller, not later at the end of the frame.
void RequireRegistered(std::string_view name) {
    if (!S().builders.count(name)) throw ResourceError("unknown scene \"" + std::string(name) + "\"");
}

// The scene must be in `loaded`. It leaves the list before it is freed, so Get and LoadedAt no
// longer find it by then. If it was active, the first scene left takes over: with A (active), B
// and C loaded, unloading A makes B active.
void UnloadNow(Scene* scene) {
    State& s = S();
    // OnDestroy may make objects; a few rounds empty any sane scene.
    for (int round = 0; round < 16 && scene->RootCount() > 0; ++round) {
        while (scene->RootCount() > 0)
            detail::Lifecycle::DestroyNow(scene->Root(scene->RootCount() - 1));
    }
    // Looked up only after the destroys, since an OnDestroy that calls CreateScene can make the
    // vector move its elements.
    auto it = std::find_if(s.loaded.begin(), s.loaded.end(), [&](auto& p) { return p.get() == scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    s.loaded.erase(it);
    if (s.active == scene) s.active = s.loaded.empty() ? nullptr : s.loaded.front().get();
    owned.reset();
}

// Runs up to `count` of the preparations the load has not run yet. One that fails is logged and
// the others still run.
void Prepare(Request& r, size_t count) {
    State& s = S();
    auto it = s.preparations.find(r.name);
    if (it == s.preparations.end()) return;
    const std::vector<SceneManager::Preparation> steps = it->second; // a step may register scenes
    for (; count > 0 && r.prepared < steps.size(); --count) {
        try {
            // Counted before the call, so a step that throws is not tried again next time.
            steps[r.prepared++]();
        } catch (const std::exception& e) {
            Log::Error("scene \"" + r.name + "\" failed to prepare: " + e.what());
        }
    }
}

void Build(const std::string& name, bool replace) {
    State& s = S();
    auto it = s.builders.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the loaded scenes alone.
    if (it == s.builders.end()) {
        Log::Error("unknown scene \"" + name + "\"");
        return;
    }
    SceneManager::Builder builder = it->second; // a builder may register scenes
    if (replace) SceneManager::UnloadAllNow();
    s.loaded.push_back(std::make_unique<Scene>(name));
    Scene* scene = s.loaded.back().get();
    // An additive load becomes active only when no other scene is.
    if (replace || !s.active) s.active = scene;
    Scene* outer = s.building;
    s.building = scene;
    try {
        detail::BuildScope scope;
        builder(*scene);
        // Put back before Close: from here Active() no longer picks this scene just because it is
        // being built.
        s.building = outer;
        scope.Close();
    } catch (const std::exception& e) {
        s.building = outer;
        Log::Error("scene \"" + name + "\" failed to build: " + e.what());
        // The BuildScope belongs to the try block, so it is already gone when the half-built scene
        // is destroyed.
        UnloadNow(scene);
        const std::string error = e.what();
        auto failed = s.failedListeners; // a listener may add or remove listeners
        for (auto& [id, fn] : failed)
            fn(name, error);
        return;
    }
    auto listeners = s.listeners; // a listener may add or remove listeners
    for (auto& [id, fn] : listeners)
        fn(*scene);
}

} // namespace

void SceneManager::Register(std::string name, Builder builder, std::vector<Preparation> preparations) {
    // Copies the name, which the next line moves away, so the two must stay in this order.
    S().preparations[name] = std::move(preparations);
    S().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return S().builders.count(name) > 0;
}

void SceneManager::Load(std::string_view name) {
    RequireRegistered(name);
    S().requests.push_back({Request::Kind::Replace, std::string(name), nullptr});
}

void SceneManager::LoadAdditive(std::string_view name) {
    RequireRegistered(name);
    S().requests.push_back({Request::Kind::Additive, std::string(name), nullptr});
}

// The request and the caller share the SceneLoad. Activation is allowed by default, so a caller
// that wants the load held must switch it off before the next ProcessPending.
std::shared_ptr<SceneLoad> SceneManager::LoadAsync(std::string_view name, bool additive) {
    RequireRegistered(name);
    auto load = std::make_shared<SceneLoad>();
    S().requests.push_back(
        {additive ? Request::Kind::Additive : Request::Kind::Replace, std::string(name), load});
    return load;
}

// Takes any name, as scenes from CreateScene need no registration; one that matches no loaded
// scene does nothing when its turn comes.
void SceneManager::Unload(std::string_view name) {
    S().requests.push_back({Request::Kind::Unload, std::string(name), nullptr});
}

bool SceneManager::IsLoaded(std::string_view name) {
    return Get(name) != nullptr;
}

Scene* SceneManager::Get(std::string_view name) {
    for (auto& scene : S().loaded) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

Scene* SceneManager::Active() {
    State& s = S();
    return s.building ? s.building : s.active;
}

size_t SceneManager::LoadedCount() {
    return S().loaded.size();
}

Scene* SceneManager::LoadedAt(size_t i) {
    return i < S().loaded.size() ? S().loaded[i].get() : nullptr;
}

int SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
    State& s = S();
    // Both kinds of listener draw ids from this counter, so one id fits at most one of them.
    // ResetState leaves it running, so an id from before a reset can't remove a newer listener.
    int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
    auto& f = S().failedListeners;
    f.erase(std::remove_if(f.begin(), f.end(), [id](auto& p) { return p.first == id; }), f.end());
}

int SceneManager::AddFailedListener(FailedListener listener) {
    State& s = S();
    int id = s.nextListener++;
    s.failedListeners.emplace_back(id, std::move(listener));
    return id;
}

// Runs no builder and calls no listeners. The reference stays good until the scene is unloaded,
// even as `loaded` grows, because the vector holds pointers.
Scene& SceneManager::CreateScene(std::string name) {
    State& s = S();
    s.loaded.push_back(std::make_unique<Scene>(std::move(name)));
    Scene* scene = s.loaded.back().get();
    if (!s.active) s.active = scene;
    return *scene;
}

bool SceneManager::HasPending() {
    return !S().requests.empty() || !S().held.empty();
}

void SceneManager::ProcessPending() {
    State& s = S();
    if (s.requests.empty() && s.held.empty()) return;
    // Held background loads stay ahead of newer requests, in the order they were made.
    std::vector<Request> work;
    work.swap(s.held);
    for (auto& r : s.requests)
        work.push_back(std::move(r));
    // Emptied before any work runs: a load asked for by a builder or listener below lands here and
    // waits for the next call.
    s.requests.clear();
    for (auto& r : work) {
        if (r.progress) {
            r.progress->progress_ = std::max(r.progress->progress_, 0.9f);
            if (!r.progress->allowActivation_) {
                // One step a call while held: with three preparations and two held calls, two have
                // run, and the third runs just before the build once activation is allowed. A held
                // load doesn't block the requests behind it.
                Prepare(r, 1);
                s.held.push_back(std::move(r));
                continue;
            }
        }
        if (r.kind != Request::Kind::Unload) Prepare(r, SIZE_MAX);
        switch (r.kind) {
        case Request::Kind::Unload:
            // Several loaded scenes can share a name, and Get finds the first, so this goes on
            // until none is left.
            while (Scene* scene = Get(r.name))
                UnloadNow(scene);
            break;
        case Request::Kind::Replace:
            Build(r.name, true);
            break;
        case Request::Kind::Additive:
            Build(r.name, false);
            break;
        }
        if (r.progress) {
            // Also reached when Build has logged a failure, so done means dealt with, not that the
            // scene is loaded.
            r.progress->progress_ = 1;
            r.progress->done_ = true;
        }
    }
}

void SceneManager::UnloadAllNow() {
    State& s = S();
    while (!s.loaded.empty())
        UnloadNow(s.loaded.back().get());
}

void SceneManager::ResetState() {
    // Comes first, so that whatever OnDestroy code queues or adds is cleared below as well.
    // Builders and preparations are kept.
    UnloadAllNow();
    State& s = S();
    s.requests.clear();
    s.held.clear();
    s.listeners.clear();
    s.failedListeners.clear();
    s.active = nullptr;
    s.building = nullptr;
}

} // namespace engine
