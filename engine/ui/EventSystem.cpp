/*
 * Turns touch changes into notices on objects. Pressed hit-tests once and stores the pressed
 * object and its drag target in the touch; Moved and Released work from those stored references,
 * so moving over other objects does not retarget the touch. Hit tests try widget colliders before
 * world ones. Notices pass through Send, which also sets the touch that Input reports as current.
 */
#include "engine/ui/EventSystem.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Input.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TouchReceiver.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/Raycast.h"

namespace engine {
namespace {

// Each field decides only when those before it are equal. At equal depths z -1 lies above z 0, and
// at equal z the higher index wins.
struct UIKey {
    int rootDepth, panelDepth, depth;
    float z;
    size_t index;
    // Whether this key lies above `o`.
    bool Above(const UIKey& o) const {
        if (rootDepth != o.rootDepth) return rootDepth > o.rootDepth;
        if (panelDepth != o.panelDepth) return panelDepth > o.panelDepth;
        if (depth != o.depth) return depth > o.depth;
        if (z != o.z) return z < o.z;
        return index > o.index;
    }
};

// Calls `fn` on every live receiver of an object, with the touch as the current one.
template <class F> void Send(Object* o, const Touch& t, F&& fn) {
    if (!o || !o->ActiveInHierarchy() || o->IsDestroyed()) return;
    // Gathered before any handler runs, so a receiver added by a handler does not get this notice.
    // At most 16 receivers are kept.
    std::array<Component*, 16> targets{};
    size_t n = 0;
    for (size_t i = 0; i < o->ComponentCount() && n < targets.size(); ++i) {
        Component* c = o->ComponentAt(i);
        if (dynamic_cast<TouchReceiver*>(c)) targets[n++] = c;
    }
    // Put back at the end, so a notice sent from inside another one, as HandOver does in a press
    // handler, leaves the outer touch current afterwards.
    const Touch* previous = Input::CurrentTouch();
    Input::SetCurrentTouch(&t);
    for (size_t i = 0; i < n; ++i) {
        Component* c = targets[i];
        // Checked again before each call, as an earlier handler may have disabled this receiver or
        // destroyed the object.
        if (!c->IsActiveAndEnabled() || o->IsDestroyed()) continue;
        // A failing handler is logged; the other notices and events of the frame go on.
        try {
            fn(*dynamic_cast<TouchReceiver*>(c));
        } catch (const std::exception& e) {
            Log::Error("touch handler of \"" + o->Name() + "\" failed: " + e.what());
        }
    }
    Input::SetCurrentTouch(previous);
}

bool TakesDrags(const Object& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        auto* r = dynamic_cast<TouchReceiver*>(c);
        if (r && c->IsActiveAndEnabled() && r->HandlesDrag()) return true;
    }
    return false;
}

// Walks up from the pressed object to the nearest one that takes drags, so a drag begun on a child
// can go to its parent. If none takes drags, the pressed object itself is the target; null gives
// null.
Object* DragTargetFor(Object* pressed) {
    for (Object* o = pressed; o; o = o->Parent()) {
        if (TakesDrags(*o)) return o;
    }
    return pressed;
}

const Camera* TouchCamera() {
    const auto& all = Camera::All();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->touchEvents && (*it)->IsActiveAndEnabled()) return *it;
    }
    return nullptr;
}

} // namespace

HitResult EventSystem::HitTestUI(Vec2 screen) {
    return HitTestUI(screen, {});
}

HitResult EventSystem::HitTestUI(Vec2 screen, std::span<const Object* const> passOver) {
    auto passedOver = [passOver](const Object& o) {
        for (const Object* p = &o; p; p = p->Parent()) {
            for (const Object* skip : passOver)
                if (p == skip) return true;
        }
        return false;
    };
    HitResult best;
    UIKey bestKey{};
    const auto& colliders = Collider::All();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i];
        if (!c->IsActiveAndEnabled() || c->GetObject().IsDestroyed()) continue;
        auto* root = dynamic_cast<UIRoot*>(c->GetLayerRoot());
        if (!root || (c->EffectiveLayer() & Layers::UI) == 0) continue;
        const Camera* cam = root->GetCamera();
        Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (!c->ContainsXY(world)) continue;
        Object& o = c->GetObject();
        if (!passOver.empty() && passedOver(o)) continue;
        if (Widget::EffectiveAlphaOf(o) < Widget::kMinVisibleAlpha) continue;
        // The scroll view's own object is exempt from the window test; objects below it count only
        // where the window contains the point.
        if (auto* sv = o.GetComponentInParent<ScrollView>(); sv && sv->IsActiveAndEnabled()) {
            if (&sv->GetObject() != &o && !sv->ContainsScreenPoint(screen)) continue;
        }
        Widget* w = o.GetComponent<Widget>();
        if (!w) w = o.GetComponentInParent<Widget>();
        auto* panel = o.GetComponentInParent<Panel>();
        // A missing panel or widget counts as depth 0. The index is the place in the full collider
        // list, so skipped colliders do not disturb the order of ties.
        UIKey key{root->depth, panel ? panel->depth : 0, w ? w->depth : 0, c->GetTransform().Position().z, i};
        if (!best || key.Above(bestKey)) {
            best = {&o, c, true};
            bestKey = key;
        }
    }
    return best;
}

HitResult EventSystem::HitTestWorld(Vec2 screen) {
    const auto& all = Camera::All();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const Camera* cam = *it;
        if (!cam->touchEvents || !cam->IsActiveAndEnabled()) continue;
        RaycastHit hit;
        // The UI layers are masked out because HitTestUI covers them. The first camera with a hit
        // ends the search, even if a later one would see something nearer.
        if (Raycast::First(cam->ScreenPointToRay(screen), hit, Raycast::kInfinity,
                           cam->cullingMask & ~Layers::UI)) {
            return {&hit.collider->GetObject(), hit.collider, false};
        }
    }
    return {};
}

HitResult EventSystem::HitTest(Vec2 screen) {
    if (HitResult ui = HitTestUI(screen)) return ui;
    return HitTestWorld(screen);
}

const Camera* EventSystem::CameraFor(const Object& object) {
    if (auto* root = object.GetComponentInParent<UIRoot>()) return root->GetCamera();
    return TouchCamera();
}

bool EventSystem::ScreenPointOf(const Object& object, Vec2& out) {
    const Camera* cam = CameraFor(object);
    if (!cam) return false;
    Vec3 world;
    if (auto* c = object.GetComponent<Collider>()) {
        // The collider's bounds are in the object's local space, so their centre has to be
        // transformed before the camera can project it.
        world = object.transform.TransformPoint(Vec3(c->LocalBounds().Center(), 0));
    } else if (auto* w = object.GetComponent<Widget>()) {
        world = w->WorldCenter();
    } else {
        world = object.transform.Position();
    }
    out = cam->WorldToScreenPoint(world).XY();
    return true;
}

void EventSystem::Pressed(Touch& t) {
    // Returning here leaves the touch without targets, so its moves and release reach nobody, even
    // if the switch is turned on before it ends.
    if (!Input::UIInputEnabled()) return;
    HitResult hit = HitTest(t.position);
    t.pressed = hit.object;
    // Both targets are set before the notice goes out, since HandOver inside a press handler
    // replaces them and must have the last word.
    t.dragTarget = DragTargetFor(hit.object);
    Send(hit.object, t, [&](TouchReceiver& r) { r.OnPress(true, t); });
}

void EventSystem::HandOver(const Touch& t, Object& to) {
    if (!t.down || t.dragStarted || !to.ActiveInHierarchy() || to.IsDestroyed()) return;
    // Every touch a notice carries is one of Input's own, which it hands out read-only.
    Touch& held = const_cast<Touch&>(t);
    held.pressed = &to;
    held.dragTarget = DragTargetFor(&to);
    Send(&to, held, [&](TouchReceiver& r) { r.OnPress(true, held); });
}

void EventSystem::Moved(Touch& t, Vec2 delta) {
    Object* target = t.dragTarget.Get();
    if (!t.dragStarted) {
        // totalDelta runs from the press point and is not summed along the path: with a threshold
        // of 4, moving 3 out and 3 back starts no drag, and neither does a distance of exactly 4.
        float threshold = t.IsMouse() ? Input::dragThresholdMouse : Input::dragThresholdTouch;
        if (t.totalDelta.Length() <= threshold) return;
        t.dragStarted = true;
        Send(target, t, [&](TouchReceiver& r) { r.OnDragStart(t); });
    }
    // The move that crosses the threshold sends OnDragStart and then OnDrag, with that move's
    // delta alone and not the distance covered before it.
    Send(target, t, [&](TouchReceiver& r) { r.OnDrag(delta, t); });
}

void EventSystem::Released(Touch& t) {
    Object* pressed = t.pressed.Get();
    if (t.dragStarted) {
        Object* dragged = t.dragTarget.Get();
        Object* surface = Input::UIInputEnabled() ? HitTest(t.position).object : nullptr;
        t.dropTarget = surface;
        if (surface && dragged) Send(surface, t, [&](TouchReceiver& r) { r.OnDrop(*dragged, t); });
        // Fetched again instead of reusing `dragged`, because the OnDrop handlers ran in between.
        Send(t.dragTarget.Get(), t, [&](TouchReceiver& r) { r.OnDragEnd(t); });
    }
    Send(t.pressed.Get(), t, [&](TouchReceiver& r) { r.OnPress(false, t); });
    // A click needs a touch that never dragged, a pressed object unchanged by the release notice,
    // and a new hit test that still finds it. Sliding off a small button within the drag threshold
    // therefore gives no click.
    if (!t.dragStarted && pressed && t.pressed.Get() == pressed && Input::UIInputEnabled()) {
        if (HitTest(t.position).object == pressed) Send(pressed, t, [&](TouchReceiver& r) { r.OnClick(t); });
    }
}

} // namespace engine
