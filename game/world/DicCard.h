#pragma once
// One entry of the card dictionary: holds a card face or an equipment face; a tap opens it large.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/common/PoolableObject.h"
#include "game/data/BattleCard.h"

class Card;
class UI_EquipCard;
struct CardData;
struct EquipData;

class DicCard : public PoolableObject {
public:
    BattleCard battleCard; // a fresh instance of the entry's card (card entries)
    engine::Ref<Card> card;
    engine::Ref<UI_EquipCard> equipCard;

    // Faces drawn at 0.85 read at 14 pixels on a 1280 x 720 window, even a text shrunk to fit; an
    // item's face is drawn as tall as a card's.
    static constexpr float FaceScale = 0.85f;

    void DicInit(const CardData& cardData);
    void DicInit(const EquipData& equipData);
    void SetObject(engine::Object* OBJ);
    void ClickMe();
};
