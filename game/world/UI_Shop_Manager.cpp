/*
 * Opens the shop for a world tile, fills it with offers and closes it again. OnCreate chooses
 * between cards and equipment and installs the hooks through which other windows reach the shop;
 * OnStart stops tile picks, makes the offers and gives the top bar's back button to CloseShop.
 * Purchases run in the offers themselves, which then call UpdateCardPrice so that the remaining
 * price colours follow the money. CloseShop empties the list, marks the tile used and allows tile
 * picks again.
 */
#include "game/world/UI_Shop_Manager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/common/UI_Back.h"
#include "game/common/WorldHooks.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/RunStateHooks.h"
#include "game/data/SystemConst.h"
#include "game/world/UI_ButtonRemoveCard.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/WorldSeams.h"
#include "game/world/WorldText.h"
#include "game/world/World_Manager.h"

void UI_Shop_Manager::OnCreate() {
    if (!instance) instance = this;
    WorldText::Refont(transform_UIRoot.Get());
    std::optional<KelmDefine::TileEventType> tile = WorldHooks::selectTileEvent();
    // No selected tile event, or one of another kind, gives a card shop.
    shopType = tile && *tile == KelmDefine::TileEventType::EquipShop ? ShopType::Equip : ShopType::Card;
    // A second shop installs no hooks, so those of the first stay in place; OnDestroy makes the
    // same test before it clears them.
    if (instance.Get() != this) return;
    // The hooks test this reference when they run, so a call after the shop is gone does nothing.
    engine::Ref<UI_Shop_Manager> self(this);
    RunStateHooks::shopUpdateEquipAble = [self] {
        if (self) self->UpdateEquipAble();
    };
    // The card detail window's select button in its removal mode.
    BattleUIHooks::shopRemoveCard = [self] {
        UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get();
        // The viewer's own selection comes first, then the seam's; with neither, card is null and
        // nothing is removed.
        const BattleCard* card = viewer && viewer->selectBattleCard ? viewer->selectBattleCard.get()
                                 : WorldSeams::viewerSelectedCard   ? WorldSeams::viewerSelectedCard()
                                                                    : nullptr;
        if (self && card) self->RemoveCard(*card);
    };
}

void UI_Shop_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    RunStateHooks::shopUpdateEquipAble = nullptr;
    BattleUIHooks::shopRemoveCard = nullptr;
}

void UI_Shop_Manager::OnStart() {
    if (UI_World_TileInfo_Manager* info = UI_World_TileInfo_Manager::instance.Get()) info->SetView(false);
    if (World_Manager* world = World_Manager::instance.Get()) {
        world->BlockTileClick(ClickBlocker, true);
        world->isTileClickAble = false;
    }
    SetShopCard();
    if (UI_Top_Manager* top = UI_Top_Manager::instance.Get()) {
        engine::Ref<UI_Shop_Manager> self(this);
        if (top->ui_Back)
            top->ui_Back->Init([self] {
                if (self) self->CloseShop();
            });
    }
    if (buttonRemoveCard) {
        // The equipment shop has no card removal, so the button is made invisible and gets no
        // Init.
        if (shopType == ShopType::Equip) {
            if (buttonRemoveCard->widget_Main) buttonRemoveCard->widget_Main->SetAlpha(0);
        } else {
            buttonRemoveCard->Init();
        }
    }
}

// Draws the goods in random order, taking each out once it is offered. One offer is on sale: each
// draw has an even chance until one hits, and the last takes it if none did. With 5 goods the
// chances are 1/2, 1/4, 1/8, 1/16 and 1/16.
void UI_Shop_Manager::SetShopCard() {
    std::vector<int> goods = shopType == ShopType::Equip
                                 ? DataManager::EquipData_Manager().GetRewardAndShopEquipDatas(5)
                                 : DataManager::CardData_Manager().GetShopCardIndex();
    bool saleGranted = false;
    engine::Object* parent = grid_Card ? &grid_Card->GetObject() : &GetObject();
    while (!goods.empty()) {
        engine::Object* o = nullptr;
        if (UI_Battle_Card_Manager* pools = UI_Shop_Card::Pools()) {
            o = pools->PopObject(UI_Shop_Card::PoolOffer);
            o->SetParent(parent, false);
        } else {
            o = engine::Templates::Instantiate(OfferTemplate, parent);
        }
        o->transform.localPosition = {0, 0, 0};
        // The size is one past the last index, so this relies on Range leaving out its upper
        // bound.
        int pick = engine::Random::Range(0, static_cast<int>(goods.size()));
        bool sale = false;
        if (!saleGranted) {
            if (engine::Random::Range(0, 100) < 50) {
                sale = true;
                saleGranted = true;
            } else {
                sale = goods.size() == 1;
            }
        }
        auto* offer = o->GetComponent<UI_Shop_Card>();
        offer->Init(goods[static_cast<size_t>(pick)], sale);
        shopCardList.push_back(offer);
        goods.erase(goods.begin() + pick);
    }
    if (grid_Card) {
        grid_Card->SetEnabled(true);
        grid_Card->Reposition();
    }
    // The offers were made after the scene's font pass.
    WorldText::Refont(transform_UIRoot.Get());
}

void UI_Shop_Manager::CloseShop() {
    // The back button runs once per shop: the tile is used once.
    if (closed_) return;
    closed_ = true;
    // Push removes the offer from shopCardList, so the list shrinks with each turn and the loop
    // ends; an empty reference has no Push to call and is erased here.
    while (!shopCardList.empty()) {
        if (shopCardList.front())
            shopCardList.front()->Push();
        else
            shopCardList.erase(shopCardList.begin());
    }
    engine::SceneManager::Unload(SceneName);
    if (World_Manager* world = World_Manager::instance.Get()) {
        world->SetTileUsed();
        world->BlockTileClick(ClickBlocker, false);
        world->isTileClickAble = true;
    }
}

void UI_Shop_Manager::UpdateCardPrice() {
    for (auto& offer : shopCardList)
        if (offer) offer->SetPriceColor();
    if (buttonRemoveCard) buttonRemoveCard->UpdatePriceColor();
}

void UI_Shop_Manager::UpdateEquipAble() {
    for (auto& offer : shopCardList) {
        // Card offers have equipDataIndex 0 and no position to check.
        if (!offer || offer->equipDataIndex == 0) continue;
        offer->SetEquipAble(DataManager::EquipData_Manager().GetEquipData(offer->equipDataIndex).equipSlot);
    }
}

namespace {

// Cards of the same row count as different once one of these fields differs, such as mana 1
// against 2.
bool SameCard(const BattleCard& a, const BattleCard& b) {
    return a.cardDataIndex == b.cardDataIndex && a.mana == b.mana && a.turnMana == b.turnMana &&
           a.UseCount == b.UseCount && a.isDummy == b.isDummy && a.isSeal == b.isSeal &&
           a.isVolatileze == b.isVolatileze && a.turnDamage == b.turnDamage &&
           a.battleDamage == b.battleDamage && a.faction == b.faction;
}

} // namespace

// Looks for the very card first and falls back to the first one with equal values, so of two
// identical copies one goes. owned points into HaveCardList, so that list must not change between
// the search and RemoveHaveCard.
void UI_Shop_Manager::RemoveCard(const BattleCard& battleCard) {
    PlayerData& run = DataManager::playerData;
    // The owned card itself: the viewer may show a copy of it (the run removes by identity), and
    // closing the viewer may let go of what it had picked.
    const BattleCard* owned = nullptr;
    for (const PlayerData::HaveCard& have : run.HaveCardList)
        if (&have.battleCard == &battleCard) owned = &have.battleCard;
    for (const PlayerData::HaveCard& have : run.HaveCardList)
        if (!owned && SameCard(have.battleCard, battleCard)) owned = &have.battleCard;
    if (UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get())
        viewer->ClickClose();
    else if (WorldSeams::closeCardViewer)
        WorldSeams::closeCardViewer();
    if (!owned) {
        engine::Log::Warning("UI_Shop_Manager: the card to remove (" +
                             std::to_string(battleCard.cardDataIndex) +
                             ") is not among the owned cards; nothing removed or charged");
        return;
    }
    run.RemoveHaveCard(*owned);
    run.UpdateMoney(-DataManager::systemConst().GetConst("DefaultRemoveCardPrice"));
    // The fee may have put an offer out of reach, so the price colours are set again.
    UpdateCardPrice();
}
