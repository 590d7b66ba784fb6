#include "engine/ui/TweenAlpha.h"

#include "engine/core/Object.h"
#include "engine/ui/Widget.h"

namespace engine {

void TweenAlpha::Sample(float t) {
    Widget* w = target.Get();
    if (!w) w = GetObject().GetComponent<Widget>();
    if (w) w->SetAlpha(from + (to - from) * t);
}

} // namespace engine
