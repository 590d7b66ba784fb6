#include "game/world/UI_Shop_Manager.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/BattleUIHooks.h"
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
    shopType = tile && *tile == KelmDefine::TileEventType::EquipShop ? ShopType::Equip : ShopType::Card;
    if (instance.Get() != this) return;
    engine::Ref<UI_Shop_Manager> self(this);
    RunStateHooks::shopUpdateEquipAble = [self] {
        if (self) self->UpdateEquipAble();
    };
    // The card detail window's select button in its removal mode.
    BattleUIHooks::shopRemoveCard = [self] {
        const BattleCard* card = WorldSeams::viewerSelectedCard();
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
        if (shopType == ShopType::Equip) {
            if (buttonRemoveCard->widget_Main) buttonRemoveCard->widget_Main->SetAlpha(0);
        } else {
            buttonRemoveCard->Init();
        }
    }
}

void UI_Shop_Manager::SetShopCard() {
    std::vector<int> goods = shopType == ShopType::Equip
                                 ? DataManager::EquipData_Manager().GetRewardAndShopEquipDatas(5)
                                 : DataManager::CardData_Manager().GetShopCardIndex();
    bool saleGranted = false;
    engine::Object* parent = grid_Card ? &grid_Card->GetObject() : &GetObject();
    while (!goods.empty()) {
        engine::Object* o = engine::Templates::Instantiate(OfferTemplate, parent);
        o->transform.localPosition = {0, 0, 0};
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
        if (!offer || offer->equipDataIndex == 0) continue;
        offer->SetEquipAble(DataManager::EquipData_Manager().GetEquipData(offer->equipDataIndex).equipSlot);
    }
}

void UI_Shop_Manager::RemoveCard(const BattleCard& battleCard) {
    if (WorldSeams::closeCardViewer) WorldSeams::closeCardViewer();
    PlayerData& run = DataManager::playerData;
    run.RemoveHaveCard(battleCard);
    run.UpdateMoney(-DataManager::systemConst().GetConst("DefaultRemoveCardPrice"));
    UpdateCardPrice();
}
