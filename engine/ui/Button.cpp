#include "engine/ui/Button.h"

#include <deque>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Widget.h"

namespace engine {

Widget* Button::Target() const {
    if (Widget* w = tweenTarget.Get()) return w;
    return GetObject().GetComponent<Widget>();
}

namespace {

// Runs a copy of a handler list: a handler may change the list (or destroy the button). The
// copies go to a buffer per nesting depth (a handler may press or click another button) that keeps
// its room between presses and clicks.
template <class... Args> void RunCopied(const std::vector<std::function<void(Args...)>>& list, Args... args) {
    static std::deque<std::vector<std::function<void(Args...)>>> buffers; // grows without moving
    static size_t depth = 0;
    if (buffers.size() <= depth) buffers.resize(depth + 1);
    std::vector<std::function<void(Args...)>>& handlers = buffers[depth];
    handlers.assign(list.begin(), list.end());
    struct Leave {
        std::vector<std::function<void(Args...)>>& handlers;
        ~Leave() {
            handlers.clear(); // the captures go now, as they did with the copy
            --depth;
        }
    } leave{handlers};
    ++depth;
    for (auto& fn : handlers)
        fn(args...);
}

} // namespace

void Button::SetLook(Look look) {
    if (look == look_) return;
    Widget* w = Target();
    auto* sprite = dynamic_cast<SpriteWidget*>(w);
    if (w && look_ != Look::Normal) {
        // Back to what the widget showed before the state look. Only a sprite the look put there
        // is taken back: one the game set meanwhile stays.
        w->color = savedColor_;
        if (sprite && spriteSaved_) sprite->spriteName = savedSprite_;
    }
    spriteSaved_ = false;
    look_ = look;
    if (!w || look == Look::Normal) return;
    savedColor_ = w->color;
    const std::optional<Color>& tint = look == Look::Pressed ? pressedColor : disabledColor;
    const std::string& spriteName = look == Look::Pressed ? pressedSprite : disabledSprite;
    if (tint) w->color = savedColor_ * *tint;
    if (sprite && !spriteName.empty()) {
        // Assigned in place: the saved name keeps its room from one press to the next.
        savedSprite_.assign(sprite->spriteName);
        spriteSaved_ = true;
        sprite->spriteName = spriteName;
    }
}

void Button::SetIsEnabled(bool enabled) {
    isEnabled_ = enabled;
    if (!enabled) pressed_ = false;
    SetLook(enabled ? Look::Normal : Look::Disabled);
}

void Button::OnPress(bool pressed, const Touch&) {
    if (!isEnabled_) return;
    pressed_ = pressed;
    SetLook(pressed ? Look::Pressed : Look::Normal);
    RunCopied(onPress, pressed);
}

void Button::OnClick(const Touch&) {
    if (isEnabled_) RunClickHandlers();
}

void Button::RunClickHandlers() {
    RunCopied(onClick);
}

void Button::OnCloned(const CloneMap& map) {
    const Widget* target = tweenTarget.Get();
    tweenTarget = map.Map(tweenTarget);
    pressed_ = false;
    if (look_ != Look::Pressed) return;
    if (target && !map.Find(target)) {
        look_ = Look::Normal; // the target outside the copy still shows the original's press
        return;
    }
    SetLook(Look::Normal);
}

void Button::OnDisable() {
    pressed_ = false;
    if (look_ == Look::Pressed) SetLook(Look::Normal);
}

} // namespace engine
