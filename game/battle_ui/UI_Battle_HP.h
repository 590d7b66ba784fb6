#pragma once
// A fighter's HP bar with its armour badge and its row of power icons (pooled; one per fighter).
#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/common/PoolableObject.h"

namespace engine {
class Grid;
class Label;
class ProgressBar;
class SpriteWidget;
class TweenProgress;
} // namespace engine
class BattleCharacter;
class UI_Battle_Buff;
class UI_Battle_CharacterInfo;
class UI_Battle_Character_Card_DropZone;

class UI_Battle_HP : public PoolableObject {
public:
    engine::Ref<engine::ProgressBar> hpSlider_Current;
    engine::Ref<engine::ProgressBar> hpSlider_Next;
    engine::Ref<engine::Label> label_HP;
    engine::Ref<BattleCharacter> character;
    engine::Ref<engine::SpriteWidget> sprite_Armor;
    engine::Ref<engine::Label> label_Armor;
    engine::Ref<engine::SpriteWidget> sprite_Current;
    engine::Ref<engine::SpriteWidget> sprite_Next;
    engine::Ref<engine::TweenProgress> TweenSlider_Current;
    engine::Ref<engine::TweenProgress> TweenSlider_Next;
    bool isBoss = false;
    engine::Ref<engine::Grid> grid_Buff;
    engine::Ref<UI_Battle_CharacterInfo> ui_Battle_CharacterInfo;

    // Heights of the power row under the bar's origin: an enemy's hangs under its row of target
    // portraits; a hero has no portraits, so its row takes their place, clear of the skill icon
    // beside the mana.
    static constexpr float kEnemyBuffRowY = -136;
    static constexpr float kPlayerBuffRowY = -91;
    // Power icons the row holds before its child list grows (a fighter's room for powers).
    static constexpr size_t kBuffRoom = 16;
    // The bar's size, and the size of the HP and armour numbers on it (their digits 14 pixels high
    // on a 1280 x 720 window).
    static constexpr float kBarWidth = 180;
    static constexpr float kBarHeight = 32;
    static constexpr float kNumberSize = 28;
    // The armour badge: a shield whose right edge stays at kArmorRight, just left of the bar. It is
    // kShieldWidthAtNumber of its size wide where its number stands, and grows from kArmorSize to
    // hold the number at the bar's number size (three digits still end clear of a neighbour's bar).
    static constexpr float kArmorSize = 60;
    static constexpr float kArmorRight = -kBarWidth / 2 - 2;
    static constexpr float kShieldWidthAtNumber = 0.55f;
    static constexpr float kArmorNumberMargin = 5;

    void Init(BattleCharacter* target);
    void UpdateHP(int damage);
    void SetPos(engine::Vec3 startPos, engine::Vec3 endPos, float moveDuration);
    void TweenHP(float value);
    engine::Routine DepthReset();
    engine::Routine ShowArmor(int value);
    engine::Routine RemoveArmor();

    // The fighter writes these directly when a hit eats armour. The badge grows to hold the number.
    void SetArmorLabel(int value);
    void SetArmorAlpha(float alpha);
    // Puts a power icon into the row and lays the row out again.
    void AttachBuff(UI_Battle_Buff& icon);
    void RelayoutBuffs();
    // Points the bar's touch area at a fighter's drop zone.
    void SetCharacterInfo(UI_Battle_Character_Card_DropZone* zone);

private:
    // The pending return to the normal look: a newer hit or heal replaces it.
    engine::RoutineHandle depthReset_;
};
