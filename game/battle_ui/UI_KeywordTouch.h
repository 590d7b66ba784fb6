#pragma once
// Makes the names in a shown text touchable: a tap on a keyword, card name or power name (the
// yellow words) opens that term's pop-up under the ones already open; a tap elsewhere on a
// pop-up's text closes it and those opened after it, the last first. Sits on a label with a
// collider, inside a view whose UI_KeywordDesc_Manager holds the terms.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/TouchReceiver.h"

namespace engine {
class Label;
}

class UI_KeywordTouch : public engine::Component, public engine::TouchReceiver {
public:
    void OnClick(const engine::Touch& t) override;
    // On a fighter's pop-up, a touch on the text does what one on the rest of the pop-up does: it
    // closes them, at once and going on to the hand for a press over the hand.
    void OnPress(bool pressed, const engine::Touch& t) override;

    // The registered term (a yellow run of the label's text) under a screen point, if any.
    static std::optional<std::string> TermAt(const engine::Label& label, engine::Vec2 screen);
};
