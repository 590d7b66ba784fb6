// The three save files on the engine's save store. A damaged file never stops the game: the store
// keeps it aside and the load gives the default record; a run save that loads but names rows the
// tables lack, or holds values no run can reach, is treated the same way, so no run starts from
// it. Saves are written in the background; one that fails is logged by the store and told to the
// player (SaveHooks).
#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/SaveHooks.h"
#include "game/data/SystemConst.h"
#include "game/data/TileEventData_Manager.h"

using namespace KelmDefine;

namespace {

template <class Map> bool Has(const Map& dic, int key) {
    return dic.find(key) != dic.end();
}

// Whether an enemy group of one of the two kinds has this group number.
bool HasGroup(int group, bool elite) {
    for (const EnemyGroupData& row : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
        const bool rowElite =
            row.enemyGroupType == EnemyGroupType::Elite || row.enemyGroupType == EnemyGroupType::Boss;
        if (row.group == group && rowElite == elite) return true;
    }
    return false;
}

std::string OutOfRange(const char* what, int value, int low, int high) {
    return what + std::string(" is ") + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
           std::to_string(high);
}

// Why the run's numbers cannot come from play, or empty when they can: the money is kept in its
// range, the act runs from 1 to 3, the phase deals DefaultActionCount actions, the castle and the
// heroes never go below 0, and the lead hero is alive at every save.
std::string CheckNumbers(const PlayerData& run) {
    constexpr int kMax = std::numeric_limits<int>::max();
    if (run.Money < 0 || run.Money > PlayerData::MoneyMax)
        return OutOfRange("money", run.Money, 0, PlayerData::MoneyMax);
    if (run.act < 1 || run.act > 3) return OutOfRange("the act", run.act, 1, 3);
    const SystemConst& constants = DataManager::systemConst();
    auto actions = constants.Dic_Index.find(std::string_view("DefaultActionCount"));
    const int maxActions = actions == constants.Dic_Index.end() ? kMax : constants.constList[actions->second];
    if (run.actionCount < 0 || run.actionCount > maxActions)
        return OutOfRange("the action count", run.actionCount, 0, maxActions);
    if (run.turnCount < 0) return OutOfRange("the phase count", run.turnCount, 0, kMax);
    if (run.totalTurnCount < 0) return OutOfRange("the run's phase count", run.totalTurnCount, 0, kMax);
    if (run.castleHP < 0) return OutOfRange("the castle's HP", run.castleHP, 0, kMax);
    for (const PlayerData::HaveCard& have : run.HaveCardList) {
        const BattleCard& card = have.battleCard;
        const std::string which = "card " + std::to_string(card.cardDataIndex) + "'s ";
        if (card.mana < 0) return OutOfRange((which + "mana").c_str(), card.mana, 0, kMax);
        if (card.UseCount < 0) return OutOfRange((which + "use count").c_str(), card.UseCount, 0, kMax);
    }
    for (const auto* line : {&run.worldTileUpList, &run.worldTileDownList}) {
        for (const PlayerData::WorldTile& tile : *line)
            for (int hp : tile.enemyHPs)
                if (hp < 0) return OutOfRange("an enemy's HP", hp, 0, kMax);
    }
    for (size_t i = 0; i < run.HaveCharacterList.size(); ++i) {
        const PlayerData::HaveCharacter& hero = run.HaveCharacterList[i];
        const int least = i == 0 ? 1 : 0;
        if (hero.maxHP < least) return OutOfRange("a hero's max HP", hero.maxHP, least, kMax);
        if (hero.currentHP < least || hero.currentHP > hero.maxHP)
            return OutOfRange("a hero's HP", hero.currentHP, least, hero.maxHP);
    }
    return {};
}

// Owned equipment is numbered 1, 2, 3, ... as it is gained (0 marks an empty position), and
// worn by its number: two items of one number, or a count that would give a number again, would
// dress the hero in the wrong item.
std::string CheckEquipNumbers(const PlayerData& run) {
    int highest = 0;
    for (size_t i = 0; i < run.HaveEquipItemList.size(); ++i) {
        const int number = run.HaveEquipItemList[i].haveIndex;
        if (number < 1) return "an item of equipment has the number " + std::to_string(number);
        for (size_t j = 0; j < i; ++j)
            if (run.HaveEquipItemList[j].haveIndex == number)
                return "two items of equipment have the number " + std::to_string(number);
        highest = std::max(highest, number);
    }
    if (run.equipCount <= highest)
        return "the equipment count is " + std::to_string(run.equipCount) + ", not above the item number " +
               std::to_string(highest);
    return {};
}

// A phase with actions left needs a tile to take them on: the board would offer nothing.
std::string CheckBoard(const PlayerData& run) {
    if (run.isNewGame || run.actionCount <= 0) return {}; // a new map is dealt, or the phase ends
    for (const auto* line : {&run.worldTileUpList, &run.worldTileDownList})
        for (const PlayerData::WorldTile& tile : *line)
            if (!tile.isUsed) return {};
    return std::to_string(run.actionCount) + " actions are left and every tile is used";
}

// Why the run cannot be continued, or empty when it can.
std::string CheckRun(const PlayerData& run) {
    if (run.HaveCharacterList.empty()) return "it has no hero";
    const auto& characters = DataManager::CharacterData_Manager().Dic_CharacterDataIndex;
    const auto& cards = DataManager::CardData_Manager().Dic_CardDataIndex;
    const auto& equips = DataManager::EquipData_Manager().Dic_EquipDataIndex;
    const auto& groups = DataManager::EnemyGroupData_Manager().Dic_EnemeyGroupDataIndex;
    for (const auto& have : run.HaveCardList) {
        if (!Has(cards, have.battleCard.cardDataIndex))
            return "card " + std::to_string(have.battleCard.cardDataIndex) + " is not in the Card table";
    }
    for (const auto& have : run.HaveEquipItemList) {
        if (!Has(equips, have.equipDataIndex))
            return "equipment " + std::to_string(have.equipDataIndex) + " is not in the Equip table";
    }
    for (const auto& hero : run.HaveCharacterList) {
        if (!Has(characters, hero.characterDataIndex))
            return "hero " + std::to_string(hero.characterDataIndex) + " is not in the Character table";
        for (int worn : hero.equipHaveIndex) {
            if (worn < 0 || (worn > 0 && !run.FindHaveEquip(worn)))
                return "a hero wears equipment " + std::to_string(worn) + ", which is not owned";
        }
    }
    for (bool elite : {false, true}) {
        for (int group : elite ? run.EnemyEliteGroupList : run.EnemyNormalGroupList) {
            if (!HasGroup(group, elite))
                return std::string(elite ? "elite" : "normal") + " enemy group number " +
                       std::to_string(group) + " is not in the EnemyGroup table";
        }
    }
    for (const auto* line : {&run.worldTileUpList, &run.worldTileDownList}) {
        for (const auto& tile : *line) {
            if (!IsMember(tile.tileEventType))
                return "a tile has the unknown event " + ToString(tile.tileEventType);
            if (tile.enemyGroupIndex < 0 || (tile.enemyGroupIndex > 0 && !Has(groups, tile.enemyGroupIndex)))
                return "enemy group " + std::to_string(tile.enemyGroupIndex) +
                       " is not in the EnemyGroup table";
        }
    }
    for (std::string why : {CheckEquipNumbers(run), CheckBoard(run)})
        if (!why.empty()) return why;
    return CheckNumbers(run);
}

// Tells the player when a save could not be written or read (the store has logged it). From the
// start: the data holder's first look at the settings may already find the folder unreadable.
void ListenForFailedSaves() {
    static const bool listening = [] {
        engine::SaveStore::SetFailureListener([](std::string_view name) { SaveHooks::SaveFailed(name); });
        return true;
    }();
    (void)listening;
}
const bool listeningFromTheStart = (ListenForFailedSaves(), true);

// Loads a record; any failure of the store gives the default record and is logged.
template <class Record> Record LoadOrDefault(std::string_view name) {
    Record record;
    try {
        engine::SaveStore::Load(name, record, Record());
    } catch (const std::exception& e) {
        engine::Log::Error("Save \"" + std::string(name) + "\" could not be read: " + e.what());
        record = Record();
    }
    return record;
}

} // namespace

std::string DataManager::WhyUnusable(const PlayerData& run) {
    return CheckRun(run);
}

bool DataManager::LoadPlayer() {
    PlayerData loaded;
    bool found = false;
    try {
        found = engine::SaveStore::Load(PlayerFile, loaded, PlayerData());
    } catch (const std::exception& e) {
        engine::Log::Error("Save \"" + std::string(PlayerFile) + "\" could not be read: " + e.what());
        loaded = PlayerData();
    }
    if (found) {
        std::string why = WhyUnusable(loaded);
        if (!why.empty()) {
            // Aside like a damaged file, so the title stops offering it and nothing is lost.
            engine::SaveStore::SetAside(PlayerFile, "it cannot be continued: " + why, "unusable");
            loaded = PlayerData();
            found = false;
        }
    }
    playerData = std::move(loaded);
    return found;
}

void DataManager::SavePlayer() {
    ListenForFailedSaves();
    engine::SaveStore::SaveInBackground(PlayerFile, playerData);
}

bool DataManager::DeletePlayer() {
    if (engine::SaveStore::Exists(PlayerFile)) return engine::SaveStore::Delete(PlayerFile);
    // Absent, or there but not even to be looked at (the store keeps that one).
    return engine::SaveStore::ProblemOf(PlayerFile) != engine::SaveStore::Problem::NotReadable;
}

void DataManager::LoadSetting() {
    settingData = LoadOrDefault<SettingData>(SettingFile);
    if (settingData.Sanitize())
        engine::Log::Warning("Save \"SettingData\" held values out of range; defaults used");
}

void DataManager::SaveSetting() {
    ListenForFailedSaves();
    engine::SaveStore::SaveInBackground(SettingFile, settingData);
}

void DataManager::LoadCommon() {
    commonData = LoadOrDefault<CommonData>(CommonFile);
}

void DataManager::SaveCommon() {
    ListenForFailedSaves();
    engine::SaveStore::SaveInBackground(CommonFile, commonData);
}
