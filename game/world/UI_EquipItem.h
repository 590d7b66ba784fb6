#pragma once
// One owned equipment item in the inventory, in the list or worn in a position.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/EquipData_Manager.h"

namespace engine {
class Collider;
class SpriteWidget;
} // namespace engine
class UI_InventorySlot;

class UI_EquipItem : public engine::Component {
public:
    int haveEquipIndex = 0; // the run's HaveEquip haveIndex
    int index = 0;          // its Equip table INDEX
    EquipData equipData;
    engine::Ref<engine::SpriteWidget> sprite_Back;
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    engine::Ref<engine::SpriteWidget> sprite_SlotBack;
    engine::Ref<engine::SpriteWidget> sprite_SlotIcon;
    engine::Ref<engine::Object> originalParent;
    bool isEquip = false;
    engine::Ref<engine::Collider> boxCollider;

    // Throws DataError when the run owns no item of that haveIndex or its row is missing.
    void Init(int i);
    void ClickMe();
    void Equip();
    void Release();

    // The slot whose worn items hang below this object (the item's parent's parent).
    static UI_InventorySlot* SlotAbove(engine::Object* parent);

private:
    void Replay();
};
