#pragma once
// A holder of an equipment face (the shop's equipment offers, the inventory's slots); a tap
// opens the equipment detail window for viewing.
#include "engine/core/Ref.h"
#include "game/common/PoolableObject.h"

class UI_EquipCard;

class UI_DummyEquipCard : public PoolableObject {
public:
    engine::Ref<UI_EquipCard> card;

    void ClickMe();
};
