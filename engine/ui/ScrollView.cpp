/*
 * Scrolling moves the view's own object while the window stays fixed in the parent's space, so
 * content corners and touches are converted into that space first. A drag becomes a parent-local
 * offset in OnDrag, Scroll drops the locked axis and applies it, and Restrict then measures the
 * moved content and corrects the position. The screen test projects the window through the camera
 * instead.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {
Vec3 ParentToWorld(const Object& o, Vec3 p) {
    return o.Parent() ? o.Parent()->transform.TransformPoint(p) : p;
}
Vec3 WorldToParent(const Object& o, Vec3 p) {
    return o.Parent() ? o.Parent()->transform.InverseTransformPoint(p) : p;
}
} // namespace

Rect ScrollView::ViewScreenRect() const {
    const Camera* cam = EventSystem::CameraFor(GetObject());
    Rect v = ViewRect();
    if (!cam) return v;
    Rect out;
    bool first = true;
    // All four corners are projected, since a rotated parent or camera can make any of them the
    // extreme one.
    for (Vec2 corner : {v.Min(), Vec2{v.x, v.y + v.height}, v.Max(), Vec2{v.x + v.width, v.y}}) {
        Vec2 s = cam->WorldToScreenPoint(ParentToWorld(GetObject(), Vec3(corner, 0))).XY();
        out = first ? Rect(s.x, s.y, 0, 0) : out.Encapsulate(s);
        first = false;
    }
    return out;
}

bool ScrollView::ContainsScreenPoint(Vec2 screen) const {
    return ViewScreenRect().Contains(screen);
}

Rect ScrollView::ContentBounds() const {
    Rect out;
    bool first = true;
    for (Widget* w : GetObject().GetComponentsInChildren<Widget>()) {
        for (Vec3 corner : w->WorldCorners()) {
            Vec2 p = WorldToParent(GetObject(), corner).XY();
            // The first point seeds the rectangle; encapsulating into the default one would count
            // that rectangle in the bounds.
            out = first ? Rect(p.x, p.y, 0, 0) : out.Encapsulate(p);
            first = false;
        }
    }
    return out;
}

void ScrollView::ResetPosition() {
    GetTransform().localPosition = {0, 0, GetTransform().localPosition.z};
}

void ScrollView::Scroll(Vec2 offset) {
    if (movement == Movement::Horizontal) offset.y = 0;
    if (movement == Movement::Vertical) offset.x = 0;
    GetTransform().localPosition += Vec3(offset, 0);
    if (restrictWithinView) Restrict();
}

void ScrollView::Restrict() {
    Rect view = ViewRect();
    Rect content = ContentBounds();
    // With nothing measurable below, the position is left alone.
    if (content.width <= 0 && content.height <= 0) return;
    Vec2 fix;
    // Content smaller than the window sits at its top (or left); larger content may not leave
    // a gap at either end.
    if (movement != Movement::Vertical) {
        if (content.width <= view.width)
            fix.x = view.x - content.x;
        else if (content.x > view.x)
            fix.x = view.x - content.x;
        else if (content.x + content.width < view.x + view.width)
            fix.x = view.x + view.width - (content.x + content.width);
    }
    if (movement != Movement::Horizontal) {
        // y points up, so the top is y + height. With a window from -200 to 200 and content 1000
        // high whose top is at 150, the fix is +50, closing the gap above.
        float ctop = content.y + content.height, vtop = view.y + view.height;
        if (content.height <= view.height)
            fix.y = vtop - ctop;
        else if (ctop < vtop)
            fix.y = vtop - ctop;
        else if (content.y > view.y)
            fix.y = view.y - content.y;
    }
    GetTransform().localPosition += Vec3(fix, 0);
}

void ScrollView::OnDrag(Vec2 delta, const Touch& t) {
    const Camera* cam = EventSystem::CameraFor(GetObject());
    if (!cam) return;
    // Both ends of the move are converted and subtracted, which cancels the offsets of camera and
    // parent and leaves only the movement in parent units.
    Vec3 a = cam->ScreenToWorldPoint(Vec3(t.position - delta, 0));
    Vec3 b = cam->ScreenToWorldPoint(Vec3(t.position, 0));
    Vec3 d = WorldToParent(GetObject(), b) - WorldToParent(GetObject(), a);
    Scroll(d.XY());
}

void ScrollDragArea::OnCloned(const CloneMap& map) {
    view = map.Map(view);
}

void ScrollDragArea::OnDrag(Vec2 delta, const Touch& t) {
    // While the view is hidden (its content filling, say) there is nothing to scroll.
    if (ScrollView* v = view.Get(); v && v->IsActiveAndEnabled()) v->OnDrag(delta, t);
}

} // namespace engine
