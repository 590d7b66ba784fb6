#pragma once
// Named builders of object trees (the view templates). Paths look like resource paths,
// "UI/Card"; the root made from one is named like the last part of its path.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

class Templates {
public:
    using Builder = std::function<void(Object& root)>;

    static void Register(std::string path, Builder builder, bool active = true);
    static bool Exists(std::string_view path);
    // A new tree under parent (nullptr: a root of the active scene). Components run OnCreate and
    // OnEnable only after the builder and the hooks have finished. Throws ResourceError when the
    // path is refused or unknown.
    static Object* Instantiate(std::string_view path, Object* parent);
    // Applied to every tree made from a template, after its builder.
    static int AddInstantiateHook(std::function<void(Object& root)> hook);
    static void RemoveInstantiateHook(int id);
    static void ClearHooks();
};

} // namespace engine
