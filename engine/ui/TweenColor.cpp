/*
 * Writes a blended colour to a widget found anew at each sample.
 */
#include "engine/ui/TweenColor.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/ui/Widget.h"

namespace engine {

void TweenColor::Sample(float t) {
    Widget* w = target.Get();
    if (!w) w = GetObject().GetComponent<Widget>();
    // With no widget found, the sample changes nothing.
    if (w) w->color = Color::Lerp(from, to, t);
}

void TweenColor::OnCloned(const CloneMap& map) {
    target = map.Map(target);
}

} // namespace engine
