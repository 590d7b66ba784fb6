/*
 * Clamps a value to 0..1, shows it through the virtual Apply on each set, then notifies handlers
 * if it differed.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/ui/SpriteWidget.h"

namespace engine {

void ProgressBar::OnCloned(const CloneMap& map) {
    foreground = map.Map(foreground);
    background = map.Map(background);
}

void ProgressBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    bool changed = value != value_;
    value_ = value;
    Apply();
    if (changed) {
        // Runs over a copy, so a handler may add to or clear onChange without invalidating this
        // loop.
        std::vector<std::function<void(float)>> handlers = onChange;
        for (auto& fn : handlers)
            fn(value_);
    }
}

void ProgressBar::Apply() {
    if (auto* sprite = dynamic_cast<SpriteWidget*>(foreground.Get())) sprite->fillAmount = value_;
}

} // namespace engine
