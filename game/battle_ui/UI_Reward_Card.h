#pragma once
// One offered card in the card choice panel: a card face on a touch area that opens the card's
// detail window with its select button.
#include "engine/core/Ref.h"
#include "game/common/PoolableObject.h"
#include "game/data/BattleCard.h"

namespace engine {
class Widget;
}
class Card;

class UI_Reward_Card : public PoolableObject {
public:
    BattleCard battleCard;
    engine::Ref<Card> card;
    engine::Ref<engine::Widget> widget_myWidget;
    float cardScale = 1;

    void Init(int cardIndex);
    void ClickMe();
    // Gives the face back to its pool (the view itself goes back with PushObject).
    void ReturnCard();
};
