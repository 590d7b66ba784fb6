#pragma once
// One cell of the pile viewer (pooled): a card face, or none for the filler cell that keeps the
// grid's cell count even.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/common/PoolableObject.h"
#include "game/data/BattleCard.h"

class Card;

class UI_Battle_DummyCard : public PoolableObject {
public:
    std::shared_ptr<BattleCard> battleCard;
    engine::Ref<Card> card;
    // The face object itself (a pool's face may carry no Card), returned with the cell.
    engine::Ref<engine::Object> face;

    // A cell with a face opens its card; the filler does nothing.
    void ClickMe();
};
