/*
 * Makes object trees from builders registered by path. Instantiate finds the entry, creates the
 * root under the parent or in the active scene, then runs the builder and the instantiate hooks on
 * it inside one BuildScope. If either throws, the tree is dropped and the exception goes on to the
 * caller.
 */
#include "engine/core/Templates.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

struct Entry {
    Templates::Builder builder;
    bool active = true;
};

struct State {
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::pair<int, std::function<void(Object&)>>> hooks;
    int nextHook = 1;
};

State& S() {
    static auto* s = new State();
    return *s;
}

// "UI/Card" gives "Card"; a path with no slash is returned whole.
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

void Templates::Register(std::string path, Builder builder, bool active) {
    // Checked before the table is touched, so a path that makes this throw registers nothing.
    Resources::CheckPath(path);
    S().entries[std::move(path)] = Entry{std::move(builder), active};
}

bool Templates::Exists(std::string_view path) {
    return S().entries.count(path) > 0;
}

Object* Templates::Instantiate(std::string_view path, Object* parent) {
    Resources::CheckPath(path);
    State& s = S();
    auto it = s.entries.find(path);
    if (it == s.entries.end()) throw ResourceError("missing template \"" + std::string(path) + "\"");
    Entry entry = it->second; // the builder may register templates
    Scene* scene = parent ? parent->GetScene() : SceneManager::Active();
    if (!scene)
        throw std::logic_error("Instantiate \"" + std::string(path) +
                               "\" with no parent and no scene loaded");

    detail::BuildScope scope;
    Object* root = parent ? parent->CreateChild(LastPart(path)) : scene->CreateObject(LastPart(path));
    // Switched off before the builder runs, so the tree is filled in under an inactive root.
    if (!entry.active) root->SetActive(false);
    try {
        if (entry.builder) entry.builder(*root);
        // By index, with the size read again each time and the function copied, because a hook may
        // add or remove hooks. One added meanwhile runs on this root too.
        for (size_t i = 0; i < s.hooks.size(); ++i) {
            auto hook = s.hooks[i].second;
            hook(*root);
        }
    } catch (...) {
        // Nothing of the half-built tree has run a hook yet; drop it silently.
        std::unique_ptr<Object> owned = root->Detach();
        owned.reset();
        throw;
    }
    scope.Close();
    return root;
}

int Templates::AddInstantiateHook(std::function<void(Object& root)> hook) {
    State& s = S();
    // ClearHooks doesn't restart the count, so an old id never matches a newer hook.
    int id = s.nextHook++;
    s.hooks.emplace_back(id, std::move(hook));
    return id;
}

void Templates::RemoveInstantiateHook(int id) {
    auto& h = S().hooks;
    for (auto it = h.begin(); it != h.end(); ++it) {
        if (it->first == id) {
            h.erase(it);
            return;
        }
    }
}

void Templates::ClearHooks() {
    S().hooks.clear();
}

} // namespace engine
