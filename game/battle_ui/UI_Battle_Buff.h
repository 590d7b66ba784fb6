#pragma once
// A power's icon under its fighter's HP bar, with the count the power row asks for.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/common/PoolableObject.h"
#include "game/data/KelmDefine.h"

namespace engine {
class Label;
class SpriteWidget;
} // namespace engine
class BattleCharacter;
class BattlePower;

class UI_Battle_Buff : public PoolableObject {
public:
    enum class UIType { Power, Buff, Stat };

    engine::Ref<BattleCharacter> battleCharacter;
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    engine::Ref<engine::Label> label_Count;
    UIType uiType = UIType::Power;
    std::shared_ptr<BattlePower> battlePower;
    KelmDefine::ConditionType conditionType = KelmDefine::ConditionType::None;

    // Gives the texts their room; called once, when the icon is built.
    void ReserveRoom();
    void Init(std::shared_ptr<BattlePower> bPower);
    void UpdateLabel();
    void Show();

    // The count text (colour markup included) and whether it shows; kept for readers without a label.
    std::string countText;
    bool countShown = false;

private:
    static constexpr size_t kTextRoom = 48;
    std::string pairScratch_;
};
