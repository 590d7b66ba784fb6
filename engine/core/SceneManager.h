#pragma once
// Scenes are registered by name with a builder that makes their objects; there are no scene
// files. Loads and unloads take effect at the end of the frame in which they were asked for.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// Progress of a background load. Progress stops at 0.9 while activation is held; once allowed,
// the scene is built at the end of the frame and Progress reads 1.
class SceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }
    bool AllowActivation() const { return allowActivation_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Work a scene's build would otherwise do itself and that can be done ahead (filling a cache
    // its builder reads).
    using Preparation = std::function<void()>;

    // The preparations run while a background load of the scene waits for its activation, one a
    // frame, so that a long build is spread over the frames of a loading screen; whatever has not
    // run when the scene is built runs then, before the builder. Registering again replaces both.
    static void Register(std::string name, Builder builder, std::vector<Preparation> preparations = {});
    static bool IsRegistered(std::string_view name);
    // Replaces every loaded scene. Throws ResourceError for a name that was never registered.
    static void Load(std::string_view name);
    static void LoadAdditive(std::string_view name);
    static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, bool additive);
    static void Unload(std::string_view name);
    static bool IsLoaded(std::string_view name);
    static Scene* Get(std::string_view name);
    // Where objects made with no parent go: the scene of the last full load, else the first loaded.
    static Scene* Active();
    static size_t LoadedCount();
    static Scene* LoadedAt(size_t i);
    // Called after each scene load, once its objects have run OnCreate and OnEnable.
    static int AddLoadedListener(std::function<void(Scene&)> listener);
    // Called when a scene's builder throws, after the error is logged and the scene unloaded.
    using FailedListener = std::function<void(std::string_view scene, std::string_view error)>;
    static int AddFailedListener(FailedListener listener);
    // Removes a listener of either kind.
    static void RemoveLoadedListener(int id);

    // An empty scene, loaded at once (tests and tools build their objects into it by hand).
    static Scene& CreateScene(std::string name);

    // Runtime internals: end-of-frame work and teardown.
    static void ProcessPending();
    // A load or unload waits for the end of a frame (a background load held for activation too).
    static bool HasPending();
    static void UnloadAllNow();
    static void ResetState();
};

} // namespace engine
