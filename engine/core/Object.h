#pragma once
// A node of a scene's tree: name, tag, parent, ordered children, an active flag, a transform and
// components. Objects are made only by Scene::CreateObject, Object::CreateChild and
// Templates::Instantiate; they are deleted at the end of the frame in which they were destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class CloneMap;
class Scene;

namespace detail {
class Lifecycle;
}

class Object : public detail::Tracked {
public:
    ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The same, written into the name's own room: no allocation for a name that fits it (an
    // object of a pool named anew at each use).
    void AssignName(std::string_view name) { name_.assign(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform transform;

    Object* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }

    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // nullptr makes it a root of its scene.
    void SetParent(Object* parent, bool keepWorldTransform = true);
    Object* CreateChild(std::string name);
    // Room for n children, so that parenting that many later allocates nothing (a row that pooled
    // views come and go under, given its room when it is built, or a parent that a burst known
    // ahead passes through).
    void ReserveChildren(size_t n) { children_.reserve(n); }
    size_t ChildRoom() const { return children_.capacity(); }

    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // True from the Destroy call on; the object stays usable until the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* c = owned.get();
        static_cast<Component*>(c)->frameHooks_ = detail::HasFrameHooks<T>();
        Attach(std::move(owned));
        return c;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

    // Self first, then the subtree depth-first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self, then each ancestor.
    template <class T> T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // "a/b/c" by names below this object, inactive children included.
    Object* FindChild(std::string_view path) const;
    // Depth-first below this object, inactive included.
    Object* FindDescendant(std::string_view name) const;
    // Active objects in every loaded scene.
    static Object* Find(std::string_view name);
    static std::vector<Object*> FindAllWithTag(std::string_view tag);

    // A copy of a live tree under parent (nullptr: a root of the original's scene): names, tags,
    // active flags, local transforms, child order, and each component through its copy hook
    // (Component::Clone; components without one are left out, with a warning). References the
    // copied components hold into the original tree point into the copy once their OnCloned ran.
    // The copy's hooks run as for a template: every OnCreate after the whole tree is made.
    // Routines, delayed calls and tweens are not copied.
    static Object* Clone(const Object& original, Object* parent = nullptr);

    // Deferred to the end of the frame; routines and delayed calls of its components stop at once.
    static void Destroy(Object* obj);
    static void Destroy(Object* obj, float delaySeconds);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Templates;
    friend class detail::Lifecycle;
    struct Token {};

public:
    // Only the friends above can name the token.
    Object(Token, std::string name, Scene* scene);

private:
    void Attach(std::unique_ptr<Component> c);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (auto& child : children_)
            child->CollectInChildren(out, includeInactive);
    }
    std::vector<std::unique_ptr<Object>>& Siblings();
    std::unique_ptr<Object> Detach();
    void SetSceneRecursive(Scene* scene);
    void CopyInto(Object& copy, CloneMap& map, std::vector<Component*>& copied) const;
    void UpdateActiveInHierarchy();
    void AdoptChild(std::unique_ptr<Object> child);

    static constexpr size_t kFirstChildRoom = 4;
    std::string name_;
    std::string tag_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool dying_ = false; // being torn down at the end of the frame
};

} // namespace engine
