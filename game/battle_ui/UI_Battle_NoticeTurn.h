#pragma once
// The turn banner: the caption slides in from the side of whoever's turn begins, then the banner
// fades out by the scene's fade tweener.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Label;
class TweenAlpha;
class Widget;
} // namespace engine

class UI_Battle_NoticeTurn : public engine::Component {
public:
    // UI texts of the two captions.
    static constexpr int PlayerTurnTextIndex = 5;
    static constexpr int EnemyTurnTextIndex = 6;

    engine::Ref<engine::Widget> widget_Turn;
    engine::Ref<engine::Label> label_turn;
    engine::Ref<engine::TweenAlpha> tweenAlpha_Turn;

    void OnCreate() override;
    void ShowTurn(bool isPlayerTurn);

private:
    engine::TweenHandle slide_;
};
