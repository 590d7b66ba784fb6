#pragma once
// A loaded scene: a name and the roots of its object tree, which it owns.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Object* CreateObject(std::string name);
    size_t RootCount() const { return roots_.size(); }
    Object* Root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }

private:
    friend class Object;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

} // namespace engine
