#pragma once
// A fighter's drop target: highlight, the preview of the held card, an enemy's intent widget and
// the anchor of the added-power pop-ups. Moves in with its fighter.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/DropContainer.h"
#include "game/data/BattleCard.h"

namespace engine {
class SpriteWidget;
class TweenScale;
class Widget;
} // namespace engine
class BattleCharacter;
class UI_Battle_Action;

class UI_Battle_Character_Card_DropZone : public engine::DropContainer {
public:
    engine::Ref<::BattleCharacter> BattleCharacter;
    engine::Ref<engine::SpriteWidget> sprite_Select;
    // Templates of the preview and the intent widgets, made on the first arrival.
    std::string template_BattleAction;
    std::string template_MyAction;
    engine::Ref<UI_Battle_Action> Battle_Action;
    engine::Ref<UI_Battle_Action> MyAction;
    bool isActive = false;
    engine::Ref<engine::TweenScale> tweenScale;
    engine::Ref<engine::Object> transform_AddPower;

    // Where the preview of a held card stands, from the zone (over the fighter).
    static constexpr engine::Vec3 PreviewAt{0, 100, 0};
    // The bottom edge of the top bar, in design pixels from the screen's middle, which an intent
    // stays under; and the room an intent leaves around what it must not cover.
    static constexpr float TopBarBottom = 444;
    static constexpr float IntentGap = 8;

    void Init(::BattleCharacter* character);
    void SetPos(engine::Vec3 startPos, engine::Vec3 endPos, float moveDuration);
    void SetActive(bool isSelect);
    void SetAction(const BattleCard& battleCard);
    void ShowBuffDesc();
    // Puts an enemy's shown intent over its head where there is room under the top bar, else beside
    // the head, clear of the other fighters' figures, bars and intents, by the marks and number it
    // shows now.
    void PlaceIntent();
    // Places every enemy's intent again, those that fit over their heads first.
    static void PlaceIntents();

private:
    void Arrive();
    // PlaceIntent, over the head only when `aboveOnly` (false, and nothing placed, when that place
    // is taken). Intents of this round not yet placed are no obstacles.
    bool TryPlaceIntent(bool aboveOnly);
    bool intentPlaced_ = true;
    engine::Ref<engine::Widget> intentTouch_; // the intent's tap area
};
