/*
 * Feeds a linear blend of two values to a progress bar.
 */
#include "engine/ui/TweenProgress.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/ui/ProgressBar.h"

namespace engine {

void TweenProgress::Sample(float t) {
    ProgressBar* bar = target.Get();
    if (!bar) bar = GetObject().GetComponent<ProgressBar>();
    // From 0.2 to 0.6, t 0.5 sets 0.4.
    if (bar) bar->SetValue(from + (to - from) * t);
}

void TweenProgress::OnCloned(const CloneMap& map) {
    target = map.Map(target);
}

} // namespace engine
