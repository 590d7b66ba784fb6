/*
 * Represents one owned piece of equipment as an icon that moves between the inventory list and the
 * equipment slots. Init ties it to the run's record, and ClickMe opens the card that fits its
 * state. Equip and Release keep three things in step: the slot's equipItem, the item's
 * originalParent and the look of the character figure.
 */
#include "game/world/UI_EquipItem.h"

#include <string>

#include "engine/ui/Grid.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/world/Collider.h"
#include "engine/world/FigureRig.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/world/UI_InventorySlot.h"
#include "game/world/UI_Inventory_Manager.h"

// The slot is looked up two levels above the item: the given parent is a holder inside the slot.
// An item in the list normally finds none, and callers must expect nullptr.
UI_InventorySlot* UI_EquipItem::SlotAbove(engine::Object* parent) {
    engine::Object* above = parent ? parent->Parent() : nullptr;
    return above ? above->GetComponent<UI_InventorySlot>() : nullptr;
}

void UI_EquipItem::Init(int i) {
    haveEquipIndex = i;
    const PlayerData::HaveEquip* have = DataManager::playerData.FindHaveEquip(i);
    if (!have) throw DataError("UI_EquipItem: the run owns no equipment of haveIndex " + std::to_string(i));
    index = have->equipDataIndex;
    equipData = DataManager::EquipData_Manager().GetEquipData(index);
    if (engine::SpriteWidget* s = sprite_Icon.Get()) s->spriteName = equipData.icon;
    if (engine::SpriteWidget* s = sprite_SlotIcon.Get())
        s->spriteName = EquipData_Manager::GetSlotIcon(equipData.equipSlot);
    if (engine::SpriteWidget* s = sprite_SlotBack.Get())
        s->spriteName = EquipData_Manager::GetSlotGrade(equipData.grade);
    if (engine::SpriteWidget* s = sprite_Back.Get()) {
        // Grades are held to 0 to 2 for the background name, so a grade of 5 uses
        // EquiItemBack_Grade_2; the slot sprite above gets the grade unchanged.
        int grade = equipData.grade < 0 ? 0 : (equipData.grade > 2 ? 2 : equipData.grade);
        s->spriteName = "EquiItemBack_Grade_" + std::to_string(grade);
    }
    originalParent = GetObject().Parent();
}

void UI_EquipItem::ClickMe() {
    UI_Inventory_Manager* manager = UI_Inventory_Manager::instance.Get();
    if (!manager) return;
    if (!isEquip) {
        manager->Show_SelectEquipCard(this);
        return;
    }
    if (UI_InventorySlot* slot = SlotAbove(GetObject().Parent()))
        manager->Show_EquipedEquipCard(slot->equipSlot);
}

// Switching the object off and on runs its activation again; the object ends up active even if it
// was hidden before.
void UI_EquipItem::Replay() {
    GetObject().SetActive(false);
    GetObject().SetActive(true);
}

// Expects the item to be parented under the slot's holder already; with no slot above it, nothing
// is equipped.
void UI_EquipItem::Equip() {
    originalParent = GetObject().Parent();
    UI_InventorySlot* slot = SlotAbove(GetObject().Parent());
    UI_Inventory_Manager* manager = UI_Inventory_Manager::instance.Get();
    if (!slot) return;
    // The former item leaves before the slot is overwritten and before the new look is applied.
    // Released later, its SetDefault would strip the new equipment from the figure.
    if (UI_EquipItem* other = slot->equipItem.Get(); other && other != this) other->Release();
    slot->equipItem = this;
    if (manager) manager->SelectEquipItem = nullptr;
    Replay();
    if (manager)
        if (engine::FigureRig* figure = manager->character.Get())
            EquipData_Manager::EquipItem(*figure, equipData, slot->equipSlot);
    if (manager) manager->DisShow_EquipedEquipCard();
}

void UI_EquipItem::Release() {
    // Read from originalParent before that is pointed at the list below; afterwards the slot could
    // no longer be found.
    UI_InventorySlot* slot = SlotAbove(originalParent.Get());
    UI_Inventory_Manager* manager = UI_Inventory_Manager::instance.Get();
    engine::Grid* list = manager ? manager->grid_EquipItem.Get() : nullptr;
    if (list) {
        GetObject().SetParent(&list->GetObject(), false);
        originalParent = &list->GetObject();
    }
    isEquip = false;
    if (list) list->Reposition();
    if (engine::Collider* c = boxCollider.Get()) c->SetEnabled(true);
    if (slot) {
        if (manager)
            if (engine::FigureRig* figure = manager->character.Get())
                EquipData_Manager::SetDefault(*figure, slot->equipSlot);
        // Clears the slot just when it still holds this item, so an item that has taken its place
        // stays registered.
        if (slot->equipItem.Get() == this) slot->equipItem = nullptr;
    }
    Replay();
}
