#pragma once
// The pop-in that the message window, the settings window and the tile info panel share: the
// widget grows from half size with a small overshoot, then a callback runs once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Widget;
}

class UI_PopupCommon : public engine::Component {
public:
    using Delegate_Void = std::function<void(bool value)>;

    // Run once when the current pop-in ends, then cleared.
    Delegate_Void Func_PopFinish;

    static constexpr float PopSeconds = 0.3f;

    // Game time: a window popping in while the game is paused waits for it.
    void SetView(engine::Widget& widget, bool isTrue, Delegate_Void dele);

private:
    engine::TweenHandle pop_;
};
