/*
 * Dispatches the event of a chosen tile to the method for its type. Castle, money, stat-card and
 * recovery events reach FinishTileEvent within the same call; a card reward gets there through a
 * callback given to the reward panel. A battle or the shop is just started here, and the methods
 * that start them do not finish the event. DoTileEvent returns false for a type out of range or a
 * battle that did not start.
 */
#include "game/world/TileEvent_Manager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/SystemConst.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/Tile.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"

using namespace KelmDefine;

namespace {

// The meaning of the value depends on the event: a heal percentage, the index of a reward row, an
// amount of money or a card index.
int RowValue(TileEventType type) {
    return DataManager::TileEventData_Manager().GetTileEventData(type).value;
}

void HideTileInfoMain() {
    if (UI_World_TileInfo_Manager* info = UI_World_TileInfo_Manager::instance.Get()) info->HideMain();
}

} // namespace

void TileEvent_Manager::OnCreate() {
    if (!instance) instance = this;
}

bool TileEvent_Manager::DoTileEvent(Tile& tile) {
    int t = static_cast<int>(tile.tileData.tileEventType);
    if (t < 0 || t > static_cast<int>(TileEventType::CardEnchant)) return false;
    TileEventType type = tile.tileData.tileEventType;
    if (type == TileEventType::Castle) {
        Castle();
    } else if (TileEventData_Manager::IsEnemyEventType(type)) {
        // Without a battle the window stays, so the player can close it again.
        if (!StartBattle(tile)) return false;
        HideTileInfoMain();
    } else if (type == TileEventType::GetAttackCard || type == TileEventType::GetSkillCard) {
        GetCard(type);
    } else if (type == TileEventType::GetMoney) {
        GetMoney();
    } else if (type == TileEventType::CardShop || type == TileEventType::EquipShop) {
        Shop();
    } else if (type == TileEventType::GetStr || type == TileEventType::GetDex ||
               type == TileEventType::GetInt) {
        GetStatCard(type);
    } else if (type == TileEventType::Recovery) {
        Recovery();
    } else {
        // Types in range without a branch of their own simply use up the tile.
        FinishTileEvent();
    }
    return true;
}

void TileEvent_Manager::FinishTileEvent() {
    if (UI_World_TileInfo_Manager* info = UI_World_TileInfo_Manager::instance.Get()) info->SetView(false);
    if (World_Manager* world = World_Manager::instance.Get()) world->SetTileUsed();
}

bool TileEvent_Manager::StartBattle(Tile& tile) {
    if (!WorldSeams::startBattle) {
        engine::Log::Error("TileEvent_Manager: no battle screen to start the battle of group " +
                           std::to_string(tile.tileData.enemyGroupIndex));
        return false;
    }
    return WorldSeams::startBattle(tile.tileData.enemyGroupIndex);
}

void TileEvent_Manager::Castle() {
    DataManager::playerData.castleHP += 1;
    // This overload heals without ending the event, so FinishTileEvent runs just once, below.
    Recovery(RowValue(TileEventType::Castle));
    if (World_Manager* world = World_Manager::instance.Get()) world->FX_RecoveryCastleHP();
    FinishTileEvent();
}

void TileEvent_Manager::GetCard(TileEventType type) {
    HideTileInfoMain();
    const RewardData& reward = DataManager::RewardData_Manager().GetRewardData(RowValue(type));
    std::vector<int> cards = DataManager::CardData_Manager().GetRewardCardIndex(
        reward, DataManager::systemConst().GetConst("DefaultRewardCard"));
    if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
        detail->selectType = UI_CardDetail_Manager::SelectType::Reward;
    engine::Ref<TileEvent_Manager> self(this);
    // The panel may call this long after GetCard has returned, so it checks that the manager still
    // exists.
    auto finish = [self] {
        if (self) self->FinishTileEvent();
    };
    // With no panel to call finish later, the event is ended here; otherwise the tile would never
    // be marked used.
    if (!WorldSeams::openCardReward) {
        engine::Log::Error("TileEvent_Manager: no reward panel to offer the tile's cards");
        finish();
        return;
    }
    WorldSeams::openCardReward(cards, reward.gold, finish);
}

void TileEvent_Manager::GetMoney() {
    DataManager::playerData.UpdateMoney(RowValue(TileEventType::GetMoney));
    FinishTileEvent();
}

void TileEvent_Manager::Shop() {
    // One shop per play: a second press while the scene is on its way opens nothing.
    if (engine::SceneManager::IsLoaded(ShopScene)) return;
    // A scene asked for a moment ago may not count as loaded yet. After a press on frame 100, one
    // on frame 101 is refused (1 < 2) and one on frame 102 passes this test; -1 means no press so
    // far.
    if (shopAskedFrame_ >= 0 && engine::Time::FrameCount() - shopAskedFrame_ < 2) return;
    shopAskedFrame_ = engine::Time::FrameCount();
    HideTileInfoMain();
    engine::SceneManager::LoadAdditive(ShopScene);
}

void TileEvent_Manager::GetStatCard(TileEventType type) {
    // A new card view flies into the world's deck (the card joins at once); the event ends
    // without waiting for the flight.
    BattleCard card = DataManager::CardData_Manager().GetBattleCard(RowValue(type));
    // Without the flight the card is added to the deck directly, so the player still receives it.
    if (WorldSeams::flyCardToWorld)
        WorldSeams::flyCardToWorld(card);
    else
        DataManager::playerData.AddHaveCard(card);
    FinishTileEvent();
}

void TileEvent_Manager::Recovery() {
    Recovery(RowValue(TileEventType::Recovery));
    FinishTileEvent();
}

void TileEvent_Manager::Recovery(int healRate) {
    for (PlayerData::HaveCharacter& hero : DataManager::playerData.HaveCharacterList) {
        // Heroes at 0 HP are skipped, so healing does not revive them.
        if (hero.currentHP <= 0) continue;
        // The fraction is cut off: 30 percent of 85 is 25.5 and heals 25. The clamp then stops at
        // maxHP, so a hero at 70 of 85 ends at 85, not 95.
        int heal = static_cast<int>(static_cast<float>(healRate * hero.maxHP) / 100.0f);
        hero.currentHP = std::clamp(hero.currentHP + heal, 0, hero.maxHP);
    }
    if (World_Manager* world = World_Manager::instance.Get()) world->FX_RecoveryHeroHP();
}
