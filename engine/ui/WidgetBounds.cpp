#include "engine/ui/WidgetBounds.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"

namespace engine {
namespace {

bool Shows(const Widget& w) {
    if (!w.Enabled() || w.EffectiveAlpha() < Widget::kMinVisibleAlpha) return false;
    if (const auto* label = dynamic_cast<const Label*>(&w)) return !label->Text().empty();
    const auto* sprite = dynamic_cast<const SpriteWidget*>(&w);
    return sprite && sprite->width > 0 && sprite->height > 0;
}

void Add(const Object& o, Rect& box, bool& any) {
    if (!o.ActiveSelf()) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* w = dynamic_cast<const Widget*>(o.ComponentAt(i));
        if (!w || !Shows(*w)) continue;
        for (const Vec3& c : w->WorldCorners()) {
            Vec2 p{c.x, c.y};
            box = any ? box.Encapsulate(p) : Rect(p.x, p.y, 0, 0);
            any = true;
        }
    }
    for (size_t i = 0; i < o.ChildCount(); ++i)
        Add(*o.Child(i), box, any);
}

} // namespace

bool ShownBounds(const Object& root, Rect& out) {
    if (!root.ActiveInHierarchy()) return false;
    Rect box;
    bool any = false;
    Add(root, box, any);
    if (any) out = box;
    return any;
}

} // namespace engine
