/*
 * Runs the inventory window from opening to closing. OnCreate builds the hero's figure and the
 * item views, then moves the worn ones under their positions. Show_SelectEquipCard opens an item's
 * card together with the card of what is worn in the same kind of position, and Equip or Release
 * then act on that selection, which lives in SelectEquipItem, selectSlotList and
 * activeSelectSlotIndex. Close reads the positions back into the run, dresses the world hero from
 * the figure, undoes OnStart's hold on tile picks and unloads the scene.
 */
#include "game/world/UI_Inventory_Manager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Collider.h"
#include "engine/world/FigureRig.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"
#include "game/world/UI_EquipItem.h"
#include "game/world/UI_Hand.h"
#include "game/world/UI_InventorySlot.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/World_Manager.h"

using KelmDefine::EquipSlot;

// During a battle the Equip and Release buttons keep the alpha 0 that the DisShow methods gave
// them.
bool UI_Inventory_Manager::InBattle() const {
    return GameManager::gameState == KelmDefine::GameState::Battle;
}

void UI_Inventory_Manager::ShowEquipCard(engine::Object& view, const EquipData& equipData) {
    if (UI_EquipCard* face = view.GetComponentInChildren<UI_EquipCard>(true)) face->Init(equipData);
}

// The order matters at the end: LoadEquipSlotItem looks the worn items up in equipItemList, which
// LoadInventoryItem fills.
void UI_Inventory_Manager::OnCreate() {
    if (!instance) instance = this;
    FontManager* fonts = UI_Top_Manager::FontHolder();
    if (!fonts) fonts = fontManager.Get();
    if (fonts && transform_UIRoot) fonts->ChangeFont(*transform_UIRoot);

    if (engine::Object* drop = OBJ_DropZone.Get()) drop->SetActive(false);
    SetView_Hands(false);
    DisShow_EquipedEquipCard();
    DisShow_SelectEquipCard();

    MakeFigure();
    LoadInventoryItem();
    LoadEquipSlotItem();
}

// Without a hero, a template for the model or a rig on the copy, character stays empty, and Close
// then leaves the world hero's look alone.
void UI_Inventory_Manager::MakeFigure() {
    engine::Object* parent = transform_Model.Get();
    if (!parent || DataManager::playerData.HaveCharacterList.empty()) return;
    const CharacterData& hero = DataManager::CharacterData_Manager().GetCharacterData(
        DataManager::playerData.HaveCharacterList[0].characterDataIndex);
    std::string path = "Characters/" + hero.model;
    if (!engine::Templates::Exists(path)) {
        engine::Log::Warning("UI_Inventory_Manager: no figure template \"" + path + "\"");
        return;
    }
    engine::Object* copy = engine::Templates::Instantiate(path, parent);
    copy->transform.localPosition = engine::Vec3::Zero();
    engine::FigureRig* rig = copy->GetComponent<engine::FigureRig>();
    if (!rig) return;
    // Dressed like the world hero, or from the run when the world has no hero to copy.
    if (engine::FigureRig* worldHero = RunStateHooks::worldHeroCharacter())
        rig->CopyFrom(*worldHero);
    else
        DataManager::playerData.Equip(*rig);
    rig->sortingOffset = 1;
    rig->sortingStep = 1;
    rig->ApplySorting();
    character = rig;
}

void UI_Inventory_Manager::OnStart() {
    if (World_Manager* world = World_Manager::instance.Get()) {
        // Kept before it is overwritten, because Close puts it back and also takes it as the sign
        // that the board was open when the inventory appeared.
        savedTileClickAble_ = world->isTileClickAble;
        world->isTileClickAble = false;
        world->BlockTileClick(ClickBlocker, true);
    }
    SetSlotActive(EquipSlot::None);
    CoverScenesBelow(true);
    isShow = true;
}

// Brings the lower scenes back when this one goes without Close; after Close the list is already
// empty and this does nothing.
void UI_Inventory_Manager::OnDestroy() {
    CoverScenesBelow(false);
}

// Hiding saves the alpha of a lower root panel beside a reference to it, and uncovering writes it
// back, so a panel that stood at 0.5 returns to 0.5 and not to 1. A panel destroyed in between is
// skipped.
void UI_Inventory_Manager::CoverScenesBelow(bool cover) {
    if (!cover) {
        for (auto& [panel, alpha] : coveredRoots_)
            if (panel) panel->SetAlpha(alpha);
        coveredRoots_.clear();
        return;
    }
    const engine::UIRoot* own = transform_UIRoot ? transform_UIRoot->GetComponent<engine::UIRoot>() : nullptr;
    // A second cover call while alphas are held is ignored; it would save the zeros just written,
    // and the panels would stay invisible afterwards.
    if (!own || !coveredRoots_.empty()) return;
    for (engine::UIRoot* root : engine::UIRoot::All()) {
        // With this root at depth 10, a root at 5 is hidden, while one at 10 or 12 is left as it
        // is.
        if (root == own || root->depth >= own->depth) continue;
        engine::Panel* panel = root->GetObject().GetComponent<engine::Panel>();
        if (!panel) continue;
        coveredRoots_.emplace_back(engine::Ref<engine::Widget>(panel), panel->Alpha());
        panel->SetAlpha(0);
    }
}

void UI_Inventory_Manager::LoadInventoryItem() {
    std::vector<PlayerData::HaveEquip> owned = DataManager::playerData.HaveEquipItemList;
    const EquipData_Manager& equips = DataManager::EquipData_Manager();
    // Higher grade first, then the lower position number; ties keep the run's order because the
    // sort is stable. Items of grade and position (1, 0), (2, 3) and (2, 1) come out as (2, 1),
    // (2, 3), (1, 0).
    std::stable_sort(owned.begin(), owned.end(), [&](const auto& a, const auto& b) {
        const EquipData& x = equips.GetEquipData(a.equipDataIndex);
        const EquipData& y = equips.GetEquipData(b.equipDataIndex);
        if (x.grade != y.grade) return x.grade > y.grade;
        return static_cast<int>(x.equipSlot) < static_cast<int>(y.equipSlot);
    });
    engine::Grid* grid = grid_EquipItem.Get();
    for (const PlayerData::HaveEquip& have : owned) {
        if (!grid) break;
        engine::Object* view = engine::Templates::Instantiate(Template_EquipItem, &grid->GetObject());
        view->SetName("EquipItem_" + std::to_string(have.haveIndex));
        auto* item = view->GetComponent<UI_EquipItem>();
        equipItemList.push_back(item);
        item->Init(have.haveIndex);
    }
    if (engine::Object* none = OBJ_Label_NoItem.Get()) none->SetActive(owned.empty());
    if (grid) grid->Reposition();
}

// Moves the views of worn items from the list to their positions. The run stores a haveIndex per
// position, with 0 or less for an empty one. An index without a view or a usable slot is logged
// and skipped, so the others still load.
void UI_Inventory_Manager::LoadEquipSlotItem() {
    if (DataManager::playerData.HaveCharacterList.empty()) return;
    const auto& worn = DataManager::playerData.HaveCharacterList[0].equipHaveIndex;
    for (size_t p = 0; p < worn.size(); ++p) {
        if (worn[p] <= 0) continue;
        auto it =
            std::find_if(equipItemList.begin(), equipItemList.end(), [&](const engine::Ref<UI_EquipItem>& i) {
                return i && i->haveEquipIndex == worn[p];
            });
        UI_InventorySlot* slot = slots[p].Get();
        if (it == equipItemList.end() || !slot || !slot->grid) {
            engine::Log::Error("UI_Inventory_Manager: position " + std::to_string(p) + " wears " +
                               std::to_string(worn[p]) + ", which is not in the list");
            continue;
        }
        UI_EquipItem* item = it->Get();
        item->GetObject().SetParent(&slot->grid->GetObject(), false);
        item->isEquip = true;
        slot->grid->Reposition();
        item->Equip();
    }
}

// Lights the positions that accept the given kind: Helmet lights the helmet position, while
// OneHand and TwoHand light both hands. Worn items have their colliders on with None and off
// otherwise, so they do not take a touch meant for a lit position.
void UI_Inventory_Manager::SetSlotActive(EquipSlot equipSlot) {
    bool hands = equipSlot == EquipSlot::OneHand || equipSlot == EquipSlot::TwoHand;
    for (auto& ref : slots) {
        UI_InventorySlot* slot = ref.Get();
        if (!slot) continue;
        bool isHand = slot->equipSlot == EquipSlot::Hand_Right || slot->equipSlot == EquipSlot::Hand_Left;
        slot->SetActive(hands ? isHand : slot->equipSlot == equipSlot);
        if (UI_EquipItem* item = slot->equipItem.Get())
            if (engine::Collider* c = item->boxCollider.Get()) c->SetEnabled(equipSlot == EquipSlot::None);
    }
}

void UI_Inventory_Manager::SetView_Hands(bool value) {
    if (engine::Object* hands = OBJ_Hands.Get()) hands->SetActive(value);
}

// SelectEquipItem, set here, is what Equip later puts on. The card is filled before it is made
// visible.
void UI_Inventory_Manager::Show_SelectEquipCard(UI_EquipItem* uI_EquipItem) {
    if (!uI_EquipItem) return;
    SelectEquipItem = uI_EquipItem;
    if (engine::Object* view = Select_EquipCard.Get()) {
        ShowEquipCard(*view, uI_EquipItem->equipData);
        view->SetActive(true);
    }
    if (!InBattle())
        if (engine::Widget* b = Button_Equip.Get()) b->SetAlpha(1);
    if (engine::Object* close = OBJ_Close_SelectCard.Get()) close->SetActive(true);
    Show_EquipedEquipCard(uI_EquipItem->equipData.equipSlot);
}

void UI_Inventory_Manager::ShowEquipedCardOf(UI_InventorySlot* slot) {
    if (!slot || !slot->equipItem) return;
    if (engine::Object* view = Equiped_EquipCard.Get()) ShowEquipCard(*view, slot->equipItem->equipData);
}

// Collects the filled positions that fit the kind and shows one of them. With one filled, its card
// opens directly; with two, Hand_Left opens on the second and other kinds on the first, and the
// hand switches appear.
void UI_Inventory_Manager::Show_EquipedEquipCard(EquipSlot equipSlot) {
    selectSlotList.clear();
    for (int p : EquipData_Manager::GetSlotIndex(equipSlot)) {
        UI_InventorySlot* slot = slots[static_cast<size_t>(p)].Get();
        if (slot && slot->equipItem) selectSlotList.push_back(slot);
    }
    if (selectSlotList.empty()) return;
    if (selectSlotList.size() == 1) {
        ShowEquipedCardOf(selectSlotList[0].Get());
        activeSelectSlotIndex = 0;
    } else if (equipSlot == EquipSlot::Hand_Left) {
        ClickHand2();
    } else {
        ClickHand1();
    }
    SetView_Hands(selectSlotList.size() == 2);
    if (engine::Object* view = Equiped_EquipCard.Get()) view->SetActive(true);
    if (!InBattle())
        if (engine::Widget* b = Button_Release.Get()) b->SetAlpha(1);
    if (engine::Object* close = OBJ_Close_EquipCard.Get()) close->SetActive(true);
}

// The switch of the shown hand goes grey and untouchable while the other can be clicked.
// activeSelectSlotIndex also tells Equip and Release which hand is meant.
void UI_Inventory_Manager::ClickHand1() {
    if (UI_Hand* h = ui_Hand_1.Get()) h->SetActive(false);
    if (UI_Hand* h = ui_Hand_2.Get()) h->SetActive(true);
    activeSelectSlotIndex = 0;
    if (!selectSlotList.empty()) ShowEquipedCardOf(selectSlotList[0].Get());
}

void UI_Inventory_Manager::ClickHand2() {
    if (UI_Hand* h = ui_Hand_1.Get()) h->SetActive(true);
    if (UI_Hand* h = ui_Hand_2.Get()) h->SetActive(false);
    activeSelectSlotIndex = 1;
    if (selectSlotList.size() > 1) ShowEquipedCardOf(selectSlotList[1].Get());
}

void UI_Inventory_Manager::DisShow_EquipedEquipCard() {
    if (engine::Object* view = Equiped_EquipCard.Get()) view->SetActive(false);
    if (engine::Widget* b = Button_Release.Get()) b->SetAlpha(0);
    if (engine::Object* close = OBJ_Close_EquipCard.Get()) close->SetActive(false);
    SetView_Hands(false);
    // Emptying the list drops the selection too, so a later Release finds nothing to take off.
    selectSlotList.clear();
}

void UI_Inventory_Manager::DisShow_SelectEquipCard() {
    if (engine::Object* view = Select_EquipCard.Get()) view->SetActive(false);
    if (engine::Widget* b = Button_Equip.Get()) b->SetAlpha(0);
    if (engine::Object* close = OBJ_Close_SelectCard.Get()) close->SetActive(false);
}

void UI_Inventory_Manager::ClickEquip() {
    Equip();
    DisShow_SelectEquipCard();
}

// Puts the selected item into the first free position that fits its kind, or into the one the hand
// switch points at when none is free.
void UI_Inventory_Manager::Equip() {
    UI_EquipItem* item = SelectEquipItem.Get();
    if (!item) return;
    std::vector<int> positions = EquipData_Manager::GetSlotIndex(item->equipData.equipSlot);
    if (positions.empty()) return;
    int target = -1;
    for (int p : positions) {
        UI_InventorySlot* slot = slots[static_cast<size_t>(p)].Get();
        if (slot && !slot->equipItem) {
            target = p;
            break;
        }
    }
    // The index may be left over from a kind with more positions, so it is clamped: for positions
    // {3, 4} index 1 gives 4, for {0} the same index gives 0.
    if (target < 0) {
        size_t at =
            static_cast<size_t>(std::clamp(activeSelectSlotIndex, 0, static_cast<int>(positions.size()) - 1));
        target = positions[at];
    }
    UI_InventorySlot* slot = slots[static_cast<size_t>(target)].Get();
    if (!slot || !slot->parent_EquipItem) return;
    item->GetObject().SetParent(slot->parent_EquipItem.Get(), false);
    item->GetObject().transform.localPosition = engine::Vec3::Zero();
    item->isEquip = true;
    item->Equip();
    // The item has left the list's grid, so the remaining views are laid out again.
    if (engine::Grid* grid = grid_EquipItem.Get()) grid->Reposition();
}

void UI_Inventory_Manager::ClickRelease() {
    Release();
}

// Takes off the item shown on the worn card. From two filled hands with index 1, the second is
// released and dropped from the list, and the card opens again on the first; when nothing is left,
// the card closes.
void UI_Inventory_Manager::Release() {
    if (selectSlotList.empty()) return;
    size_t at = static_cast<size_t>(
        std::clamp(activeSelectSlotIndex, 0, static_cast<int>(selectSlotList.size()) - 1));
    engine::Ref<UI_InventorySlot> slot = selectSlotList[at];
    if (slot && slot->equipItem) slot->equipItem->Release();
    selectSlotList.erase(selectSlotList.begin() + static_cast<std::ptrdiff_t>(at));
    if (selectSlotList.empty()) {
        DisShow_EquipedEquipCard();
        return;
    }
    // The kind is passed by value, so it survives the clearing of selectSlotList at the start of
    // the call.
    Show_EquipedEquipCard(selectSlotList[0]->equipSlot);
}

void UI_Inventory_Manager::Close() {
    // The worn items are read before any item view goes.
    bool changed = false;
    if (!DataManager::playerData.HaveCharacterList.empty()) {
        auto& worn = DataManager::playerData.HaveCharacterList[0].equipHaveIndex;
        for (size_t p = 0; p < worn.size(); ++p) {
            UI_InventorySlot* slot = slots[p].Get();
            UI_EquipItem* item = slot ? slot->equipItem.Get() : nullptr;
            // An empty position writes 0, the value LoadEquipSlotItem skips. Old values {5, 0}
            // against views {5, 8} set changed; the same items back in the same positions do not.
            const int have = item ? item->haveEquipIndex : 0;
            changed = changed || worn[p] != have;
            worn[p] = have;
        }
    }
    engine::FigureRig* figure = character.Get();
    if (engine::FigureRig* hero = RunStateHooks::worldHeroCharacter(); hero && figure) {
        hero->EquipHelmet(figure->Helmet());
        hero->EquipArmour(figure->Armour());
        hero->EquipCape(figure->Cape());
        // Position 4 decides between one weapon and a pair. When it is empty, the main weapon goes
        // on as two-handed or not by its kind, and the secondary is cleared so that a former
        // second weapon does not remain.
        UI_InventorySlot* left = slots[4].Get();
        if (!left || !left->equipItem) {
            hero->EquipMeleeWeapon(figure->PrimaryWeapon(), figure->Kind() == engine::WeaponKind::TwoHanded);
            hero->ClearSecondaryWeapon();
        } else {
            hero->EquipPairedMeleeWeapons(figure->PrimaryWeapon(), figure->SecondaryWeapon());
        }
    }

    for (engine::Ref<UI_EquipItem>& item : equipItemList)
        if (item) engine::Object::Destroy(&item->GetObject());
    equipItemList.clear();
    isShow = false;
    CoverScenesBelow(false);
    if (World_Manager* world = World_Manager::instance.Get()) {
        world->BlockTileClick(ClickBlocker, false);
        // What it was at the opening: opened during a battle, the map stays closed to picks.
        world->isTileClickAble = savedTileClickAble_;
        // Opened on the board at rest (open to tile picks, no event, shop or battle under it), a
        // change is saved now, as a used tile saves the run: a player who quits next finds the
        // hero dressed as left. Elsewhere the next save of the board takes it.
        if (changed && savedTileClickAble_ && GameManager::gameState == KelmDefine::GameState::World)
            world->SaveTileToPlayerData();
    }
    engine::SceneManager::Unload(SceneName);
}
