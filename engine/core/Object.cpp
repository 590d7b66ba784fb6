/*
 * Implements the scene tree: each object is owned by exactly one list, its parent's children or
 * its scene's roots, and moves between them by Detach and a push. Changes to the tree or to active
 * flags first update the cached activeInHierarchy_, then hand the subtree to Lifecycle, which runs
 * the hooks. Searches by name and tag walk the active objects of the loaded scenes. Clone builds
 * the copy inside an open build, so no hook sees it half made, and Destroy only queues the object.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/CloneMap.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Joins no list by itself: the creator sets parent_ and puts the object in the matching list.
Object::Object(Token, std::string name, Scene* scene)
    : transform(this), name_(std::move(name)), scene_(scene) {}

Object::~Object() {
    // Children first, so a component's destructor never sees a half-deleted subtree below it.
    children_.clear();
    // Without these explicit clears the components would go first, as members are destroyed in
    // reverse order of declaration.
    components_.clear();
}

std::vector<std::unique_ptr<Object>>& Object::Siblings() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// Looks in the list that parent_ selects, so it must run before parent_ changes, and the object
// must be in that list. parent_ and scene_ keep their old values.
std::unique_ptr<Object> Object::Detach() {
    auto& list = Siblings();
    auto it = std::find_if(list.begin(), list.end(),
                           [this](const std::unique_ptr<Object>& o) { return o.get() == this; });
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    return owned;
}

int Object::SiblingIndex() const {
    auto& list = const_cast<Object*>(this)->Siblings();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = Siblings();
    int from = SiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    // An index out of range goes to the nearest end: -1 means first, anything too large means
    // last.
    int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto first = list.begin();
    if (from < to) {
        // Rotating shifts the objects between by one and keeps their order. In [A, B, C, D],
        // moving A from 0 to 2 gives [B, C, A, D]; below, moving D from 3 to 1 gives [A, D, B, C].
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_)
        c->SetSceneRecursive(scene);
}

// The parent's value must be current before this runs, since each level reads the one above; hence
// the object first, then its children.
void Object::UpdateActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_)
        c->UpdateActiveInHierarchy();
}

void Object::SetParent(Object* parent, bool keepWorldTransform) {
    if (parent == parent_) return;
    // Walks up from the new parent. Meeting this object, even as the parent itself, means the move
    // would make the subtree own itself.
    for (Object* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: \"" + name_ + "\" cannot become a child of its own subtree");
            return;
        }
    }
    // World values are read while the old parent is still in place.
    Vec3 position = transform.Position();
    Vec3 euler = transform.EulerAngles();
    Vec3 scale = transform.LossyScale();

    std::unique_ptr<Object> owned = Detach();
    parent_ = parent;
    if (parent) {
        SetSceneRecursive(parent->scene_);
        parent->AdoptChild(std::move(owned));
    } else {
        scene_->roots_.push_back(std::move(owned));
    }

    if (keepWorldTransform) {
        transform.SetPosition(position);
        transform.SetEulerAngles(euler);
        Vec3 ps = parent ? parent->transform.LossyScale() : Vec3::One();
        // Local scale is world scale over the parent's: 6 under a parent of 2 gives 3. A parent
        // axis of 0 cannot be divided out, so the world value is used unchanged.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }

    bool before = activeInHierarchy_;
    UpdateActiveInHierarchy();
    // Moving between two parents of equal activity runs no hooks.
    if (before != activeInHierarchy_) detail::Lifecycle::SyncTree(*this);
    // Destroy took the subtree as it was at the call: a destroyed object moved out of it this
    // frame still goes at the end of the frame, never lingers half dead.
    if (destroyed_) detail::Lifecycle::KeepDestroyed(this);
}

Object* Object::CreateChild(std::string name) {
    auto child = std::make_unique<Object>(Token{}, std::move(name), scene_);
    child->parent_ = this;
    child->activeInHierarchy_ = activeInHierarchy_;
    // A child made under a destroyed parent shares its fate, and under a dying one its components
    // never get OnCreate.
    child->destroyed_ = destroyed_;
    child->dying_ = dying_;
    Object* raw = child.get();
    AdoptChild(std::move(child));
    return raw;
}

void Object::AdoptChild(std::unique_ptr<Object> child) {
    // Room for a few children at once: pooled views, effects and icons come and go under the
    // same parents in play, and a list that grew one by one would allocate at each new count.
    if (children_.capacity() == 0) children_.reserve(kFirstChildRoom);
    children_.push_back(std::move(child));
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes; the hooks wait until the parent becomes
    // active.
    bool before = activeInHierarchy_;
    UpdateActiveInHierarchy();
    if (before != activeInHierarchy_) detail::Lifecycle::SyncTree(*this);
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before ComponentAdded, which reads it and, with no build open, may run OnCreate and
    // OnEnable before returning.
    raw->object_ = this;
    components_.push_back(std::move(c));
    detail::Lifecycle::ComponentAdded(raw);
}

// Takes one name per round: "a/b" finds a, then looks for b below it. Only the first child with a
// matching name is followed, so a second a is not tried when the first has no b. An empty path
// gives nullptr, and a trailing slash is ignored.
Object* Object::FindChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

Object* Object::FindDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Object* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

namespace {

// Returns true once f asks to stop, which ends the walk at every level. An inactive object cuts
// off its whole subtree, as nothing below it can be active.
template <class F> bool VisitActive(Object* o, F& f) {
    if (!o->ActiveInHierarchy()) return false;
    if (f(o)) return true;
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        if (VisitActive(o->Child(i), f)) return true;
    }
    return false;
}

template <class F> void VisitAllActive(F f) {
    for (size_t s = 0; s < SceneManager::LoadedCount(); ++s) {
        Scene* scene = SceneManager::LoadedAt(s);
        for (size_t r = 0; r < scene->RootCount(); ++r) {
            if (VisitActive(scene->Root(r), f)) return;
        }
    }
}

} // namespace

// First match in scene, root and depth-first order. A destroyed object is still found until it is
// deleted, since destroying leaves its active flag alone.
Object* Object::Find(std::string_view name) {
    Object* found = nullptr;
    VisitAllActive([&](Object* o) {
        if (o->name_ != name) return false;
        found = o;
        return true;
    });
    return found;
}

std::vector<Object*> Object::FindAllWithTag(std::string_view tag) {
    std::vector<Object*> out;
    VisitAllActive([&](Object* o) {
        if (o->tag_ == tag) out.push_back(o);
        // Returning false keeps the walk going, so every match is collected.
        return false;
    });
    return out;
}

void Object::CopyInto(Object& copy, CloneMap& map, std::vector<Component*>& copied) const {
    map.Add(this, &copy);
    copy.tag_ = tag_;
    copy.transform.localPosition = transform.localPosition;
    copy.transform.localEulerAngles = transform.localEulerAngles;
    copy.transform.localScale = transform.localScale;
    // A new child starts with activeSelf_ true, so only the inactive case needs setting.
    if (!activeSelf_) copy.SetActive(false);
    for (auto& c : components_) {
        std::unique_ptr<Component> twin = c->Clone();
        if (!twin) {
            // Through a reference to a polymorphic class, typeid names the actual derived type.
            const Component& kind = *c;
            Log::Warning("Clone: \"" + name_ + "\" has a component with no copy hook (" +
                         typeid(kind).name() + "); the copy goes without it");
            continue;
        }
        // Both uses of the raw pointer come before Attach, because the move leaves twin empty.
        map.Add(c.get(), twin.get());
        copied.push_back(twin.get());
        copy.Attach(std::move(twin));
    }
    for (auto& child : children_)
        child->CopyInto(*copy.CreateChild(child->name_), map, copied);
}

Object* Object::Clone(const Object& original, Object* parent) {
    Scene* scene = parent ? parent->scene_ : original.scene_;
    // Holds back the hooks of the copied components until Close; if a copy step throws, the scope
    // drops them instead.
    detail::BuildScope build;
    Object* root = parent ? parent->CreateChild(original.name_) : scene->CreateObject(original.name_);
    CloneMap map;
    std::vector<Component*> copied;
    original.CopyInto(*root, map, copied);
    // Runs after the whole tree is mapped, so a reference to an object copied later also resolves,
    // and before Close, so OnCreate already sees the new references.
    for (Component* c : copied)
        c->OnCloned(map);
    build.Close();
    return root;
}

void Object::Destroy(Object* obj) {
    detail::Lifecycle::QueueDestroy(obj);
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    // Zero, negative and NaN delays queue the object at once.
    if (!(delaySeconds > 0)) {
        Destroy(obj);
        return;
    }
    // Waits in game time, with no owner, so cancelling a component's calls does not stop it. The
    // Ref reads as null if the object is deleted earlier, and QueueDestroy ignores null.
    DelayedCalls::Add(nullptr, delaySeconds, false, [target = Ref<Object>(obj)] { Destroy(target.Get()); });
}

} // namespace engine
