#pragma once
// The world's push button: the common push button with a tween handle of its own; its drag, press
// and click handling are the base button's.
#include "engine/tween/Tween.h"
#include "game/common/UI_PushButton.h"

class ButtonWorld : public UI_PushButton {
public:
    engine::TweenHandle tweener;
};
