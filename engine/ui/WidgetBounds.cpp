/*
 * Walks an object tree and grows one rectangle around the labels and sprites that show. Both entry
 * points check the whole chain of parents once and fetch the fade from above, so the recursion
 * tests just each object's own active flag and multiplies alpha on the way down. Add uses full
 * world transforms, while AddLocal carries a scale and offset of its own, starting from identity
 * at the root.
 */
#include "engine/ui/WidgetBounds.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"

namespace engine {
namespace {

bool Shows(const Widget& w, float alpha) {
    // The alpha given is the full product down to this widget, so a faded parent hides it as
    // surely as its own colour does.
    if (!w.Enabled() || w.IsPanel() || alpha < Widget::kMinVisibleAlpha) return false;
    if (const auto* label = dynamic_cast<const Label*>(&w)) return !label->Text().empty();
    const auto* sprite = dynamic_cast<const SpriteWidget*>(&w);
    return sprite && sprite->width > 0 && sprite->height > 0;
}

// `above`: the alpha the object's parents pass down to it.
void Add(const Object& o, float above, Rect& box, bool& any) {
    if (!o.ActiveSelf()) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* w = dynamic_cast<const Widget*>(o.ComponentAt(i));
        if (!w || !Shows(*w, above * Widget::PassedAlpha(o, w))) continue;
        for (const Vec3& c : w->WorldCorners()) {
            Vec2 p{c.x, c.y};
            // The first corner starts the box. Growing the initial rectangle instead would pull
            // its own position into the result.
            box = any ? box.Encapsulate(p) : Rect(p.x, p.y, 0, 0);
            any = true;
        }
    }
    const float passed = above * Widget::PassedAlpha(o, nullptr);
    for (size_t i = 0; i < o.ChildCount(); ++i)
        Add(*o.Child(i), passed, box, any);
}

// The same walk in the root's space: `scale` and `offset` take a point of the object's space there.
void AddLocal(const Object& o, bool isRoot, Vec2 scale, Vec2 offset, float above, Rect& box, bool& any) {
    if (!o.ActiveSelf()) return;
    if (!isRoot) {
        const Transform& t = o.transform;
        // The offset goes first because a child's position is measured in its parent's scale. With
        // a parent scale of 2, a child at x 10 scaled 0.5 gets offset 20 and then scale 1.
        offset = offset + Vec2{t.localPosition.x * scale.x, t.localPosition.y * scale.y};
        scale = {scale.x * t.localScale.x, scale.y * t.localScale.y};
    }
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* w = dynamic_cast<const Widget*>(o.ComponentAt(i));
        if (!w || !Shows(*w, above * Widget::PassedAlpha(o, w))) continue;
        const Rect r = w->LocalRect();
        // Without turns, two opposite corners span the box, and a negative scale merely swaps
        // which of them is the lower.
        for (Vec2 c : {r.Min(), r.Max()}) {
            Vec2 p{offset.x + c.x * scale.x, offset.y + c.y * scale.y};
            box = any ? box.Encapsulate(p) : Rect(p.x, p.y, 0, 0);
            any = true;
        }
    }
    const float passed = above * Widget::PassedAlpha(o, nullptr);
    for (size_t i = 0; i < o.ChildCount(); ++i)
        AddLocal(*o.Child(i), false, scale, offset, passed, box, any);
}

} // namespace

bool ShownLocalBounds(const Object& root, Rect& out) {
    if (!root.ActiveInHierarchy()) return false;
    const float above = root.Parent() ? Widget::EffectiveAlphaOf(*root.Parent()) : 1.f;
    Rect box;
    bool any = false;
    // The root's own position and scale are left out, which makes the result relative to its
    // origin.
    AddLocal(root, true, {1, 1}, {0, 0}, above, box, any);
    if (any) out = box;
    return any;
}

bool ShownBounds(const Object& root, Rect& out) {
    if (!root.ActiveInHierarchy()) return false;
    const float above = root.Parent() ? Widget::EffectiveAlphaOf(*root.Parent()) : 1.f;
    Rect box;
    bool any = false;
    Add(root, above, box, any);
    if (any) out = box;
    return any;
}

} // namespace engine
