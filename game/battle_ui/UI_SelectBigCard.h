#pragma once
// The big preview of a touched hand card, with its keyword pop-ups and a glow when it can be
// played.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/data/BattleCard.h"

namespace engine {
class Object;
}
class Card;

class UI_SelectBigCard : public engine::Component {
public:
    engine::Ref<Card> card;
    engine::Ref<engine::Object> OBJ_AbleEffect;

    void ShowBigCard(const BattleCard& battleCard, bool isAble);
    void DisShowBigCard();
    // While hidden: the card's face and keyword pop-ups built and laid out out of sight, so that
    // its first press builds nothing; what its entries need is added to `room`.
    void WarmUp(const BattleCard& battleCard, UI_KeywordDesc_Manager::EntryRoom& room);
};
