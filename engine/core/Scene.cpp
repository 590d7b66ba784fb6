/*
 * Makes a scene's root objects and destroys them with it, the scene being their sole owner.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() {
    roots_.clear();
}

Object* Scene::CreateObject(std::string name) {
    auto obj = std::make_unique<Object>(Object::Token{}, std::move(name), this);
    Object* raw = obj.get();
    roots_.push_back(std::move(obj));
    return raw;
}

} // namespace engine
