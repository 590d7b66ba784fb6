#pragma once
// The icon-and-number widget of a drop zone: an enemy's intent (MyAction) or the preview of the
// held card on a fighter (Battle_Action).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/BattleCard.h"
#include "game/data/EnemyCardData_Manager.h"

namespace engine {
class Label;
class SpriteWidget;
class Widget;
} // namespace engine
class BattleCharacter;

class UI_Battle_Action : public engine::Component {
public:
    engine::Ref<engine::Widget> myWidget;
    engine::Ref<engine::Object> OBJ_Attack;
    engine::Ref<engine::Object> OBJ_Armor;
    engine::Ref<engine::Object> OBJ_Run;
    engine::Ref<engine::Object> OBJ_Debuff;
    engine::Ref<engine::Object> OBJ_Buff;
    engine::Ref<engine::Object> OBJ_Spawn;
    engine::Ref<engine::Object> OBJ_Wait;
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    engine::Ref<engine::Label> label_Action;
    // A dark badge behind the number, sized to it so the number reads over any backdrop (may be
    // empty). It hangs under the number's object and shows and hides with it.
    engine::Ref<engine::SpriteWidget> sprite_ActionBack;

    void OnCreate() override;
    void ResetEnemyActionIcon();
    void InitEnemyAction(const EnemyCardData& enemyCardData, BattleCharacter* actionCharacter,
                         BattleCharacter* targetCharacter, const BattleCard* battleCard);
    void SetActionIcon(KelmDefine::ActionIcon actionIcon);
    void SetLabelAction(const ActionData& actionData, BattleCharacter* actionCharacter,
                        BattleCharacter* targetCharacter, const BattleCard* battleCard);
    void Init(const BattleCard& battleCard, BattleCharacter* actionCharacter,
              BattleCharacter* targetCharacter);
    void DisShow();

    // What the widget shows, kept for readers without the template's widgets.
    std::string labelText;
    bool shown = false;
};
