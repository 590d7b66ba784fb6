#pragma once
// One offered equipment item in the equipment choice panel: the item's face, a mark when the hero
// has a free position for it, and a touch area that opens its detail window.
#include "engine/core/Ref.h"
#include "game/common/PoolableObject.h"
#include "game/data/BattleCard.h"
#include "game/data/KelmDefine.h"

namespace engine {
class Widget;
}
class UI_EquipCard;
struct EquipData;

class UI_RewardEquipCard : public PoolableObject {
public:
    BattleCard battleCard; // never set; kept for the shape of the card view
    engine::Ref<UI_EquipCard> card;
    engine::Ref<engine::Widget> widget_myWidget;
    float cardScale = 1;
    engine::Ref<engine::Widget> widget_EquipAble;

    void Init(const EquipData& equipData);
    void SetEquipAble(KelmDefine::EquipSlot equipSlot);
    void ClickMe();
    // Gives the face back to its pool (the view itself goes back with PushObject).
    void ReturnCard();
};
