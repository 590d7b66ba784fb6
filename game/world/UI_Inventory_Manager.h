#pragma once
// The inventory: the run's owned equipment, the hero's five positions on a copy of the hero's
// figure, and put on, swap and take off. Closing writes the worn items into the run and dresses
// the world hero like the copy. During a battle it only shows.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/GameReset.h"
#include "game/data/PlayerData.h"

namespace engine {
class FigureRig;
class Grid;
class Widget;
} // namespace engine
class FontManager;
class UI_EquipItem;
class UI_Hand;
class UI_InventorySlot;

class UI_Inventory_Manager : public engine::Component {
public:
    // Set by the first one created while empty.
    static inline engine::Ref<UI_Inventory_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    static constexpr const char* SceneName = "Inventory";
    static constexpr const char* ClickBlocker = "Inventory";

    bool isShow = false;
    // The two equipment card views (each holds a UI_EquipCard face): the worn item of the kind in
    // question, and the list item selected.
    engine::Ref<engine::Object> Equiped_EquipCard;
    engine::Ref<engine::Object> Select_EquipCard;
    engine::Ref<engine::Widget> Button_Equip;   // alpha 0 while hidden
    engine::Ref<engine::Widget> Button_Release; // alpha 0 while hidden
    engine::Ref<engine::Object> OBJ_Close_EquipCard;
    engine::Ref<engine::Object> OBJ_Close_SelectCard;
    std::array<engine::Ref<UI_InventorySlot>, PlayerData::EquipPositionCount> slots{};
    engine::Ref<engine::Object> OBJ_DropZone;
    engine::Ref<engine::Object> OBJ_Label_NoItem;
    std::vector<engine::Ref<UI_InventorySlot>> selectSlotList;
    int activeSelectSlotIndex = 0;
    engine::Ref<UI_EquipItem> SelectEquipItem;
    engine::Ref<engine::Grid> grid_EquipItem;
    std::vector<engine::Ref<UI_EquipItem>> equipItemList;
    engine::Ref<engine::Object> OBJ_Hands;
    engine::Ref<UI_Hand> ui_Hand_1;
    engine::Ref<UI_Hand> ui_Hand_2;
    std::string Template_EquipItem;
    engine::Ref<engine::Object> transform_Model;
    engine::Ref<engine::FigureRig> character;
    engine::Ref<engine::Object> transform_UIRoot;
    // This scene's own font holder, used when there is no world bar to take one from.
    engine::Ref<FontManager> fontManager;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Show_SelectEquipCard(UI_EquipItem* uI_EquipItem);
    void Show_EquipedEquipCard(KelmDefine::EquipSlot equipSlot);
    void DisShow_SelectEquipCard();
    void DisShow_EquipedEquipCard();
    void SetSlotActive(KelmDefine::EquipSlot equipSlot);
    void SetView_Hands(bool value);
    void LoadInventoryItem();
    void LoadEquipSlotItem();
    void ClickEquip();
    void ClickRelease();
    void ClickHand1();
    void ClickHand2();
    void Equip();
    void Release();
    void Close();

    // Fills an equipment card view's face with an item.
    static void ShowEquipCard(engine::Object& view, const EquipData& equipData);

private:
    void MakeFigure();
    void ShowEquipedCardOf(UI_InventorySlot* slot);
    bool InBattle() const;
    // While open, the widgets of the scenes below (the world HUD, the top bar, a battle's) are
    // hidden through their root panel, so the inventory reads as one window and its open middle
    // shows only the figure over its own backdrop.
    void CoverScenesBelow(bool cover);
    bool savedTileClickAble_ = true;
    std::vector<std::pair<engine::Ref<engine::Widget>, float>> coveredRoots_;
};
