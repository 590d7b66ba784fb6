#pragma once
// A hero's skill icon: the skill card's art, greyed and filled by the turns still to wait.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
class SpriteWidget;
class Widget;
} // namespace engine
class BattleCharacter;
struct CardData;
struct CharacterData;

class UI_Battle_CharacterSkill : public engine::Component {
public:
    engine::Ref<engine::Widget> widget_Main;
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    engine::Ref<engine::Label> label_Cool;
    engine::Ref<::BattleCharacter> battleCharacter;
    const CharacterData* characterData = nullptr;
    const CardData* cardData = nullptr;

    void Init(::BattleCharacter* bCharacter);
    void UpdateIcon();
    void ClickMe() {}
};
