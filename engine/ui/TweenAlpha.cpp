/*
 * Writes a linear blend of two alphas to a widget.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/ui/Widget.h"

namespace engine {

void TweenAlpha::Sample(float t) {
    Widget* w = target.Get();
    if (!w) w = GetObject().GetComponent<Widget>();
    // From 1 to 0, t 0.25 sets 0.75.
    if (w) w->SetAlpha(from + (to - from) * t);
}

void TweenAlpha::OnCloned(const CloneMap& map) {
    target = map.Map(target);
}

} // namespace engine
