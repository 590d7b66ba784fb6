#pragma once
// A touch on the fighters' pop-ups or on the see-through backdrop behind them: it closes them when
// it ends. A press over the hand closes them at once and goes on as a press on the hand's pad, so
// a card pressed and dragged while they were open is lifted and played as without them.
#include "engine/core/Component.h"
#include "engine/ui/TouchReceiver.h"

class UI_Battle_DescTouch : public engine::Component, public engine::TouchReceiver {
public:
    void OnPress(bool pressed, const engine::Touch& t) override { Press(pressed, t); }

    // What a touch on the pop-ups does (their texts' touch areas call it too).
    static void Press(bool pressed, const engine::Touch& t);
    // The panel is one of the fighters' pop-ups now shown.
    static bool IsFighterPopup(const engine::Object& panel);
};
